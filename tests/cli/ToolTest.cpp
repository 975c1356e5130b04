#include "cli/Tool.h"

#include "JsonValue.h"
#include "ToolRun.h"
#include "model/Texts.h"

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
    if (chart == nullptr || row >= chart->items.size())
        return "<no row>";
    std::string text;
    for (const JsonValue& cell : chart->items[row].items) {
        if (!text.empty())
            text += ' ';
        text += cell.string.empty() ? "." : cell.string == " " ? "_" : cell.string;
    }
    return text;
}

double Steps(const JsonValue& doc) {
    const JsonValue* steps = doc.Find("steps");
    return steps == nullptr ? -1 : steps->number;
}

std::string EightTimes(std::string_view line) {
    std::string file;
    for (int k = 1; k <= 8; ++k)
        file += " i" + std::to_string(k) + " " + std::string(line) + "\r\n";
    return file;
}

TEST(Tool, UsageErrorIsOneHungarianLineOnStandardErrorWithStatus2) {
    ToolResult result = RunInProcess({"run", "--steps", "0", "-"});
    EXPECT_EQ(result.status, ExitStatus::UsageOrFile);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, std::string(Text(TextId::Prefix)) + std::string(Text(TextId::BadSteps)) +
                              "0" + std::string(Text(TextId::HelpHint)) + "\n");
}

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
    EXPECT_EQ(result.err, std::string(Text(TextId::Prefix)) +
                              std::string(Text(TextId::CannotOpen)) + missing +
                              ": nincs ilyen fájl vagy mappa\n");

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
    EXPECT_EQ(Steps(doc), 6);
    EXPECT_EQ(Row(doc, 0), "IF ID EX MEM WB _");
}

TEST(Tool, StepsPressesExactlyThatOften) {
    const std::string program = " i1 R1 <- R2 + R3\r\n i2 R4 <- R1 + R5\r\n";
    JsonValue doc = Json(RunInProcess({"run", "--format=json", "--steps", "3", "-"}, program));
    EXPECT_EQ(Steps(doc), 3);
    EXPECT_EQ(Row(doc, 0), "IF ID EX");
    EXPECT_EQ(Row(doc, 1), ". IF ID");

    // Presses after the end change nothing but still count as columns.
    doc = Json(RunInProcess({"run", "--format=json", "--steps", "9", "-"}, program));
    EXPECT_EQ(Steps(doc), 9);
    EXPECT_EQ(Row(doc, 0), "IF ID EX MEM WB _ . . .");
    EXPECT_EQ(Row(doc, 1), ". IF ID EX MEM WB _ . .");
}

TEST(Tool, SplitFetchPipeOfOneInstruction) {
    JsonValue doc = Json(
        RunInProcess({"run", "--pipe", "split", "--format", "json", "-"}, " i1 R1 <- R2 + R3\r\n"));
    EXPECT_EQ(doc.Find("pipe")->string, "split");
    EXPECT_EQ(Steps(doc), 7);
    EXPECT_EQ(Row(doc, 0), "IF0 IF1 ID EX MEM WB _");
}

TEST(Tool, EightDependentInstructionsNeed27And28Columns) {
    const std::string program = EightTimes("R1 <- R1 + R1");
    for (auto [pipe, columns] : {std::pair{"simple", 27}, std::pair{"split", 28}}) {
        ToolResult result = RunInProcess(
            {"run", "--pipe", pipe, "--forwarding", "off", "--format", "json", "-"}, program);
        EXPECT_EQ(result.status, ExitStatus::Done) << pipe;
        JsonValue doc = Json(result);
        EXPECT_EQ(Steps(doc), columns) << pipe;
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
    EXPECT_EQ(doc.Find("numbers")->items.size(), 8u);

    result = RunInProcess({"run", "-"});
    EXPECT_EQ(result.status, ExitStatus::Done);
    EXPECT_EQ(result.out, "Adatfüggések:\n\nForwarding napló:\n");
}

TEST(Tool, MoskarRunsAOneInstructionProgram) {
    ToolResult result =
        RunInProcess({"run", "--sim", "moskar", "--format", "json", "-"}, " i1 D1 <- D2 * D3\r\n");
    EXPECT_EQ(result.status, ExitStatus::Done);
    JsonValue doc = Json(result);
    EXPECT_EQ(Steps(doc), 12);
    EXPECT_EQ(Row(doc, 0), "IF ID M0 M1 M2 M3 M4 M5 M6 MEM WB _");
    EXPECT_EQ(doc.Find("deps")->items.size(), 1u);
}

TEST(Tool, TextRunReportsRejectedLinesOnStandardError) {
    ToolResult result = RunInProcess({"run", "-"}, " i1 R1 <- R2 / R3\r\n i2 R1 <- R2 + R3\r\n");
    EXPECT_EQ(result.status, ExitStatus::Done);
    EXPECT_EQ(result.err, "1: " + std::string(Text(TextId::BadOperation)) + "\n");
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

} // namespace
} // namespace tesmarin::cli
