// A bare Qt Widgets window of the same size as the programs' main windows and
// about the same number of widgets, for comparing start-up time, memory and
// the cost of one chart update. F5 writes a cell into the next chart column.
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTableWidget>

namespace {

QTableWidget* Grid(QWidget* parent, int columns, int rows, QRect geometry) {
    auto* grid = new QTableWidget(rows, columns, parent);
    grid->setGeometry(geometry);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int c = 0; c < columns; ++c)
        grid->setColumnWidth(c, geometry.width() / columns);
    return grid;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("Bare");
    window.setFixedSize(1278, 733);

    auto* top = new QWidget(&window);
    top->setGeometry(0, 0, 1280, 281);
    const char* labels[] = {"Registers", "Float registers", "Memory", "Operations", "Next",
                            "Program",   "Dependencies",    "Move",   "before",     "to"};
    int x = 10;
    for (const char* text : labels) {
        auto* label = new QLabel(text, top);
        label->move(x, 8);
        x += 120;
    }
    auto* edit = new QLineEdit(top);
    edit->setGeometry(17, 160, 280, 30);
    const char* buttons[] = {"New", "Insert", "Delete", "Load", "Save", "Analyse"};
    x = 17;
    for (const char* text : buttons) {
        auto* button = new QPushButton(text, top);
        button->setGeometry(x, 201, 90, 30);
        x += 100;
    }
    auto* program = new QPlainTextEdit(top);
    program->setGeometry(319, 75, 362, 160);
    auto* deps = new QPlainTextEdit(top);
    deps->setGeometry(711, 75, 548, 160);
    new QCheckBox("Forwarding", top);
    auto* from = new QListWidget(top);
    from->setGeometry(89, 242, 70, 33);
    auto* to = new QListWidget(top);
    to->setGeometry(172, 242, 70, 33);

    auto* picture = new QLabel(&window);
    picture->setGeometry(97, 287, 1017, 95);

    auto* mid = new QWidget(&window);
    mid->setGeometry(0, 383, 1280, 353);
    new QLabel("Clock", mid);
    Grid(mid, 20, 1, QRect(117, 24, 1100, 32));
    QTableWidget* chart = Grid(mid, 20, 8, QRect(117, 62, 1100, 240));
    Grid(mid, 1, 8, QRect(40, 62, 70, 240));
    auto* log = new QPlainTextEdit(mid);
    log->setGeometry(810, 265, 400, 85);
    auto* step = new QPushButton("Step", mid);
    step->setGeometry(14, 304, 90, 30);

    auto* clearRun = new QPushButton("Clear run", &window);
    clearRun->setGeometry(97, 686, 161, 33);
    auto* clearAll = new QPushButton("Clear all", &window);
    clearAll->setGeometry(264, 686, 153, 33);
    auto* group = new QGroupBox("Pipe", &window);
    group->setGeometry(440, 675, 225, 50);
    auto* groupLayout = new QHBoxLayout(group);
    groupLayout->addWidget(new QRadioButton("Simple"));
    groupLayout->addWidget(new QRadioButton("Split"));

    int column = 0;
    auto onStep = [&] {
        for (int row = 0; row < 8; ++row)
            chart->setItem(row, column % 20, new QTableWidgetItem(row == 0 ? "EX" : "F*"));
        ++column;
    };
    QObject::connect(step, &QPushButton::clicked, onStep);
    auto* shortcut = new QShortcut(QKeySequence(Qt::Key_F5), &window);
    QObject::connect(shortcut, &QShortcut::activated, onStep);

    window.show();
    return app.exec();
}
