#include "ChartModel.h"

#include <algorithm>

namespace tesmarin::ui {
namespace {

QVariant CellRole(const QString& text, int role) {
    switch (role) {
    case Qt::DisplayRole:
        return text;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    default:
        return {};
    }
}

} // namespace

GrowingColumnsModel::GrowingColumnsModel(int columns, QObject* parent)
    : QAbstractTableModel(parent), m_columns(columns) {}

int GrowingColumnsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_columns;
}

void GrowingColumnsModel::SetColumnCount(int columns) {
    if (columns > m_columns) {
        beginInsertColumns({}, m_columns, columns - 1);
        m_columns = columns;
        endInsertColumns();
    } else if (columns < m_columns) {
        beginRemoveColumns({}, columns, m_columns - 1);
        m_columns = columns;
        endRemoveColumns();
    }
}

ClockModel::ClockModel(int columns, QObject* parent) : GrowingColumnsModel(columns, parent) {}

int ClockModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 1;
}

QVariant ClockModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    return CellRole(QString::number(index.column() + 1), role);
}

ChartModel::ChartModel(const ChartData& chart, int columns, QObject* parent)
    : GrowingColumnsModel(columns, parent), m_chart(chart), m_leastColumns(columns) {}

int ChartModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : MaxInstructions;
}

QVariant ChartModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    if (role == Qt::ToolTipRole || role == Qt::AccessibleDescriptionRole) {
        if (!m_reasons || m_chart.Why(index.row(), index.column()).kind == HoldKind::None)
            return {};
        return m_reasons(index.row(), index.column());
    }
    const std::string_view cell = m_chart.Cell(index.row(), index.column());
    return CellRole(QString::fromLatin1(cell.data(), static_cast<qsizetype>(cell.size())), role);
}

void ChartModel::Refresh() {
    SetColumnCount(std::max(m_leastColumns, m_chart.ColumnCount()));
    int top = MaxInstructions;
    int bottom = -1;
    int left = columnCount();
    int right = -1;
    for (int r = 0; r < MaxInstructions; ++r) {
        auto& shown = m_shown[static_cast<std::size_t>(r)];
        const auto length = static_cast<std::size_t>(m_chart.RowLength(r));
        const std::size_t span = std::max(length, shown.size());
        shown.resize(span);
        for (std::size_t c = 0; c < span; ++c) {
            const CellCode now = m_chart.Code(r, static_cast<int>(c));
            if (now == shown[c])
                continue;
            top = std::min(top, r);
            bottom = std::max(bottom, r);
            left = std::min(left, static_cast<int>(c));
            right = std::max(right, static_cast<int>(c));
            shown[c] = now;
        }
        shown.resize(length);
    }
    // Columns removed by a clear need no signal of their own.
    right = std::min(right, columnCount() - 1);
    if (bottom >= 0 && left <= right)
        Q_EMIT dataChanged(index(top, left), index(bottom, right), {Qt::DisplayRole});
}

NumberModel::NumberModel(const ChartData& chart, QObject* parent)
    : QAbstractTableModel(parent), m_chart(chart) {}

int NumberModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : MaxInstructions;
}

int NumberModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 1;
}

QVariant NumberModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    return CellRole(QString::fromLatin1(m_chart.Number(index.row())), role);
}

void NumberModel::Refresh() {
    for (int r = 0; r < MaxInstructions; ++r) {
        const auto slot = static_cast<std::size_t>(r);
        std::string number = m_chart.Number(r);
        if (number == m_shown[slot])
            continue;
        m_shown[slot] = std::move(number);
        Q_EMIT dataChanged(index(r, 0), index(r, 0), {Qt::DisplayRole});
    }
}

} // namespace tesmarin::ui
