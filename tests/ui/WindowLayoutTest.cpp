// Both programs' windows as they come up on screens from 1024 to 3840 pixels
// wide (one offscreen screen of each width, 96 dots per inch), in Hungarian
// and switched to English once shown: no control
// overlaps another or reaches past the window, the marks of check boxes and
// radio buttons and the scroll bars grow with the window, the menu bar and
// the status line wrap the drawn layout, and the window's frame, title bar
// included, lies on the screen. A switch of language and back leaves every
// control where it was.
#include "ProgramWindows.h"
#include "UiTesting.h"
#include "chartview/MidFrameUnit.h"
#include "editor/TopFrameUnit.h"
#include "widgets/ChoiceList.h"
#include "widgets/FormScaling.h"
#include "widgets/StatusLine.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyleOptionSlider>
#include <QTableView>
#include <QTest>
#include <memory>

using namespace tesmarin;
using namespace tesmarin::uitest;

namespace {

/// A control the window places: it has an object name of its own.
bool IsPlacedControl(const QWidget& widget) {
    const QString name = widget.objectName();
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

/// Every placed control of the window that is seen, with its place in the
/// window; the two frames are containers, not controls.
QList<QPair<QString, QRect>> ShownControls(QWidget& form, const QList<QWidget*>& frames) {
    QList<QPair<QString, QRect>> controls;
    for (QWidget* widget : form.findChildren<QWidget*>()) {
        if (!IsPlacedControl(*widget) || !widget->isVisibleTo(&form) || frames.contains(widget))
            continue;
        if (!frames.contains(widget->parentWidget()) && widget->parentWidget() != &form)
            continue; // inside a control, as the radio buttons in their group
        controls.append(
            {widget->objectName(), QRect(widget->mapTo(&form, QPoint()), widget->size())});
    }
    return controls;
}

QString Describe(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class WindowLayoutTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every test runs in both programs on every screen in both languages.
    void initTestCase_data() {
        QTest::addColumn<bool>("varnel");
        QTest::addColumn<int>("screenIndex");
        QTest::addColumn<Lang>("lang");
        // The screens come from ScreenWidths.json.
        QCOMPARE(QGuiApplication::screens().size(), 5);
        for (int k = 0; k < QGuiApplication::screens().size(); ++k) {
            const QString width = QGuiApplication::screens().at(k)->name();
            for (const Lang lang : {Lang::Hu, Lang::En}) {
                const QString suffix = QLatin1Char(' ') + QLatin1String(LangCode(lang));
                QTest::newRow(qPrintable("Varnel " + width + suffix)) << true << k << lang;
                QTest::newRow(qPrintable("Moskar " + width + suffix)) << false << k << lang;
            }
        }
    }
    void init() {
        QFETCH_GLOBAL(bool, varnel);
        QFETCH_GLOBAL(int, screenIndex);
        QFETCH_GLOBAL(Lang, lang);
        m_window = MakeWindow(varnel);
        m_screen = QGuiApplication::screens().at(screenIndex);
        // The window comes up on that screen, as the desktop would put it there.
        Form().setScreen(m_screen);
        Form().move(m_screen->geometry().topLeft() + QPoint(40, 40));
        QVERIFY(m_window->Show());
        QCOMPARE(Form().screen(), m_screen);
        // The student switches once the window is up: its captions are fitted anew.
        Form().SetLanguage(lang);
    }
    void cleanup() { m_window.reset(); }

    void NoControlOverlapsOrReachesPastTheWindow() {
        CheckLayout();
        // A long run shows the chart's scroll bar: it too keeps clear.
        if (auto* box = m_window->Top().ForwardingBox) {
            Click(box);
            TypeProgram(m_window->Top(), QStringList(8, QStringLiteral("R1 <- R1 + R1")));
        } else {
            TypeProgram(m_window->Top(), QStringList(3, QStringLiteral("D1 <- D1 * D1")));
        }
        Click(m_window->Top().DataDepsButton);
        Click(m_window->Mid().StepButton, 30);
        QVERIFY(m_window->Mid().ChartScroll->isVisible());
        CheckLayout();
    }

    void IndicatorsScaleWithTheWindow() {
        const int divisor = ui::ScalingDivisor(96);
        const int width = m_screen->geometry().width();
        QStyle& plain = *QApplication::style();
        const auto grown = [&](QStyle::PixelMetric metric) {
            return ui::ScaleLength(plain.pixelMetric(metric), width, divisor);
        };
        QList<QAbstractButton*> marked;
        if (auto* box = m_window->Top().ForwardingBox)
            marked.append(box);
        for (QRadioButton* item : Form().findChildren<QRadioButton*>())
            marked.append(item);
        for (QAbstractButton* button : marked) {
            QStyleOptionButton option;
            option.initFrom(button);
            const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
            const QRect mark = button->style()->subElementRect(
                radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option,
                button);
            const int expected =
                grown(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth);
            QVERIFY2(qAbs(mark.width() - expected) <= 1, qPrintable(button->text()));
            QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->text()));
        }
        QCOMPARE(marked.size(), IsVarnel() ? 3 : 0);
        const int bar = grown(QStyle::PM_ScrollBarExtent);
        QCOMPARE(m_window->Mid().FwdMemo->verticalScrollBar()->width(), bar);
        QCOMPARE(m_window->Top().ToMoveBox->verticalScrollBar()->sizeHint().width(), bar);
        QCOMPARE(m_window->Mid().ChartScroll->sizeHint().height(), bar);
    }

