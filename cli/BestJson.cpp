/*
 * Writes the result of a best-order search as one JSON object, appended piece by piece to a single
 * string. Each later piece starts with its own comma, so AppendSettings has to come first and
 * leave the object open for the closing brace at the end. The report's store and best pointers
 * must not be null.
 */
#include "BestJson.h"

#include "chart/RunJson.h"
#include "model/TextCodec.h"

#include <optional>

namespace tesmarin::cli {
namespace {

/// A list of the texts of `slots`' instructions, one a line, or "[]".
void AppendTexts(std::string& out, const ProgramStore& store, std::span<const int> slots) {
    if (slots.empty()) {
        out += "[]";
        return;
    }
    out += "[\n";
    for (std::size_t k = 0; k < slots.size(); ++k) {
        // The comma goes before every text but the first, so none trails after the last.
        out += k > 0 ? ",\n    " : "    ";
        AppendJsonString(out, Latin1ToUtf8(store.Slot(slots[k]).text));
    }
    out += "\n  ]";
}

void AppendNumberOrNull(std::string& out, std::optional<int> number) {
    out += number ? std::to_string(*number) : "null";
}

} // namespace

std::string RenderBestJson(const BestReport& report) {
    const ProgramStore& store = *report.store;
    const BestOrder& best = *report.best;
    std::string out;

    AppendSettings(out, report.sim, report.pipe, report.forwarding);

    out += ",\n  \"program\": ";
    // The identity order, 0, 1, 2 for three instructions, lets AppendTexts list the program as it
    // stands.
    SlotOrder present(store.instrCount);
    for (int k = 0; k < store.instrCount; ++k)
        present[static_cast<std::size_t>(k)] = k;
    AppendTexts(out, store, present);

    out += ",\n  \"errors\": ";
    AppendErrorList(out, report.errors);

    out += ",\n  \"best\": ";
    AppendTexts(out, store, best.order);
    out += ",\n  \"moved\": [";
    // Slots count from 0 but are printed from 1: the order 2, 0, 1 is written as [3, 1, 2].
    for (std::size_t k = 0; k < best.order.size(); ++k)
        out += (k > 0 ? ", " : "") + std::to_string(best.order[k] + 1);
    out += "]";

    out += ",\n  \"cycles_before\": ";
    AppendNumberOrNull(out, best.cyclesBefore);
    out += ",\n  \"cycles_after\": ";
    AppendNumberOrNull(out, best.cyclesAfter);
    out += ",\n  \"orders\": " + std::to_string(best.orders);
    out += "\n}\n";
    return out;
}

} // namespace tesmarin::cli
