// Every held cell of a run as a table row: what the worked-example tables of
// both machines compare against.
#pragma once

#include "chart/Explain.h"
#include "session/Session.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace tesmarin::testing_support {

/// One held cell and its reason, as the chart names things: rows and cycles
/// 1-based, registers and stages by name, "" where the kind names none.
struct HeldCell {
    int row;
    int cycle;
    HoldKind kind;
    int by; ///< the other instruction's row
    std::string reg;
    std::string via;
    std::string stage;
    int until; ///< 0 where the look-ahead gives none

    bool operator==(const HeldCell&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const HeldCell& c) {
    static const char* const kinds[] = {"none", "raw", "war", "waw", "occupied"};
    return os << "{i" << c.row << " cycle " << c.cycle << " " << kinds[static_cast<int>(c.kind)]
              << " by i" << c.by << " reg '" << c.reg << "' via '" << c.via << "' stage '"
              << c.stage << "' until " << c.until << "}";
}

/// The session's held cells now, row by row, each with its `until`.
inline std::vector<HeldCell> HeldCells(const Session& session) {
    std::vector<HeldCell> cells;
    const ChartData& chart = session.Chart();
    for (int row = 0; row < session.Store().instrCount; ++row)
        for (int column = 0; column < chart.RowLength(row); ++column) {
            const HoldReason& why = chart.Why(row, column);
            if (why.kind == HoldKind::None)
                continue;
            const bool namesRegister = why.kind != HoldKind::Occupied;
            cells.push_back({row + 1, column + 1, why.kind, why.by + 1,
                             namesRegister ? std::string(RegisterName(session.Sim(), why.reg)) : "",
                             std::string(why.via), std::string(why.stage),
                             session.HoldUntil(row, column).value_or(0)});
        }
    return cells;
}

/// Steps the analysed session to its end; after every step the held cells so
/// far are exactly the expected ones of the cycles written, `until` included.
inline void ExpectHeldCellsStepByStep(Session& session, const std::vector<HeldCell>& expected) {
    for (int step = 1; !session.RunComplete() && step <= StepGuard; ++step) {
        session.Step();
        std::vector<HeldCell> soFar;
        for (const HeldCell& cell : expected)
            if (cell.cycle <= step)
                soFar.push_back(cell);
        EXPECT_EQ(HeldCells(session), soFar) << "after step " << step;
    }
    EXPECT_TRUE(session.RunComplete());
}

} // namespace tesmarin::testing_support
