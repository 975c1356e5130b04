// Where "Betölt", "Ment" and "Exportálás" get their file name from: the open,
// save and export dialogs in the programs, a scripted answer in the tests.
#pragma once

#include "chart/ChartExport.h"
#include "model/Texts.h"

#include <QString>
#include <memory>
#include <optional>

class QFileDialog;
class QWidget;

namespace tesmarin::ui {

/// The kinds of file "Exportálás" writes, in the order its dialog lists them.
enum class ExportKind { Png, Svg, Pdf, Csv, Html, Latex, Markdown, Text };

inline constexpr ExportKind ExportKinds[] = {
    ExportKind::Png,  ExportKind::Svg,   ExportKind::Pdf,      ExportKind::Csv,
    ExportKind::Html, ExportKind::Latex, ExportKind::Markdown, ExportKind::Text,
};

/// The core's text format an export kind is written in; none for the kinds
/// the window paints (PNG, PDF).
std::optional<ExportFormat> CoreFormat(ExportKind kind);

/// The file an export goes to and what it holds.
struct ExportChoice {
    QString name; ///< as chosen; the window adds the kind's extension (WithExportExtension)
    ExportKind kind;
};

class FileNameChooser {
public:
    virtual ~FileNameChooser() = default;
    /// The program file to load; nothing when the student cancels. The
    /// dialogs speak `lang`.
    virtual std::optional<QString> ChooseOpenName(QWidget* owner, Lang lang) = 0;
    /// The file to save under, used exactly as typed; nothing when cancelled.
    virtual std::optional<QString> ChooseSaveName(QWidget* owner, Lang lang) = 0;
    /// The file to export to and its kind; nothing when cancelled.
    virtual std::optional<ExportChoice> ChooseExportName(QWidget* owner, Lang lang) = 0;
};

/// The dialogs `OpenProgram` (program files or all files) and `SaveProgram`
/// (program files; no extension added, an existing file replaced without a question).
class DialogFileNames : public FileNameChooser {
public:
    std::optional<QString> ChooseOpenName(QWidget* owner, Lang lang) override;
    std::optional<QString> ChooseSaveName(QWidget* owner, Lang lang) override;
    std::optional<ExportChoice> ChooseExportName(QWidget* owner, Lang lang) override;
};

/// `OpenProgram`, Qt's own dialog (never the desktop's): "Minden fájl(*.*)"
/// lists every file, names without a dot included, as "Ment" writes a name
/// exactly as typed.
std::unique_ptr<QFileDialog> MakeOpenDialog(QWidget* owner, Lang lang = Lang::Hu);

/// `SaveProgram`, Qt's own dialog.
std::unique_ptr<QFileDialog> MakeSaveDialog(QWidget* owner, Lang lang = Lang::Hu);

/// `ExportChart`, Qt's own dialog: one file type per export kind, in
/// ExportKinds order; the chosen type's extension is added to a name typed
/// without one or with another kind's (WithExportExtension), and an
/// existing file is replaced only after a question.
std::unique_ptr<QFileDialog> MakeExportDialog(QWidget* owner, Lang lang = Lang::Hu);

/// The extension (without the dot) of an export kind's files.
QString ExportExtension(ExportKind kind);

/// `name`, with `kind`'s extension added when it has none or has another
/// export kind's ("chart.csv" as a PNG picture: "chart.csv.png"); any other
/// extension is kept as the student typed it.
QString WithExportExtension(const QString& name, ExportKind kind);

} // namespace tesmarin::ui
