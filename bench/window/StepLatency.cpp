// How long a command of the chart takes as the student sees it: from its key
// to the last repaint of the chart. The real window is shown (under X), a
// program is typed and analysed, then for every command the time is taken,
// the key is sent through Qt's key handling, and events are processed until
// the chart's viewport has painted and nothing more paints. The commands:
//   step   "Lépés" (F5); a finished run is cleared (not timed) and stepped again;
//   run    "Futtatás végig" (Ctrl+F5) from an empty chart; Varnel runs in the
//          split pipe, the longest run of its program (28 columns); the run
//          is cleared after each measurement (not timed);
//   back   "Lépés vissza" (Shift+F5) from the end of a run back to its
//          start; then the run is run to its end again (not timed).
//
//   step_latency varnel|moskar|bare [COUNT] [step|run|back]
//
// prints "<median ms> <90th percentile ms> <max ms> <count>".
#include "BareWindow.h"
#include "chartview/MidFrameUnit.h"
#include "editor/TopFrameUnit.h"
#include "moskar/ui/MainFormUnit.h"
#include "varnel/ui/MainFormUnit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

/// Counts the paints of one widget.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

class NoMessages : public tesmarin::MessageSink {
public:
    void ShowMessage(std::string_view, std::string_view) override {}
};

/// What the measurement needs of a window.
struct Subject {
    QWidget* window = nullptr;
    QWidget* chartViewport = nullptr;
    std::function<bool()> runComplete; ///< the run has nothing left to step
    std::function<bool()> canStepBack; ///< "Lépés vissza" has a step to take back
    std::function<void()> clearRun;    ///< "Eredmény törlése"
};

/// What is measured: one command's key, and how the run is brought back to
/// where the command can be given again.
enum class CommandKind { Step, RunToEnd, StepBack };

// Runs that write a chart column on almost every step and go past the 20th
// cycle, so the measured steps include the chart growing and scrolling.
const QStringList VarnelProgram(8, QStringLiteral("R1 <- R1 + R1")); // forwarding off: 27 columns
const QStringList MoskarProgram = {"D1 <- D2 * D3",   "D4 <- D1 + D5", "MEM[R1+8] <- D4",
                                   "R1 <- MEM[R2+8]", "R4 <- R1 + R5", "D6 <- D6 * D6",
                                   "D7 <- D6 + D7",   "R6 <- R1 + R4"}; // 31 columns

void TypeProgram(tesmarin::ui::TTopFrame& top, const QStringList& program) {
    for (const QString& line : program) {
        QTest::mouseClick(top.NewButton, Qt::LeftButton);
        QTest::keyClicks(top.InstrEdit, line);
        QTest::mouseClick(top.InsertButton, Qt::LeftButton);
    }
    QTest::mouseClick(top.DataDepsButton, Qt::LeftButton);
}

double Percentile(std::vector<double> samples, double p) {
    std::sort(samples.begin(), samples.end());
    const auto k = static_cast<std::size_t>(p * static_cast<double>(samples.size() - 1) + 0.5);
    return samples[k];
}

