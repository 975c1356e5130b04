// The windows' safety net: an exception that escapes an event handler is told
// in the "Váratlan hiba: " box, and the window goes on working. The test
// throws through an event filter of its own on a button, so the product has
// no hook for it. It throws on an event of its own, not on a click: Qt's
// widget libraries are built without exceptions, so an exception thrown from
// inside a mouse event's delivery skips the destructors of that delivery's
// own copies (a few hundred bytes that LeakSanitizer reports), which the
// window survives but the leak check would not.
#include "ProgramWindows.h"
#include "editor/TopFrameUnit.h"
#include "widgets/SafeApplication.h"
#include "widgets/UiText.h"

#include <QEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <new>
#include <stdexcept>

using namespace tesmarin;
using namespace tesmarin::uitest;

namespace {

enum class ThrownKind { BadAlloc, RuntimeError, NotAnException };

/// The event the filter throws on.
constexpr auto ThrowingEvent = static_cast<QEvent::Type>(QEvent::User + 15);

/// Throws on the first ThrowingEvent it sees, then lets everything through.
class ThrowingFilter : public QObject {
public:
    explicit ThrowingFilter(ThrownKind thrown) : m_thrown(thrown) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != ThrowingEvent || m_done)
            return QObject::eventFilter(watched, event);
        m_done = true;
        switch (m_thrown) {
        case ThrownKind::BadAlloc:
            throw std::bad_alloc();
        case ThrownKind::RuntimeError:
            throw std::runtime_error("a tábla betelt");
        case ThrownKind::NotAnException:
            throw 42;
        }
        return false;
    }

private:
    ThrownKind m_thrown;
    bool m_done = false;
};

ui::SafeApplication& App() {
    return *static_cast<ui::SafeApplication*>(QCoreApplication::instance());
}

} // namespace

class SafetyNetTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ThrownErrorIsToldAndTheWindowGoesOn_data() {
        QTest::addColumn<bool>("varnel");
        QTest::addColumn<int>("thrown");
        QTest::addColumn<QString>("box");
        const struct {
            const char* name;
            ThrownKind thrown;
            const char* box;
        } rows[] = {
            {"bad_alloc", ThrownKind::BadAlloc, "Váratlan hiba: elfogyott a memória"},
            {"runtime_error", ThrownKind::RuntimeError, "Váratlan hiba: a tábla betelt"},
            {"an int", ThrownKind::NotAnException, "Váratlan hiba: ismeretlen hiba"},
        };
        for (const bool varnel : {true, false})
            for (const auto& row : rows)
                QTest::addRow("%s %s", varnel ? "Varnel" : "Moskar", row.name)
                    << varnel << int(row.thrown) << QString::fromUtf8(row.box);
    }
    void ThrownErrorIsToldAndTheWindowGoesOn() {
        QFETCH(bool, varnel);
        QFETCH(int, thrown);
        QFETCH(QString, box);
        const std::unique_ptr<WindowFixture> window = MakeWindow(varnel);
        QVERIFY(window->Show());
        App().SetMessageSink(&window->messages);
        const auto unset = qScopeGuard([] { App().SetMessageSink(nullptr); });
        TypeInstruction(window->Top(), "R1 <- R2 + R3");
        QStringList memo = MemoLines(*window->Top().ProgramMemo);

        ThrowingFilter filter(static_cast<ThrownKind>(thrown));
        window->Top().InsertButton->installEventFilter(&filter);
        QEvent event(ThrowingEvent);
        QCoreApplication::sendEvent(window->Top().InsertButton, &event);
        QCOMPARE(window->messages.shown, QStringList({"Tesmarin | " + box}));
        QCOMPARE(MemoLines(*window->Top().ProgramMemo), memo);

        // The same button and the rest of the window still answer.
        window->messages.shown.clear();
        TypeInstruction(window->Top(), "R4 <- R1 + R5");
        QCOMPARE(MemoLines(*window->Top().ProgramMemo),
                 QStringList({" i1 R1 <- R2 + R3", " i2 R4 <- R1 + R5"}));
        Click(window->Top().DataDepsButton);
        Click(window->Mid().StepButton);
        QCOMPARE(ChartRows(*window->Mid().InstrGrid_1, 1), QStringList({"IF"}));
        QCOMPARE(window->messages.shown, QStringList());
    }

    // After a switch to English the box is English too.
    void ThrownErrorIsToldInTheWindowsLanguage() {
        const std::unique_ptr<WindowFixture> window = MakeWindow(false);
        QVERIFY(window->Show());
        App().SetMessageSink(&window->messages);
        App().SetLanguageSource([&window] { return window->BaseForm().Language(); });
        const auto unset = qScopeGuard([] {
            App().SetMessageSink(nullptr);
            App().SetLanguageSource({});
        });
        window->BaseForm().SetLanguage(Lang::En);
        ThrowingFilter filter(ThrownKind::BadAlloc);
        window->Top().InsertButton->installEventFilter(&filter);
        QEvent event(ThrowingEvent);
        QCoreApplication::sendEvent(window->Top().InsertButton, &event);
        const QString box = ui::UiText(TextId::AppCaption, Lang::En) + " | " +
                            ui::UiText(TextId::UnexpectedError, Lang::En) +
                            ui::UiText(TextId::OutOfMemory, Lang::En);
        QCOMPARE(window->messages.shown, QStringList({box}));
        QVERIFY(ui::UiText(TextId::UnexpectedError, Lang::En) !=
                ui::UiText(TextId::UnexpectedError, Lang::Hu));
    }

    // Without a box to show it in, the message goes to Qt's warnings and
    // the program still goes on.
    void ThrownErrorWithoutBoxGoesOn() {
        const std::unique_ptr<WindowFixture> window = MakeWindow(true);
        QVERIFY(window->Show());
        ThrowingFilter filter(ThrownKind::RuntimeError);
        window->Top().NewButton->installEventFilter(&filter);
        QTest::ignoreMessage(QtWarningMsg, "Váratlan hiba: a tábla betelt");
        QEvent event(ThrowingEvent);
        QCoreApplication::sendEvent(window->Top().NewButton, &event);
        TypeInstruction(window->Top(), "R1 <- R2 + R3");
        QCOMPARE(MemoLines(*window->Top().ProgramMemo), QStringList({" i1 R1 <- R2 + R3"}));
    }
};

int main(int argc, char* argv[]) {
    tesmarin::ui::SafeApplication app(argc, argv);
    SafetyNetTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "SafetyNetTest.moc"
