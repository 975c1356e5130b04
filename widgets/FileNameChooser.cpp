#include "FileNameChooser.h"

#include "UiText.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <algorithm>
#include <iterator>

namespace tesmarin::ui {
namespace {

/// The file list of the open dialog, filtered by the chosen file type
/// itself: Qt reads "*.*" as names with a dot, but the dialog's "Minden
/// fájl(*.*)" means every file. The file system model underneath lists
/// every file and keeps the chosen type's patterns; this proxy shows the
/// folders and the files those patterns allow, "*.*" allowing every name.
class FileTypeFilter : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    void setSourceModel(QAbstractItemModel* source) override {
        QSortFilterProxyModel::setSourceModel(source);
        m_files = qobject_cast<QFileSystemModel*>(source);
        // Files the patterns do not match stay in the model, so that the
        // proxy decides what is shown.
        if (m_files)
            m_files->setNameFilterDisables(true);
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        // The model greys what its patterns miss; every file shown here can be chosen.
        Qt::ItemFlags flags = QSortFilterProxyModel::flags(index);
        if (index.isValid())
            flags |= Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        return flags;
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        if (!m_files)
            return true;
        const QModelIndex entry = m_files->index(row, 0, parent);
        if (m_files->isDir(entry))
            return true;
        const QString name = m_files->fileName(entry);
        const QStringList patterns = m_files->nameFilters();
        if (patterns.isEmpty())
            return true;
        for (const QString& pattern : patterns) {
            if (pattern == QLatin1String("*.*") || pattern == QLatin1String("*"))
                return true;
            const auto wildcard = QRegularExpression::wildcardToRegularExpression(
                pattern, QRegularExpression::UnanchoredWildcardConversion);
            if (QRegularExpression(QRegularExpression::anchoredPattern(wildcard),
                                   QRegularExpression::CaseInsensitiveOption)
                    .match(name)
                    .hasMatch())
                return true;
        }
        return false;
    }

private:
    QFileSystemModel* m_files = nullptr;
};

/// "PNG kép (*.png)", one per export kind, in ExportKinds order.
QStringList ExportFilters(Lang lang) {
    QStringList filters;
    for (const ExportKind kind : ExportKinds)
        filters.append(UiText(ExportFormatEntry(kind).caption, lang) + QStringLiteral(" (*.") +
                       ExportExtension(kind) + QLatin1Char(')'));
    return filters;
}

/// `ExportChart`: a name typed with another export kind's extension gets the
/// chosen kind's added before the dialog asks about replacing a file, so
/// that the question and the name handed back are those of the file written.
class ExportDialog : public QFileDialog {
public:
    ExportDialog(QWidget* owner, Lang lang) : QFileDialog(owner), m_lang(lang) {}

    void accept() override {
        const QStringList chosen = selectedFiles();
        const qsizetype at = ExportFilters(m_lang).indexOf(selectedNameFilter());
        if (chosen.size() == 1 && at >= 0 && !QFileInfo(chosen.constFirst()).isDir()) {
            const QString name = WithExportExtension(chosen.constFirst(), ExportKinds[at]);
            if (name != chosen.constFirst())
                selectFile(name);
        }
        QFileDialog::accept();
    }

private:
    Lang m_lang;
};

std::optional<QString> RunDialog(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace

// The dialogs are built when asked for: building one reads the file system,
// which a program that is never asked to load or save need not pay for.
std::unique_ptr<QFileDialog> MakeOpenDialog(QWidget* owner, Lang lang) {
    auto dialog = std::make_unique<QFileDialog>(owner);
    dialog->setObjectName(QStringLiteral("OpenProgram"));
    // The desktop's own dialog would filter by the patterns itself.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    auto* filter = new FileTypeFilter(dialog.get());
    dialog->setProxyModel(filter);
    dialog->setNameFilter(UiText(TextId::OpenFilter, lang));
    // The dialog has handed the chosen type's patterns to the file system
    // model when it says a type was chosen; the list follows them.
    QObject::connect(dialog.get(), &QFileDialog::filterSelected, filter,
                     &FileTypeFilter::invalidate);
    return dialog;
}

std::unique_ptr<QFileDialog> MakeSaveDialog(QWidget* owner, Lang lang) {
    auto dialog = std::make_unique<QFileDialog>(owner);
    dialog->setObjectName(QStringLiteral("SaveProgram"));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    dialog->setNameFilter(UiText(TextId::SaveFilter, lang));
    return dialog;
}

std::unique_ptr<QFileDialog> MakeExportDialog(QWidget* owner, Lang lang) {
    std::unique_ptr<QFileDialog> dialog = std::make_unique<ExportDialog>(owner, lang);
    dialog->setObjectName(QStringLiteral("ExportChart"));
    dialog->setWindowTitle(UiText(TextId::ExportTitle, lang));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilters(ExportFilters(lang));
    // The dialog adds the default suffix before it asks about overwriting,
    // so the question names the file that would be replaced.
    dialog->setDefaultSuffix(ExportExtension(ExportKinds[0]));
    QFileDialog* shown = dialog.get();
    QObject::connect(shown, &QFileDialog::filterSelected, shown,
                     [shown, lang](const QString& filter) {
                         const qsizetype at = ExportFilters(lang).indexOf(filter);
                         if (at >= 0)
                             shown->setDefaultSuffix(ExportExtension(ExportKinds[at]));
                     });
    return dialog;
}

std::optional<QString> FileNameChooser::ChooseExerciseName(QWidget* owner, Lang lang, bool save) {
    QFileDialog dialog(owner);
    dialog.setObjectName(save ? QStringLiteral("SaveExercise") : QStringLiteral("OpenExercise"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilter(UiText(TextId::ExerciseFilter, lang));
    // A name typed without an extension gets the exercise file's.
    dialog.setDefaultSuffix(QStringLiteral("tesmarin"));
    return RunDialog(dialog);
}

QString ExportExtension(ExportKind kind) {
    return UiString(ExportFormatEntry(kind).extension);
}

QString WithExportExtension(const QString& name, ExportKind kind) {
    // "chart.csv" exported as a PNG picture would hold a picture under a
    // table's name: another kind's extension does not count as one.
    const QString suffix = QFileInfo(name).suffix();
    const bool otherKinds = std::any_of(
        std::begin(ExportKinds), std::end(ExportKinds), [&suffix, kind](ExportKind other) {
            return other != kind &&
                   suffix.compare(ExportExtension(other), Qt::CaseInsensitive) == 0;
        });
    if (!suffix.isEmpty() && !otherKinds)
        return name;
    return name + QLatin1Char('.') + ExportExtension(kind);
}

std::optional<QString> DialogFileNames::ChooseOpenName(QWidget* owner, Lang lang) {
    return RunDialog(*MakeOpenDialog(owner, lang));
}

std::optional<QString> DialogFileNames::ChooseSaveName(QWidget* owner, Lang lang) {
    return RunDialog(*MakeSaveDialog(owner, lang));
}

std::optional<ExportChoice> DialogFileNames::ChooseExportName(QWidget* owner, Lang lang) {
    const std::unique_ptr<QFileDialog> dialog = MakeExportDialog(owner, lang);
    const std::optional<QString> name = RunDialog(*dialog);
    if (!name)
        return std::nullopt;
    const qsizetype at = ExportFilters(lang).indexOf(dialog->selectedNameFilter());
    return ExportChoice{*name, ExportKinds[std::max<qsizetype>(at, 0)]};
}

} // namespace tesmarin::ui
