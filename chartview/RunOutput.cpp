/*
 * Sends a run report to a file, a printer or the clipboard. Export and Print first ask the user
 * through a dialog and stop quietly on cancel, while PrintOn and Copy work without one. The report
 * is laid out or rendered afresh for each output, so the printer is the one thing kept between
 * calls.
 */
#include "RunOutput.h"

#include "DrawingPainter.h"
#include "chart/ChartExport.h"
#include "chart/ExportText.h"
#include "widgets/FileAccess.h"
#include "widgets/UiText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <string>

namespace tesmarin::ui {
namespace {

/// The bytes of an export of that kind: the drawn kinds painted here, the
/// others written by the core as the command-line tool writes them.
std::string ExportBytes(ExportKind kind, const RunReport& report) {
    if (ExportFormatEntry(kind).making == ExportMaking::Written)
        return RenderExport(kind, report, false);
    const ChartDrawing drawing = LayOutChart(report, false);
    return kind == ExportKind::Pdf ? PdfBytes(drawing) : PngBytes(drawing);
}

} // namespace

RunOutput::RunOutput(QWidget& parent, MessageSink& messages, FileNameChooser& files)
    : m_parent(parent), m_messages(messages), m_files(files) {}

RunOutput::~RunOutput() = default;

std::optional<QString> RunOutput::Export(const RunReport& report, Lang lang) {
    const std::optional<ExportChoice> choice = m_files.ChooseExportName(&m_parent, lang);
    if (!choice)
        return std::nullopt;
    // The chosen kind settles the extension, and the completed name is both written to and
    // returned.
    const QString name = WithExportExtension(choice->name, choice->kind);
    if (!SaveFileOrSay(m_messages, name, ExportBytes(choice->kind, report), lang))
        return std::nullopt;
    return name;
}

void RunOutput::Print(const RunReport& report, Lang lang) {
    // Made once and kept, so the next dialog opens with the settings chosen last time.
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setPageOrientation(QPageLayout::Landscape);
        m_printer->setDocName(UiText(TextId::AppCaption));
    }
    QPrintDialog dialog(m_printer.get(), &m_parent);
    dialog.setWindowTitle(UiText(TextId::PrintTitle, lang));
    if (dialog.exec() != QDialog::Accepted)
        return;
    PrintOn(*m_printer, report, lang);
}

bool RunOutput::PrintOn(QPrinter& printer, const RunReport& report, Lang lang) {
    // Set again here because the dialog may have changed it, and a caller may pass a printer of
    // its own.
    printer.setPageOrientation(QPageLayout::Landscape);
    QPainter painter;
    if (!painter.begin(&printer)) {
        m_messages.ShowMessage(Text(TextId::AppCaption, lang), Text(TextId::CannotPrint, lang));
        return false;
    }
    PaintDrawingFitted(painter, LayOutChart(report, false), QRectF(painter.viewport()));
    return painter.end();
}

void RunOutput::Copy(const RunReport& report, const QRect& selected) {
    // QRect's bottom and right are inclusive while the range's ends are exclusive: rows 2 to 4
    // become 2 and 5. A default QRect gives 0, 0, 0, 0, an empty range.
    const CellRange cells = CopiedCells(
        report, {selected.top(), selected.bottom() + 1, selected.left(), selected.right() + 1});
    auto* copied = new QMimeData;
    copied->setText(UiString(CellsAsTabText(report, cells)));
    copied->setHtml(UiString(CellsAsHtmlTable(report, cells)));
    copied->setImageData(DrawingImage(LayOutCells(report, cells)));
    // The clipboard takes ownership of the data, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(copied);
}

} // namespace tesmarin::ui
