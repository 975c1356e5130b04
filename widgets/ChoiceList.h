// A one-line list from which the student chooses an instruction: browsing with
// the arrow keys or the wheel only shows the items; a click on an item, or
// Enter, chooses the item shown. The list has a current item (the one a
// screen reader is told has the focus) only while it has the focus itself.
#pragma once

#include <QListWidget>
#include <string>
#include <vector>

namespace tesmarin::ui {

class ChoiceList : public QListWidget {
    Q_OBJECT
public:
    explicit ChoiceList(QWidget* parent);

    /// Shows the items (UTF-8) with `chosen` current and selected; -1 for none.
    void ShowItems(const std::vector<std::string>& items, int chosen);

Q_SIGNALS:
    /// An item was clicked, or Enter was pressed.
    void Chosen();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    /// Every item as high as the list shows, so exactly one shows at a time.
    void FillViewport();
    /// Keeps the current item's row for the keyboard's return and leaves the
    /// list without a current item; the selection and the item shown stay.
    void SetAsideCurrent();

    int m_setAside = -1; ///< the current item's row while the list has no focus
};

} // namespace tesmarin::ui
