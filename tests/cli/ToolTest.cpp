/*
 * Drives the whole tool in-process, from arguments and standard input to exit status, standard
 * output and standard error. Runs in JSON are read back and their chart rows squeezed into short
 * strings that show each column; text output is compared literally, Hungarian headings included.
 * The tests of best close a loop: the program it writes is fed to run under the same settings,
 * which must reproduce the order and the cycle count that best reported.
 */
#include "cli/Tool.h"

#include "ToolRun.h"
#include "model/Texts.h"
#include "support/JsonReader.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tesmarin::cli {
namespace {

/// A chart row of the JSON output in compact form ("." never written, "_" finished).
std::string Row(const JsonValue& doc, std::size_t row) {
    const JsonValue* chart = doc.Find("chart");
    // A missing chart or row becomes a text that matches no expected row, so the test fails with a
    // readable difference instead of reading past the end.
    if (chart == nullptr || row >= chart->items.size())
        return "<no row>";
    std::string text;
    for (const JsonValue& cell : chart->items[row].items) {
        // The text so far can tell whether a separator is due because each cell adds at least one
        // character, even an empty one.
        if (!text.empty())
            text += ' ';
        // An empty string and a single space are different states in the JSON. Giving each a
        // visible mark keeps one word per column, so a row also shows how many columns it has.
        text += cell.string.empty() ? "." : cell.string == " " ? "_" : cell.string;
    }
    return text;
}

// The -1 for a missing member can equal no real count, so the comparison fails without a crash.
double Steps(const JsonValue& doc) {
    const JsonValue* steps = doc.Find("steps");
    return steps == nullptr ? -1 : steps->number;
}

// Labels the copies i1 to i8 and ends them with CR LF, the line ending that most programs in these
// tests use.
std::string EightTimes(std::string_view line) {
    std::string file;
    for (int k = 1; k <= 8; ++k)
        file += " i" + std::to_string(k) + " " + std::string(line) + "\r\n";
    return file;
}

// The input is empty and the file is -, so the step count is the only thing wrong. The line is
// made of prefix, message, offending value and help hint, in that order.
TEST(Tool, UsageErrorIsOneHungarianLineOnStandardErrorWithStatus2) {
    ToolResult result = RunInProcess({"run", "--steps", "0", "-"});
    EXPECT_EQ(result.status, ExitStatus::UsageOrFile);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, std::string(Text(TextId::Prefix)) + std::string(Text(TextId::BadSteps)) +
                              "0" + std::string(Text(TextId::HelpHint)) + "\n");
}

// Needs neither a command nor a file, and counts as success, so the text belongs on standard
// output.
TEST(Tool, HelpGoesToStandardOutput) {
    ToolResult result = RunInProcess({"--help"});
    EXPECT_EQ(result.status, ExitStatus::Done);
    EXPECT_EQ(result.out, Text(TextId::Usage));
    EXPECT_EQ(result.err, "");
}

TEST(Tool, FileThatCannotBeOpenedOrReadIsStatus2) {
    const std::filesystem::path folder = testing::TempDir();
    const std::string missing = (folder / "no-such-program.mmp").string();

    ToolResult result = RunInProcess({"run", missing});
    EXPECT_EQ(result.status, ExitStatus::UsageOrFile);
    EXPECT_EQ(result.out, "");
    // The reason after the path is spelled out in Hungarian here, so it may not come from the
    // system in its own language.
    EXPECT_EQ(result.err, std::string(Text(TextId::Prefix)) +
                              std::string(Text(TextId::CannotOpen)) + missing +
                              ": nincs ilyen fájl vagy mappa\n");

    // Whether a folder fails on opening or only on reading differs between platforms. Hence only
    // the prefix and the single line are checked, not the reason.
    result = RunInProcess({"check", folder.string()});
    EXPECT_EQ(result.status, ExitStatus::UsageOrFile);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    EXPECT_TRUE(result.err.starts_with(std::string(Text(TextId::Prefix)))) << result.err;
}

TEST(Tool, ReadsTheProgramFromStandardInput) {
    ToolResult result = RunInProcess({"run", "--format", "json", "-"}, " i1 R1 <- R2 + R3\r\n");
    EXPECT_EQ(result.status, ExitStatus::Done);
    JsonValue doc = Json(result);
    // Five stages and one more step in which the instruction is shown as finished: 5 + 1 = 6.
    EXPECT_EQ(Steps(doc), 6);
    EXPECT_EQ(Row(doc, 0), "IF ID EX MEM WB _");
}

