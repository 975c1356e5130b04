// Rules every run of either machine keeps, read back from what a student sees
// (the chart's cells, the number column, the log) and compared with what the
// session says about them: the reason behind every held cell, the cycle a hold
// ends in, the run's statistics, and steps taken back.
#pragma once

#include "chart/Explain.h"
#include "model/TextFormat.h"
#include "session/Session.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace tesmarin::testing_support {

inline bool ShowsHold(std::string_view cell) {
    return cell == "A*" || cell == "F*";
}

/// Cycles as the run's figures count them: the last column in which some row
/// shows a stage or a hold; the finished mark " " does not count.
inline int CyclesShown(const ChartData& chart) {
    int cycles = 0;
    for (int row = 0; row < MaxInstructions; ++row)
        for (int column = 0; column < chart.RowLength(row); ++column) {
            const std::string cell(chart.Cell(row, column));
            if (!cell.empty() && cell != " ")
                cycles = std::max(cycles, column + 1);
        }
    return cycles;
}

/// The stage a row is in at `column`: the cell itself, or while it shows a
/// hold, the last stage it showed before the hold began.
inline std::string StageHeldIn(const ChartData& chart, int row, int column) {
    while (column >= 0 && ShowsHold(chart.Cell(row, column)))
        --column;
    return column >= 0 ? std::string(chart.Cell(row, column)) : std::string();
}

/// The registers an instruction reads: its register sources, and the base
/// register of a memory operand, as a load's source or a store's destination.
inline std::vector<int16_t> RegistersRead(const InstrRecord& instr) {
    std::vector<int16_t> read;
    const auto add = [&](OperandKind kind, int16_t index) {
        if (kind == OperandKind::IntRegister || kind == OperandKind::FloatRegister ||
            kind == OperandKind::MemoryRef)
            read.push_back(index);
    };
    add(instr.src1Kind, instr.src1Index);
    add(instr.src2Kind, instr.src2Index);
    if (instr.destKind == OperandKind::MemoryRef)
        read.push_back(instr.destIndex);
    return read;
}

inline bool Reads(const InstrRecord& instr, int16_t reg) {
    const std::vector<int16_t> read = RegistersRead(instr);
    return std::find(read.begin(), read.end(), reg) != read.end();
}

/// Who can hold the stage an instruction needs next.
enum class OccupancyRule {
    /// Varnel: instructions move in program order, so only the instruction just
    /// ahead can, and only while it is held itself.
    InstructionAhead,
    /// Moskar: whichever instruction is in that stage, older or younger.
    AnyInstruction,
};

/// One forwarding log line, "i<producer> <source> -> i<reader> <target>".
struct LogLine {
    int producer = 0; ///< row, 1-based
    std::string source;
    int reader = 0;
    std::string target;
};

inline std::optional<LogLine> ReadLogLine(const std::string& text) {
    LogLine line;
    char source[16] = {};
    char target[16] = {};
    int used = 0;
    if (std::sscanf(text.c_str(), "i%d %15s -> i%d %15s%n", &line.producer, source, &line.reader,
                    target, &used) != 4 ||
        used != static_cast<int>(text.size()))
        return std::nullopt;
    line.source = source;
    line.target = target;
    return line;
}

