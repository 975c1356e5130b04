#include "Session.h"

#include "DependencyAnalysis.h"
#include "model/Parser.h"
#include "model/TextCodec.h"
#include "model/Texts.h"

#include <algorithm>

namespace tesmarin {

Session::Session(SimKind sim, MessageSink& messages) : m_sim(sim), m_messages(messages) {}

Session::~Session() = default;

// The message states the limit the session enforces before parsing, in both languages.
static_assert(StatesNumber(Text(TextId::ProgramFull, Lang::Hu), MaxInstructions) &&
              StatesNumber(Text(TextId::ProgramFull, Lang::En), MaxInstructions));

namespace {

/// The ignored tail of a parse of `narrow`, taken from `text`, the line it
/// was narrowed from unit by unit, so that it reads as the student wrote it.
std::string TailAsWritten(std::u16string_view text, std::string_view narrow,
                          std::string_view tail) {
    if (tail.empty())
        return {};
    const auto at = static_cast<std::size_t>(tail.data() - narrow.data());
    return Utf16ToUtf8(text.substr(at, tail.size()));
}

} // namespace

InsertResult Session::Insert(std::u16string_view text) {
    if (m_state.store.instrCount >= MaxInstructions) {
        m_messages.ShowMessage(Text(TextId::ErrorCaption, m_lang),
                               Text(TextId::ProgramFull, m_lang));
        return {};
    }
    // A line ends at a break or a NUL, as a file's line does: what is typed
    // can be saved and loaded back.
    text = text.substr(0, std::min(text.find_first_of(u"\r\n"), text.find(u'\0')));
    const std::string narrow = NarrowText(text);
    const ParseResult result = SyntaxCheck(m_sim, m_state.store, narrow, m_lang);
    if (!result.accepted) {
        m_messages.ShowMessage(Text(TextId::ErrorCaption, m_lang), result.message);
        return {};
    }
    const int slot = m_state.store.instrCount - 1;
    const std::string shown = Latin1ToUtf8(NumberPart(slot + 1) + m_state.store.Slot(slot).text);
    m_memoLineOf[static_cast<std::size_t>(slot)] = static_cast<int>(m_editor.memoLines.size());
    m_editor.memoLines.push_back(shown);
    m_editor.listItems.push_back(shown);
    ++m_memoEdits;
    ForgetAnalysis();
    StartNewHistory();
    ForgetUndo();
    return {true, TailAsWritten(text, narrow, result.ignoredTail)};
}

void Session::DeleteLast() {
    if (m_editor.memoLines.empty())
        return;
    const auto lastLine = static_cast<int>(m_editor.memoLines.size()) - 1;
    m_editor.memoLines.pop_back();
    ++m_memoEdits;
    StartNewHistory();
    ForgetUndo();
    // A rejected or unread line of a loaded file has no instruction behind it.
    if (m_state.store.instrCount == 0 ||
        m_memoLineOf[static_cast<std::size_t>(m_state.store.instrCount - 1)] != lastLine)
        return;
    // The chart's rows and the dependency memo would otherwise go on showing a
    // removed instruction.
    ForgetAnalysis();
    --m_state.store.instrCount;
    m_editor.listItems.pop_back();
    auto itemCount = static_cast<int16_t>(m_editor.listItems.size());
    if (m_editor.moveFrom >= itemCount)
        m_editor.moveFrom = -1;
    if (m_editor.moveTo >= itemCount)
        m_editor.moveTo = -1;
}

void Session::ForgetAnalysis() {
    // Links, dependency lines and a run exist only once "Meghatároz" has run.
    if (!m_state.run.depsReady)
        return;
    if (RunInProgress())
        ClearResult();
    FreeDependencyLists(m_state.store);
    m_editor.depsLines.clear();
    m_memoDue = false;
    m_state.run.depsReady = false;
}

void Session::SetForwarding(bool on) {
    if (m_state.run.forwarding == on)
        return;
    m_state.run.forwarding = on;
    // The steps taken so far were made under the other rule.
    StartNewHistory();
}

void Session::SetSplitFetch(bool split) {
    if (!HasModes())
        return;
    ForgetAnalysis();
    ClearResult();
    ForgetUndo();
    m_splitFetch = split;
    m_finished = -1;
}

void Session::DetermineDependencies() {
    BuildDependencyLinks(m_sim, m_state.store, m_state.run);
    // Nothing changes the operands the memo is made from without forgetting
    // the analysis first, so the memo can wait until it is looked at.
    m_memoDue = true;
    StartNewHistory();
}

const EditorState& Session::Editor() const {
    if (m_memoDue) {
        WriteDependencyMemo(m_sim, m_state.store, m_editor.depsLines);
        m_memoDue = false;
    }
    return m_editor;
}

void Session::ChooseMoveFrom(int item) {
    bool valid = item >= 0 && item < static_cast<int>(m_editor.listItems.size());
    m_editor.moveFrom = static_cast<int16_t>(valid ? item : -1);
}

bool Session::ChooseMoveTo(int item) {
    bool valid = item >= 0 && item < static_cast<int>(m_editor.listItems.size());
    m_editor.moveTo = static_cast<int16_t>(valid ? item : -1);
    const int from = m_editor.moveFrom;
    const int to = m_editor.moveTo;
    if (from < 0 || to < 0 || from >= m_state.store.instrCount || to >= m_state.store.instrCount) {
        m_messages.ShowMessage(Text(TextId::ErrorCaption, m_lang),
                               Text(TextId::MoveNeedsBoth, m_lang));
        return false;
    }
    // The instruction goes in front of the target, in the records and the memo alike.
    SlotOrder order = PresentOrder();
    auto first = order.begin();
    if (from > to)
        std::rotate(first + to, first + from, first + from + 1);
    else if (from < to)
        std::rotate(first + from, first + from + 1, first + to);
    Reorder(order, OrderVerdict::Cause::Move);
    return true;
}

void Session::ApplyOrder(std::span<const int> order) {
    if (!IsSlotOrder(m_state.store, order))
        return;
    Reorder(order, OrderVerdict::Cause::Apply);
}

void Session::Undo() {
    if (m_undo.empty())
        return;
    const SlotOrder order = std::move(m_undo.back());
    m_undo.pop_back();
    Reorder(order, OrderVerdict::Cause::Undo);
}

void Session::Reorder(std::span<const int> order, OrderVerdict::Cause cause) {
    OrderVerdict verdict;
    verdict.cause = cause;
    verdict.reversed = ReversedDependences(m_state.store, order);
    verdict.cyclesBefore = PresentCycles(PresentOrder());
    verdict.cyclesAfter = PresentCycles(order);

    ForgetAnalysis();
    StartNewHistory();
    const std::array<InstrRecord, MaxInstructions> before = m_state.store.slots;
    SlotOrder back(order.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        const auto from = static_cast<std::size_t>(order[k]);
        m_state.store.slots[k] = before[from];
        back[from] = static_cast<int>(k);
    }
    if (cause != OrderVerdict::Cause::Undo)
        m_undo.push_back(std::move(back));

    for (int k = 0; k < m_state.store.instrCount; ++k)
        m_state.store.Slot(k).column = static_cast<int16_t>(k);
    RebuildEditorFromStore();
    // Moving an instruction in front of itself leaves the program as it was.
    for (std::size_t k = 0; k < order.size(); ++k)
        if (order[k] != static_cast<int>(k)) {
            ++m_memoEdits;
            break;
        }
    // The chosen positions now hold other instructions: the lists choose
    // nothing, as at the start, so that the next move takes two new choices.
    m_editor.moveFrom = -1;
    m_editor.moveTo = -1;
    m_verdict = std::move(verdict);
}

SlotOrder Session::PresentOrder() const {
    SlotOrder order(m_state.store.instrCount);
    for (std::size_t k = 0; k < order.size(); ++k)
        order[k] = static_cast<int>(k);
    return order;
}

std::optional<int> Session::PresentCycles(std::span<const int> order) const {
    MachineState scratch;
    return CyclesOf(order, Mode(), scratch);
}

void Session::PlaceOrder(MachineState& state, std::span<const int> order, MachineMode mode,
                         bool keepReasons) const {
    // Assignment keeps the records' buffers, so counting many orders on one
    // scratch state allocates nothing once the first has run.
    state.store.instrCount = static_cast<uint16_t>(order.size());
    for (std::size_t k = 0; k < order.size(); ++k)
        state.store.slots[k] = m_state.store.slots[static_cast<std::size_t>(order[k])];
    state.run = RunState{};
    state.run.forwarding = mode.forwarding;
    state.chart.KeepReasons(keepReasons);
    ResetRun(state);
}

bool Session::StepToEnd(MachineState& state, MachineMode mode) const {
    const int16_t finished = FinishedStageIndex(mode);
    for (int n = 0; n < StepGuard && !Complete(state, finished); ++n)
        StepClock(state, mode);
    return Complete(state, finished);
}

std::optional<int> Session::CyclesOf(std::span<const int> order, MachineMode mode,
                                     MachineState& scratch) const {
    if (!IsOrderPrefix(m_state.store, order))
        return std::nullopt;
    PlaceOrder(scratch, order, mode, false);
    BuildDependencyLinks(m_sim, scratch.store, scratch.run);
    if (!StepToEnd(scratch, mode))
        return std::nullopt;
    return RunCycles(scratch.chart);
}

OrderRun Session::RunOrder(std::span<const int> order, MachineMode mode, bool keepReasons) const {
    OrderRun result;
    if (!IsSlotOrder(m_state.store, order))
        return result;
    PlaceOrder(result.state, order, mode, keepReasons);
    result.depsLines = AnalyzeDependencies(m_sim, result.state.store, result.state.run);
    result.complete = StepToEnd(result.state, mode);
    result.cycles = RunCycles(result.state.chart);
    return result;
}

BestOrder Session::FindBest(bool prune) const {
    MachineState scratch;
    const MachineMode mode = Mode();
    return FindBestOrder(
        m_state.store, [&](std::span<const int> order) { return CyclesOf(order, mode, scratch); },
        prune, OrderSearchBound());
}

LoadReport Session::Load(std::string fileBytes) {
    ProgramFileText file = DecodeProgramFile(std::move(fileBytes));
    LoadReport report;
    StartNewHistory();
    ForgetUndo();

    ClearResult();
    FreeDependencyLists(m_state.store);
    m_state.store.instrCount = 0;
    m_state.run.depsReady = false;
    m_editor.depsLines.clear();
    m_memoDue = false;
    m_editor.listItems.clear();
    m_editor.moveFrom = -1;
    m_editor.moveTo = -1;
    m_editor.fileEncoding = file.encoding;
    // The program is the file's, as saved.
    m_savedEdits = ++m_memoEdits;

    std::string narrowed; // a line as the parser reads it; one buffer for all
    for (std::size_t i = 0; i < file.lines.size(); ++i) {
        const int lineNo = static_cast<int>(i) + 1;
        if (m_state.store.instrCount >= MaxInstructions) {
            report.errors.push_back({lineNo, Text(TextId::ProgramFull, m_lang)});
            report.stoppedAt = lineNo;
            break;
        }
        // The number part, whatever it holds, is not read. Of the rest the
        // parser needs one character past its longest line: a longer line is
        // too long whatever it holds. A file that is no program has lines of
        // megabytes, and narrowing them whole would cost seconds. A Latin-1
        // line narrows to its own bytes.
        const std::string_view stored = file.lines.Stored(i);
        if (file.lines.Latin1())
            narrowed.assign(stored.substr(0, 4 + MaxLineLength + 1));
        else
            NarrowUtf8(Utf8Prefix(stored, 4 + MaxLineLength + 1), narrowed);
        const std::string_view text =
            std::string_view(narrowed).substr(std::min<std::size_t>(4, narrowed.size()));
        const ParseResult result = SyntaxCheck(m_sim, m_state.store, text, m_lang);
        if (!result.accepted) {
            report.errors.push_back({lineNo, result.message});
            continue;
        }
        if (!result.ignoredTail.empty()) {
            // Rare: the line is widened only to give its tail as written.
            std::u16string wide = Utf8ToUtf16(Utf8Prefix(file.lines[i], 4 + MaxLineLength + 1));
            wide.erase(0, std::min<std::size_t>(4, wide.size()));
            report.tails.push_back({lineNo, TailAsWritten(wide, text, result.ignoredTail)});
        }
        // The lists show a loaded instruction by its number alone.
        const int slot = m_state.store.instrCount - 1;
        m_memoLineOf[static_cast<std::size_t>(slot)] = static_cast<int>(i);
        m_editor.listItems.push_back(Latin1ToUtf8(NumberPart(slot + 1)));
    }
    m_editor.memoLines = std::move(file.lines);
    return report;
}

std::string Session::SaveBytes() const {
    return EncodeProgramFile(m_editor.memoLines.Lines(), m_editor.fileEncoding);
}

std::string Session::ProgramBytes() const {
    std::vector<std::string> lines;
    for (int k = 0; k < m_state.store.instrCount; ++k)
        lines.push_back(m_editor.memoLines.at(
            static_cast<std::size_t>(m_memoLineOf[static_cast<std::size_t>(k)])));
    return EncodeProgramFile(lines, m_editor.fileEncoding);
}

void Session::Step() {
    if (!m_state.run.depsReady)
        return;
    const MachineMode mode = Mode();
    // Once complete, a press writes nothing and is not kept.
    if (Complete(m_state)) {
        StepClock(m_state, mode);
        return;
    }
    m_history.Record(m_state);
    StepClock(m_state, mode);
}

void Session::StepBack() {
    if (!m_history.CanStepBack())
        return;
    m_state =
        m_history.StepBack(m_state, ResetRun, [this](MachineState& state) { StepClock(state); });
}

void Session::RunToEnd() {
    if (!m_state.run.depsReady)
        return;
    for (int n = 0; n < StepGuard && !Complete(m_state); ++n)
        Step();
}

void Session::ResetRun(MachineState& state) {
    state.chart.Clear();
    state.stageCounts = {};
    state.run.issuedCount = 0;
    for (int k = 0; k < state.store.instrCount; ++k) {
        InstrRecord& rec = state.store.Slot(k);
        rec.column = static_cast<int16_t>(k);
        rec.stage = 0;
        rec.savedStage = 0;
        for (DependencyLink& link : rec.deps)
            link.forwardLogged = false;
    }
}

void Session::ClearResult() {
    ResetRun(m_state);
    StartNewHistory();
}

void Session::StartNewHistory() {
    m_verdict.reset();
    m_history.Restart();
}

void Session::ClearAll() {
    StartNewHistory();
    ForgetUndo();
    // The records go: the next typed line overwrites its slot whole, so only
    // their links are freed, and the run is reset for no record.
    FreeDependencyLists(m_state.store);
    m_state.store.instrCount = 0;
    ResetRun(m_state);
    m_state.run.depsReady = false;
    m_editor = EditorState{};
    m_memoDue = false;
    ++m_memoEdits;
}

bool Session::RunComplete() const {
    return Complete(m_state);
}

bool Session::Complete(const MachineState& state, int16_t finished) {
    if (state.run.issuedCount < state.store.instrCount)
        return false;
    // From the last: the youngest instruction is the last to finish, as a rule.
    for (int k = state.store.instrCount - 1; k >= 0; --k)
        if (state.store.Slot(k).stage != finished)
            return false;
    return true;
}

const Lookahead* Session::Ahead() const {
    if (!m_state.run.depsReady)
        return nullptr;
    return &m_history.Ahead([this] {
        MachineState copy = m_state;
        Lookahead ahead;
        ahead.complete = StepToEnd(copy, Mode());
        ahead.chart = std::move(copy.chart);
        return ahead;
    });
}

std::optional<int> Session::HoldUntil(int row, int column) const {
    const Lookahead* ahead = Ahead();
    if (ahead == nullptr || m_state.chart.Why(row, column).kind == HoldKind::None)
        return std::nullopt;
    return tesmarin::HoldUntil(ahead->chart, row, column);
}

std::string Session::ExplainCell(int row, int column) const {
    const Lookahead* ahead = Ahead();
    return tesmarin::ExplainCell(m_sim, m_state.chart, ahead != nullptr ? &ahead->chart : nullptr,
                                 row, column, m_lang);
}

RunStats Session::Stats() const {
    RunStats stats = ChartStats(m_state.chart);
    for (int k = 0; k < m_state.store.instrCount; ++k)
        stats.finished += m_state.store.Slot(k).stage == FinishedStageIndex() ? 1 : 0;
    if (const Lookahead* ahead = Ahead(); ahead != nullptr && ahead->complete)
        stats.cyclesTotal = RunCycles(ahead->chart);
    if (Complete(m_state) && stats.finished > 0)
        stats.cpi = static_cast<double>(stats.cycles) / stats.finished;
    // What forwarding and the pipe type buy: the same program's complete run
    // with one of them switched.
    if (HasModes() && m_state.run.depsReady) {
        MachineState scratch;
        const MachineMode mode = Mode();
        const SlotOrder present = PresentOrder();
        stats.cyclesOtherForwarding =
            CyclesOf(present, MachineMode{!mode.forwarding, mode.splitFetch}, scratch);
        stats.cyclesOtherPipe =
            CyclesOf(present, MachineMode{mode.forwarding, !mode.splitFetch}, scratch);
    }
    return stats;
}

RunReport Session::Report(int steps, std::span<const LineError> errors) const {
    return RunReport{
        .sim = m_sim,
        .pipe = PipeName(),
        .forwarding = Forwards(),
        .steps = steps,
        .program =
            std::span<const InstrRecord>(m_state.store.slots.data(), m_state.store.instrCount),
        .errors = errors,
        .depsLines = Editor().depsLines,
        .chart = m_state.chart,
        .ahead = Ahead() != nullptr ? &Ahead()->chart : nullptr,
        .stats = Stats(),
        .lang = m_lang,
    };
}

BestOrderReport Session::BestReport(const BestOrder& best,
                                    std::span<const LineError> errors) const {
    return BestOrderReport{
        .sim = m_sim,
        .pipe = PipeName(),
        .forwarding = Forwards(),
        .store = &m_state.store,
        .errors = errors,
        .best = &best,
    };
}

void Session::RebuildEditorFromStore() {
    m_editor.memoLines.clear();
    m_editor.listItems.clear();
    for (int k = 0; k < m_state.store.instrCount; ++k) {
        const InstrRecord& rec = m_state.store.Slot(k);
        std::string line = Latin1ToUtf8(NumberPart(k + 1) + rec.text);
        m_memoLineOf[static_cast<std::size_t>(k)] = k;
        m_editor.memoLines.push_back(line);
        m_editor.listItems.push_back(line);
    }
}

} // namespace tesmarin
