// `tesmarin exercise make|check|show` in-process: an exercise made from a
// program file marks the machine's own chart (as `run --format csv
// --chart-only` writes it, with or without the instruction texts) all right,
// a changed cell and figure wrong with the right value and the reason; the
// sheet has a grid of the run's size; usage errors and broken files exit 2.
#include "tests/cli/ToolRun.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace tesmarin::cli {
namespace {

// Two dependencies in a row: i2 reads the R1 that i1 loads, and i3 reads the R3 that i2 computes,
// while i4 depends on neither. Without forwarding each costs two waiting cycles, so the run takes
// 5 + 3 + 2 * 2 = 12 cycles, the figure that later tests count on.
constexpr std::string_view Program = " i1 R1 <- MEM[R2+4]\r\n i2 R3 <- R1 + R4\r\n"
                                     " i3 MEM[R3+0] <- R3\r\n i4 R5 <- R6 * R7\r\n";

// Binary mode keeps the line ends exactly as given. The stream is a temporary, so the file is
// flushed and closed before the path is returned and a tool run can read it at once. Reusing a
// name overwrites the earlier file.
std::string TempFile(const std::string& name, std::string_view bytes) {
    const std::string path = ::testing::TempDir() + "exercise_tool_" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

/// The CSV without its second column (the instruction texts), header included.
std::string WithoutTexts(const std::string& csv) {
    std::istringstream in(csv);
    std::string out;
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t first = line.find(',');
        // A line without any comma leaves both positions at npos, and the test below then passes
        // it through uncut.
        const std::size_t second = first == std::string::npos ? first : line.find(',', first + 1);
        // Only the header and the instruction rows have a text column. The erased part runs from
        // the first comma up to the second, which stays as the separator: "i1,text,IF" becomes
        // "i1,IF". This needs texts without commas, as those of Program are.
        if ((line.starts_with("i") || line.starts_with("Utas")) && second != std::string::npos)
            line.erase(first, second - first);
        out += line + "\n";
    }
    return out;
}

TEST(ExerciseTool, TheMachinesOwnChartIsAllRightWithOrWithoutTheTextColumn) {
    const std::string program = TempFile("program.mmp", Program);
    for (const std::vector<std::string>& machine :
         {std::vector<std::string>{"--sim", "varnel", "--forwarding", "off", "--pipe", "split"},
          std::vector<std::string>{"--sim", "moskar"}}) {
        std::vector<std::string> make{"exercise", "make", program};
        // The same machine options go to both make and run; otherwise the chart would come from a
        // different simulation than the one the exercise is marked against.
        make.insert(make.end(), machine.begin(), machine.end());
        const ToolResult made = RunInProcess(make);
        ASSERT_EQ(made.status, 0) << made.err;
        const std::string exercise = TempFile("own.tesmarin", made.out);

        std::vector<std::string> run{"run", "--format", "csv", "--chart-only", program};
        run.insert(run.end(), machine.begin(), machine.end());
        const ToolResult chart = RunInProcess(run);
        ASSERT_EQ(chart.status, 0);
        for (const std::string& csv : {chart.out, WithoutTexts(chart.out)}) {
            const ToolResult checked =
                RunInProcess({"exercise", "check", exercise, TempFile("own.csv", csv)});
            EXPECT_EQ(checked.status, 0) << checked.out;
            EXPECT_TRUE(checked.out.starts_with("Pontszám: ")) << checked.out;
            EXPECT_NE(checked.out.find("(100 %)\n"), std::string::npos) << checked.out;
            // One line break means that the score line is the whole output, with no wrong or empty
            // item listed after it.
            EXPECT_EQ(std::count(checked.out.begin(), checked.out.end(), '\n'), 1);
        }
    }
}

TEST(ExerciseTool, ListsEachWrongOrEmptyItemWithTheRightValueAndWhy) {
    const std::string program = TempFile("wrong.mmp", Program);
    const ToolResult made = RunInProcess({"exercise", "make", program, "--forwarding", "off",
                                          "--ask", "chart,figures", "--figures", "cycles,cpi"});
    ASSERT_EQ(made.status, 0) << made.err;
    const std::string exercise = TempFile("wrong.tesmarin", made.out);
    // Without forwarding i2 waits in cycles 4 and 5; the answer says EX in 5.
    const std::string answer = TempFile("wrong.json", R"({"cells": [
        ["IF", "ID", "EX", "MEM", "WB"],
        ["", "if", "id", "a*", "EX", "EX", "MEM", "WB"],
        ["", "", "IF", "F*", "F*", "ID", "A*", "A*", "EX", "MEM", "WB"],
        ["", "", "", "", "", "IF", "F*", "F*", "ID", "EX", "MEM", "WB"]],
        "figures": {"cycles": 12}})");
    const ToolResult checked = RunInProcess({"exercise", "check", exercise, answer});
    // Status 1 tells an answer with mistakes apart from a fully right one (0) and from unusable
    // input (2).
    EXPECT_EQ(checked.status, 1);
    // The chart gives 4 rows * 12 cycles = 48 items and the figures give 2, so one wrong cell and
    // one missing figure leave 48 of 50. The CPI asked for is 12 cycles / 4 instructions = 3.
    EXPECT_EQ(checked.out,
              "Pontszám: 48 / 50 (96 %)\n"
              "Diagram: 47 / 48\n"
              "Számok: 1 / 2\n"
              "i2  5  hibás (EX), helyesen: A*  i2 vár: az R1 értékét i1 adja, a visszaírás után a "
              "regisztertömbből olvasható. (a 6. ciklusig)\n"
              "CPI  üres, helyesen: 3,00\n");

    const ToolResult json =
        RunInProcess({"exercise", "check", exercise, answer, "--format", "json", "--lang", "en"});
    EXPECT_EQ(json.status, 1);
    const JsonValue doc = Json(json);
    ASSERT_NE(doc.Find("items"), nullptr);
    // Unlike the text output, the JSON lists the right items too.
    EXPECT_EQ(doc.Find("items")->items.size(), 50u);
    EXPECT_EQ(doc.Find("text")->string, "Score: 48 / 50 (96%)");
    // Chart items come first, row by row with 12 cycles each, so row 2, cycle 5 is at index 12 + 4
    // = 16.
    const JsonValue& wrong = doc.Find("items")->items[16];
    EXPECT_EQ(wrong.Find("row")->number, 2);
    EXPECT_EQ(wrong.Find("cycle")->number, 5);
    EXPECT_EQ(wrong.Find("verdict")->string, "wrong");
    EXPECT_EQ(wrong.Find("right")->string, "A*");
    EXPECT_TRUE(wrong.Find("explanation")->string.starts_with("i2 waits: "));
}

