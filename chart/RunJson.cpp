#include "RunJson.h"

#include "chart/ChartText.h"
#include "model/TextCodec.h"

#include <cstdio>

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

} // namespace

void AppendJsonString(std::string& out, std::string_view utf8) {
    if (IsValidUtf8(utf8)) {
        AppendValidJsonString(out, utf8);
        return;
    }
    AppendValidJsonString(out, Utf16ToUtf8(Utf8ToUtf16(utf8)));
}

std::string RenderRunJson(const RunReport& report) {
    const ChartData& chart = report.chart;
    const int rowCount = static_cast<int>(report.program.size());
    std::string out;

    out += "{\n  \"sim\": ";
    AppendJsonString(out, SimName(report.sim));
    out += ",\n  \"pipe\": ";
    if (report.pipe.empty())
        out += "null";
    else
        AppendJsonString(out, report.pipe);
    out += ",\n  \"forwarding\": ";
    out += report.forwarding ? "true" : "false";
    out += ",\n  \"steps\": " + std::to_string(report.steps);

    out += ",\n  \"program\": ";
    AppendStringList(out, report.program,
                     [](const InstrRecord& rec) { return Latin1ToUtf8(rec.text); });

    out += ",\n  \"errors\": ";
    if (report.errors.empty()) {
        out += "[]";
    } else {
        out += "[\n";
        for (std::size_t i = 0; i < report.errors.size(); ++i) {
            const LineError& error = report.errors[i];
            out += i > 0 ? ",\n" : "";
            out += "    {\"line\": " + std::to_string(error.line) + ", \"message\": ";
            AppendJsonString(out, error.message);
            out += '}';
        }
        out += "\n  ]";
    }

    out += ",\n  \"deps\": ";
    AppendStringList(out, report.depsLines, [](const std::string& s) { return s; });

    out += ",\n  \"numbers\": ";
    AppendInlineList(out, chart.numbers);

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
    AppendStringList(out, chart.log, [](const std::string& s) { return s; });
    out += "\n}\n";
    return out;
}

} // namespace tesmarin
