// The chart's export formats through the tool: hostile instruction tails in
// every format (read back by a CSV reader, an XML parser, a LaTeX and a
// Markdown reader of our own), and generated programs of both machines whose
// exports must hold the same cells as the JSON of the same run.
#include "ExportChecks.h"
#include "ToolRun.h"
#include "chart/ChartExport.h"
#include "model/TextCodec.h"
#include "model/Texts.h"
#include "tests/session/GeneratedPrograms.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace tesmarin::cli {
namespace {

using Records = std::vector<std::vector<std::string>>;

/// Reads RFC 4180 text: records end in CR LF, a field with a comma, a quote
/// or a line break is quoted and its quotes doubled. Nothing on a failure
/// (a bare line feed, a stray quote, no CR LF at the end).
std::optional<Records> ReadCsv(std::string_view text) {
    // Starts with one record that has one empty field. From here on the last field of the last
    // record is the one being filled, so there is no special case for the first character.
    Records records(1, std::vector<std::string>(1));
    std::size_t i = 0;
    while (i < text.size()) {
        // Taken anew on each turn, because adding a field or a record below can move the strings
        // and leave an older reference dangling.
        std::string& field = records.back().back();
        // A quote opens a quoted field only at its very start. After other text it falls through
        // to the branch for stray characters and the reading fails.
        if (text[i] == '"' && field.empty()) {
            for (++i;; ++i) {
                // The text ended inside the quotes, so the field was not closed.
                if (i >= text.size())
                    return std::nullopt;
                if (text[i] == '"') {
                    // Two quotes stand for one: the field "a""b" is read as a"b. The step here and
                    // the one of the loop together pass both characters.
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        field += '"';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += text[i];
            }
            // After the closing quote there may be a comma, a line end or the end of the text. A
            // carriage return is let through here and is checked for its line feed on the next
            // turn.
            if (i < text.size() && text[i] != ',' && text[i] != '\r')
                return std::nullopt;
            continue;
        }
        if (text[i] == ',') {
            records.back().emplace_back();
        } else if (text.substr(i, 2) == "\r\n") {
            // Opens the next record with one empty field. The extra step passes the carriage
            // return and the common step at the end of the loop passes the line feed.
            records.emplace_back(1);
            ++i;
        } else if (text[i] == '"' || text[i] == '\r' || text[i] == '\n') {
            return std::nullopt;
        } else {
            field += text[i];
        }
        ++i;
    }
    // The text ends with CR LF, which opened one more, empty record.
    if (records.back() != std::vector<std::string>(1))
        return std::nullopt;
    records.pop_back();
    return records;
}

/// The chart's records of a CSV export: the heading's record and the empty
/// record after it taken off; nothing when the export does not start so.
std::optional<Records> ChartRecords(std::string_view csv) {
    // The export starts with the three-byte UTF-8 byte order mark. It is required here and cut off
    // before reading, since it would otherwise become part of the heading.
    if (!csv.starts_with("\xEF\xBB\xBF"))
        return std::nullopt;
    std::optional<Records> records = ReadCsv(csv.substr(3));
    // The heading must be a record of one field, and the blank line after it reads as a record
    // with one empty field. After both are removed, record 0 is the row of column titles and the
    // instructions start at record 1.
    if (!records || records->size() < 2 || (*records)[0].size() != 1 ||
        (*records)[1] != std::vector<std::string>(1))
        return std::nullopt;
    records->erase(records->begin(), records->begin() + 2);
    return records;
}

/// The lines of a Markdown export after its heading line and the blank line below it.
std::vector<std::string> MarkdownBody(const std::vector<std::string>& lines) {
    // A wrong start gives an empty list, which the callers notice when they assert the number of
    // lines.
    if (lines.size() < 2 || !lines[0].starts_with("# ") || !lines[1].empty())
        return {};
    return {lines.begin() + 2, lines.end()};
}

/// The cells of one Markdown table line, backslash escapes undone; nothing
/// when the line is not "| a | b |".
std::optional<std::vector<std::string>> ReadMarkdownRow(std::string_view line) {
    if (!line.starts_with("| ") || !line.ends_with(" |"))
        return std::nullopt;
    std::vector<std::string> cells(1);
    // Begins after the opening "| " and stops before the closing " |", so the line "| a | b |"
    // gives the cells "a" and "b".
    for (std::size_t i = 2; i + 2 < line.size(); ++i) {
        if (line[i] == '\\') {
            // The character after a backslash is taken as it is, so an escaped bar does not end
            // the cell. The test keeps an escape from using up the closing mark of the row.
            if (++i + 2 >= line.size())
                return std::nullopt;
            cells.back() += line[i];
        } else if (line.substr(i, 3) == " | ") {
            cells.emplace_back();
            i += 2;
        } else if (std::string_view("|*_`<[").find(line[i]) != std::string_view::npos) {
            return std::nullopt; // markup left unescaped
        } else {
            cells.back() += line[i];
        }
    }
    return cells;
}

/// A LaTeX cell's text read back: every escape gives its character, and any
/// character TeX would act on left unescaped makes it nothing.
std::optional<std::string> ReadLatexText(std::string_view text) {
    // Escapes written as words, each with the character it stands for. The zero character marks
    // the one entry that gives no text: it opens a bold group, whose closing brace has to be found
    // later.
    static const std::pair<std::string_view, char> named[] = {
        {"\\textbackslash{}", '\\'}, {"\\textasciicircum{}", '^'}, {"\\textasciitilde{}", '~'},
        {"\\textless{}", '<'},       {"\\textgreater{}", '>'},     {"\\textbar{}", '|'},
        {"\\textquotedbl{}", '"'},   {"\\textasciigrave{}", '`'},  {"\\textquotesingle{}", '\''},
        {"\\textbf{", '\0'}};
    std::string out;
    // Bold groups that are still open. A closing brace is accepted only while this is above 0, and
    // at the end it must be 0 again.
    int open = 0;
    for (std::size_t i = 0; i < text.size();) {
        bool matched = false;
        for (const auto& [escape, c] : named)
            if (text.substr(i).starts_with(escape)) {
                if (c == '\0')
                    ++open;
                else
                    out += c;
                i += escape.size();
                matched = true;
                break;
            }
        if (matched)
            continue;
        const char c = text[i];
        // A backslash in front of one of these signs gives the sign itself, so "\%" is read as
        // "%". A backslash followed by anything else is refused below, unless it began one of the
        // named escapes.
        if (c == '\\' && i + 1 < text.size() &&
            std::string_view("{}#$%&_").find(text[i + 1]) != std::string_view::npos) {
            out += text[i + 1];
            i += 2;
        } else if (text.substr(i, 3) == "-{}") {
            out += '-';
            i += 3;
        } else if (c == '}' && open > 0) {
            --open;
            // Reached when none of the escapes above matched, so the character stands bare in the
            // cell and the text cannot be read back.
            ++i;
        } else if (std::string_view("\\{}#$%&_^~<>|\"`'").find(c) != std::string_view::npos) {
            return std::nullopt;
        } else if (c == '-' && i + 1 < text.size() && text[i + 1] == '-') {
            return std::nullopt; // would be typeset as a dash
        } else {
            out += c;
            ++i;
        }
    }
    if (open != 0)
        return std::nullopt;
    return out;
}

/// Whether every brace the text opens is closed, an escaped brace not counting.
bool BracesBalance(std::string_view text) {
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Passes over the character after a backslash, so "\{" does not count. In "\textbf{" only
        // the letter t is passed and the brace does count.
        if (text[i] == '\\') {
            ++i;
            continue;
        }
        depth += text[i] == '{' ? 1 : text[i] == '}' ? -1 : 0;
        // Stops at a closing brace that has no opening one. Without this "}{" would pass, because
        // its sum is 0.
        if (depth < 0)
            return false;
    }
    return depth == 0;
}

/// Lines of text, without their line ends.
std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Blank lines inside the text are kept, which MarkdownBody needs. A line end at the very end
    // does not add an empty line, and a last line without one is still returned.
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        lines.emplace_back(text.substr(start, end - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return lines;
}

/// `run` with these options, reading standard input.
std::vector<std::string> Args(const std::vector<std::string>& options) {
    std::vector<std::string> args = {"run"};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back("-");
    return args;
}

ToolResult Export(std::string_view format, const std::string& program,
                  std::vector<std::string> extra = {}) {
    // The extra options go between the format and the final "-", which makes the tool read the
    // program from standard input.
    std::vector<std::string> args = {"run", "--format", std::string(format)};
    args.insert(args.end(), extra.begin(), extra.end());
    args.push_back("-");
    return RunInProcess(args, program);
}

/// What an export shows of 8-bit program text: Latin-1 letters as UTF-8 and
/// every control character as U+FFFD.
std::string Shown(std::string_view latin1) {
    std::string out;
    for (char c : latin1) {
        // Needed before the comparisons: where char is signed, a letter such as 0xE9 is negative
        // and would be taken for a control character.
        const auto byte = static_cast<unsigned char>(c);
        const bool control = byte < 0x20 || (byte >= 0x7F && byte <= 0x9F);
        // Latin-1 codes are equal to the first 256 Unicode code points, so a letter's byte can be
        // used as its code point: 0xE9 becomes U+00E9, two bytes in UTF-8. 0x85 lies in the second
        // control range and becomes U+FFFD.
        AppendUtf8(out, control ? char32_t{0xFFFD} : char32_t{byte});
    }
    return out;
}

struct TailCase {
    const char* name;
    std::string tail; ///< what follows "R1 <- R2 + R3 " on the program's first line
};

// Prints the name of the case, which also keeps the tails' control characters out of the test's
// messages.
void PrintTo(const TailCase& c, std::ostream* os) {
    *os << c.name;
}

// Each tail is aimed at one format, but the tests put all of them through all the exports. A hex
// escape takes in each hex digit that follows it, so a letter placed directly behind one here has
// to lie outside a to f, like the r and z in the last case.
const TailCase TailCases[] = {
    {"CsvQuotesAndCommas", "x,\"q\",,\"\" ,"},
    {"XmlMarkup", "<a href=\"x\">&amp;</a> ]]> <!-- --> '"},
    {"LatexSpecials", "% _ # { } $ ^ ~ \\ & \\relax {\\bf x} --"},
    {"MarkdownMarkup", "| * _ ` [x](y) <b> # ~~s~~ \\| !"},
    {"ControlCharacters", "a\x01\tb\x1b\x7f\x85\x9f"},
    {"Latin1Letters", "\xE9\xF5\xFB \xC1rv\xEDzt\xFBr\xF5 \xA7\xB1\xD7"},
};

class HostileTail : public testing::TestWithParam<TailCase> {
protected:
    /// i2 reads R1 right after i1 writes it: without forwarding it is held.
    std::string Program() const {
        return " i1 R1 <- R2 + R3 " + GetParam().tail + "\n i2 R4 <- R1 + R1\n";
    }
    // The label i1 is not part of the text, while the tail is expected whole, with its spaces and
    // punctuation.
    std::string Expected() const { return Shown("R1 <- R2 + R3 " + GetParam().tail); }
};

TEST_P(HostileTail, EveryExportIsPrintableUtf8) {
    // Goes by the tool's own list of formats, so a format added to it is tested here without a
    // change.
    for (const ExportFormatInfo& entry : ExportFormats()) {
        if (entry.format == ExportFormat::Text)
            continue;
        const ToolResult result = Export(entry.name, Program());
        ASSERT_EQ(result.status, ExitStatus::Done) << entry.name << result.err;
        EXPECT_TRUE(IsPrintableExport(result.out)) << entry.name;
    }
}

TEST_P(HostileTail, CsvReadsBackToTheCells) {
    // Forwarding is switched off so that i2 has to wait and the chart holds the cells compared at
    // the end.
    const ToolResult result = Export("csv", Program(), {"--forwarding=off"});
    const std::optional<Records> records = ChartRecords(result.out);
    ASSERT_TRUE(records.has_value()) << result.out;
    ASSERT_GE(records->size(), 3u);
    const std::vector<std::string>& header = (*records)[0];
    ASSERT_GE(header.size(), 3u);
    EXPECT_EQ(header[0], Text(TextId::Instruction));
    EXPECT_EQ(header[1], Text(TextId::ExportTextColumn));
    // The first two columns hold the label and the text, so the column at index 2 is cycle 1 and
    // the title at index k is k - 1.
    for (std::size_t k = 2; k < header.size(); ++k)
        EXPECT_EQ(header[k], std::to_string(k - 1));
    EXPECT_EQ((*records)[1].size(), header.size());
    EXPECT_EQ((*records)[1][0], "i1");
    EXPECT_EQ((*records)[1][1], Expected());
    EXPECT_EQ((*records)[2][1], "R4 <- R1 + R1");
    // Indexes 2 to 6 are cycles 1 to 5. i2 is fetched in cycle 2, decoded in cycle 3 and held in
    // cycles 4 and 5 until i1 has written R1.
    EXPECT_EQ(std::vector<std::string>((*records)[2].begin() + 2, (*records)[2].begin() + 7),
              (std::vector<std::string>{"", "IF", "ID", "A*", "A*"}));
}

TEST_P(HostileTail, HtmlAndSvgAreWellFormedAndHoldTheText) {
    const XmlDocument html(Export("html", Program(), {"--forwarding=off"}).out);
    ASSERT_EQ(html.Problems(), "");
    // Elements are matched by their local names, so the queries work even if the document puts
    // them in a namespace, which a plain name in XPath would not match.
    EXPECT_EQ(html.Query("string(//*[local-name()='tbody']/*[local-name()='tr'][1]/*[2])"),
              Expected());
    // The title row and the first body row must have the same number of cells, otherwise the cycle
    // numbers would stand above the wrong columns.
    EXPECT_EQ(html.Query("count(//*[local-name()='thead']/*/*)"),
              html.Query("count((//*[local-name()='tbody'])[1]/*[1]/*)"));
    EXPECT_EQ(html.Query("count(//*[local-name()='td'][.='A*' or .='F*'])"), "2");
    // The same count again, this time just of cells with a title. Both being 2 shows that each
    // held cell carries its reason.
    EXPECT_EQ(html.Query("count(//*[local-name()='td'][.='A*' or .='F*'][@title])"), "2");

    const XmlDocument svg(Export("svg", Program(), {"--forwarding=off"}).out);
    ASSERT_EQ(svg.Problems(), "");
    // The text of i2 begins with "R4 ", so the instruction of i1 is the one that starts with "R1
    // ".
    EXPECT_EQ(svg.Query("string(//*[local-name()='text'][starts-with(.,'R1 ')])"), Expected());
    EXPECT_EQ(svg.Query("count(//*[local-name()='rect']/*[local-name()='title'])"), "2");
}

TEST_P(HostileTail, LatexEscapesEverySpecialCharacter) {
    const std::string tex = Export("latex", Program()).out;
    EXPECT_TRUE(BracesBalance(tex));
    EXPECT_TRUE(tex.starts_with("\\documentclass"));
    EXPECT_TRUE(tex.ends_with("\\end{document}\n"));
    for (const std::string& line : Lines(tex)) {
        if (!line.starts_with("\\textbf{i1} & "))
            continue;
        // Cuts out the cell between the label and the first stage. An ampersand of the tail is
        // written with a backslash before it, so it does not match the separator with its leading
        // space.
        const std::string text =
            line.substr(line.find(" & ") + 3, line.find(" & IF") - line.find(" & ") - 3);
        // The reader returns nothing for a character left unescaped, and an empty optional differs
        // from any string, so that case fails here too.
        EXPECT_EQ(ReadLatexText(text), Expected()) << text;
        return;
    }
    // Reached when no line belongs to i1. Without this failure the test would pass though nothing
    // had been compared.
    ADD_FAILURE() << "no row of i1:\n" << tex;
}

TEST_P(HostileTail, MarkdownHasOneRowPerInstructionWithItsCells) {
    const std::string md = Export("markdown", Program(), {"--chart-only"}).out;
    const std::vector<std::string> lines = MarkdownBody(Lines(md));
    ASSERT_EQ(lines.size(), 4u) << md; // header, rule, two instructions
    std::vector<std::vector<std::string>> rows;
    for (const std::string& line : lines) {
        std::optional<std::vector<std::string>> cells = ReadMarkdownRow(line);
        ASSERT_TRUE(cells.has_value()) << line;
        rows.push_back(std::move(*cells));
    }
    // Includes the rule under the titles. A bar of the tail left unescaped would either split its
    // cell, which changes the count, or make the row unreadable.
    for (const auto& row : rows)
        EXPECT_EQ(row.size(), rows[0].size());
    // Row 0 holds the titles and row 1 the rule, so i1 is at index 2 and i2 at index 3.
    EXPECT_EQ(rows[2][1], Expected());
    EXPECT_EQ(rows[3][1], "R4 <- R1 + R1");
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileTail, testing::ValuesIn(TailCases),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

/// What the JSON of the same run says: the program and the chart's cells.
struct JsonRun {
    std::vector<std::string> program;
    std::vector<std::vector<std::string>> cells; ///< " " read as blank, as the exports show it
};

// A key missing from the document leaves its list empty. The caller then fails on the number of
// program lines or rows and does not compare cells that are not there.
JsonRun ReadJsonRun(const std::string& program, const std::vector<std::string>& options) {
    std::vector<std::string> args = {"run", "--format=json"};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back("-");
    const JsonValue doc = Json(RunInProcess(args, program));
    JsonRun run;
    if (const JsonValue* lines = doc.Find("program"))
        for (const JsonValue& line : lines->items)
            run.program.push_back(line.string);
    if (const JsonValue* chart = doc.Find("chart"))
        for (const JsonValue& row : chart->items) {
            std::vector<std::string>& cells = run.cells.emplace_back();
            for (const JsonValue& cell : row.items)
                cells.push_back(cell.string == " " ? "" : cell.string);
        }
    return run;
}

class GeneratedExports : public testing::TestWithParam<Machine> {};

TEST_P(GeneratedExports, HoldTheCellsAndTextsOfTheJson) {
    // The fixed seed makes a failing program come up again on the next run; the trace below prints
    // it.
    testing_support::ProgramGenerator generator(GetParam().sim, 4409u);
    for (int n = 0; n < 25; ++n) {
        const std::vector<std::string> lines = generator.Program();
        std::string program;
        for (std::size_t k = 0; k < lines.size(); ++k)
            program += " i" + std::to_string(k + 1) + " " + lines[k] + "\n";
        SCOPED_TRACE(program);
        const JsonRun json = ReadJsonRun(program, GetParam().options);
        ASSERT_EQ(json.program.size(), lines.size());

        std::vector<std::string> options = GetParam().options;
        // With the lines below the chart left out, the export ends after the last instruction, so
        // its length can be checked exactly: one title row and one row for each instruction.
        options.push_back("--chart-only");
        const std::optional<Records> csv = ChartRecords(Export("csv", program, options).out);
        ASSERT_TRUE(csv.has_value());
        ASSERT_EQ(csv->size(), json.cells.size() + 1);
        for (std::size_t r = 0; r < json.cells.size(); ++r) {
            const std::vector<std::string>& record = (*csv)[r + 1];
            EXPECT_EQ(record[0], "i" + std::to_string(r + 1));
            EXPECT_EQ(record[1], json.program[r]);
            // The first two fields are the label and the text. The rest must match cell by cell,
            // so a column too many or too few fails as well.
            EXPECT_EQ(std::vector<std::string>(record.begin() + 2, record.end()), json.cells[r]);
        }

        const std::vector<std::string> md =
            MarkdownBody(Lines(Export("markdown", program, options).out));
        // Two more than the instructions: the row of titles and the rule below it.
        ASSERT_EQ(md.size(), json.cells.size() + 2);
        for (std::size_t r = 0; r < json.cells.size(); ++r) {
            const std::optional<std::vector<std::string>> row = ReadMarkdownRow(md[r + 2]);
            ASSERT_TRUE(row.has_value()) << md[r + 2];
            EXPECT_EQ(std::vector<std::string>(row->begin() + 2, row->end()), json.cells[r]);
        }

        // Counts the held cells in the JSON. The SVG must have as many boxes with a title, so a
        // reason lost for one cell or added to another shows up as a wrong count.
        int held = 0;
        for (const auto& row : json.cells)
            held +=
                static_cast<int>(std::count_if(row.begin(), row.end(), [](const std::string& c) {
                    return c == "A*" || c == "F*";
                }));
        const XmlDocument svg(Export("svg", program, GetParam().options).out);
        ASSERT_EQ(svg.Problems(), "");
        EXPECT_EQ(svg.Query("count(//*[local-name()='rect']/*[local-name()='title'])"),
                  std::to_string(held));
        EXPECT_TRUE(BracesBalance(Export("latex", program, GetParam().options).out));
    }
}

// A run stepped part of the way names the cycles it has reached, a finished
// one says so: the heading agrees with the JSON of the same presses.
TEST_P(GeneratedExports, HeadingSaysHowFarTheRunIs) {
    testing_support::ProgramGenerator generator(GetParam().sim, 7717u);
    for (int n = 0; n < 8; ++n) {
        const std::vector<std::string> lines = generator.Program();
        std::string program;
        for (std::size_t k = 0; k < lines.size(); ++k)
            program += " i" + std::to_string(k + 1) + " " + lines[k] + "\n";
        SCOPED_TRACE(program);
        std::vector<std::string> options = GetParam().options;
        options.push_back("--format=json");
        // Runs the program to its end first, to learn how many cycles it takes and so how many
        // steps have to be tried.
        const JsonValue whole = Json(RunInProcess(Args(options), program));
        const JsonValue* total = whole.Find("stats")->Find("cycles_total");
        ASSERT_EQ(total->kind, JsonValue::Kind::Number);
        const int cycles = static_cast<int>(total->number);
        // Every press of the run and the one after its last.
        for (int steps = 1; steps <= cycles + 1; ++steps) {
            std::vector<std::string> stepped = GetParam().options;
            stepped.push_back("--steps=" + std::to_string(steps));
            std::vector<std::string> json = stepped;
            json.push_back("--format=json");
            const JsonValue doc = Json(RunInProcess(Args(json), program));
            const JsonValue& stats = *doc.Find("stats");
            const bool complete =
                stats.Find("finished")->number == static_cast<double>(lines.size());
            const int sofar = static_cast<int>(stats.Find("cycles")->number);
            // The view refers to the output of a temporary result, which lives until the end of
            // this statement. ReadCsv copies the fields into strings of its own, so the records
            // can be used afterwards; a view kept in a variable could not.
            const std::optional<Records> csv =
                ReadCsv(std::string_view(Export("csv", program, stepped).out).substr(3));
            ASSERT_TRUE(csv.has_value());
            const std::string& heading = (*csv)[0][0];
            // The run counts as finished one step after its last cycle. With a total of 6 cycles,
            // step 6 still gives a heading that ends in cycle 6, and step 7 gives the one for a
            // complete run.
            EXPECT_EQ(complete, steps > cycles) << heading;
            if (complete) {
                EXPECT_TRUE(heading.ends_with(" – teljes futás")) << heading;
            } else {
                // Before the end each step shows exactly one more cycle, so the number in the
                // heading is also the number of steps.
                EXPECT_EQ(sofar, steps);
                EXPECT_TRUE(heading.ends_with(" – " + std::to_string(sofar) + ". ciklusig"))
                    << heading;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Machines, GeneratedExports,
                         testing::Values(Machine{SimKind::Varnel, {"--forwarding=off"}},
                                         Machine{SimKind::Varnel, {"--pipe=split"}},
                                         Machine{SimKind::Moskar, {"--sim=moskar"}}),
                         [](const auto& caseInfo) { return std::to_string(caseInfo.index); });

struct HeadingCase {
    const char* name;
    std::vector<std::string> options;
    std::string heading;
};

void PrintTo(const HeadingCase& c, std::ostream* os) {
    *os << c.name;
}

// Varnel's heading names the pipe and the forwarding even when both are defaults, while Moskar's
// names neither. Two instructions of five stages need at least 6 cycles, so the stepped cases stop
// part-way.
const HeadingCase HeadingCases[] = {
    {"VarnelAtItsDefaults", {}, "Varnel, Egyszerű pipe, forwardinggal – teljes futás"},
    {"VarnelSplitWithoutForwardingStepped",
     {"--pipe=split", "--forwarding=off", "--steps=3"},
     "Varnel, Osztott IF pipe, forwarding nélkül – 3. ciklusig"},
    {"MoskarStepped", {"--sim=moskar", "--steps=1"}, "Moskar – 1. ciklusig"},
    {"VarnelInEnglish",
     {"--lang=en", "--forwarding=off", "--steps=4"},
     "Varnel, Simple pipe, without forwarding – up to cycle 4"},
    {"MoskarInEnglish", {"--sim=moskar", "--lang=en"}, "Moskar – complete run"},
};

class ExportHeading : public testing::TestWithParam<HeadingCase> {};

// Every format but the plain text (whose golden files hold it unchanged) says
// at its top which machine, which settings and how far the run is, with or
// without the lines below the chart.
TEST_P(ExportHeading, EveryFormatButTheTextNamesTheRun) {
    const std::string program = " i1 R1 <- R2 + R3\n i2 R4 <- R1 + R1\n";
    const std::string& heading = GetParam().heading;
    for (const bool chartOnly : {false, true}) {
        std::vector<std::string> options = GetParam().options;
        if (chartOnly)
            options.push_back("--chart-only");
        SCOPED_TRACE(chartOnly ? "--chart-only" : "whole");

        const std::string csv = Export("csv", program, options).out;
        const std::optional<Records> records = ReadCsv(std::string_view(csv).substr(3));
        ASSERT_TRUE(records.has_value()) << csv;
        // Varnel's headings contain commas, so one field comes back only if the export has quoted
        // the heading.
        EXPECT_EQ((*records)[0], std::vector<std::string>{heading});
        EXPECT_TRUE(ChartRecords(csv).has_value());

        const std::vector<std::string> md = Lines(Export("markdown", program, options).out);
        ASSERT_FALSE(md.empty());
        EXPECT_EQ(md[0], "# " + heading);

        const XmlDocument html(Export("html", program, options).out);
        ASSERT_EQ(html.Problems(), "");
        EXPECT_EQ(html.Query("string(//*[local-name()='h1'])"), heading);
        EXPECT_EQ(html.Query("string(//*[local-name()='title'])"), "Tesmarin – " + heading);

        const std::string tex = Export("latex", program, options).out;
        // The section title must follow the start of the document directly, so nothing may be
        // printed above it.
        EXPECT_NE(tex.find("\\begin{document}\n\\section*{" + heading + "}\n"), std::string::npos)
            << tex;

        const XmlDocument svg(Export("svg", program, options).out);
        ASSERT_EQ(svg.Problems(), "");
        // The first text element in document order has to be the heading, ahead of the labels and
        // cells of the chart.
        EXPECT_EQ(svg.Query("string((//*[local-name()='text'])[1])"), heading);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ExportHeading, testing::ValuesIn(HeadingCases),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(Export, TheLinesBelowTheChartUnlessChartOnly) {
    const std::string program = " i1 R1 <- R2 + R3\n i2 R4 <- R1 + R1\n";
    // Two samples from each part below the chart: its title and something it lists. i2 reads R1
    // from i1, which fills the list of dependences, and with forwarding on by default the value
    // also passes through EX/MEM and is logged.
    const std::vector<std::string_view> below = {"Adatfüggések",     "RAW(i1)",
                                                 "Forwarding napló", "EX/MEM",
                                                 "Statisztika",      Text(TextId::StatForwardings)};
    for (const ExportFormatInfo& entry : ExportFormats()) {
        if (entry.format == ExportFormat::Text)
            continue;
        const std::string whole = Export(entry.name, program).out;
        const std::string chart = Export(entry.name, program, {"--chart-only"}).out;
        for (std::string_view text : below) {
            EXPECT_NE(whole.find(text), std::string::npos) << entry.name << ": " << text;
            EXPECT_EQ(chart.find(text), std::string::npos) << entry.name << ": " << text;
        }
        // The column title belongs to the chart itself. Finding it shows that the shorter export
        // still holds a chart, since the checks for missing text would pass on empty output as
        // well.
        EXPECT_NE(chart.find(Text(TextId::ExportTextColumn)), std::string::npos) << entry.name;
    }
}

TEST(Export, RejectedLinesGoToStandardErrorAsWithText) {
    // The second line has no valid source. It is reported by its line number, while the run goes
    // on with the first line and still ends as done.
    const ToolResult result = Export("csv", " i1 R1 <- R2 + R3\n i2 R1 <- ?\n");
    EXPECT_EQ(result.status, ExitStatus::Done);
    EXPECT_TRUE(result.err.starts_with("2: ")) << result.err;
    // The report must stay out of the export, where it would be read as one more record.
    EXPECT_EQ(result.out.find("2: "), std::string::npos);
}

} // namespace
} // namespace tesmarin::cli
