/*
 * Steps small register programs through a VarnelSession and compares the pipeline chart, the
 * forwarding log and the rest of the session's state with written-out expectations. A Machine sets
 * the pipe and forwarding, inserts the program and runs the dependency analysis; a test then steps
 * it and reads it back as compact text rows and log lines. The CompleteRun tests check every
 * program in RunCases under the four Configs, while the later tests change a session midway,
 * switch its language or look at the stage tables. Order matters throughout: a step does nothing
 * until DetermineDependencies has run after the latest Insert or SetPipeType.
 */
#include "varnel/core/VarnelSession.h"

#include "chart/ChartText.h"
#include "tests/support/MessageRecorder.h"

#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace tesmarin::varnel {
namespace {

using testing_support::MessageRecorder;

// Widens byte by byte, so it is right for ASCII text alone; a multi-byte UTF-8 character would
// come out as several wrong units. The programs passed to it here are plain ASCII.
std::u16string Wide(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}

/// One of the four ways to run a program.
struct Config {
    PipeKind pipe;
    bool forwarding;
};

// Ends up inside test names, where googletest accepts letters, digits and underscores, so the
// words are joined without punctuation. Two configurations with the same text would give duplicate
// test names.
std::string ConfigName(const Config& config) {
    const char* pipe = config.pipe == PipeKind::SimplePipe ? "Simple" : "Split";
    return std::string(pipe) + (config.forwarding ? "Forwarding" : "NoForwarding");
}

/// A session holding the program, analysed, under the configuration.
struct Machine {
    // Must stay declared before the session: members are built in declaration order and the
    // session's initialiser takes the sink. It is also destroyed after the session for the same
    // reason.
    MessageRecorder sink;
    VarnelSession session{sink};

    // The order of the calls counts. Switching the pipe or inserting a line drops an earlier
    // analysis, so DetermineDependencies comes last; otherwise the machine would be handed over in
    // a state where Step has no effect.
    Machine(const Config& config, const std::vector<std::string>& program) {
        // A new session already has the simple pipe, so the setter is called just for the other
        // one. The simple-pipe cases thus also exercise the default.
        if (config.pipe != PipeKind::SimplePipe)
            session.SetPipeType(config.pipe);
        session.SetForwarding(config.forwarding);
        for (const auto& line : program)
            session.Insert(Wide(line));
        // The streamed part is evaluated only when the check fails, so front() is not reached on
        // an empty list.
        EXPECT_TRUE(sink.messages.empty()) << sink.messages.front();
        // Catches a line that was not stored, which would shift the rows of all later
        // instructions. EXPECT is used because the ASSERT macros return from the function and
        // cannot be used in a constructor.
        EXPECT_EQ(static_cast<std::size_t>(session.Store().instrCount), program.size());
        session.DetermineDependencies();
    }

    // A count beyond the end of the run is harmless, since steps after the last cell change
    // nothing. ClearedMidRunRedrawsTheSameRun and others may therefore ask for a fixed number.
    void Steps(int count) {
        for (int k = 0; k < count; ++k)
            session.Step();
    }
    // One string per stored instruction, cells separated by blanks. In these rows "." is a cell
    // not written and "_" is the finished mark, whose chart name is a single blank and would
    // otherwise vanish between the separators.
    std::vector<std::string> Rows() const {
        return RenderChartRows(session.Chart(), session.Store().instrCount);
    }
    std::vector<std::string> Log() const { return session.Chart().LogLines(); }
};

/// The first `columns` cells of each compact row.
std::vector<std::string> Prefix(const std::vector<std::string>& rows, int columns) {
    // Splits each row at whitespace and joins the first cells again with single blanks. For the
    // row ". IF ID EX MEM WB _" and 3 columns the result is ". IF ID". A row with fewer cells is
    // taken whole, without padding.
    std::vector<std::string> prefixes;
    for (const auto& row : rows) {
        std::istringstream cells(row);
        std::string cell;
        std::string prefix;
        for (int c = 0; c < columns && cells >> cell; ++c)
            prefix += (c > 0 ? " " : "") + cell;
        prefixes.push_back(prefix);
    }
    return prefixes;
}

// Counts the cells of the first row and takes that as the width of the chart, which works because
// the expected rows are padded with "." to equal length. The list must not be empty, as front()
// needs an element.
int ColumnsOf(const std::vector<std::string>& rows) {
    std::istringstream cells(rows.front());
    int count = 0;
    for (std::string cell; cells >> cell;)
        ++count;
    return count;
}

/// A forwarding log line and the step that writes it.
struct LogLine {
    // Counted from 1, like the chart's columns. A reader released from "A*" logs in the step that
    // shows its EX; one that did not stall logs a step later. In WorkedExample on the simple pipe
    // with forwarding, i2 stalls, shows EX in step 5 and logs in step 5, while i3 shows EX in step
    // 6 and logs in step 7.
    int step;
    std::string text;
};

// The log grows and is not rewritten, so the expectation after a step is every line up to and
// including that step. Table order is kept, which makes the order of lines sharing a step part of
// the check.
std::vector<std::string> LogAfter(const std::vector<LogLine>& log, int step) {
    std::vector<std::string> lines;
    for (const auto& line : log)
        if (line.step <= step)
            lines.push_back(line.text);
    return lines;
}

/// A fetched instruction shows its number exactly from the step of its first cell on.
void ExpectNumbersMatchRows(const ChartData& chart, int instrCount, int step) {
    // Goes through all MaxInstructions rows, not just the program's, so a number left in an unused
    // row is noticed too.
    for (int r = 0; r < MaxInstructions; ++r) {
        // Once set, it stays set for the rest of the row. The finished cell's name is a blank, not
        // an empty string, so it counts as written.
        bool started = false;
        for (int c = 0; c < chart.ColumnCount(); ++c)
            started = started || !chart.Cell(r, c).empty();
        // Rows count from 0 but labels from 1: row 2 shows "i3". Rows past the program must stay
        // unnumbered even if a cell was written there.
        const std::string expected = started && r < instrCount ? "i" + std::to_string(r + 1) : "";
        EXPECT_EQ(chart.Number(r), expected) << "row " << r << " after step " << step;
    }
}

/// The complete run of a program: its chart as compact rows (one column per
/// step, the last step writes the last " ") and its forwarding log.
struct Expected {
    std::vector<std::string> rows;
    std::vector<LogLine> log;
};

// The four expectations have the same type and are filled by position, so swapping fields would
// still compile and silently compare runs with the wrong configuration. The name becomes part of a
// test name and has to be unique and made of letters, digits or underscores.
struct RunCase {
    const char* name;
    std::vector<std::string> program;
    Expected simpleOff;
    Expected simpleOn;
    Expected splitOff;
    Expected splitOn;

