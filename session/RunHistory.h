// Where the present run came from and where it leads: the steps "Lépés
// vissza" can take back, and the run carried on to its end. Both rest on the
// run as it is now, in the present settings: whatever else changes the run or
// the settings starts them anew.
#pragma once

#include "chart/Chart.h"
#include "model/ProgramStore.h"

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

namespace tesmarin {

/// What a clock step changes: the records, the run's counters and the chart.
/// Step back restores it and the look-ahead runs a copy of it on.
struct MachineState {
    ProgramStore store;
    RunState run;
    ChartData chart;
    /// Per-stage counts a machine keeps beside the records, by stage index
    /// (the multi-unit pipe: how many instructions occupy each stage); all
    /// zero before a run.
    std::array<int16_t, 32> stageCounts{};

    bool operator==(const MachineState&) const = default;
};

/// The run carried on from its present state to its end.
struct Lookahead {
    ChartData chart;       ///< the whole run's chart; its first columns are the present ones
    bool complete = false; ///< false if the step guard stopped it first
};

class RunHistory {
public:
    /// Forgets the steps taken and the look-ahead.
    void Restart() {
        m_steps = 0;
        m_base.reset();
        m_ahead.reset();
    }

    /// A step that writes something is about to be taken from `state`.
    void Record(const MachineState& state) {
        if (m_steps == 0) {
            const bool atRunStart = state.run.issuedCount == 0 && state.chart.ColumnCount() == 0;
            if (atRunStart)
                m_base.reset();
            else
                m_base = state;
        }
        ++m_steps;
    }

    /// Whether a recorded step is left to take back.
    bool CanStepBack() const { return m_steps > 0; }

    /// The state before the last recorded step, which is forgotten. A clock
    /// step depends on nothing but the state it starts from, so that state is
    /// had again by stepping once less from where the history began: nothing
    /// is kept per step. `toRunStart` puts a copy of `present` back at its
    /// run's start; `step` is one clock cycle. Only while CanStepBack().
    template <typename ToRunStart, typename Step>
    MachineState StepBack(const MachineState& present, ToRunStart toRunStart, Step step) {
        MachineState state = m_base ? *m_base : present;
        if (!m_base)
            toRunStart(state);
        --m_steps;
        for (int n = 0; n < m_steps; ++n)
            step(state);
        return state;
    }

    /// The look-ahead, made by `make` when first asked for since the last
    /// restart.
    template <typename Make> const Lookahead& Ahead(Make make) const {
        if (!m_ahead)
            m_ahead = make();
        return *m_ahead;
    }

private:
    /// Steps that wrote something since the history began.
    int m_steps = 0;
    /// The state the history began in, kept only when that was part-way
    /// through a run; otherwise it is the run's start.
    std::optional<MachineState> m_base;
    mutable std::optional<Lookahead> m_ahead; ///< made on demand
};

} // namespace tesmarin
