/*
 * Keeps each item the size of the viewport and separates the current item from the selected one.
 * ShowItems fills the list and selects a row; without focus, SetAsideCurrent then moves the
 * current row into m_setAside. Focus handlers restore and store that row as the keyboard comes and
 * goes.
 */
#include "ChoiceList.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace tesmarin::ui {

ChoiceList::ChoiceList(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextElideMode(Qt::ElideRight);
    // Holds because FillViewport gives all items the same size hint.
    setUniformItemSizes(true);
    connect(this, &QListWidget::itemClicked, this, &ChoiceList::Chosen);
}

void ChoiceList::ShowItems(const std::vector<std::string>& items, int chosen) {
    // Filling the list from code must not look like the user's browsing. The view still updates,
    // since its models are separate objects that keep signalling.
    const QSignalBlocker blocker(this);
    // Equal counts keep the index into `items` in range, and an unchanged list is not rebuilt.
    bool same = count() == static_cast<int>(items.size());
    for (int k = 0; same && k < count(); ++k)
        same = item(k)->text() == QString::fromStdString(items[static_cast<std::size_t>(k)]);
    if (!same) {
        clear();
        for (const std::string& text : items) {
            auto* entry = new QListWidgetItem(QString::fromStdString(text), this);
            entry->setToolTip(entry->text());
        }
        FillViewport();
    }
    if (chosen >= 0 && chosen < count()) {
        setCurrentRow(chosen);
        scrollToItem(item(chosen), QAbstractItemView::PositionAtTop);
    } else {
        clearSelection();
        setCurrentRow(-1);
    }
    if (!hasFocus())
        SetAsideCurrent();
}

void ChoiceList::SetAsideCurrent() {
    m_setAside = currentRow();
    // NoUpdate is what leaves the selection alone while the current index is cleared.
    selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

// The range check matters because the list may have been refilled with fewer items.
void ChoiceList::focusInEvent(QFocusEvent* event) {
    // The keyboard goes on from the item it left.
    if (!currentIndex().isValid() && m_setAside >= 0 && m_setAside < count())
        selectionModel()->setCurrentIndex(model()->index(m_setAside, 0),
                                          QItemSelectionModel::NoUpdate);
    QListWidget::focusInEvent(event);
}

void ChoiceList::focusOutEvent(QFocusEvent* event) {
    // Runs first, so the base class still sees the current item.
    QListWidget::focusOutEvent(event);
    SetAsideCurrent();
}

void ChoiceList::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Q_EMIT Chosen();
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}

bool ChoiceList::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::Resize)
        FillViewport();
    return QListWidget::viewportEvent(event);
}

void ChoiceList::FillViewport() {
    for (int k = 0; k < count(); ++k)
        item(k)->setSizeHint(viewport()->size());
}

} // namespace tesmarin::ui