TEST(ExerciseTool, TheSheetHasAGridOfTheRunsSizeAndTheKeyFillsIt) {
    const std::string program = TempFile("sheet.mmp", Program);
    const std::string exercise = TempFile(
        "sheet.tesmarin",
        RunInProcess({"exercise", "make", program, "--forwarding", "off", "--rows", "2-3"}).out);
    const ToolResult sheet = RunInProcess({"exercise", "show", exercise});
    ASSERT_EQ(sheet.status, 0) << sheet.err;
    // 12 cycles without forwarding; i1 and i4 are hints, i2 and i3 blank.
    EXPECT_NE(sheet.out.find("Utasítás |1  |2  |3  |4  |5  |6  |7  |8  |9  |10 |11 |12 |\n"),
              std::string::npos)
        << sheet.out;
    // A row to be solved prints its cells blank, not even marking the cycles before fetch, as that
    // would give away part of the answer.
    EXPECT_NE(sheet.out.find("i2       |   |   |   |   |   |   |   |   |   |   |   |   |\n"),
              std::string::npos);
    // In a filled row a dot stands for a cycle in which the instruction is not in the pipeline, so
    // it cannot be mistaken for a cell left to fill in.
    EXPECT_NE(sheet.out.find("i1       |IF |ID |EX |MEM|WB |.  |"), std::string::npos);
    const ToolResult key = RunInProcess({"exercise", "show", exercise, "--key"});
    // The first dot is the cycle before i2 is fetched; the two A* cells in cycles 4 and 5 are its
    // wait for R1.
    EXPECT_NE(key.out.find("i2       |.  |IF |ID |A* |A* |EX |MEM|WB |.  |"), std::string::npos)
        << key.out;
    const ToolResult latex = RunInProcess({"exercise", "show", exercise, "--format", "latex"});
    EXPECT_NE(latex.out.find("\\documentclass[a4paper,10pt]{article}"), std::string::npos);
    EXPECT_NE(latex.out.find("\\resizebox{\\textwidth}{!}"), std::string::npos);
    const ToolResult html = RunInProcess({"exercise", "show", exercise, "--format", "html"});
    EXPECT_NE(html.out.find("@page { size: A4;"), std::string::npos);
}

