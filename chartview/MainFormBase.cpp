#include "MainFormBase.h"

#include "MidFrameUnit.h"
#include "PipePicture.h"
#include "editor/TopFrameUnit.h"
#include "model/Texts.h"
#include "widgets/FormScaling.h"
#include "widgets/UiTexts.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

namespace tesmarin::ui {
namespace {

constexpr int WindowPixels = 13;
constexpr int ClearButtonPixels = 17;

QPushButton* MakeClearButton(QWidget* parent, const char* name, const char* caption, QRect place) {
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QLatin1String(name));
    button->setFont(UiFont(ClearButtonPixels, true));
    button->setGeometry(place);
    button->setAccessibleName(button->text());
    return button;
}

} // namespace

TMainFormBase::TMainFormBase(Session& session, MessageSink& messages, const FormOptions& options,
                             const MainFormLayout& layout)
    : m_session(session), m_messages(messages), m_pictureDirs(options.pictureDirs),
      m_centrePicture(layout.centrePicture), m_centreWindow(layout.centreWindow) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QString::fromUtf8(texts::WindowCaption));
    setFont(UiFont(WindowPixels, false));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, layout.background);
    setPalette(palette);
    setFixedSize(layout.clientSize);
    if (m_pictureDirs.isEmpty())
        m_pictureDirs = StandardPictureDirs();

    FileNameChooser* files = options.files;
    if (!files) {
        m_dialogs = std::make_unique<DialogFileNames>();
        files = m_dialogs.get();
    }

    TopFrame = new TTopFrame(session, messages, *files, this);
    TopFrame->setGeometry(layout.topFrame);
    PipeImage = new TPipePicture(this);
    PipeImage->setGeometry(layout.pipeImage);
    PipeImage->setAccessibleName(QString::fromUtf8(texts::spoken::PipeImage));
    MidFrame = new TMidFrame(session, this);
    MidFrame->setGeometry(layout.midFrame);
    PipeDelButton =
        MakeClearButton(this, "PipeDelButton", texts::ClearResult, layout.pipeDelButton);
    DeleteAllButton =
        MakeClearButton(this, "DeleteAllButton", texts::ClearAll, layout.deleteAllButton);

    // The log is bold inside the window.
    QFont logFont = MidFrame->FwdMemo->font();
    logFont.setBold(true);
    MidFrame->FwdMemo->setFont(logFont);

    // Tab goes on from the editor frame to "Lépés", the clear buttons and
    // last the log; a window with more buttons puts them before the log.
    ChainTabOrder({TopFrame->TabOrder().back(), MidFrame->StepButton, PipeDelButton,
                   DeleteAllButton, MidFrame->FwdMemo});

    connect(TopFrame, &TTopFrame::SessionChanged, this, &TMainFormBase::RefreshViews);
    connect(MidFrame, &TMidFrame::SessionChanged, this, &TMainFormBase::RefreshViews);
    connect(PipeDelButton, &QPushButton::clicked, this, &TMainFormBase::PipeDelButtonClick);
    connect(DeleteAllButton, &QPushButton::clicked, this, &TMainFormBase::DeleteAllButtonClick);
}

QImage TMainFormBase::LoadPicture(const QString& fileName) {
    QImage picture = FindPicture(fileName, m_pictureDirs);
    if (picture.isNull())
        PictureMissing(fileName);
    return picture;
}

bool TMainFormBase::PictureAvailable(const QString& fileName) {
    if (!LocatePicture(fileName, m_pictureDirs).isEmpty())
        return true;
    PictureMissing(fileName);
    return false;
}

void TMainFormBase::PictureMissing(const QString& fileName) {
    if (!m_picturesFound)
        return;
    m_picturesFound = false;
    const QString text = QString::fromUtf8(tesmarin::texts::PictureMissing.data(),
                                           tesmarin::texts::PictureMissing.size()) +
                         fileName;
    m_messages.ShowMessage(tesmarin::texts::AppCaption, text.toStdString());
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
    KeepRowApart({PipeDelButton, DeleteAllButton}, 6);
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
    // control's place and size and every font.
    setFixedSize(ScaleLength(width(), screenWidth, divisor),
                 ScaleLength(height(), screenWidth, divisor));
    QFont windowFont = font();
    windowFont.setPixelSize(ScaleLength(windowFont.pixelSize(), screenWidth, divisor));
    setFont(windowFont);
    ScaleWidgetTree(*this, screenWidth, divisor);
    FitTexts();

    const int widthAfter = width();
    const int margin = GridMargin(widthBefore, widthAfter);
    if (m_centrePicture)
        PipeImage->move((widthAfter - PipeImage->width()) / 2, PipeImage->y());
    const int gridWidth = GridWidth(widthAfter, margin);
    MidFrame->SetChartWidth(gridWidth, ColumnWidth(gridWidth));
    if (m_centreWindow)
        move(shown->availableGeometry().center() - rect().center());
}

void Place(QWidget* control, int left, int top) {
    control->move(left, top);
}

void SetLeft(QWidget* control, int left) {
    control->move(left, control->y());
}

void SetTop(QWidget* control, int top) {
    control->move(control->x(), top);
}

void SetWidth(QWidget* control, int width) {
    control->resize(width, control->height());
}

void SetHeight(QWidget* control, int height) {
    control->resize(control->width(), height);
}

} // namespace tesmarin::ui
