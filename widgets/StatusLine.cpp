#include "StatusLine.h"

#include "Look.h"

#include <QAccessible>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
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

/// The lines of `text` wrapped at word boundaries to `width` in `font`, at
/// most `lines` of them: where the text goes on past the last, that line
/// ends in an ellipsis.
QString WrappedLines(const QString& text, const QFont& font, int width, int lines) {
    // A break in the message ends a line here too.
    QString flowing = text;
    flowing.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(flowing, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList shown;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (static_cast<int>(shown.size()) + 1 == lines) {
            // The last line shown holds the rest, cut where it would not fit.
            const QString rest =
                flowing.mid(line.textStart()).replace(QChar::LineSeparator, QLatin1Char(' '));
            shown.append(QFontMetrics(font).elidedText(rest, Qt::ElideRight, width));
            break;
        }
        shown.append(flowing.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return shown.join(QLatin1Char('\n'));
}

/// The message asks for the room of one line, whatever it says, so that no
/// message can make the status line, or the window laid out around it, grow:
/// the line's height comes from its font (two lines, StatusLine::sizeHint).
/// It shows as many lines as that height holds, the last cut with an
/// ellipsis where the message goes on; its text, tool tip and spoken name
/// stay whole.
class MessageText : public QLabel {
public:
    explicit MessageText(QWidget* parent) : QLabel(parent) {}

    QSize sizeHint() const override { return {0, fontMetrics().height()}; }
    QSize minimumSizeHint() const override { return sizeHint(); }
    bool hasHeightForWidth() const override { return false; }
    int heightForWidth(int /*width*/) const override { return -1; }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        const QRect area = contentsRect();
        // The last line may lose a pixel of its leading, as a wrapped label's does.
        const int lines =
            std::max(1, qRound(area.height() / static_cast<double>(fontMetrics().lineSpacing())));
        QPainter painter(this);
        style()->drawItemText(&painter, area, static_cast<int>(alignment()), palette(), isEnabled(),
                              WrappedLines(text(), font(), area.width(), lines), foregroundRole());
    }
};

} // namespace

StatusLine::StatusLine(QWidget* parent) : QStatusBar(parent) {
    setSizeGripEnabled(false);
    // A little room at both ends, so that neither text touches the window's edge.
    setContentsMargins(4, 0, 6, 0);
    MessageLabel = new MessageText(this);
    MessageLabel->setObjectName(QStringLiteral("StatusMessage"));
    MessageLabel->setTextFormat(Qt::PlainText);
    // The message gives way to the figures: it never widens the line, and
    // a reason beside a long run's figures goes on over a second line.
    MessageLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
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
