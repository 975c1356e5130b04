// Where "Betölt" and "Ment" get their file name from: the open and save
// dialogs in the programs, a scripted answer in the tests.
#pragma once

#include <QString>
#include <memory>
#include <optional>

class QFileDialog;
class QWidget;

namespace tesmarin::ui {

class FileNameChooser {
public:
    virtual ~FileNameChooser() = default;
    /// The program file to load; nothing when the student cancels.
    virtual std::optional<QString> ChooseOpenName(QWidget* owner) = 0;
    /// The file to save under, used exactly as typed; nothing when cancelled.
    virtual std::optional<QString> ChooseSaveName(QWidget* owner) = 0;
};

/// The dialogs `OpenProgram` (program files or all files) and `SaveProgram`
/// (program files; no extension added, an existing file replaced without a question).
class DialogFileNames : public FileNameChooser {
public:
    std::optional<QString> ChooseOpenName(QWidget* owner) override;
    std::optional<QString> ChooseSaveName(QWidget* owner) override;
};

/// `OpenProgram`, Qt's own dialog (never the desktop's): "Minden fájl(*.*)"
/// lists every file, names without a dot included, as "Ment" writes a name
/// exactly as typed.
std::unique_ptr<QFileDialog> MakeOpenDialog(QWidget* owner);

/// `SaveProgram`, Qt's own dialog.
std::unique_ptr<QFileDialog> MakeSaveDialog(QWidget* owner);

} // namespace tesmarin::ui
