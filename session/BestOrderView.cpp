/*
 * Turns a finished search into the strings a front end displays. Both lists take their texts from
 * the session's store, each through its own slot order, and the captions are filled from the
 * search's figures. The best list and its caption are filled even if nothing changed.
 */
#include "BestOrderView.h"

#include "chart/Explain.h"
#include "model/Parser.h"
#include "model/TextCodec.h"
#include "model/TextFormat.h"

namespace tesmarin {

std::vector<std::string> NumberedLines(const ProgramStore& store, std::span<const int> order) {
    std::vector<std::string> lines;
    lines.reserve(order.size());
    for (std::size_t k = 0; k < order.size(); ++k)
        lines.push_back(
            Latin1ToUtf8(NumberPart(static_cast<int>(k) + 1) + store.Slot(order[k]).text));
    return lines;
}

BestOrderView ViewBestOrder(const Session& session, const BestOrder& best, Lang lang) {
    BestOrderView view;
    view.unchanged = best.Unchanged();
    view.present = NumberedLines(session.Store(), session.PresentOrder());
    view.best = NumberedLines(session.Store(), best.order);
    view.presentCaption =
        FormatText(Text(view.unchanged ? TextId::BestAlready : TextId::BestCurrent, lang),
                   {FigureText(best.cyclesBefore, lang)});
    view.bestCaption =
        FormatText(Text(TextId::BestFound, lang), {FigureText(best.cyclesAfter, lang)});
    view.ordersCaption = FormatText(Text(TextId::BestOrders, lang), {std::to_string(best.orders)});
    return view;
}

} // namespace tesmarin
