// The chart frame below the pipeline picture, shared by both programs: the
// clock row of cycle numbers, the chart of stage names per instruction and
// cycle, the column of fetched instruction numbers, the forwarding log and
// "Lépés". It shows the session's chart data through table models and hands
// "Lépés" to the session.
#pragma once

#include "editor/core/Session.h"

#include <QStringList>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;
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
    /// grid never narrower than its columns.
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

Q_SIGNALS:
    /// A click changed the session: every view redraws.
    void SessionChanged();

private:
    int NarrowestColumn() const;

    Session& m_session;
    ClockModel* m_clockModel;
    ChartModel* m_chartModel;
    NumberModel* m_numberModel;
    QStringList m_shownLog; ///< the lines FwdMemo shows
};

} // namespace tesmarin::ui
