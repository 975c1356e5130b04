// An exercise practised beside a front end's own session: what the step
// keys do meanwhile, what the status line says as practice begins and of an
// order reached by moves, and the best order as a move of the program as the
// student has left it. The windows and the page follow these alone, so that
// they practise alike.
#pragma once

#include "Mark.h"
#include "model/ProgramStore.h"
#include "model/Texts.h"
#include "session/ProgramMeaning.h"

#include <cstdint>
#include <span>
#include <string>

namespace tesmarin {

/// What "Lépés" and "Futtatás végig" do while an exercise is practised.
enum class PracticeKeys : std::uint8_t {
    Predict, ///< step by step: "Lépés" marks the predicted column and moves on
    Refused, ///< the cells or the figures are asked: a run would give them away
    Free,    ///< only the order or the dependency lines: the run is the student's
};
PracticeKeys StepKeysOf(const Exercise& exercise);

/// What the status line says as practice begins: the cycle to predict step
/// by step, else what to fill in (the chart, the fields), else to move the
/// instructions.
std::string PracticePrompt(const Solution& solution, Lang lang = Lang::Hu);

/// The order's item of a marking; null when the order is not asked.
const MarkedItem* OrderItem(const Marking& marking);

/// What the status line says of an order's item: that it is right, with the
/// best order's cycles, or why it is not; empty for no item.
std::string OrderVerdictText(const Solution& solution, const MarkedItem* order,
                             Lang lang = Lang::Hu);

/// "Megoldás mutatása" of an order: the best order as a slot order of the
/// program `now` holds, its instructions found by the numbers they had as
/// practice began (`before`, as MovedOrder takes them). A line typed since
/// stays after them; one taken away is left out.
SlotOrder BestOrderNow(const Solution& solution, std::span<const int> before,
                       const ProgramStore& now);

} // namespace tesmarin
