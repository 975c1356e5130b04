#include "RunJson.h"

#include "chart/ChartText.h"
#include "chart/Explain.h"
#include "chart/ExportText.h"
#include "model/TextCodec.h"
#include "model/TextFormat.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace tesmarin {
namespace {

void AppendValidJsonString(std::string& out, std::string_view utf8) {
    out += '"';
    for (char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
}

/// A list of strings, one item per line, or "[]" when empty.
template <typename Strings, typename ToUtf8>
void AppendStringList(std::string& out, const Strings& items, ToUtf8 toUtf8) {
    if (items.empty()) {
        out += "[]";
        return;
    }
    out += "[\n";
    bool first = true;
    for (const auto& item : items) {
        if (!first)
            out += ",\n";
        first = false;
        out += "    ";
        AppendJsonString(out, toUtf8(item));
    }
    out += "\n  ]";
}

/// A list of strings on one line.
template <typename Strings> void AppendInlineList(std::string& out, const Strings& items) {
    out += '[';
    bool first = true;
    for (const auto& item : items) {
        if (!first)
            out += ", ";
        first = false;
        AppendJsonString(out, item);
    }
    out += ']';
}

std::string_view SimName(SimKind sim) {
    switch (sim) {
    case SimKind::Varnel:
        return "varnel";
    case SimKind::Moskar:
        return "moskar";
    }
    return {};
}

std::string_view HoldKindName(HoldKind kind) {
    switch (kind) {
    case HoldKind::None:
        return {};
    case HoldKind::Raw:
        return "raw";
    case HoldKind::War:
        return "war";
    case HoldKind::Waw:
        return "waw";
    case HoldKind::Occupied:
        return "occupied";
    }
    return {};
}

void AppendNumberOrNull(std::string& out, std::optional<int> number) {
    out += number ? std::to_string(*number) : "null";
}

void AppendStringOrNull(std::string& out, std::string_view text, bool present) {
    if (present)
        AppendJsonString(out, text);
    else
        out += "null";
}

/// The reason of one held cell as an object on one line; "null" for a cell
/// without one. Each kind fills its own fields, the others are null.
void AppendReason(std::string& out, const RunReport& report, int row, int column) {
    const HoldReason& why = report.chart.Why(row, column);
    if (why.kind == HoldKind::None) {
        out += "null";
        return;
    }
    const bool hasRegister = why.kind != HoldKind::Occupied;
    // A raw reason names a stage only when it waits for a store to pass it.
    const bool hasStage = why.kind == HoldKind::Occupied || why.storeBase;
    const bool hasVia = why.kind == HoldKind::Raw && !why.via.empty();
    out += "{\"kind\": ";
    AppendJsonString(out, HoldKindName(why.kind));
    out += ", \"by\": " + std::to_string(why.by + 1);
    out += ", \"register\": ";
    AppendStringOrNull(out, RegisterName(report.sim, why.reg), hasRegister);
    out += ", \"via\": ";
    AppendStringOrNull(out, why.via, hasVia);
    out += ", \"stage\": ";
    AppendStringOrNull(out, why.stage, hasStage);
    out += ", \"until\": ";
    AppendNumberOrNull(out, report.ahead != nullptr ? HoldUntil(*report.ahead, row, column)
                                                    : std::nullopt);
    out += ", \"text\": ";
    AppendJsonString(
        out, CellHoldText(report.sim, report.chart, report.ahead, row, column, report.lang));
    out += '}';
}

/// CPI with a decimal point and always two decimals ("3.25", "3.00"): the
/// figure the text output writes with a decimal comma.
void AppendCpi(std::string& out, std::optional<double> cpi) {
    if (!cpi) {
        out += "null";
        return;
    }
    out += TwoDecimals(*cpi, '.');
}

} // namespace

void AppendStats(std::string& out, const RunStats& stats) {
    const auto member = [&out](std::string_view key, bool first) {
        out += first ? "\n    \"" : ",\n    \"";
        out += key;
        out += "\": ";
    };
    out += '{';
    member("cycles", true);
    out += std::to_string(stats.cycles);
    member("cycles_total", false);
    AppendNumberOrNull(out, stats.cyclesTotal);
    member("fetched", false);
    out += std::to_string(stats.fetched);
    member("finished", false);
    out += std::to_string(stats.finished);
    member("cpi", false);
    AppendCpi(out, stats.cpi);
    member("raw", false);
    out += std::to_string(stats.raw);
    member("war", false);
    out += std::to_string(stats.war);
    member("waw", false);
    out += std::to_string(stats.waw);
    member("occupied", false);
    out += std::to_string(stats.occupied);
    member("forwardings", false);
    out += std::to_string(stats.forwardings);
    member("cycles_other_forwarding", false);
    AppendNumberOrNull(out, stats.cyclesOtherForwarding);
    member("cycles_other_pipe", false);
    AppendNumberOrNull(out, stats.cyclesOtherPipe);
    out += "\n  }";
}

void AppendJsonString(std::string& out, std::string_view utf8) {
    if (IsValidUtf8(utf8)) {
        AppendValidJsonString(out, utf8);
        return;
    }
    AppendValidJsonString(out, ValidUtf8(utf8));
}

void AppendSettings(std::string& out, SimKind sim, std::string_view pipe, bool forwarding) {
    out += "{\n  \"sim\": ";
    AppendJsonString(out, SimName(sim));
    out += ",\n  \"pipe\": ";
    if (pipe.empty())
        out += "null";
    else
        AppendJsonString(out, pipe);
    out += ",\n  \"forwarding\": ";
    out += forwarding ? "true" : "false";
}

void AppendErrorList(std::string& out, std::span<const LineError> errors) {
    if (errors.empty()) {
        out += "[]";
        return;
    }
    out += "[\n";
    for (std::size_t i = 0; i < errors.size(); ++i) {
        const LineError& error = errors[i];
        out += i > 0 ? ",\n" : "";
        out += "    {\"line\": " + std::to_string(error.line) + ", \"message\": ";
        AppendJsonString(out, error.message);
        out += '}';
    }
    out += "\n  ]";
}

std::string RenderRunJson(const RunReport& report) {
    const ChartData& chart = report.chart;
    const int rowCount = static_cast<int>(report.program.size());
    std::string out;

    AppendSettings(out, report.sim, report.pipe, report.forwarding);
    out += ",\n  \"steps\": " + std::to_string(report.steps);

    out += ",\n  \"program\": ";
    AppendStringList(out, report.program,
                     [](const InstrRecord& rec) { return Latin1ToUtf8(rec.text); });

    out += ",\n  \"errors\": ";
    AppendErrorList(out, report.errors);

    out += ",\n  \"deps\": ";
    AppendStringList(out, report.depsLines, [](const std::string& s) { return s; });

    out += ",\n  \"numbers\": ";
    std::array<std::string, MaxInstructions> numbers;
    for (int r = 0; r < MaxInstructions; ++r)
        numbers[static_cast<std::size_t>(r)] = chart.Number(r);
    AppendInlineList(out, numbers);

    out += ",\n  \"chart\": ";
    const int columns = RunColumnCount(chart, report.steps);
    if (rowCount == 0) {
        out += "[]";
    } else {
        out += "[\n";
        std::vector<std::string_view> cells(static_cast<std::size_t>(columns));
        for (int r = 0; r < rowCount; ++r) {
            for (int c = 0; c < columns; ++c)
                cells[static_cast<std::size_t>(c)] = chart.Cell(r, c);
            out += r > 0 ? ",\n    " : "    ";
            AppendInlineList(out, cells);
        }
        out += "\n  ]";
    }

    out += ",\n  \"log\": ";
    AppendStringList(out, chart.LogLines(), [](const std::string& s) { return s; });

    // One row per instruction, as long as its chart row.
    out += ",\n  \"why\": ";
    if (rowCount == 0) {
        out += "[]";
    } else {
        out += "[\n";
        for (int r = 0; r < rowCount; ++r) {
            out += r > 0 ? ",\n    [" : "    [";
            for (int c = 0; c < columns; ++c) {
                if (c > 0)
                    out += ", ";
                AppendReason(out, report, r, c);
            }
            out += ']';
        }
        out += "\n  ]";
    }

    out += ",\n  \"stats\": ";
    AppendStats(out, report.stats);
    out += "\n}\n";
    return out;
}

} // namespace tesmarin
