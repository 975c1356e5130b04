/*
 * Builds the main window, joins its editor frame, chart frame, buttons and menus to one session,
 * and runs the practice exercises. A command as a rule calls StartCommand, changes the session or
 * the practice, may set m_message, and then redraws through RefreshViews or just RefreshStatus.
 * m_message is a function of the language, not a finished text, so switching the language rewrites
 * what the status line says. While m_practice is set, many commands are refused or take another
 * path. The layout is made at a fixed size, scaled once at the first show, and fitted again from
 * the saved places after each later change of language.
 */
#include "MainFormBase.h"

#include "BestOrderBox.h"
#include "CompareForm.h"
#include "PipePicture.h"
#include "Practice.h"
#include "PracticeBox.h"
#include "PracticePanel.h"
#include "RunOutput.h"
#include "UserGuide.h"
#include "chart/ExportText.h"
#include "editor/TopFrameUnit.h"
#include "exercise/Mark.h"
#include "exercise/Practising.h"
#include "model/TextFormat.h"
#include "session/Commands.h"
#include "session/StatusText.h"
#include "widgets/AppLanguage.h"
#include "widgets/Captions.h"
#include "widgets/FileAccess.h"
#include "widgets/FormScaling.h"
#include "widgets/PushButton.h"
#include "widgets/StatusLine.h"
#include "widgets/UiText.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <algorithm>