TEST(ExerciseTool, UsageErrorsAndUnusableFilesExitTwo) {
    const std::string program = TempFile("usage.mmp", Program);
    const std::string exercise =
        TempFile("usage.tesmarin", RunInProcess({"exercise", "make", program}).out);
    const std::string broken = TempFile("broken.tesmarin", "{\"tesmarin\": \"exercise\",\n}");
    // Each expected message is matched as a prefix, so whatever the tool prints after it is left
    // open.
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"exercise"}, "tesmarin: hiányzik az exercise parancs (check, show, make vagy new)"},
        {{"exercise", "check", exercise}, "tesmarin: hiányzik a válaszfájl neve"},
        {{"exercise", "check", exercise, exercise, "--key"},
         "tesmarin: az exercise check parancs nem ismeri ezt a kapcsolót: --key"},
        {{"exercise", "make", program, "--ask", "drawing"},
         "tesmarin: a --ask értéke chart, step, figures, deps vagy order lehet, vesszővel "
         "elválasztva több is: drawing"},
        {{"exercise", "make", program, "--rows", "0-3"},
         "tesmarin: a --rows értéke 1 és 8 közötti sorszámok listája lehet (például 2,4-6): 0-3"},
        {{"exercise", "make", program, "--sim", "moskar", "--pipe", "split"},
         "tesmarin: a moskar mindig forwardingot használ, nincs --pipe és --forwarding "
         "kapcsolója"},
        {{"exercise", "show", broken, "--lang", "en"},
         "tesmarin: " + broken + ": The exercise file is not valid JSON (line 2)."},
        {{"exercise", "show", program},
         "tesmarin: " + program + ": A feladatfájl nem érvényes JSON (1. sor)."},
    };
    for (const auto& c : cases) {
        const ToolResult result = RunInProcess(c.args);
        EXPECT_EQ(result.status, 2) << c.err;
        EXPECT_TRUE(result.err.starts_with(c.err)) << result.err;
        // Nothing may reach standard output on an error, so a redirected result never holds a
        // partial exercise.
        EXPECT_TRUE(result.out.empty());
    }
}

TEST(ExerciseToolNew, MakesExercisesOfTheSettingsAskedTheSameEachTime) {
    // An empty level means that the exercise must have no level member at all. That is so where
    // the instruction count and the holds are given directly; with no options the level is medium.
    const struct {
        std::vector<std::string> args;
        std::string sim;
        std::string level;
        int instructions;
    } cases[] = {
        {{}, "varnel", "medium", 5},
        {{"--level", "easy", "--forwarding", "off", "--pipe", "split"}, "varnel", "easy", 3},
        {{"--sim", "moskar", "--level", "hard", "--seed", "9"}, "moskar", "hard", 7},
        {{"--instructions", "4", "--holds", "1..6", "--feature", "load-use,store-computed"},
         "varnel",
         "",
         4},
        // Details alone ask no feature: one instruction has no load and use.
        {{"--instructions", "1", "--holds", "0"}, "varnel", "", 1},
        {{"--sim", "moskar", "--instructions", "6", "--holds", "0..40", "--feature", "unit-wait",
          "--ask", "chart,figures"},
         "moskar",
         "",
         6},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"exercise", "new"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // Only one case passes a seed, so comparing this output with a second run also proves that
        // the default seed is fixed.
        const ToolResult made = RunInProcess(args);
        ASSERT_EQ(made.status, 0) << made.err;
        const JsonValue doc = Json(made);
        ASSERT_NE(doc.Find("sim"), nullptr);
        EXPECT_EQ(doc.Find("sim")->string, c.sim);
        ASSERT_NE(doc.Find("lines"), nullptr);
        EXPECT_EQ(doc.Find("lines")->items.size(), static_cast<std::size_t>(c.instructions));
        // The member may be absent, so the pointer is tested before use and absence reads as the
        // empty string of the table.
        const JsonValue* level = doc.Find("level");
        EXPECT_EQ(level == nullptr ? "" : level->string, c.level);
        // The tool reads it back and shows its key.
        const std::string exercise = TempFile("new.tesmarin", made.out);
        const ToolResult shown = RunInProcess({"exercise", "show", "--key", exercise});
        EXPECT_EQ(shown.status, 0) << shown.err;
        // The key has to reach the last instruction, so its label is looked for.
        EXPECT_NE(shown.out.find("i" + std::to_string(c.instructions)), std::string::npos);
        // The same command gives the same bytes.
        EXPECT_EQ(RunInProcess(args).out, made.out);
    }
}

