// Both programs' windows taking the chart out: "Exportálás" into every kind
// of file through a scripted name, the heading that names the settings and
// how far the run is, the added extension, a failed export's
// box; "Nyomtatás" onto a PDF printer; "Másolás" of a block of cells onto the
// clipboard; the export dialog's file types; the read-only memos whose text
// can still be selected and copied.
#include "PdfPages.h"
#include "ProgramWindows.h"
#include "UiTesting.h"
#include "chart/ChartDrawing.h"
#include "chart/ChartExport.h"
#include "chartview/MidFrameUnit.h"
#include "editor/TopFrameUnit.h"
#include "widgets/StatusLine.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <memory>
#include <optional>

using namespace tesmarin;
using namespace tesmarin::uitest;
using ui::ExportKind;

namespace {

/// A program with held cells in each machine, and the presses that write them.
const QStringList VarnelProgram = {"R1 <- MEM[R2+8]", "R4 <- R1 + R5", "R6 <- R1 + R4",
                                   "R7 <- R8 + R9"};
const QStringList MoskarProgram = {"D1 <- D2 * D3", "D4 <- D1 + D5", "D6 <- D4 + D1"};
constexpr int Presses = 7;

struct KindCase {
    const char* name;
    ExportKind kind;
    const char* extension;
    std::optional<ExportFormat> core; ///< the core's text format; none for PNG and PDF
};

const KindCase Kinds[] = {
    {"PNG", ExportKind::Png, "png", std::nullopt},
    {"SVG", ExportKind::Svg, "svg", ExportFormat::Svg},
    {"PDF", ExportKind::Pdf, "pdf", std::nullopt},
    {"CSV", ExportKind::Csv, "csv", ExportFormat::Csv},
    {"HTML", ExportKind::Html, "html", ExportFormat::Html},
    {"LaTeX", ExportKind::Latex, "tex", ExportFormat::Latex},
    {"Markdown", ExportKind::Markdown, "md", ExportFormat::Markdown},
    {"text", ExportKind::Text, "txt", ExportFormat::Text},
};

QByteArray FileBytes(const QString& name) {
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QSize PictureSize(const ChartDrawing& drawing) {
    return {static_cast<int>(std::ceil(2 * drawing.width)),
            static_cast<int>(std::ceil(2 * drawing.height))};
}

QColor Colour(const DrawColour& colour) {
    return QColor(colour.red, colour.green, colour.blue);
}

} // namespace

class ExportWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase_data() { AddProgramRows(); }
    void init() {
        m_window = MakeWindow(VarnelRow());
        QVERIFY(m_window->ShowActive());
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }
    void cleanup() {
        m_window.reset();
        m_dir.reset();
    }

    // Nothing to take out before a program is typed; the status line then
    // names each exported file.
    void ExportsEveryKindThroughTheWindow() {
        QVERIFY(!Form().ExportAction->isEnabled());
        QVERIFY(!Form().PrintAction->isEnabled());
        QVERIFY(!Form().CopyAction->isEnabled());
        TypeRun();
        QVERIFY(Form().ExportAction->isEnabled());
        const RunReport report = Report();
        for (const KindCase& kind : Kinds) {
            const QString name = m_dir->filePath(QStringLiteral("chart.") + kind.extension);
            m_window->files.exportChoice = ui::ExportChoice{name, kind.kind};
            Form().ExportAction->trigger();
            const QByteArray bytes = FileBytes(name);
            QVERIFY2(!bytes.isEmpty(), kind.name);
            QCOMPARE(Status().MessageLabel->text(),
                     QStringLiteral("Exportálva: chart.") + kind.extension);
            if (kind.core) {
                QCOMPARE(bytes, QByteArray::fromStdString(RenderExport(*kind.core, report, false)));
                continue;
            }
            if (kind.kind == ExportKind::Pdf) {
                QVERIFY(bytes.startsWith("%PDF"));
                QCOMPARE(PdfPageCount(bytes), 1);
                continue;
            }
            QVERIFY(bytes.startsWith("\x89PNG\r\n\x1a\n"));
            QCOMPARE(QImage::fromData(bytes, "PNG").size(),
                     PictureSize(LayOutChart(report, false)));
        }
        QVERIFY(m_window->messages.shown.isEmpty());
    }

