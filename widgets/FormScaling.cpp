#include "FormScaling.h"

#include "Look.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QFont>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QStyleOptionSlider>
#include <QWidget>
#include <algorithm>
#include <cstdlib>

namespace tesmarin::ui {

int ScalingDivisor(int dotsPerInch) {
    return static_cast<int>(static_cast<long double>(dotsPerInch) * 1920 *
                            static_cast<long double>(1.0 / 120.0));
}

int ScaleLength(int length, int num, int den) {
    const long long product = static_cast<long long>(std::abs(length)) * num;
    const long long rounded = (2 * product + den) / (2LL * den);
    return static_cast<int>(length < 0 ? -rounded : rounded);
}

int GridMargin(int widthBefore, int widthAfter) {
    return static_cast<int>(static_cast<double>(widthAfter) / widthBefore * 90);
}

int GridWidth(int widthAfter, int margin) {
    return widthAfter - 2 * margin;
}

int ColumnWidth(int gridWidth, int columns) {
    return gridWidth / columns;
}

QString UiFontFamily() {
    // Asked for by every control as the windows are built: the font list is
    // looked through once.
    static const QString family = [] {
        const QString tahoma = QStringLiteral("Tahoma");
        return QFontDatabase::families().contains(tahoma) ? tahoma : QStringLiteral("DejaVu Sans");
    }();
    return family;
}

void PaintBackground(QWidget& widget, const QColor& colour) {
    widget.setAutoFillBackground(true);
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, colour);
    widget.setPalette(palette);
}

QFont UiFont(FontSize size) {
    QFont font(UiFontFamily());
    font.setPixelSize(size.pixels);
    font.setBold(size.bold);
    return font;
}

namespace {

bool IsPlacedControl(const QWidget& widget) {
    const QString name = widget.objectName();
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

} // namespace

void ScaleWidgetTree(QWidget& root, int num, int den) {
    const auto children = root.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        if (!IsPlacedControl(*child))
            continue;
        const QRect g = child->geometry();
        const int left = ScaleLength(g.left(), num, den);
        const int top = ScaleLength(g.top(), num, den);
        // Edges are scaled, not sizes, so neighbours that touched still touch.
        const int right = ScaleLength(g.left() + g.width(), num, den);
        const int bottom = ScaleLength(g.top() + g.height(), num, den);
        child->setGeometry(left, top, right - left, bottom - top);
        if (child->testAttribute(Qt::WA_SetFont) && child->font().pixelSize() > 0) {
            QFont font = child->font();
            font.setPixelSize(std::max(1, ScaleLength(font.pixelSize(), num, den)));
            child->setFont(font);
        }
        ScaleWidgetTree(*child, num, den);
    }
}

namespace {

/// Draws as the base style does, with the marks of check boxes and radio
/// buttons, the width of scroll bars (their arrows with them) and the least
/// width of a captioned button scaled, and a scroll bar's handle never
/// shorter than a mouse can grab (GrabbableHandleLength).
class ScaledIndicatorStyle : public QProxyStyle {
public:
    ScaledIndicatorStyle(int num, int den) : m_num(num), m_den(den) {}

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override {
        QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
        if (type != CT_PushButton)
            return size;
        // The base style widens a captioned button to a least width given in
        // pixels of an unscaled window; that least width scales like every
        // other length, the room around the caption stays the style's.
        constexpr int wide = 1000;
        const int least =
            QProxyStyle::sizeFromContents(type, option, {0, contents.height()}, widget).width();
        const int room =
            QProxyStyle::sizeFromContents(type, option, {wide, contents.height()}, widget).width() -
            wide;
        size.setWidth(std::max(contents.width() + room, ScaleLength(least, m_num, m_den)));
        return size;
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (control != CC_ScrollBar || !bar || m_num == m_den || m_drawingPlain) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        // The base style draws a scroll bar's arrows at a size of its own
        // whatever the bar's width: the bar is drawn at its unscaled size
        // and magnified, arrows and all.
        QStyleOptionSlider plain = *bar;
        plain.rect = QRect(0, 0, std::max(1, ScaleLength(bar->rect.width(), m_den, m_num)),
                           std::max(1, ScaleLength(bar->rect.height(), m_den, m_num)));
        painter->save();
        painter->translate(bar->rect.topLeft());
        painter->scale(static_cast<qreal>(bar->rect.width()) / plain.rect.width(),
                       static_cast<qreal>(bar->rect.height()) / plain.rect.height());
        m_drawingPlain = true;
        QProxyStyle::drawComplexControl(control, &plain, painter, widget);
        m_drawingPlain = false;
        painter->restore();
    }

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        const int base = QProxyStyle::pixelMetric(metric, option, widget);
        if (m_drawingPlain) {
            // Drawn unscaled and magnified: the handle that reaches the
            // screen at its least grabbable length.
            if (metric == PM_ScrollBarSliderMin)
                return std::max(base, GrabbableHandle(option, false));
            return base;
        }
        switch (metric) {
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
        case PM_ScrollBarExtent:
            return std::max(1, ScaleLength(base, m_num, m_den));
        case PM_ScrollBarSliderMin:
            return std::max(ScaleLength(base, m_num, m_den), GrabbableHandle(option, true));
        default:
            return base;
        }
    }

private:
    /// The least handle a mouse can grab on a bar as long as the option's,
    /// but never more than a quarter of the bar, so that the one-line
    /// lists' short bars keep a handle that moves; on the screen, or drawn
    /// unscaled to be magnified.
    int GrabbableHandle(const QStyleOption* option, bool onScreen) const {
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (!bar)
            return 0;
        const int length =
            bar->orientation == Qt::Horizontal ? bar->rect.width() : bar->rect.height();
        const int grab =
            onScreen ? GrabbableHandleLength : ScaleLength(GrabbableHandleLength, m_den, m_num);
        return std::min(grab, length / 4);
    }

