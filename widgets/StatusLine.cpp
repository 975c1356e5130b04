#include "StatusLine.h"

#include "Look.h"

#include <QAccessible>
#include <QLabel>
#include <algorithm>

namespace tesmarin::ui {
namespace {

/// Puts the text in the label and tells a screen reader when it changed:
/// the label's name is its text, so the change is a change of name.
void ShowText(QLabel& label, const QString& text) {
    if (label.text() == text)
        return;
    label.setText(text);
    QAccessibleEvent changed(&label, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

} // namespace

StatusLine::StatusLine(QWidget* parent) : QStatusBar(parent) {
    setSizeGripEnabled(false);
    // A little room at both ends, so that neither text touches the window's edge.
    setContentsMargins(4, 0, 6, 0);
    MessageLabel = new QLabel(this);
    MessageLabel->setObjectName(QStringLiteral("StatusMessage"));
    MessageLabel->setTextFormat(Qt::PlainText);
    // The message gives way to the figures: it never widens the line, and
    // a reason beside a long run's figures goes on over a second line.
    MessageLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    MessageLabel->setWordWrap(true);
    MessageLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    FiguresLabel = new QLabel(this);
    FiguresLabel->setObjectName(QStringLiteral("StatusFigures"));
    FiguresLabel->setTextFormat(Qt::PlainText);
    addWidget(MessageLabel, 1);
    addPermanentWidget(FiguresLabel);
}

QSize StatusLine::sizeHint() const {
    const QSize hint = QStatusBar::sizeHint();
    const int twoLines = 2 * fontMetrics().lineSpacing() + 4;
    return {hint.width(), std::max(hint.height(), twoLines)};
}

void StatusLine::SetMessage(const QString& text, bool warning) {
    QPalette palette = MessageLabel->palette();
    palette.setColor(QPalette::WindowText,
                     warning ? colours::WarningText : this->palette().color(QPalette::WindowText));
    MessageLabel->setPalette(palette);
    MessageLabel->setToolTip(text);
    ShowText(*MessageLabel, text);
}

void StatusLine::SetFigures(const QString& text) {
    ShowText(*FiguresLabel, text);
}

} // namespace tesmarin::ui
