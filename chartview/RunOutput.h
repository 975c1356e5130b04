// How the run a window has stepped so far leaves it: "Exportálás…" into a
// file of the kind the student chooses, "Nyomtatás…" onto one landscape page,
// "Másolás" onto the clipboard. The drawn kinds are painted here from the
// core's layout; every other kind is the core's own writer's output.
#pragma once

#include "chart/RunReport.h"
#include "model/MessageSink.h"
#include "widgets/FileNameChooser.h"

#include <QRect>
#include <QString>
#include <memory>
#include <optional>

class QPrinter;
class QWidget;

namespace tesmarin::ui {

class RunOutput {
public:
    /// `parent` carries the dialogs; a failed export or print says so in
    /// `messages`.
    RunOutput(QWidget& parent, MessageSink& messages, FileNameChooser& files);
    ~RunOutput();
    RunOutput(const RunOutput&) = delete;
    RunOutput& operator=(const RunOutput&) = delete;

    /// Asks for a file and writes `report` into it: the name of the file
    /// written, none when the student cancelled or it failed (its box shown).
    std::optional<QString> Export(const RunReport& report, Lang lang);
    /// The print dialog (made at the first print, keeping its settings), then
    /// `report` on one page.
    void Print(const RunReport& report, Lang lang);
    /// `report`, whole, on one landscape page of `printer`, without a dialog;
    /// false (the box shown) when the printer cannot start.
    bool PrintOn(QPrinter& printer, const RunReport& report, Lang lang);
    /// The block of `selected` cells within the written chart, or the whole
    /// written chart when none of it is selected, as tab-separated text, an
    /// HTML table and a picture.
    static void Copy(const RunReport& report, const QRect& selected);

private:
    QWidget& m_parent;
    MessageSink& m_messages;
    FileNameChooser& m_files;
    std::unique_ptr<QPrinter> m_printer;
};

} // namespace tesmarin::ui
