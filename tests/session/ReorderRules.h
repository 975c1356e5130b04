// Rules every reorder keeps, for either machine, checked against sessions of
// their own that have the program typed in the new order: a move's verdict
// counts the cycles those runs take, and "Visszavonás" walks back through
// every order the program had.
#pragma once

#include "session/Session.h"
#include "tests/session/RunRules.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace tesmarin::testing_support {

/// The record texts of a session's program, in its order.
inline std::vector<std::string> RecordTexts(const Session& session) {
    std::vector<std::string> texts;
    for (int k = 0; k < session.Store().instrCount; ++k)
        texts.push_back(session.Store().Slot(k).text);
    return texts;
}

/// `lines` with line `from` put in front of line `to`, as a move does.
inline std::vector<std::string> Moved(std::vector<std::string> lines, int from, int to) {
    auto first = lines.begin();
    if (from > to)
        std::rotate(first + to, first + from, first + from + 1);
    else if (from < to)
        std::rotate(first + from, first + from + 1, first + to);
    return lines;
}

/// `typed(lines)` gives a session with `lines` typed in, nothing else done.
template <typename Typed>
void CheckMovesAndUndo(Typed typed, const std::vector<std::string>& program, std::mt19937& random) {
    const auto cycles = [&](const std::vector<std::string>& lines) {
        auto own = typed(lines);
        own->DetermineDependencies();
        own->RunToEnd();
        return CyclesShown(own->Chart());
    };
    auto session = typed(program);
    const int count = session->Store().instrCount;
    std::uniform_int_distribution<int> pick(0, count - 1);

    std::vector<std::vector<std::string>> orders{program};
    for (int m = 0; m < 3; ++m) {
        const int from = pick(random);
        const int to = pick(random);
        const std::vector<std::string> before = orders.back();
        const std::vector<std::string> after = Moved(before, from, to);
        session->DetermineDependencies();
        session->Step();
        session->ChooseMoveFrom(from);
        session->ChooseMoveTo(to);
        SCOPED_TRACE("moved " + std::to_string(from + 1) + " in front of " +
                     std::to_string(to + 1));

        ASSERT_TRUE(session->LastVerdict().has_value());
        EXPECT_EQ(session->LastVerdict()->cyclesBefore, cycles(before));
        EXPECT_EQ(session->LastVerdict()->cyclesAfter, cycles(after));
        EXPECT_EQ(RecordTexts(*session), RecordTexts(*typed(after)));
        EXPECT_FALSE(session->RunInProgress());
        EXPECT_TRUE(session->Editor().depsLines.empty());
        // The chosen positions now hold other instructions: neither stays chosen.
        EXPECT_EQ(session->Editor().moveFrom, -1);
        EXPECT_EQ(session->Editor().moveTo, -1);
        orders.push_back(after);
    }
    // "Eredmény törlése" keeps what can be taken back.
    session->ClearResult();
    while (orders.size() > 1) {
        ASSERT_TRUE(session->CanUndo());
        session->DetermineDependencies();
        session->Step();
        session->Undo();
        orders.pop_back();
        EXPECT_EQ(RecordTexts(*session), RecordTexts(*typed(orders.back())));
        EXPECT_FALSE(session->RunInProgress());
        EXPECT_TRUE(session->Editor().depsLines.empty());
        EXPECT_EQ(session->Editor().moveFrom, -1);
        EXPECT_EQ(session->Editor().moveTo, -1);
        ASSERT_TRUE(session->LastVerdict().has_value());
        EXPECT_EQ(session->LastVerdict()->cause, OrderVerdict::Cause::Undo);
    }
    EXPECT_FALSE(session->CanUndo());
}

} // namespace tesmarin::testing_support
