#include "FileNameChooser.h"

#include "UiTexts.h"

#include <QFileDialog>

namespace tesmarin::ui {
namespace {

std::optional<QString> RunDialog(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace

// The dialogs are built when asked for: building one reads the file system,
// which a program that is never asked to load or save need not pay for.
std::optional<QString> DialogFileNames::ChooseOpenName(QWidget* owner) {
    QFileDialog dialog(owner);
    dialog.setObjectName(QStringLiteral("OpenProgram"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(QString::fromUtf8(texts::OpenFilter));
    return RunDialog(dialog);
}

std::optional<QString> DialogFileNames::ChooseSaveName(QWidget* owner) {
    QFileDialog dialog(owner);
    dialog.setObjectName(QStringLiteral("SaveProgram"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilter(QString::fromUtf8(texts::SaveFilter));
    return RunDialog(dialog);
}

} // namespace tesmarin::ui