    // The chart's scroll bar can be grabbed with a mouse on every screen: it
    // is never thinner than GrabbableBarThickness, and its handle is never
    // shorter than GrabbableHandleLength, even under the longest run the step
    // guard lets a chart have.
    void ChartScrollBarCanBeGrabbed() {
        if (auto* box = m_window->Top().ForwardingBox) {
            Click(box);
            TypeProgram(m_window->Top(), QStringList(8, QStringLiteral("R1 <- R1 + R1")));
        } else {
            TypeProgram(m_window->Top(), QStringList(8, QStringLiteral("D1 <- D1 * D1")));
        }
        Click(m_window->Top().DataDepsButton);
        Form().RunToEndAction->trigger();
        QScrollBar& bar = *m_window->Mid().ChartScroll;
        QVERIFY(bar.isVisible());
        QVERIFY(bar.height() >= ui::GrabbableBarThickness);
        QVERIFY(bar.height() >= bar.sizeHint().height());
        QStyleOptionSlider option;
        option.initFrom(&bar);
        option.orientation = Qt::Horizontal;
        option.state |= QStyle::State_Horizontal;
        option.subControls = QStyle::SC_All;
        option.minimum = bar.minimum();
        option.maximum = bar.maximum();
        option.sliderPosition = bar.sliderPosition();
        option.sliderValue = bar.value();
        option.singleStep = bar.singleStep();
        option.pageStep = bar.pageStep();
        const auto handle = [&] {
            return bar.style()
                ->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar)
                .width();
        };
        QVERIFY2(handle() >= ui::GrabbableHandleLength, qPrintable(QString::number(handle())));
        option.maximum = StepGuard * bar.singleStep();
        QVERIFY2(handle() >= ui::GrabbableHandleLength, qPrintable(QString::number(handle())));
    }

    // The menu bar sits above the drawn layout and the status line below it,
    // both the window's width, in the window's scaled font; the layout keeps
    // its scaled places, moved down by the menu bar's height.
    void BarsWrapTheDrawnLayout() {
        QWidget& form = Form();
        QMenuBar& bar = *Form().MenuBar;
        ui::StatusLine& status = *Form().Status;
        const int menu = bar.height();
        QCOMPARE(bar.geometry(), QRect(0, 0, form.width(), menu));
        QVERIFY(menu >= bar.sizeHint().height());
        QCOMPARE(status.geometry(),
                 QRect(0, form.height() - status.height(), form.width(), status.height()));
        QVERIFY(status.height() >= status.sizeHint().height());
        const int divisor = ui::ScalingDivisor(96);
        const int width = m_screen->geometry().width();
        const int drawnTop = IsVarnel() ? 0 : 6;
        const int drawnMid = IsVarnel() ? 383 : 378;
        QCOMPARE(Form().TopFrame->y(), menu + ui::ScaleLength(drawnTop, width, divisor));
        QCOMPARE(Form().MidFrame->y(), menu + ui::ScaleLength(drawnMid, width, divisor));
        const int fontPixels = form.font().pixelSize();
        QCOMPARE(bar.font().pixelSize(), fontPixels);
        for (QAction* title : bar.actions())
            QCOMPARE(title->menu()->font().pixelSize(), fontPixels);
        QCOMPARE(status.FiguresLabel->font().pixelSize(), fontPixels);
        // The figures of a long run are read whole.
        if (auto* box = m_window->Top().ForwardingBox)
            Click(box);
        TypeProgram(m_window->Top(), QStringList(8, QStringLiteral("R1 <- R1 + R1")));
        Click(m_window->Top().DataDepsButton);
        Click(m_window->Mid().StepButton, 12);
        // The status line lays itself out again once the event loop runs.
        QTRY_VERIFY(status.FiguresLabel->width() >= status.FiguresLabel->sizeHint().width());
        QVERIFY(status.rect().contains(status.FiguresLabel->geometry()));
    }

    // Fitting starts from the scaled layout each time: a switch there and
    // back puts every control where it was, and the window keeps its size.
    void SwitchingBackKeepsTheLayout() {
        QFETCH_GLOBAL(Lang, lang);
        QWidget& form = Form();
        const QList<QWidget*> frames = {&m_window->Top(), &m_window->Mid()};
        const auto before = ShownControls(form, frames);
        const QSize size = form.size();
        Form().SetLanguage(lang == Lang::Hu ? Lang::En : Lang::Hu);
        QCOMPARE(form.size(), size);
        Form().SetLanguage(lang);
        QCOMPARE(ShownControls(form, frames), before);
        QCOMPARE(form.size(), size);
    }

    // What the status line says never sets its height: a switch of language
    // under a held cell's reason, there and back, keeps the window's size and
    // the line where it was, inside the window and on the screen.
    void AMessageKeepsTheWindowsSize() {
        QFETCH_GLOBAL(Lang, lang);
        QWidget& form = Form();
        ui::StatusLine& status = *Form().Status;
        const QSize size = form.size();
        const QRect line = status.geometry();
        ChooseAHeldCell();
        QVERIFY(status.MessageLabel->text().size() > 40);
        for (const Lang shown : {lang == Lang::Hu ? Lang::En : Lang::Hu, lang}) {
            Form().SetLanguage(shown);
            QCOMPARE(form.size(), size);
            QCOMPARE(status.geometry(), line);
            QVERIFY(status.isVisible());
            QVERIFY(m_screen->geometry().contains(form.frameGeometry()));
        }
    }

    // The window's frame, title bar included, lies on its screen: Varnel's in
    // the top left corner, Moskar's in the middle.
    void FrameLiesOnTheScreen() {
        const QRect frame = Form().frameGeometry();
        // The screens' windows have a frame around their client area.
        QVERIFY(frame.top() < Form().geometry().top());
        QVERIFY(m_screen->geometry().contains(frame));
        if (IsVarnel()) {
            QCOMPARE(frame.topLeft(), m_screen->geometry().topLeft());
            QCOMPARE(Form().pos(), m_screen->geometry().topLeft());
        } else {
            QCOMPARE(frame.center(), m_screen->availableGeometry().center());
        }
    }

