// The chart frame below the pipeline picture, shared by both programs: the
// clock row of cycle numbers, the chart of stage names per instruction and
// cycle, the column of fetched instruction numbers, the forwarding log and
// "Lépés" (also F5). It shows the session's chart data through table models
// and hands "Lépés" to the session. A run longer than 20 cycles widens the
// clock row and the chart, which then scroll together under one scroll bar
// that follows the newest cycle.
#pragma once

#include "session/Session.h"

#include <QStringList>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QTableView;

namespace tesmarin::ui {

class ChartModel;
class ClockModel;
class NumberModel;

class TMidFrame : public QWidget {
    Q_OBJECT
public:
    TMidFrame(Session& session, QWidget* parent);

    /// Redraws the grids and the log from the session's chart data.
    void Refresh();
    /// Sets the width of the clock row and of the chart and of each of their
    /// columns; a column never gets narrower than its widest stage name, and a
    /// grid never narrower than 20 columns. Columns a long run adds get the same width.
    void SetChartWidth(int gridWidth, int columnWidth);
    /// Fits row heights and the number column to the grids' size and font,
    /// and widens or heightens what would cut a text.
    void FitTexts();

    void StepButtonClick();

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
    /// A click changed the session: every view redraws.
    void SessionChanged();

private:
    int NarrowestColumn() const;
    /// Puts the scroll bar under the chart, clear of the log beside it.
    void PlaceChartScroll();
    /// Mirrors the chart's scrolling range in the shared scroll bar.
    void FollowChartRange(int maximum);
    /// Brings the last written cycle into sight.
    void ShowNewestCycle();

    Session& m_session;
    ClockModel* m_clockModel;
    ChartModel* m_chartModel;
    NumberModel* m_numberModel;
    QStringList m_shownLog; ///< the lines FwdMemo shows
};

} // namespace tesmarin::ui