namespace tesmarin::ui {

TMainFormBase::TMainFormBase(Session& session, MessageSink& messages, const FormOptions& options,
                             const MainFormLayout& layout)
    : m_session(session), m_messages(messages), m_pictureDirs(options.pictureDirs),
      m_guideDirs(options.guideDirs), m_openAddress(options.openAddress),
      m_centrePicture(layout.centrePicture), m_windowPlace(layout.windowPlace),
      m_appLanguage(options.language) {
    setObjectName(QStringLiteral("MainForm"));
    // The session gets its language before the frames are built on it; without a remembered
    // language it is Hungarian.
    m_session.SetLanguage(m_appLanguage ? m_appLanguage->Start() : Lang::Hu);
    // Every caption is made in Hungarian; ShowLanguage, which ends each
    // program's window, shows them in the language the window starts in.
    SetCaption(*this, CaptionKind::Title, TextId::AppCaption, Lang::Hu);
    setFont(UiFont(fonts::Window));
    PaintBackground(*this, layout.background);
    setFixedSize(layout.clientSize);
    if (m_pictureDirs.isEmpty())
        m_pictureDirs = StandardPictureDirs();
    if (m_guideDirs.isEmpty())
        m_guideDirs = StandardGuideDirs();
    // GuideClick calls this function without testing it, so an opener that was not given is
    // replaced here by the desktop's own.
    if (!m_openAddress)
        m_openAddress = [](const QUrl& address) { QDesktopServices::openUrl(address); };

    // The window owns a chooser only when the caller gives none. A caller's chooser is kept as a
    // plain pointer in m_files and used by later commands, so it must outlive the window.
    FileNameChooser* files = options.files;
    if (!files) {
        m_dialogs = std::make_unique<DialogFileNames>();
        files = m_dialogs.get();
    }
    m_files = files;
    m_output = std::make_unique<RunOutput>(*this, messages, *files);

    // The frames are drawn a little larger than the window they sit in; what
    // would lie outside it is cut off, so that the window's edge also
    // bounds everything scaling and fitting do inside them.
    const QRect client(QPoint(), layout.clientSize);
    BuildMenus();
    TopFrame = new TTopFrame(session, messages, *files, this);
    TopFrame->setGeometry(layout.topFrame & client);
    PlaceControls(*TopFrame, layout.topFrameChanges);
    PipeImage = new TPipePicture(this);
    PipeImage->setGeometry(layout.pipeImage);
    SetCaption(*PipeImage, CaptionKind::Spoken, TextId::SpokenPipeImage, Lang::Hu);
    MidFrame = new TMidFrame(session.Chart(), this);
    MidFrame->setGeometry(layout.midFrame & client);
    PlaceControls(*MidFrame, layout.midFrameChanges);
    // These widths serve only until the window is shown; LayOutTexts then sets them from the
    // scaled window.
    MidFrame->SetChartWidth(1100, 55);
    PipeDelButton = MakePushButton(this, "PipeDelButton", TextId::ClearResult, fonts::ClearButton,
                                   layout.pipeDelButton);
    DeleteAllButton = MakePushButton(this, "DeleteAllButton", TextId::ClearAll, fonts::ClearButton,
                                     layout.deleteAllButton);
    // Until the window is shown the bars lie over its edges; FormShow puts
    // them above and below the rest.
    Status = new StatusLine(this);
    Status->setObjectName(QStringLiteral("Status"));
    Status->setGeometry(0, layout.clientSize.height() - Status->sizeHint().height(),
                        layout.clientSize.width(), Status->sizeHint().height());
    MenuBar->setGeometry(0, 0, layout.clientSize.width(), MenuBar->sizeHint().height());

    // Ctrl+C copies chart cells only while the chart has the focus: in the
    // instruction box and the memos it copies their text as everywhere.
    CopyAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    MidFrame->InstrGrid_1->addAction(CopyAction);

    // The log is bold inside the window.
    QFont logFont = MidFrame->FwdMemo->font();
    logFont.setBold(true);
    MidFrame->FwdMemo->setFont(logFont);

    // Tab goes on from the editor frame to "Lépés", the chart, the clear
    // buttons and last the log; a window with more buttons puts them before the log.
    ChainTabOrder({TopFrame->TabOrder().back(), MidFrame->StepButton, MidFrame->InstrGrid_1,
                   PipeDelButton, DeleteAllButton, MidFrame->FwdMemo});

    // The chart frame asks the window for a cell's reason each time it needs one, so the text
    // follows the session's present state and language.
    MidFrame->SetReasonSource([this](int row, int column) { return CellReason(row, column); });
    connect(TopFrame, &TTopFrame::SessionChanged, this, &TMainFormBase::EditorCommandDone);
    connect(TopFrame, &TTopFrame::ProgramLoaded, this, &TMainFormBase::ShowLoadReport);
    connect(TopFrame, &TTopFrame::TailIgnored, this, &TMainFormBase::ShowIgnoredTail);
    connect(MidFrame, &TMidFrame::StepRequested, this, &TMainFormBase::StepClick);
    connect(TopFrame, &TTopFrame::Reordered, this, &TMainFormBase::ShowVerdict);
    // Choosing another cell redraws the status line alone, where the cell's reason stands whenever
    // no message does.
    connect(MidFrame, &TMidFrame::CellChosen, this, [this] {
        StartCommand();
        RefreshStatus();
    });
    connect(PipeDelButton, &QPushButton::clicked, this, &TMainFormBase::PipeDelButtonClick);
    connect(DeleteAllButton, &QPushButton::clicked, this, &TMainFormBase::DeleteAllButtonClick);
}

// Defined here because destroying the unique_ptr members needs the complete types RunOutput and
// Practice, which this file includes.
TMainFormBase::~TMainFormBase() = default;

void TMainFormBase::BuildMenus() {
    BuildMainMenus(*this, *this);

    // Each entry does what its button does. The editor frame is made after
    // the menus: its entries find it when they are chosen.
    connect(QuitAction, &QAction::triggered, this, &QWidget::close);
    connect(StepAction, &QAction::triggered, this, &TMainFormBase::StepClick);
    connect(StepBackAction, &QAction::triggered, this, &TMainFormBase::StepBackClick);
    connect(RunToEndAction, &QAction::triggered, this, &TMainFormBase::RunToEndClick);
    connect(ClearResultAction, &QAction::triggered, this, &TMainFormBase::PipeDelButtonClick);
    connect(ClearAllAction, &QAction::triggered, this, &TMainFormBase::DeleteAllButtonClick);
    connect(UndoAction, &QAction::triggered, this, &TMainFormBase::UndoClick);
    connect(BestOrderAction, &QAction::triggered, this, &TMainFormBase::BestOrderClick);
    connect(CompareAction, &QAction::triggered, this, &TMainFormBase::CompareClick);
    connect(ExportAction, &QAction::triggered, this, &TMainFormBase::ExportClick);
    connect(PrintAction, &QAction::triggered, this, &TMainFormBase::PrintClick);
    connect(CopyAction, &QAction::triggered, this, &TMainFormBase::CopyClick);
    connect(GuideAction, &QAction::triggered, this, &TMainFormBase::GuideClick);
    connect(LegendAction, &QAction::triggered, this, &TMainFormBase::LegendClick);
    connect(AboutAction, &QAction::triggered, this, &TMainFormBase::AboutClick);
    connect(HungarianAction, &QAction::triggered, this, [this] { SetLanguage(Lang::Hu); });
    connect(EnglishAction, &QAction::triggered, this, [this] { SetLanguage(Lang::En); });
    connect(LoadAction, &QAction::triggered, this, [this] { TopFrame->LoadButtonClick(); });
    connect(SaveAction, &QAction::triggered, this, [this] { TopFrame->SaveButtonClick(); });
    connect(DetermineAction, &QAction::triggered, this,
            [this] { TopFrame->DataDepsButtonClick(); });
    connect(PracticeThisAction, &QAction::triggered, this, &TMainFormBase::PracticeThisClick);
    connect(OpenExerciseAction, &QAction::triggered, this, &TMainFormBase::OpenExerciseClick);
    connect(SaveExerciseAction, &QAction::triggered, this, &TMainFormBase::SaveExerciseClick);
    connect(CheckAction, &QAction::triggered, this, &TMainFormBase::CheckClick);
    connect(ShowSolutionAction, &QAction::triggered, this, &TMainFormBase::ShowSolutionClick);
    connect(EndPracticeAction, &QAction::triggered, this, &TMainFormBase::EndPracticeClick);
}

// Makes an exercise that asks one kind of question from the program, machine and settings the
// session has now. It reads the session and changes nothing in it.
Exercise TMainFormBase::ExerciseOfProgram(AskKind ask) const {
    Exercise exercise;
    exercise.program = m_session.ProgramBytes();
    exercise.sim = m_session.Sim();
    // A machine with one pipe always forwards.
    exercise.mode = m_session.HasModes() ? m_session.Mode() : MachineMode{};
    exercise.ask = {ask};
    return exercise;
}

void TMainFormBase::PracticeThisClick() {
    StartCommand();
    if (m_session.Store().instrCount == 0) {
        m_message = [](Lang lang) { return UiText(TextId::PracticeNoProgram, lang); };
        RefreshStatus();
        return;
    }
    // The box is made and connected once and then used again; connecting at each opening would
    // start the practice several times on one acceptance.
    if (!m_practiceBox) {
        m_practiceBox = new TPracticeBox(this);
        connect(m_practiceBox, &QDialog::accepted, this, [this] {
            m_lastAsk = m_practiceBox->Chosen();
            // The exercise is made when the box is accepted, so it takes the program as it stands
            // at that moment.
            StartPractice(ExerciseOfProgram(m_lastAsk));
        });
    }
    m_practiceBox->Prepare(m_lastAsk, Language());
    // open() returns at once; the practice starts later, from the accepted signal, and not after
    // this line.
    m_practiceBox->open();
}

// Puts a new practice in place of the present one and hands it to the views. Returns false, with
// the reason in the status line, when the exercise has no rows to fill; a practice already running
// is then left as it was.
bool TMainFormBase::StartPractice(Exercise exercise) {
    StartCommand();
    // Made beside the old practice and not over it, so that the check on the rows can still refuse
    // without having lost anything.
    auto practice = std::make_unique<Practice>(std::move(exercise), m_session, Language());
    if (practice->Rows() == 0) {
        m_message = [](Lang lang) { return UiText(TextId::PracticeNoProgram, lang); };
        RefreshStatus();
        return false;
    }
    // The frame and the panel get the practice as a plain pointer. They must let go of the old one
    // before the assignment to m_practice destroys it.
    MidFrame->SetPractice(nullptr);
    if (m_practicePanel)
        m_practicePanel->SetPractice(nullptr);
    m_practice = std::move(practice);
    // The window holds the exercise's program now; moves keep each
    // instruction's number, so these tell the order the student reaches.
    m_orderBefore = InstructionNumbers(m_session.Store());
    // Only the order or the dependency lines asked: the chart stays the
    // window's own run, for the student to run the reordered program.
    if (!m_practice->ShowsRun())
        MidFrame->SetPractice(m_practice.get());
    // The panel is made only when an exercise first has figures or dependency rows to fill in.
    const bool fields = !m_practice->AskedFigures().empty() || m_practice->DepsRows() > 0;
    if (fields && !m_practicePanel) {
        m_practicePanel = new TPracticePanel(this);
        m_practicePanel->setFont(font());
        // Ctrl+Return checks from the fields too.
        m_practicePanel->addAction(CheckAction);
        ShowCaptions(*m_practicePanel, Language());
    }
    // Once made, the panel gets every later practice too, also one without fields; otherwise it
    // would stay without a practice.
    if (m_practicePanel) {
        m_practicePanel->SetPractice(m_practice.get());
        ShowCaptions(*m_practicePanel, Language());
    }
    // Dependencies the student is asked for must not be seen in the editor frame. Passing false
    // also shows them again when the practice before had hidden them.
    TopFrame->HideDeps(m_practice->Problem().Asks(AskKind::Deps));
    if (m_compareForm)
        m_compareForm->hide();
    if (m_practice->Stepping()) {
        // The message is made anew at each redraw and may be asked for after the practice has
        // ended, hence the test of m_practice inside it.
        m_message = [this](Lang lang) {
            return m_practice ? UiString(m_practice->StepMessage(lang)) : QString();
        };
    } else {
        m_message = [this](Lang lang) {
            return m_practice ? UiString(PracticePrompt(m_practice->Key(), lang)) : QString();
        };
    }
    RefreshViews();
    MidFrame->InstrGrid_1->setFocus();
    MidFrame->GoToPredictedColumn();
    return true;
}

// Goes from file name to bytes to exercise, then loads its program and starts the practice. Each
// way out for a cancelled, unreadable, faulty or foreign file comes before the first change to the
// session, so the window keeps its program then.
void TMainFormBase::OpenExerciseClick() {
    const Lang lang = Language();
    const std::optional<QString> name = m_files->ChooseExerciseName(this, lang, false);
    if (!name)
        return;
    std::string bytes;
    if (!ReadFileOrSay(m_messages, *name, bytes, lang))
        return;
    ExerciseRead read = ReadExercise(bytes);
    if (!read.exercise) {
        m_messages.ShowMessage(Text(TextId::AppCaption, lang), ExerciseErrorText(read.error, lang));
        return;
    }
    // An exercise of the other machine is that program's to open.
    if (read.exercise->sim != m_session.Sim()) {
        m_messages.ShowMessage(Text(TextId::AppCaption, lang),
                               FormatText(Text(TextId::PracticeOtherMachine, lang),
                                          {MachineName(read.exercise->sim)}));
        return;
    }
    // The program comes into the window as "Betölt" brings it, in the
    // exercise's settings.
    if (m_session.HasModes()) {
        m_session.SetSplitFetch(read.exercise->mode.splitFetch);
        m_session.SetForwarding(read.exercise->mode.forwarding);
    }
    m_session.Load(read.exercise->program);
    // StartPractice redraws just the status line when it refuses, so the editor frame is refreshed
    // here to show the loaded program in either case.
    TopFrame->Refresh();
    StartPractice(std::move(*read.exercise));
}

void TMainFormBase::SaveExerciseClick() {
    const Lang lang = Language();
    if (!m_practice && m_session.Store().instrCount == 0)
        return;
    // During a practice the exercise being solved is saved, not the program as the student may
    // have reordered it; otherwise one is made from the window's program with the kind of question
    // asked last.
    const Exercise exercise = m_practice ? m_practice->Problem() : ExerciseOfProgram(m_lastAsk);
    const std::optional<QString> name = m_files->ChooseExerciseName(this, lang, true);
    // A cancelled choice or a failed save ends here, before StartCommand, so the status line keeps
    // its message.
    if (!name || !SaveFileOrSay(m_messages, *name, WriteExercise(exercise), lang))
        return;
    StartCommand();
    m_message = [file = QFileInfo(*name).fileName()](Lang shown) {
        return UiText(TextId::StatusExerciseSaved, shown) + file;
    };
    RefreshStatus();
}

// Hands over what is still being typed in the current cell. Callers run it before they check or
// step the practice, or the student's last entry would be missed.
void TMainFormBase::CommitTypedCell() {
    QTableView* grid = MidFrame->InstrGrid_1;
    grid->setCurrentIndex(grid->currentIndex());
    // When an open editor loses the focus, Qt's item delegate writes its text to the model and
    // closes it.
    if (QWidget* editor = grid->indexWidget(MidFrame->CurrentCell()))
        editor->clearFocus();
}

// Marks the answers given so far. It may be repeated until the solution is shown; a practice
// solved step by step moves on one step instead.
void TMainFormBase::CheckClick() {
    if (!m_practice || m_practice->Revealed())
        return;
    if (m_practice->Stepping()) {
        StepPractice();
        return;
    }
    CommitTypedCell();
    StartCommand();
    const bool order = m_practice->Problem().Asks(AskKind::Order);
    // The order is no typed answer: it is worked out from the instruction numbers noted at the
    // start and the program as it stands now. It must be set before Check, which would otherwise
    // mark an earlier order.
    if (order)
        m_practice->SetOrder(MovedOrder(m_orderBefore, m_session.Store()));
    m_practice->Check();
    if (order)
        m_message = [this](Lang lang) { return OrderMessage(lang); };
    MidFrame->PracticeChanged();
    RefreshViews();
}

// Gives an empty text once the practice has ended, since m_message may still hold a call to this
// method. An empty message lets the status line fall back on the cell's own text.
QString TMainFormBase::OrderMessage(Lang lang) const {
    if (!m_practice)
        return {};
    return UiString(OrderVerdictText(m_practice->Key(), m_practice->OrderMark(), lang));
}

void TMainFormBase::StepPractice() {
    QTableView* grid = MidFrame->InstrGrid_1;
    // The focus goes back to the chart when the student typed there.
    const bool typing =
        grid->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == grid;
    CommitTypedCell();
    StartCommand();
    // Only the step command gets this far after the solution is shown, because CheckClick has
    // already returned in that case.
    if (m_practice->Revealed()) {
        m_message = [](Lang lang) { return UiText(TextId::PracticeStepRefused, lang); };
        RefreshStatus();
        return;
    }
    // Past the last column nothing is stepped; the end is said again.
    m_practice->Step();
    m_message = [this](Lang lang) {
        return m_practice ? UiString(m_practice->StepMessage(lang)) : QString();
    };
    MidFrame->PracticeChanged();
    MidFrame->GoToPredictedColumn();
    if (typing)
        grid->setFocus();
    RefreshViews();
}

// Reveals the answers once, and with them the dependencies hidden in the editor frame. For an
// ordering exercise the program itself is put into the best order as well. The practice stays open
// until it is ended.
void TMainFormBase::ShowSolutionClick() {
    if (!m_practice || m_practice->Revealed())
        return;
    StartCommand();
    m_practice->Reveal();
    TopFrame->HideDeps(false);
    if (m_practice->Problem().Asks(AskKind::Order))
        ApplyPracticeBestOrder();
    m_message = [](Lang lang) { return UiText(TextId::PracticeSolutionShown, lang); };
    MidFrame->PracticeChanged();
    RefreshViews();
}

void TMainFormBase::ApplyPracticeBestOrder() {
    // The target is worked out from the key, the starting numbers and the present program
    // together, because the student may have moved instructions since the start.
    m_session.ApplyOrder(BestOrderNow(m_practice->Key(), m_orderBefore, m_session.Store()));
}

// Leaves the practice in the same order as StartPractice replaces one: first the views let go of
// it, then it is destroyed. RefreshViews comes last, so the menus and the status line find no
// practice and return to the ordinary run.
void TMainFormBase::EndPracticeClick() {
    if (!m_practice)
        return;
    StartCommand();
    MidFrame->SetPractice(nullptr);
    if (m_practicePanel)
        m_practicePanel->SetPractice(nullptr);
    TopFrame->HideDeps(false);
    m_practice.reset();
    m_orderBefore.clear();
    RefreshViews();
}

// Returns a null picture when the file is in none of the directories, after a message that names
// it; the caller must test for that.
QImage TMainFormBase::ReadPictureFile(const QString& fileName) {
    QImage picture = FindPicture(fileName, m_pictureDirs);
    if (picture.isNull()) {
        const QString text = UiText(TextId::PictureMissing, Language()) + fileName;
        m_messages.ShowMessage(Text(TextId::AppCaption, Language()), text.toStdString());
    }
    return picture;
}

QImage TMainFormBase::ReadStartPicture(const QString& fileName) {
    // After the first missing picture the window will not be shown: one box is enough.
    if (!m_picturesFound)
        return {};
    QImage picture = ReadPictureFile(fileName);
    m_picturesFound = !picture.isNull();
    return picture;
}

// Tells a stepping command whether it must stop. False means it may go on: there is no practice,
// or the chart still shows the window's own run, as in an exercise on the order alone. On true the
// status line already gives the reason, so the caller just returns.
bool TMainFormBase::RefuseWhilePractising(TextId why) {
    if (!m_practice || m_practice->ShowsRun())
        return false;
    // The keys always answer: while the student fills the chart the
    // machine does not step, and the status line says so.
    StartCommand();
    m_message = [why](Lang lang) { return UiText(why, lang); };
    RefreshStatus();
    return true;
}

// While the dependencies are hidden their menu entry is disabled, so the student could not ask for
// the analysis. It is run here before a step, once, as depsReady tells, and the lines stay hidden.
void TMainFormBase::AnalyseBehindHiddenDeps() {
    if (TopFrame->DepsHidden() && !m_session.Run().depsReady)
        m_session.DetermineDependencies();
}

// Takes one of three ways: a practice solved step by step advances its own columns, another
// practice that fills the chart refuses, and otherwise the session steps the machine.
void TMainFormBase::StepClick() {
    if (m_practice && m_practice->Stepping()) {
        StepPractice();
        return;
    }
    if (RefuseWhilePractising(TextId::PracticeStepRefused))
        return;
    StartCommand();
    AnalyseBehindHiddenDeps();
    m_session.Step();
    SayWhyRunStopped();
    RefreshViews();
}

void TMainFormBase::StepBackClick() {
    if (m_practice)
        return;
    StartCommand();
    m_session.StepBack();
    RefreshViews();
}

void TMainFormBase::RunToEndClick() {
    // Step by step it says what to do instead, until the solution is shown.
    const bool stepping = m_practice && m_practice->Stepping() && !m_practice->Revealed();
    if (RefuseWhilePractising(stepping ? TextId::PracticeRunToEndRefused
                                       : TextId::PracticeStepRefused))
        return;
    StartCommand();
    AnalyseBehindHiddenDeps();
    m_session.RunToEnd();
    SayWhyRunStopped();
    RefreshViews();
}

void TMainFormBase::SayWhyRunStopped() {
    // An empty text means there is nothing to explain, and m_message is left alone.
    if (StepMessage(m_session).empty())
        return;
    // Said again in the language the window switches to.
    m_message = [this](Lang) { return UiString(StepMessage(m_session)); };
}

void TMainFormBase::PipeDelButtonClick() {
    // The menu entry is disabled during a practice, but the button calls this method too, so the
    // test is needed here.
    if (m_practice)
        return;
    StartCommand();
    m_session.ClearResult();
    RefreshViews();
}

void TMainFormBase::DeleteAllButtonClick() {
    StartCommand();
    m_session.ClearAll();
    TopFrame->InstrEdit->clear();
    RefreshViews();
}

void TMainFormBase::GuideClick() {
    m_openAddress(GuideAddress(Language(), m_guideDirs, QStringLiteral(TESMARIN_PAGE_URL)));
}

void TMainFormBase::LegendClick() {
    m_messages.ShowMessage(Text(TextId::LegendTitle, Language()),
                           Text(TextId::LegendText, Language()));
}

void TMainFormBase::AboutClick() {
    m_messages.ShowMessage(Text(TextId::AboutTitle, Language()),
                           FormatText(Text(TextId::AboutText, Language()), {TESMARIN_VERSION}));
}

// The views are drawn first and the verdict on the order is said last, so that its message is the
// one that stays. Without a verdict ShowVerdict changes nothing.
void TMainFormBase::UndoClick() {
    StartCommand();
    m_session.Undo();
    RefreshViews();
    ShowVerdict();
}

void TMainFormBase::BestOrderClick() {
    if (m_practice || !CommandEnabled(m_session, Command::BestOrder))
        return;
    StartCommand();
    RefreshStatus();
    if (!m_bestBox) {
        m_bestBox = new TBestOrderBox(this);
        connect(m_bestBox, &QDialog::accepted, this, &TMainFormBase::ApplyBestOrder);
    }
    m_bestBox->ShowOrders(m_session, Language());
    m_bestBox->open();
}

void TMainFormBase::ApplyBestOrder() {
    StartCommand();
    // The order comes from the box, which keeps what ShowOrders worked out when it was opened.
    m_session.ApplyOrder(m_bestBox->Best().order);
    RefreshViews();
    ShowVerdict();
}

void TMainFormBase::CompareClick() {
    if (m_practice)
        return;
    if (!m_compareForm) {
        m_compareForm = new TCompareForm(m_session, this);
        // ShowLanguage reaches only a comparison window that exists, so a new one is told the
        // present language here.
        m_compareForm->SetLanguage(Language());
    }
    m_compareForm->show();
    m_compareForm->raise();
    m_compareForm->activateWindow();
}

RunReport TMainFormBase::PresentReport() const {
    // The window counts no presses: the chart's written columns are the
    // cycles stepped so far. No load's rejected lines are shown in an export.
    return m_session.Report(m_session.Chart().ColumnCount(), {});
}

void TMainFormBase::ExportClick() {
    if (m_practice || !CommandEnabled(m_session, Command::Export))
        return;
    const std::optional<QString> name = m_output->Export(PresentReport(), Language());
    // A failed export says so in its box; the status line keeps what it said.
    if (!name)
        return;
    // Called only after a successful export. The file name is copied into the message because the
    // local name is gone by the time it is shown.
    StartCommand();
    m_message = [file = QFileInfo(*name).fileName()](Lang lang) {
        return UiText(TextId::StatusExported, lang) + file;
    };
    RefreshStatus();
}

void TMainFormBase::PrintClick() {
    if (m_practice || !CommandEnabled(m_session, Command::Print))
        return;
    m_output->Print(PresentReport(), Language());
}

bool TMainFormBase::PrintOn(QPrinter& printer) {
    return m_output->PrintOn(printer, PresentReport(), Language());
}

void TMainFormBase::CopyClick() {
    if (m_practice || !CommandEnabled(m_session, Command::Copy))
        return;
    RunOutput::Copy(PresentReport(), MidFrame->SelectedBlock());
}

void TMainFormBase::ShowVerdict() {
    const std::optional<OrderVerdict>& verdict = m_session.LastVerdict();
    if (!verdict)
        return;
    // The verdict is copied, so the message stays the same when the session later replaces or
    // drops its own.
    m_message = [sim = m_session.Sim(), shown = *verdict](Lang lang) {
        return UiString(VerdictText(sim, shown, lang));
    };
    // Set together with the message it belongs to; RefreshStatus reads both to decide how the line
    // is shown.
    m_messageWarns = VerdictWarns(*verdict);
    RefreshStatus();
}

void TMainFormBase::EditorCommandDone() {
    StartCommand();
    RefreshViews();
}

void TMainFormBase::ShowLoadReport(const LoadReport& report) {
    // The report and the number of lines are taken now, so later editing does not change what the
    // message says about this load.
    m_message = [report, lines = static_cast<int>(m_session.Editor().memoLines.size())](Lang lang) {
        return UiString(LoadSummary(report, lines, lang));
    };
    RefreshStatus();
}

void TMainFormBase::ShowIgnoredTail(const QString& tail) {
    m_message = [tail = tail.toStdString()](Lang lang) {
        return UiString(TailMessage(tail, lang));
    };
    RefreshStatus();
}

// Redraws everything that depends on the session or the practice. The frames go before the status
// line, which reads the chart's current cell. The comparison window follows as soon as it has been
// made, hidden or not.
void TMainFormBase::RefreshViews() {
    TopFrame->Refresh();
    MidFrame->Refresh();
    if (m_practicePanel)
        m_practicePanel->Refresh(Language());
    RefreshMenus();
    RefreshStatus();
    if (m_compareForm)
        m_compareForm->Follow();
}

void TMainFormBase::RefreshMenus() {
    const std::pair<QAction*, Command> entries[] = {
        {LoadAction, Command::Load},         {SaveAction, Command::Save},
        {ExportAction, Command::Export},     {PrintAction, Command::Print},
        {UndoAction, Command::Undo},         {BestOrderAction, Command::BestOrder},
        {CopyAction, Command::Copy},         {DetermineAction, Command::Determine},
        {StepAction, Command::Step},         {StepBackAction, Command::StepBack},
        {RunToEndAction, Command::RunToEnd}, {ClearResultAction, Command::ClearResult},
        {ClearAllAction, Command::ClearAll}, {CompareAction, Command::Compare},
    };
    // The session's own rule is applied to each entry first. The later steps for practising only
    // disable, so they must come after this loop or it would undo them.
    for (const auto& [action, command] : entries)
        action->setEnabled(CommandEnabled(m_session, command));
    // While practising, what would give the answer away waits; "Lépés" and
    // "Futtatás végig" stay, and say why they do not step.
    if (m_practice)
        for (QAction* action : {StepBackAction, ClearResultAction, BestOrderAction, CompareAction,
                                ExportAction, PrintAction, CopyAction})
            action->setEnabled(false);
    if (TopFrame->DepsHidden())
        DetermineAction->setEnabled(false);
    const bool program = m_session.Store().instrCount > 0;
    // Checking and showing the solution make sense only until the answers have been revealed.
    const bool marking = m_practice && !m_practice->Revealed();
    PracticeThisAction->setEnabled(program);
    // Stays available during a practice even if the program has been emptied, since the exercise
    // is saved from the practice and not from the window.
    SaveExerciseAction->setEnabled(program || m_practice);
    CheckAction->setEnabled(marking);
    ShowSolutionAction->setEnabled(marking);
    EndPracticeAction->setEnabled(m_practice != nullptr);
}

QString TMainFormBase::CellReason(int row, int column) const {
    return UiString(m_session.ExplainCell(row, column));
}

QString TMainFormBase::Figures() const {
    return UiString(FiguresLine(m_session));
}

// Fills the status line from the current cell, m_message and the figures. A message goes before
// the cell's text, and an empty message counts as none. During a practice the cell's text is the
// chart's tooltip and the right end shows the score; otherwise they are the cell's reason and the
// run's figures.
void TMainFormBase::RefreshStatus() {
    if (m_practice) {
        // A marked cell's verdict and why; the score of the last check.
        const QModelIndex current = MidFrame->CurrentCell();
        const QString said =
            current.isValid() ? current.data(Qt::ToolTipRole).toString() : QString();
        MidFrame->InstrGrid_1->setAccessibleDescription(said);
        const QString message = m_message ? m_message(Language()) : QString();
        Status->SetMessage(message.isEmpty() ? said : message, false);
        // There is no score before the first check; the right end then asks for one.
        const std::optional<Score> score = m_practice->TotalScore();
        Status->SetFigures(score ? UiString(ScoreText(*score, Language()))
                                 : UiText(TextId::PracticeCheckFirst, Language()));
        return;
    }
    const QModelIndex current = MidFrame->CurrentCell();
    const QString reason =
        current.isValid() ? CellReason(current.row(), current.column()) : QString();
    // A screen reader reads the chart's current cell with its reason.
    MidFrame->InstrGrid_1->setAccessibleDescription(reason);
    const QString message = m_message ? m_message(Language()) : QString();
    // Only a message can be shown as a warning: when it is empty the cell's reason is shown
    // plainly, whatever m_messageWarns holds.
    Status->SetMessage(message.isEmpty() ? reason : message, m_messageWarns && !message.isEmpty());
    Status->SetFigures(Figures());
}

void TMainFormBase::FitTexts() {
    TopFrame->FitTexts();
    MidFrame->FitTexts();
    FitToText(*PipeDelButton);
    FitToText(*DeleteAllButton);
}

void TMainFormBase::KeepControlsApart() {
    TopFrame->KeepControlsApart();
    MidFrame->KeepControlsApart();
    // "Lépés" in the chart frame and the clear buttons read as one row.
    KeepRowApart({MidFrame->StepButton, PipeDelButton, DeleteAllButton}, 6);
}

void TMainFormBase::closeEvent(QCloseEvent* event) {
    // An ignored close event keeps the window open. The menu's quit entry calls close(), so it
    // comes through here as well.
    if (MayCloseWithProgram())
        event->accept();
    else
        event->ignore();
}

// Returns whether the window may go. Without unsaved changes nothing is asked; otherwise the
// answer is yes only after a successful save or a chosen discard.
bool TMainFormBase::MayCloseWithProgram() {
    if (!m_session.ProgramUnsaved())
        return true;
    const Lang lang = Language();
    QMessageBox question(QMessageBox::Question, UiText(TextId::AppCaption, lang),
                         UiText(TextId::QuitUnsaved, lang),
                         QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    question.setObjectName(QStringLiteral("QuitQuestion"));
    question.button(QMessageBox::Save)->setText(UiText(TextId::QuitSave, lang));
    question.button(QMessageBox::Discard)->setText(UiText(TextId::QuitDiscard, lang));
    question.button(QMessageBox::Cancel)->setText(UiText(TextId::QuitCancel, lang));
    // Enter saves; Escape and the box's close button keep the window.
    question.setDefaultButton(QMessageBox::Save);
    question.setEscapeButton(QMessageBox::Cancel);
    switch (question.exec()) {
    case QMessageBox::Save:
        // A cancelled dialog or a failed save (its box shown) keeps the window.
        return TopFrame->SaveButtonClick();
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

void TMainFormBase::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt sends a show event each time the window appears again, but FormShow multiplies sizes that
    // are already set, so it must run only once.
    if (m_shown)
        return;
    m_shown = true;
    FormShow();
}

// Fits the window to its screen in a fixed order: scale the sizes and fonts, save the scaled
// places, fit the texts, then move the window. Moving comes last because the frame's final size is
// known only after the bars are placed. For a screen 1920 wide and a divisor of 1280, a length of
// 800 becomes 1200.
void TMainFormBase::FormShow() {
    const QScreen* shown = screen();
    // Taken before the window is resized; LayOutTexts later compares this width with the scaled
    // one to find the chart's margin.
    const int widthBefore = width();
    const int divisor = ScalingDivisor(qRound(shown->logicalDotsPerInchX()));
    const int screenWidth = shown->geometry().width();

    // The whole window grows by screen width / divisor: its size, every
    // control's place and size, every font and the check marks, radio
    // buttons and scroll arrows.
    setFixedSize(ScaleLength(width(), screenWidth, divisor),
                 ScaleLength(height(), screenWidth, divisor));
    QFont windowFont = font();
    windowFont.setPixelSize(ScaleLength(windowFont.pixelSize(), screenWidth, divisor));
    setFont(windowFont);
    ScaleWidgetTree(*this, screenWidth, divisor);
    ScaleIndicators(*this, screenWidth, divisor);
    m_drawnWidth = widthBefore;
    // Saved after the scaling but before any text is fitted, so that a change of language can
    // start again from here without scaling twice.
    m_scaledPlaces = SavePlaces(*this);
    LayOutTexts();

    // move() places the window's frame, title bar included; the client area
    // lies inside it.
    switch (m_windowPlace) {
    case WindowPlaceKind::TopLeft:
        move(shown->geometry().topLeft());
        break;
    // Centres the frame, title bar included, in the part of the screen that panels and taskbars
    // leave free, while the other case uses the whole screen.
    case WindowPlaceKind::Centre: {
        QRect frame = frameGeometry();
        frame.moveCenter(shown->availableGeometry().center());
        move(frame.topLeft());
        break;
    }
    }
}

// Lays out the scaled window for the present language. Controls are fitted to their texts first
// and moved apart after that, once their widths are known. PlaceBars must be last, as it moves
// everything down to make room for the menu bar.
void TMainFormBase::LayOutTexts() {
    FitTexts();
    const int widthAfter = width();
    const int margin = GridMargin(m_drawnWidth, widthAfter);
    // In a window 1200 wide a picture of 500 starts at 350; its height in the window does not
    // change.
    if (m_centrePicture)
        PipeImage->move((widthAfter - PipeImage->width()) / 2, PipeImage->y());
    const int gridWidth = GridWidth(widthAfter, margin);
    MidFrame->SetChartWidth(gridWidth, ColumnWidth(gridWidth, LeastChartColumns));
    KeepControlsApart();
    KeepInsideWindow(*this);
    PlaceBars();
}

// Serves the language entries of the menu: the choice is handed to the application's language, if
// there is one, and then shown. ShowLanguage alone shows a language without choosing it.
void TMainFormBase::SetLanguage(Lang lang) {
    if (m_appLanguage)
        m_appLanguage->Choose(lang);
    ShowLanguage(lang);
}

void TMainFormBase::ShowLanguage(Lang lang) {
    // The session makes the reasons, the boxes of the editor frame and the exports.
    m_session.SetLanguage(lang);
    if (m_practice) {
        m_practice->SetLanguage(lang);
        MidFrame->PracticeChanged();
    }
    ShowCaptions(*this, lang);
    (lang == Lang::En ? EnglishAction : HungarianAction)->setChecked(true);
    if (m_compareForm)
        m_compareForm->SetLanguage(lang);
    // The captions are fitted again from the layout scaled to the screen, as
    // if the window had been shown in this language first.
    if (m_shown) {
        // Needed before each new fitting: the places still hold the last language's widths and the
        // room made for the bars, which LayOutTexts would otherwise add again. Before the first
        // show no places are saved, and FormShow does the fitting.
        RestorePlaces(*this, m_scaledPlaces);
        LayOutTexts();
    }
    RefreshViews();
}

// Makes room for the menu above and the status line below. With a menu of 30, a layout of 700 and
// a status line of 25 the window becomes 755 high, a control at 100 moves to 130 and the status
// line starts at 730. Each call adds this room again, so it must start from a layout without bars.
void TMainFormBase::PlaceBars() {
    // The bars' heights follow from the window's scaled font.
    const int menuHeight = MenuBar->sizeHint().height();
    const int statusHeight = Status->sizeHint().height();
    for (QWidget* control : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // The bars are placed below, and dialogs that are children of this window have places of
        // their own on the screen.
        if (control == MenuBar || control == Status || control->isWindow())
            continue;
        control->move(control->x(), control->y() + menuHeight);
    }
    const int layoutHeight = height();
    setFixedSize(width(), menuHeight + layoutHeight + statusHeight);
    MenuBar->setGeometry(0, 0, width(), menuHeight);
    Status->setGeometry(0, menuHeight + layoutHeight, width(), statusHeight);
}

// Changes the place, size and font of named direct children of a frame. A value that is not given
// keeps what the control has, so an entry lists only what differs.
void PlaceControls(QWidget& frame, std::span<const ControlPlace> changes) {
    for (const ControlPlace& change : changes) {
        auto* control =
            frame.findChild<QWidget*>(QLatin1String(change.name), Qt::FindDirectChildrenOnly);
        // A name that is not found is a mistake in the layout table, and qFatal ends the program
        // at once with both names.
        if (!control)
            qFatal("%s has no control %s", qPrintable(frame.objectName()), change.name);
        QRect place = control->geometry();
        // moveTo keeps the size and setSize keeps the top left corner, so the two do not disturb
        // each other. A control at 10, 20 of 100 by 30 with only left given as 50 ends at 50, 20
        // and is still 100 by 30.
        place.moveTo(change.left.value_or(place.left()), change.top.value_or(place.top()));
        place.setSize(
            {change.width.value_or(place.width()), change.height.value_or(place.height())});
        control->setGeometry(place);
        if (change.font)
            control->setFont(UiFont(*change.font));
    }
}

} // namespace tesmarin::ui
