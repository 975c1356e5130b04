// One running program's whole state (program store, run state, editor lists,
// chart) and the operations its buttons trigger. The windows own one session,
// call one operation per click and redraw from its data; the command-line
// tool and the tests drive the same operations.
#pragma once

#include "BestJson.h"
#include "BestOrder.h"
#include "ProgramFile.h"
#include "ProgramMeaning.h"
#include "RunHistory.h"
#include "chart/Chart.h"
#include "chart/Explain.h"
#include "chart/RunReport.h"
#include "model/MessageSink.h"
#include "model/ProgramStore.h"
#include "model/SimKind.h"
#include "model/Texts.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tesmarin {

/// What the editor frame shows.
struct EditorState {
    MemoText memoLines;                 ///< the program memo
    std::vector<std::string> depsLines; ///< the dependency memo
    std::vector<std::string> listItems; ///< items of both reorder lists, UTF-8
    int16_t moveFrom = -1;              ///< item chosen in the "move this" list
    int16_t moveTo = -1;                ///< item chosen in the "in front of" list
    TextEncodingKind fileEncoding = TextEncodingKind::Utf8; ///< used by the next save
};

/// The settings besides the program that a run's cycles depend on.
struct MachineMode {
    bool forwarding = true;  ///< Varnel's "Forwarding" box; Moskar always forwards
    bool splitFetch = false; ///< Varnel's pipe type: "Osztott IF" rather than "Egyszerű"

    bool operator==(const MachineMode&) const = default;
};

/// The present program run apart from the session, from its analysis to its end.
struct OrderRun {
    MachineState state;
    std::vector<std::string> depsLines; ///< the dependency memo of that order
    bool complete = false;              ///< false if the step guard stopped it first
    int cycles = 0;                     ///< the run's cycles (see RunCycles)
};

/// How many steps a run to the end takes at most before it is given up.
inline constexpr int StepGuard = 300;

/// A stored line whose end was not read (see ParseResult::ignoredTail).
struct IgnoredTail {
    int line = 0;     ///< 1-based line of the file
    std::string text; ///< the part not read, as the file has it (UTF-8), trimmed
};

struct LoadReport {
    std::vector<LineError> errors; ///< rejected lines, then the line a full program stopped at
    /// The line reading stopped at because the program was full: it and every
    /// line after it were not read.
    std::optional<int> stoppedAt;
    std::vector<IgnoredTail> tails; ///< stored lines with an end not read, in file order
};

/// What "Beilleszt" did with the typed line.
struct InsertResult {
    bool stored = false;
    /// What follows the stored instruction and was not read, as typed
    /// (UTF-8), trimmed; empty when nothing but white space follows.
    std::string ignoredTail;
};

class Session {
public:
    Session(SimKind sim, MessageSink& messages);
    virtual ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    SimKind Sim() const { return m_sim; }
    /// The language of every text the session makes: its boxes, the load
    /// report's messages, the reasons and the run's reports. Hungarian until
    /// set; switching it changes nothing else.
    Lang Language() const { return m_lang; }
    void SetLanguage(Lang lang) { m_lang = lang; }
    const ProgramStore& Store() const { return m_state.store; }
    const RunState& Run() const { return m_state.run; }
    const ChartData& Chart() const { return m_state.chart; }
    const MachineState& State() const { return m_state; }
    /// The editor frame's lists; the dependency memo's lines are written
    /// here, on the first ask after "Meghatároz".
    const EditorState& Editor() const;

