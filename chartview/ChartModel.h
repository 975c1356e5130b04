// The chart frame's three grids as table models over the session's chart
// data: the clock row of cycle numbers, the chart of stage names (row r the
// instruction in slot r, column c clock cycle c + 1) and the column of the
// fetched instructions' numbers. The models only read; the steppers write.
// The clock row and the chart show at least LeastChartColumns columns and
// grow with a run that writes past the last of them.
#pragma once

#include "chart/Chart.h"

#include <QAbstractTableModel>
#include <array>
#include <functional>
#include <string>
#include <vector>

namespace tesmarin::ui {

class Practice;

/// The roles a practice adds to the chart's cells.
enum PracticeRole {
    MarkGlyphRole = Qt::UserRole + 1, ///< "✓" or "✗" on a marked cell
    StageNamesRole,                   ///< the completion list of a cell being typed
};

/// A table whose number of columns the frame sets; columns come and go at the right end.
class GrowingColumnsModel : public QAbstractTableModel {
public:
    int columnCount(const QModelIndex& parent = {}) const override;
    /// Adds or removes columns at the right end until there are `columns`.
    void SetColumnCount(int columns);

protected:
    GrowingColumnsModel(int columns, QObject* parent);
    /// Sets the number of columns without a signal: for a model being reset.
    void ResetColumnCount(int columns) { m_columns = columns; }

private:
    int m_columns;
};

/// Row 0 holds "1", "2", ... in the clock row's columns.
class ClockModel : public GrowingColumnsModel {
public:
    ClockModel(int columns, QObject* parent);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
};

/// Why the instruction in a row is held in a cycle (0-based row and column),
/// in words; empty for a cell that is not held.
using ReasonSource = std::function<QString(int row, int column)>;

/// The chart: one row per instruction slot, one column per clock cycle shown.
/// A held cell carries its reason as its tool tip and as the description a
/// screen reader reads after its text.
class ChartModel : public GrowingColumnsModel {
public:
    /// The chart shows at least `columns` columns, more when a run writes more.
    ChartModel(const ChartData& chart, int columns, QObject* parent);
    void SetReasonSource(ReasonSource reasons) { m_reasons = std::move(reasons); }
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    /// Takes as many columns as the chart data needs (never fewer than the
    /// least) and tells the views which cells changed since the last refresh.
    void Refresh();

    /// While practising the chart shows the practice (the student's answers,
    /// the hints and the marks) instead of the run, and its asked cells can be
    /// typed into; null shows the run again.
    void SetPractice(Practice* practice);
    /// The practice's cells or marks have changed.
    void PracticeChanged();
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    QVariant PracticeData(const QModelIndex& index, int role) const;
    /// Takes the chart as the views show it now, without a signal.
    void TakeShown();

    const ChartData& m_chart;
    Practice* m_practice = nullptr;
    ReasonSource m_reasons; ///< none: no cell has a reason to show
    int m_leastColumns;
    /// The cells as the views last showed them: a step changes one column,
    /// so only that column is repainted.
    std::array<std::vector<CellCode>, MaxInstructions> m_shown;
};

/// One column: "i%d" in row r once instruction r has been fetched.
class NumberModel : public QAbstractTableModel {
public:
    NumberModel(const ChartData& chart, QObject* parent);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    void Refresh();
    /// While practising every row of the exercise's program is numbered.
    void SetPractice(const Practice* practice);

private:
    const ChartData& m_chart;
    const Practice* m_practice = nullptr;
    std::array<std::string, MaxInstructions> m_shown; ///< the numbers the views last showed
};

} // namespace tesmarin::ui
