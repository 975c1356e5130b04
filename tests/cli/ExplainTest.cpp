// Why every held cell is held and the run's figures, as the tool prints them:
// the JSON keys "why" and "stats" checked against the chart and log of the
// same document, and the text of "--explain" checked against the JSON, over
// generated programs in every machine mode, complete and part-way.
#include "chart/Explain.h"

#include "ToolRun.h"
#include "model/Texts.h"
#include "support/JsonReader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <initializer_list>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace tesmarin::cli {
namespace {

using Kind = JsonValue::Kind;

// One machine setting under which the generated programs are run. The two flags restate what the
// arguments select, so that the expectations can branch on them without reading the option
// strings; change them together with the arguments.
struct Mode {
    const char* name;
    std::vector<std::string> args; ///< run's options before --format and the file
    bool varnel;
    bool forwarding;
};

// The name becomes the suffix of the test's name, so it has to be unique and made of letters,
// digits or underscores, as GoogleTest requires. The forwarding flag of the Moskar row has no
// effect, because ExpectedExplanation reads that flag only for a Varnel mode.
const Mode Modes[] = {
    {"VarnelSimpleOn", {"run", "--pipe", "simple", "--forwarding", "on"}, true, true},
    {"VarnelSimpleOff", {"run", "--pipe", "simple", "--forwarding", "off"}, true, false},
    {"VarnelSplitOn", {"run", "--pipe", "split", "--forwarding", "on"}, true, true},
    {"VarnelSplitOff", {"run", "--pipe", "split", "--forwarding", "off"}, true, false},
    {"Moskar", {"run", "--sim", "moskar"}, false, true},
};

// Works on its own copy of the arguments, so one mode's list can be extended again and again for
// the different runs of a program.
std::vector<std::string> With(std::vector<std::string> args,
                              std::initializer_list<std::string> more) {
    args.insert(args.end(), more);
    return args;
}

/// A program file of 1..8 lines over a few registers, so that most
/// instructions depend on one another; Moskar gets D registers and units too.
std::string RandomProgram(std::mt19937& random, bool moskar) {
    // Draws one item by the remainder of the next random number and returns it as a string of its
    // own, so nothing refers to the braced list once the call is over.
    const auto pick = [&random](std::initializer_list<const char*> items) {
        return std::string(*(items.begin() + random() % items.size()));
    };
    const auto reg = [&]() {
        // For Varnel the first operand is false and no random number is spent on the choice. The
        // two machines therefore take different programs from the same seed.
        if (moskar && random() % 2 == 0)
            return pick({"D1", "D2", "D3"});
        return pick({"R1", "R2", "R3", "R4"});
    };
    const auto mem = [&]() {
        return "MEM[" + pick({"R1", "R2", "R3"}) + pick({"", "+8", "-4"}) + "]";
    };
    std::string file;
    const int lines = 1 + static_cast<int>(random() % 8);
    for (int k = 1; k <= lines; ++k) {
        std::string line;
        // Two of the four values give memory instructions, one a store and one a load; the other
        // two both reach the default branch, so about half of the lines are arithmetic.
        switch (random() % 4) {
        case 0:
            line = mem() + " <- " + reg();
            break;
        case 1:
            line = reg() + " <- " + mem();
            break;
        default: {
            // The destination is drawn first because it decides which register set both operands
            // come from. A destination of D2 gives a line such as "D2 <- D1 * D3".
            std::string dest = reg();
            // A D register takes D operands, an R register R operands.
            const bool isFloat = dest[0] == 'D';
            const auto operand = [&]() {
                return isFloat ? pick({"D1", "D2", "D3"}) : pick({"R1", "R2", "R3", "R4"});
            };
            line = dest + " <- " + operand() + " " + pick({"+", "-", "*"}) + " " + operand();
        }
        }
        // The label counts from 1, so the instruction in chart row r is i(r + 1). The expectations
        // below rely on this when they build "i" + (row + 1).
        file += " i" + std::to_string(k) + " " + line + "\r\n";
    }
    return file;
}

// The two marks of a held cell. The chart walk, the check of where a hold ends and the match
// between "why" and the chart all go through this test, so a new kind of hold mark has to be added
// here.
bool IsHold(const JsonValue& cell) {
    return cell.string == "A*" || cell.string == "F*";
}

/// The highest cycle whose column holds a stage or a hold in some row.
int CyclesShown(const JsonValue& chart) {
    // Columns count from 0 and cycles from 1, hence the + 1: a last stage at index 8 gives 9
    // cycles. A cell of one space marks a finished instruction and is passed over like an empty
    // one, otherwise the column after the last stage would count as a cycle.
    int cycles = 0;
    for (const JsonValue& row : chart.items)
        for (std::size_t c = 0; c < row.items.size(); ++c)
            if (!row.items[c].string.empty() && row.items[c].string != " ")
                cycles = std::max(cycles, static_cast<int>(c) + 1);
    return cycles;
}

// Keeps the members in their order, so comparing the result with a list checks the order of the
// keys as well as their names, and also that there is no extra key.
std::vector<std::string> Keys(const JsonValue& object) {
    std::vector<std::string> keys;
    for (const auto& member : object.members)
        keys.push_back(member.first);
    return keys;
}

// Drops the fraction, so that 9.0 reads "9" as the tool prints a count. It suits whole figures
// only; the cycles per instruction are formatted separately.
std::string Number(const JsonValue& value) {
    return std::to_string(static_cast<long long>(value.number));
}

/// One reason: its fields in order, each filled exactly when its kind fills it.
void ExpectReason(const JsonValue& why, const JsonValue& chart, std::size_t row, std::size_t col,
                  bool complete) {
    SCOPED_TRACE("i" + std::to_string(row + 1) + " cycle " + std::to_string(col + 1));
    // Has to come before the lookups below: once the keys are known to be there, the pointers that
    // Find returns can be followed without a test for null.
    ASSERT_EQ(Keys(why), (std::vector<std::string>{"kind", "by", "register", "via", "stage",
                                                   "until", "text"}));
    const std::string kind = why.Find("kind")->string;
    const bool raw = kind == "raw";
    const bool occupied = kind == "occupied";
    ASSERT_TRUE(raw || kind == "war" || kind == "waw" || occupied) << kind;

    const JsonValue& by = *why.Find("by");
    ASSERT_EQ(by.kind, Kind::Number);
    // The instruction waited for is given by its number from 1 to the count of rows, and an
    // instruction cannot be held by itself. Row index 1 is i2, so "by" must differ from 2 there.
    EXPECT_GE(by.number, 1);
    EXPECT_LE(by.number, static_cast<double>(chart.items.size()));
    EXPECT_NE(by.number, static_cast<double>(row + 1));

    const JsonValue& reg = *why.Find("register");
    // An occupied stage is waited for without any register being involved, so the register is null
    // for that kind and a name such as "R3" for the other three.
    EXPECT_EQ(reg.kind, occupied ? Kind::Null : Kind::String);
    if (!occupied) {
        EXPECT_TRUE(reg.string.size() >= 2 && (reg.string[0] == 'R' || reg.string[0] == 'D'))
            << reg.string;
    }
    // Only a raw reason names where the value comes from; a raw reason names a
    // stage only when it waits for a store to pass it.
    if (!raw) {
        EXPECT_EQ(why.Find("via")->kind, Kind::Null);
        EXPECT_EQ(why.Find("stage")->kind, occupied ? Kind::String : Kind::Null);
    }

    // The hold ends in the first later cycle whose cell is not a hold.
    const JsonValue& until = *why.Find("until");
    // In a complete run each hold has come to an end, so its end must be known. In a part-way run
    // the field may be null, and the checks below are then passed over.
    if (complete) {
        ASSERT_EQ(until.kind, Kind::Number);
    }
    if (until.kind == Kind::Number) {
        // Turns the cycle number into a column index. A hold at index 3 with "until" 6 gives end
        // 5: the cells at 3 and 4 must be holds and the one at 5 must not.
        const auto end = static_cast<std::size_t>(until.number) - 1;
        const JsonValue& cells = chart.items[row];
        ASSERT_GT(end, col);
        // The chart of a part-way run can stop before the cycle in which the hold ends, so that
        // cell is looked at only if the row reaches it. The loop below is cut off at the row's
        // length for the same reason.
        if (end < cells.items.size()) {
            EXPECT_FALSE(IsHold(cells.items[end]));
        }
        for (std::size_t c = col; c < std::min(end, cells.items.size()); ++c)
            EXPECT_TRUE(IsHold(cells.items[c])) << "cycle " << c + 1;
    }

    EXPECT_TRUE(why.Find("text")->string.starts_with("i" + std::to_string(row + 1) + " vár: "))
        << why.Find("text")->string;
}

/// Of a complete run: a reason says "továbbítás" exactly when it waits for a
/// value through a pipeline register and the log has the line of its
/// producer, that register and its reader.
void ExpectForwardingAsTheLogHasIt(const JsonValue& why, const JsonValue& log, std::size_t row) {
    const std::string& text = why.Find("text")->string;
    const JsonValue& via = *why.Find("via");
    const bool says = text.find("továbbítás") != std::string::npos;
    // A raw reason names a stage only when it waits for a store to pass it.
    if (via.kind != Kind::String || why.Find("stage")->kind != Kind::Null) {
        EXPECT_FALSE(says) << text;
        return;
    }
    // Builds the start of a log line, for example "i1 EX/MEM -> i2 ". The closing space matters:
    // without it a search for reader i1 would also accept a line about i10.
    const std::string line =
        "i" + Number(*why.Find("by")) + " " + via.string + " -> i" + std::to_string(row + 1) + " ";
    const bool logged = std::any_of(log.items.begin(), log.items.end(),
                                    [&](const JsonValue& l) { return l.string.starts_with(line); });
    // Compares both ways: a text that claims a forwarding missing from the log fails, and so does
    // a logged forwarding that the text leaves out.
    EXPECT_EQ(says, logged) << text;
}

/// "why" against the chart, and "stats" against the chart, log and numbers.
void ExpectWhyAndStats(const JsonValue& doc, const Mode& mode) {
    const JsonValue& chart = *doc.Find("chart");
    const JsonValue& why = *doc.Find("why");
    const JsonValue& stats = *doc.Find("stats");
    const std::size_t rows = chart.items.size();

    // An instruction that has not been fetched yet has an empty entry in "numbers", so the filled
    // entries are the fetched ones.
    int fetched = 0;
    for (const JsonValue& number : doc.Find("numbers")->items)
        fetched += number.string.empty() ? 0 : 1;
    // A finished instruction has one cell holding a single space, so counting these cells over the
    // whole chart counts the finished instructions.
    int finished = 0;
    for (const JsonValue& row : chart.items)
        for (const JsonValue& cell : row.items)
            finished += cell.string == " " ? 1 : 0;
    // Both counts must reach the number of rows. With no rows at all both are 0 and the run counts
    // as complete, which is why the check of "cpi" below also asks for a finished instruction.
    const bool complete = fetched == static_cast<int>(rows) && finished == static_cast<int>(rows);

    // "why" has the same shape as the chart, one entry for each cell. The sizes are asserted first
    // because the same indexes are then used in both.
    ASSERT_EQ(why.items.size(), rows);
    std::map<std::string, int> kinds;
    for (std::size_t r = 0; r < rows; ++r) {
        const JsonValue& cells = chart.items[r];
        ASSERT_EQ(why.items[r].items.size(), cells.items.size()) << "row " << r + 1;
        for (std::size_t c = 0; c < cells.items.size(); ++c) {
            const JsonValue& reason = why.items[r].items[c];
            // Demands a reason for each held cell and no reason object for any other cell, so
            // neither a forgotten nor a surplus reason passes.
            ASSERT_EQ(reason.kind == Kind::Object, IsHold(cells.items[c]))
                << "i" << r + 1 << " cycle " << c + 1 << ": " << cells.items[c].string;
            if (reason.kind != Kind::Object)
                continue;
            ExpectReason(reason, chart, r, c, complete);
            if (complete)
                ExpectForwardingAsTheLogHasIt(reason, *doc.Find("log"), r);
            // Counts the held cells by kind. One hold that lasts three cycles adds 3, because the
            // figures count waiting cycles and not separate waits.
            ++kinds[reason.Find("kind")->string];
        }
    }

    ASSERT_EQ(Keys(stats),
              (std::vector<std::string>{"cycles", "cycles_total", "fetched", "finished", "cpi",
                                        "raw", "war", "waw", "occupied", "forwardings",
                                        "cycles_other_forwarding", "cycles_other_pipe"}));
    const int cycles = CyclesShown(chart);
    EXPECT_EQ(stats.Find("cycles")->number, cycles);
    ASSERT_EQ(stats.Find("cycles_total")->kind, Kind::Number);
    // The total belongs to the finished run, so it may lie ahead of the cycles shown so far. Once
    // the run is complete the two must be equal.
    EXPECT_GE(stats.Find("cycles_total")->number, cycles);
    if (complete) {
        EXPECT_EQ(stats.Find("cycles_total")->number, cycles);
    }
    EXPECT_EQ(stats.Find("fetched")->number, fetched);
    EXPECT_EQ(stats.Find("finished")->number, finished);
    // A kind that did not occur has no entry in the map; the lookup creates it with 0, which is
    // the figure expected then.
    for (const char* kind : {"raw", "war", "waw", "occupied"})
        EXPECT_EQ(stats.Find(kind)->number, kinds[kind]) << kind;
    EXPECT_EQ(stats.Find("forwardings")->number,
              static_cast<double>(doc.Find("log")->items.size()));

    const JsonValue& cpi = *stats.Find("cpi");
    if (complete && finished > 0) {
        ASSERT_EQ(cpi.kind, Kind::Number);
        // The figure is rounded to two decimals: 9 cycles for 4 instructions give 2.25, and 11 for
        // 3 give 3.67. The factor 100.0 makes the division a floating-point one; with whole
        // numbers the fraction would be lost before rounding.
        EXPECT_NEAR(cpi.number, std::round(100.0 * cycles / finished) / 100, 1e-9);
    } else {
        EXPECT_EQ(cpi.kind, Kind::Null);
    }

    // Only Varnel has another forwarding setting and another pipe type to compare with.
    if (mode.varnel) {
        EXPECT_EQ(stats.Find("war")->number, 0);
        EXPECT_EQ(stats.Find("waw")->number, 0);
        EXPECT_EQ(stats.Find("cycles_other_forwarding")->kind, Kind::Number);
    } else {
        EXPECT_EQ(stats.Find("cycles_other_forwarding")->kind, Kind::Null);
        EXPECT_EQ(stats.Find("cycles_other_pipe")->kind, Kind::Null);
    }
}

// A known figure carries its unit, as in "12 ciklus"; an unknown one is replaced by the sign for
// no figure and has no unit.
std::string CycleFigure(const JsonValue& value) {
    if (value.kind == Kind::Null)
        return std::string(Text(TextId::NoFigure));
    return Number(value) + " " + std::string(Text(TextId::CycleUnit));
}

/// What "--explain" must print for the run the document describes.
std::string ExpectedExplanation(const JsonValue& doc, const Mode& mode) {
    const JsonValue& chart = *doc.Find("chart");
    const JsonValue& why = *doc.Find("why");
    std::string out = "\n" + std::string(Text(TextId::ExplainHeading)) + "\n";
    // The width of the first row is used for all rows, so the loops rely on a rectangular chart.
    // With no rows the width is 0 and just the headings and figures are printed.
    const std::size_t columns = chart.items.empty() ? 0 : chart.items[0].items.size();
    // Cycles run in the outer loop and rows in the inner one, which gives the order that
    // ExpectSortedByCycleThenRow asks of the tool. Swapping the loops would list the holds
    // instruction by instruction.
    for (std::size_t c = 0; c < columns; ++c)
        for (std::size_t r = 0; r < chart.items.size(); ++r) {
            const JsonValue& reason = why.items[r].items[c];
            if (reason.kind != Kind::Object)
                continue;
            out += "i" + std::to_string(r + 1) + "  " + std::to_string(c + 1) + "  " +
                   chart.items[r].items[c].string + "  " + reason.Find("text")->string;
            // The end of the hold is added when the document knows it; in a part-way run with an
            // open hold the line stops after the reason's text.
            if (const JsonValue& until = *reason.Find("until"); until.kind == Kind::Number)
                out += UntilText(static_cast<int>(until.number));
            out += "\n";
        }

    const JsonValue& stats = *doc.Find("stats");
    out += "\n" + std::string(Text(TextId::StatsHeading)) + "\n";
    const auto line = [&out](TextId label, const std::string& value) {
        out += std::string(Text(label)) + ": " + value + "\n";
    };
    line(TextId::StatCycles, Number(*stats.Find("cycles")));
    line(TextId::StatCyclesTotal, CycleFigure(*stats.Find("cycles_total")));
    line(TextId::StatFetched, Number(*stats.Find("fetched")));
    line(TextId::StatFinished, Number(*stats.Find("finished")));
    std::string cpi(Text(TextId::NoFigure));
    if (const JsonValue& value = *stats.Find("cpi"); value.kind == Kind::Number) {
        char text[32];
        // Two decimals are kept even for a whole value, so 3 becomes "3,00". The replacement looks
        // for a decimal point and therefore relies on the number being formatted in the C locale.
        std::snprintf(text, sizeof text, "%.2f", value.number);
        cpi = text;
        cpi.replace(cpi.find('.'), 1, ",");
    }
    line(TextId::StatCpi, cpi);
    line(TextId::StatRaw, Number(*stats.Find("raw")));
    line(TextId::StatWar, Number(*stats.Find("war")));
    line(TextId::StatWaw, Number(*stats.Find("waw")));
    line(TextId::StatOccupied, Number(*stats.Find("occupied")));
    line(TextId::StatForwardings, Number(*stats.Find("forwardings")));
    if (mode.varnel) {
        // The label names the setting that was not used: a run with forwarding is compared with
        // one without it, and the other way round.
        line(mode.forwarding ? TextId::StatWithoutForwarding : TextId::StatWithForwarding,
             CycleFigure(*stats.Find("cycles_other_forwarding")));
        line(TextId::StatOtherPipe, CycleFigure(*stats.Find("cycles_other_pipe")));
    }
    return out;
}

/// The explanation's lines come by cycle, then by row.
void ExpectSortedByCycleThenRow(const std::string& explanation) {
    std::istringstream lines(explanation);
    std::string line;
    std::getline(lines, line); // the blank line
    std::getline(lines, line); // the heading
    // Starts below the first possible pair, cycle 1 and row 1. Pairs compare by cycle first and by
    // row on a tie, and the comparison is strict, so a line printed twice fails as well.
    std::pair<int, int> last{0, 0};
    // The list of holds ends at the blank line before the figures. If nothing was held, that blank
    // line comes at once and the loop body is not entered.
    while (std::getline(lines, line) && !line.empty()) {
        int row = 0;
        int cycle = 0;
        ASSERT_EQ(std::sscanf(line.c_str(), "i%d  %d", &row, &cycle), 2) << line;
        EXPECT_LT(last, std::make_pair(cycle, row)) << line;
        last = {cycle, row};
    }
}

class ExplainEveryMode : public testing::TestWithParam<Mode> {};

TEST_P(ExplainEveryMode, WhyAndStatsAgreeWithTheChartAndTheTextWithTheJson) {
    const Mode& mode = GetParam();
    // The fixed seed gives the same programs on each run, so a failure can be repeated. Adding or
    // removing a draw in RandomProgram changes the programs that follow it.
    std::mt19937 random(20261216);
    for (int n = 0; n < 150; ++n) {
        const std::string program = RandomProgram(random, !mode.varnel);
        // From 1 to 24 steps, which stops many runs part-way. A number beyond the program's last
        // cycle is fine too: ExpectWhyAndStats finds out from the chart whether the run is
        // complete.
        const std::string steps = std::to_string(1 + random() % 24);
        SCOPED_TRACE(program);
        for (const std::vector<std::string>& run :
             {mode.args, With(mode.args, {"--steps", steps})}) {
            // The list with the step option is longer than the mode's own, which is how the trace
            // tells the two runs apart.
            SCOPED_TRACE(run.size() == mode.args.size() ? "complete" : "after " + steps + " steps");
            const ToolResult json = RunInProcess(With(run, {"--format", "json", "-"}), program);
            ASSERT_EQ(json.status, ExitStatus::Done);
            const JsonValue doc = Json(json);
            ExpectWhyAndStats(doc, mode);
            // A fatal assertion inside a helper leaves just that helper. Without this test the
            // loop would go on to ExpectedExplanation with a document whose shape has been found
            // wrong.
            if (testing::Test::HasFatalFailure())
                return;

            // "--explain" only adds to what the text output prints anyway.
            const ToolResult text = RunInProcess(With(run, {"-"}), program);
            const ToolResult explained = RunInProcess(With(run, {"--explain", "-"}), program);
            ASSERT_EQ(explained.status, ExitStatus::Done);
            EXPECT_EQ(explained.err, text.err);
            // Must hold before the cut below, since taking the rest of the output is meaningful
            // only if the plain output is its beginning.
            ASSERT_TRUE(explained.out.starts_with(text.out));
            const std::string explanation = explained.out.substr(text.out.size());
            EXPECT_EQ(explanation, ExpectedExplanation(doc, mode));
            ExpectSortedByCycleThenRow(explanation);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, ExplainEveryMode, testing::ValuesIn(Modes),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(Explain, BelongsToRunWithTextOutputOnly) {
    // The whole message is compared, from the program's prefix to the hint about help, so both
    // misuses have to be refused with the same words and nothing may be added.
    const std::string refused = std::string(Text(TextId::Prefix)) +
                                std::string(Text(TextId::ExplainNeedsText)) +
                                std::string(Text(TextId::HelpHint)) + "\n";
    // One case asks for an explanation in a format other than text, the other gives the option to
    // a command other than run. Neither may print any output before it is refused.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"run", "--explain", "--format", "json", "-"},
          std::vector<std::string>{"check", "--explain", "-"}}) {
        const ToolResult result = RunInProcess(args, " i1 R1 <- R2 + R3\r\n");
        EXPECT_EQ(result.status, ExitStatus::UsageOrFile) << args[0];
        EXPECT_EQ(result.out, "") << args[0];
        EXPECT_EQ(result.err, refused) << args[0];
    }
}

/// Four instructions of the five-stage pipe: a load, two readers of the
/// value before them, and one independent instruction.
constexpr std::string_view WorkedExample = " i1 R1 <- MEM[R2+8]\r\n"
                                           " i2 R3 <- R1 + R4\r\n"
                                           " i3 R5 <- R3 * R6\r\n"
                                           " i4 R7 <- R8 - R9\r\n";

struct FigureCase {
    const char* name;
    std::vector<std::string> args; ///< before the file "-"
    std::string_view program;
    // Held as text because the form is checked as well: "3.00" and "3" are the same number after
    // parsing, but different in the output.
    const char* cpiJson;   ///< how "cpi" is written in the JSON
    std::string statLines; ///< consecutive lines of the explanation's figures
    bool last;             ///< whether they are its last lines
};

// GoogleTest finds this function through the parameter's type and prints the name in its messages
// in place of the object's bytes.
void PrintTo(const FigureCase& param, std::ostream* os) {
    *os << param.name;
}

class ExplainFigures : public testing::TestWithParam<FigureCase> {};

TEST_P(ExplainFigures, NullWhereNotKnownOrNotApplicable) {
    const FigureCase& figures = GetParam();
    const ToolResult json =
        RunInProcess(With(figures.args, {"--format", "json", "-"}), figures.program);
    // The key in front and the comma and line end behind fix the whole value, so an expected
    // "2.25" does not accept a longer number such as 2.251.
    EXPECT_NE(json.out.find(std::string("\"cpi\": ") + figures.cpiJson + ",\n"), std::string::npos)
        << json.out;
    const ToolResult text = RunInProcess(With(figures.args, {"--explain", "-"}), figures.program);
    // The line break in front makes the match start at the beginning of a line. The position found
    // is that of the line break, hence the + 1 when the end is worked out below.
    const std::size_t at = text.out.find("\n" + figures.statLines);
    ASSERT_NE(at, std::string::npos) << text.out;
    if (figures.last) {
        // Nothing may follow the expected lines. For Moskar this shows that the comparison with
        // other settings is left out and not printed as unknown.
        EXPECT_EQ(at + 1 + figures.statLines.size(), text.out.size()) << text.out;
    }
}

// Four instructions in five stages take 8 cycles without a hold. With forwarding one RAW wait
// makes it 9, so 9 / 4 is 2.25; without it four waits make it 12, so 12 / 4 is 3.00. After 4 steps
// the held i2 has kept i3 back and i4 is not fetched yet, which gives 3 fetched instructions.
const FigureCase FigureCases[] = {
    {"VarnelWithForwarding",
     {"run"},
     WorkedExample,
     "2.25",
     "CPI: 2,25\nVárakozás RAW miatt: 1\nVárakozás WAR miatt: 0\nVárakozás WAW miatt: 0\n"
     "Várakozás foglalt fokozat miatt: 1\nTovábbítások: 2\nForwarding nélkül: 12 ciklus\n",
     false},
    {"VarnelWithoutForwardingHasAWholeCpi",
     {"run", "--forwarding", "off"},
     WorkedExample,
     "3.00",
     "CPI: 3,00\nVárakozás RAW miatt: 4\nVárakozás WAR miatt: 0\nVárakozás WAW miatt: 0\n"
     "Várakozás foglalt fokozat miatt: 4\nTovábbítások: 0\nForwardinggal: 9 ciklus\n",
     false},
    {"PartWayRunHasNoCpiYet",
     {"run", "--steps", "4"},
     WorkedExample,
     "null",
     "Ciklusok: 4\nTeljes futás: 9 ciklus\nLehívott utasítások: 3\n"
     "Befejezett utasítások: 0\nCPI: –\n",
     false},
    {"EmptyProgramHasNoCpi",
     {"run"},
     "",
     "null",
     "Ciklusok: 0\nTeljes futás: 0 ciklus\nLehívott utasítások: 0\nBefejezett utasítások: 0\nCPI: "
     "–\n",
     false},
    {"MoskarHasNoComparisons",
     {"run", "--sim", "moskar"},
     " i1 D1 <- D2 * D3\r\n",
     "11.00",
     "CPI: 11,00\nVárakozás RAW miatt: 0\nVárakozás WAR miatt: 0\nVárakozás WAW miatt: 0\n"
     "Várakozás foglalt fokozat miatt: 0\nTovábbítások: 0\n",
     true},
};

INSTANTIATE_TEST_SUITE_P(Cases, ExplainFigures, testing::ValuesIn(FigureCases),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

} // namespace
} // namespace tesmarin::cli
