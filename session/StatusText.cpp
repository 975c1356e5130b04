/*
 * Turns run figures and load reports into the sentences shown to the user. Most functions pick a
 * template with Text() for the wanted language and fill it with FormatText(). Nothing is kept
 * between calls: FiguresLine and StepMessage read the session they are given, while the load
 * functions work from a LoadReport alone. LineRanges is the shared step that shortens a list of
 * line numbers, both for LoadSummary and for the collecting box of LoadBoxTexts. Both of these
 * treat the line at `stoppedAt` apart from the other errors.
 */
#include "StatusText.h"

#include "chart/Explain.h"
#include "model/TextFormat.h"

#include <algorithm>
#include <vector>

namespace tesmarin {

std::string StatsLine(const RunStats& stats, Lang lang) {
    // The values carry no names, so their order here decides which figure lands in which place of
    // the text.
    return FormatText(Text(TextId::StatusLine, lang),
                      {std::to_string(stats.cycles), FigureText(stats.cyclesTotal, lang),
                       std::to_string(stats.finished), CpiText(stats.cpi, lang),
                       std::to_string(stats.raw), std::to_string(stats.war),
                       std::to_string(stats.waw), std::to_string(stats.occupied),
                       std::to_string(stats.forwardings)});
}

std::string FiguresLine(const Session& session) {
    const Lang lang = session.Language();
    const RunStats stats = session.Stats();
    std::string line = StatsLine(stats, lang);
    switch (session.Sim()) {
    case SimKind::Moskar:
        break;
    case SimKind::Varnel: {
        // The other setting is what the figure shows.
        const std::string other(Text(session.Run().forwarding ? TextId::StatWithoutForwarding
                                                              : TextId::StatWithForwarding,
                                     lang));
        // The test is for presence, not for the value, so a count of 0 would still be printed.
        // Without a count the text names the other setting alone.
        if (stats.cyclesOtherForwarding)
            line += FormatText(Text(TextId::StatusLineOther, lang),
                               {other, std::to_string(*stats.cyclesOtherForwarding)});
        else
            line += FormatText(Text(TextId::StatusLineOtherUnknown, lang), {other});
        break;
    }
    }
    return line;
}

std::string StepMessage(const Session& session) {
    const Lang lang = session.Language();
    // Tested first, so the request to determine the dependences wins over whatever the run's state
    // would say.
    if (!session.Run().depsReady)
        return std::string(Text(TextId::StatusNeedsDetermine, lang));
    // Also when a press finds the run complete already: it says why nothing moved.
    if (session.Store().instrCount == 0 || !session.RunComplete())
        return {};
    // Reached only with at least one stored instruction and a complete run, so the figures are
    // those of the whole run.
    const RunStats stats = session.Stats();
    return FormatText(Text(TextId::StatusRunFinished, lang),
                      {std::to_string(stats.cycles), CpiText(stats.cpi, lang)});
}

// Example: 4 to 9, 11 and 14 at width 10. "4–9" takes 3; "11" needs 3+2+2 and 3 more for a
// possible cut, just 10, so it stays. "14" is last and needs 7+2+2 = 11, so the result is "4–9,
// 11, …", 10 characters wide.
std::string LineRanges(std::span<const int> lines, std::size_t width) {
    static constexpr std::string_view Cut = ", …";
    // Counted in characters; Cut.size() would give 5, because the ellipsis takes three bytes in
    // UTF-8.
    static constexpr std::size_t CutWidth = 3;
    std::string text;
    std::size_t shown = 0; // characters, the en dash one of them
    for (std::size_t k = 0; k < lines.size();) {
        std::size_t end = k + 1;
        // Only a step of exactly one extends the range, so a repeated number starts a new one: 5,
        // 5 gives "5, 5".
        while (end < lines.size() && lines[end] == lines[end - 1] + 1)
            ++end;
        std::string range = std::to_string(lines[k]);
        std::size_t rangeWidth = range.size();
        if (end - k > 1) {
            const std::string last = std::to_string(lines[end - 1]);
            range += "–" + last;
            // The en dash counts as 1 here although it adds three bytes to the text.
            rangeWidth += 1 + last.size();
        }
        const std::size_t separator = text.empty() ? 0 : 2;
        // The last range needs no room for the cut mark after it.
        const std::size_t room = end == lines.size() ? 0 : CutWidth;
        // The first range is kept even when it is wider than `width`, so a list with numbers never
        // comes out as a bare cut mark.
        if (!text.empty() && shown + separator + rangeWidth + room > width)
            return text + std::string(Cut);
        if (separator > 0)
            text += ", ";
        text += range;
        shown += separator + rangeWidth;
        k = end;
    }
    return text;
}

namespace {

/// The rejected lines' numbers: the line a full program stopped at was not
/// read, not rejected.
std::vector<int> RejectedLines(const LoadReport& report) {
    std::vector<int> lines;
    // An empty `stoppedAt` equals no line number, so a load that ran to the end keeps all its
    // errors here.
    for (const LineError& error : report.errors)
        if (error.line != report.stoppedAt)
            lines.push_back(error.line);
    return lines;
}

/// A sentence whose list was cut ends with the cut mark, not a full stop after it.
std::string EndAfterCut(std::string sentence) {
    static constexpr std::string_view Doubled = "….";
    // The full stop is a single byte, so one pop_back() removes it and leaves the three-byte
    // ellipsis whole.
    if (sentence.ends_with(Doubled))
        sentence.pop_back();
    return sentence;
}

} // namespace

std::string LoadSummary(const LoadReport& report, int fileLines, Lang lang) {
    const std::vector<int> rejected = RejectedLines(report);
    std::string message;
    if (!rejected.empty())
        message = EndAfterCut(
            FormatText(Text(TextId::StatusRejectedLines, lang), {LineRanges(rejected)}));
    if (report.stoppedAt) {
        // The larger of the two keeps the range from running backwards: stopped at 40 of 57 lines
        // gives "40–57", while a count of 40 or less gives just "40".
        const int last = std::max(*report.stoppedAt, fileLines);
        std::string unread = std::to_string(*report.stoppedAt);
        if (last > *report.stoppedAt)
            unread += "–" + std::to_string(last);
        if (!message.empty())
            message += ' ';
        message += FormatText(Text(TextId::StatusUnreadLines, lang), {unread});
    }
    // These numbers are listed one by one, neither joined into ranges nor cut to a width.
    if (!report.tails.empty()) {
        std::string lines;
        for (const IgnoredTail& tail : report.tails) {
            if (!lines.empty())
                lines += ", ";
            lines += std::to_string(tail.line);
        }
        if (!message.empty())
            message += ' ';
        message += FormatText(Text(TextId::StatusTailLines, lang), {lines});
    }
    return message;
}

std::string TailMessage(std::string_view tail, Lang lang) {
    return FormatText(Text(TextId::StatusTailIgnored, lang), {tail});
}

std::vector<std::string> LoadBoxTexts(const LoadReport& report, Lang lang) {
    std::vector<std::string> boxes;
    std::vector<int> rest;
    for (const LineError& error : report.errors) {
        // Skipped so that it neither uses up one of the first boxes nor counts among the rest; the
        // last loop adds it.
        if (error.line == report.stoppedAt)
            continue;
        if (boxes.size() < LoadBoxesEach)
            boxes.emplace_back(error.message);
        else
            rest.push_back(error.line);
    }
    // The count is that of the whole rest, even where LineRanges cuts the list. Errors on 2, 5, 7,
    // 9 and 10 give three boxes, then one with 2 and "9–10".
    if (!rest.empty())
        boxes.push_back(FormatText(Text(TextId::LoadMoreRejected, lang),
                                   {std::to_string(rest.size()), LineRanges(rest)}));
    // A second pass puts this message last, wherever its error stands in the report.
    for (const LineError& error : report.errors)
        if (error.line == report.stoppedAt)
            boxes.emplace_back(error.message);
    return boxes;
}

bool VerdictWarns(const OrderVerdict& verdict) {
    // MeaningKept() matters for a move or an applied order only; a cause outside the named ones
    // falls through to no warning.
    switch (verdict.cause) {
    case OrderVerdict::Cause::Undo:
        return false;
    case OrderVerdict::Cause::Move:
    case OrderVerdict::Cause::Apply:
        return !verdict.MeaningKept();
    }
    return false;
}

} // namespace tesmarin
