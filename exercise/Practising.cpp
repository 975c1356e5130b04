/*
 * Settles how a front end behaves while an exercise is practised, and words its status line. The
 * asked kinds choose what the step keys do and which prompt opens the practice; once an answer is
 * marked, the order's item is picked out of the marking and turned into a sentence. The best order
 * is carried over from the rows of the starting program to the slots of the present one, with the
 * instruction numbers as the link.
 */
#include "Practising.h"

#include "chart/Explain.h"
#include "model/TextFormat.h"

#include <algorithm>
#include <vector>

namespace tesmarin {

PracticeKeys StepKeysOf(const Exercise& exercise) {
    if (exercise.Asks(AskKind::Step) && !exercise.Asks(AskKind::Chart))
        return PracticeKeys::Predict;
    // Step can hold here only together with Chart, since Step without Chart has returned above;
    // Step with Figures therefore still predicts.
    if (exercise.Asks(AskKind::Chart) || exercise.Asks(AskKind::Step) ||
        exercise.Asks(AskKind::Figures))
        return PracticeKeys::Refused;
    return PracticeKeys::Free;
}

std::string PracticePrompt(const Solution& solution, Lang lang) {
    const Exercise& exercise = solution.Problem();
    if (StepKeysOf(exercise) == PracticeKeys::Predict)
        return StepProgress(solution).Prompt(lang);
    TextId said = TextId::PracticeFillChart;
    if (exercise.Asks(AskKind::Chart))
        said = TextId::PracticeFillChart;
    else if (exercise.Asks(AskKind::Figures) || exercise.Asks(AskKind::Deps))
        said = TextId::PracticeFillFields;
    else if (exercise.Asks(AskKind::Order))
        said = TextId::PracticeOrderMove;
    return std::string(Text(said, lang));
}

const MarkedItem* OrderItem(const Marking& marking) {
    const auto order =
        std::find_if(marking.items.begin(), marking.items.end(),
                     [](const MarkedItem& item) { return item.kind == ItemKind::Order; });
    return order == marking.items.end() ? nullptr : &*order;
}

std::string OrderVerdictText(const Solution& solution, const MarkedItem* order, Lang lang) {
    if (order == nullptr)
        return {};
    if (order->verdict == Verdict::Right)
        return FormatText(Text(TextId::PracticeOrderRight, lang),
                          {FigureText(solution.Best().cyclesAfter, lang)});
    // No instruction left to order has no sentence of its own.
    if (order->explanation.empty())
        return std::string(Text(TextId::MarkOrderInvalid, lang));
    return order->explanation;
}

// Example: before {10, 20, 30}, best rows {1, 0, 2}, now {30, 40, 10}. Number 20 is gone and
// skipped, 10 sits in slot 2, 30 in slot 0, and the new 40 in slot 1 comes last: {2, 0, 1}.
SlotOrder BestOrderNow(const Solution& solution, std::span<const int> before,
                       const ProgramStore& now) {
    const std::vector<int> numbers = InstructionNumbers(now);
    SlotOrder order;
    std::vector<bool> placed(numbers.size(), false);
    for (const int row : solution.Best().order) {
        if (row < 0 || static_cast<std::size_t>(row) >= before.size())
            continue;
        const auto at =
            std::find(numbers.begin(), numbers.end(), before[static_cast<std::size_t>(row)]);
        if (at == numbers.end())
            continue;
        const auto slot = static_cast<std::size_t>(at - numbers.begin());
        order.push_back(static_cast<int>(slot));
        placed[slot] = true;
    }
    // Slots not yet placed follow in their present order, so the result still names the lines
    // typed since practice began.
    for (std::size_t slot = 0; slot < numbers.size(); ++slot)
        if (!placed[slot])
            order.push_back(static_cast<int>(slot));
    return order;
}

} // namespace tesmarin
