#include "Practice.h"

#include "chart/Chart.h"

#include <algorithm>
#include <set>

namespace tesmarin::ui {

Practice::Practice(Exercise exercise, const Session& machine, Lang lang)
    : m_solution(std::make_unique<Solution>(
          std::move(exercise),
          [&machine](MessageSink& messages) { return machine.MakeBlank(messages); })),
      m_lang(lang) {
    m_typed.cells.assign(static_cast<std::size_t>(Rows()),
                         std::vector<std::string>(static_cast<std::size_t>(Columns())));
}

bool Practice::AsksCells() const {
    return Problem().Asks(AskKind::Chart) || Problem().Asks(AskKind::Step);
}

bool Practice::Asked(int row, int column) const {
    return row >= 0 && row < Rows() && column >= 0 && column < Columns() &&
           m_solution->Asked(row, column);
}

bool Practice::Editable(int row, int column) const {
    return !m_revealed && Asked(row, column);
}

std::string Practice::Shown(int row, int column) const {
    if (Editable(row, column))
        return Given(row, column);
    if (row < 0 || row >= Rows() || column < 0 || column >= Columns())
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
        m_markAt[static_cast<std::size_t>(row * Columns() + column)] = -1;
}

void Practice::Check() {
    if (m_revealed)
        return;
    m_checked = m_typed;
    Remark();
}

void Practice::SetLanguage(Lang lang) {
    if (lang == m_lang)
        return;
    m_lang = lang;
    if (!m_checked)
        return;
    // The marks of cells typed over since the check stay away.
    const std::vector<int> before = m_markAt;
    Remark();
    for (std::size_t k = 0; k < before.size(); ++k)
        if (before[k] < 0)
            m_markAt[k] = -1;
}

void Practice::Remark() {
    m_marking = Mark(*m_solution, *m_checked, m_lang);
    m_markAt.assign(static_cast<std::size_t>(Rows() * Columns()), -1);
    for (std::size_t k = 0; k < m_marking->items.size(); ++k) {
        const MarkedItem& item = m_marking->items[k];
        if (item.kind == ItemKind::Cell && item.row < Rows() && item.column < Columns())
            m_markAt[static_cast<std::size_t>(item.row * Columns() + item.column)] =
                static_cast<int>(k);
    }
}

const MarkedItem* Practice::CellMark(int row, int column) const {
    if (m_markAt.empty() || row < 0 || row >= Rows() || column < 0 || column >= Columns())
        return nullptr;
    const int at = m_markAt[static_cast<std::size_t>(row * Columns() + column)];
    return at < 0 ? nullptr : &m_marking->items[static_cast<std::size_t>(at)];
}

std::optional<Score> Practice::CellScore() const {
    if (!m_marking)
        return std::nullopt;
    return m_marking->byKind[static_cast<std::size_t>(ItemKind::Cell)];
}

std::vector<std::string> Practice::StageNames() const {
    // The stages the machine writes in this pipe, in the order the chart
    // first shows them, then the holds.
    std::vector<std::string> names;
    const ChartData& chart = m_solution->Run().Chart();
    for (int r = 0; r < Rows(); ++r)
        for (int c = 0; c < chart.RowLength(r); ++c) {
            const std::string cell(chart.Cell(r, c));
            if (cell.size() > 1 && cell.back() != '*' && cell != "NS" &&
                std::find(names.begin(), names.end(), cell) == names.end())
                names.push_back(cell);
        }
    names.emplace_back("A*");
    names.emplace_back("F*");
    return names;
}

} // namespace tesmarin::ui
