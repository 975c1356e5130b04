// The bare comparison window as a program of its own, for start-up time and
// idle memory.
#include "BareWindow.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    tesmarin::bench::BareWindow window;
    window.show();
    return app.exec();
}
