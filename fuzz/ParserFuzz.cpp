// The parser in both dialects: the first byte picks the machine, the rest is
// typed lines, one per line break. Every line is parsed into one store as the
// editor would; what is kept must be a whole, well-formed record.
#include "FuzzCheck.h"
#include "model/Parser.h"
#include "session/DependencyAnalysis.h"
#include "session/ProgramMeaning.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace tesmarin;
using fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const SimKind sim = (data[0] & 1) != 0 ? SimKind::Moskar : SimKind::Varnel;
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);

    ProgramStore store;
    while (!rest.empty() && store.instrCount < MaxInstructions) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);

        const uint16_t before = store.instrCount;
        const ParseResult result = SyntaxCheck(sim, store, line);
        if (!result.accepted) {
            Require(!result.message.empty(), "a rejected line has a message");
            Require(store.instrCount == before, "a rejected line stores nothing");
            Require(result.ignoredTail.empty(), "a rejected line leaves no tail");
            continue;
        }
        Require(result.message.empty(), "an accepted line has no message");
        Require(store.instrCount == before + 1, "an accepted line takes one slot");
        const InstrRecord& rec = store.Slot(before);
        Require(rec.text.size() <= MaxLineLength, "a stored line fits the memo");
        Require(rec.number == before + 1, "a stored line is numbered in order");
        Require(rec.destKind != OperandKind::None && rec.src1Kind != OperandKind::None,
                "a stored line has a destination and a first source");
        // The tail is a piece of the stored text with nothing but white space after it.
        const std::string_view tail = result.ignoredTail;
        const std::string_view stored = rec.text;
        if (!tail.empty()) {
            const std::size_t at = stored.rfind(tail);
            Require(at != std::string_view::npos &&
                        stored.find_first_not_of(" \t\r\n\v\f", at + tail.size()) ==
                            std::string_view::npos,
                    "the ignored tail ends the stored line");
            Require(tail.front() != ' ' && tail.back() != ' ', "the ignored tail is trimmed");
        }
    }

    // The pairs' meaning and the machine's dependency memo over what was kept.
    for (int later = 1; later < store.instrCount; ++later)
        for (int earlier = 0; earlier < later; ++earlier)
            (void)DependenceBetween(store, earlier, later);
    RunState run;
    const std::vector<std::string> lines = AnalyzeDependencies(sim, store, run);
    Require(lines.size() == store.instrCount, "one dependency line per instruction");
    for (int k = 0; k < store.instrCount; ++k)
        Require(store.Slot(k).deps.size() <= MaxLinks, "links fit their list");
    return 0;
}
