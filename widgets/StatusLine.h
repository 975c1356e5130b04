// The line along a window's bottom edge: on the left what the last command
// has to say, or the reason behind the chart's current cell; on the right the
// run's figures. A screen reader is told of every change of either text.
#pragma once

#include <QStatusBar>

class QLabel;

namespace tesmarin::ui {

class StatusLine : public QStatusBar {
    Q_OBJECT
public:
    explicit StatusLine(QWidget* parent);

    /// The left text, over two lines where it needs them; it can also be
    /// read whole as the label's tool tip. A warning is written in the
    /// warning colour.
    void SetMessage(const QString& text, bool warning = false);
    /// Room for two lines of the message in the line's font.
    QSize sizeHint() const override;
    /// The right text, always whole.
    void SetFigures(const QString& text);

    QLabel* MessageLabel;
    QLabel* FiguresLabel;
};

} // namespace tesmarin::ui