private:
    static bool IsVarnel() { return VarnelRow(); }

    void CheckLayout() {
        QWidget& form = Form();
        const QList<QWidget*> frames = {&m_window->Top(), &m_window->Mid()};
        for (QWidget* frame : frames)
            QVERIFY2(form.rect().contains(frame->geometry()),
                     qPrintable(frame->objectName() + " " + Describe(frame->geometry())));
        const auto controls = ShownControls(form, frames);
        QVERIFY(controls.size() >= 30);
        QStringList faults;
        for (qsizetype a = 0; a < controls.size(); ++a) {
            const auto& [name, place] = controls[a];
            if (!form.rect().contains(place))
                faults.append(name + " " + Describe(place) + " past " + Describe(form.rect()));
            for (qsizetype b = a + 1; b < controls.size(); ++b)
                if (place.intersects(controls[b].second))
                    faults.append(name + " " + Describe(place) + " over " + controls[b].first +
                                  " " + Describe(controls[b].second));
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1String("; "))));
    }

    /// A program typed, analysed and stepped until a cell is held; that cell
    /// clicked, so that the status line gives its reason.
    void ChooseAHeldCell() {
        if (IsVarnel())
            TypeProgram(m_window->Top(), {"R1 <- MEM[R2+8]", "R4 <- R1 + R5", "R6 <- R4 + R1"});
        else
            TypeProgram(m_window->Top(), {"D1 <- D2 * D3", "D4 <- D1 + D5", "D6 <- D4 * D1"});
        Click(m_window->Top().DataDepsButton);
        Click(m_window->Mid().StepButton, 6);
        QTableView& chart = *m_window->Mid().InstrGrid_1;
        const QAbstractItemModel& cells = *chart.model();
        for (int row = 0; row < cells.rowCount(); ++row)
            for (int column = 0; column < cells.columnCount(); ++column)
                if (cells.index(row, column).data().toString().endsWith(QLatin1Char('*'))) {
                    QTest::mouseClick(chart.viewport(), Qt::LeftButton, {},
                                      chart.visualRect(cells.index(row, column)).center());
                    return;
                }
        QFAIL("no cell is held");
    }

    ui::TMainFormBase& Form() { return m_window->BaseForm(); }

    std::unique_ptr<WindowFixture> m_window;
    QScreen* m_screen = nullptr;
};

QTEST_MAIN(WindowLayoutTest)
#include "WindowLayoutTest.moc"