/// Every "A*" and "F*" has a reason and no other cell has one; each reason
/// names what the chart and the program show.
inline ::testing::AssertionResult ReasonsAgreeWithTheChart(const Session& session,
                                                           OccupancyRule rule) {
    const ChartData& chart = session.Chart();
    const ProgramStore& store = session.Store();
    const int count = store.instrCount;
    for (int row = 0; row < count; ++row) {
        const InstrRecord& held = store.Slot(row);
        for (int column = 0; column < chart.RowLength(row); ++column) {
            const std::string cell(chart.Cell(row, column));
            const HoldReason& why = chart.Why(row, column);
            const auto fail = [&]() {
                return ::testing::AssertionFailure()
                       << "row " << row + 1 << ", cycle " << column + 1 << " (" << cell << "), by "
                       << why.by + 1 << ": ";
            };
            if (ShowsHold(cell) != (why.kind != HoldKind::None))
                return fail() << "a hold mark and a reason go together";
            if (why.kind == HoldKind::None)
                continue;
            if (why.by < 0 || why.by >= count || why.by == row)
                return fail() << "names no other instruction";
            const InstrRecord& other = store.Slot(why.by);
            switch (why.kind) {
            case HoldKind::None:
                break;
            case HoldKind::Raw:
                if (why.by > row)
                    return fail() << "the producer comes later";
                if (!Reads(held, why.reg))
                    return fail() << "register " << why.reg << " is not read";
                if (other.destIndex != why.reg)
                    return fail() << "register " << why.reg << " is not the producer's";
                // A store provides the base register it reads: the reader waits for it to pass.
                if (why.storeBase != (other.destKind == OperandKind::MemoryRef) ||
                    why.storeBase == why.stage.empty())
                    return fail() << "store link and its stage";
                if (why.via.empty() == session.Run().forwarding)
                    return fail() << "via '" << why.via << "' under this forwarding setting";
                break;
            case HoldKind::War:
                if (why.by > row || why.reg != held.destIndex || !Reads(other, why.reg))
                    return fail() << "war on register " << why.reg;
                break;
            case HoldKind::Waw:
                if (why.by > row || why.reg != held.destIndex || other.destIndex != why.reg)
                    return fail() << "waw on register " << why.reg;
                break;
            case HoldKind::Occupied: {
                if (why.stage.empty())
                    return fail() << "no stage";
                int seenIn = column;
                switch (rule) {
                case OccupancyRule::InstructionAhead:
                    if (why.by != row - 1 || !ShowsHold(chart.Cell(why.by, column)))
                        return fail() << "not the held instruction ahead";
                    break;
                case OccupancyRule::AnyInstruction:
                    // Older instructions move first in a cycle, so an older
                    // occupant shows the stage (or a hold in it) in this very
                    // cycle. A younger one has not moved yet when the older
                    // instruction asks: it is still where it was in the cycle
                    // before, and shows the stage there.
                    if (why.by > row)
                        seenIn = column - 1;
                    break;
                }
                if (seenIn < 0 || StageHeldIn(chart, why.by, seenIn) != why.stage)
                    return fail() << "the occupant is not in " << why.stage;
                // The stage it waited for is the one it enters once the hold ends.
                const std::string next(chart.Cell(row, column + 1));
                if (!next.empty() && !ShowsHold(next) && next != why.stage)
                    return fail() << "waited for " << why.stage << " but entered " << next;
                break;
            }
            }
        }
    }
    // The log names rows: the producer's row writes a register the reader's row reads.
    for (const std::string& text : chart.LogLines()) {
        const std::optional<LogLine> line = ReadLogLine(text);
        if (!line || line->producer < 1 || line->producer >= line->reader || line->reader > count)
            return ::testing::AssertionFailure() << "log line '" << text << "'";
        if (!Reads(store.Slot(line->reader - 1), store.Slot(line->producer - 1).destIndex))
            return ::testing::AssertionFailure() << "log line '" << text << "' names other rows";
        // A hold of the reader on this producer named the same pipeline register.
        for (int column = 0; column < chart.RowLength(line->reader - 1); ++column) {
            const HoldReason& why = chart.Why(line->reader - 1, column);
            if (why.kind == HoldKind::Raw && why.by == line->producer - 1 &&
                why.via != line->source)
                return ::testing::AssertionFailure() << "log line '" << text << "' and a hold via "
                                                     << why.via << " in cycle " << column + 1;
        }
    }
    return ::testing::AssertionSuccess();
}

/// The cycle, 1-based, in which each line of the complete run's log is written.
template <typename MakeSession> std::vector<int> LogLineCycles(MakeSession make) {
    auto session = make();
    std::vector<int> cycles;
    for (int step = 1; !session->RunComplete() && step <= StepGuard; ++step) {
        session->Step();
        cycles.resize(session->Chart().LogSize(), step);
    }
    return cycles;
}

/// The nearest instruction before `row` and after `writer` that writes `reg`
/// (a store's destination names a register it reads), or -1.
inline int LaterWriter(const ProgramStore& store, int writer, int row, int16_t reg) {
    for (int k = row - 1; k > writer; --k)
        if (store.Slot(k).destKind != OperandKind::MemoryRef && store.Slot(k).destIndex == reg)
            return k;
    return -1;
}

