// The chart frame below the pipeline picture, shared by both programs: the
// clock row of cycle numbers, the chart of stage names per instruction and
// cycle, the column of fetched instruction numbers, the forwarding log and
// "Lépés". It shows a run's chart data through table models and asks its
// window for a step; it knows nothing of the machine beyond what the machine
// tells it. A run longer than the columns shown widens the clock row and the
// chart, which then scroll together under one scroll bar that follows the
// newest cycle. The student walks the chart with the arrow keys or clicks a
// cell: that cell is the current cell, until another is chosen or the chart
// is emptied.
#pragma once

#include "ChartModel.h"
#include "chart/Chart.h"

#include <QModelIndex>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QTableView;

namespace tesmarin::ui {

/// What the chart frame shows of its chart.
class TMidFrame : public QWidget {
    Q_OBJECT
public:
    TMidFrame(const ChartData& chart, QWidget* parent);

    /// Redraws the grids and the log from the chart data.
    void Refresh();
    /// Sets the width of the clock row and of the chart and of each of their
    /// columns; a column never gets narrower than the widest stage name or
    /// cycle number, and a grid never narrower than the columns shown.
    /// Columns a long run adds get the same width.
    void SetChartWidth(int gridWidth, int columnWidth);
    /// Fits row heights and the number column to the grids' size and font,
    /// and widens or heightens what would cut a text.
    void FitTexts();
    /// Keeps the titles clear of the grids below them.
    void KeepControlsApart();

    /// "Lépés": asks for one clock cycle.
    void StepButtonClick();

    /// While practising the chart and the number column show `practice` and
    /// the student types into its asked cells (Tab and the arrow keys move,
    /// Delete empties a cell); the log stays empty until the solution is
    /// shown. Null shows the run again as it was.
    void SetPractice(Practice* practice);
    /// The practice's marks or its shown solution have changed.
    void PracticeChanged();
    /// Step by step: the first cell to type of the column being predicted
    /// becomes the current cell, in sight, so that typing goes on there.
    void GoToPredictedColumn();

    /// Where the chart's held cells get their reasons from.
    void SetReasonSource(ReasonSource reasons);
    /// The cell last chosen by a click or the arrow keys; invalid before
    /// the first choice and once the chart has been emptied.
    QModelIndex CurrentCell() const;
    /// The smallest block of chart cells (left, top, columns, rows) that
    /// holds every selected cell; empty when none is selected.
    QRect SelectedBlock() const;

    QLabel* Label1;
    QLabel* Label2;
    QTableView* ClockGrid;
    QTableView* InstrGrid_1;
    QTableView* INumGrid;
    QPlainTextEdit* FwdMemo;
    QPushButton* StepButton;
    /// Scrolls the clock row and the chart together; shown only while the
    /// chart has more columns than it can show.
    QScrollBar* ChartScroll;

Q_SIGNALS:
    /// "Lépés": the window steps the machine and redraws.
    void StepRequested();
    /// The student chose a chart cell (it may be the current one again).
    void CellChosen();

private:
    int NarrowestColumn() const;
    /// Puts the scroll bar under the chart, clear of the log beside it.
    void PlaceChartScroll();
    /// Mirrors the chart's scrolling range in the shared scroll bar.
    void FollowChartRange(int maximum);
    /// Brings the last written cycle into sight.
    void ShowNewestCycle();

    /// The lines the log should show now.
    QStringList LogWanted() const;

    const ChartData& m_chart;
    Practice* m_practice = nullptr;
    ClockModel* m_clockModel;
    ChartModel* m_chartModel;
    NumberModel* m_numberModel;
    QStringList m_shownLog; ///< the lines FwdMemo shows
};

} // namespace tesmarin::ui