// The second instruction reads the R1 that the first writes, but with forwarding on by default it
// follows one column behind without a stall.
TEST(Tool, StepsPressesExactlyThatOften) {
    const std::string program = " i1 R1 <- R2 + R3\r\n i2 R4 <- R1 + R5\r\n";
    JsonValue doc = Json(RunInProcess({"run", "--format=json", "--steps", "3", "-"}, program));
    EXPECT_EQ(Steps(doc), 3);
    EXPECT_EQ(Row(doc, 0), "IF ID EX");
    EXPECT_EQ(Row(doc, 1), ". IF ID");

    // Presses after the end change nothing but still count as columns.
    doc = Json(RunInProcess({"run", "--format=json", "--steps", "9", "-"}, program));
    // The program is complete after 7 steps, when i2 shows as finished; steps 8 and 9 add empty
    // cells to both rows.
    EXPECT_EQ(Steps(doc), 9);
    EXPECT_EQ(Row(doc, 0), "IF ID EX MEM WB _ . . .");
    EXPECT_EQ(Row(doc, 1), ". IF ID EX MEM WB _ . .");
}

TEST(Tool, SplitFetchPipeOfOneInstruction) {
    JsonValue doc = Json(
        RunInProcess({"run", "--pipe", "split", "--format", "json", "-"}, " i1 R1 <- R2 + R3\r\n"));
    EXPECT_EQ(doc.Find("pipe")->string, "split");
    // Fetching takes two stages here, so there are six stages and the finishing step, one more
    // than on the simple pipe.
    EXPECT_EQ(Steps(doc), 7);
    EXPECT_EQ(Row(doc, 0), "IF0 IF1 ID EX MEM WB _");
}

// Without forwarding each instruction waits for the one before it and adds 3 columns to the chart.
// The first takes 6 on the simple pipe and 7 on the split one, so the totals are 6 + 7 * 3 = 27
// and 7 + 7 * 3 = 28.
TEST(Tool, EightDependentInstructionsNeed27And28Columns) {
    const std::string program = EightTimes("R1 <- R1 + R1");
    for (auto [pipe, columns] : {std::pair{"simple", 27}, std::pair{"split", 28}}) {
        ToolResult result = RunInProcess(
            {"run", "--pipe", pipe, "--forwarding", "off", "--format", "json", "-"}, program);
        EXPECT_EQ(result.status, ExitStatus::Done) << pipe;
        JsonValue doc = Json(result);
        EXPECT_EQ(Steps(doc), columns) << pipe;
        // The last instruction finishes in the very last column, so the run stops neither early
        // nor late.
        EXPECT_EQ(Row(doc, 7).substr(Row(doc, 7).size() - 1), "_") << pipe;
    }
}

TEST(Tool, EmptyProgramMakesNoStep) {
    ToolResult result = RunInProcess({"run", "--format", "json", "-"});
    EXPECT_EQ(result.status, ExitStatus::Done);
    JsonValue doc = Json(result);
    EXPECT_EQ(Steps(doc), 0);
    EXPECT_TRUE(doc.Find("program")->items.empty());
    EXPECT_TRUE(doc.Find("chart")->items.empty());
    // This list keeps its eight entries even when there is no instruction to count.
    EXPECT_EQ(doc.Find("numbers")->items.size(), 8u);

    result = RunInProcess({"run", "-"});
    EXPECT_EQ(result.status, ExitStatus::Done);
    // The chart is left out altogether, with no header line, while both headings are still
    // written.
    EXPECT_EQ(result.out, "Adatfüggések:\n\nForwarding napló:\n");
}

TEST(Tool, MoskarRunsAOneInstructionProgram) {
    ToolResult result =
        RunInProcess({"run", "--sim", "moskar", "--format", "json", "-"}, " i1 D1 <- D2 * D3\r\n");
    EXPECT_EQ(result.status, ExitStatus::Done);
    JsonValue doc = Json(result);
    // Two stages before the multiplier, seven in it, two after it and the finishing step: 2 + 7 +
    // 2 + 1 = 12.
    EXPECT_EQ(Steps(doc), 12);
    EXPECT_EQ(Row(doc, 0), "IF ID M0 M1 M2 M3 M4 M5 M6 MEM WB _");
    // One entry for the one instruction, although nothing comes before it that it could depend on.
    EXPECT_EQ(doc.Find("deps")->items.size(), 1u);
}