/// Each held cell's sentence, in both languages, says what the chart, the log
/// and the program show, read from them here:
/// - an occupant that shows the stage (or a hold in it) in the held cell's
///   column occupies it; one that shows it only in the column before, a
///   younger instruction not yet moved when the held one asked, occupied it
///   when the cycle began and moves on in this cycle;
/// - a value taken from a pipeline register is forwarded only when the log
///   writes that line in the cycle the wait on its producer ends; otherwise
///   the reader waits until the value reaches the register;
/// - a wait for a writer whose value a later writer overwrote names the later
///   one as the producer, and the dependency list as the reason to wait;
/// - the write-after-write rule holds an instruction for one cycle.
/// `complete` is the complete run's chart and `lineCycles` the cycles of its log.
inline ::testing::AssertionResult SentencesAgreeWithTheChart(const Session& session,
                                                             const ChartData& complete,
                                                             const std::vector<int>& lineCycles) {
    const ChartData& chart = session.Chart();
    const ProgramStore& store = session.Store();
    const SimKind sim = session.Sim();
    for (int row = 0; row < store.instrCount; ++row)
        for (int column = 0; column < chart.RowLength(row); ++column) {
            const HoldReason& why = chart.Why(row, column);
            if (why.kind == HoldKind::None)
                continue;
            const auto fail = [&]() {
                return ::testing::AssertionFailure()
                       << "row " << row + 1 << ", cycle " << column + 1 << ": ";
            };
            const std::string held = InstrLabel(row + 1);
            const std::string other = InstrLabel(why.by + 1);
            const std::string_view reg = RegisterName(sim, why.reg);
            TextId id = TextId::HoldWar;
            std::string writer;
            switch (why.kind) {
            case HoldKind::None:
            case HoldKind::War:
                break;
            case HoldKind::Waw:
                id = TextId::HoldWaw;
                if (complete.Why(row, column + 1).kind == HoldKind::Waw)
                    return fail() << "the write-after-write rule holds longer than one cycle";
                break;
            case HoldKind::Occupied:
                id = TextId::HoldOccupied;
                if (StageHeldIn(chart, why.by, column) != why.stage) {
                    if (why.by < row || column == 0 ||
                        StageHeldIn(chart, why.by, column - 1) != why.stage)
                        return fail() << "the occupant was not in " << why.stage;
                    id = TextId::HoldOccupiedLeaving;
                }
                break;
            case HoldKind::Raw: {
                const int later = LaterWriter(store, why.by, row, why.reg);
                if (why.storeBase) {
                    id = TextId::HoldRawStore;
                } else if (why.via.empty()) {
                    id = later >= 0 ? TextId::HoldRawLinked : TextId::HoldRawRegisterFile;
                    writer = later >= 0 ? InstrLabel(later + 1) : std::string();
                } else {
                    if (later >= 0)
                        return fail() << "forwarded from a writer that is not the nearest";
                    // The wait on this producer ends in the first later cycle
                    // without it; the line, if any, is written in that cycle.
                    int end = column + 1;
                    while (complete.Why(row, end).kind == HoldKind::Raw &&
                           complete.Why(row, end).by == why.by)
                        ++end;
                    bool logged = false;
                    for (std::size_t k = 0; k < complete.LogSize(); ++k) {
                        const ForwardEvent& line = complete.LogEvent(k);
                        logged = logged ||
                                 (line.producer == why.by + 1 && line.reader == row + 1 &&
                                  LatchName(line.source) == why.via && lineCycles[k] == end + 1);
                    }
                    id = logged ? TextId::HoldRawForwarded : TextId::HoldRawAwaited;
                }
                break;
            }
            }
            const std::string_view fourth =
                why.kind == HoldKind::Raw && !why.storeBase ? why.via : why.stage;
            for (const Lang lang : {Lang::Hu, Lang::En}) {
                const std::string expected =
                    FormatText(Text(id, lang), {held, reg, other, fourth, writer});
                const std::string text = CellHoldText(sim, chart, &complete, row, column, lang);
                if (text != expected)
                    return fail() << "'" << text << "', expected '" << expected << "'";
            }
            if (!session.ExplainCell(row, column)
                     .starts_with(CellHoldText(sim, chart, &complete, row, column, Lang::Hu)))
                return fail() << "the session says '" << session.ExplainCell(row, column) << "'";
        }
    return ::testing::AssertionSuccess();
}

