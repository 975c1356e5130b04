// The editor frame at the top of both main windows: the student types an
// instruction, sees the numbered program and its dependency lines, loads and
// saves program files and moves an instruction in front of another. In Varnel
// it also carries the "Forwarding" switch. The frame only draws the session's
// editor data and hands every click to one session operation.
#pragma once

#include "model/MessageSink.h"
#include "session/Session.h"
#include "widgets/FileNameChooser.h"

#include <QStringList>
#include <QWidget>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tesmarin::ui {

class ChoiceList;

class TTopFrame : public QWidget {
    Q_OBJECT
public:
    /// messages receives the frame's own boxes (files that cannot be read or
    /// written); files answers "Betölt" and "Ment" with a file name.
    TTopFrame(Session& session, MessageSink& messages, FileNameChooser& files, QWidget* parent);

    /// Redraws the memos and the lists from the session.
    void Refresh();
    /// While the student writes the dependency lines, "Adatfüggések" stays
    /// empty and "Meghatároz" waits.
    void HideDeps(bool hidden);
    bool DepsHidden() const { return m_depsHidden; }
    /// Widens every caption-carrying control whose text would be cut.
    void FitTexts();
    /// Keeps the controls of one row from overlapping and every caption
    /// clear of the control below it.
    void KeepControlsApart();
    /// The frame's controls that take the keyboard focus, in the order Tab visits them.
    std::vector<QWidget*> TabOrder() const;

    void InsertButtonClick();
    void NewButtonClick();
    void DeleteButtonClick();
    void ForwardingBoxClick();
    void ToMoveBoxClick();
    void WhereToBoxClick();
    void DataDepsButtonClick();
    void LoadButtonClick();
    /// "Ment": true once the program is written; false when the dialog was
    /// cancelled or the file could not be written (its box shown).
    bool SaveButtonClick();

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLineEdit* InstrEdit;
    QPushButton* NewButton;
    QPushButton* InsertButton;
    QPushButton* DeleteButton;
    QLabel* Label6;
    QPlainTextEdit* ProgramMemo;
    QPushButton* LoadButton;
    QPushButton* SaveButton;
    QLabel* Label7;
    QPlainTextEdit* DataDeps;
    QPushButton* DataDepsButton;
    QCheckBox* ForwardingBox; ///< Varnel only; null in Moskar
    QLabel* Label8;
    ChoiceList* ToMoveBox;
    QLabel* Label9;
    ChoiceList* WhereToBox;
    QLabel* Label10;

Q_SIGNALS:
    /// A click changed the session: every view redraws.
    void SessionChanged();
    /// A choice in the "in front of" list moved an instruction (after
    /// SessionChanged): the session's LastVerdict() says what the move did.
    void Reordered();
    /// "Betölt" has read a file (after SessionChanged, before the boxes for its lines).
    void ProgramLoaded(const tesmarin::LoadReport& report);
    /// "Beilleszt" stored a line whose end it did not read (after SessionChanged).
    void TailIgnored(const QString& tail);

private:
    Session& m_session;
    MessageSink& m_messages;
    FileNameChooser& m_files;
    QStringList m_shownMemo; ///< what ProgramMemo shows, to redraw only on a change
    QStringList m_shownDeps; ///< what DataDeps shows
    bool m_depsHidden = false;
};

/// Tab visits the controls in this order (each after the one before it).
void ChainTabOrder(const std::vector<QWidget*>& order);

} // namespace tesmarin::ui
