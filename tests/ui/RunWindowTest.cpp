// Both programs' windows around a run: the menu bar's entries and keys, which
// entries have something to act on, stepping back and running to the end,
// the reason of every held cell as its tool tip and on the status line, the
// chart walked with the arrow keys, and what the status line says after a
// command (a missing analysis, a finished run, a load's rejected lines).
#include "ProgramWindows.h"
#include "UiTesting.h"
#include "chartview/MidFrameUnit.h"
#include "chartview/UserGuide.h"
#include "editor/TopFrameUnit.h"
#include "widgets/StatusLine.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace tesmarin;
using namespace tesmarin::uitest;

namespace {

/// A menu's entries, each on a line of its own after `indent` ("—" a
/// separator) with its keys after a tab, and a submenu's below its entry.
void AddEntries(QStringList& tree, const QMenu& menu, const QString& indent) {
    for (QAction* entry : menu.actions()) {
        if (entry->isSeparator()) {
            tree.append(indent + QStringLiteral("—"));
            continue;
        }
        QString line = indent + entry->text();
        if (!entry->shortcut().isEmpty())
            line += QLatin1Char('\t') + entry->shortcut().toString();
        tree.append(line);
        if (entry->menu())
            AddEntries(tree, *entry->menu(), indent + QStringLiteral("  "));
    }
}

/// The menus as the bar shows them: each title, then its entries.
QStringList MenuTree(const QMenuBar& bar) {
    QStringList tree;
    for (QAction* title : bar.actions()) {
        if (!title->isVisible())
            continue;
        tree.append(title->text());
        AddEntries(tree, *title->menu(), QStringLiteral("  "));
    }
    return tree;
}

/// Every menu of the bar and every submenu in them.
QList<const QMenu*> AllMenus(const QMenuBar& bar) {
    QList<const QMenu*> menus;
    for (QAction* title : bar.actions())
        menus.append(title->menu());
    for (qsizetype k = 0; k < menus.size(); ++k)
        for (QAction* entry : menus[k]->actions())
            if (entry->menu())
                menus.append(entry->menu());
    return menus;
}

/// The letter after "&" in a caption, lower case.
QChar Mnemonic(const QString& caption) {
    const qsizetype at = caption.indexOf(QLatin1Char('&'));
    return at >= 0 && at + 1 < caption.size() ? caption.at(at + 1).toLower() : QChar();
}

QStringList Duplicates(const QList<QAction*>& actions) {
    QStringList duplicates;
    QList<QChar> seen;
    for (const QAction* action : actions) {
        if (action->isSeparator())
            continue;
        const QChar letter = Mnemonic(action->text());
        if (letter.isNull())
            duplicates.append(action->text() + " has none");
        else if (seen.contains(letter))
            duplicates.append(action->text());
        seen.append(letter);
    }
    return duplicates;
}

QString ChartCell(const QTableView& grid, int row, int column, int role) {
    return grid.model()->index(row, column).data(role).toString();
}

// One worked example per program, with forwarding: who waits for what.
struct Example {
    QStringList program;
    int steps; ///< "Lépés" presses until the held cells are written
    int row;   ///< a held cell (0-based)
    int column;
    QString reason; ///< its tool tip
    QString figures;
};

const Example VarnelExample = {
    {"R1 <- MEM[R2+8]", "R4 <- R1 + R5", "R6 <- R1 + R4", "R7 <- R8 + R9"},
    5,
    1,
    3,
    "i2 vár: az R1 értékét i1 adja, továbbítás a MEM/WB regiszterből. (az 5. ciklusig)",
    "Ciklusok: 5 / 9 · Kész: 0 · CPI: – · RAW 1 · WAR 0 · WAW 0 · Foglalt 1 · Továbbítás: 1"
    " · Forwarding nélkül: 12 ciklus",
};
const Example MoskarExample = {
    {"D1 <- D2 * D3", "D4 <- D1 + D5"},
    6,
    1,
    3,
    "i2 vár: a D1 értékét i1 adja, továbbítás az M6/MEM regiszterből. (a 10. ciklusig)",
    "Ciklusok: 6 / 15 · Kész: 0 · CPI: – · RAW 3 · WAR 0 · WAW 0 · Foglalt 0 · Továbbítás: 0",
};

} // namespace

class RunWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase_data() { AddProgramRows(); }
    void init() {
        m_window = MakeWindow(VarnelRow());
        QVERIFY(m_window->ShowActive());
    }
    void cleanup() { m_window.reset(); }

    void MenuBarHoldsThisWindowsEntries() {
        const QStringList expected = {"&Fájl",
                                      "  &Betölt…\tCtrl+O",
                                      "  &Ment…\tCtrl+S",
                                      "  —",
                                      "  &Exportálás…\tCtrl+E",
                                      "  &Nyomtatás…\tCtrl+P",
                                      "  —",
                                      "  &Kilépés\tCtrl+Q",
                                      "S&zerkesztés",
                                      "  &Visszavonás\tCtrl+Z",
                                      "  &Legjobb sorrend…\tCtrl+B",
                                      "  —",
                                      "  &Másolás\tCtrl+C",
                                      "F&uttatás",
                                      "  &Meghatároz\tCtrl+D",
                                      "  —",
                                      "  &Lépés\tF5",
                                      "  Lépés &vissza\tShift+F5",
                                      "  Futtatás vé&gig\tCtrl+F5",
                                      "  —",
                                      "  &Eredmény törlése",
                                      "  Mindent &töröl",
                                      "&Gyakorlás",
                                      "  &Gyakorlás ezzel a programmal…",
                                      "  —",
                                      "  &Feladat megnyitása…\tCtrl+Shift+O",
                                      "  Feladat me&ntése…",
                                      "  —",
                                      "  &Ellenőrzés\tCtrl+Return",
                                      "  &Megoldás mutatása",
                                      "  Gyakorlás &vége",
                                      "&Nézet",
                                      "  &Összehasonlítás…\tCtrl+K",
                                      "  —",
                                      "  Nyelv / &Language",
                                      "    &Magyar",
                                      "    &English",
                                      "&Súgó",
                                      "  &Útmutató",
                                      "  &Jelmagyarázat",
                                      "  —",
                                      "  &Névjegy"};
        QCOMPARE(MenuTree(*Form().MenuBar), expected);
        // Alt and a letter opens one menu, then one entry, in either language.
        for (const Lang lang : {Lang::En, Lang::Hu}) {
            Form().SetLanguage(lang);
            QCOMPARE(Duplicates(Form().MenuBar->actions()), QStringList());
            for (const QMenu* menu : AllMenus(*Form().MenuBar))
                QVERIFY2(Duplicates(menu->actions()).isEmpty(),
                         qPrintable(Duplicates(menu->actions()).join(", ")));
        }
        QCOMPARE(MenuTree(*Form().MenuBar), expected);
    }

    // Disabled while they have nothing to act on; "Lépés" and "Futtatás
    // végig" never, so that their keys always answer.
    void EntriesWithNothingToActOnAreDisabled() {
        const auto enabled = [this] {
            QStringList names;
            for (QAction* title : Form().MenuBar->actions())
                for (QAction* entry : title->menu()->actions())
                    if (!entry->isSeparator() && entry->isEnabled())
                        names.append(QString(entry->text()).remove(QLatin1Char('&')));
            return names;
        };
        const QStringList always = {"Betölt…",
                                    "Kilépés",
                                    "Lépés",
                                    "Futtatás végig",
                                    "Feladat megnyitása…",
                                    "Összehasonlítás…",
                                    "Nyelv / Language",
                                    "Útmutató",
                                    "Jelmagyarázat",
                                    "Névjegy"};
        QCOMPARE(enabled(), always);
        TypeInstruction(Top(), "R1 <- R2 + R3");
        QCOMPARE(enabled(),
                 QStringList({"Betölt…", "Ment…", "Exportálás…", "Nyomtatás…", "Kilépés",
                              "Legjobb sorrend…", "Másolás", "Meghatároz", "Lépés",
                              "Futtatás végig", "Mindent töröl", "Gyakorlás ezzel a programmal…",
                              "Feladat megnyitása…", "Feladat mentése…", "Összehasonlítás…",
                              "Nyelv / Language", "Útmutató", "Jelmagyarázat", "Névjegy"}));
        Click(Top().DataDepsButton);
        Click(Mid().StepButton);
        QCOMPARE(enabled(), QStringList({"Betölt…",
                                         "Ment…",
                                         "Exportálás…",
                                         "Nyomtatás…",
                                         "Kilépés",
                                         "Legjobb sorrend…",
                                         "Másolás",
                                         "Meghatároz",
                                         "Lépés",
                                         "Lépés vissza",
                                         "Futtatás végig",
                                         "Eredmény törlése",
                                         "Mindent töröl",
                                         "Gyakorlás ezzel a programmal…",
                                         "Feladat megnyitása…",
                                         "Feladat mentése…",
                                         "Összehasonlítás…",
                                         "Nyelv / Language",
                                         "Útmutató",
                                         "Jelmagyarázat",
                                         "Névjegy"}));
        Form().StepBackAction->trigger();
        QVERIFY(!Form().StepBackAction->isEnabled());
        QVERIFY(!Form().ClearResultAction->isEnabled());
        Click(Form().DeleteAllButton);
        QCOMPARE(enabled(), always);
    }

    // Each entry does what its button does.
    void EntriesDoWhatTheirButtonsDo() {
        TypeProgram(Top(), {"R1 <- R2 + R3", "R4 <- R1 + R1"});
        Form().DetermineAction->trigger();
        QVERIFY(m_window->BaseSession().Run().depsReady);
        Form().StepAction->trigger();
        Form().StepAction->trigger();
        QCOMPARE(ChartRows(Grid(), 2), QStringList({"IF ID", ". IF"}));
        Form().ClearResultAction->trigger();
        QCOMPARE(ChartRows(Grid(), 2), QStringList({"", ""}));
        QTemporaryDir dir;
        m_window->files.saveName = dir.filePath("saved.mmp");
        Form().SaveAction->trigger();
        QVERIFY(QFile::exists(dir.filePath("saved.mmp")));
        Form().ClearAllAction->trigger();
        QCOMPARE(m_window->BaseSession().Store().instrCount, 0);
        m_window->files.openName = dir.filePath("saved.mmp");
        Form().LoadAction->trigger();
        QCOMPARE(m_window->BaseSession().Store().instrCount, 2);
        // The help boxes are made when asked for.
        Form().LegendAction->trigger();
        Form().AboutAction->trigger();
        QCOMPARE(m_window->messages.shown.size(), 2);
        QVERIFY(m_window->messages.shown[0].startsWith("Jelmagyarázat | IF, ID, EX"));
        QVERIFY(m_window->messages.shown[1].startsWith(QStringLiteral("Névjegy | Tesmarin ") +
                                                       QStringLiteral(TESMARIN_VERSION) + "\n"));
        QVERIFY(m_window->messages.shown[1].contains("Varnel") &&
                m_window->messages.shown[1].contains("Moskar"));
        Form().QuitAction->trigger();
        QVERIFY(!Form().isVisible());
    }

    // "Útmutató" opens the guide of the window's language: the first
    // installed copy, or the web version's when none is installed.
    void GuideOpensTheInstalledCopyOrThePage() {
        QTemporaryDir first;
        QTemporaryDir second;
        for (const QTemporaryDir* dir : {&first, &second}) {
            QFile page(dir->filePath("guide.html"));
            QVERIFY(page.open(QIODevice::WriteOnly));
        }
        const QString web = "https://lab.example.org/tesmarin";
        struct Case {
            Lang lang;
            QStringList dirs;
            QUrl expected;
        };
        const Case cases[] = {
            {Lang::Hu,
             {first.path(), second.path()},
             QUrl::fromLocalFile(first.filePath("guide.html"))},
            {Lang::Hu,
             {"/nonexistent", second.path()},
             QUrl::fromLocalFile(second.filePath("guide.html"))},
            {Lang::En, {first.path()}, QUrl(web + "/guide.en.html")},
            {Lang::Hu, {}, QUrl(web + "/guide.html")},
            {Lang::En, {}, QUrl(web + "/guide.en.html")},
        };
        for (const Case& test : cases)
            QCOMPARE(ui::GuideAddress(test.lang, test.dirs, web), test.expected);
        QCOMPARE(ui::GuideAddress(Lang::Hu, {}, web + "/"), QUrl(web + "/guide.html"));

        // The window asks the desktop to open the page of its language.
        for (const Lang lang : {Lang::Hu, Lang::En}) {
            Form().SetLanguage(lang);
            Form().GuideAction->trigger();
            QCOMPARE(m_window->opened.size(), lang == Lang::Hu ? 1 : 2);
            QCOMPARE(m_window->opened.back().fileName(), ui::GuideFileName(lang));
        }
        QCOMPARE(ui::GuideFileName(Lang::Hu), QStringLiteral("guide.html"));
        QCOMPARE(ui::GuideFileName(Lang::En), QStringLiteral("guide.en.html"));
        QVERIFY(m_window->messages.shown.isEmpty());
    }

    // F5, Shift+F5 and Ctrl+F5 answer wherever the focus is; the file and
    // analysis keys too.
    void KeysWorkAnywhereInTheWindow() {
        TypeProgram(Top(), {"R1 <- R2 + R3", "R4 <- R5 + R6"});
        QTest::keyClick(Top().InstrEdit, Qt::Key_D, Qt::ControlModifier);
        QVERIFY(m_window->BaseSession().Run().depsReady);
        for (QWidget* focus : std::initializer_list<QWidget*>{Top().InstrEdit, Mid().InstrGrid_1,
                                                              Form().PipeDelButton}) {
            focus->setFocus();
            QTest::keyClick(focus, Qt::Key_F5);
        }
        QCOMPARE(ChartRows(Grid(), 2), QStringList({"IF ID EX", ". IF ID"}));
        QTest::keyClick(Mid().InstrGrid_1, Qt::Key_F5, Qt::ShiftModifier);
        QCOMPARE(ChartRows(Grid(), 2), QStringList({"IF ID", ". IF"}));
        QTest::keyClick(Top().InstrEdit, Qt::Key_F5, Qt::ControlModifier);
        QVERIFY(m_window->BaseSession().RunComplete());
        QTemporaryDir dir;
        m_window->files.saveName = dir.filePath("keys.mmp");
        QTest::keyClick(Top().InstrEdit, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(QFile::exists(dir.filePath("keys.mmp")));
        Click(Form().DeleteAllButton);
        m_window->files.openName = dir.filePath("keys.mmp");
        QTest::keyClick(Mid().StepButton, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(m_window->BaseSession().Store().instrCount, 2);
    }

    // Varnel's split pipe without forwarding and Moskar's chained multiplies
    // run past the columns shown; stepping back shrinks the chart again.
    void StepBackAndRunToEndThroughTheWindow() {
        int columns = 0;
        if (VarnelRow()) {
            Click(Top().ForwardingBox);
            Click(RadioCaptioned("Osztott IF"));
            TypeProgram(Top(), QStringList(8, "R1 <- R1 + R1"));
            columns = 28;
        } else {
            TypeProgram(Top(), QStringList(3, "D1 <- D1 * D1"));
            columns = 26;
        }
        Click(Top().DataDepsButton);
        Click(Mid().StepButton, 3);
        const QStringList early = ChartRows(Grid(), 3);
        Form().RunToEndAction->trigger();
        QCOMPARE(Grid().model()->columnCount(), columns);
        QCOMPARE(Mid().ClockGrid->model()->columnCount(), columns);
        QVERIFY(m_window->BaseSession().RunComplete());
        const QStringList whole = ChartRows(Grid(), 3);
        // Back below the 21st column the chart has its 20 columns again.
        for (int k = columns; k > 20; --k)
            Form().StepBackAction->trigger();
        QCOMPARE(Grid().model()->columnCount(), 20);
        QCOMPARE(Mid().ClockGrid->model()->columnCount(), 20);
        QVERIFY(!Mid().ChartScroll->isVisible());
        for (int k = 20; k > 3; --k)
            Form().StepBackAction->trigger();
        QCOMPARE(ChartRows(Grid(), 3), early);
        Form().RunToEndAction->trigger();
        QCOMPARE(ChartRows(Grid(), 3), whole);
        for (int k = 0; k < columns; ++k)
            Form().StepBackAction->trigger();
        QCOMPARE(ChartRows(Grid(), 3), QStringList({"", "", ""}));
        QVERIFY(!Form().StepBackAction->isEnabled());
    }

    void HeldCellsShowTheirReasons() {
        const Example& example = VarnelRow() ? VarnelExample : MoskarExample;
        TypeProgram(Top(), example.program);
        Click(Top().DataDepsButton);
        Click(Mid().StepButton, example.steps);
        QCOMPARE(ChartCell(Grid(), example.row, example.column, Qt::ToolTipRole), example.reason);
        QCOMPARE(ChartCell(Grid(), example.row, example.column, Qt::AccessibleDescriptionRole),
                 example.reason);
        // A cell without a reason has no tip: a stage name, a blank, nothing.
        QCOMPARE(ChartCell(Grid(), 0, 0, Qt::ToolTipRole), QString());
        QCOMPARE(ChartCell(Grid(), 0, 19, Qt::ToolTipRole), QString());
        QCOMPARE(Status().FiguresLabel->text(), example.figures);
        QCOMPARE(Status().MessageLabel->text(), QString());
        // Clicked, the cell's reason goes on the status line and is what a
        // screen reader reads as the chart's description.
        QTest::mouseClick(
            Grid().viewport(), Qt::LeftButton, {},
            Grid().visualRect(Grid().model()->index(example.row, example.column)).center());
        QCOMPARE(Status().MessageLabel->text(), example.reason);
        QCOMPARE(Grid().accessibleDescription(), example.reason);
        QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(&Grid());
        QAccessibleInterface* cell = chart->tableInterface()->cellAt(example.row, example.column);
        QCOMPARE(cell->text(QAccessible::Description), example.reason);
        // Switched during the run, forwarding's figure names the other setting.
        if (auto* box = Top().ForwardingBox) {
            Click(box);
            QVERIFY2(Status().FiguresLabel->text().endsWith(" · Forwardinggal: 9 ciklus"),
                     qPrintable(Status().FiguresLabel->text()));
        }
    }

    // The arrow keys walk the chart from its first cell; a step leaves the
    // current cell where it is, a clear takes it away.
    void ArrowKeysWalkTheChart() {
        const Example& example = VarnelRow() ? VarnelExample : MoskarExample;
        TypeProgram(Top(), example.program);
        Click(Top().DataDepsButton);
        Click(Mid().StepButton, example.steps);
        Mid().StepButton->setFocus();
        QTest::keyClick(Mid().StepButton, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), &Grid());
        QVERIFY(!Mid().CurrentCell().isValid()); // none before the first choice
        QTest::keyClick(&Grid(), Qt::Key_Right);
        QCOMPARE(Mid().CurrentCell(), Grid().model()->index(0, 0));
        for (int r = 0; r < example.row; ++r)
            QTest::keyClick(&Grid(), Qt::Key_Down);
        for (int c = 0; c < example.column; ++c)
            QTest::keyClick(&Grid(), Qt::Key_Right);
        QCOMPARE(Mid().CurrentCell(), Grid().model()->index(example.row, example.column));
        QCOMPARE(Status().MessageLabel->text(), example.reason);
        QTest::keyClick(&Grid(), Qt::Key_Up);
        const QString above = ChartCell(Grid(), example.row - 1, example.column, Qt::ToolTipRole);
        QCOMPARE(Status().MessageLabel->text(), above);
        QCOMPARE(Grid().accessibleDescription(), above);
        QTest::keyClick(&Grid(), Qt::Key_Down);
        QTest::keyClick(&Grid(), Qt::Key_F5);
        QCOMPARE(Mid().CurrentCell(), Grid().model()->index(example.row, example.column));
        QCOMPARE(Status().MessageLabel->text(), example.reason);
        // Tab leaves the chart for the next button.
        QTest::keyClick(&Grid(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Form().PipeDelButton);
        Click(Form().PipeDelButton);
        QVERIFY(!Mid().CurrentCell().isValid());
        QCOMPARE(Status().MessageLabel->text(), QString());
    }

    // A command's message stays until the next command or a chosen cell.
    void StatusLineSaysWhyTheRunStopped() {
        TypeProgram(Top(), {"R1 <- R2 + R3", "R4 <- R1 + R1"});
        Click(Mid().StepButton);
        QCOMPARE(Status().MessageLabel->text(),
                 QStringLiteral("A „Lépés” a „Meghatároz” gombra vár."));
        QTest::keyClick(Top().InstrEdit, Qt::Key_F5, Qt::ControlModifier);
        QCOMPARE(Status().MessageLabel->text(),
                 QStringLiteral("A „Lépés” a „Meghatároz” gombra vár."));
        Click(Top().DataDepsButton);
        QCOMPARE(Status().MessageLabel->text(), QString());
        Form().RunToEndAction->trigger();
        // The same six cycles in both machines: the add waits for the first one.
        const QString finished = QStringLiteral("A futás véget ért: 6 ciklus, CPI: 3,00.");
        QCOMPARE(Status().MessageLabel->text(), finished);
        QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {},
                          Grid().visualRect(Grid().model()->index(0, 0)).center());
        QCOMPARE(Status().MessageLabel->text(), QString()); // "IF" has no reason
        Click(Mid().StepButton);                            // the run has ended: the press says so
        QCOMPARE(Status().MessageLabel->text(), finished);
        Form().StepBackAction->trigger();
        QCOMPARE(Status().MessageLabel->text(), QString());
    }

    // After a load: the lines not taken by number, the lines past a full
    // program as a range.
    void StatusLineNamesTheLinesALoadLeft() {
        QTemporaryDir dir;
        const QString path = dir.filePath("long.mmp");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QByteArray bytes = " i1 R1 <- R2 + R3\n i2 hibás\n";
        for (int k = 3; k <= 9; ++k)
            bytes += QByteArray(" i") + QByteArray::number(k) + " R4 <- R5 + R6\n";
        bytes += " i10 ez sem\n i11 R1 <- R1 + R1\n i12 R2 <- R2 + R2\n";
        file.write(bytes);
        file.close();
        QString statusUnderTheBoxes;
        m_window->messages.onShow = [&] { statusUnderTheBoxes = Status().MessageLabel->text(); };
        m_window->files.openName = path;
        Click(Top().LoadButton);
        const QString expected = QStringLiteral("Hibás sorok: 2. Be nem olvasott sorok: 10–12.");
        QCOMPARE(Status().MessageLabel->text(), expected);
        QCOMPARE(statusUnderTheBoxes, expected);
        QCOMPARE(m_window->messages.shown.size(), 2);
        // The next command takes the message away.
        Click(Top().DataDepsButton);
        QCOMPARE(Status().MessageLabel->text(), QString());
    }

    // A file of ten rejected lines (a picture chosen by mistake has
    // thousands): the first three get their boxes, the other seven one box
    // that lists them as ranges, as the status line does.
    void LoadSumsUpTheRejectedLinesPastTheThird() {
        QTemporaryDir dir;
        const QString path = dir.filePath("photo.mmp");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        for (int k = 1; k <= 12; ++k)
            file.write(k == 10 || k == 12 ? QByteArray(" i1 R1 <- R2 + R3\n")
                                          : QByteArray("\xFF\xD8 ") + QByteArray::number(k) + "\n");
        file.close();
        m_window->files.openName = path;
        Click(Top().LoadButton);
        const QStringList shown = m_window->messages.shown;
        QCOMPARE(shown.size(), 4);
        for (int k = 0; k < 3; ++k)
            QCOMPARE(shown[k], QStringLiteral("HIBA | Helytelen szimbólum"));
        QCOMPARE(shown[3], QStringLiteral("HIBA | További 7 hibás sor: 4–9, 11"));
        QCOMPARE(Status().MessageLabel->text(), QStringLiteral("Hibás sorok: 1–9, 11."));
        QCOMPARE(m_window->BaseSession().Store().instrCount, 2);
    }

    // A screen reader reads the status line's texts as the labels' names.
    void StatusLabelsSpeakTheirTexts() {
        Click(Mid().StepButton);
        QAccessibleInterface* message =
            QAccessible::queryAccessibleInterface(Status().MessageLabel);
        QAccessibleInterface* figures =
            QAccessible::queryAccessibleInterface(Status().FiguresLabel);
        QCOMPARE(message->text(QAccessible::Name),
                 QStringLiteral("A „Lépés” a „Meghatároz” gombra vár."));
        QVERIFY(figures->text(QAccessible::Name).startsWith("Ciklusok: 0 / – · Kész: 0"));
    }

private:
    ui::TMainFormBase& Form() { return m_window->BaseForm(); }
    ui::TTopFrame& Top() { return m_window->Top(); }
    ui::TMidFrame& Mid() { return m_window->Mid(); }
    QTableView& Grid() { return *Mid().InstrGrid_1; }
    ui::StatusLine& Status() { return *Form().Status; }
    QRadioButton* RadioCaptioned(const QString& caption) {
        for (QRadioButton* item : Form().findChildren<QRadioButton*>())
            if (item->text() == caption)
                return item;
        return nullptr;
    }

    std::unique_ptr<WindowFixture> m_window;
};

QTEST_MAIN(RunWindowTest)
#include "RunWindowTest.moc"
