// The editor frame's buttons in both programs where a program changes under
// an earlier analysis or a loaded file: "Betölt" shows the file before its
// boxes, "Beilleszt" and "Töröl" after "Meghatároz" make "Lépés" wait for a
// fresh analysis, "Töröl" after a load removes an instruction only with the
// line it came from, and a file that cannot be read or written is named with
// the system's reason in Hungarian. "Kilépés", Ctrl+Q and the window's close
// button ask before a program no save has seen is lost.
#include "ProgramWindows.h"
#include "UiTesting.h"
#include "chartview/MidFrameUnit.h"
#include "editor/TopFrameUnit.h"
#include "model/SystemReason.h"
#include "widgets/ChoiceList.h"
#include "widgets/StatusLine.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <memory>

using namespace tesmarin;
using namespace tesmarin::uitest;

namespace {

// More presses of "Lépés" than any run here needs; a finished run changes nothing.
constexpr int StepsToTheEnd = 30;

/// The lines as a program file writes them: each ends in CR LF.
bool WriteProgramFile(const QString& path, const QStringList& lines) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (const QString& line : lines)
        file.write(line.toUtf8() + "\r\n");
    return file.error() == QFileDevice::NoError;
}

/// A program line as a file holds it: the number part, then the instruction.
QString NumberedLine(int number, const QString& instruction) {
    return QStringLiteral("%1 ").arg(QStringLiteral("i%1").arg(number), 3) + instruction;
}

QStringList NumberedLines(const QStringList& instructions) {
    QStringList lines;
    for (int k = 0; k < instructions.size(); ++k)
        lines.append(NumberedLine(k + 1, instructions[k]));
    return lines;
}

QStringList ListItems(const ui::ChoiceList& list) {
    QStringList items;
    for (int k = 0; k < list.count(); ++k)
        items.append(list.item(k)->text());
    return items;
}

/// An instruction typed after "Meghatároz" that reads what the ones before it
/// write, with the complete run's chart once analysed again.
struct LateInstruction {
    QStringList before;
    QString added;
    QStringList rows;
};

// Varnel without forwarding: i3 waits in EX's place until the cycle after the
// WB of i2, whose R4 it reads.
const LateInstruction VarnelLate = {
    {"R1 <- R2 + R3", "R4 <- R5 + R6"},
    "R7 <- R1 + R4",
    {"IF ID EX MEM WB _ . . . .", ". IF ID EX MEM WB _ . . .", ". . IF ID A* A* EX MEM WB _"}};

// Moskar: the add waits for the product, so it reaches MEM the cycle after
// the multiply's WB, never before the multiply's MEM.
const LateInstruction MoskarLate = {{"D1 <- D2 * D3"},
                                    "D4 <- D1 + D5",
                                    {"IF ID M0 M1 M2 M3 M4 M5 M6 MEM WB _ . . . .",
                                     ". IF ID A* A* A* A* A* A* A0 A1 A2 A3 MEM WB _"}};

/// How the student closes the window.
enum class CloseWay { QuitEntry, CtrlQ, CloseButton };

void CloseWindow(ui::TMainFormBase& form, CloseWay way) {
    switch (way) {
    case CloseWay::QuitEntry:
        form.QuitAction->trigger();
        break;
    case CloseWay::CtrlQ:
        // The window is the active one again once an earlier box has gone.
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QTest::keyClick(&form, Qt::Key_Q, Qt::ControlModifier);
        break;
    case CloseWay::CloseButton:
        // What the desktop's close button sends.
        form.close();
        break;
    }
}

/// The next question box, answered with `answer` once it is up: its text and
/// its buttons' texts as it showed them.
class QuestionAnswer {
public:
    explicit QuestionAnswer(QMessageBox::StandardButton answer) {
        // Looked for whenever events are handled, until the box has come.
        m_watch.setInterval(10);
        QObject::connect(&m_watch, &QTimer::timeout, [this, answer] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            m_watch.stop();
            text = box->text();
            for (QAbstractButton* button : box->buttons())
                buttons.append(button->text());
            std::sort(buttons.begin(), buttons.end());
            box->button(answer)->click();
        });
        m_watch.start();
    }

    QString text; ///< empty when no box came up
    QStringList buttons;

private:
    QTimer m_watch;
};

} // namespace

Q_DECLARE_METATYPE(CloseWay)

class TopFrameTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every test runs in both programs.
    void initTestCase_data() { AddProgramRows(); }
    // A window closed here must not end the test's event loops.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void init() {
        m_window = MakeWindow(IsVarnel());
        QVERIFY(m_window->Show());
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }
    void cleanup() {
        m_window.reset();
        m_dir.reset();
    }

    // Two rejected lines, then a ninth instruction: every box comes over the
    // new file's lines, in file order, the full program's box last.
    void LoadShowsTheFileBeforeItsBoxes() {
        TypeProgram(Top(), {"R9 <- R8 + R7"});
        Click(Top().DataDepsButton);
        const QStringList file = NumberedLines(
            {"R1 <- R2 + R3", "R16 <- R2 + R3", "R4 <- R1 + R5", "R1 <- R2 / R3", "R6 <- R4 + R1",
             "R7 <- R6 + R1", "R8 <- R7 + R1", "R9 <- R8 + R1", "R10 <- R9 + R1", "R11 <- R10 + R1",
             "R12 <- R11 + R1", "R13 <- R12 + R1"});
        QVERIFY(WriteProgramFile(m_dir->filePath("long.mmp"), file));
        QList<QStringList> memoAtBox;
        m_window->messages.onShow = [&] { memoAtBox.append(MemoLines(*Top().ProgramMemo)); };

        m_window->files.openName = m_dir->filePath("long.mmp");
        Click(Top().LoadButton);
        QCOMPARE(m_window->messages.shown,
                 QStringList({"HIBA | Helytelen regiszternév", "HIBA | Nem megengedett művelet",
                              "HIBA | Max. 8 utasítás vehető fel"}));
        QCOMPARE(memoAtBox, QList<QStringList>(3, file));
        QCOMPARE(Base().Store().instrCount, 8);
    }

    // An instruction typed after "Meghatároz" reads earlier results: the old
    // analysis and the run on it are dropped, and the fresh analysis gives the
    // chart of the same program typed at once.
    void InsertAfterAnalysisWaitsForAFreshOne() {
        const LateInstruction& late = IsVarnel() ? VarnelLate : MoskarLate;
        const int rows = static_cast<int>(late.rows.size());
        if (IsVarnel())
            Click(Top().ForwardingBox);
        TypeProgram(Top(), late.before);
        Click(Top().DataDepsButton);
        Click(Mid().StepButton, 2);

        Click(Top().NewButton);
        QTest::keyClicks(Top().InstrEdit, late.added);
        QTest::keyClick(Top().InstrEdit, Qt::Key_Return);
        QCOMPARE(MemoLines(*Top().ProgramMemo).size(), rows);
        QCOMPARE(MemoLines(*Top().DataDeps), QStringList());
        QCOMPARE(ChartRows(*Mid().InstrGrid_1, rows), QStringList(rows, QString()));
        Click(Mid().StepButton);
        QCOMPARE(ChartRows(*Mid().InstrGrid_1, rows), QStringList(rows, QString()));

        Click(Top().DataDepsButton);
        Click(Mid().StepButton, StepsToTheEnd);
        QCOMPARE(ChartRows(*Mid().InstrGrid_1, rows), late.rows);

        Click(Form().DeleteAllButton);
        TypeProgram(Top(), late.before + QStringList{late.added});
        Click(Top().DataDepsButton);
        Click(Mid().StepButton, StepsToTheEnd);
        QCOMPARE(ChartRows(*Mid().InstrGrid_1, rows), late.rows);
        QCOMPARE(m_window->messages.shown, QStringList());
    }

    void DeleteAfterAnalysisWaitsForAFreshOne() {
        TypeProgram(Top(), {"R1 <- R2 + R3", "R4 <- R1 + R5", "R6 <- R4 + R1"});
        Click(Top().DataDepsButton);
        Click(Mid().StepButton, 3);
        Click(Top().DeleteButton);
        QCOMPARE(MemoLines(*Top().DataDeps), QStringList());
        QCOMPARE(ChartRows(*Mid().InstrGrid_1, 3), QStringList(3, QString()));
        Click(Mid().StepButton);
        QCOMPARE(ChartRows(*Mid().InstrGrid_1, 3), QStringList(3, QString()));

        Click(Top().DataDepsButton);
        QCOMPARE(MemoLines(*Top().DataDeps).size(), 2);
        Click(Mid().StepButton);
        QCOMPARE(ChartRows(*Mid().InstrGrid_1, 1), QStringList({"IF"}));
    }

    // A memo line without an instruction behind it (rejected, or past the
    // eighth instruction and never read) goes alone; the next "Töröl" takes
    // the last instruction with its line.
    void DeleteAfterLoadRemovesAnInstructionOnlyWithItsLine_data() {
        QTest::addColumn<QStringList>("file");
        QTest::addColumn<int>("instructions");
        QTest::newRow("last line rejected")
            << NumberedLines({"R1 <- R2 + R3", "R4 <- R1 + R5", "R16 <- R2 + R3"}) << 2;
        QTest::newRow("ninth instruction unread")
            << NumberedLines(QStringList(9, "R1 <- R1 + R2")) << 8;
    }
    void DeleteAfterLoadRemovesAnInstructionOnlyWithItsLine() {
        QFETCH(QStringList, file);
        QFETCH(int, instructions);
        QVERIFY(WriteProgramFile(m_dir->filePath("program.mmp"), file));
        m_window->files.openName = m_dir->filePath("program.mmp");
        Click(Top().LoadButton);
        QCOMPARE(m_window->messages.shown.size(), 1);
        Click(Top().DataDepsButton);
        Click(Mid().StepButton, StepsToTheEnd);
        const QStringList items = ListItems(*Top().ToMoveBox);
        const QStringList deps = MemoLines(*Top().DataDeps);
        const QStringList chart = ChartRows(*Mid().InstrGrid_1, 8);
        QCOMPARE(items.size(), instructions);

        Click(Top().DeleteButton);
        QCOMPARE(MemoLines(*Top().ProgramMemo), file.mid(0, file.size() - 1));
        QCOMPARE(Base().Store().instrCount, instructions);
        QCOMPARE(ListItems(*Top().ToMoveBox), items);
        QCOMPARE(ListItems(*Top().WhereToBox), items);
        QCOMPARE(MemoLines(*Top().DataDeps), deps);
        QCOMPARE(ChartRows(*Mid().InstrGrid_1, 8), chart);

        Click(Top().DeleteButton);
        QCOMPARE(MemoLines(*Top().ProgramMemo), file.mid(0, file.size() - 2));
        QCOMPARE(Base().Store().instrCount, instructions - 1);
        QCOMPARE(ListItems(*Top().ToMoveBox), items.mid(0, instructions - 1));
        QCOMPARE(MemoLines(*Top().DataDeps), QStringList());
        QCOMPARE(ChartRows(*Mid().InstrGrid_1, 8), QStringList(8, QString()));
        QCOMPARE(m_window->messages.shown.size(), 1);
    }

    // After "Beilleszt" (the button or Enter) has stored the line, the box
    // keeps it, selected and with the focus, so that typing on replaces it
    // instead of running on from its end; a refused line is left to correct.
    void InsertSelectsTheStoredLineSoTypingReplacesIt() {
        Form().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&Form()));
        TypeInstruction(Top(), "R1 <- R2 + R3");
        QTRY_VERIFY(Top().InstrEdit->hasFocus());
        QCOMPARE(Top().InstrEdit->selectedText(), QStringLiteral("R1 <- R2 + R3"));

        QTest::keyClicks(Top().InstrEdit, "R4 <- R1 + R5");
        QTest::keyClick(Top().InstrEdit, Qt::Key_Return);
        QCOMPARE(MemoLines(*Top().ProgramMemo),
                 QStringList({" i1 R1 <- R2 + R3", " i2 R4 <- R1 + R5"}));
        QCOMPARE(Top().InstrEdit->selectedText(), QStringLiteral("R4 <- R1 + R5"));

        QTest::keyClicks(Top().InstrEdit, "R6 <- R4 / R1");
        QTest::keyClick(Top().InstrEdit, Qt::Key_Return);
        QCOMPARE(m_window->messages.shown, QStringList({"HIBA | Nem megengedett művelet"}));
        QCOMPARE(Top().InstrEdit->text(), QStringLiteral("R6 <- R4 / R1"));
        QCOMPARE(Top().InstrEdit->selectedText(), QString());
        QCOMPARE(MemoLines(*Top().ProgramMemo).size(), 2);
    }

    // A stored line whose end was not read says so on the status line, in the
    // window's language, until the next command; spaces alone say nothing. A
    // load names such lines in its summary.
    void IgnoredEndIsSaidOnTheStatusLine() {
        const QLabel& status = *Form().Status->MessageLabel;
        TypeInstruction(Top(), "R1 <- R2 + R3R4 <- R1 + R1");
        QCOMPARE(status.text(), QStringLiteral("A sor vége nem számít: 'R4 <- R1 + R1'"));
        Form().SetLanguage(Lang::En);
        QCOMPARE(status.text(), QStringLiteral("The end of the line is ignored: 'R4 <- R1 + R1'"));
        Form().SetLanguage(Lang::Hu);
        Click(Top().DataDepsButton);
        QCOMPARE(status.text(), QString());

        TypeInstruction(Top(), "R5 <- R1 + R1   ");
        QCOMPARE(status.text(), QString());
        QCOMPARE(Base().Store().instrCount, 2);

        QVERIFY(WriteProgramFile(m_dir->filePath("tails.mmp"),
                                 NumberedLines({"R1 <- R2 + R3", "R4 <- R1 + R1 x"})));
        m_window->files.openName = m_dir->filePath("tails.mmp");
        Click(Top().LoadButton);
        QCOMPARE(status.text(), QStringLiteral("Sorok, amelyek vége nem számít: 2."));
        QCOMPARE(m_window->messages.shown, QStringList());
    }

    // The box names the file and, on the next line, gives the reason the
    // command-line tool prints for the same error.
    void FileBoxGivesTheSystemsReason_data() {
        QTest::addColumn<bool>("load");
        QTest::addColumn<QString>("name"); ///< inside the test's folder
        QTest::addColumn<int>("error");
        QTest::newRow("load a missing file") << true << "missing.mmp" << ENOENT;
        QTest::newRow("load a folder") << true << "folder" << EISDIR;
        QTest::newRow("save over a folder") << false << "folder" << EISDIR;
        QTest::newRow("save into a missing folder") << false << "missing/program.mmp" << ENOENT;
    }
    void FileBoxGivesTheSystemsReason() {
        QFETCH(bool, load);
        QFETCH(QString, name);
        QFETCH(int, error);
        QVERIFY(QDir(m_dir->path()).mkdir("folder"));
        const QString path = m_dir->filePath(name);
        TypeProgram(Top(), {"R1 <- R2 + R3"});
        if (load) {
            m_window->files.openName = path;
            Click(Top().LoadButton);
        } else {
            m_window->files.saveName = path;
            Click(Top().SaveButton);
        }
        const QString failure = load ? QStringLiteral("Nem sikerült megnyitni: ")
                                     : QStringLiteral("Nem sikerült menteni: ");
        QCOMPARE(m_window->messages.shown,
                 QStringList({"Tesmarin | " + failure + path + "\n" +
                              QString::fromStdString(SystemErrorReason(error))}));
        QCOMPARE(MemoLines(*Top().ProgramMemo), QStringList({" i1 R1 <- R2 + R3"}));
    }

    // A program typed or changed since its last save: each way of closing
    // asks; "Mégse" keeps the window, "Kilépés mentés nélkül" closes it, and
    // "Mentés" saves first and closes once the file is written.
    void QuittingAsksBeforeLosingTheProgram_data() {
        QTest::addColumn<CloseWay>("way");
        QTest::newRow("Kilépés") << CloseWay::QuitEntry;
        QTest::newRow("Ctrl+Q") << CloseWay::CtrlQ;
        QTest::newRow("close button") << CloseWay::CloseButton;
    }
    void QuittingAsksBeforeLosingTheProgram() {
        QFETCH(CloseWay, way);
        QVERIFY(m_window->ShowActive());
        TypeProgram(Top(), {"R1 <- R2 + R3", "R4 <- R1 + R5"});
        const QStringList memo = MemoLines(*Top().ProgramMemo);
        {
            QuestionAnswer cancel(QMessageBox::Cancel);
            CloseWindow(Form(), way);
            QCOMPARE(cancel.text, QStringLiteral("A program nincs mentve. Menti kilépés előtt?"));
            QCOMPARE(cancel.buttons, QStringList({"&Kilépés mentés nélkül", "&Mentés", "Mé&gse"}));
        }
        QVERIFY(Form().isVisible());
        QCOMPARE(MemoLines(*Top().ProgramMemo), memo);
        // "Mentés" whose dialog is cancelled keeps the window too.
        {
            QuestionAnswer save(QMessageBox::Save);
            CloseWindow(Form(), way);
            QVERIFY(!save.text.isEmpty());
        }
        QVERIFY(Form().isVisible());
        // "Mentés" with a name: the program is written, then the window closes.
        m_window->files.saveName = m_dir->filePath("kept.mmp");
        {
            QuestionAnswer save(QMessageBox::Save);
            CloseWindow(Form(), way);
            QVERIFY(!save.text.isEmpty());
        }
        QVERIFY(!Form().isVisible());
        QCOMPARE(QFile(m_dir->filePath("kept.mmp")).size(), qint64(Base().SaveBytes().size()));
        QVERIFY(m_window->messages.shown.isEmpty());
    }

    // When no work would be lost the window closes without a question; a
    // save that fails keeps it open; "Kilépés mentés nélkül" lets the work go.
    void QuittingAsksOnlyWhenWorkWouldBeLost() {
        // Closes the window with "Kilépés", answering a question with
        // `answer`; a closed window is shown again for what follows.
        const auto closesAsking = [this](QMessageBox::StandardButton answer) {
            QuestionAnswer reply(answer);
            Form().QuitAction->trigger();
            const QString what =
                QStringLiteral("%1 %2").arg(Form().isVisible() ? "open" : "closed",
                                            reply.text.isEmpty() ? "silently" : "asking");
            if (!Form().isVisible() && !m_window->Show())
                return QStringLiteral("not shown again");
            return what;
        };
        QCOMPARE(closesAsking(QMessageBox::Cancel), QStringLiteral("closed silently"));
        // Typed, then saved with "Ment": nothing to lose.
        TypeProgram(Top(), {"R1 <- R2 + R3", "R4 <- R1 + R5", "R6 <- R4 + R1"});
        m_window->files.saveName = m_dir->filePath("saved.mmp");
        Click(Top().SaveButton);
        QCOMPARE(closesAsking(QMessageBox::Cancel), QStringLiteral("closed silently"));
        // Analysed and run: the program is as saved.
        Click(Top().DataDepsButton);
        Click(Mid().StepButton, 3);
        QCOMPARE(closesAsking(QMessageBox::Cancel), QStringLiteral("closed silently"));
        // A move changes it; a save into a folder's place fails and keeps the window.
        ClickItem(*Top().ToMoveBox, 2);
        ClickItem(*Top().WhereToBox, 0);
        QVERIFY(QDir().mkdir(m_dir->filePath("taken.mmp")));
        m_window->files.saveName = m_dir->filePath("taken.mmp");
        QCOMPARE(closesAsking(QMessageBox::Save), QStringLiteral("open asking"));
        QCOMPARE(m_window->messages.shown.size(), 1);
        QCOMPARE(closesAsking(QMessageBox::Discard), QStringLiteral("closed asking"));
        // A loaded file is saved as it is; "Töröl" changes it.
        m_window->files.openName = m_dir->filePath("saved.mmp");
        Click(Top().LoadButton);
        QCOMPARE(closesAsking(QMessageBox::Cancel), QStringLiteral("closed silently"));
        Click(Top().DeleteButton);
        QCOMPARE(closesAsking(QMessageBox::Cancel), QStringLiteral("open asking"));
        // "Mindent töröl" leaves nothing to lose.
        Click(Form().DeleteAllButton);
        QCOMPARE(closesAsking(QMessageBox::Cancel), QStringLiteral("closed silently"));
    }

    // The question and its answers speak the window's language.
    void QuitQuestionFollowsTheLanguage() {
        Form().SetLanguage(Lang::En);
        TypeProgram(Top(), {"R1 <- R2 + R3"});
        QuestionAnswer cancel(QMessageBox::Cancel);
        Form().QuitAction->trigger();
        QCOMPARE(cancel.text,
                 QStringLiteral("The program has not been saved. Save it before quitting?"));
        QCOMPARE(cancel.buttons, QStringList({"&Cancel", "&Quit without saving", "&Save"}));
        QVERIFY(Form().isVisible());
    }

private:
    static bool IsVarnel() { return VarnelRow(); }
    ui::TMainFormBase& Form() { return m_window->BaseForm(); }
    ui::TTopFrame& Top() { return m_window->Top(); }
    ui::TMidFrame& Mid() { return m_window->Mid(); }
    const Session& Base() { return m_window->BaseSession(); }

    std::unique_ptr<WindowFixture> m_window;
    std::unique_ptr<QTemporaryDir> m_dir; ///< the files of one test
};

QTEST_MAIN(TopFrameTest)
#include "TopFrameTest.moc"
