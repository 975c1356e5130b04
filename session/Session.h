// One running program's whole state (program store, run state, editor lists,
// chart) and the operations its buttons trigger. The windows own one session,
// call one operation per click and redraw from its data; the command-line
// tool and the tests drive the same operations.
#pragma once

#include "ProgramFile.h"
#include "chart/Chart.h"
#include "chart/RunReport.h"
#include "model/MessageSink.h"
#include "model/ProgramStore.h"
#include "model/SimKind.h"

#include <array>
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

struct LoadReport {
    std::vector<LineError> errors; ///< rejected lines, then the line a full program stopped at
};

class Session {
public:
    Session(SimKind sim, MessageSink& messages);
    virtual ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    SimKind Sim() const { return m_sim; }
    const ProgramStore& Store() const { return m_store; }
    const RunState& Run() const { return m_run; }
    const ChartData& Chart() const { return m_chart; }
    const EditorState& Editor() const { return m_editor; }

    // Editor frame.
    /// "Beilleszt": a rejected line's box is shown at once. A new instruction
    /// makes an earlier analysis and the run on it stale: both are cleared.
    void Insert(std::u16string_view text);
    /// "Töröl": removes the memo's last line, and the last stored instruction
    /// only when that line is the one it was typed as or loaded from.
    void DeleteLast();
    void SetForwarding(bool on);   ///< the "Forwarding" box
    void DetermineDependencies();  ///< "Meghatároz"
    void ChooseMoveFrom(int item); ///< an item chosen in the "move this" list
    void ChooseMoveTo(int item);   ///< an item chosen in the "in front of" list: the move
    /// "Betölt" with the file's bytes already read. Shows nothing: the window
    /// shows the report's messages over the new file's lines.
    LoadReport Load(std::string_view fileBytes);
    /// "Ment": the bytes to write.
    std::string SaveBytes() const;

    // Chart frame and main window.
    void Step();        ///< "Lépés": one clock cycle once the dependencies are known
    void ClearResult(); ///< "Eredmény törlése"
    void ClearAll();    ///< "Mindent töröl"

    /// Every stored instruction has been fetched and has finished.
    bool RunComplete() const;
    /// What the run's renderers show after `steps` presses of "Lépés", with
    /// the lines the load rejected.
    RunReport Report(int steps, std::span<const LineError> errors) const;
    /// The pipe type's name in reports; empty for a machine with one pipe type.
    virtual std::string_view PipeName() const { return {}; }

    /// Some instruction has been fetched in the current run.
    bool RunInProgress() const { return m_run.issuedCount > 0; }

protected:
    /// One clock cycle of this machine.
    virtual void StepClock() = 0;
    /// Brings the machine's own state (beyond records and chart) in line with
    /// the records' stages; called after every reset, load and analysis.
    virtual void SyncMachineState() = 0;
    /// The stage index of a finished instruction.
    virtual int16_t FinishedStageIndex() const = 0;

    ProgramStore m_store;
    RunState m_run;
    ChartData m_chart;

private:
    /// Empties the dependency memo and the links and clears the run: "Lépés"
    /// waits for a fresh "Meghatároz".
    void ForgetAnalysis();
    void RebuildEditorFromStore();

    SimKind m_sim;
    MessageSink& m_messages;
    EditorState m_editor;
    /// m_memoLineOf[k]: the program memo line slot k was typed as or loaded from.
    std::array<int, MaxInstructions> m_memoLineOf{};
};

} // namespace tesmarin
