/*
 * Shows UTF-8 messages in a box that blocks the caller until closed.
 */
#include "ModalMessageBox.h"

#include <QMessageBox>
#include <QString>

namespace tesmarin::ui {

void ModalMessageBox::ShowMessage(std::string_view caption, std::string_view text) {
    // The sizes go along, as a string_view need not end in NUL.
    QMessageBox box(QMessageBox::NoIcon,
                    QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())),
                    QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
                    QMessageBox::Ok, m_owner);
    box.exec();
}

} // namespace tesmarin::ui
