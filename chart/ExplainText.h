// What `tesmarin run --explain` prints after the log: why each held cell of
// the run is held, in the order a student reads the chart, and the run's
// figures.
#pragma once

#include "chart/RunReport.h"
#include "model/Texts.h"

#include <string>
#include <vector>

namespace tesmarin {

/// In the report's language: a blank line, "Magyarázat:" and one line per held cell of the stored
/// rows, sorted by cycle then row: the row's label, the 1-based cycle, the cell and the reason's
/// sentence with the cycle the hold ends in, two spaces apart
/// ("i2  4  A*  i2 vár: … (az 5. ciklusig)"). Then a blank line,
/// "Statisztika:" and one "<figure>: <value>" line per figure; a figure not
/// known yet reads "–", and the comparisons with another setting appear only
/// for a machine that has them. Every line ends in "\n".
std::string RenderExplainText(const RunReport& report);

/// One of the run's figures: its name and its value as the text shows it.
struct RunFigure {
    TextId label;
    std::string value; ///< "11", "11 ciklus", "2,20", or "–" while not known
};

/// The run's figures, their values in the report's language, in the order
/// "Statisztika:" lists them; the comparisons
/// with another setting only for a machine that has them.
std::vector<RunFigure> RunFigures(const RunReport& report);

} // namespace tesmarin