// A rejected line does not make run fail: the status stays Done, where check would answer
// LinesRejected.
TEST(Tool, TextRunReportsRejectedLinesOnStandardError) {
    ToolResult result = RunInProcess({"run", "-"}, " i1 R1 <- R2 / R3\r\n i2 R1 <- R2 + R3\r\n");
    EXPECT_EQ(result.status, ExitStatus::Done);
    // The number is the line's place in the input, not an instruction label; the accepted second
    // line is stored as i1.
    EXPECT_EQ(result.err, "1: " + std::string(Text(TextId::BadOperation)) + "\n");
    // Column 6 is the finishing step. Its cell is blank and the row ends after WB, without
    // trailing spaces.
    EXPECT_EQ(result.out, "   1   2   3   4   5   6\n"
                          "i1 IF  ID  EX  MEM WB\n"
                          "\n"
                          "Adatfüggések:\n"
                          "i1\n"
                          "\n"
                          "Forwarding napló:\n");
}

TEST(Tool, CheckOfAnAcceptedProgramIsSilentWithStatus0) {
    ToolResult result = RunInProcess({"check", "--sim", "moskar", "-"},
                                     " i1 D1 <- D2 * D3\r\n i2 MEM[R1+8] <- D1\r\n");
    EXPECT_EQ(result.status, ExitStatus::Done);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
}

// check --warnings adds the stored lines whose end was not read, in file
// order among the rejected ones, in the chosen language; the exit status
// still counts rejected lines only, and without the switch nothing changes.
TEST(Tool, CheckWarningsListsTheLinesWhoseEndIsIgnored) {
    const std::string file = " i1 R1 <- R2 + R3R4 <- R1 + R1\r\n"
                             " i2 R4 <- R1 / R1\r\n"
                             " i3 R5 <- MEM[R1+4]   \r\n"
                             " i4 R6 <- MEM[R1+4] + R2 ű\r\n";
    const struct {
        std::vector<std::string> args;
        std::string input;
        int status;
        std::string out;
    } cases[] = {
        {{"check", "--warnings", "-"},
         file,
         ExitStatus::LinesRejected,
         "1: figyelmeztetés: A sor vége nem számít: 'R4 <- R1 + R1'\n"
         "2: Nem megengedett művelet\n"
         "4: figyelmeztetés: A sor vége nem számít: '+ R2 ű'\n"},
        {{"check", "-", "--lang", "en", "--warnings"},
         file,
         ExitStatus::LinesRejected,
         "1: warning: The end of the line is ignored: 'R4 <- R1 + R1'\n"
         "2: Operation not allowed\n"
         "4: warning: The end of the line is ignored: '+ R2 ű'\n"},
        {{"check", "-"}, file, ExitStatus::LinesRejected, "2: Nem megengedett művelet\n"},
        {{"check", "--warnings", "--sim", "moskar", "-"},
         " i1 D1 <- D2 * D3 x\r\n i2 MEM[R1+8] <- D1  \r\n",
         ExitStatus::Done,
         "1: figyelmeztetés: A sor vége nem számít: 'x'\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const ToolResult result = RunInProcess(c.args, c.input);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.out, c.out);
        // What check finds is its result and goes to standard output, whereas run reports rejected
        // lines on standard error.
        EXPECT_EQ(result.err, "");
    }
}

// The settings are handed to both best and run, since cycle counts compare only on the same
// machine.
struct BestCase {
    const char* name;
    std::vector<std::string> settings;
    std::string program;
};

// Each program must leave room for improvement, because the test demands strictly fewer cycles. In
// the first, i2 needs R1 straight after its load, and the independent load i3 can move between
// them.
const BestCase BestCases[] = {
    {"VarnelLoadUse",
     {},
     " i1 R1 <- MEM[R9+0]\r\n i2 R2 <- R1 + R1\r\n i3 R3 <- MEM[R9+4]\r\n"
     " i4 R4 <- R3 + R3\r\n i5 R5 <- R2 * R4\r\n"},
    {"VarnelSplitNoForwarding",
     {"--pipe", "split", "--forwarding", "off"},
     " i1 R1 <- MEM[R9+0]\r\n i2 R2 <- R1 + R1\r\n i3 R3 <- R5 - 7\r\n"
     " i4 MEM[R9+8] <- R3\r\n i5 R6 <- MEM[R9+16]\r\n"},
    {"MoskarUnits",
     {"--sim", "moskar"},
     " i1 D1 <- D2 * D3\r\n i2 D4 <- D1 + D5\r\n i3 R1 <- MEM[R2+0]\r\n"
     " i4 R3 <- R1 + R1\r\n i5 D6 <- D2 + D3\r\n"},
};

// Inserts before the last argument, so that the - for standard input stays at the end: best - with
// --sim moskar becomes best --sim moskar -. The list must therefore not be empty.
std::vector<std::string> Args(std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end() - 1, more.begin(), more.end());
    return args;
}