TEST(ExerciseToolNew, WritesCountFilesWithSuccessiveSeeds) {
    const std::string dir = ::testing::TempDir();
    // Three files from seed 40 use seeds 40, 41 and 42. File k therefore belongs to seed 39 + k,
    // and its number is padded to two digits, as in "01".
    const ToolResult made = RunInProcess(
        {"exercise", "new", "--level", "easy", "--seed", "40", "--count", "3", "--out", dir});
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_TRUE(made.out.empty());
    for (int k = 1; k <= 3; ++k) {
        // Read in binary so that the comparison is byte for byte. If the file is missing, the
        // collected text stays empty and differs from the tool's output.
        std::ifstream in(dir + "/feladat-0" + std::to_string(k) + ".tesmarin", std::ios::binary);
        std::ostringstream file;
        file << in.rdbuf();
        const ToolResult alone =
            RunInProcess({"exercise", "new", "--level", "easy", "--seed", std::to_string(39 + k)});
        EXPECT_EQ(file.str(), alone.out) << k;
        EXPECT_NE(alone.out.find("\"seed\": " + std::to_string(39 + k)), std::string::npos);
    }
}

TEST(ExerciseToolNew, UsageErrorsAndImpossibleRequestsExitTwo) {
    // The arguments leave out "exercise new", which the loop puts in front. The cases go from
    // malformed or out-of-range values through options that exclude each other to requests that
    // are well formed but cannot be met: a search that gives up after its limit of attempts, and
    // features that the chosen machine cannot show, such as forwarding from MEM/WB with forwarding
    // off.
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"--level", "expert"}, "tesmarin: a --level értéke easy, medium vagy hard lehet: expert"},
        {{"--instructions", "9"},
         "tesmarin: a --instructions értéke egy egész szám 1 és 8 között: 9"},
        {{"--holds", "5..2"}, "tesmarin: a --holds értéke A..B alakú, ahol 0 ≤ A ≤ B ≤ 99: 5..2"},
        {{"--holds", "x"}, "tesmarin: a --holds értéke A..B alakú, ahol 0 ≤ A ≤ B ≤ 99: x"},
        {{"--feature", "load-use,magic"}, "tesmarin: a --feature értéke load-use, "},
        {{"--gain", "-1"}, "tesmarin: a --gain értéke egy egész szám 0 és 99 között: -1"},
        {{"--seed", "1e3"}, "tesmarin: a --seed értéke nemnegatív egész szám: 1e3"},
        {{"--count", "0"}, "tesmarin: a --count értéke egy egész szám 1 és 999 között: 0"},
        {{"--count", "2"}, "tesmarin: több feladathoz (--count) meg kell adni a könyvtárat"},
        {{"--level", "easy", "--holds", "1..2"},
         "tesmarin: a --level mellett nem adható meg: --holds"},
        {{"--sim", "moskar", "--forwarding", "off"},
         "tesmarin: a moskar mindig forwardingot használ"},
        {{"--rows", "1"}, "tesmarin: az exercise new parancs nem ismeri ezt a kapcsolót: --rows"},
        {{"program.mmp"}, "tesmarin: egynél több fájl: program.mmp"},
        {{"--instructions", "2", "--holds", "12..12"},
         "tesmarin: Nincs ilyen feladat 3000 próbálkozás után (2 utasítás, 12–12 várakozó "
         "ciklus)."},
        {{"--feature", "waw-freeze", "--lang", "en"},
         "tesmarin: this feature does not occur on this machine: waw-freeze"},
        {{"--forwarding", "off", "--feature", "forward-memwb"},
         "tesmarin: ez a jellemző ezen a gépen nem fordul elő: forward-memwb"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"exercise", "new"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ToolResult result = RunInProcess(args);
        EXPECT_EQ(result.status, 2) << c.err;
        // Prefix matching lets the unknown-feature case stop after the first name instead of
        // repeating the whole list of features.
        EXPECT_TRUE(result.err.starts_with(c.err)) << result.err;
        EXPECT_TRUE(result.out.empty());
    }
}

} // namespace
} // namespace tesmarin::cli
