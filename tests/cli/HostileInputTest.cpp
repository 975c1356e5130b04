// Program files no student or teacher should write, run through the built
// tesmarin in a process of its own: whatever a readable file holds, the tool
// ends normally, reports the lines it rejects and prints complete, valid JSON.
#include "ExportChecks.h"
#include "chart/ChartExport.h"
#include "model/Texts.h"
#include "support/JsonReader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace tesmarin::cli {

using support::JsonValue;
using support::ParseJson;
namespace {

namespace fs = std::filesystem;

struct ProcessResult {
    int status = -1; ///< exit status; -1 when the process did not exit normally (a crash)
    std::string out;
    std::string err;
};

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = in.tellg();
    if (size <= 0)
        return {};
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.seekg(0);
    in.read(bytes.data(), size);
    return bytes;
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

/// Runs the built tool with args; standard output and error go through files.
ProcessResult RunToolProcess(const fs::path& folder, const std::vector<std::string>& args) {
    std::string command = "'" + std::string(TESMARIN_TOOL_PATH) + "'";
    for (const std::string& arg : args)
        command += " '" + arg + "'";
    const fs::path out = folder / "stdout";
    const fs::path err = folder / "stderr";
    command += " </dev/null >'" + out.string() + "' 2>'" + err.string() + "'";
    const int raw = std::system(command.c_str());
    ProcessResult result;
    if (raw != -1 && WIFEXITED(raw))
        result.status = WEXITSTATUS(raw);
    result.out = ReadFile(out);
    result.err = ReadFile(err);
    return result;
}

/// Lines of a UTF-16 text with a byte-order mark, in the given byte order.
std::string Utf16(std::u16string_view text, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t unit : text) {
        const auto hi = static_cast<char>(unit >> 8);
        const auto lo = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? hi : lo;
        bytes += bigEndian ? lo : hi;
    }
    return bytes;
}

std::string BinaryBytes() {
    std::mt19937 random(20240611);
    std::string bytes(256 * 1024, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random() & 0xFF);
    return bytes;
}

/// About 10 MB of lines, all rejected but five spread over the file, so the
/// whole file is parsed and the five still make a program.
std::string TenMegabytesOfText() {
    const std::string rejected[] = {
        " i1 R1 <- R2 / R3 and the rest of a long line of text\r\n",
        " i2 MEM [R1] <- R2            ; a store of R2 at R1\r\n",
        "R10 <- R11 + R12   ; a line typed without its number\r\n",
        " i3 D1 <- R2 * D3  ; mixes an R and a D register\r\n",
        " i4 R1 <- 5 + R2   ; a constant as the first source\r\n",
        "\r\n",
        " i5 MEM[R1] <- R2 + R3 ; a store with an expression\n",
        " i6 R1 <- R2 + -5  ; a negative constant is no operand\r",
        " i7 r1 <- r2 + r3  ; lower-case register names here\r\n",
    };
    std::string text;
    text.reserve(10'500'000);
    std::size_t line = 0;
    int valid = 0;
    while (text.size() < 10'000'000) {
        if (line % 40'000 == 39'999 && valid < 5) {
            ++valid;
            text += " i" + std::to_string(valid) + " R" + std::to_string(valid) + " <- R8 + R9\r\n";
        } else {
            text += rejected[line % std::size(rejected)];
        }
        ++line;
    }
    return text;
}

