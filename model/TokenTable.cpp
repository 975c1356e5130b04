/*
 * Keeps one fixed token list per machine and finds a name by linear scan, its position in the list
 * being its index.
 */
#include "TokenTable.h"

#include <array>

namespace tesmarin {
namespace {

constexpr std::array<std::string_view, 23> VarnelTokens = {
    "R0",  "R1",  "R2",  "R3",  "R4",   "R5", "R6", "R7", "R8", "R9", "R10", "R11",
    "R12", "R13", "R14", "R15", "MEM[", "]",  "+",  "-",  "*",  "<-", "#"};

// Order fixes the indices: "MEM[" is 16 in Varnel but 24 here, after D0..D7, and digit d sits at
// 30 + d.
constexpr std::array<std::string_view, 41> MoskarTokens = {
    "R0",  "R1",  "R2", "R3", "R4", "R5", "R6", "R7", "R8", "R9", "R10",  "R11", "R12", "R13",
    "R14", "R15", "D0", "D1", "D2", "D3", "D4", "D5", "D6", "D7", "MEM[", "]",   "+",   "-",
    "*",   "<-",  "0",  "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",    "9",   "#"};

} // namespace

std::span<const std::string_view> TokenTable(SimKind sim) {
    switch (sim) {
    case SimKind::Varnel:
        return VarnelTokens;
    case SimKind::Moskar:
        return MoskarTokens;
    }
    return {};
}

int16_t FindToken(SimKind sim, std::string_view name) {
    int16_t index = 0;
    for (std::string_view token : TokenTable(sim)) {
        // front() needs a non-empty entry, so an array size larger than its list would break this
        // test.
        if (token.front() == '#')
            return -1;
        if (token == name)
            return index;
        ++index;
    }
    return -1;
}

} // namespace tesmarin