    // Returns a reference into this case, valid as long as the case itself.
    const Expected& For(const Config& config) const {
        if (config.pipe == PipeKind::SimplePipe)
            return config.forwarding ? simpleOn : simpleOff;
        return config.forwarding ? splitOn : splitOff;
    }
};

// A load feeds an addition, which feeds a multiplication; the last instruction depends on nothing.
// That gives a stall, a frozen fetch and a put-off fetch in one short run. Defined above RunCases
// because the table copies it while being initialised.
const std::vector<std::string> WorkedExample = {"R1 <- MEM[R2+8]", "R3 <- R1 + R4", "R5 <- R3 * R6",
                                                "R7 <- R8 - R9"};

// Both operands name the same register, yet the expected log has one line per producer and reader,
// not one per operand.
const std::vector<std::string> EightTimesR1 = {"R1 <- R1 + R1", "R1 <- R1 + R1", "R1 <- R1 + R1",
                                               "R1 <- R1 + R1", "R1 <- R1 + R1", "R1 <- R1 + R1",
                                               "R1 <- R1 + R1", "R1 <- R1 + R1"};

// The column is the step, so stalls can be checked by counting. In ArithmeticDistance1 on the
// simple pipe without forwarding, i1 shows WB in column 5, so i2 shows "A*" in 4 and 5 and EX in
// 6. At distance 3 the reader's EX falls in column 6 unaided, hence no stall and no log line.
// While an instruction stalls, the one fetched behind it shows "F*", and the next one's row starts
// later.
const RunCase RunCases[] = {
    {"WorkedExample",
     WorkedExample,
     {{"IF ID EX MEM WB _ . . . . . . .", ". IF ID A* A* EX MEM WB _ . . . .",
       ". . IF F* F* ID A* A* EX MEM WB _ .", ". . . . . IF F* F* ID EX MEM WB _"},
      {}},
     {{"IF ID EX MEM WB _ . . . .", ". IF ID A* EX MEM WB _ . .", ". . IF F* ID EX MEM WB _ .",
       ". . . . IF ID EX MEM WB _"},
      {{5, "i1 MEM/WB -> i2 EX"}, {7, "i2 EX/MEM -> i3 EX"}}},
     {{"IF0 IF1 ID EX MEM WB _ . . . . . . .", ". IF0 IF1 ID A* A* EX MEM WB _ . . . .",
       ". . IF0 IF1 F* F* ID A* A* EX MEM WB _ .", ". . . IF0 F* F* IF1 F* F* ID EX MEM WB _"},
      {}},
     {{"IF0 IF1 ID EX MEM WB _ . . . .", ". IF0 IF1 ID A* EX MEM WB _ . .",
       ". . IF0 IF1 F* ID EX MEM WB _ .", ". . . IF0 F* IF1 ID EX MEM WB _"},
      {{6, "i1 MEM/WB -> i2 EX"}, {8, "i2 EX/MEM -> i3 EX"}}}},

    {"SingleInstruction",
     {"R1 <- R2 + R3"},
     {{"IF ID EX MEM WB _"}, {}},
     {{"IF ID EX MEM WB _"}, {}},
     {{"IF0 IF1 ID EX MEM WB _"}, {}},
     {{"IF0 IF1 ID EX MEM WB _"}, {}}},

    {"ArithmeticDistance1",
     {"R1 <- R2 + R3", "R4 <- R1 + R5"},
     {{"IF ID EX MEM WB _ . . .", ". IF ID A* A* EX MEM WB _"}, {}},
     {{"IF ID EX MEM WB _ .", ". IF ID EX MEM WB _"}, {{5, "i1 EX/MEM -> i2 EX"}}},
     {{"IF0 IF1 ID EX MEM WB _ . . .", ". IF0 IF1 ID A* A* EX MEM WB _"}, {}},
     {{"IF0 IF1 ID EX MEM WB _ .", ". IF0 IF1 ID EX MEM WB _"}, {{6, "i1 EX/MEM -> i2 EX"}}}},

    {"ArithmeticDistance2",
     {"R1 <- R2 + R3", "R7 <- R8 + R9", "R4 <- R1 + R5"},
     {{"IF ID EX MEM WB _ . . .", ". IF ID EX MEM WB _ . .", ". . IF ID A* EX MEM WB _"}, {}},
     {{"IF ID EX MEM WB _ . .", ". IF ID EX MEM WB _ .", ". . IF ID EX MEM WB _"},
      {{6, "i1 MEM/WB -> i3 EX"}}},
     {{"IF0 IF1 ID EX MEM WB _ . . .", ". IF0 IF1 ID EX MEM WB _ . .",
       ". . IF0 IF1 ID A* EX MEM WB _"},
      {}},
     {{"IF0 IF1 ID EX MEM WB _ . .", ". IF0 IF1 ID EX MEM WB _ .", ". . IF0 IF1 ID EX MEM WB _"},
      {{7, "i1 MEM/WB -> i3 EX"}}}},

    {"ArithmeticDistance3",
     {"R1 <- R2 + R3", "R7 <- R8 + R9", "R10 <- R11 + R12", "R4 <- R1 + R5"},
     {{"IF ID EX MEM WB _ . . .", ". IF ID EX MEM WB _ . .", ". . IF ID EX MEM WB _ .",
       ". . . IF ID EX MEM WB _"},
      {}},
     {{"IF ID EX MEM WB _ . . .", ". IF ID EX MEM WB _ . .", ". . IF ID EX MEM WB _ .",
       ". . . IF ID EX MEM WB _"},
      {}},
     {{"IF0 IF1 ID EX MEM WB _ . . .", ". IF0 IF1 ID EX MEM WB _ . .",
       ". . IF0 IF1 ID EX MEM WB _ .", ". . . IF0 IF1 ID EX MEM WB _"},
      {}},
     {{"IF0 IF1 ID EX MEM WB _ . . .", ". IF0 IF1 ID EX MEM WB _ . .",
       ". . IF0 IF1 ID EX MEM WB _ .", ". . . IF0 IF1 ID EX MEM WB _"},
      {}}},

    // The base register of a memory operand waits for the register file like
    // any operand, and is never forwarded.
    {"BaseRegister",
     {"R1 <- R2 + R3", "R4 <- MEM[R1+8]"},
     {{"IF ID EX MEM WB _ . . .", ". IF ID A* A* EX MEM WB _"}, {}},
     {{"IF ID EX MEM WB _ .", ". IF ID EX MEM WB _"}, {}},
     {{"IF0 IF1 ID EX MEM WB _ . . .", ". IF0 IF1 ID A* A* EX MEM WB _"}, {}},
     {{"IF0 IF1 ID EX MEM WB _ .", ". IF0 IF1 ID EX MEM WB _"}, {}}},

    {"LoadUse",
     {"R1 <- MEM[R2+8]", "R4 <- R1 + R5"},
     {{"IF ID EX MEM WB _ . . .", ". IF ID A* A* EX MEM WB _"}, {}},
     {{"IF ID EX MEM WB _ . .", ". IF ID A* EX MEM WB _"}, {{5, "i1 MEM/WB -> i2 EX"}}},
     {{"IF0 IF1 ID EX MEM WB _ . . .", ". IF0 IF1 ID A* A* EX MEM WB _"}, {}},
     {{"IF0 IF1 ID EX MEM WB _ . .", ". IF0 IF1 ID A* EX MEM WB _"}, {{6, "i1 MEM/WB -> i2 EX"}}}},

    // A store's base register read as the second source: the store counts as a
    // memory instruction, whose value is forwarded only after MEM.
    {"StoreBaseRegisterRead",
     {"MEM[R1+0] <- R2", "R3 <- R4 + R1"},
     {{"IF ID EX MEM WB _ . . .", ". IF ID A* A* EX MEM WB _"}, {}},
     {{"IF ID EX MEM WB _ . .", ". IF ID A* EX MEM WB _"}, {{5, "i1 MEM/WB -> i2 EX"}}},
     {{"IF0 IF1 ID EX MEM WB _ . . .", ". IF0 IF1 ID A* A* EX MEM WB _"}, {}},
     {{"IF0 IF1 ID EX MEM WB _ . .", ". IF0 IF1 ID A* EX MEM WB _"}, {{6, "i1 MEM/WB -> i2 EX"}}}},

    {"LoadDistance2",
     {"R1 <- MEM[R2+8]", "R7 <- R8 + R9", "R4 <- R1 + R5"},
     {{"IF ID EX MEM WB _ . . .", ". IF ID EX MEM WB _ . .", ". . IF ID A* EX MEM WB _"}, {}},
     {{"IF ID EX MEM WB _ . .", ". IF ID EX MEM WB _ .", ". . IF ID EX MEM WB _"}, {}},
     {{"IF0 IF1 ID EX MEM WB _ . . .", ". IF0 IF1 ID EX MEM WB _ . .",
       ". . IF0 IF1 ID A* EX MEM WB _"},
      {}},
     {{"IF0 IF1 ID EX MEM WB _ . .", ". IF0 IF1 ID EX MEM WB _ .", ". . IF0 IF1 ID EX MEM WB _"},
      {}}},

    // Two links: the arithmetic producer two places ahead is ready, the load
    // just ahead stalls; on release both lines are written, in link order.
    {"ArithmeticAndLoadProducers",
     {"R1 <- R2 + R3", "R6 <- MEM[R7+0]", "R4 <- R1 + R6"},
     {{"IF ID EX MEM WB _ . . . .", ". IF ID EX MEM WB _ . . .", ". . IF ID A* A* EX MEM WB _"},
      {}},
     {{"IF ID EX MEM WB _ . . .", ". IF ID EX MEM WB _ . .", ". . IF ID A* EX MEM WB _"},
      {{6, "i1 MEM/WB -> i3 EX"}, {6, "i2 MEM/WB -> i3 EX"}}},
     {{"IF0 IF1 ID EX MEM WB _ . . . .", ". IF0 IF1 ID EX MEM WB _ . . .",
       ". . IF0 IF1 ID A* A* EX MEM WB _"},
      {}},
     {{"IF0 IF1 ID EX MEM WB _ . . .", ". IF0 IF1 ID EX MEM WB _ . .",
       ". . IF0 IF1 ID A* EX MEM WB _"},
      {{7, "i1 MEM/WB -> i3 EX"}, {7, "i2 MEM/WB -> i3 EX"}}}},

    // Each instruction reads the result of every one before it.
    {"EightTimesR1",
     EightTimesR1,
     {{"IF ID EX MEM WB _ . . . . . . . . . . . . . . . . . . . . .",
       ". IF ID A* A* EX MEM WB _ . . . . . . . . . . . . . . . . . .",
       ". . IF F* F* ID A* A* EX MEM WB _ . . . . . . . . . . . . . . .",
       ". . . . . IF F* F* ID A* A* EX MEM WB _ . . . . . . . . . . . .",
       ". . . . . . . . IF F* F* ID A* A* EX MEM WB _ . . . . . . . . .",
       ". . . . . . . . . . . IF F* F* ID A* A* EX MEM WB _ . . . . . .",
       ". . . . . . . . . . . . . . IF F* F* ID A* A* EX MEM WB _ . . .",
       ". . . . . . . . . . . . . . . . . IF F* F* ID A* A* EX MEM WB _"},
      {}},
     {{"IF ID EX MEM WB _ . . . . . . .", ". IF ID EX MEM WB _ . . . . . .",
       ". . IF ID EX MEM WB _ . . . . .", ". . . IF ID EX MEM WB _ . . . .",
       ". . . . IF ID EX MEM WB _ . . .", ". . . . . IF ID EX MEM WB _ . .",
       ". . . . . . IF ID EX MEM WB _ .", ". . . . . . . IF ID EX MEM WB _"},
      {{5, "i1 EX/MEM -> i2 EX"},
       {6, "i1 MEM/WB -> i3 EX"},
       {6, "i2 EX/MEM -> i3 EX"},
       {7, "i2 MEM/WB -> i4 EX"},
       {7, "i3 EX/MEM -> i4 EX"},
       {8, "i3 MEM/WB -> i5 EX"},
       {8, "i4 EX/MEM -> i5 EX"},
       {9, "i4 MEM/WB -> i6 EX"},
       {9, "i5 EX/MEM -> i6 EX"},
       {10, "i5 MEM/WB -> i7 EX"},
       {10, "i6 EX/MEM -> i7 EX"},
       {11, "i6 MEM/WB -> i8 EX"},
       {11, "i7 EX/MEM -> i8 EX"}}},
     {{"IF0 IF1 ID EX MEM WB _ . . . . . . . . . . . . . . . . . . . . .",
       ". IF0 IF1 ID A* A* EX MEM WB _ . . . . . . . . . . . . . . . . . .",
       ". . IF0 IF1 F* F* ID A* A* EX MEM WB _ . . . . . . . . . . . . . . .",
       ". . . IF0 F* F* IF1 F* F* ID A* A* EX MEM WB _ . . . . . . . . . . . .",
       ". . . . . . IF0 F* F* IF1 F* F* ID A* A* EX MEM WB _ . . . . . . . . .",
       ". . . . . . . . . IF0 F* F* IF1 F* F* ID A* A* EX MEM WB _ . . . . . .",
       ". . . . . . . . . . . . IF0 F* F* IF1 F* F* ID A* A* EX MEM WB _ . . .",
       ". . . . . . . . . . . . . . . IF0 F* F* IF1 F* F* ID A* A* EX MEM WB _"},
      {}},
     {{"IF0 IF1 ID EX MEM WB _ . . . . . . .", ". IF0 IF1 ID EX MEM WB _ . . . . . .",
       ". . IF0 IF1 ID EX MEM WB _ . . . . .", ". . . IF0 IF1 ID EX MEM WB _ . . . .",
       ". . . . IF0 IF1 ID EX MEM WB _ . . .", ". . . . . IF0 IF1 ID EX MEM WB _ . .",
       ". . . . . . IF0 IF1 ID EX MEM WB _ .", ". . . . . . . IF0 IF1 ID EX MEM WB _"},
      {{6, "i1 EX/MEM -> i2 EX"},
       {7, "i1 MEM/WB -> i3 EX"},
       {7, "i2 EX/MEM -> i3 EX"},
       {8, "i2 MEM/WB -> i4 EX"},
       {8, "i3 EX/MEM -> i4 EX"},
       {9, "i3 MEM/WB -> i5 EX"},
       {9, "i4 EX/MEM -> i5 EX"},
       {10, "i4 MEM/WB -> i6 EX"},
       {10, "i5 EX/MEM -> i6 EX"},
       {11, "i5 MEM/WB -> i7 EX"},
       {11, "i6 EX/MEM -> i7 EX"},
       {12, "i6 MEM/WB -> i8 EX"},
       {12, "i7 EX/MEM -> i8 EX"}}}},
};

// googletest finds this by argument-dependent lookup, so it must stay in the same namespace as
// RunCase. Without it a failure would print the parameter as raw bytes.
void PrintTo(const RunCase& runCase, std::ostream* out) {
    *out << runCase.name;
}

// The same wording as in the test name, so a printed parameter can be matched to its test.
void PrintTo(const Config& config, std::ostream* out) {
    *out << ConfigName(config);
}

// Combined with RunCases, every program runs under each of these, so a new configuration also
// needs its own expectation in RunCase and a branch in RunCase::For.
const Config Configs[] = {{PipeKind::SimplePipe, false},
                          {PipeKind::SimplePipe, true},
                          {PipeKind::SplitFetchPipe, false},
                          {PipeKind::SplitFetchPipe, true}};

// Each parameter pairs one program with one configuration. The accessors return references into
// the parameter that googletest keeps for the duration of the test, so nothing is copied.
class CompleteRun : public testing::TestWithParam<std::tuple<RunCase, Config>> {
protected:
    const RunCase& Case() const { return std::get<0>(GetParam()); }
    const Config& Conf() const { return std::get<1>(GetParam()); }
    const Expected& Want() const { return Case().For(Conf()); }
};

// Every step writes exactly the next column of the finished chart, and the
// run is complete with its last " ".
TEST_P(CompleteRun, EachStepWritesTheNextColumn) {
    Machine m(Conf(), Case().program);
    // The number of steps comes from the expected chart, not from the session, so a run that ends
    // too early or too late fails instead of setting its own length.
    const int columns = ColumnsOf(Want().rows);
    for (int step = 1; step <= columns; ++step) {
        // Checked before every step, including the last, and again as true after the loop.
        // Together they pin completion to the very step that writes the last cell.
        EXPECT_FALSE(m.session.RunComplete()) << "before step " << step;
        m.session.Step();
        EXPECT_EQ(m.session.Chart().ColumnCount(), step);
        // After step n the chart has n columns, so the finished chart cut to n columns is the full
        // expectation. This also shows that a step leaves earlier columns as they were.
        EXPECT_EQ(m.Rows(), Prefix(Want().rows, step)) << "after step " << step;
        EXPECT_EQ(m.Log(), LogAfter(Want().log, step)) << "after step " << step;
        ExpectNumbersMatchRows(m.session.Chart(), m.session.Store().instrCount, step);
    }
    EXPECT_TRUE(m.session.RunComplete());
}

TEST_P(CompleteRun, StepsAfterTheLastCellChangeNothing) {
    Machine m(Conf(), Case().program);
    // There is no step limit here: the loop relies on RunComplete turning true, which
    // EachStepWritesTheNextColumn checks for the same parameters.
    while (!m.session.RunComplete())
        m.session.Step();
    // A copy, not a reference; otherwise the last comparison would set the chart against itself
    // and pass whatever the extra steps did.
    const ChartData finished = m.session.Chart();
    m.Steps(3);
    EXPECT_EQ(m.Rows(), Want().rows);
    EXPECT_EQ(m.session.Chart(), finished);
}

// "Eredmény törlése" after any step, including those in which an instruction
// is frozen in a fetch stage or its fetch is put off, restarts the same run.
TEST_P(CompleteRun, ClearedMidRunRedrawsTheSameRun) {
    const int columns = ColumnsOf(Want().rows);
    // Stops one short of the full width, so the clear falls on an unfinished run each time.
    for (int clearedAfter = 1; clearedAfter < columns; ++clearedAfter) {
        // A new machine per round, so that a fault left by one clear cannot hide or cause a
        // failure in the next.
        Machine m(Conf(), Case().program);
        m.Steps(clearedAfter);
        // Clears the chart, the log and the fetch count but keeps the analysis: the steps below
        // run without another DetermineDependencies. Switching the pipe differs in this, as it
        // drops the analysis as well.
        m.session.ClearResult();
        EXPECT_EQ(m.session.Chart().ColumnCount(), 0);
        EXPECT_TRUE(m.Log().empty());
        EXPECT_EQ(m.session.Run().issuedCount, 0);
        m.Steps(columns);
        EXPECT_EQ(m.Rows(), Want().rows) << "cleared after step " << clearedAfter;
        EXPECT_EQ(m.Log(), LogAfter(Want().log, columns)) << "cleared after step " << clearedAfter;
    }
}

INSTANTIATE_TEST_SUITE_P(AllPipes, CompleteRun,
                         testing::Combine(testing::ValuesIn(RunCases), testing::ValuesIn(Configs)),
                         [](const testing::TestParamInfo<CompleteRun::ParamType>& param) {
                             // Gives names such as "WorkedExample_SimpleForwarding", which can be
                             // used in a test filter. Each pair must yield a different name, or
                             // googletest rejects the suite.
                             return std::string(std::get<0>(param.param).name) + "_" +
                                    ConfigName(std::get<1>(param.param));
                         });

// Without forwarding, i2 stalls in steps 4 and 5 and i3 is frozen in IF for both. The simple pipe
// has one fetch stage, so i4, due in step 4, cannot enter before step 6. The checks follow its
// number, at index 3, and the count of issued instructions over those steps.
TEST(VarnelStepping, PutOffFetchShowsAndRemovesTheNumberInTheSameStep) {
    Machine m({PipeKind::SimplePipe, false}, WorkedExample);
    m.Steps(3);
    EXPECT_EQ(m.session.Chart().Number(3), "");
    m.Steps(1);
    EXPECT_EQ(m.session.Chart().Number(2), "i3");
    EXPECT_EQ(m.session.Chart().Number(3), "");
    // The put-off fetch must not stay counted: with 4 here, i4 would pass for fetched and its turn
    // would be lost.
    EXPECT_EQ(m.session.Run().issuedCount, 3);
    m.Steps(1);
    EXPECT_EQ(m.session.Chart().Number(3), "");
    m.Steps(1);
    EXPECT_EQ(m.session.Chart().Number(3), "i4");
    EXPECT_EQ(m.session.Run().issuedCount, 4);
    // Five unwritten cells and then the fetch: the put-off attempts in steps 4 and 5 leave no
    // trace in the row.
    EXPECT_EQ(m.Rows()[3], ". . . . . IF");
}

// Uses a bare session because Machine would run the analysis at once.
TEST(VarnelStepping, StepBeforeAnalysisDoesNothing) {
    MessageRecorder sink;
    VarnelSession session(sink);
    session.Insert(u"R1 <- R2 + R3");
    session.Step();
    EXPECT_EQ(session.Chart().ColumnCount(), 0);
    EXPECT_EQ(session.Chart().Number(0), "");
    EXPECT_EQ(session.Run().issuedCount, 0);
    // Stage 0 is "NS", not fetched yet, in the tables of both pipes.
    EXPECT_EQ(session.Store().slots[0].stage, 0);
}

// An instruction added after "Meghatároz" must not step as if it had no
// dependencies: "Lépés" waits for a fresh analysis, which then holds it.
TEST(VarnelStepping, InsertAfterAnalysisWaitsForAFreshOne) {
    Machine m({PipeKind::SimplePipe, false}, {"R1 <- R2 + R3", "R4 <- R5 + R6"});
    m.Steps(1);
    m.session.Insert(u"R7 <- R1 + R4");
    m.Steps(3);
    // Covers two effects: the insert removed the column already drawn, and the three steps after
    // it added none.
    EXPECT_EQ(m.session.Chart().ColumnCount(), 0);
    EXPECT_TRUE(m.session.Editor().depsLines.empty());

    m.session.DetermineDependencies();
    while (!m.session.RunComplete())
        m.session.Step();
    // The new instruction reads R1 from i1 and R4 from i2, and the nearer producer decides. i2
    // writes back in step 6, so i3 is held in 5 and 6 and executes in 7. With the link to i2
    // missing there would be one "A*", with both missing none.
    EXPECT_EQ(m.Rows()[2], ". . IF ID A* A* EX MEM WB _");
}

// Switched on while an instruction shows "A*": it is released by the next
// step, and the run goes on exactly as one with forwarding from the start.
TEST(VarnelStepping, ForwardingSwitchedOnDuringAStall) {
    Machine m({PipeKind::SimplePipe, false}, WorkedExample);
    // Step 4 is the first of the two stall cycles that i2 would have without forwarding.
    m.Steps(4);
    EXPECT_EQ(m.Rows()[1], ". IF ID A*");
    m.session.SetForwarding(true);
    // Four steps plus these six make the ten columns of the forwarding run. i1 reaches WB in step
    // 5, so i2 takes the value from MEM/WB and executes then instead of in step 6.
    m.Steps(6);
    EXPECT_EQ(m.Rows(), (std::vector<std::string>{
                            "IF ID EX MEM WB _ . . . .", ". IF ID A* EX MEM WB _ . .",
                            ". . IF F* ID EX MEM WB _ .", ". . . . IF ID EX MEM WB _"}));
    EXPECT_EQ(m.Log(), (std::vector<std::string>{"i1 MEM/WB -> i2 EX", "i2 EX/MEM -> i3 EX"}));
}

// Switched off after the load's value was forwarded: from then on every reader
// waits for the register file, and the chart written so far stays.
TEST(VarnelStepping, ForwardingSwitchedOffMidRun) {
    Machine m({PipeKind::SimplePipe, true}, WorkedExample);
    // In step 5 the load's value is forwarded and logged, and i2 shows EX while i3 is in ID.
    m.Steps(5);
    m.session.SetForwarding(false);
    m.Steps(7);
    EXPECT_TRUE(m.session.RunComplete());
    // i3 now waits for i2 to write back in step 7, so it shows "A*" in 6 and 7 and EX in 8; with
    // forwarding it would have executed in 6. i4 is frozen for the same two steps, which makes the
    // run twelve columns long, 5 + 7.
    EXPECT_EQ(m.Rows(), (std::vector<std::string>{"IF ID EX MEM WB _ . . . . . .",
                                                  ". IF ID A* EX MEM WB _ . . . .",
                                                  ". . IF F* ID A* A* EX MEM WB _ .",
                                                  ". . . . IF F* F* ID EX MEM WB _"}));
    // The second line of the forwarding run is absent, because i3 now reads the register file.
    EXPECT_EQ(m.Log(), (std::vector<std::string>{"i1 MEM/WB -> i2 EX"}));
}

// A session's language reaches every text it makes, and only its texts: the
// boxes, the load's rejected lines, a cell's reason and the run's report.
TEST(VarnelLanguage, EveryTextTheSessionMakesFollowsItsLanguage) {
    MessageRecorder sink;
    VarnelSession session(sink);
    // Hungarian is the starting language, so a session that is never told otherwise makes
    // Hungarian texts.
    EXPECT_EQ(session.Language(), Lang::Hu);
    session.SetLanguage(Lang::En);
    EXPECT_EQ(session.Language(), Lang::En);

    session.Insert(u"R1 <- R2 / R3");
    // -1 stands for no choice, so the move has a target but no source and is refused with the
    // second message.
    session.ChooseMoveFrom(-1);
    session.ChooseMoveTo(0);
    using testing_support::Message;
    EXPECT_EQ(sink.messages,
              (std::vector<Message>{{"ERROR", "Operation not allowed"},
                                    {"ERROR", "Choose both instructions to make a move!"}}));

    // Takes numbered lines with CRLF ends. The third line is refused because its operand is a bare
    // number; the refusal goes into the report's errors, and the two good lines are still loaded
    // and run below.
    const LoadReport report =
        session.Load(" i1 R1 <- MEM[R2+0]\r\n i2 R3 <- R1 + R4\r\n i3 R5 <- 7\r\n");
    // ASSERT, not EXPECT: the next line indexes the first error and must not be reached with an
    // empty list.
    ASSERT_EQ(report.errors.size(), 1u);
    EXPECT_EQ(report.errors[0].message, "Type error: result/operand 1");

    session.DetermineDependencies();
    session.RunToEnd();
    const RunReport run = session.Report(session.Chart().ColumnCount(), report.errors);
    EXPECT_EQ(run.lang, Lang::En);
    // Both indices count from 0, while the text counts from 1: row 1 is i2 and column 3 is cycle
    // 4, its one "A*". It executes in cycle 5, the cycle named in the text. Forwarding was not set
    // in this test, so the wording also shows that a new session forwards.
    EXPECT_EQ(session.ExplainCell(1, 3),
              "i2 waits: i1 produces R1, forwarded from the MEM/WB register. (until cycle 5)");
    const std::string english = RenderRunText(run);
    EXPECT_NE(english.find("Data dependencies:\n"), std::string::npos) << english;

    // Back in Hungarian the same run reads as before; the machine is untouched.
    session.SetLanguage(Lang::Hu);
    // No step lies between the two calls, so the reason is worded when it is asked for and not
    // stored in one language during the run.
    EXPECT_EQ(session.ExplainCell(1, 3),
              "i2 vár: az R1 értékét i1 adja, továbbítás a MEM/WB regiszterből. (az 5. ciklusig)");
    const std::string hungarian = RenderRunText(session.Report(run.steps, report.errors));
    EXPECT_NE(hungarian.find("Adatfüggések:\n"), std::string::npos) << hungarian;
    // The block before the first blank line must be identical in both languages. If there were no
    // blank line, substr would take the whole text and the differing headings would fail the
    // check.
    EXPECT_EQ(hungarian.substr(0, hungarian.find("\n\n")), english.substr(0, english.find("\n\n")));
}

TEST(VarnelPipeType, TablesOfBothPipes) {
    using enum StageRole;
    // Lists the stage index of each role. The roles are named in the order of StageRole, so the
    // result can be compared with the numbers in the table definitions directly.
    const auto stages = [](const StageTables& t) {
        std::vector<int> at;
        for (StageRole role :
             {FirstFetch, LastFetch, Decode, Execute, Memory, WriteBack, Finished, Stalled, Frozen})
            at.push_back(t.Stage(role));
        return at;
    };
    const StageTables& split = TablesOf(PipeKind::SplitFetchPipe);
    // Lists the names by stage index, starting with stage 0, so both the order and the number of
    // stages are checked.
    const auto names = [](const StageTables& t) {
        std::vector<std::string_view> all;
        for (std::size_t s = 0; s < t.cells.size(); ++s)
            all.push_back(t.Name(static_cast<int>(s)));
        return all;
    };
    EXPECT_EQ(names(split), (std::vector<std::string_view>{"NS", "IF0", "IF1", "ID", "EX", "MEM",
                                                           "WB", " ", "A*", "F*"}));
    EXPECT_EQ(stages(split), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));