std::string LongLines() {
    std::string text;
    for (int k = 0; k < 40; ++k)
        text +=
            " i1 R1 <- R2 + R3 " + std::string(10'000, static_cast<char>('a' + k % 26)) + "\r\n";
    text += " i1 R4 <- R1 + R1\r\n";
    text += std::string(10'000, 'R'); // a last line without a break
    return text;
}

std::string NulBytes() {
    using namespace std::string_literals;
    return " i1 R1 <- R2 + R3\0\0 ignored\r\n"s // accepted: a NUL ends the line
           "\0\0\0\0R4 <- R1 + R5\r\n"s         // the NULs are the number part
           " i3 \0R6 <- R1 + R4\r\n"s           // empty once the number part is gone
           "\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0"s
           "\r\n"s;
}

std::string OddLengthUtf16LittleEndian() {
    // The half code unit at the end turns into a "?" at the end of the last line.
    return Utf16(u" i1 R1 <- R2 + R3\r\n i2 R4 <- R1 + R5\r\n i3 R6 <- R4 + R1", false) + "\x37";
}

std::string OddLengthUtf16BigEndian() {
    // A lone high surrogate, a character above U+00FF, then half a code unit.
    return Utf16(u" i1 R1 <- R2 + R3\r\n i2 R\xD800"
                 u"1 <- R2\r\n i3 R\x0152 <- R1 + R1",
                 true) +
           "\x52";
}

struct HostileFile {
    const char* name;
    std::function<std::string()> bytes;
    int programSize; ///< instructions stored in either machine; -1 where not known
};

void PrintTo(const HostileFile& param, std::ostream* os) {
    *os << param.name;
}

const HostileFile HostileFiles[] = {
    {"BinaryBytes", BinaryBytes, -1},
    {"Empty", [] { return std::string(); }, 0},
    {"TenMegabytesOfText", TenMegabytesOfText, 5},
    {"LinesOfTenThousandCharacters", LongLines, 1},
    {"NulBytes", NulBytes, 2},
    {"OddLengthUtf16LittleEndian", OddLengthUtf16LittleEndian, 3},
    {"OddLengthUtf16BigEndian", OddLengthUtf16BigEndian, 1},
};

const std::set<std::string, std::less<>> KnownMessages = {
    std::string(Text(TextId::Format)),
    std::string(Text(TextId::StoreSourceExpression)),
    std::string(Text(TextId::TypeErrorOperand1)),
    std::string(Text(TextId::TypeErrorOperand2)),
    std::string(Text(TextId::BadOperation)),
    std::string(Text(TextId::BadRegisterName)),
    std::string(Text(TextId::BadMemoryRef)),
    std::string(Text(TextId::BadSymbol)),
    std::string(Text(TextId::LineTooLong)),
    std::string(Text(TextId::ProgramFull)),
};

std::vector<std::string> Keys(const JsonValue& object) {
    std::vector<std::string> keys;
    for (const auto& member : object.members)
        keys.push_back(member.first);
    return keys;
}

bool AllStrings(const JsonValue& array) {
    if (array.kind != JsonValue::Kind::Array)
        return false;
    for (const JsonValue& item : array.items)
        if (item.kind != JsonValue::Kind::String)
            return false;
    return true;
}

/// Everything a complete run's document must hold, whatever the file was.
void ExpectCompleteRunDocument(const JsonValue& doc, std::string_view sim) {
    ASSERT_EQ(doc.kind, JsonValue::Kind::Object);
    ASSERT_EQ(Keys(doc),
              (std::vector<std::string>{"sim", "pipe", "forwarding", "steps", "program", "errors",
                                        "deps", "numbers", "chart", "log", "why", "stats"}));
    EXPECT_EQ(doc.Find("sim")->string, sim);
    EXPECT_EQ(doc.Find("forwarding")->kind, JsonValue::Kind::Boolean);
    const double steps = doc.Find("steps")->number;
    EXPECT_GE(steps, 0);
    EXPECT_LE(steps, 300);

    const JsonValue& program = *doc.Find("program");
    ASSERT_TRUE(AllStrings(program));
    EXPECT_LE(program.items.size(), 8u);

    // Errors in rising line order, each with a message of the parser; the
    // first misfit is shown (a 10 MB file has hundreds of thousands of them).
    double lastLine = 0;
    std::string misfit;
    for (const JsonValue& error : doc.Find("errors")->items) {
        const JsonValue* line = error.Find("line");
        const JsonValue* message = error.Find("message");
        const bool fits = Keys(error) == std::vector<std::string>{"line", "message"} &&
                          line->number > lastLine && KnownMessages.contains(message->string);
        if (!fits) {
            misfit = "after line " + std::to_string(lastLine) + ": " + message->string;
            break;
        }
        lastLine = line->number;
    }
    EXPECT_EQ(misfit, "");

    ASSERT_TRUE(AllStrings(*doc.Find("deps")));
    EXPECT_EQ(doc.Find("deps")->items.size(), program.items.size());
    ASSERT_TRUE(AllStrings(*doc.Find("numbers")));
    EXPECT_EQ(doc.Find("numbers")->items.size(), 8u);
    ASSERT_TRUE(AllStrings(*doc.Find("log")));

    // A complete run: one row per instruction, all of one length, each
    // finished exactly once.
    const JsonValue& chart = *doc.Find("chart");
    ASSERT_EQ(chart.items.size(), program.items.size());
    for (const JsonValue& row : chart.items) {
        ASSERT_TRUE(AllStrings(row));
        EXPECT_EQ(static_cast<double>(row.items.size()), steps);
        EXPECT_EQ(std::count_if(row.items.begin(), row.items.end(),
                                [](const JsonValue& cell) { return cell.string == " "; }),
                  1);
    }
    const JsonValue& why = *doc.Find("why");
    ASSERT_EQ(why.items.size(), chart.items.size());
    for (std::size_t r = 0; r < why.items.size(); ++r)
        EXPECT_EQ(why.items[r].items.size(), chart.items[r].items.size()) << "row " << r + 1;
    EXPECT_EQ(doc.Find("stats")->kind, JsonValue::Kind::Object);
}

class HostileInput : public testing::TestWithParam<HostileFile> {
protected:
    void SetUp() override {
        m_folder = fs::path(testing::TempDir()) /
                   ("tesmarin-hostile-" + std::to_string(getpid()) + "-" + GetParam().name);
        fs::create_directories(m_folder);
        m_file = (m_folder / "program.mmp").string();
        WriteFile(m_file, GetParam().bytes());
    }
    void TearDown() override { fs::remove_all(m_folder); }

    ProcessResult Tool(const std::vector<std::string>& args) {
        return RunToolProcess(m_folder, args);
    }

    fs::path m_folder;
    std::string m_file;
};

TEST_P(HostileInput, RunGivesCompleteJsonAndCheckAgrees) {
    std::size_t varnelErrors = 0;
    for (const char* sim : {"varnel", "moskar"}) {
        SCOPED_TRACE(sim);
        ProcessResult run = Tool({"run", "--sim", sim, "--format", "json", m_file});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        std::optional<JsonValue> doc = ParseJson(run.out);
        ASSERT_TRUE(doc.has_value()) << "not valid JSON: " << run.out.substr(0, 2000);
        ExpectCompleteRunDocument(*doc, sim);
        if (GetParam().programSize >= 0) {
            EXPECT_EQ(doc->Find("program")->items.size(),
                      static_cast<std::size_t>(GetParam().programSize));
        }
        if (std::string_view(sim) == "varnel")
            varnelErrors = doc->Find("errors")->items.size();
    }

    // check lists the same rejected lines, one per line, and says so by its status.
    ProcessResult check = Tool({"check", m_file});
    EXPECT_EQ(check.status, varnelErrors == 0 ? 0 : 1) << check.err;
    EXPECT_EQ(check.err, "");
    EXPECT_EQ(static_cast<std::size_t>(std::count(check.out.begin(), check.out.end(), '\n')),
              varnelErrors);
}

TEST_P(HostileInput, TextRunEndsNormally) {
    ProcessResult run = Tool({"run", "--pipe", "split", "--forwarding", "off", m_file});
    EXPECT_EQ(run.status, 0) << run.err.substr(0, 2000);
    EXPECT_NE(run.out.find("Forwarding napló:\n"), std::string::npos);
}

/// Whatever the file held, best writes a program file whose every line loads
/// again, holding the instructions its JSON names.
TEST_P(HostileInput, BestWritesAFileThatLoadsWhole) {
    for (const char* sim : {"varnel", "moskar"}) {
        SCOPED_TRACE(sim);
        ProcessResult json = Tool({"best", "--sim", sim, "--format", "json", m_file});
        ASSERT_EQ(json.status, 0) << json.err.substr(0, 2000);
        std::optional<JsonValue> doc = ParseJson(json.out);
        ASSERT_TRUE(doc.has_value()) << "not valid JSON: " << json.out.substr(0, 2000);
        const std::size_t count = doc->Find("best")->items.size();
        EXPECT_EQ(count, doc->Find("program")->items.size());

        ProcessResult text = Tool({"best", "--sim", sim, m_file});
        ASSERT_EQ(text.status, 0) << text.err.substr(0, 2000);
        const std::string written = (m_folder / "best.mmp").string();
        WriteFile(written, text.out);
        ProcessResult check = Tool({"check", "--sim", sim, written});
        EXPECT_EQ(check.status, 0) << check.out.substr(0, 2000);
        EXPECT_EQ(static_cast<std::size_t>(std::count(text.out.begin(), text.out.end(), '\n')),
                  count);
    }
}

/// Whatever the file held, every export of the chart ends normally in text
/// any reader takes.
TEST_P(HostileInput, EveryExportIsPrintableAndWellFormed) {
    for (const ExportFormatInfo& entry : ExportFormats()) {
        if (entry.format == ExportFormat::Text)
            continue;
        SCOPED_TRACE(entry.name);
        ProcessResult run = Tool({"run", "--format", std::string(entry.name), m_file});
        ASSERT_EQ(run.status, 0) << run.err.substr(0, 2000);
        EXPECT_TRUE(IsPrintableExport(run.out));
        if (entry.format == ExportFormat::Html || entry.format == ExportFormat::Svg) {
            EXPECT_EQ(XmlDocument(run.out).Problems(), "");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Files, HostileInput, testing::ValuesIn(HostileFiles),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

/// A sample of the program each hostile file makes, the JSON read back.
std::vector<std::string> ProgramOf(const std::string& file, const fs::path& folder) {
    ProcessResult run = RunToolProcess(folder, {"run", "--format", "json", file});
    std::optional<JsonValue> doc = ParseJson(run.out);
    std::vector<std::string> program;
    if (!doc)
        return program;
    for (const JsonValue& item : doc->Find("program")->items)
        program.push_back(item.string);
    return program;
}

class HostileContent : public testing::Test {
protected:
    void SetUp() override {
        m_folder = fs::path(testing::TempDir()) / ("tesmarin-content-" + std::to_string(getpid()));
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    std::vector<std::string> Program(const std::string& bytes) {
        const std::string file = (m_folder / "program.mmp").string();
        WriteFile(file, bytes);
        return ProgramOf(file, m_folder);
    }

    fs::path m_folder;
};

TEST_F(HostileContent, IgnoredTailWithQuotesBackslashesAndControlsRoundTrips) {
    // Not valid UTF-8 (the lone E9), so the file reads as Latin-1: E9 is "é".
    const std::string tail = " \"q\" \\ \x01\x1f\t\x7f \xE9";
    const std::vector<std::string> program = Program(" i1 R1 <- R2 + R3" + tail + "\r\n");
    EXPECT_EQ(program,
              (std::vector<std::string>{"R1 <- R2 + R3 \"q\" \\ \x01\x1f\t\x7f \xC3\xA9"}));
}

TEST_F(HostileContent, WhatTheHostileFilesStore) {
    EXPECT_EQ(Program(NulBytes()), (std::vector<std::string>{"R1 <- R2 + R3", "R4 <- R1 + R5"}));
    EXPECT_EQ(Program(OddLengthUtf16LittleEndian()),
              (std::vector<std::string>{"R1 <- R2 + R3", "R4 <- R1 + R5", "R6 <- R4 + R1?"}));
    EXPECT_EQ(Program(OddLengthUtf16BigEndian()), (std::vector<std::string>{"R1 <- R2 + R3"}));
    EXPECT_EQ(Program(LongLines()), (std::vector<std::string>{"R4 <- R1 + R1"}));
}

} // namespace
} // namespace tesmarin::cli
