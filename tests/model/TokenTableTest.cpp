#include "model/TokenTable.h"

#include "model/Parser.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace tesmarin {
namespace {

struct Lookup {
    std::string_view name;
    int16_t varnel;
    int16_t moskar;
};

// A register's index is its place in the table; D registers exist only in Moskar.
constexpr Lookup Lookups[] = {
    {"R0", 0, 0},    {"R15", 15, 15}, {"R16", -1, -1},  {"R01", -1, -1}, {"r1", -1, -1},
    {"R", -1, -1},   {"R1 ", -1, -1}, {"", -1, -1},     {"D0", -1, 16},  {"D7", -1, 23},
    {"D8", -1, -1},  {"d1", -1, -1},  {"MEM[", 16, 24}, {"]", 17, 25},   {"+", 18, 26},
    {"*", 20, 28},   {"<-", 21, 29},  {"0", -1, 30},    {"9", -1, 39},   {"#", -1, -1},
    {"MEM", -1, -1},
};

TEST(FindToken, IndexInEachMachine) {
    for (const Lookup& l : Lookups) {
        SCOPED_TRACE(std::string("name \"") + std::string(l.name) + "\"");
        EXPECT_EQ(FindToken(SimKind::Varnel, l.name), l.varnel);
        EXPECT_EQ(FindToken(SimKind::Moskar, l.name), l.moskar);
    }
}

// What a student sees of the tables: the register names each machine takes in
// a typed line, and the message for any other.
TEST(FindToken, RegistersEachMachineAccepts) {
    for (SimKind sim : {SimKind::Varnel, SimKind::Moskar}) {
        for (int k = 0; k <= 16; ++k) {
            for (char bank : {'R', 'D'}) {
                const std::string reg = bank + std::to_string(k);
                SCOPED_TRACE((sim == SimKind::Varnel ? "Varnel " : "Moskar ") + reg);
                const bool known = bank == 'R' ? k < 16 : sim == SimKind::Moskar && k < 8;
                ProgramStore store;
                const ParseResult result =
                    SyntaxCheck(sim, store, reg + " <- " + reg + " + " + reg);
                EXPECT_EQ(result.accepted, known);
                EXPECT_EQ(result.message, known ? "" : "Helytelen regiszternév");
            }
        }
    }
}

} // namespace
} // namespace tesmarin
