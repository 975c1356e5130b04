/*
 * Keeps a student's typed answers beside the worked-out solution and turns marking results into
 * quick lookups by cell, figure and row. Setters write into m_typed; Check or a successful Step
 * copies that into m_checked, and Remark marks the copy and rebuilds the index tables the mark
 * getters read. Typing over a marked answer only sets its table entry to -1, so the marking and
 * its scores stand until the next check. When m_steps holds a value the chart is predicted column
 * by column, and Check becomes a step. Once the solution is revealed, cells, figures and
 * dependency lines no longer change and no new check runs.
 */
#include "Practice.h"

#include "chart/Chart.h"
#include "exercise/Practising.h"

#include <algorithm>
#include <set>

namespace tesmarin::ui {

Practice::Practice(Exercise exercise, const Session& machine, Lang lang)
    : m_solution(std::make_unique<Solution>(
          std::move(exercise),
          [&machine](MessageSink& messages) { return machine.MakeBlank(messages); })),
      m_lang(lang) {
    // Every cell starts as an empty string, so Given and SetGiven can index the grid after a range
    // check alone and never have to grow it.
    m_typed.cells.assign(static_cast<std::size_t>(Rows()),
                         std::vector<std::string>(static_cast<std::size_t>(Columns())));
    if (StepKeysOf(Problem()) == PracticeKeys::Predict)
        m_steps.emplace(*m_solution);
}

bool Practice::AsksCells() const {
    return Problem().Asks(AskKind::Chart) || Problem().Asks(AskKind::Step);
}

bool Practice::ShowsRun() const {
    return StepKeysOf(Problem()) == PracticeKeys::Free;
}

std::vector<Figure> Practice::AskedFigures() const {
    if (!Problem().Asks(AskKind::Figures))
        return {};
    return Problem().AskedFigures();
}

int Practice::DepsRows() const {
    if (!Problem().Asks(AskKind::Deps))
        return 0;
    // Capped at Rows() because m_depsAt has one entry per row; a longer list of lines would index
    // past it.
    return std::min(Rows(), static_cast<int>(m_solution->DepsLines().size()));
}

std::string Practice::GivenFigure(Figure figure) const {
    for (const auto& [name, value] : m_typed.figures)
        if (name == FigureName(figure))
            return value;
    return {};
}

void Practice::SetGivenFigure(Figure figure, std::string text) {
    if (m_revealed)
        return;
    const std::string name(FigureName(figure));
    auto at = std::find_if(m_typed.figures.begin(), m_typed.figures.end(),
                           [&name](const auto& typed) { return typed.first == name; });
    if (at == m_typed.figures.end())
        m_typed.figures.emplace_back(name, std::move(text));
    else
        at->second = std::move(text);
    // The table is empty until the first marking, so there is nothing to clear before then and
    // indexing it would run out of bounds.
    if (!m_figureAt.empty())
        m_figureAt[static_cast<std::size_t>(figure)] = -1;
}

const std::string& Practice::GivenDeps(int row) const {
    // A static empty string gives the returned reference something lasting to refer to when the
    // row has no answer.
    static const std::string none;
    if (row < 0 || row >= static_cast<int>(m_typed.deps.size()))
        return none;
    return m_typed.deps[static_cast<std::size_t>(row)];
}

void Practice::SetGivenDeps(int row, std::string text) {
    if (m_revealed || row < 0 || row >= DepsRows())
        return;
    // The list grows only as far as the highest row typed: an answer for row 3 typed first makes
    // four entries, with rows 0 to 2 empty. GivenDeps therefore checks against the list's size and
    // not against DepsRows().
    if (static_cast<int>(m_typed.deps.size()) <= row)
        m_typed.deps.resize(static_cast<std::size_t>(row) + 1);
    m_typed.deps[static_cast<std::size_t>(row)] = std::move(text);
    if (!m_depsAt.empty())
        m_depsAt[static_cast<std::size_t>(row)] = -1;
}

bool Practice::Asked(int row, int column) const {
    return row >= 0 && row < Rows() && column >= 0 && column < Columns() &&
           m_solution->Asked(row, column);
}

bool Practice::Editable(int row, int column) const {
    if (m_revealed || !Asked(row, column))
        return false;
    return !m_steps || m_steps->Open(row, column);
}

// The order of the tests matters: an open cell returns what was typed, even if empty, before any
// branch can reach the solution. Cycles count from 1 and columns from 0, so while cycle 3 is
// predicted, columns 0 and 1 show the solution, column 2 is the one being filled in, and columns
// from 3 on stay blank.
std::string Practice::Shown(int row, int column) const {
    if (Editable(row, column))
        return Given(row, column);
    // An exercise that asks no cells shows no chart until the solution: the
    // chart would give its figures and dependencies away.
    if (row < 0 || row >= Rows() || column < 0 || column >= Columns() ||
        (!m_revealed && !AsksCells()))
        return {};
    // Step by step the columns after the one being predicted are still to come.
    if (m_steps && !m_revealed && column >= m_steps->Cycle())
        return {};
    return std::string(m_solution->Cell(row, column));
}

const std::string& Practice::Given(int row, int column) const {
    static const std::string none;
    if (row < 0 || row >= Rows() || column < 0 || column >= Columns())
        return none;
    return m_typed.cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

void Practice::SetGiven(int row, int column, std::string text) {
    if (!Editable(row, column))
        return;
    m_typed.cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] =
        std::move(text);
    if (!m_markAt.empty())
        m_markAt[Slot(row, column)] = -1;
}

void Practice::Check() {
    if (m_revealed)
        return;
    // Step by step a check is a step: the column being predicted is marked.
    if (m_steps) {
        Step();
        return;
    }
    m_checked = m_typed;
    Remark();
}

bool Practice::Step() {
    if (m_revealed || !m_steps || m_steps->Finished())
        return false;
    // Stepping advances m_steps, so the state before it is copied first; StepMessage needs it to
    // replay the step. It is stored only after the step succeeds, so a refused step leaves the
    // earlier message and marks as they were.
    StepProgress before = *m_steps;
    const std::optional<StepProgress::Stepping> stepped = m_steps->Step(m_typed, m_lang);
    if (!stepped)
        return false;
    m_beforeStep = before;
    // Marked again in another language as the step marked it: the columns
    // up to the one just stepped.
    m_checked = m_typed;
    m_checked->stepCycle = before.Cycle();
    Remark();
    return true;
}

std::string Practice::StepMessage(Lang lang) const {
    if (!m_steps)
        return {};
    if (!m_beforeStep || !m_checked)
        return m_steps->Prompt(lang);
    // The step is replayed on a copy and with the checked answer, so asking for the message
    // neither advances the practice nor picks up anything typed since.
    StepProgress again = *m_beforeStep;
    const std::optional<StepProgress::Stepping> stepped = again.Step(*m_checked, lang);
    return stepped ? stepped->message : std::string();
}

void Practice::SetLanguage(Lang lang) {
    if (lang == m_lang)
        return;
    m_lang = lang;
    if (!m_checked)
        return;
    // The marks of cells typed over since the check stay away.
    const std::vector<int> cells = m_markAt;
    // Remark rebuilds all three tables, so the old ones are copied beforehand. Only their -1
    // entries are carried over; the other indexes come from the new marking.
    const std::vector<int> figures = m_figureAt;
    const std::vector<int> deps = m_depsAt;
    Remark();
    const auto keepAway = [](const std::vector<int>& before, std::vector<int>& now) {
        for (std::size_t k = 0; k < before.size() && k < now.size(); ++k)
            if (before[k] < 0)
                now[k] = -1;
    };
    keepAway(cells, m_markAt);
    keepAway(figures, m_figureAt);
    keepAway(deps, m_depsAt);
}

// Needs m_checked to be set. It replaces m_marking, so pointers handed out earlier by the mark
// getters must not be used after it runs.
void Practice::Remark() {
    m_marking = Mark(*m_solution, *m_checked, m_lang);
    m_markAt.assign(static_cast<std::size_t>(Rows()) * static_cast<std::size_t>(Columns()), -1);
    m_figureAt.assign(static_cast<std::size_t>(FigureCount), -1);
    m_depsAt.assign(static_cast<std::size_t>(Rows()), -1);
    m_orderAt = -1;
    for (std::size_t k = 0; k < m_marking->items.size(); ++k) {
        const MarkedItem& item = m_marking->items[k];
        const int at = static_cast<int>(k);
        // Cells are filed by Slot: with 10 columns, row 2 and column 3 give entry 23.
        if (item.kind == ItemKind::Cell && item.row < Rows() && item.column < Columns())
            m_markAt[Slot(item.row, item.column)] = at;
        else if (item.kind == ItemKind::Figure)
            m_figureAt[static_cast<std::size_t>(item.figure)] = at;
        else if (item.kind == ItemKind::Deps && item.row >= 0 && item.row < Rows())
            m_depsAt[static_cast<std::size_t>(item.row)] = at;
        else if (item.kind == ItemKind::Order)
            m_orderAt = at;
    }
}

const MarkedItem* Practice::CellMark(int row, int column) const {
    if (m_markAt.empty() || row < 0 || row >= Rows() || column < 0 || column >= Columns())
        return nullptr;
    const int at = m_markAt[Slot(row, column)];
    return at < 0 ? nullptr : &m_marking->items[static_cast<std::size_t>(at)];
}

const MarkedItem* Practice::FigureMark(Figure figure) const {
    // Figure and dependency marks are withheld once the solution is shown, while CellMark and
    // OrderMark do not test for that.
    if (m_figureAt.empty() || m_revealed)
        return nullptr;
    const int at = m_figureAt[static_cast<std::size_t>(figure)];
    return at < 0 ? nullptr : &m_marking->items[static_cast<std::size_t>(at)];
}

const MarkedItem* Practice::DepsMark(int row) const {
    if (m_depsAt.empty() || m_revealed || row < 0 || row >= static_cast<int>(m_depsAt.size()))
        return nullptr;
    const int at = m_depsAt[static_cast<std::size_t>(row)];
    return at < 0 ? nullptr : &m_marking->items[static_cast<std::size_t>(at)];
}

const MarkedItem* Practice::OrderMark() const {
    if (m_orderAt < 0 || !m_marking)
        return nullptr;
    return &m_marking->items[static_cast<std::size_t>(m_orderAt)];
}

std::optional<Score> Practice::TotalScore() const {
    if (!m_marking)
        return std::nullopt;
    return m_marking->total;
}

std::optional<Score> Practice::CellScore() const {
    if (!m_marking)
        return std::nullopt;
    return m_marking->byKind[static_cast<std::size_t>(ItemKind::Cell)];
}

std::vector<std::string> Practice::StageNames() const {
    // The words are views, so they are copied into strings that the caller owns.
    const std::vector<std::string_view> words = m_solution->CellWords();
    return {words.begin(), words.end()};
}

} // namespace tesmarin::ui
