#include "model/Texts.h"

#include <gtest/gtest.h>
#include <string_view>

namespace tesmarin {
namespace {

// The check that ties a limit's message to its constant must see the number
// itself, not a piece of a longer one.
TEST(StatesNumber, FindsTheNumberOnlyAsAWholeNumber) {
    struct Case {
        std::string_view text;
        long long number;
        bool states;
    };
    const Case cases[] = {
        {"legfeljebb 59 karakter", 59, true},
        {"legfeljebb 59 karakter", 60, false},
        {"legfeljebb 59 karakter", 5, false},
        {"1 és 10000 közötti", 10000, true},
        {"1 és 10000 közötti", 1000, false},
        {"1 és 10000 közötti", 1, true},
        {"Max. 8 utasítás", 8, true},
        {"300", 300, true},
        {"3000", 300, false},
        {"", 0, false},
        {"x0y", 0, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StatesNumber(c.text, c.number), c.states) << c.text << " / " << c.number;
}

} // namespace
} // namespace tesmarin
