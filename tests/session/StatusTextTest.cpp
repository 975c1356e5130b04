// The status line's texts on both machines' sessions, in both languages.
#include "session/StatusText.h"

#include "moskar/core/MoskarSession.h"
#include "tests/support/MessageRecorder.h"
#include "varnel/core/VarnelSession.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace tesmarin {
namespace {

using testing_support::MessageRecorder;

// Lines go in one by one in the order given, so an instruction that reads R1 has to follow the one
// that writes it. A script can also be typed in parts, with calls on the session between them.
void Type(Session& session, std::initializer_list<std::u16string_view> lines) {
    for (const std::u16string_view line : lines)
        session.Insert(line);
}

TEST(FiguresLine, VarnelAddsTheOtherForwardingSettingMoskarDoesNot) {
    MessageRecorder messages;
    varnel::VarnelSession varnel(messages);
    Type(varnel, {u"R1 <- R2 + R3", u"R4 <- R1 + R1"});
    // Before the dependences are determined there is no total to show, so the total, the CPI and
    // the other setting's figure are dashes, while the counters already read 0.
    EXPECT_EQ(FiguresLine(varnel), "Ciklusok: 0 / – · Kész: 0 · CPI: – · RAW 0 · WAR 0 · WAW 0 · "
                                   "Foglalt 0 · Továbbítás: 0 · Forwarding nélkül: –");
    varnel.DetermineDependencies();
    varnel.RunToEnd();
    // The CPI is cycles over finished instructions: 6 / 2 = 3,00. The last field gives the length
    // of the same program under the opposite setting, 8 cycles.
    EXPECT_EQ(FiguresLine(varnel),
              "Ciklusok: 6 / 6 · Kész: 2 · CPI: 3,00 · RAW 0 · WAR 0 · "
              "WAW 0 · Foglalt 0 · Továbbítás: 1 · Forwarding nélkül: 8 ciklus");
    // Turning the setting over swaps the two lengths: 8 becomes the total and 6 the other
    // setting's figure. DetermineDependencies is not called again, so the totals must outlast
    // ClearResult, which puts the cycle and the finished count back to 0 and so the CPI back to a
    // dash.
    varnel.SetForwarding(false);
    varnel.ClearResult();
    varnel.SetLanguage(Lang::En);
    EXPECT_EQ(FiguresLine(varnel), "Cycles: 0 / 8 · Finished: 0 · CPI: – · RAW 0 · WAR 0 · "
                                   "WAW 0 · Busy 0 · Forwardings: 0 · With forwarding: 6 cycles");

    moskar::MoskarSession moskar(messages);
    Type(moskar, {u"D1 <- D2 * D3"});
    moskar.DetermineDependencies();
    moskar.RunToEnd();
    const std::string line = FiguresLine(moskar);
    // Only the two ends are compared, so the test doesn't depend on this machine's cycle counts.
    // Ending on the forwarding count is what shows that no field for the other setting follows it.
    EXPECT_TRUE(line.starts_with("Ciklusok: ")) << line;
    EXPECT_TRUE(line.ends_with("Továbbítás: 0")) << line;
    // Both sessions share one recorder, so this covers the Varnel part above as well.
    EXPECT_TRUE(messages.messages.empty());
}

TEST(StepMessage, SaysWhyAPressMovedNothing) {
    MessageRecorder messages;
    varnel::VarnelSession session(messages);
    EXPECT_EQ(StepMessage(session), "A „Lépés” a „Meghatároz” gombra vár.");
    session.DetermineDependencies(); // nothing stored: nothing to say
    EXPECT_EQ(StepMessage(session), "");
    Type(session, {u"R1 <- R2 + R3", u"R4 <- R1 + R1"});
    // The two lines came in after the first call, which had an empty program to work on, so the
    // dependences are determined again before stepping.
    session.DetermineDependencies();
    session.Step();
    // A step that did move the run leaves nothing to explain, hence the empty text.
    EXPECT_EQ(StepMessage(session), "");
    session.RunToEnd();
    EXPECT_EQ(StepMessage(session), "A futás véget ért: 6 ciklus, CPI: 3,00.");
    session.SetLanguage(Lang::En);
    // The language changes the decimal sign along with the words: 3,00 in Hungarian, 3.00 in
    // English.
    EXPECT_EQ(StepMessage(session), "The run has finished: 6 cycles, CPI: 3.00.");
}

TEST(LoadSummary, NamesRejectedAndUnreadLines) {
    const struct {
        // The braces fill the rejected lines with their messages, then the line where loading
        // stopped, then the lines with an ignored end. The line that stopped the load is also
        // among the errors, yet the text names it only as unread: errors 1 and 11 with a stop at
        // 11 give "Rejected lines: 1."
        LoadReport report;
        int fileLines;
        std::string hu;
        std::string en;
    } cases[] = {
        {{}, 3, "", ""},
        {{{{2, "x"}, {5, "y"}}, std::nullopt, {}},
         6,
         "Hibás sorok: 2, 5.",
         "Rejected lines: 2, 5."},
        {{{{2, "x"}, {3, "x"}, {4, "y"}, {7, "y"}}, std::nullopt, {}},
         7,
         "Hibás sorok: 2–4, 7.",
         "Rejected lines: 2–4, 7."},
        {{{{10, "full"}}, 10, {}}, 14, "Be nem olvasott sorok: 10–14.", "Lines not read: 10–14."},
        {{{{10, "full"}}, 10, {}}, 10, "Be nem olvasott sorok: 10.", "Lines not read: 10."},
        {{{{1, "x"}, {11, "full"}}, 11, {}},
         12,
         "Hibás sorok: 1. Be nem olvasott sorok: 11–12.",
         "Rejected lines: 1. Lines not read: 11–12."},
        {{{}, std::nullopt, {{1, "R4 <- R1 + R1"}, {4, "x"}}},
         4,
         "Sorok, amelyek vége nem számít: 1, 4.",
         "Lines whose end is ignored: 1, 4."},
        {{{{2, "x"}, {10, "full"}}, 10, {{3, "y"}}},
         10,
         "Hibás sorok: 2. Be nem olvasott sorok: 10. Sorok, amelyek vége nem számít: 3.",
         "Rejected lines: 2. Lines not read: 10. Lines whose end is ignored: 3."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LoadSummary(c.report, c.fileLines, Lang::Hu), c.hu);
        EXPECT_EQ(LoadSummary(c.report, c.fileLines, Lang::En), c.en);
    }
}

TEST(LineRanges, RunsOfLinesAsRangesCutToOneLine) {
    // Even numbers only, so no two lines join into a range and all 49999 compete for the width.
    std::vector<int> many;
    for (int line = 4; line <= 100000; line += 2)
        many.push_back(line);
    const struct {
        std::vector<int> lines;
        // The width counts characters. "1, 3, 5, …" takes 10, so at width 9 the list falls back to
        // "1, 3, …"; the full list takes 13, so 12 still cuts it.
        std::size_t width;
        std::string text;
    } cases[] = {
        {{}, 48, ""},
        {{7}, 48, "7"},
        {{4, 5}, 48, "4–5"},
        {{4, 5, 6, 7, 8, 9, 11}, 48, "4–9, 11"},
        {{1, 3, 4, 5, 9, 10, 12}, 48, "1, 3–5, 9–10, 12"},
        // Cut after the last range that leaves room for ", …"; the last range
        // needs no room after it.
        {{1, 3, 5, 7, 9}, 9, "1, 3, …"},
        {{1, 3, 5, 7, 9}, 10, "1, 3, 5, …"},
        {{1, 3, 5, 7, 9}, 11, "1, 3, 5, …"},
        {{1, 3, 5, 7, 9}, 13, "1, 3, 5, 7, 9"},
        {{1, 3, 5, 7, 9}, 12, "1, 3, 5, …"},
        // The first range is always shown, however wide.
        {{123456, 123457}, 5, "123456–123457"},
        {{123456, 123457, 200000}, 5, "123456–123457, …"},
        {many, 48, "4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, …"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LineRanges(c.lines, c.width), c.text) << testing::PrintToString(c.lines);
}

/// Counts characters, not bytes: "–" and "…" are one each.
std::size_t Characters(std::string_view text) {
    std::size_t count = 0;
    // In UTF-8 the bytes after a character's first have 10 as their top two bits. Skipping those
    // counts each character once: the three bytes of "–" add 1.
    for (const char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0U) != 0x80U ? 1 : 0;
    return count;
}

// However many lines, the list fits its width (a first range wider than it
// is shown alone), reads back as the first of the lines, a range for each
// run, and ends with the cut mark exactly when some are left out.
TEST(LineRanges, FitsItsWidthAndNamesTheLinesItShows) {
    // The seed is fixed and the numbers are drawn with % and not a library distribution, so a
    // failing round comes back the same on the next run.
    std::mt19937 random(24);
    for (int round = 0; round < 2000; ++round) {
        std::vector<int> lines;
        int line = 0;
        for (auto n = random() % 40; n > 0; --n) {
            // About two times in three the number rises by 1 and extends a run; otherwise it jumps
            // by up to 100000. It rises every time, so the lines are sorted without duplicates,
            // and 39 jumps stay far below the limit of int.
            line += 1 + (random() % 3 == 0 ? static_cast<int>(random() % 100000) : 0);
            lines.push_back(line);
        }
        // Widths run from 10 to 69. The low end is narrower than a range of two seven-digit
        // numbers, 15 characters, so the wide first range can come up too.
        const std::size_t width = 10 + random() % 60;
        const std::string text = LineRanges(lines, width);
        // Read the ranges back.
        std::vector<int> shown;
        int ranges = 0;
        bool cut = false;
        std::size_t at = 0;
        // Positions are in bytes, so the dash and the cut mark are stepped over by their encoded
        // size and not by 1.
        while (at < text.size()) {
            if (text.compare(at, std::string_view("…").size(), "…") == 0) {
                cut = true;
                break;
            }
            std::size_t used = 0;
            // stoi stops at the first character that is no digit and reports in used how far it
            // got, which leaves the position on a dash, a comma or the end.
            const int first = std::stoi(text.substr(at), &used);
            at += used;
            int last = first;
            if (text.compare(at, std::string_view("–").size(), "–") == 0) {
                at += std::string_view("–").size();
                last = std::stoi(text.substr(at), &used);
                at += used;
                // A single line must stand bare: "7–7" would fail here.
                ASSERT_LT(first, last) << text;
            }
            // A range is a whole run: the next one starts after a gap.
            ASSERT_TRUE(shown.empty() || first > shown.back() + 1) << text;
            for (int k = first; k <= last; ++k)
                shown.push_back(k);
            ++ranges;
            // The separator is also required before the cut mark, as in "4, …", so the loop meets
            // the mark at the start of its next pass.
            if (at < text.size()) {
                ASSERT_EQ(text.compare(at, 2, ", "), 0) << text;
                at += 2;
            }
        }
        // This has to come before std::equal, which reads as many elements from lines as shown
        // holds and would run past the end if shown were longer.
        ASSERT_LE(shown.size(), lines.size()) << text;
        ASSERT_EQ(cut, shown.size() < lines.size()) << text;
        ASSERT_TRUE(std::equal(shown.begin(), shown.end(), lines.begin())) << text;
        // Only a first range wider than the width may pass it.
        if (ranges > 1) {
            ASSERT_LE(Characters(text), width) << text;
        }
    }
}

/// A load's report: rejected lines with a message each ("hiba 1" … "hiba 12",
/// as the parser's messages, texts that outlive the report), and the line a
/// full program stopped at.
LoadReport Rejected(std::initializer_list<int> lines, std::optional<int> stoppedAt = {}) {
    // Built on the first call and left unchanged afterwards, so the strings stay in place for all
    // later reports.
    static const std::vector<std::string> messages = [] {
        std::vector<std::string> texts;
        // Entry 0 is there only so that a line number can be its own index. Numbers above 12 make
        // at() throw, so a case with a higher rejected line needs a longer list.
        for (int line = 0; line <= 12; ++line)
            texts.push_back("hiba " + std::to_string(line));
        return texts;
    }();
    LoadReport report;
    for (const int line : lines)
        report.errors.push_back({line, messages.at(static_cast<std::size_t>(line))});
    // The stop is recorded twice, as the last error with its own message and as stoppedAt, in the
    // shape the LoadSummary cases use.
    if (stoppedAt)
        report.errors.push_back({*stoppedAt, "tele"});
    report.stoppedAt = stoppedAt;
    return report;
}

TEST(LoadBoxTexts, TheFirstThreeLinesEachTheRestInOneBoxTheFullProgramLast) {
    // The summing box leaves out the stop line: errors 1, 3, 5, 7, 8 and a stop at 12 give three
    // boxes, "2" more lines as 7–8, then "tele" by itself.
    const struct {
        LoadReport report;
        std::vector<std::string> hu;
        std::string en; ///< the summing box in English, if any
    } cases[] = {
        {Rejected({}), {}, ""},
        {Rejected({2, 5}), {"hiba 2", "hiba 5"}, ""},
        {Rejected({1, 2, 3}), {"hiba 1", "hiba 2", "hiba 3"}, ""},
        {Rejected({1, 2, 3, 9}),
         {"hiba 1", "hiba 2", "hiba 3", "További 1 hibás sor: 9"},
         "More rejected lines (1): 9"},
        {Rejected({1, 2, 3, 4, 5, 6, 7, 8, 9, 11}),
         {"hiba 1", "hiba 2", "hiba 3", "További 7 hibás sor: 4–9, 11"},
         "More rejected lines (7): 4–9, 11"},
        {Rejected({}, 10), {"tele"}, ""},
        {Rejected({1, 3, 5, 7, 8}, 12),
         {"hiba 1", "hiba 3", "hiba 5", "További 2 hibás sor: 7–8", "tele"},
         "More rejected lines (2): 7–8"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LoadBoxTexts(c.report, Lang::Hu), c.hu);
        // In English only the number of boxes and the presence of the summing one are checked; the
        // Hungarian comparison above fixes the order.
        const std::vector<std::string> en = LoadBoxTexts(c.report, Lang::En);
        EXPECT_EQ(en.size(), c.hu.size());
        if (!c.en.empty()) {
            EXPECT_NE(std::find(en.begin(), en.end(), c.en), en.end()) << c.en;
        }
    }
}

// A photo loaded by mistake: thousands of rejected lines give four boxes, the
// last one line long.
TEST(LoadBoxTexts, ThousandsOfRejectedLinesInFourBoxes) {
    LoadReport report;
    // Leaving out each seventh line breaks the list into runs of six. 8055 lines hold 1150
    // multiples of 7, so 6905 are rejected, and 6902 remain after the first three boxes.
    for (int line = 1; line <= 8055; ++line)
        if (line % 7 != 0)
            report.errors.push_back({line, "Helytelen szimbólum"});
    const std::vector<std::string> boxes = LoadBoxTexts(report, Lang::Hu);
    // An ASSERT, because the next check indexes the fourth box.
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[3], "További 6902 hibás sor: 4–6, 8–13, 15–20, 22–27, 29–34, 36–41, 43–48, …");
    EXPECT_EQ(LoadSummary(report, 8055, Lang::Hu),
              "Hibás sorok: 1–6, 8–13, 15–20, 22–27, 29–34, 36–41, 43–48, …");
}

TEST(LoadSummary, OfARealLoad) {
    MessageRecorder messages;
    varnel::VarnelSession session(messages);
    // Lines count from 1 and end in CRLF here. The first line, with its leading space and label,
    // must be accepted, so only 2 is named.
    const LoadReport report = session.Load(" i1 R1 <- R2 + R3\r\n i2 R1 <- R2 / R3\r\n");
    EXPECT_EQ(LoadSummary(report, 2, Lang::Hu), "Hibás sorok: 2.");
}

TEST(TailMessage, QuotesTheEndThatWasNotRead) {
    EXPECT_EQ(TailMessage("R4 <- R1 + R1", Lang::Hu), "A sor vége nem számít: 'R4 <- R1 + R1'");
    EXPECT_EQ(TailMessage("R4 <- R1 + R1", Lang::En),
              "The end of the line is ignored: 'R4 <- R1 + R1'");
}

TEST(VerdictWarns, OnlyAMoveOrAnApplyThatTurnsADependenceRound) {
    using Cause = OrderVerdict::Cause;
    // One entry is enough for the cases, which differ only in whether the list of reversed
    // dependences is empty.
    const ReversedDependence turned{0, 1, Dependence{DependenceKind::Raw, 3}};
    const struct {
        Cause cause;
        bool reversed;
        bool warns;
    } cases[] = {
        {Cause::Move, false, false}, {Cause::Move, true, true},   {Cause::Apply, false, false},
        {Cause::Apply, true, true},  {Cause::Undo, false, false}, {Cause::Undo, true, false},
    };
    for (const auto& c : cases) {
        // A new verdict for each case, so that a reversal added for one doesn't carry over into
        // the next.
        OrderVerdict verdict;
        verdict.cause = c.cause;
        if (c.reversed)
            verdict.reversed.push_back(turned);
        EXPECT_EQ(VerdictWarns(verdict), c.warns) << static_cast<int>(c.cause) << c.reversed;
    }
}

} // namespace
} // namespace tesmarin