    int m_num;
    int m_den;
    mutable bool m_drawingPlain = false; ///< a scroll bar is being drawn unscaled, to be magnified
};

/// Inner widgets first, so that a scroll area lays itself out around
/// scroll bars that already have their new width.
void SetStyleTree(QWidget& widget, QStyle& style) {
    for (QWidget* child : widget.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (!child->isWindow())
            SetStyleTree(*child, style);
    widget.setStyle(&style);
}

} // namespace

void ScaleIndicators(QWidget& root, int num, int den) {
    auto* style = new ScaledIndicatorStyle(num, den);
    // Made after every control of the window, so the window deletes it after them.
    style->setParent(&root);
    SetStyleTree(root, *style);
}

void FitToText(QWidget& control) {
    QSize needed;
    if (auto* group = qobject_cast<QGroupBox*>(&control))
        needed = group->minimumSizeHint();
    else if (qobject_cast<QLabel*>(&control) || qobject_cast<QAbstractButton*>(&control))
        needed = control.sizeHint();
    else if (auto* edit = qobject_cast<QLineEdit*>(&control))
        needed = QSize(edit->width(), edit->sizeHint().height());
    else
        return;
    control.resize(std::max(control.width(), needed.width()),
                   std::max(control.height(), needed.height()));
}

void KeepRowApart(const std::vector<QWidget*>& row, int gap) {
    for (std::size_t k = 1; k < row.size(); ++k) {
        // The row may run across frames: edges are compared in the window.
        const QWidget* before = row[k - 1];
        QWidget* window = before->window();
        const QPoint end = before->mapTo(window, QPoint(before->width() + gap, 0));
        const int earliest = row[k]->parentWidget()->mapFrom(window, end).x();
        if (row[k]->x() < earliest)
            row[k]->move(earliest, row[k]->y());
    }
}

void KeepAbove(QWidget& caption, const QWidget& below) {
    const QRect upper = caption.geometry();
    const QRect lower = below.geometry();
    if (upper.right() < lower.left() || lower.right() < upper.left())
        return;
    const int overlap = upper.bottom() + 1 - lower.top();
    if (overlap <= 0)
        return;
    const int rise = std::min(overlap, upper.top());
    caption.setGeometry(upper.left(), upper.top() - rise, upper.width(),
                        upper.height() - (overlap - rise));
}

namespace {

void SaveTree(QWidget& parent, SavedPlaces& saved) {
    for (QWidget* child : parent.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!IsPlacedControl(*child) || child->isWindow())
            continue;
        // A layout puts them back itself once their captions change.
        if (!parent.layout())
            saved.places.emplace_back(child, child->geometry());
        SaveTree(*child, saved);
    }
}

} // namespace

SavedPlaces SavePlaces(QWidget& root) {
    SavedPlaces saved{root.size(), {}};
    SaveTree(root, saved);
    return saved;
}

void RestorePlaces(QWidget& root, const SavedPlaces& saved) {
    root.setFixedSize(saved.windowSize);
    for (const auto& [control, place] : saved.places)
        if (control)
            control->setGeometry(place);
}

void KeepInsideWindow(QWidget& root) {
    const QRect window = root.window()->rect();
    for (QWidget* control : root.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!IsPlacedControl(*control))
            continue;
        const bool frame = std::any_of(control->children().cbegin(), control->children().cend(),
                                       [](const QObject* child) {
                                           const auto* widget = qobject_cast<const QWidget*>(child);
                                           return widget != nullptr && IsPlacedControl(*widget);
                                       });
        if (frame) {
            KeepInsideWindow(*control);
            continue;
        }
        // The room the control has: the window, as far as its frame shows it.
        QWidget* parent = control->parentWidget();
        const QRect room =
            QRect(parent->mapFrom(root.window(), QPoint()), window.size()) & parent->rect();
        // Shortened while what it shows stays whole, then moved back in: a
        // memo scrolls, a caption needs its text's room, a grid or a list
        // keeps every row it has.
        QRect place = control->geometry();
        QSize least = place.size();
        if (qobject_cast<QPlainTextEdit*>(control))
            least = control->minimumSizeHint();
        else if (!qobject_cast<QAbstractItemView*>(control))
            least = least.boundedTo(control->sizeHint());
        place.setRight(
            std::max(std::min(place.right(), room.right()), place.left() + least.width() - 1));
        place.setBottom(
            std::max(std::min(place.bottom(), room.bottom()), place.top() + least.height() - 1));
        place.moveRight(std::min(place.right(), room.right()));
        place.moveBottom(std::min(place.bottom(), room.bottom()));
        control->setGeometry(place);
    }
}

} // namespace tesmarin::ui