// The list must exist, so callers pass only members that the output is bound to have.
std::vector<std::string> Strings(const JsonValue* list) {
    std::vector<std::string> strings;
    for (const JsonValue& item : list->items)
        strings.push_back(item.string);
    return strings;
}

TEST(ToolBest, ItsProgramFileRunsInTheCyclesItFound) {
    for (const BestCase& c : BestCases) {
        SCOPED_TRACE(c.name);
        const ToolResult json =
            RunInProcess(Args({"best", "--format", "json", "-"}, c.settings), c.program);
        ASSERT_EQ(json.status, ExitStatus::Done);
        const JsonValue found = Json(json);
        const std::vector<std::string> program = Strings(found.Find("program"));
        const std::vector<std::string> best = Strings(found.Find("best"));
        const JsonValue* moved = found.Find("moved");
        ASSERT_EQ(moved->items.size(), best.size());
        // The moved list holds places in the original program counted from 1. If its second entry
        // is 3, the second line of the new order must be program.at(2); a place out of range
        // throws and fails the test.
        for (std::size_t k = 0; k < best.size(); ++k)
            EXPECT_EQ(best[k], program.at(static_cast<std::size_t>(moved->items[k].number) - 1));
        const double before = found.Find("cycles_before")->number;
        const double after = found.Find("cycles_after")->number;
        EXPECT_LT(after, before);

        // As text, the reordered program goes to standard output and the cycle line to standard
        // error, so the output can serve as a program file unchanged.
        const ToolResult text = RunInProcess(Args({"best", "-"}, c.settings), c.program);
        ASSERT_EQ(text.status, ExitStatus::Done);
        // JSON numbers are read as double, and to_string would print decimals; the casts give
        // whole cycles.
        EXPECT_EQ(text.err, "Ciklusok: " + std::to_string(static_cast<int>(before)) + " → " +
                                std::to_string(static_cast<int>(after)) + "\n");
        const ToolResult run =
            RunInProcess(Args({"run", "--format", "json", "-"}, c.settings), text.out);
        ASSERT_EQ(run.status, ExitStatus::Done);
        const JsonValue ran = Json(run);
        EXPECT_EQ(Strings(ran.Find("program")), best);
        // The simulation has to confirm the count that the search promised.
        EXPECT_EQ(ran.Find("stats")->Find("cycles")->number, after);
    }
}

TEST(ToolBest, AnOrderAlreadyBestIsWrittenAgainWithoutTheRejectedLines) {
    const ToolResult result = RunInProcess(
        {"best", "-"}, " i1 R1 <- R2 + R3\r\n i2 R1 <- R2 / R3\r\n i3 R4 <- R5 + R6\r\n");
    EXPECT_EQ(result.status, ExitStatus::Done);
    // Labels are given anew, so the third input line becomes i2, while the message on standard
    // error still counts lines of the input.
    EXPECT_EQ(result.out, " i1 R1 <- R2 + R3\r\n i2 R4 <- R5 + R6\r\n");
    // Two instructions through five stages, one behind the other.
    EXPECT_EQ(result.err, "2: " + std::string(Text(TextId::BadOperation)) + "\nCiklusok: 6 → 6\n");
}

} // namespace
} // namespace tesmarin::cli
