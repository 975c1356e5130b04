// The chart frame's three grids as table models over the session's chart
// data: the clock row of cycle numbers, the chart of stage names (row r the
// instruction in slot r, column c clock cycle c + 1) and the column of the
// fetched instructions' numbers. The models only read; the steppers write.
#pragma once

#include "model/Chart.h"

#include <QAbstractTableModel>

namespace tesmarin::ui {

/// Row 0 holds "1", "2", ... in the clock row's columns.
class ClockModel : public QAbstractTableModel {
public:
    ClockModel(int columns, QObject* parent);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    int m_columns;
};

/// The chart: one row per instruction slot, one column per clock cycle shown.
class ChartModel : public QAbstractTableModel {
public:
    ChartModel(const ChartData& chart, int columns, QObject* parent);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    /// Tells the views that the chart data may have changed.
    void Refresh();

private:
    const ChartData& m_chart;
    int m_columns;
};

/// One column: "i%d" in row r once instruction r has been fetched.
class NumberModel : public QAbstractTableModel {
public:
    NumberModel(const ChartData& chart, QObject* parent);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    void Refresh();

private:
    const ChartData& m_chart;
};

} // namespace tesmarin::ui