    // The picture shows the drawing: a held cell's box in its tint, a grid
    // line in its colour.
    void PngShowsHeldCellsAndTheGrid() {
        TypeRun();
        const QString name = m_dir->filePath("chart.png");
        m_window->files.exportChoice = ui::ExportChoice{name, ExportKind::Png};
        Form().ExportAction->trigger();
        const QImage picture(name);
        QVERIFY(!picture.isNull());
        const ChartDrawing drawing = LayOutChart(Report(), false);
        // A held cell's box is the smallest box under an "A*".
        std::optional<DrawRect> held;
        for (const DrawText& text : drawing.texts) {
            if (text.text != "A*")
                continue;
            for (const DrawRect& rect : drawing.rects)
                if (rect.x <= text.x && text.x <= rect.x + rect.width && rect.y <= text.y &&
                    text.y <= rect.y + rect.height &&
                    (!held || rect.width * rect.height < held->width * held->height))
                    held = rect;
        }
        QVERIFY2(held, "the run has no held cell");
        QVERIFY(Colour(held->fill) != QColor(Qt::white));
        // Inside the box's corner, clear of its text and its grid lines.
        QCOMPARE(picture.pixelColor(static_cast<int>(2 * held->x + 4),
                                    static_cast<int>(2 * held->y + 4)),
                 Colour(held->fill));
        // Some line of the grid, at its middle.
        QVERIFY(!drawing.lines.empty());
        const DrawLine& line = drawing.lines.front();
        QCOMPARE(picture.pixelColor(static_cast<int>(line.x1 + line.x2),
                                    static_cast<int>(line.y1 + line.y2)),
                 Colour(line.colour));
    }

    // A file says what it shows: the machine and its settings as the window
    // has them, and how far the run has been stepped, in the window's language.
    void ExportsNameTheSettingsAndHowFarTheRunIs() {
        QString machine = QStringLiteral("Moskar");
        QString english = machine;
        if (VarnelRow()) {
            Click(Top().ForwardingBox);
            for (QRadioButton* item : Form().findChildren<QRadioButton*>())
                if (item->text() == QStringLiteral("Osztott IF"))
                    Click(item);
            machine = QStringLiteral("Varnel, Osztott IF pipe, forwarding nélkül");
            english = QStringLiteral("Varnel, Split IF pipe, without forwarding");
        }
        TypeProgram(Top(), VarnelRow() ? VarnelProgram : MoskarProgram);
        Click(Top().DataDepsButton);
        QCOMPARE(ExportedHeading(), machine + QStringLiteral(" – az első lépés előtt"));
        Click(m_window->Mid().StepButton, 3);
        QCOMPARE(ExportedHeading(), machine + QStringLiteral(" – 3. ciklusig"));
        Form().RunToEndAction->trigger();
        QCOMPARE(ExportedHeading(), machine + QStringLiteral(" – teljes futás"));
        Form().EnglishAction->trigger();
        QCOMPARE(ExportedHeading(), english + QStringLiteral(" – complete run"));
    }

    // A name typed without an extension gets the kind's, and so does one whose
    // extension is another kind's; any other extension is used as typed.
    void ExtensionIsAddedWhenNoneIsTyped() {
        TypeRun();
        const struct {
            const char* typed;
            ExportKind kind;
            const char* written;
        } cases[] = {
            {"plain", ExportKind::Csv, "plain.csv"},
            {"page", ExportKind::Html, "page.html"},
            {"chart.dat", ExportKind::Csv, "chart.dat"},
            {"picture", ExportKind::Png, "picture.png"},
            {"chart.csv", ExportKind::Png, "chart.csv.png"},
            {"table.PNG", ExportKind::Csv, "table.PNG.csv"},
            {"notes.tex", ExportKind::Markdown, "notes.tex.md"},
            {"drawn.SVG", ExportKind::Svg, "drawn.SVG"},
        };
        for (const auto& c : cases) {
            m_window->files.exportChoice = ui::ExportChoice{m_dir->filePath(c.typed), c.kind};
            // Ctrl+E answers in the instruction box too.
            QTest::keyClick(Top().InstrEdit, Qt::Key_E, Qt::ControlModifier);
            QVERIFY2(QFile::exists(m_dir->filePath(c.written)), c.written);
            QVERIFY2(c.typed == QString(c.written) || !QFile::exists(m_dir->filePath(c.typed)),
                     c.typed);
        }
    }

