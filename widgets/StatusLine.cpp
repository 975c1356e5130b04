#include "StatusLine.h"

#include <QAccessible>
#include <QLabel>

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
    MessageLabel = new QLabel(this);
    MessageLabel->setObjectName(QStringLiteral("StatusMessage"));
    MessageLabel->setTextFormat(Qt::PlainText);
    // The message gives way to the figures: it never widens the line.
    MessageLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    FiguresLabel = new QLabel(this);
    FiguresLabel->setObjectName(QStringLiteral("StatusFigures"));
    FiguresLabel->setTextFormat(Qt::PlainText);
    addWidget(MessageLabel, 1);
    addPermanentWidget(FiguresLabel);
}

void StatusLine::SetMessage(const QString& text) {
    MessageLabel->setToolTip(text);
    ShowText(*MessageLabel, text);
}

void StatusLine::SetFigures(const QString& text) {
    ShowText(*FiguresLabel, text);
}

} // namespace tesmarin::ui
