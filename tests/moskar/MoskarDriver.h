// A Moskar session driven as a student drives it: lines typed, "Meghatároz",
// "Lépés" until the run is complete. It records every box shown and the clock
// cycle in which each forwarding line appeared.
#pragma once

#include "chart/ChartText.h"
#include "moskar/core/MoskarSession.h"
#include "tests/support/MessageRecorder.h"

#include <string>
#include <string_view>
#include <vector>

namespace tesmarin::moskar::testing_support {

using tesmarin::testing_support::MessageRecorder;

class MoskarDriver {
public:
    /// Steps after which an unfinished run counts as stuck.
    static constexpr int StepLimit = 300;

    MoskarDriver() = default;
    explicit MoskarDriver(const std::vector<std::string>& lines) {
        Type(lines);
        session.DetermineDependencies();
    }

    /// Types each line and presses "Beilleszt".
    void Type(const std::vector<std::string>& lines) {
        for (const std::string& line : lines)
            session.Insert(std::u16string(line.begin(), line.end()));
    }

    /// One "Lépés"; new forwarding lines are kept as "<cycle>: <line>".
    void Step() {
        const std::size_t before = session.Chart().LogSize();
        session.Step();
        ++cycle;
        const ChartData& chart = session.Chart();
        for (std::size_t k = before; k < chart.LogSize(); ++k)
            timedLog.push_back(std::to_string(cycle) + ": " + chart.LogLine(k));
    }

    /// Steps until the run is complete; false if it is not within StepLimit steps.
    bool RunToEnd() {
        while (!session.RunComplete()) {
            if (cycle >= StepLimit)
                return false;
            Step();
        }
        return true;
    }

    /// "Eredmény törlése": the cycle count starts again with the chart.
    void ClearResult() {
        session.ClearResult();
        cycle = 0;
        timedLog.clear();
    }

    std::vector<std::string> Rows() const {
        return RenderChartRows(session.Chart(), session.Store().instrCount);
    }

    MessageRecorder sink;
    MoskarSession session{sink};
    int cycle = 0;                     ///< steps pressed since the run began
    std::vector<std::string> timedLog; ///< forwarding lines, each with its cycle
};

} // namespace tesmarin::moskar::testing_support
