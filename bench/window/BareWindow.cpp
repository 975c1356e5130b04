/*
 * Builds a fixed-size window of plain widgets and fills its chart grid with made-up cells, one
 * column per command. The constructor scales every place by one screen factor and connects the
 * step button and the F5 keys to the commands. The run's whole state is m_column, the next column
 * to write, so the columns before it hold cells and those from it on are empty. Step and StepBack
 * move it by one and refresh the status line; RunToEnd and Clear only repeat them. A QApplication
 * must exist before the window is constructed, since the layout reads the primary screen.
 */
#include "BareWindow.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QTableWidget>
#include <initializer_list>
#include <utility>

namespace tesmarin::bench {
namespace {

/// The programs' windows are laid out for a screen 1535 pixels wide at 96
/// dots per inch and grow with the screen; so does this one, so both cover
/// the same pixels.
double ScreenScale() {
    // The divisor follows the dots per inch: 96 gives 16 * 96 - 1 = 1535, so a screen 1920 pixels
    // wide scales by about 1.25.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int divisor = 16 * qRound(screen->logicalDotsPerInchX()) - 1;
    return static_cast<double>(screen->geometry().width()) / divisor;
}

QTableWidget* Grid(QWidget* parent, int columns, int rows, QRect place) {
    auto* grid = new QTableWidget(rows, columns, parent);
    grid->setGeometry(place);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int c = 0; c < columns; ++c)
        grid->setColumnWidth(c, place.width() / columns);
    // Integer division rounds down, so cells never outgrow the place: 202 pixels over 8 rows gives
    // 25 each and leaves 2 bare at the bottom. With the scroll bars off, an overflow would be cut
    // off.
    for (int r = 0; r < rows; ++r)
        grid->setRowHeight(r, place.height() / rows);
    return grid;
}

} // namespace

