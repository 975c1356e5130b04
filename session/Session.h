// One running program's whole state (program store, run state, editor lists,
// chart) and the operations its buttons trigger. The windows own one session,
// call one operation per click and redraw from its data; the command-line
// tool and the tests drive the same operations.
#pragma once

#include "ProgramFile.h"
#include "chart/Chart.h"
#include "chart/Explain.h"
#include "chart/RunReport.h"
#include "model/MessageSink.h"
#include "model/ProgramStore.h"
#include "model/SimKind.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tesmarin {

/// What the editor frame shows.
struct EditorState {
    std::vector<std::string> memoLines; ///< the program memo, UTF-8
    std::vector<std::string> depsLines; ///< the dependency memo
    std::vector<std::string> listItems; ///< items of both reorder lists, UTF-8
    int16_t moveFrom = -1;              ///< item chosen in the "move this" list
    int16_t moveTo = -1;                ///< item chosen in the "in front of" list
    TextEncodingKind fileEncoding = TextEncodingKind::Utf8; ///< used by the next save
};

/// What a clock step changes: the records, the run's counters and the chart.
/// Step back restores it and the look-ahead runs a copy of it on.
struct MachineState {
    ProgramStore store;
    RunState run;
    ChartData chart;
    /// Per-stage counts a machine keeps beside the records, by stage index
    /// (the multi-unit pipe: how many instructions occupy each stage); all
    /// zero before a run.
    std::array<int16_t, 32> stageCounts{};

    bool operator==(const MachineState&) const = default;
};

/// The run carried on from its present state to its end.
struct Lookahead {
    ChartData chart;       ///< the whole run's chart; its first columns are the present ones
    bool complete = false; ///< false if the step guard stopped it first
};

/// How many steps a run to the end takes at most before it is given up.
inline constexpr int StepGuard = 300;

struct LoadReport {
    std::vector<LineError> errors; ///< rejected lines, then the line a full program stopped at
    /// The line reading stopped at because the program was full: it and every
    /// line after it were not read.
    std::optional<int> stoppedAt;
};

class Session {
public:
    Session(SimKind sim, MessageSink& messages);
    virtual ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    SimKind Sim() const { return m_sim; }
    const ProgramStore& Store() const { return m_state.store; }
    const RunState& Run() const { return m_state.run; }
    const ChartData& Chart() const { return m_state.chart; }
    const MachineState& State() const { return m_state; }
    const EditorState& Editor() const { return m_editor; }

    // Editor frame.
    /// "Beilleszt": a rejected line's box is shown at once. A new instruction
    /// makes an earlier analysis and the run on it stale: both are cleared.
    void Insert(std::u16string_view text);
    /// "Töröl": removes the memo's last line, and the last stored instruction
    /// only when that line is the one it was typed as or loaded from.
    void DeleteLast();
    /// The "Forwarding" box; switched during a run, it starts a new history.
    void SetForwarding(bool on);
    void DetermineDependencies();  ///< "Meghatároz"
    void ChooseMoveFrom(int item); ///< an item chosen in the "move this" list
    void ChooseMoveTo(int item);   ///< an item chosen in the "in front of" list: the move
    /// "Betölt" with the file's bytes already read. Shows nothing: the window
    /// shows the report's messages over the new file's lines.
    LoadReport Load(std::string_view fileBytes);
    /// "Ment": the bytes to write.
    std::string SaveBytes() const;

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
    bool CanStepBack() const { return m_historySteps > 0; }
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
    /// The pipe type's name in reports; empty for a machine with one pipe type.
    virtual std::string_view PipeName() const { return {}; }

    /// Whether the chart keeps its held cells' reasons (on unless only the
    /// cells are wanted, as when comparing orders by their cycles alone).
    void KeepReasons(bool keep) { m_state.chart.KeepReasons(keep); }

    /// Some instruction has been fetched in the current run.
    bool RunInProgress() const { return m_state.run.issuedCount > 0; }

protected:
    /// One clock cycle of this machine, on the session's state or a copy of it.
    virtual void StepClock(MachineState& state) const = 0;
    /// The stage index of a finished instruction.
    virtual int16_t FinishedStageIndex() const = 0;
    /// The complete run's cycles with the other forwarding setting and with
    /// the other pipe type, for a machine that has them.
    virtual std::optional<int> CyclesOtherForwarding() const { return std::nullopt; }
    virtual std::optional<int> CyclesOtherPipe() const { return std::nullopt; }

    /// Whether every stored instruction of `state` has been fetched and has
    /// reached `finished`, the finished stage's index.
    static bool Complete(const MachineState& state, int16_t finished);
    bool Complete(const MachineState& state) const { return Complete(state, FinishedStageIndex()); }
    /// The cycles of a complete run of the present program from its start,
    /// each clock step made by `step` on a machine whose finished stage is
    /// `finished`; none before the dependencies are known or past the step guard.
    template <typename StepFn>
    std::optional<int> CompleteRunCycles(StepFn step, int16_t finished) const {
        if (!m_state.run.depsReady)
            return std::nullopt;
        MachineState fresh = m_state;
        ResetRun(fresh);
        for (int n = 0; n < StepGuard && !Complete(fresh, finished); ++n)
            step(fresh);
        if (!Complete(fresh, finished))
            return std::nullopt;
        return RunCycles(fresh.chart);
    }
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

    SimKind m_sim;
    MessageSink& m_messages;
    EditorState m_editor;
    /// m_memoLineOf[k]: the program memo line slot k was typed as or loaded from.
    std::array<int, MaxInstructions> m_memoLineOf{};
    /// Steps that wrote something since the history began. A clock step
    /// depends on nothing but the state it starts from, so the state before
    /// the last of them is had again by stepping once less from where the
    /// history began: nothing is kept per step.
    int m_historySteps = 0;
    /// The state the history began in, kept only when that was part-way
    /// through a run; otherwise it is the run's start, which ResetRun makes.
    std::optional<MachineState> m_historyBase;
    mutable std::optional<Lookahead> m_ahead; ///< made on demand
};

} // namespace tesmarin