/// One command: the time from sending its key to the end of the chart's last repaint.
double TimeOneCommand(QWidget& window, PaintCounter& counter, Qt::KeyboardModifiers modifiers) {
    const int before = counter.paints;
    const Clock::time_point start = Clock::now();
    QTest::keyClick(&window, Qt::Key_F5, modifiers);
    Clock::time_point end = start;
    // Paint requests are posted events: each round handles what is pending.
    // The step ends with the first round after a paint that paints nothing.
    for (int round = 0; round < 1000; ++round) {
        const int seen = counter.paints;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (counter.paints > seen)
            end = Clock::now();
        else if (counter.paints > before)
            break;
    }
    return std::chrono::duration<double, std::milli>(end - start).count();
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const char* which = argc > 1 ? argv[1] : "";
    int steps = argc > 2 ? std::atoi(argv[2]) : 200;
    const char* command = argc > 3 ? argv[3] : "step";
    CommandKind kind = CommandKind::Step;
    if (std::strcmp(command, "run") == 0)
        kind = CommandKind::RunToEnd;
    else if (std::strcmp(command, "back") == 0)
        kind = CommandKind::StepBack;
    else if (std::strcmp(command, "step") != 0)
        steps = 0;
    if (steps < 1 || (std::strcmp(which, "varnel") != 0 && std::strcmp(which, "moskar") != 0 &&
                      std::strcmp(which, "bare") != 0)) {
        std::fprintf(stderr, "usage: step_latency varnel|moskar|bare [COUNT] [step|run|back]\n");
        return 2;
    }

    NoMessages messages;
    const tesmarin::ui::FormOptions options{nullptr, {QStringLiteral(TESMARIN_PICTURE_DIR)}};
    std::unique_ptr<tesmarin::Session> session;
    std::unique_ptr<QWidget> window;
    Subject subject;
    if (std::strcmp(which, "bare") == 0) {
        auto bare = std::make_unique<tesmarin::bench::BareWindow>();
        tesmarin::bench::BareWindow* shown = bare.get();
        subject.chartViewport = bare->chart->viewport();
        subject.runComplete = [shown] {
            return shown->Columns() >= tesmarin::bench::BareWindow::RunColumns;
        };
        subject.canStepBack = [shown] { return shown->Columns() > 0; };
        subject.clearRun = [shown] { shown->Clear(); };
        window = std::move(bare);
    } else {
        std::unique_ptr<tesmarin::ui::TMainFormBase> form;
        if (std::strcmp(which, "varnel") == 0) {
            auto varnel = std::make_unique<tesmarin::varnel::VarnelSession>(messages);
            form = std::make_unique<tesmarin::varnel::TMainForm>(*varnel, messages, options);
            session = std::move(varnel);
        } else {
            auto moskar = std::make_unique<tesmarin::moskar::MoskarSession>(messages);
            form = std::make_unique<tesmarin::moskar::TMainForm>(*moskar, messages, options);
            session = std::move(moskar);
        }
        tesmarin::ui::TMainFormBase* shown = form.get();
        subject.chartViewport = shown->MidFrame->InstrGrid_1->viewport();
        subject.runComplete = [&session] { return session->RunComplete(); };
        subject.canStepBack = [&session] { return session->CanStepBack(); };
        subject.clearRun = [shown] { QTest::mouseClick(shown->PipeDelButton, Qt::LeftButton); };
        window = std::move(form);
    }
    subject.window = window.get();

    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get())) {
        std::fprintf(stderr, "step_latency: the window did not become active\n");
        return 1;
    }
    if (auto* form = qobject_cast<tesmarin::ui::TMainFormBase*>(window.get())) {
        if (form->TopFrame->ForwardingBox)
            QTest::mouseClick(form->TopFrame->ForwardingBox, Qt::LeftButton);
        // "Futtatás végig" is measured on the split pipe's longer run.
        const auto pipes = form->findChildren<QRadioButton*>();
        if (kind == CommandKind::RunToEnd && pipes.size() == 2)
            QTest::mouseClick(pipes[1], Qt::LeftButton);
        TypeProgram(*form->TopFrame,
                    session->Sim() == tesmarin::SimKind::Varnel ? VarnelProgram : MoskarProgram);
    }
    QTest::qWait(200); // let the window settle before the first step

    PaintCounter counter;
    subject.chartViewport->installEventFilter(&counter);
    std::vector<double> samples;
    const auto untimed = [](QWidget& target, Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(&target, Qt::Key_F5, modifiers);
        QCoreApplication::processEvents();
    };
    while (static_cast<int>(samples.size()) < steps) {
        switch (kind) {
        case CommandKind::Step:
            if (subject.runComplete()) {
                subject.clearRun();
                QCoreApplication::processEvents();
                continue;
            }
            samples.push_back(TimeOneCommand(*subject.window, counter, Qt::NoModifier));
            break;
        case CommandKind::RunToEnd:
            samples.push_back(TimeOneCommand(*subject.window, counter, Qt::ControlModifier));
            subject.clearRun();
            QCoreApplication::processEvents();
            break;
        case CommandKind::StepBack:
            if (!subject.canStepBack()) {
                untimed(*subject.window, Qt::ControlModifier);
                continue;
            }
            samples.push_back(TimeOneCommand(*subject.window, counter, Qt::ShiftModifier));
            break;
        }
    }
    std::printf("%.3f %.3f %.3f %d\n", Percentile(samples, 0.5), Percentile(samples, 0.9),
                Percentile(samples, 1.0), steps);
    return 0;
}