    const StageTables& simple = TablesOf(PipeKind::SimplePipe);
    // The finished stage is named by one blank, not by an empty string, which would read as an
    // unwritten cell.
    EXPECT_EQ(names(simple), (std::vector<std::string_view>{"NS", "IF", "ID", "EX", "MEM", "WB",
                                                            " ", "A*", "F*"}));
    // The single IF is both the first and the last fetch stage, so 1 appears twice and every later
    // role sits one lower than in the split pipe.
    EXPECT_EQ(stages(simple), (std::vector<int>{1, 1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(VarnelPipeType, SessionStartsWithTheSimplePipe) {
    MessageRecorder sink;
    VarnelSession session(sink);
    EXPECT_EQ(session.Pipe(), PipeKind::SimplePipe);
    // Compares addresses, not contents: the session must hand out the shared table itself and not
    // a copy.
    EXPECT_EQ(&session.Tables(), &TablesOf(PipeKind::SimplePipe));
}

// A switch keeps the program and clears its run and analysis: "Lépés" waits
// for a fresh "Meghatároz", and the run then reads as in a session that only
// ever had the new pipe.
TEST(VarnelPipeType, SwitchKeepsTheProgramAndTheNextRunUsesTheNewNames) {
    Machine m({PipeKind::SimplePipe, true}, WorkedExample);
    m.Steps(3);
    // Copied before the switch, since the session's own editor state is changed by it.
    const EditorState before = m.session.Editor();
    m.session.SetPipeType(PipeKind::SplitFetchPipe);
    EXPECT_EQ(m.session.Pipe(), PipeKind::SplitFetchPipe);
    EXPECT_EQ(m.session.Store().instrCount, WorkedExample.size());
    EXPECT_EQ(m.session.Editor().memoLines, before.memoLines);
    EXPECT_EQ(m.session.Editor().listItems, before.listItems);
    EXPECT_FALSE(m.session.Run().depsReady);
    EXPECT_EQ(m.session.Run().issuedCount, 0);
    EXPECT_EQ(m.session.Chart().ColumnCount(), 0);
    EXPECT_EQ(m.session.Chart().Number(0), "");
    EXPECT_TRUE(m.session.Editor().depsLines.empty());
    // The analysis is gone, so this step must leave the chart empty; the program alone is not
    // enough to run.
    m.session.Step();
    EXPECT_EQ(m.session.Chart().ColumnCount(), 0);

    m.session.DetermineDependencies();
    m.Steps(2);
    // Two steps bring the first instruction through both fetch stages, which shows that the new
    // names are in use.
    EXPECT_EQ(m.Rows()[0], "IF0 IF1");

    // Back to the simple pipe, a run with holds reads exactly as in a session
    // that never used the split pipe.
    m.session.SetPipeType(PipeKind::SimplePipe);
    EXPECT_EQ(m.session.Chart().ColumnCount(), 0);
    m.session.DetermineDependencies();
    Machine fresh({PipeKind::SimplePipe, true}, WorkedExample);
    // Pointers, because a list of Machine values would step copies and leave the two sessions
    // compared below unfinished.
    for (Machine* run : {&m, &fresh})
        while (!run->session.RunComplete())
            run->session.Step();
    // Four rows, one for each instruction of WorkedExample.
    EXPECT_EQ(RenderChartTable(m.session.Chart(), 4, m.session.Chart().ColumnCount()),
              RenderChartTable(fresh.session.Chart(), 4, fresh.session.Chart().ColumnCount()));
    // Makes sure that the compared runs really contained a hold. The held stages have different
    // numbers in the two pipes, 7 and 8 against 8 and 9, so a number left over from the split pipe
    // would show up in such a run.
    EXPECT_NE(m.Rows()[2].find("F*"), std::string::npos);
    EXPECT_EQ(m.Log(), fresh.Log());
    EXPECT_TRUE(m.sink.messages.empty());
}

} // namespace
} // namespace tesmarin::varnel