    // Editor frame.
    /// "Beilleszt": a rejected line's box is shown at once. A new instruction
    /// makes an earlier analysis and the run on it stale: both are cleared.
    InsertResult Insert(std::u16string_view text);
    /// "Töröl": removes the memo's last line, and the last stored instruction
    /// only when that line is the one it was typed as or loaded from.
    void DeleteLast();
    /// The "Forwarding" box; switched during a run, it starts a new history.
    void SetForwarding(bool on);
    void DetermineDependencies();  ///< "Meghatároz"
    void ChooseMoveFrom(int item); ///< an item chosen in the "move this" list
    /// An item chosen in the "in front of" list: the move, made when both
    /// lists name a stored instruction (otherwise a box asks for both).
    /// After a move, as after an undo or an applied order, neither list has
    /// a chosen item.
    bool ChooseMoveTo(int item);
    /// "Visszavonás": puts back the order before the last move or applied best
    /// order, and acts as a move does. Its verdict is LastVerdict().
    void Undo();
    /// Whether "Visszavonás" has a reorder to take back: typing, deleting,
    /// loading, clearing all and a pipe switch start afresh.
    bool CanUndo() const { return !m_undo.empty(); }
    /// "Alkalmaz" in the best order's box: the program takes `order` (a slot
    /// order of today's rows) as a move does.
    void ApplyOrder(std::span<const int> order);
    /// What the last move, applied order or undo did; none once anything else
    /// starts a new history.
    const std::optional<OrderVerdict>& LastVerdict() const { return m_verdict; }
    /// "Betölt" with the file's bytes already read. Shows nothing: the window
    /// shows the report's messages over the new file's lines.
    LoadReport Load(std::string fileBytes);
    /// "Ment": the bytes to write.
    std::string SaveBytes() const;
    /// The program alone, as "Ment" writes it: the memo lines the stored
    /// instructions were typed as or loaded from (a loaded file's rejected
    /// and unread lines left out), in the encoding "Ment" keeps. What a link
    /// to the program carries.
    std::string ProgramBytes() const;
    /// "Ment" has written SaveBytes() to a file: the program is saved as it is now.
    void MarkSaved() { m_savedEdits = m_memoEdits; }
    /// Whether the program memo holds lines that were typed, deleted or
    /// moved since the last save or load: work that quitting would lose.
    bool ProgramUnsaved() const {
        return !m_editor.memoLines.empty() && m_memoEdits != m_savedEdits;
    }

    // Chart frame and main window.
    /// "Lépés": one clock cycle once the dependencies are known. A step that
    /// writes something can be taken back.
    void Step();
    /// "Lépés vissza": undoes the last step that wrote something.
    void StepBack();
    /// "Futtatás végig": steps until the run is complete (at most StepGuard steps).
    void RunToEnd();
    void ClearResult(); ///< "Eredmény törlése"
    void ClearAll();    ///< "Mindent töröl"

    /// Every stored instruction has been fetched and has finished.
    bool RunComplete() const;
    /// Whether "Lépés vissza" has a step to take back.
    bool CanStepBack() const { return m_history.CanStepBack(); }
    /// The run carried on to its end from now, with the present settings;
    /// null before the dependencies are known.
    const Lookahead* Ahead() const;
    /// The 1-based cycle in which a held cell's instruction is first no longer
    /// held; none for a cell without a reason, or past the step guard.
    std::optional<int> HoldUntil(int row, int column) const;
    /// A held cell's sentence with the cycle its hold ends in; empty for a
    /// cell without a reason.
    std::string ExplainCell(int row, int column) const;
    /// The run's statistics now.
    RunStats Stats() const;
    /// What the run's renderers show after `steps` presses of "Lépés", with
    /// the lines the load rejected.
    RunReport Report(int steps, std::span<const LineError> errors) const;
    /// What the best order's renderer shows of `best` (FindBest's answer in
    /// the present mode), with the lines the load rejected.
    BestOrderReport BestReport(const BestOrder& best, std::span<const LineError> errors) const;
    /// Whether operands are forwarded now: the "Forwarding" box, or always on
    /// a machine without one.
    bool Forwards() const { return !HasModes() || m_state.run.forwarding; }
    /// The settings the session runs with now.
    MachineMode Mode() const { return MachineMode{m_state.run.forwarding, m_splitFetch}; }
    /// The present program, reordered as `order` says (a slot order), from
    /// "Meghatároz" to the end of its run in `mode`; the session's own state is
    /// left as it is. An order that is not a slot order runs nothing.
    OrderRun RunOrder(std::span<const int> order, MachineMode mode, bool keepReasons) const;
    /// The cycles of that run, made on `scratch` (any state: it is overwritten),
    /// so that many orders can be counted without building a state each time.
    /// Given an order's first instructions only, the run of those alone.
    std::optional<int> CyclesOf(std::span<const int> order, MachineMode mode,
                                MachineState& scratch) const;
    /// The best order in the present mode ("Legjobb sorrend"); it needs no
    /// "Meghatároz" first.
    BestOrder FindBest(bool prune = true) const;
    /// The present slot order: 0, 1, ... for every stored instruction.
    SlotOrder PresentOrder() const;

