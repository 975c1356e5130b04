// A bare Qt Widgets window for comparing the programs' windows against: the
// same size on the same screen as theirs, about the same number of widgets
// (labels, an edit box, buttons, two memos, two one-line lists, a check box,
// a picture, the three grids, the log, the clear buttons and a radio group)
// a menu bar of three menus and a status line of two labels, and no logic of
// ours. F5 (or its step button) writes the next chart column, Ctrl+F5 writes
// every column up to the 28th, Shift+F5 takes the last one away.
#pragma once

#include <QWidget>

class QLabel;
class QTableWidget;

namespace tesmarin::bench {

class BareWindow : public QWidget {
public:
    BareWindow();

    /// One step: every row of the next chart column gets a cell.
    void Step();
    /// Steps until the chart has RunColumns columns.
    void RunToEnd();
    /// Empties the last written column.
    void StepBack();
    /// Empties every column.
    void Clear();
    int Columns() const { return m_column; }

    /// The columns of the run Ctrl+F5 writes.
    static constexpr int RunColumns = 28;

    QTableWidget* chart;

private:
    /// The status line's figures, as the programs' windows write them after every command.
    void ShowFigures();

    QLabel* m_figures;
    int m_column = 0;
};

} // namespace tesmarin::bench
