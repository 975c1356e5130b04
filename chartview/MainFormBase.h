// What both programs' main windows share: the menu bar (its entries made by
// MainMenus), the editor frame below it, the pipeline picture, the chart frame
// and the two clear buttons, and the status line at the bottom; the commands
// of the menus (export, print and copy through RunOutput); the adaptation to
// the screen when the window is first shown; the redraw of every part after
// every command. Each program's TMainForm describes in a table where its
// window differs from the frames' own layout and adds what only it has.
#pragma once

#include "MainMenus.h"
#include "MidFrameUnit.h"
#include "exercise/Exercise.h"
#include "model/MessageSink.h"
#include "session/Session.h"
#include "widgets/FileNameChooser.h"
#include "widgets/FormScaling.h"
#include "widgets/Look.h"

#include <QColor>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class QPrinter;
class QPushButton;
class QUrl;

namespace tesmarin::ui {

class AppLanguage;
class RunOutput;
class StatusLine;
class TBestOrderBox;
class TCompareForm;
class TPipePicture;
class TPracticeBox;
class Practice;
class TPracticePanel;
class TTopFrame;

/// What a window is given besides its session and the message box.
struct FormOptions {
    FileNameChooser* files = nullptr; ///< the open and save dialogs when null
    QStringList pictureDirs;          ///< StandardPictureDirs() when empty
    /// Where the window's language comes from at start and where a switch
    /// is saved; when null the window starts in Hungarian and saves nothing.
    AppLanguage* language = nullptr;
    QStringList guideDirs = {}; ///< StandardGuideDirs() when empty
    /// Opens an address in the desktop's browser; QDesktopServices when null.
    std::function<void(const QUrl&)> openAddress = {};
};

/// One control of a frame placed where the window wants it: only the values
/// given change, the rest stay as the frame made them.
struct ControlPlace {
    const char* name; ///< the control's object name inside its frame
    std::optional<int> left = {};
    std::optional<int> top = {};
    std::optional<int> width = {};
    std::optional<int> height = {};
    std::optional<FontSize> font = {};
};

/// Where a window goes on the screen it is first shown on.
enum class WindowPlaceKind {
    TopLeft, ///< its frame (title bar included) in the screen's top left corner
    Centre,  ///< in the middle of the screen's free area
};

/// A window's own look and the places of its parts, before scaling.
struct MainFormLayout {
    QSize clientSize;
    QColor background;
    QRect topFrame;
    QRect pipeImage;
    QRect midFrame;
    QRect pipeDelButton;
    QRect deleteAllButton;
    std::span<const ControlPlace> topFrameChanges; ///< where the editor frame differs
    std::span<const ControlPlace> midFrameChanges; ///< where the chart frame differs
    WindowPlaceKind windowPlace = WindowPlaceKind::TopLeft;
    bool centrePicture = false; ///< centre the picture across the window when shown
};

class TMainFormBase : public QWidget, public MainMenus {
    Q_OBJECT
public:
    ~TMainFormBase() override;

    /// False when a picture could not be read: the box has been shown and the
    /// program ends without showing the window.
    bool PicturesFound() const { return m_picturesFound; }

