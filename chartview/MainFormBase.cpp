#include "MainFormBase.h"

#include "PipePicture.h"
#include "editor/TopFrameUnit.h"
#include "widgets/FormScaling.h"
#include "widgets/PushButton.h"
#include "widgets/UiText.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

namespace tesmarin::ui {

TMainFormBase::TMainFormBase(Session& session, MessageSink& messages, const FormOptions& options,
                             const MainFormLayout& layout)
    : m_session(session), m_messages(messages), m_pictureDirs(options.pictureDirs),
      m_centrePicture(layout.centrePicture), m_windowPlace(layout.windowPlace) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(UiText(TextId::AppCaption));
    setFont(UiFont(fonts::Window));
    PaintBackground(*this, layout.background);
    setFixedSize(layout.clientSize);
    if (m_pictureDirs.isEmpty())
        m_pictureDirs = StandardPictureDirs();

    FileNameChooser* files = options.files;
    if (!files) {
        m_dialogs = std::make_unique<DialogFileNames>();
        files = m_dialogs.get();
    }

    // The frames are drawn a little larger than the window they sit in; what
    // would lie outside it is cut off, so that the window's edge also
    // bounds everything scaling and fitting do inside them.
    const QRect client(QPoint(), layout.clientSize);
    TopFrame = new TTopFrame(session, messages, *files, this);
    TopFrame->setGeometry(layout.topFrame & client);
    PlaceControls(*TopFrame, layout.topFrameChanges);
    PipeImage = new TPipePicture(this);
    PipeImage->setGeometry(layout.pipeImage);
    PipeImage->setAccessibleName(UiText(TextId::SpokenPipeImage));
    MidFrame = new TMidFrame(session.Chart(), layout.chart, this);
    MidFrame->setGeometry(layout.midFrame & client);
    PlaceControls(*MidFrame, layout.midFrameChanges);
    MidFrame->SetChartWidth(1100, 55);
    PipeDelButton = MakePushButton(this, "PipeDelButton", TextId::ClearResult, fonts::ClearButton,
                                   layout.pipeDelButton);
    DeleteAllButton = MakePushButton(this, "DeleteAllButton", TextId::ClearAll, fonts::ClearButton,
                                     layout.deleteAllButton);

    // The log is bold inside the window.
    QFont logFont = MidFrame->FwdMemo->font();
    logFont.setBold(true);
    MidFrame->FwdMemo->setFont(logFont);

    // Tab goes on from the editor frame to "Lépés", the clear buttons and
    // last the log; a window with more buttons puts them before the log.
    ChainTabOrder({TopFrame->TabOrder().back(), MidFrame->StepButton, PipeDelButton,
                   DeleteAllButton, MidFrame->FwdMemo});

    connect(TopFrame, &TTopFrame::SessionChanged, this, &TMainFormBase::RefreshViews);
    connect(MidFrame, &TMidFrame::StepRequested, this, &TMainFormBase::StepClock);
    connect(PipeDelButton, &QPushButton::clicked, this, &TMainFormBase::PipeDelButtonClick);
    connect(DeleteAllButton, &QPushButton::clicked, this, &TMainFormBase::DeleteAllButtonClick);
}

QImage TMainFormBase::ReadPictureFile(const QString& fileName) {
    QImage picture = FindPicture(fileName, m_pictureDirs);
    if (picture.isNull()) {
        const QString text = UiText(TextId::PictureMissing) + fileName;
        m_messages.ShowMessage(Text(TextId::AppCaption), text.toStdString());
    }
    return picture;
}

QImage TMainFormBase::ReadStartPicture(const QString& fileName) {
    // After the first missing picture the window will not be shown: one box is enough.
    if (!m_picturesFound)
        return {};
    QImage picture = ReadPictureFile(fileName);
    m_picturesFound = !picture.isNull();
    return picture;
}

void TMainFormBase::StepClock() {
    m_session.Step();
    RefreshViews();
}

void TMainFormBase::PipeDelButtonClick() {
    m_session.ClearResult();
    RefreshViews();
}

void TMainFormBase::DeleteAllButtonClick() {
    m_session.ClearAll();
    TopFrame->InstrEdit->clear();
    RefreshViews();
}

void TMainFormBase::RefreshViews() {
    TopFrame->Refresh();
    MidFrame->Refresh();
}

void TMainFormBase::FitTexts() {
    TopFrame->FitTexts();
    MidFrame->FitTexts();
    FitToText(*PipeDelButton);
    FitToText(*DeleteAllButton);
}

void TMainFormBase::KeepControlsApart() {
    TopFrame->KeepControlsApart();
    MidFrame->KeepControlsApart();
    // "Lépés" in the chart frame and the clear buttons read as one row.
    KeepRowApart({MidFrame->StepButton, PipeDelButton, DeleteAllButton}, 6);
}

void TMainFormBase::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    FormShow();
}

void TMainFormBase::FormShow() {
    const QScreen* shown = screen();
    const int widthBefore = width();
    const int divisor = ScalingDivisor(qRound(shown->logicalDotsPerInchX()));
    const int screenWidth = shown->geometry().width();

    // The whole window grows by screen width / divisor: its size, every
    // control's place and size, every font and the check marks, radio
    // buttons and scroll arrows.
    setFixedSize(ScaleLength(width(), screenWidth, divisor),
                 ScaleLength(height(), screenWidth, divisor));
    QFont windowFont = font();
    windowFont.setPixelSize(ScaleLength(windowFont.pixelSize(), screenWidth, divisor));
    setFont(windowFont);
    ScaleWidgetTree(*this, screenWidth, divisor);
    ScaleIndicators(*this, screenWidth, divisor);
    FitTexts();

    const int widthAfter = width();
    const int margin = GridMargin(widthBefore, widthAfter);
    if (m_centrePicture)
        PipeImage->move((widthAfter - PipeImage->width()) / 2, PipeImage->y());
    const int gridWidth = GridWidth(widthAfter, margin);
    MidFrame->SetChartWidth(gridWidth, ColumnWidth(gridWidth, MidFrame->Columns()));
    KeepControlsApart();
    KeepInsideWindow(*this);

    // move() places the window's frame, title bar included; the client area
    // lies inside it.
    switch (m_windowPlace) {
    case WindowPlaceKind::TopLeft:
        move(shown->geometry().topLeft());
        break;
    case WindowPlaceKind::Centre: {
        QRect frame = frameGeometry();
        frame.moveCenter(shown->availableGeometry().center());
        move(frame.topLeft());
        break;
    }
    }
}

void PlaceControls(QWidget& frame, std::span<const ControlPlace> changes) {
    for (const ControlPlace& change : changes) {
        auto* control =
            frame.findChild<QWidget*>(QLatin1String(change.name), Qt::FindDirectChildrenOnly);
        if (!control)
            qFatal("%s has no control %s", qPrintable(frame.objectName()), change.name);
        QRect place = control->geometry();
        place.moveTo(change.left.value_or(place.left()), change.top.value_or(place.top()));
        place.setSize(
            {change.width.value_or(place.width()), change.height.value_or(place.height())});
        control->setGeometry(place);
        if (change.font)
            control->setFont(UiFont(*change.font));
    }
}

} // namespace tesmarin::ui
