// A practice in a window: the exercise worked out by the core, the cells the
// student has typed so far, and the core's marking of them once checked. The
// chart frame shows it instead of the session's run; it keeps no rule of its
// own: what is right, and why, is the core's Mark.
#pragma once

#include "exercise/Mark.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tesmarin::ui {

class Practice {
public:
    /// Works the exercise out on `machine`'s machine, which must be the
    /// exercise's.
    Practice(Exercise exercise, const Session& machine, Lang lang);

    const Exercise& Problem() const { return m_solution->Problem(); }
    const Solution& Key() const { return *m_solution; }
    int Rows() const { return m_solution->Rows(); }
    int Columns() const { return m_solution->Columns(); }
    /// Whether the exercise asks chart cells (the whole chart or its steps).
    bool AsksCells() const;
    /// Whether the chart is predicted column by column: the exercise asks
    /// step and not the whole chart.
    bool Stepping() const { return m_steps.has_value(); }
    /// Step by step: the clock cycle being predicted (1-based), and whether
    /// a column has been stepped and shows the machine's cells.
    int PredictedCycle() const { return m_steps ? m_steps->Cycle() : 0; }
    bool Stepped(int column) const { return m_steps && m_steps->Stepped(column); }
    bool StepsFinished() const { return m_steps && m_steps->Finished(); }
    /// Whether the window shows and steps its own run while practising: the
    /// exercise asks neither cells nor figures (only the order or the
    /// dependency lines), which the run does not give away.
    bool ShowsRun() const;
    /// The figures asked, in the exercise's order; none when it asks none.
    std::vector<Figure> AskedFigures() const;
    /// The dependency lines asked: one per row of "Adatfüggések"; 0 when
    /// the exercise asks none.
    int DepsRows() const;
    /// Whether the student fills this cell (asked, the solution not shown,
    /// and step by step in the column being predicted).
    bool Editable(int row, int column) const;
    bool Asked(int row, int column) const;

    /// The cell as the chart shows it: the student's answer in an asked
    /// cell, the right value in the others and once the solution is shown;
    /// nothing before that when the exercise asks no cells. Step by step the
    /// stepped columns show the machine's cells and those after the one
    /// being predicted nothing.
    std::string Shown(int row, int column) const;
    /// The student's answer, as typed.
    const std::string& Given(int row, int column) const;
    /// Writes an answer into a cell; a mark it had no longer holds.
    void SetGiven(int row, int column, std::string text);

    /// A figure's answer, as typed ("12", "3,25").
    std::string GivenFigure(Figure figure) const;
    void SetGivenFigure(Figure figure, std::string text);
    /// The dependency line typed for a row ("i3  RAW(i2)").
    const std::string& GivenDeps(int row) const;
    void SetGivenDeps(int row, std::string text);

    /// "Ellenőrzés": the core marks the answer as it is now; step by step,
    /// as "Lépés" does.
    void Check();
    /// The order reached by moves (MovedOrder), marked by the next check.
    void SetOrder(std::vector<int> order) { m_typed.order = std::move(order); }
    /// Step by step, "Lépés": the predicted column is marked with every
    /// column before it and the machine's column takes its place; false
    /// once every column has been stepped (or the solution shown).
    bool Step();
    /// What the status line says step by step: which cycle to predict
    /// before the first step, then what the last step marked.
    std::string StepMessage(Lang lang) const;
    /// The cell's mark from the last check; null when unmarked or not asked.
    const MarkedItem* CellMark(int row, int column) const;
    /// A figure's or a dependency line's mark from the last check; null
    /// when unmarked, typed over since, or not asked.
    const MarkedItem* FigureMark(Figure figure) const;
    const MarkedItem* DepsMark(int row) const;
    /// The order's mark from the last check; null before one or when the
    /// order is not asked.
    const MarkedItem* OrderMark() const;
    /// The last check's score of the cells; none before the first check.
    std::optional<Score> CellScore() const;
    /// The last check's whole score, every kind asked; none before the first check.
    std::optional<Score> TotalScore() const;
    /// The language the marks' explanations are in; marked again in it.
    void SetLanguage(Lang lang);
    Lang Language() const { return m_lang; }

    /// "Megoldás mutatása": every cell shows its right value, marking ends.
    void Reveal() { m_revealed = true; }
    bool Revealed() const { return m_revealed; }

    /// The answer the student has typed, as the core reads one.
    Answer Typed() const { return m_typed; }
    /// The stage names this machine writes, with "A*" and "F*", for the
    /// cells' completion list.
    std::vector<std::string> StageNames() const;

private:
    /// Where a cell's mark is kept: row by row.
    std::size_t Slot(int row, int column) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(Columns()) +
               static_cast<std::size_t>(column);
    }
    void Remark();

    std::unique_ptr<Solution> m_solution;
    Lang m_lang;
    Answer m_typed;
    /// The answer of the last check and its marking; cells typed over since
    /// lose their mark.
    std::optional<Answer> m_checked;
    std::optional<Marking> m_marking;
    std::vector<int> m_markAt;   ///< row * Columns() + column: the item's index, or -1
    std::vector<int> m_figureAt; ///< by Figure: the item's index, or -1
    std::vector<int> m_depsAt;   ///< by row: the item's index, or -1
    int m_orderAt = -1;          ///< the order's item index, or -1
    /// Step by step: where the prediction stands, and where it stood
    /// before the last step (to say that step's message again in another
    /// language).
    std::optional<StepProgress> m_steps;
    std::optional<StepProgress> m_beforeStep;
    bool m_revealed = false;
};

} // namespace tesmarin::ui
