// How a cell of the chart frame's grids is drawn: the text centred in the
// grid's font, never a selection mark. Header cells (the clock row and the
// number column) are raised grey cells, chart cells the view's white; the
// chart's current cell is framed, more boldly while the chart has the focus.
// While practising a marked cell is tinted and carries its ✓ or ✗, and a
// hint is written in grey.
#pragma once

#include <QStyledItemDelegate>

namespace tesmarin::ui {

enum class CellLookKind { Header, Chart };

class ChartCellDelegate : public QStyledItemDelegate {
public:
    ChartCellDelegate(CellLookKind look, QObject* parent);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    /// While practising: a one-line box with this machine's stage names to
    /// complete from.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

protected:
    /// Up and Down, and Left and Right at the ends of the typed text, end the
    /// typing and move on as in the chart.
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    CellLookKind m_look;
};

} // namespace tesmarin::ui