    void PipeDelButtonClick();
    void DeleteAllButtonClick();
    /// "Lépés" (the button, its menu entry, F5).
    void StepClick();
    /// "Lépés vissza" (Shift+F5).
    void StepBackClick();
    /// "Futtatás végig" (Ctrl+F5).
    void RunToEndClick();
    /// "Útmutató": the user's guide in the window's language, in the browser.
    void GuideClick();
    /// "Jelmagyarázat": what the chart's marks mean.
    void LegendClick();
    /// "Névjegy": the programs' name and version.
    void AboutClick();
    /// "Visszavonás" (Ctrl+Z): takes back the last move or applied best order.
    void UndoClick();
    /// "Legjobb sorrend…" (Ctrl+B): the box with the present and the best order.
    void BestOrderClick();
    /// "Összehasonlítás…" (Ctrl+K): the window with two runs side by side.
    void CompareClick();
    /// "Exportálás…" (Ctrl+E): the run so far, whole, into a file of the
    /// kind the student chooses.
    void ExportClick();
    /// "Nyomtatás…" (Ctrl+P): the print dialog, then the run so far on one page.
    void PrintClick();
    /// Prints the run so far, whole, on one landscape page of `printer`,
    /// without a dialog; false (the box shown) when the printer cannot start.
    bool PrintOn(QPrinter& printer);
    /// "Másolás" (Ctrl+C in the chart): the selected block of cells, or the
    /// whole chart, as tab-separated text, an HTML table and a picture.
    void CopyClick();
    /// "Gyakorlás ezzel a programmal…": the box asking what to practise;
    /// its "Kezdés" starts practising with the window's program.
    void PracticeThisClick();
    /// "Feladat megnyitása…" (Ctrl+Shift+O): an exercise file's program is
    /// loaded with its settings and practised; a file that is not one says
    /// what is wrong and changes nothing.
    void OpenExerciseClick();
    /// "Feladat mentése…": the exercise being practised, or else the
    /// window's program, settings and last choice, as an exercise file.
    void SaveExerciseClick();
    /// "Ellenőrzés" (Ctrl+Return): the core marks the typed cells, the
    /// fields and the order reached by moves; step by step it is "Lépés".
    void CheckClick();
    /// "Megoldás mutatása": every cell shows its right value; marking ends.
    /// When the order is asked the window's program takes the best order,
    /// which "Visszavonás" takes back.
    void ShowSolutionClick();
    /// "Gyakorlás vége": the window shows its own run again.
    void EndPracticeClick();
    /// Practises `exercise` in this window (its program is not loaded into
    /// the session); false, with the status line saying why, when it has
    /// no instruction.
    bool StartPractice(Exercise exercise);
    /// The window's program, settings and `ask` as an exercise.
    Exercise ExerciseOfProgram(AskKind ask) const;
    /// The practice under way; null when not practising.
    const Practice* PracticeNow() const { return m_practice.get(); }
    /// The practice box, once it has been asked for.
    TPracticeBox* PracticeBoxShown() const { return m_practiceBox; }
    /// The practice's fields for figures and dependency lines, once a
    /// practice has asked for them.
    TPracticePanel* PracticePanelShown() const { return m_practicePanel; }

    /// Scales the window to the screen it is shown on, sizes the clock row and
    /// the chart, puts the menu bar above the rest and the status line below
    /// it, and places the window.
    void FormShow();
    /// Redraws both frames, the menu entries and the status line from the session.
    void RefreshViews();
    /// "Magyar" and "English" under "Nyelv / Language": every text of the
    /// window and of the comparison window is shown in `lang` at once and
    /// fitted again, Qt's own texts follow, and the choice is saved.
    void SetLanguage(Lang lang);
    /// The language the window speaks now: its session's.
    Lang Language() const { return m_session.Language(); }
    /// The reason of a held chart cell with the cycle its hold ends in, as
    /// its tool tip and the status line show it; empty for any other cell.
    QString CellReason(int row, int column) const;

    TTopFrame* TopFrame;
    TPipePicture* PipeImage;
    TMidFrame* MidFrame;
    QPushButton* PipeDelButton;
    QPushButton* DeleteAllButton;
    StatusLine* Status;

protected:
    TMainFormBase(Session& session, MessageSink& messages, const FormOptions& options,
                  const MainFormLayout& layout);

    /// The picture of that name, read now; when it cannot be read the box for
    /// a missing picture has been shown and the image is null.
    QImage ReadPictureFile(const QString& fileName);
    /// The picture the window cannot start without; when it cannot be read
    /// the window is marked unusable (PicturesFound).
    QImage ReadStartPicture(const QString& fileName);
    /// Widens what would cut a caption, in both frames and in the window;
    /// run when the window is shown, once its fonts have their final size.
    virtual void FitTexts();
    /// Moves apart what fitting and scaling made overlap, and keeps every
    /// control inside the window.
    virtual void KeepControlsApart();
    /// A command begins: the message of the one before is no longer shown.
    void StartCommand() {
        m_message = nullptr;
        m_messageWarns = false;
    }
    /// Shows every text in `lang` and redraws; once the window is shown, the
    /// captions are fitted again from the scaled layout. Each program's
    /// window ends its making with it, in the language it starts in.
    void ShowLanguage(Lang lang);
    void showEvent(QShowEvent* event) override;
    /// "Kilépés", Ctrl+Q and the window's close button: a program typed or
    /// changed since its last save is not lost without a question.
    void closeEvent(QCloseEvent* event) override;

