/*
 * Renders a run as one JSON document by walking the report in a fixed order and streaming each
 * part through one JsonWriter into one string. RenderRunJson drives the other functions, which
 * write at the point the writer has reached and so depend on being called in the right place. The
 * chart and the reasons use the same row and column counts, so a reason is found at the same
 * indexes as its cell. A value that does not apply is written as null, while its key stays.
 */
#include "RunJson.h"

#include "chart/ChartText.h"
#include "chart/Explain.h"
#include "chart/ExportText.h"
#include "model/TextCodec.h"
#include "model/TextFormat.h"

#include <optional>

namespace tesmarin {
namespace {

using Layout = JsonWriter::Layout;

// Fixed names for a program that reads the document, the same in every language; changing one
// changes the format.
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
        // WriteReason writes null and returns before it asks for this name, so the empty text does
        // not reach the document.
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

// Presence is passed apart from the text, so an empty text that is present is written as "" and
// not as null.
void WriteStringOrNull(JsonWriter& json, std::string_view text, bool present) {
    if (present)
        json.String(text);
    else
        json.Null();
}

/// The reason of one held cell as an object on one line; null for a cell
/// without one. Each kind fills its own fields, the others are null.
void WriteReason(JsonWriter& json, const RunReport& report, int row, int column) {
    const HoldReason& why = report.chart.Why(row, column);
    if (why.kind == HoldKind::None) {
        json.Null();
        return;
    }
    const bool hasRegister = why.kind != HoldKind::Occupied;
    // A raw reason names a stage only when it waits for a store to pass it.
    const bool hasStage = why.kind == HoldKind::Occupied || why.storeBase;
    // Only a raw reason can carry this field, and an empty one counts as absent.
    const bool hasVia = why.kind == HoldKind::Raw && !why.via.empty();
    json.BeginObject();
    json.Key("kind").String(HoldKindName(why.kind));
    // Written one higher than it is stored: 0 comes out as 1.
    json.Key("by").Number(why.by + 1);
    json.Key("register");
    // The arguments are evaluated before the choice is made, so RegisterName is called for an
    // occupied hold as well and its result dropped.
    WriteStringOrNull(json, RegisterName(report.sim, why.reg), hasRegister);
    json.Key("via");
    WriteStringOrNull(json, why.via, hasVia);
    json.Key("stage");
    WriteStringOrNull(json, why.stage, hasStage);
    // The end of a hold is read from the run carried on to its end. Before the analysis there is
    // no such chart, and the pointer must be tested before it is dereferenced.
    json.Key("until").NumberOrNull(report.ahead != nullptr ? HoldUntil(*report.ahead, row, column)
                                                           : std::nullopt);
    json.Key("text").String(
        CellHoldText(report.sim, report.chart, report.ahead, row, column, report.lang));
    json.EndObject();
}

} // namespace

void WriteStats(JsonWriter& json, const RunStats& stats) {
    json.BeginObject(Layout::Lines);
    json.Key("cycles").Number(stats.cycles);
    json.Key("cycles_total").NumberOrNull(stats.cyclesTotal);
    json.Key("fetched").Number(stats.fetched);
    json.Key("finished").Number(stats.finished);
    // CPI with a decimal point and always two decimals ("3.25", "3.00"): the
    // figure the text output writes with a decimal comma.
    json.Key("cpi");
    // Literal is used because String would put the figure in quotes and Number takes only an int.
    if (stats.cpi)
        json.Literal(TwoDecimals(*stats.cpi, '.'));
    else
        json.Null();
    json.Key("raw").Number(stats.raw);
    json.Key("war").Number(stats.war);
    json.Key("waw").Number(stats.waw);
    json.Key("occupied").Number(stats.occupied);
    json.Key("forwardings").Number(stats.forwardings);
    json.Key("cycles_other_forwarding").NumberOrNull(stats.cyclesOtherForwarding);
    json.Key("cycles_other_pipe").NumberOrNull(stats.cyclesOtherPipe);
    json.EndObject();
}

// Writes bare members without braces, so the caller must have an object open and can go on adding
// to it.
void WriteSettings(JsonWriter& json, SimKind sim, std::string_view pipe, bool forwarding) {
    json.Key("sim").String(SimName(sim));
    json.Key("pipe");
    WriteStringOrNull(json, pipe, !pipe.empty());
    json.Key("forwarding").Bool(forwarding);
}

// Writes a single value, so inside an object its key has to come first; without errors the result
// is "[]".
void WriteErrors(JsonWriter& json, std::span<const LineError> errors) {
    json.BeginArray(Layout::Lines);
    for (const LineError& error : errors) {
        json.BeginObject();
        json.Key("line").Number(error.line);
        json.Key("message").String(error.message);
        json.EndObject();
    }
    json.EndArray();
}

std::string RenderRunJson(const RunReport& report) {
    const ChartData& chart = report.chart;
    const int rowCount = static_cast<int>(report.program.size());
    const int columns = RunColumnCount(chart, report.steps);
    std::string out;
    JsonWriter json(out);

    json.BeginObject(Layout::Lines);
    WriteSettings(json, report.sim, report.pipe, report.forwarding);
    json.Key("steps").Number(report.steps);

    json.Key("program").BeginArray(Layout::Lines);
    // The stored Latin-1 has to become UTF-8 here, or the writer would turn accented letters into
    // U+FFFD. Unlike InstructionText this keeps control characters, which the writer escapes.
    for (const InstrRecord& rec : report.program)
        json.String(Latin1ToUtf8(rec.text));
    json.EndArray();

    json.Key("errors");
    WriteErrors(json, report.errors);

    json.Key("deps").Strings(report.depsLines, Layout::Lines);

    json.Key("numbers").BeginArray();
    // Runs to MaxInstructions and not to rowCount, so the array has the same length whatever the
    // program.
    for (int r = 0; r < MaxInstructions; ++r)
        json.String(chart.Number(r));
    json.EndArray();

    json.Key("chart").BeginArray(Layout::Lines);
    for (int r = 0; r < rowCount; ++r) {
        json.BeginArray();
        // Takes the cell as stored and not through ShownCell, so the finished mark " " stays
        // distinct from an empty cell.
        for (int c = 0; c < columns; ++c)
            json.String(chart.Cell(r, c));
        json.EndArray();
    }
    json.EndArray();

    json.Key("log").Strings(chart.LogLines(), Layout::Lines);

    // One row per instruction, as long as its chart row.
    json.Key("why").BeginArray(Layout::Lines);
    for (int r = 0; r < rowCount; ++r) {
        json.BeginArray();
        for (int c = 0; c < columns; ++c)
            WriteReason(json, report, r, c);
        json.EndArray();
    }
    json.EndArray();

    json.Key("stats");
    WriteStats(json, report.stats);
    json.EndObject();
    // The writer holds only a reference to this string, so text can be added directly once the
    // outermost object is closed.
    out += '\n';
    return out;
}

} // namespace tesmarin
