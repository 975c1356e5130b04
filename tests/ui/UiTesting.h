// What the window tests share: a message sink that records every box instead
// of showing it, file names handed to "Betölt" and "Ment" without a dialog,
// a program's window over its own session, typing and clicking as a student
// does, and reading the grids and memos back.
#pragma once

#include "chartview/MainFormBase.h"
#include "model/MessageSink.h"
#include "widgets/FileNameChooser.h"

#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

class QPlainTextEdit;
class QTableView;
class QWidget;

namespace tesmarin::ui {
class ChoiceList;
class TTopFrame;
} // namespace tesmarin::ui

namespace tesmarin::uitest {

/// Every box, as "caption | text".
class RecordingMessages : public MessageSink {
public:
    void ShowMessage(std::string_view caption, std::string_view text) override;
    QStringList shown;
    /// Called as each box comes up, once it is recorded: a test reads there
    /// what the window shows under the box.
    std::function<void()> onShow;
};

class ScriptedFileNames : public ui::FileNameChooser {
public:
    std::optional<QString> ChooseOpenName(QWidget*, Lang) override { return openName; }
    std::optional<QString> ChooseSaveName(QWidget*, Lang) override { return saveName; }
    std::optional<ui::ExportChoice> ChooseExportName(QWidget*, Lang) override {
        return exportChoice;
    }
    std::optional<QString> ChooseExerciseName(QWidget*, Lang, bool) override {
        return exerciseName;
    }
    std::optional<QString> openName;
    std::optional<QString> saveName;
    std::optional<QString> exerciseName;
    std::optional<ui::ExportChoice> exportChoice;
};

/// The folder the build draws the pipeline pictures into.
QString PictureDir();

/// A program's window with its boxes recorded and its file names scripted,
/// seen through what both programs' windows have.
class WindowFixture {
public:
    virtual ~WindowFixture() = default;
    virtual tesmarin::Session& BaseSession() = 0;
    virtual ui::TMainFormBase& BaseForm() = 0;
    ui::TTopFrame& Top() { return *BaseForm().TopFrame; }
    ui::TMidFrame& Mid() { return *BaseForm().MidFrame; }
    /// Shows the window, as the program does, and waits until it is on the screen.
    [[nodiscard]] bool Show();
    /// Shows the window and makes it the active one, as the keyboard tests need.
    [[nodiscard]] bool ShowActive();

    RecordingMessages messages;
    ScriptedFileNames files;
    /// Every address the window asked the desktop to open, instead of opening it.
    QList<QUrl> opened;
};

/// The window of one program (its session and form types) over its own session.
template <class SessionType, class FormType> class ProgramWindow : public WindowFixture {
public:
    explicit ProgramWindow(const QStringList& pictureDirs = {PictureDir()},
                           ui::AppLanguage* language = nullptr)
        : m_session(messages),
          m_form(m_session, messages,
                 ui::FormOptions{&files, pictureDirs, language, {}, [this](const QUrl& address) {
                                     opened.append(address);
                                 }}) {}
    tesmarin::Session& BaseSession() override { return m_session; }
    ui::TMainFormBase& BaseForm() override { return m_form; }
    SessionType& Session() { return m_session; }
    FormType& Form() { return m_form; }

private:
    SessionType m_session;
    FormType m_form;
};

/// A control's place in its frame (or window) as the window was drawn, before scaling.
struct DrawnPlace {
    const char* name;
    QRect place; ///< a width or height of 0: not checked
};

/// The drawn places that the controls of those names directly inside
/// `container` (a frame or the window) do not have, one line each.
QStringList Misplaced(const QWidget& container, std::initializer_list<DrawnPlace> places);

void Click(QWidget* control, int times = 1);
/// "Új", the line typed into the edit box, then "Beilleszt".
void TypeInstruction(ui::TTopFrame& top, const QString& line);
void TypeProgram(ui::TTopFrame& top, const QStringList& lines);
/// Clicks the item of a one-line list: it is browsed to first, as it must be
/// the item shown before it can be clicked.
void ClickItem(ui::ChoiceList& list, int row);

/// The first `rows` rows of a chart grid over its written columns, cells as
/// the chart's text rendering writes them: "." never written, "_" finished.
QStringList ChartRows(const QTableView& grid, int rows);
/// The texts of a one-column grid, top to bottom.
QStringList ColumnTexts(const QTableView& grid);
/// The texts of a one-row grid, left to right.
QStringList RowTexts(const QTableView& grid);
QStringList MemoLines(const QPlainTextEdit& memo);

} // namespace tesmarin::uitest