    Session& m_session;
    MessageSink& m_messages;

private:
    /// Makes the menu bar and connects each entry to its command.
    void BuildMenus();
    /// Asks whether to save a program no save has seen before the window
    /// closes: true when it may close (saved, or let go), false when the
    /// student keeps it open (cancelled, or the save did not happen).
    bool MayCloseWithProgram();
    /// A command of the editor frame has changed the session.
    void EditorCommandDone();
    /// "Betölt" has read a file: the status line names the lines it did not take.
    void ShowLoadReport(const LoadReport& report);
    /// "Beilleszt" stored a line without its end: the status line quotes that end.
    void ShowIgnoredTail(const QString& tail);
    /// A move, an undo or an applied best order has reordered the program:
    /// the status line says what it did to the program's meaning and cycles.
    void ShowVerdict();
    /// "Alkalmaz" in the best order's box.
    void ApplyBestOrder();
    /// "Lépés" and "Futtatás végig" while practising: the status line says
    /// why they do nothing (`why`); true when practising an exercise whose
    /// chart is not the window's run.
    bool RefuseWhilePractising(TextId why);
    /// "Lépés" and "Ellenőrzés" step by step: the predicted column is
    /// marked, and the status line says how it went and what comes next.
    void StepPractice();
    /// A cell still being typed into is taken as typed.
    void CommitTypedCell();
    /// What the status line says of the order's mark after a check.
    QString OrderMessage(Lang lang) const;
    /// "Megoldás mutatása" with the order asked: the window's program takes
    /// the best order as "Alkalmaz" gives it.
    void ApplyPracticeBestOrder();
    /// When the dependency lines are asked "Meghatároz" waits, yet a run
    /// needs the analysis: it is made without showing its lines.
    void AnalyseBehindHiddenDeps();
    /// Tells the student when a run has nothing to step and when it has ended.
    void SayWhyRunStopped();
    /// The run's statistics in one line.
    QString Figures() const;
    /// What the exports show: the run as far as the chart has been written.
    RunReport PresentReport() const;
    /// Enables each menu entry that has something to act on.
    void RefreshMenus();
    void RefreshStatus();
    /// The menu bar takes its height above the window's own layout and the
    /// status line its height below it; the window grows by both.
    void PlaceBars();
    /// From the scaled layout: widens what would cut a caption, sizes the
    /// clock row and the chart, moves apart what overlaps and adds the bars.
    void LayOutTexts();

    std::unique_ptr<FileNameChooser> m_dialogs; ///< the dialogs, unless the caller gave a chooser
    FileNameChooser* m_files = nullptr;         ///< where file names come from
    std::unique_ptr<RunOutput> m_output;        ///< export, print and copy
    QStringList m_pictureDirs;
    QStringList m_guideDirs;
    std::function<void(const QUrl&)> m_openAddress;
    bool m_centrePicture;
    WindowPlaceKind m_windowPlace;
    bool m_picturesFound = true;
    bool m_shown = false;
    /// The last command's message on the status line, until the next, in
    /// the language asked for; none when the command had nothing to say.
    std::function<QString(Lang)> m_message;
    bool m_messageWarns = false;               ///< the message is a warning
    AppLanguage* m_appLanguage;                ///< where a switch is saved; may be null
    int m_drawnWidth = 0;                      ///< the window's width as drawn, before scaling
    SavedPlaces m_scaledPlaces;                ///< the layout scaled to the screen, before fitting
    TBestOrderBox* m_bestBox = nullptr;        ///< made the first time it is asked for
    TCompareForm* m_compareForm = nullptr;     ///< made the first time it is asked for
    TPracticeBox* m_practiceBox = nullptr;     ///< made the first time it is asked for
    std::unique_ptr<Practice> m_practice;      ///< the practice under way
    TPracticePanel* m_practicePanel = nullptr; ///< made the first time a practice asks fields
    AskKind m_lastAsk = AskKind::Chart;        ///< what the practice box chose last
    /// The numbers of the window's instructions when practice began: a move
    /// keeps an instruction's number, so they tell the order reached.
    std::vector<int> m_orderBefore;
};

/// Applies a window's changes to a frame's controls. A name the frame does
/// not have is a mistake in the table and stops the program at once.
void PlaceControls(QWidget& frame, std::span<const ControlPlace> changes);

} // namespace tesmarin::ui