/// Every held cell's `until` is the first later cycle of the complete run in
/// which the row shows no hold; a cell without a reason has none.
inline ::testing::AssertionResult UntilAgreesWithTheCompleteRun(const Session& session,
                                                                const ChartData& complete) {
    const ChartData& chart = session.Chart();
    for (int row = 0; row < session.Store().instrCount; ++row)
        for (int column = 0; column < chart.RowLength(row); ++column) {
            std::optional<int> expected;
            if (chart.Why(row, column).kind != HoldKind::None)
                for (int later = column + 1; later < complete.RowLength(row) && !expected; ++later)
                    if (!ShowsHold(complete.Cell(row, later)))
                        expected = later + 1;
            if (session.HoldUntil(row, column) != expected)
                return ::testing::AssertionFailure()
                       << "row " << row + 1 << ", cycle " << column + 1 << ": until "
                       << session.HoldUntil(row, column).value_or(-1) << ", expected "
                       << expected.value_or(-1);
        }
    return ::testing::AssertionSuccess();
}

/// The complete runs' cycles under the machine's other settings; none where it has none.
struct OtherRuns {
    std::optional<int> forwarding;
    std::optional<int> pipe;
};

/// The session's statistics, each counted afresh from what the chart and the log show.
inline ::testing::AssertionResult
StatsAgreeWithTheChart(const Session& session, const ChartData& complete, const OtherRuns& other) {
    const ChartData& chart = session.Chart();
    const RunStats stats = session.Stats();
    int fetched = 0;
    int finished = 0;
    int held = 0;
    std::array<int, 5> byKind{};
    for (int row = 0; row < MaxInstructions; ++row) {
        const int length = chart.RowLength(row);
        fetched += length > 0 ? 1 : 0;
        finished += length > 0 && chart.Cell(row, length - 1) == " " ? 1 : 0;
        for (int column = 0; column < length; ++column) {
            held += ShowsHold(chart.Cell(row, column)) ? 1 : 0;
            ++byKind[static_cast<std::size_t>(chart.Why(row, column).kind)];
        }
    }
    const int cycles = CyclesShown(chart);
    const bool runComplete = finished == session.Store().instrCount;
    std::optional<double> cpi;
    if (runComplete && finished > 0)
        cpi = static_cast<double>(cycles) / finished;
    const auto kind = [&](HoldKind k) { return byKind[static_cast<std::size_t>(k)]; };

    ::testing::AssertionResult result = ::testing::AssertionFailure();
    if (stats.cycles != cycles)
        return result << "cycles " << stats.cycles << ", shown " << cycles;
    if (stats.cyclesTotal != CyclesShown(complete))
        return result << "complete run's cycles " << stats.cyclesTotal.value_or(-1) << ", shown "
                      << CyclesShown(complete);
    if (stats.fetched != fetched || stats.finished != finished)
        return result << "fetched " << stats.fetched << "/" << fetched << ", finished "
                      << stats.finished << "/" << finished;
    if (stats.cpi != cpi)
        return result << "cpi " << stats.cpi.value_or(-1) << ", expected " << cpi.value_or(-1);
    if (stats.raw != kind(HoldKind::Raw) || stats.war != kind(HoldKind::War) ||
        stats.waw != kind(HoldKind::Waw) || stats.occupied != kind(HoldKind::Occupied) ||
        stats.raw + stats.war + stats.waw + stats.occupied != held)
        return result << "held cells " << stats.raw << "/" << stats.war << "/" << stats.waw << "/"
                      << stats.occupied << " of " << held;
    if (stats.forwardings != static_cast<int>(chart.LogSize()))
        return result << "forwardings " << stats.forwardings;
    if (stats.cyclesOtherForwarding != other.forwarding || stats.cyclesOtherPipe != other.pipe)
        return result << "other runs " << stats.cyclesOtherForwarding.value_or(-1) << ", "
                      << stats.cyclesOtherPipe.value_or(-1);
    return ::testing::AssertionSuccess();
}

