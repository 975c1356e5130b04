/*
 * Renders one best-order search as a JSON string. The writer appends straight to the result, so
 * the sequence of calls is the key order of the document. Program and best order are both read
 * from the same store and differ only in the slot list used to walk it. The report's store and
 * best pointers must be set, as both are dereferenced unchecked.
 */
#include "BestJson.h"

#include "chart/RunJson.h"
#include "model/TextCodec.h"

namespace tesmarin {
namespace {

using Layout = JsonWriter::Layout;

/// The texts of `slots`' instructions, one a line.
void WriteTexts(JsonWriter& json, const ProgramStore& store, std::span<const int> slots) {
    json.BeginArray(Layout::Lines);
    for (const int slot : slots)
        json.String(Latin1ToUtf8(store.Slot(slot).text));
    json.EndArray();
}

} // namespace

std::string RenderBestJson(const BestOrderReport& report) {
    const ProgramStore& store = *report.store;
    const BestOrder& best = *report.best;
    std::string out;
    JsonWriter json(out);

    json.BeginObject(Layout::Lines);
    WriteSettings(json, report.sim, report.pipe, report.forwarding);

    SlotOrder present(store.instrCount);
    for (int k = 0; k < store.instrCount; ++k)
        present[static_cast<std::size_t>(k)] = k;
    json.Key("program");
    WriteTexts(json, store, present);

    json.Key("errors");
    WriteErrors(json, report.errors);

    json.Key("best");
    WriteTexts(json, store, best.order);
    json.Key("moved").BeginArray();
    // Slots count from 0 and rows from 1: the order 2, 0, 1 is written as 3, 1, 2.
    for (const int slot : best.order)
        json.Number(slot + 1);
    json.EndArray();

    json.Key("cycles_before").NumberOrNull(best.cyclesBefore);
    json.Key("cycles_after").NumberOrNull(best.cyclesAfter);
    json.Key("orders").Literal(std::to_string(best.orders));
    json.EndObject();
    out += '\n';
    return out;
}

} // namespace tesmarin
