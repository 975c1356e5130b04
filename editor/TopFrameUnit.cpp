/*
 * Builds the editor frame's controls at fixed places and connects their signals to handlers that
 * work on the shared Session. Handlers that change the session emit SessionChanged instead of
 * redrawing, so a listener has to call Refresh, which copies the session's editor data back into
 * the memos and lists. Signals that tell more about a change, such as Reordered or ProgramLoaded,
 * follow SessionChanged, so their listeners meet views that have already been told to redraw.
 * FitTexts and KeepControlsApart adjust the fixed layout to the real size of the texts.
 */
#include "TopFrameUnit.h"

#include "session/StatusText.h"
#include "widgets/Captions.h"
#include "widgets/ChoiceList.h"
#include "widgets/FileAccess.h"
#include "widgets/FormScaling.h"
#include "widgets/Look.h"
#include "widgets/PushButton.h"
#include "widgets/UiText.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <string>

namespace tesmarin::ui {
namespace {

// The size is taken last because it depends on the caption and the font set before it. The parent
// widget owns the label, as it does the other controls made here.
QLabel* MakeLabel(QWidget* parent, const char* name, TextId caption, QPoint place) {
    auto* label = new QLabel(parent);
    SetCaption(*label, CaptionKind::Text, caption, Lang::Hu);
    label->setObjectName(QLatin1String(name));
    label->setFont(UiFont(fonts::Caption));
    label->move(place);
    label->adjustSize();
    return label;
}

QPushButton* MakeButton(QWidget* parent, const char* name, TextId caption, QRect place) {
    return MakePushButton(parent, name, caption, fonts::Caption, place);
}

/// A memo the student reads but cannot edit: greyed like a disabled control,
/// yet dark enough to read. Its text can be selected with the mouse or, once
/// clicked, the keyboard, and copied; Tab passes it by.
QPlainTextEdit* MakeMemo(QWidget* parent, const char* name, TextId spoken, QRect place,
                         FontSize font) {
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(QLatin1String(name));
    SetCaption(*memo, CaptionKind::Spoken, spoken, Lang::Hu);
    memo->setReadOnly(true);
    memo->setFocusPolicy(Qt::ClickFocus);
    // Has to come after setReadOnly, which sets these flags itself and would drop the keyboard
    // selection again.
    memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setFont(UiFont(font));
    QPalette palette = memo->palette();
    // Without a colour group, setColor changes the active, inactive and disabled colours alike, so
    // the memo looks the same with and without the focus.
    palette.setColor(QPalette::Base, colours::ButtonFace);
    palette.setColor(QPalette::Text, colours::ReadOnlyText);
    memo->setPalette(palette);
    memo->setGeometry(place);
    return memo;
}

ChoiceList* MakeList(QWidget* parent, const char* name, TextId spoken, QRect place) {
    auto* list = new ChoiceList(parent);
    list->setObjectName(QLatin1String(name));
    SetCaption(*list, CaptionKind::Spoken, spoken, Lang::Hu);
    list->setFont(UiFont(fonts::Caption));
    list->setGeometry(place);
    return list;
}

// Writes the lines only when they differ from what the memo already shows, because setPlainText
// would throw away the reader's selection and scroll position. `shown` has to belong to this memo
// alone and start empty like it; otherwise the comparison could skip a redraw that is needed.
void ShowLines(QPlainTextEdit& memo, QStringList& shown, const std::vector<std::string>& lines) {
    QStringList wanted = UiStrings(lines);
    if (wanted == shown)
        return;
    shown = std::move(wanted);
    memo.setPlainText(shown.join(QLatin1Char('\n')));
}

/// A one-line list must show one whole item.
void FitListHeight(QListWidget& list) {
    // One line of text, 4 pixels to spare and the frame above and below. With a font height of 24
    // and a frame of 1 that is 30, so a list 27 high grows; with a font height of 18 it is 24 and
    // the list stays as it is.
    const int needed = list.fontMetrics().height() + 4 + 2 * list.frameWidth();
    if (list.height() < needed)
        list.resize(list.width(), needed);
}

} // namespace

// The order counts: the controls first, then the tab chain and the connections that use them, then
// the session's forwarding state, and Refresh last. The frame keeps references to the session, the
// message sink and the file chooser, so all three must outlive it.
TTopFrame::TTopFrame(Session& session, MessageSink& messages, FileNameChooser& files,
                     QWidget* parent)
    : QWidget(parent), m_session(session), m_messages(messages), m_files(files) {
    setObjectName(QStringLiteral("TopFrame"));
    PaintBackground(*this, colours::MoneyGreen);
    resize(1273, 222);

    // Read once, here: it decides whether Label2 is greyed and whether ForwardingBox exists for
    // the whole life of the frame.
    const bool varnel = session.Sim() == SimKind::Varnel;

    Label1 = MakeLabel(this, "Label1", TextId::Registers, {18, 6});
    Label2 = MakeLabel(this, "Label2", TextId::FloatRegisters, {18, 26});
    // Varnel has no D registers: the line is greyed, yet still readable.
    Label2->setEnabled(!varnel);
    QPalette greyed = Label2->palette();
    // Only the disabled colour changes, so the enabled label in Moskar keeps its usual one.
    greyed.setColor(QPalette::Disabled, QPalette::WindowText, colours::GreyedCaption);
    Label2->setPalette(greyed);
    Label3 = MakeLabel(this, "Label3", TextId::MemoryRef, {18, 46});
    Label4 = MakeLabel(this, "Label4", TextId::Operations, {18, 66});
    Label5 = MakeLabel(this, "Label5", TextId::NextInstruction, {18, 96});

    InstrEdit = new QLineEdit(this);
    InstrEdit->setObjectName(QStringLiteral("InstrEdit"));
    InstrEdit->setFont(UiFont(fonts::Program));
    InstrEdit->setGeometry(18, 118, 280, 32);
    SetCaption(*InstrEdit, CaptionKind::Spoken, TextId::SpokenInstrEdit, Lang::Hu);
    // Ties the caption to the field, so a shortcut letter in the caption moves the focus into the
    // field.
    Label5->setBuddy(InstrEdit);

    NewButton = MakeButton(this, "NewButton", TextId::New, {21, 156, 75, 30});
    InsertButton = MakeButton(this, "InsertButton", TextId::Insert, {105, 156, 95, 30});
    DeleteButton = MakeButton(this, "DeleteButton", TextId::Delete, {207, 156, 85, 30});

    Label6 = MakeLabel(this, "Label6", TextId::Program, {378, 8});
    LoadButton = MakeButton(this, "LoadButton", TextId::Load, {448, 2, 75, 30});
    SaveButton = MakeButton(this, "SaveButton", TextId::Save, {527, 2, 75, 30});
    ProgramMemo = MakeMemo(this, "ProgramMemo", TextId::SpokenProgramMemo, {399, 35, 362, 180},
                           fonts::Program);

    Label7 = MakeLabel(this, "Label7", TextId::DataDeps, {788, 8});
    DataDepsButton = MakeButton(this, "DataDepsButton", TextId::Determine, {984, 2, 122, 30});
    DataDeps = MakeMemo(this, "DataDeps", TextId::SpokenDataDeps, {788, 35, 461, 180}, fonts::Memo);

    // The member has no initialiser in the class, and TabOrder, FitTexts and KeepControlsApart
    // test it for null, so Moskar needs this assignment.
    ForwardingBox = nullptr;
    if (varnel) {
        ForwardingBox = new QCheckBox(this);
        SetCaption(*ForwardingBox, CaptionKind::Text, TextId::Forwarding, Lang::Hu);
        ForwardingBox->setObjectName(QStringLiteral("ForwardingBox"));
        ForwardingBox->setFont(UiFont(fonts::Caption));
        ForwardingBox->move(1090, 32);
        ForwardingBox->adjustSize();
        // Ticked before toggled is connected, so this does not reach ForwardingBoxClick; the
        // session is told at the end of the constructor.
        ForwardingBox->setChecked(true);
        SetCaption(*ForwardingBox, CaptionKind::Spoken, TextId::Forwarding, Lang::Hu);
    }

    Label8 = MakeLabel(this, "Label8", TextId::Move, {18, 198});
    ToMoveBox = MakeList(this, "ToMoveBox", TextId::SpokenToMoveBox, {89, 194, 60, 27});
    Label9 = MakeLabel(this, "Label9", TextId::MoveAt, {151, 198});
    WhereToBox = MakeList(this, "WhereToBox", TextId::SpokenWhereToBox, {172, 194, 60, 27});
    Label10 = MakeLabel(this, "Label10", TextId::MoveInFront, {235, 198});

    // Tab walks the frame as the student works: the instruction and its
    // buttons, the move, the files, the analysis and the forwarding switch.
    ChainTabOrder(TabOrder());

    connect(InsertButton, &QPushButton::clicked, this, &TTopFrame::InsertButtonClick);
    // Enter in the field does the same as the Insert button.
    connect(InstrEdit, &QLineEdit::returnPressed, this, &TTopFrame::InsertButtonClick);
    connect(NewButton, &QPushButton::clicked, this, &TTopFrame::NewButtonClick);
    connect(DeleteButton, &QPushButton::clicked, this, &TTopFrame::DeleteButtonClick);
    connect(DataDepsButton, &QPushButton::clicked, this, &TTopFrame::DataDepsButtonClick);
    connect(LoadButton, &QPushButton::clicked, this, &TTopFrame::LoadButtonClick);
    connect(SaveButton, &QPushButton::clicked, this, &TTopFrame::SaveButtonClick);
    connect(ToMoveBox, &ChoiceList::Chosen, this, &TTopFrame::ToMoveBoxClick);
    connect(WhereToBox, &ChoiceList::Chosen, this, &TTopFrame::WhereToBoxClick);
    if (ForwardingBox) {
        // Every change of the box, a screen reader's toggle included, not only a click.
        connect(ForwardingBox, &QCheckBox::toggled, this, &TTopFrame::ForwardingBoxClick);
        // No toggled signal has reached the session for the starting tick, so it is handed over
        // directly; otherwise box and session could disagree until the first click.
        m_session.SetForwarding(ForwardingBox->isChecked());
    }

    Refresh();
}

// Gives nine controls, and in Varnel the forwarding box as the tenth. The memos are left out
// because they take the focus by click only. The controls must exist before this is called.
std::vector<QWidget*> TTopFrame::TabOrder() const {
    std::vector<QWidget*> order = {InstrEdit,  NewButton,  InsertButton, DeleteButton,  ToMoveBox,
                                   WhereToBox, LoadButton, SaveButton,   DataDepsButton};
    if (ForwardingBox)
        order.push_back(ForwardingBox);
    return order;
}

// Links neighbours from front to back, as Qt requires: for A, B, C first A to B, then B to C.
// Starting at 1 makes an empty or one-element list do nothing.
void ChainTabOrder(const std::vector<QWidget*>& order) {
    for (std::size_t k = 1; k < order.size(); ++k)
        QWidget::setTabOrder(order[k - 1], order[k]);
}

void TTopFrame::Refresh() {
    const EditorState& editor = m_session.Editor();
    ShowLines(*ProgramMemo, m_shownMemo, editor.memoLines.Lines());
    // Hiding passes an empty list and leaves the session's lines alone. m_shownDeps becomes empty
    // too, so the lines count as changed and are written again once hiding ends.
    ShowLines(*DataDeps, m_shownDeps, m_depsHidden ? std::vector<std::string>{} : editor.depsLines);
    ToMoveBox->ShowItems(editor.listItems, editor.moveFrom);
    WhereToBox->ShowItems(editor.listItems, editor.moveTo);
}

// The flag is set before Refresh because Refresh reads it to choose between the lines and an empty
// memo.
void TTopFrame::HideDeps(bool hidden) {
    m_depsHidden = hidden;
    DataDepsButton->setEnabled(!hidden);
    Refresh();
}

void TTopFrame::FitTexts() {
    // The element type is spelled out because labels, buttons and the line edit have different
    // pointer types, from which none could be deduced.
    for (QWidget* control : std::initializer_list<QWidget*>{
             Label1, Label2, Label3, Label4, Label5, InstrEdit, NewButton, InsertButton,
             DeleteButton, Label6, LoadButton, SaveButton, Label7, DataDepsButton, Label8, Label9,
             Label10})
        FitToText(*control);
    if (ForwardingBox)
        FitToText(*ForwardingBox);
    FitListHeight(*ToMoveBox);
    FitListHeight(*WhereToBox);
    // English needs no word after the second list ("Move … in front of …"):
    // the empty label is hidden, so it takes no room in the row.
    Label10->setHidden(Label10->text().isEmpty());
}

// Works from the sizes the controls have now, so a FitTexts that runs later can make them overlap
// again.
void TTopFrame::KeepControlsApart() {
    const int gap = 4;
    // Each row is listed from left to right, in the order of the places given in the constructor.
    KeepRowApart({NewButton, InsertButton, DeleteButton}, gap);
    KeepRowApart({Label8, ToMoveBox, Label9, WhereToBox, Label10}, gap);
    KeepRowApart({Label6, LoadButton, SaveButton}, gap);
    if (ForwardingBox)
        KeepRowApart({Label7, DataDepsButton, ForwardingBox}, gap);
    else
        KeepRowApart({Label7, DataDepsButton}, gap);
    KeepAbove(*Label5, *InstrEdit);
    KeepAbove(*Label6, *ProgramMemo);
    KeepAbove(*Label7, *DataDeps);
}

// A line that was not stored stays in the field with focus and selection untouched. SessionChanged
// goes out in both cases, and before TailIgnored.
void TTopFrame::InsertButtonClick() {
    const InsertResult result = m_session.Insert(InstrEdit->text().toStdU16String());
    if (result.stored) {
        // The line stays to be corrected or reused, but the next typing
        // replaces it rather than running on from its end.
        InstrEdit->setFocus();
        InstrEdit->selectAll();
    }
    Q_EMIT SessionChanged();
    if (!result.ignoredTail.empty())
        Q_EMIT TailIgnored(QString::fromStdString(result.ignoredTail));
}

// Clears the input field only; the stored program does not change, so no signal is sent.
void TTopFrame::NewButtonClick() {
    InstrEdit->clear();
    InstrEdit->setFocus();
}

void TTopFrame::DeleteButtonClick() {
    m_session.DeleteLast();
    Q_EMIT SessionChanged();
}

// Reads the state from the box itself. ForwardingBox is null in Moskar, so this may be called in
// Varnel only.
void TTopFrame::ForwardingBoxClick() {
    m_session.SetForwarding(ForwardingBox->isChecked());
    Q_EMIT SessionChanged();
}

void TTopFrame::ToMoveBoxClick() {
    // currentRow is -1 when no row is current, and it is passed on unchanged.
    m_session.ChooseMoveFrom(ToMoveBox->currentRow());
    Q_EMIT SessionChanged();
}

void TTopFrame::WhereToBoxClick() {
    // The answer is kept until SessionChanged has gone out, so that Reordered comes second.
    const bool moved = m_session.ChooseMoveTo(WhereToBox->currentRow());
    Q_EMIT SessionChanged();
    if (moved)
        Q_EMIT Reordered();
}

void TTopFrame::DataDepsButtonClick() {
    // The disabled button sends no clicks, but the method is public and can also be called
    // directly.
    if (m_depsHidden)
        return;
    m_session.DetermineDependencies();
    Q_EMIT SessionChanged();
}

void TTopFrame::LoadButtonClick() {
    // An empty result means that no name was chosen: the handler ends without touching the session
    // or sending a signal.
    const std::optional<QString> name = m_files.ChooseOpenName(window(), m_session.Language());
    if (!name)
        return;
    // The whole file is read before anything changes, so a file that cannot
    // be read leaves the program as it was.
    std::string bytes;
    if (!ReadFileOrSay(m_messages, *name, bytes, m_session.Language()))
        return;
    const tesmarin::LoadReport report = m_session.Load(bytes);
    // The boxes come up over the new file's lines, in file order: the first
    // rejected lines' own, then one for the rest, so a photo chosen by
    // mistake does not bring thousands.
    Q_EMIT SessionChanged();
    Q_EMIT ProgramLoaded(report);
    for (const std::string& box : LoadBoxTexts(report, m_session.Language()))
        m_messages.ShowMessage(Text(TextId::ErrorCaption, m_session.Language()), box);
}

// The result lets a caller tell a finished save from one that was cancelled or failed.
bool TTopFrame::SaveButtonClick() {
    const std::optional<QString> name = m_files.ChooseSaveName(window(), m_session.Language());
    if (!name)
        return false;
    if (!SaveFileOrSay(m_messages, *name, m_session.SaveBytes(), m_session.Language()))
        return false;
    // Only reached after a successful write; marking earlier would count a program as saved
    // although its file was never written.
    m_session.MarkSaved();
    return true;
}

} // namespace tesmarin::ui
