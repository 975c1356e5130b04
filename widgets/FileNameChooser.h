// Where "Betölt", "Ment" and "Exportálás" get their file name from: the open,
// save and export dialogs in the programs, a scripted answer in the tests.
#pragma once

#include "chart/ChartExport.h"
#include "model/Texts.h"

#include <QString>
#include <array>
#include <cstddef>
#include <memory>
#include <optional>

class QFileDialog;
class QWidget;

namespace tesmarin::ui {

/// A kind of file "Exportálás" writes (the core's export table).
using ExportKind = ExportFormat;

/// How many kinds the windows export: the chart drawn or written, not the
/// run's JSON document, which is the tool's and the page's.
inline constexpr std::size_t WindowExportCount = [] {
    std::size_t count = 0;
    for (const ExportFormatInfo& entry : ExportTable)
        count += entry.making != ExportMaking::RunDocument ? 1 : 0;
    return count;
}();

/// Those kinds, in the order the export dialog lists them.
inline constexpr std::array<ExportKind, WindowExportCount> ExportKinds = [] {
    std::array<ExportKind, WindowExportCount> kinds{};
    std::size_t n = 0;
    for (const ExportFormatInfo& entry : ExportTable)
        if (entry.making != ExportMaking::RunDocument)
            kinds[n++] = entry.format;
    return kinds;
}();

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
    /// The exercise file (.tesmarin) to open, or to save under ("save");
    /// nothing when cancelled. Qt's own dialog, built when asked for.
    virtual std::optional<QString> ChooseExerciseName(QWidget* owner, Lang lang, bool save);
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
