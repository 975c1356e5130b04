// Moskar's entry point: the window, shown once its picture is found, and the
// event loop until it closes. No command line is read.
#include "moskar/core/MoskarSession.h"
#include "moskar/ui/MainFormUnit.h"
#include "widgets/ModalMessageBox.h"
#include "widgets/QtTranslation.h"
#include "widgets/SafeApplication.h"

#include <QTranslator>

int main(int argc, char* argv[]) {
    // Made before the application, so that an error it meets until its very
    // end can still be told in a box.
    tesmarin::ui::ModalMessageBox messages;
    tesmarin::ui::SafeApplication app(argc, argv);
    app.SetMessageSink(&messages);
    // The file dialogs and the boxes' buttons speak Hungarian as the window does.
    QTranslator qtTexts;
    tesmarin::ui::InstallQtHungarian(qtTexts);
    // Desktops match the window to its menu entry (moskar.desktop) and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("moskar"));
    tesmarin::moskar::MoskarSession session(messages);
    tesmarin::moskar::TMainForm form(session, messages);
    if (!form.PicturesFound())
        return 0;
    messages.SetOwner(&form);
    form.show();
    return app.exec();
}
