// The windows' answer to a message of the core or of the window itself: a
// modal box with the caption, the text and a single OK button.
#pragma once

#include "model/MessageSink.h"

class QWidget;

namespace tesmarin::ui {

class ModalMessageBox : public MessageSink {
public:
    /// The box is centred on the owner once there is one, on the screen before.
    void SetOwner(QWidget* owner) { m_owner = owner; }
    void ShowMessage(std::string_view caption, std::string_view text) override;

private:
    QWidget* m_owner = nullptr;
};

} // namespace tesmarin::ui