    // A folder where the file should go: the save's box, the status line as
    // it was, nothing written; a cancelled dialog does nothing at all.
    void FailedExportShowsTheBoxAndLeavesTheStatusLine() {
        TypeRun();
        Form().RunToEndAction->trigger();
        const QString before = Status().MessageLabel->text();
        QVERIFY(!before.isEmpty());
        QVERIFY(QDir(m_dir->path()).mkdir("taken.csv"));
        m_window->files.exportChoice =
            ui::ExportChoice{m_dir->filePath("taken.csv"), ExportKind::Csv};
        Form().ExportAction->trigger();
        QCOMPARE(m_window->messages.shown.size(), 1);
        QVERIFY2(m_window->messages.shown[0].startsWith(
                     "Tesmarin | Nem sikerült menteni: " + m_dir->filePath("taken.csv") + "\n"),
                 qPrintable(m_window->messages.shown[0]));
        QCOMPARE(Status().MessageLabel->text(), before);
        m_window->files.exportChoice.reset();
        Form().ExportAction->trigger();
        QCOMPARE(m_window->messages.shown.size(), 1);
        QCOMPARE(Status().MessageLabel->text(), before);
    }

    void PrintingGivesOnePage() {
        // The longest program either machine holds, run to its end.
        TypeProgram(Top(), VarnelRow() ? QStringList(8, "R1 <- R1 + R1")
                                       : QStringList(8, "D1 <- D1 * D1"));
        Click(Top().DataDepsButton);
        Form().RunToEndAction->trigger();
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_dir->filePath("printed.pdf"));
        QVERIFY(Form().PrintOn(printer));
        QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);
        const QByteArray pdf = FileBytes(m_dir->filePath("printed.pdf"));
        QVERIFY(pdf.startsWith("%PDF"));
        QCOMPARE(PdfPageCount(pdf), 1);
    }

    // The bounding block of the selection, as text, HTML and a picture in one item.
    void CopyPutsTheSelectedBlockOnTheClipboard() {
        TypeRun();
        const RunReport report = Report();
        QItemSelectionModel& selection = *Grid().selectionModel();
        const QAbstractItemModel& cells = *Grid().model();
        selection.select(cells.index(0, 1), QItemSelectionModel::Select);
        selection.select(cells.index(2, 3), QItemSelectionModel::Select);
        Form().CopyAction->trigger();
        ExpectCopied(report, CellRange{0, 3, 1, 4});

        // Cells past the written chart are not copied.
        selection.clearSelection();
        selection.select(QItemSelection(cells.index(1, 4), cells.index(1, 19)),
                         QItemSelectionModel::Select);
        Form().CopyAction->trigger();
        ExpectCopied(report, CellRange{1, 2, 4, Presses});

        // Nothing selected, or nothing written selected: the whole chart.
        const CellRange whole{0, static_cast<int>(report.program.size()), 0, Presses};
        selection.clearSelection();
        Form().CopyAction->trigger();
        ExpectCopied(report, whole);
        selection.select(cells.index(0, 15), QItemSelectionModel::Select);
        Form().CopyAction->trigger();
        ExpectCopied(report, whole);
    }

    // Ctrl+C copies cells while the chart has the focus, and text elsewhere.
    void CtrlCCopiesCellsOnlyFromTheChart() {
        TypeRun();
        Top().InstrEdit->setText("R9 <- R8 + R7");
        Top().InstrEdit->setFocus();
        Top().InstrEdit->selectAll();
        QTest::keyClick(Top().InstrEdit, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("R9 <- R8 + R7"));
        QVERIFY(!QGuiApplication::clipboard()->mimeData()->hasHtml());

        Grid().setFocus();
        QTest::keyClick(&Grid(), Qt::Key_Right);
        QTest::keyClick(&Grid(), Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(&Grid(), Qt::Key_C, Qt::ControlModifier);
        ExpectCopied(Report(), CellRange{0, 1, 0, 2});
    }

    // The memos stay read-only, yet their text is selected and copied.
    void MemoTextCanBeSelectedAndCopied() {
        TypeRun();
        for (QPlainTextEdit* memo : {Top().ProgramMemo, Top().DataDeps}) {
            QVERIFY(memo->isReadOnly());
            QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
            QCOMPARE(QApplication::focusWidget(), memo);
            QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
            QCOMPARE(QGuiApplication::clipboard()->text(), memo->toPlainText());
            QVERIFY(!memo->toPlainText().isEmpty());
            QTest::keyClicks(memo, "x");
            QVERIFY(!memo->toPlainText().contains('x'));
        }
    }

    // One file type per kind, in the menu's order; the chosen type's
    // extension is the one added; an existing file is asked about.
    void ExportDialogOffersEveryKind() {
        const std::unique_ptr<QFileDialog> dialog = ui::MakeExportDialog(&Form());
        QCOMPARE(
            dialog->nameFilters(),
            QStringList({"PNG kép (*.png)", "SVG rajz (*.svg)", "PDF dokumentum (*.pdf)",
                         "CSV táblázat (*.csv)", "HTML oldal (*.html)", "LaTeX dokumentum (*.tex)",
                         "Markdown szöveg (*.md)", "Szöveg (*.txt)"}));
        QVERIFY(!dialog->testOption(QFileDialog::DontConfirmOverwrite));
        QCOMPARE(dialog->defaultSuffix(), QStringLiteral("png"));
        auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        QVERIFY(types);
        for (int k = 0; k < types->count(); ++k) {
            types->setCurrentIndex(k);
            // What the combo box says when the student picks a type.
            Q_EMIT types->activated(k);
            Q_EMIT types->textActivated(types->itemText(k));
            QCOMPARE(dialog->defaultSuffix(), QString::fromLatin1(Kinds[k].extension));
        }
    }

    // The dialog puts the chosen type's extension after a name typed with
    // another type's, before it asks about replacing a file: the question
    // and the name it hands back are those of the file that will be written.
    void ExportDialogAddsTheChosenTypesExtension() {
        const std::unique_ptr<QFileDialog> dialog = ui::MakeExportDialog(&Form());
        dialog->setDirectory(m_dir->path());
        dialog->selectNameFilter(dialog->nameFilters().constFirst()); // PNG
        dialog->open();
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        name->setText(QStringLiteral("chart.csv"));
        QTest::keyClick(name, Qt::Key_Return);
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(dialog->selectedFiles(), QStringList({m_dir->filePath("chart.csv.png")}));
    }

private:
    ui::TMainFormBase& Form() { return m_window->BaseForm(); }
    ui::TTopFrame& Top() { return m_window->Top(); }
    QTableView& Grid() { return *m_window->Mid().InstrGrid_1; }
    ui::StatusLine& Status() { return *Form().Status; }

    /// The program typed, analysed and stepped until some cells are held.
    void TypeRun() {
        TypeProgram(Top(), VarnelRow() ? VarnelProgram : MoskarProgram);
        Click(Top().DataDepsButton);
        Click(m_window->Mid().StepButton, Presses);
        QCOMPARE(m_window->BaseSession().Chart().ColumnCount(), Presses);
    }

    RunReport Report() { return m_window->BaseSession().Report(Presses, {}); }

    /// The heading of the chart exported now, as the drawing (SVG, and PNG,
    /// PDF and print painted from the same layout) and the CSV write it; a
    /// failure when they differ.
    QString ExportedHeading() {
        const QString svgName = m_dir->filePath("heading.svg");
        m_window->files.exportChoice = ui::ExportChoice{svgName, ExportKind::Svg};
        Form().ExportAction->trigger();
        const QString svg = QString::fromUtf8(FileBytes(svgName));
        const QRegularExpressionMatch first =
            QRegularExpression(QStringLiteral("<text[^>]*>([^<]*)</text>")).match(svg);
        const QString csvName = m_dir->filePath("heading.csv");
        m_window->files.exportChoice = ui::ExportChoice{csvName, ExportKind::Csv};
        Form().ExportAction->trigger();
        // The first line, after the byte-order mark.
        const QByteArray csv = FileBytes(csvName);
        const QString csvHeading = QString::fromUtf8(csv.mid(3, csv.indexOf("\r\n") - 3));
        const QString heading = first.captured(1);
        // A heading with a comma is quoted in CSV.
        const QString quoted = heading.contains(QLatin1Char(','))
                                   ? QLatin1Char('"') + heading + QLatin1Char('"')
                                   : heading;
        return csvHeading == quoted ? heading
                                    : QStringLiteral("SVG: %1, CSV: %2").arg(heading, csvHeading);
    }

    void ExpectCopied(const RunReport& report, const CellRange& cells) {
        const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
        QVERIFY(copied);
        QCOMPARE(copied->text(), QString::fromStdString(CellsAsTabText(report, cells)));
        QCOMPARE(copied->html(), QString::fromStdString(CellsAsHtmlTable(report, cells)));
        QVERIFY(copied->hasImage());
        QCOMPARE(qvariant_cast<QImage>(copied->imageData()).size(),
                 PictureSize(LayOutCells(report, cells)));
    }

    std::unique_ptr<WindowFixture> m_window;
    std::unique_ptr<QTemporaryDir> m_dir;
};

QTEST_MAIN(ExportWindowTest)
#include "ExportWindowTest.moc"
