// A one-line list from which the student chooses an instruction: browsing with
// the arrow keys or the wheel only shows the items; a click on an item, or
// Enter, chooses the item shown.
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

private:
    /// Every item as high as the list shows, so exactly one shows at a time.
    void FillViewport();
};

} // namespace tesmarin::ui