BareWindow::BareWindow() {
    const double s = ScreenScale();
    setWindowTitle(QStringLiteral("Bare"));
    QFont font = this->font();
    font.setPixelSize(qRound(13 * s));
    setFont(font);

    // A menu bar above the layout and a status line below it, as the
    // programs' windows have: the window grows by their heights.
    auto* bar = new QMenuBar(this);
    // A native bar would leave the window on platforms with a shared menu bar, and the height
    // reserved for it below would stay empty.
    bar->setNativeMenuBar(false);
    const std::initializer_list<std::pair<const char*, int>> menus = {
        {"File", 3}, {"Edit", 2}, {"Run", 7}, {"View", 1}, {"Help", 2}};
    for (const auto& [title, entries] : menus) {
        QMenu* menu = bar->addMenu(QString::fromLatin1(title));
        for (int k = 0; k < entries; ++k)
            menu->addAction(QStringLiteral("Entry %1").arg(k + 1));
        // The programs' view menu also opens the choice of language.
        if (QLatin1String(title) == QLatin1String("View")) {
            QMenu* languages = menu->addMenu(QStringLiteral("Language"));
            for (const char* language : {"Hungarian", "English"})
                languages->addAction(QString::fromLatin1(language))->setCheckable(true);
        }
    }
    auto* status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    status->addWidget(new QLabel(status), 1);
    m_figures = new QLabel(status);
    status->addPermanentWidget(m_figures);
    // Needs m_figures, so it comes after the label is made, and it precedes the size hint so that
    // the status line is measured with its text in place.
    ShowFigures();
    const int menuHeight = bar->sizeHint().height();
    const int layoutHeight = qRound(733 * s);
    const int statusHeight = status->sizeHint().height();
    setFixedSize(qRound(1278 * s), menuHeight + layoutHeight + statusHeight);
    bar->setGeometry(0, 0, width(), menuHeight);
    status->setGeometry(0, menuHeight + layoutHeight, width(), statusHeight);
    // Places inside a frame, and places in the window below the menu bar.
    auto at = [s](int x, int y, int w, int h) {
        return QRect(qRound(x * s), qRound(y * s), qRound(w * s), qRound(h * s));
    };
    // The menu height is already in screen pixels, so it is added after scaling; passing it
    // through at() would scale it twice.
    auto below = [&at, menuHeight](int x, int y, int w, int h) {
        return at(x, y, w, h).translated(0, menuHeight);
    };

    auto* top = new QWidget(this);
    top->setGeometry(below(0, 0, 1280, 281));
    const char* labels[] = {"Registers", "Float registers", "Memory", "Operations", "Next",
                            "Program",   "Dependencies",    "Move",   "before",     "to"};
    // Ten labels 120 apart start at 10, so the last one begins at 1090 and ends at 1200, inside
    // the 1280 wide frame.
    int x = 10;
    for (const char* text : labels) {
        auto* label = new QLabel(QString::fromLatin1(text), top);
        label->setGeometry(at(x, 8, 110, 20));
        x += 120;
    }
    auto* edit = new QLineEdit(top);
    edit->setGeometry(at(17, 160, 280, 30));
    const char* buttons[] = {"New", "Insert", "Delete", "Load", "Save", "Analyse"};
    x = 17;
    for (const char* text : buttons) {
        auto* button = new QPushButton(QString::fromLatin1(text), top);
        button->setGeometry(at(x, 201, 90, 30));
        x += 100;
    }
    auto* program = new QPlainTextEdit(top);
    program->setGeometry(at(319, 75, 362, 160));
    auto* deps = new QPlainTextEdit(top);
    deps->setGeometry(at(711, 75, 548, 160));
    auto* forwarding = new QCheckBox(QStringLiteral("Forwarding"), top);
    forwarding->setGeometry(at(1090, 32, 120, 24));
    auto* from = new QListWidget(top);
    from->setGeometry(at(89, 242, 70, 33));
    auto* to = new QListWidget(top);
    to->setGeometry(at(172, 242, 70, 33));

    auto* picture = new QLabel(this);
    picture->setGeometry(below(97, 287, 1017, 95));

    auto* mid = new QWidget(this);
    mid->setGeometry(below(0, 383, 1280, 353));
    auto* clock = new QLabel(QStringLiteral("Clock"), mid);
    clock->setGeometry(at(455, 3, 200, 20));
    QTableWidget* cycles = Grid(mid, 20, 1, at(117, 24, 1100, 32));
    for (int c = 0; c < 20; ++c)
        cycles->setItem(0, c, new QTableWidgetItem(QString::number(c + 1)));
    // Step and StepBack write into this grid and count on its 8 rows and 20 starting columns;
    // changing either number here means changing it there too.
    chart = Grid(mid, 20, 8, at(117, 62, 1100, 202));
    Grid(mid, 1, 8, at(40, 62, 70, 202));
    auto* log = new QPlainTextEdit(mid);
    log->setGeometry(at(810, 265, 400, 85));
    auto* step = new QPushButton(QStringLiteral("Step"), mid);
    step->setGeometry(at(14, 304, 90, 30));

    // The clear buttons and the pipe group are children of the window but lie over mid, which
    // spans 383 to 736. Siblings created later are stacked on top, so these must be made after
    // mid, or it would cover them and take their clicks.
    auto* clearRun = new QPushButton(QStringLiteral("Clear run"), this);
    clearRun->setGeometry(below(97, 686, 161, 33));
    auto* clearAll = new QPushButton(QStringLiteral("Clear all"), this);
    clearAll->setGeometry(below(264, 686, 153, 33));
    auto* group = new QGroupBox(QStringLiteral("Pipe"), this);
    group->setGeometry(below(440, 675, 225, 50));
    auto* groupLayout = new QHBoxLayout(group);
    // The radio buttons are created without a parent; adding them to the layout makes the group
    // their owner, which also makes them exclude each other.
    groupLayout->addWidget(new QRadioButton(QStringLiteral("Simple")));
    groupLayout->addWidget(new QRadioButton(QStringLiteral("Split")));

    connect(step, &QPushButton::clicked, this, &BareWindow::Step);
    const std::initializer_list<std::pair<QKeyCombination, void (BareWindow::*)()>> keys = {
        {Qt::Key_F5, &BareWindow::Step},
        {Qt::CTRL | Qt::Key_F5, &BareWindow::RunToEnd},
        {Qt::SHIFT | Qt::Key_F5, &BareWindow::StepBack}};
    // Each shortcut belongs to the window, so the keys work whichever of its widgets has the
    // focus.
    for (const auto& [key, command] : keys) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        connect(shortcut, &QShortcut::activated, this, command);
    }
}

void BareWindow::Step() {
    // The grid widens only when the next column does not exist yet: with m_column at 20 it goes
    // from 20 to 21 columns. It must happen before setItem, which cannot place a cell outside the
    // grid.
    if (m_column >= chart->columnCount())
        chart->setColumnCount(m_column + 1);
    for (int row = 0; row < 8; ++row)
        chart->setItem(
            row, m_column,
            new QTableWidgetItem(row == 0 ? QStringLiteral("EX") : QStringLiteral("F*")));
    ++m_column;
    ShowFigures();
}

void BareWindow::RunToEnd() {
    // Continues from the current column, and does nothing once RunColumns is reached; single steps
    // may go beyond it.
    while (m_column < RunColumns)
        Step();
}

void BareWindow::StepBack() {
    if (m_column == 0)
        return;
    // Moves back first, because m_column names the next free column and the last written one is
    // just before it.
    --m_column;
    // takeItem hands the cell over to the caller, so it has to be deleted here or it would leak.
    for (int row = 0; row < 8; ++row)
        delete chart->takeItem(row, m_column);
    // Takes away only columns that Step added. Going back from 21 written columns leaves m_column
    // at 20 and the grid at 20; from 20 it leaves 19 and the grid keeps its 20.
    if (m_column >= 20)
        chart->setColumnCount(m_column);
    ShowFigures();
}

void BareWindow::Clear() {
    while (m_column > 0)
        StepBack();
}

void BareWindow::ShowFigures() {
    m_figures->setText(QStringLiteral("Cycles: %1 / %2").arg(m_column).arg(RunColumns));
}

} // namespace tesmarin::bench
