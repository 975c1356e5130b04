#include "StatusText.h"

#include "chart/Explain.h"
#include "model/TextFormat.h"

#include <algorithm>
#include <vector>

namespace tesmarin {

std::string StatsLine(const RunStats& stats, Lang lang) {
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
    if (!session.Run().depsReady)
        return std::string(Text(TextId::StatusNeedsDetermine, lang));
    // Also when a press finds the run complete already: it says why nothing moved.
    if (session.Store().instrCount == 0 || !session.RunComplete())
        return {};
    const RunStats stats = session.Stats();
    return FormatText(Text(TextId::StatusRunFinished, lang),
                      {std::to_string(stats.cycles), CpiText(stats.cpi, lang)});
}

std::string LoadSummary(const LoadReport& report, int fileLines, Lang lang) {
    std::string rejected;
    for (const LineError& error : report.errors) {
        // The line a full program stopped at was not read, not rejected.
        if (error.line == report.stoppedAt)
            continue;
        if (!rejected.empty())
            rejected += ", ";
        rejected += std::to_string(error.line);
    }
    std::string message;
    if (!rejected.empty())
        message = FormatText(Text(TextId::StatusRejectedLines, lang), {rejected});
    if (report.stoppedAt) {
        const int last = std::max(*report.stoppedAt, fileLines);
        std::string unread = std::to_string(*report.stoppedAt);
        if (last > *report.stoppedAt)
            unread += "–" + std::to_string(last);
        if (!message.empty())
            message += ' ';
        message += FormatText(Text(TextId::StatusUnreadLines, lang), {unread});
    }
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

bool VerdictWarns(const OrderVerdict& verdict) {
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