/// Runs one program the way a student would, checking every rule above part-way
/// (after a random number of steps) and at the end. `make` gives a session of
/// the machine mode with the program typed and analysed.
template <typename MakeSession>
void CheckRunRules(MakeSession make, OccupancyRule rule, const OtherRuns& other,
                   std::mt19937& random) {
    auto reference = make();
    reference->RunToEnd();
    ASSERT_TRUE(reference->RunComplete());
    const ChartData complete = reference->Chart();
    const int columns = complete.ColumnCount();

    const std::vector<int> lineCycles = LogLineCycles(make);
    ASSERT_EQ(lineCycles.size(), complete.LogSize());

    auto session = make();
    const int partWay = std::uniform_int_distribution<int>(1, columns)(random);
    for (int step = 1; step <= columns; ++step) {
        session->Step();
        ASSERT_TRUE(ReasonsAgreeWithTheChart(*session, rule)) << "after step " << step;
        ASSERT_TRUE(SentencesAgreeWithTheChart(*session, complete, lineCycles))
            << "after step " << step;
        if (step == partWay) {
            ASSERT_TRUE(UntilAgreesWithTheCompleteRun(*session, complete)) << "after step " << step;
            ASSERT_TRUE(StatsAgreeWithTheChart(*session, complete, other)) << "after step " << step;
        }
    }
    ASSERT_TRUE(session->RunComplete());
    // Stepping until complete and "Futtatás végig" end in the same state.
    ASSERT_EQ(session->State(), reference->State());
    ASSERT_TRUE(UntilAgreesWithTheCompleteRun(*session, complete));
    ASSERT_TRUE(StatsAgreeWithTheChart(*session, complete, other));
}

/// Steps back and forward over the whole run of one program: after k steps,
/// j steps back give the state after k - j steps, and j steps forward again
/// the state after k, for j = 1, j = k and two random j. Then back from the
/// finished run, and back to the state right after "Meghatároz".
template <typename MakeSession> void CheckStepBack(MakeSession make, std::mt19937& random) {
    std::vector<MachineState> states;
    auto session = make();
    ASSERT_FALSE(session->CanStepBack());
    states.push_back(session->State());
    while (!session->RunComplete()) {
        ASSERT_LT(states.size(), static_cast<std::size_t>(StepGuard));
        session->Step();
        states.push_back(session->State());
    }
    const int length = static_cast<int>(states.size()) - 1;

    session = make();
    for (int k = 1; k <= length; ++k) {
        session->Step();
        ASSERT_EQ(session->State(), states[k]) << "step " << k;
        std::uniform_int_distribution<int> anyJ(1, k);
        for (const int j : {1, k, anyJ(random), anyJ(random)}) {
            for (int back = 1; back <= j; ++back) {
                ASSERT_TRUE(session->CanStepBack());
                session->StepBack();
            }
            ASSERT_EQ(session->State(), states[k - j]) << "step " << k << ", back " << j;
            ASSERT_EQ(session->CanStepBack(), k - j > 0);
            for (int forward = 1; forward <= j; ++forward)
                session->Step();
            ASSERT_EQ(session->State(), states[k]) << "step " << k << ", back and forward " << j;
        }
    }

    // Presses after the run is complete write nothing and are not kept: one
    // step back takes the finished marks' column away.
    for (int press = 0; press < 3; ++press)
        session->Step();
    ASSERT_EQ(session->State(), states[length]);
    session->StepBack();
    ASSERT_EQ(session->State(), states[length - 1]);
    ASSERT_EQ(session->Chart().ColumnCount(), length - 1);
    ASSERT_FALSE(session->RunComplete());

    for (int back = 1; back < length; ++back)
        session->StepBack();
    ASSERT_EQ(session->State(), states[0]);
    ASSERT_FALSE(session->CanStepBack());
    session->StepBack();
    ASSERT_EQ(session->State(), states[0]);

    session->RunToEnd();
    ASSERT_EQ(session->State(), states[length]);
}

} // namespace tesmarin::testing_support
