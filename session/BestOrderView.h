// What "Legjobb sorrend" shows of a search, for every front end alike: the
// present order and the best one as numbered lines, and the captions above
// and below them.
#pragma once

#include "BestOrder.h"
#include "Session.h"
#include "model/Texts.h"

#include <span>
#include <string>
#include <vector>

namespace tesmarin {

/// The program's lines in `order`, each numbered by its row in that order
/// (" i1 R1 <- MEM[R2+8]"), as UTF-8.
std::vector<std::string> NumberedLines(const ProgramStore& store, std::span<const int> order);

struct BestOrderView {
    /// The present order is best already: only it is shown, and the box
    /// has nothing to apply.
    bool unchanged = true;
    std::vector<std::string> present; ///< NumberedLines of the present order
    std::vector<std::string> best;    ///< NumberedLines of the best order
    std::string presentCaption;       ///< its cycles, and whether it is best already
    std::string bestCaption;          ///< the best order's cycles
    std::string ordersCaption;        ///< how many orders keep the program's meaning
};

/// The box's contents for `best`, a search of `session`'s program, in `lang`.
BestOrderView ViewBestOrder(const Session& session, const BestOrder& best, Lang lang);

} // namespace tesmarin
