// A bare Qt Widgets window for comparing the programs' windows against: the
// same size on the same screen as theirs, about the same number of widgets
// (labels, an edit box, buttons, two memos, two one-line lists, a check box,
// a picture, the three grids, the log, the clear buttons and a radio group)
// and no logic of ours. F5 (or its step button) writes the next chart column.
#pragma once

#include <QWidget>

class QTableWidget;

namespace tesmarin::bench {

class BareWindow : public QWidget {
public:
    BareWindow();

    /// One step: every row of the next chart column gets a cell.
    void Step();

    QTableWidget* chart;

private:
    int m_column = 0;
};

} // namespace tesmarin::bench
