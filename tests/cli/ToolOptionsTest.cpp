/*
 * Checks how argument lists turn into tool options, with no program read or run, and how strings
 * are escaped for JSON. Accepted command lines are compared field by field, as a rule after
 * asserting that the error is empty; refused ones sit in a table that pairs the arguments with the
 * whole error expected. Those errors are built from catalogue texts, so the table pins down which
 * message is chosen and which argument it quotes, not its wording. The escaping cases use the same
 * table-and-parameter pattern, with the expected literals written out by hand.
 */
#include "cli/ToolOptions.h"

#include "chart/RunJson.h"
#include "model/Texts.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tesmarin::cli {
namespace {

using varnel::PipeKind;

// Leaves the environment's language at its default. The expected errors call Text without a
// language as well, so the two defaults have to agree for the comparisons to hold.
ParsedOptions Parse(const std::vector<std::string>& args) {
    return ParseToolOptions(args);
}

// Joins the two parts with nothing between them, so any colon or space before the argument has to
// belong to the catalogue text. Messages that quote no argument leave the second part empty.
std::string Msg(std::string_view message, std::string_view argument = {}) {
    return std::string(message) + std::string(argument);
}

// A step count of 0 stands for running until the program is complete. It cannot be confused with a
// typed value, since --steps 0 is refused as a usage error.
TEST(ToolOptions, DefaultsAreVarnelSimplePipeForwardingOnTextUntilComplete) {
    ParsedOptions parsed = Parse({"run", "prog.mmp"});
    ASSERT_EQ(parsed.error, "");
    const ToolOptions& o = parsed.options;
    EXPECT_EQ(o.command, CommandKind::Run);
    EXPECT_EQ(o.sim, SimKind::Varnel);
    EXPECT_EQ(o.pipe, PipeKind::SimplePipe);
    EXPECT_TRUE(o.forwarding);
    EXPECT_EQ(o.steps, 0);
    EXPECT_EQ(o.format, OutputKind::Text);
    EXPECT_EQ(o.file, "prog.mmp");
}

// Walks the export table instead of a fixed list, so a format added there is tested at once, both
// with and without --chart-only.
TEST(ToolOptions, EveryExportFormatByItsName) {
    for (const ExportFormatInfo& entry : ExportFormats()) {
        // Text has an entry in the table but parses to OutputKind::Text, not Export, and it is
        // refused together with --chart-only.
        if (entry.format == ExportFormat::Text)
            continue;
        for (bool chartOnly : {false, true}) {
            std::vector<std::string> args = {"run", "--format", std::string(entry.name), "p.mmp"};
            // Goes right after the command, giving for example run --chart-only --format csv
            // p.mmp. The parser therefore sees the switch before the format it depends on, and can
            // judge the pair only once all arguments are read.
            if (chartOnly)
                args.insert(args.begin() + 1, "--chart-only");
            ParsedOptions parsed = Parse(args);
            ASSERT_EQ(parsed.error, "") << entry.name;
            EXPECT_EQ(parsed.options.format, OutputKind::Export);
            EXPECT_EQ(parsed.options.exportFormat, entry.format);
            EXPECT_EQ(parsed.options.chartOnly, chartOnly);
        }
    }
    // The usage text and the message of a wrong value name every format.
    for (const ExportFormatInfo& entry : ExportFormats()) {
        // Text is not skipped in this loop: both messages have to name it along with the export
        // formats.
        EXPECT_NE(Text(TextId::Usage).find(entry.name), std::string_view::npos) << entry.name;
        EXPECT_NE(Text(TextId::BadFormat).find(entry.name), std::string_view::npos) << entry.name;
    }
}

// Mixes --name=value with --name value and puts the file between options, so neither the spelling
// nor the position may matter.
TEST(ToolOptions, EveryOptionInEitherSpellingAndAnyOrder) {
    ParsedOptions parsed = Parse({"run", "--format=json", "-", "--pipe", "split",
                                  "--forwarding=off", "--steps", "10000", "--sim", "varnel"});
    ASSERT_EQ(parsed.error, "");
    const ToolOptions& o = parsed.options;
    EXPECT_EQ(o.pipe, PipeKind::SplitFetchPipe);
    EXPECT_FALSE(o.forwarding);
    // The largest count accepted; 10001 is among the refused cases.
    EXPECT_EQ(o.steps, 10000);
    EXPECT_EQ(o.format, OutputKind::Json);
    EXPECT_EQ(o.file, "-");

    // After -- an argument that starts with dashes is the file name, not an unknown option.
    parsed = Parse({"check", "--sim=moskar", "--", "--odd-name.mmp"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.command, CommandKind::Check);
    EXPECT_EQ(parsed.options.sim, SimKind::Moskar);
    EXPECT_EQ(parsed.options.file, "--odd-name.mmp");

    // The smallest count accepted, and a sign that --steps goes with moskar, unlike --pipe and
    // --forwarding.
    parsed = Parse({"run", "--sim", "moskar", "--steps", "1", "p.mmp"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.steps, 1);

    // The best command takes the machine's settings and the JSON format, here partly after the
    // file; --steps, --explain and the export formats are refused for it.
    parsed = Parse({"best", "--format", "json", "p.mmp", "--forwarding=off", "--pipe", "split"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.command, CommandKind::Best);
    EXPECT_EQ(parsed.options.pipe, PipeKind::SplitFetchPipe);
    EXPECT_FALSE(parsed.options.forwarding);
    EXPECT_EQ(parsed.options.format, OutputKind::Json);
    EXPECT_EQ(parsed.options.file, "p.mmp");
}

TEST(ToolOptions, ExplainIsASwitchThatTakesNoValue) {
    EXPECT_FALSE(Parse({"run", "p.mmp"}).options.explain);

    // The argument after it is the file, not its value.
    ParsedOptions parsed = Parse({"run", "--explain", "p.mmp"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_TRUE(parsed.options.explain);
    EXPECT_EQ(parsed.options.file, "p.mmp");

    // Naming the text format outright is as good as leaving it out, and the switch may come last,
    // after the format that permits it.
    parsed =
        Parse({"run", "--sim", "moskar", "--steps", "4", "-", "--format", "text", "--explain"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_TRUE(parsed.options.explain);
    EXPECT_EQ(parsed.options.steps, 4);
    EXPECT_EQ(parsed.options.file, "-");
}

// The file follows the switch directly, so a parser that took a value for it would lose p.mmp.
TEST(ToolOptions, WarningsIsASwitchOfCheck) {
    EXPECT_FALSE(Parse({"check", "p.mmp"}).options.warnings);
    const ParsedOptions parsed = Parse({"check", "--warnings", "p.mmp", "--sim", "moskar"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_TRUE(parsed.options.warnings);
    EXPECT_EQ(parsed.options.file, "p.mmp");
    EXPECT_EQ(parsed.options.sim, SimKind::Moskar);
}

TEST(ToolOptions, HelpAnywhereBeforeTheEndOfOptions) {
    EXPECT_EQ(Parse({"--help"}).options.command, CommandKind::Help);
    // The step count 0 is an error by itself, yet a later -h still wins, so a bad argument must
    // not end the search for help.
    EXPECT_EQ(Parse({"run", "--steps", "0", "-h"}).options.command, CommandKind::Help);
    // Behind -- the word is an ordinary file name and help is not asked for.
    EXPECT_EQ(Parse({"run", "--", "--help"}).options.file, "--help");
}

// The name becomes part of the test's name, so it has to be unique in the table and made of
// letters, digits or underscores.
struct UsageCase {
    const char* name;
    std::vector<std::string> args;
    std::string error;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of its
// type. Without it a failing case would be printed as raw bytes.
void PrintTo(const UsageCase& param, std::ostream* os) {
    *os << param.name;
}

class ToolUsageError : public testing::TestWithParam<UsageCase> {};

// Only the error is compared; what the options hold after a refusal is left open.
TEST_P(ToolUsageError, IsReportedWithItsMessage) {
    ParsedOptions parsed = Parse(GetParam().args);
    EXPECT_EQ(parsed.error, GetParam().error);
}

// What follows the message depends on the case: an option refused for the command is named without
// its value (check --format=json gives --format), a switch with a value is quoted whole
// (--explain=yes), and a bad value stands alone (5x). The count 99999999999999999999 is above the
// largest unsigned 64-bit number, 18446744073709551615, and must be refused, not wrapped into
// range. ExplainWithJson and JsonWithExplain swap the order of the same conflict, which must give
// the same error.
const UsageCase UsageCases[] = {
    {"NoCommand", {}, Msg(Text(TextId::MissingCommand))},
    {"UnknownCommand", {"walk", "p.mmp"}, Msg(Text(TextId::UnknownCommand), "walk")},
    {"NoFile", {"run", "--steps", "3"}, Msg(Text(TextId::MissingFile))},
    {"TwoFiles", {"run", "a.mmp", "b.mmp"}, Msg(Text(TextId::ExtraFile), "b.mmp")},
    {"UnknownOption",
     {"run", "--speed", "3", "p.mmp"},
     Msg(Text(TextId::UnknownOption), "--speed")},
    {"ShortOption", {"run", "-s", "p.mmp"}, Msg(Text(TextId::UnknownOption), "-s")},
    {"MissingValue", {"run", "p.mmp", "--steps"}, Msg(Text(TextId::MissingValue), "--steps")},
    {"StepsZero", {"run", "--steps", "0", "p.mmp"}, Msg(Text(TextId::BadSteps), "0")},
    {"StepsTooMany", {"run", "--steps", "10001", "p.mmp"}, Msg(Text(TextId::BadSteps), "10001")},
    {"StepsHuge",
     {"run", "--steps=99999999999999999999", "p.mmp"},
     Msg(Text(TextId::BadSteps), "99999999999999999999")},
    {"StepsNegative", {"run", "--steps", "-5", "p.mmp"}, Msg(Text(TextId::BadSteps), "-5")},
    {"StepsWithSign", {"run", "--steps", "+5", "p.mmp"}, Msg(Text(TextId::BadSteps), "+5")},
    {"StepsWithTail", {"run", "--steps", "5x", "p.mmp"}, Msg(Text(TextId::BadSteps), "5x")},
    {"StepsEmpty", {"run", "--steps=", "p.mmp"}, Msg(Text(TextId::BadSteps), "")},
    {"BadSim", {"run", "--sim", "Varnel", "p.mmp"}, Msg(Text(TextId::BadSim), "Varnel")},
    {"BadPipe", {"run", "--pipe", "double", "p.mmp"}, Msg(Text(TextId::BadPipe), "double")},
    {"BadForwarding",
     {"run", "--forwarding", "yes", "p.mmp"},
     Msg(Text(TextId::BadForwarding), "yes")},
    {"BadFormat", {"run", "--format", "xml", "p.mmp"}, Msg(Text(TextId::BadFormat), "xml")},
    {"Repeated",
     {"run", "--sim", "varnel", "--sim=moskar", "p.mmp"},
     Msg(Text(TextId::RepeatedOption), "--sim")},
    {"MoskarPipe",
     {"run", "--sim", "moskar", "--pipe", "simple", "p.mmp"},
     Msg(Text(TextId::MoskarSwitches))},
    {"MoskarForwarding",
     {"run", "--forwarding", "on", "--sim", "moskar", "p.mmp"},
     Msg(Text(TextId::MoskarSwitches))},
    {"CheckSteps",
     {"check", "--steps", "3", "p.mmp"},
     Msg(Text(TextId::OptionNotForCheck), "--steps")},
    {"CheckFormat",
     {"check", "--format=json", "p.mmp"},
     Msg(Text(TextId::OptionNotForCheck), "--format")},
    {"ExplainWithJson",
     {"run", "--explain", "--format", "json", "p.mmp"},
     Msg(Text(TextId::ExplainNeedsText))},
    {"JsonWithExplain",
     {"run", "--format=json", "p.mmp", "--explain"},
     Msg(Text(TextId::ExplainNeedsText))},
    {"CheckExplain", {"check", "--explain", "p.mmp"}, Msg(Text(TextId::ExplainNeedsText))},
    {"ExplainWithValue",
     {"run", "--explain=yes", "p.mmp"},
     Msg(Text(TextId::SwitchWithValue), "--explain=yes")},
    {"ExplainTwice",
     {"run", "--explain", "p.mmp", "--explain"},
     Msg(Text(TextId::RepeatedOption), "--explain")},
    {"BestSteps",
     {"best", "--steps", "3", "p.mmp"},
     Msg(Text(TextId::OptionNotForBest), "--steps")},
    {"BestExplain",
     {"best", "p.mmp", "--explain"},
     Msg(Text(TextId::OptionNotForBest), "--explain")},
    {"BestMoskarPipe",
     {"best", "--sim=moskar", "--pipe=split", "p.mmp"},
     Msg(Text(TextId::MoskarSwitches))},
    {"ChartOnlyWithText",
     {"run", "--chart-only", "p.mmp"},
     Msg(Text(TextId::ChartOnlyNeedsExport))},
    {"ChartOnlyWithTextNamed",
     {"run", "--format=text", "--chart-only", "p.mmp"},
     Msg(Text(TextId::ChartOnlyNeedsExport))},
    {"ChartOnlyWithJson",
     {"run", "--chart-only", "--format", "json", "p.mmp"},
     Msg(Text(TextId::ChartOnlyNeedsExport))},
    {"ChartOnlyWithValue",
     {"run", "--format=csv", "--chart-only=yes", "p.mmp"},
     Msg(Text(TextId::SwitchWithValue), "--chart-only=yes")},
    {"ChartOnlyTwice",
     {"run", "--chart-only", "--format=svg", "--chart-only", "p.mmp"},
     Msg(Text(TextId::RepeatedOption), "--chart-only")},
    {"CheckChartOnly",
     {"check", "--chart-only", "p.mmp"},
     Msg(Text(TextId::OptionNotForCheck), "--chart-only")},
    {"BestChartOnly",
     {"best", "p.mmp", "--chart-only"},
     Msg(Text(TextId::OptionNotForBest), "--chart-only")},
    {"RunWarnings", {"run", "--warnings", "p.mmp"}, Msg(Text(TextId::WarningsNeedsCheck))},
    {"BestWarnings", {"best", "p.mmp", "--warnings"}, Msg(Text(TextId::WarningsNeedsCheck))},
    {"WarningsWithValue",
     {"check", "--warnings=yes", "p.mmp"},
     Msg(Text(TextId::SwitchWithValue), "--warnings=yes")},
    {"WarningsTwice",
     {"check", "--warnings", "p.mmp", "--warnings"},
     Msg(Text(TextId::RepeatedOption), "--warnings")},
    {"BestExportFormat",
     {"best", "--format", "csv", "p.mmp"},
     Msg(Text(TextId::BestBadFormat), "csv")},
    {"FormatNamesAreLowerCase",
     {"run", "--format", "SVG", "p.mmp"},
     Msg(Text(TextId::BadFormat), "SVG")},
    {"MarkdownIsNotMd", {"run", "--format=md", "p.mmp"}, Msg(Text(TextId::BadFormat), "md")},
};

// Names each test after its case, so a failure reads StepsZero instead of a position that shifts
// when a row is added.
INSTANTIATE_TEST_SUITE_P(Cases, ToolUsageError, testing::ValuesIn(UsageCases),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// The json member includes the surrounding quotes, since they are part of what the function
// writes.
struct EscapeCase {
    const char* name;
    std::string text;
    std::string json;
};

void PrintTo(const EscapeCase& param, std::ostream* os) {
    *os << param.name;
}

class JsonEscape : public testing::TestWithParam<EscapeCase> {};

// The function appends to its output, so the string starts empty to make the comparison cover the
// literal and nothing else.
TEST_P(JsonEscape, GivesAValidStringLiteral) {
    std::string out;
    AppendJsonString(out, GetParam().text);
    EXPECT_EQ(out, GetParam().json);
}

const EscapeCase EscapeCases[] = {
    {"Plain", "R1 <- R2 + R3", "\"R1 <- R2 + R3\""},
    {"QuoteAndBackslash", "a\"b\\c", R"("a\"b\\c")"},
    {"ControlCharacters", std::string("\x01\t\n\r\x1f", 5), R"("\u0001\u0009\u000a\u000d\u001f")"},
    {"Nul", std::string("x\0y", 3), R"("x\u0000y")"},
    {"DeleteAndSlashStay", "\x7f/", "\"\x7f/\""},
    {"Utf8Stays", "Típushiba", "\"Típushiba\""},
    {"IllFormedBecomesReplacement", "a\xff\xc3", "\"a\xEF\xBF\xBD\xEF\xBF\xBD\""},
};

INSTANTIATE_TEST_SUITE_P(Cases, JsonEscape, testing::ValuesIn(EscapeCases),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

} // namespace
} // namespace tesmarin::cli