    /// The machine's pipe type: "Osztott IF" (split) rather than "Egyszerű".
    /// The run and the analysis are cleared first, as a load clears them, so
    /// that no run sees the stage tables change; the program stays. A machine
    /// with one pipe type (see HasModes) ignores it.
    void SetSplitFetch(bool split);
    /// Whether the machine has a "Forwarding" box and a pipe type to switch,
    /// whose other settings' cycles the statistics show.
    virtual bool HasModes() const { return false; }

    /// A new empty session of this machine, reporting to `messages`.
    virtual std::unique_ptr<Session> MakeBlank(MessageSink& messages) const = 0;

    /// The pipe type's name in reports; empty for a machine with one pipe type.
    virtual std::string_view PipeName() const { return {}; }

    /// Whether the chart keeps its held cells' reasons (on unless only the
    /// cells are wanted, as when comparing orders by their cycles alone).
    void KeepReasons(bool keep) { m_state.chart.KeepReasons(keep); }

    /// Some instruction has been fetched in the current run.
    bool RunInProgress() const { return m_state.run.issuedCount > 0; }

protected:
    /// One clock cycle of this machine in `mode`'s pipe, on the session's state
    /// or a copy of it; forwarding follows the state's own box.
    virtual void StepClock(MachineState& state, const MachineMode& mode) const = 0;
    void StepClock(MachineState& state) const { StepClock(state, Mode()); }
    /// The stage index of a finished instruction in `mode`'s pipe.
    virtual int16_t FinishedStageIndex(const MachineMode& mode) const = 0;
    /// The same in the session's own pipe, asked before every step: kept once known.
    int16_t FinishedStageIndex() const {
        if (m_finished < 0)
            m_finished = FinishedStageIndex(Mode());
        return m_finished;
    }
    /// What the machine's rules let the best order's search conclude from
    /// runs of an order's first instructions (see SearchBound).
    virtual SearchBound OrderSearchBound() const { return SearchBound::None; }

    /// Whether every stored instruction of `state` has been fetched and has
    /// reached `finished`, the finished stage's index.
    static bool Complete(const MachineState& state, int16_t finished);
    bool Complete(const MachineState& state) const { return Complete(state, FinishedStageIndex()); }
    /// Something changed that a history or look-ahead was built on: the
    /// history starts anew and the look-ahead is made again when asked for.
    void StartNewHistory();

    MachineState m_state;

private:
    /// Puts every instruction back before its fetch and empties the chart.
    static void ResetRun(MachineState& state);
    /// Empties the dependency memo and the links and clears the run: "Lépés"
    /// waits for a fresh "Meghatároz".
    void ForgetAnalysis();
    void RebuildEditorFromStore();
    /// Fills `state` with the present program's records in `order`, before
    /// their analysis, with an empty run in `mode`.
    void PlaceOrder(MachineState& state, std::span<const int> order, MachineMode mode,
                    bool keepReasons) const;
    /// Steps `state` in `mode` until it is complete or the step guard gives
    /// up; whether it completed.
    bool StepToEnd(MachineState& state, MachineMode mode) const;
    /// Puts the program into `order` as a move does and records the verdict.
    void Reorder(std::span<const int> order, OrderVerdict::Cause cause);
    /// The complete run's cycles in the present mode, before the dependencies
    /// are known too.
    std::optional<int> PresentCycles(std::span<const int> order) const;
    /// Typing, deleting, loading and clearing start the reorders afresh.
    void ForgetUndo() { m_undo.clear(); }

    SimKind m_sim;
    Lang m_lang = Lang::Hu;
    MessageSink& m_messages;
    /// Mutable for the dependency memo, written when first asked for: a run
    /// that is only stepped needs the links alone.
    mutable EditorState m_editor;
    mutable bool m_memoDue = false; ///< the memo's lines are still to be written
    /// m_memoLineOf[k]: the program memo line slot k was typed as or loaded from.
    std::array<int, MaxInstructions> m_memoLineOf{};
    RunHistory m_history; ///< the steps to take back and the look-ahead
    /// The orders before each move, applied best order, latest last: what
    /// "Visszavonás" puts back, as the slot order that undoes it.
    std::vector<SlotOrder> m_undo;
    std::optional<OrderVerdict> m_verdict;
    /// Changes of the program memo so far, and how many of them the last
    /// save or load had seen.
    std::uint64_t m_memoEdits = 0;
    std::uint64_t m_savedEdits = 0;
    bool m_splitFetch = false;
    mutable int16_t m_finished = -1; ///< FinishedStageIndex() once asked
};

} // namespace tesmarin
