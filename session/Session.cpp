#include "Session.h"

#include "DependencyAnalysis.h"
#include "model/Parser.h"
#include "model/TextCodec.h"
#include "model/Texts.h"

#include <algorithm>

namespace tesmarin {

Session::Session(SimKind sim, MessageSink& messages) : m_sim(sim), m_messages(messages) {}

Session::~Session() = default;

void Session::Insert(std::u16string_view text) {
    if (m_store.instrCount >= MaxInstructions) {
        m_messages.ShowMessage(Text(TextId::ErrorCaption), Text(TextId::ProgramFull));
        return;
    }
    const ParseResult result = SyntaxCheck(m_sim, m_store, NarrowText(text));
    if (!result.accepted) {
        m_messages.ShowMessage(Text(TextId::ErrorCaption), result.message);
        return;
    }
    const int slot = m_store.instrCount - 1;
    const std::string shown = Latin1ToUtf8(NumberPart(slot + 1) + m_store.Slot(slot).text);
    m_memoLineOf[static_cast<std::size_t>(slot)] = static_cast<int>(m_editor.memoLines.size());
    m_editor.memoLines.push_back(shown);
    m_editor.listItems.push_back(shown);
    ForgetAnalysis();
}

void Session::DeleteLast() {
    if (m_editor.memoLines.empty())
        return;
    const auto lastLine = static_cast<int>(m_editor.memoLines.size()) - 1;
    m_editor.memoLines.pop_back();
    // A rejected or unread line of a loaded file has no instruction behind it.
    if (m_store.instrCount == 0 ||
        m_memoLineOf[static_cast<std::size_t>(m_store.instrCount - 1)] != lastLine)
        return;
    // The chart's rows and the dependency memo would otherwise go on showing a
    // removed instruction.
    ForgetAnalysis();
    --m_store.instrCount;
    m_editor.listItems.pop_back();
    auto itemCount = static_cast<int16_t>(m_editor.listItems.size());
    if (m_editor.moveFrom >= itemCount)
        m_editor.moveFrom = -1;
    if (m_editor.moveTo >= itemCount)
        m_editor.moveTo = -1;
}

void Session::ForgetAnalysis() {
    // Links, dependency lines and a run exist only once "Meghatároz" has run.
    if (!m_run.depsReady)
        return;
    if (RunInProgress())
        ClearResult();
    FreeDependencyLists(m_store);
    m_editor.depsLines.clear();
    m_run.depsReady = false;
    SyncMachineState();
}

void Session::SetForwarding(bool on) {
    m_run.forwarding = on;
}

void Session::DetermineDependencies() {
    m_editor.depsLines = AnalyzeDependencies(m_sim, m_store, m_run);
    SyncMachineState();
}

void Session::ChooseMoveFrom(int item) {
    bool valid = item >= 0 && item < static_cast<int>(m_editor.listItems.size());
    m_editor.moveFrom = static_cast<int16_t>(valid ? item : -1);
}

void Session::ChooseMoveTo(int item) {
    bool valid = item >= 0 && item < static_cast<int>(m_editor.listItems.size());
    m_editor.moveTo = static_cast<int16_t>(valid ? item : -1);
    const int from = m_editor.moveFrom;
    const int to = m_editor.moveTo;
    if (from < 0 || to < 0 || from >= m_store.instrCount || to >= m_store.instrCount) {
        m_messages.ShowMessage(Text(TextId::ErrorCaption), Text(TextId::MoveNeedsBoth));
        return;
    }
    ForgetAnalysis();

    // The instruction goes in front of the target, in the records and the memo alike.
    auto first = m_store.slots.begin();
    if (from > to)
        std::rotate(first + to, first + from, first + from + 1);
    else if (from < to)
        std::rotate(first + from, first + from + 1, first + to);

    for (int k = 0; k < m_store.instrCount; ++k)
        m_store.Slot(k).column = static_cast<int16_t>(k);
    RebuildEditorFromStore();
}

LoadReport Session::Load(std::string_view fileBytes) {
    ProgramFileText file = DecodeProgramFile(fileBytes);
    LoadReport report;

    ClearResult();
    FreeDependencyLists(m_store);
    m_store.instrCount = 0;
    m_run.depsReady = false;
    m_editor.depsLines.clear();
    m_editor.listItems.clear();
    m_editor.moveFrom = -1;
    m_editor.moveTo = -1;
    m_editor.memoLines = file.lines;
    m_editor.fileEncoding = file.encoding;

    for (std::size_t i = 0; i < file.lines.size(); ++i) {
        const int lineNo = static_cast<int>(i) + 1;
        if (m_store.instrCount >= MaxInstructions) {
            report.errors.push_back({lineNo, std::string(Text(TextId::ProgramFull))});
            break;
        }
        // The number part, whatever it holds, is not read.
        std::string text = NarrowText(Utf8ToUtf16(file.lines[i]));
        text.erase(0, std::min<std::size_t>(4, text.size()));
        const ParseResult result = SyntaxCheck(m_sim, m_store, text);
        if (!result.accepted) {
            report.errors.push_back({lineNo, std::string(result.message)});
            continue;
        }
        // The lists show a loaded instruction by its number alone.
        const int slot = m_store.instrCount - 1;
        m_memoLineOf[static_cast<std::size_t>(slot)] = static_cast<int>(i);
        m_editor.listItems.push_back(Latin1ToUtf8(NumberPart(slot + 1)));
    }
    SyncMachineState();
    return report;
}

std::string Session::SaveBytes() const {
    return EncodeProgramFile(m_editor.memoLines, m_editor.fileEncoding);
}

void Session::Step() {
    if (!m_run.depsReady)
        return;
    StepClock();
}

void Session::ClearResult() {
    m_chart.Clear();
    m_run.issuedCount = 0;
    for (int k = 0; k < m_store.instrCount; ++k) {
        InstrRecord& rec = m_store.Slot(k);
        rec.column = static_cast<int16_t>(k);
        rec.stage = 0;
        rec.savedStage = 0;
        for (DependencyLink& link : rec.deps)
            link.forwardLogged = false;
    }
    SyncMachineState();
}

void Session::ClearAll() {
    m_chart.Clear();
    for (int k = 0; k < m_store.instrCount; ++k) {
        InstrRecord& rec = m_store.Slot(k);
        rec.deps.clear();
        rec.number = -1;
        rec.destKind = OperandKind::None;
    }
    m_run.issuedCount = 0;
    m_store.instrCount = 0;
    m_run.depsReady = false;
    m_editor = EditorState{};
    SyncMachineState();
}

bool Session::RunComplete() const {
    if (m_run.issuedCount < m_store.instrCount)
        return false;
    const int16_t finished = FinishedStageIndex();
    for (int k = 0; k < m_store.instrCount; ++k)
        if (m_store.Slot(k).stage != finished)
            return false;
    return true;
}

RunReport Session::Report(int steps, std::span<const LineError> errors) const {
    return RunReport{
        .sim = m_sim,
        .pipe = PipeName(),
        .forwarding = m_sim == SimKind::Moskar || m_run.forwarding,
        .steps = steps,
        .program = std::span<const InstrRecord>(m_store.slots.data(), m_store.instrCount),
        .errors = errors,
        .depsLines = m_editor.depsLines,
        .chart = m_chart,
    };
}

void Session::RebuildEditorFromStore() {
    m_editor.memoLines.clear();
    m_editor.listItems.clear();
    for (int k = 0; k < m_store.instrCount; ++k) {
        const InstrRecord& rec = m_store.Slot(k);
        std::string line = Latin1ToUtf8(NumberPart(k + 1) + rec.text);
        m_memoLineOf[static_cast<std::size_t>(k)] = k;
        m_editor.memoLines.push_back(line);
        m_editor.listItems.push_back(line);
    }
}

} // namespace tesmarin
