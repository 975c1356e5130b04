// Both programs' windows switched between Hungarian and English while they
// run: every text the student sees or a screen reader says (captions, menu
// entries, tool tips, spoken names and descriptions, the status line, the
// chart's reasons, the comparison window, the best order's box, the boxes
// the help menu opens) is written from the catalogue's English after the
// switch and is exactly as before once switched back; the choice is kept
// for the next start, where TESMARIN_LANG comes first; Qt's own dialog
// texts follow.
#include "ProgramWindows.h"
#include "UiTesting.h"
#include "chartview/BestOrderBox.h"
#include "chartview/MidFrameUnit.h"
#include "editor/TopFrameUnit.h"
#include "widgets/AppLanguage.h"
#include "widgets/ChoiceList.h"
#include "widgets/UiText.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>
#include <random>

using namespace tesmarin;
using namespace tesmarin::uitest;

namespace {

/// A text the window shows, and where: the control's class and name and
/// which of its texts it is.
using ShownText = QPair<QString, QString>;

QString Where(const QObject& owner, const char* kind) {
    return QString::fromLatin1(owner.metaObject()->className()) + QLatin1Char(' ') +
           owner.objectName() + QLatin1Char(' ') + QLatin1String(kind);
}

void AddText(QList<ShownText>& texts, const QObject& owner, const char* kind, const QString& text) {
    if (!text.isEmpty())
        texts.append({Where(owner, kind), text});
}

/// Every menu title and entry, submenus too.
void AddMenuTexts(QList<ShownText>& texts, const QMenu& menu) {
    AddText(texts, menu, "title", menu.title());
    for (const QAction* entry : menu.actions()) {
        if (entry->menu())
            AddMenuTexts(texts, *entry->menu());
        else if (!entry->isSeparator())
            AddText(texts, menu, "entry", entry->text());
    }
}

/// What every seen control of the window and of its own windows shows or
/// says, its menus' entries, and the tool tips of the grids' cells (the
/// chart's reasons).
QList<ShownText> ControlTexts(QWidget& form, const QMenuBar* bar) {
    QList<ShownText> texts;
    if (bar)
        for (const QAction* title : bar->actions())
            AddMenuTexts(texts, *title->menu());
    QList<QWidget*> widgets = form.findChildren<QWidget*>();
    widgets.prepend(&form);
    for (const QWidget* widget : widgets) {
        if (!widget->isVisible() || qobject_cast<const QMenu*>(widget))
            continue;
        if (widget->isWindow())
            AddText(texts, *widget, "title", widget->windowTitle());
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            AddText(texts, *widget, "text", label->text());
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            AddText(texts, *widget, "text", button->text());
        if (const auto* group = qobject_cast<const QGroupBox*>(widget))
            AddText(texts, *widget, "title", group->title());
        if (const auto* box = qobject_cast<const QComboBox*>(widget))
            for (int item = 0; item < box->count(); ++item)
                AddText(texts, *widget, "item", box->itemText(item));
        if (const auto* grid = qobject_cast<const QTableView*>(widget)) {
            const QAbstractItemModel& cells = *grid->model();
            for (int row = 0; row < cells.rowCount(); ++row)
                for (int column = 0; column < cells.columnCount(); ++column)
                    AddText(texts, *widget, "cell tip",
                            cells.index(row, column).data(Qt::ToolTipRole).toString());
        }
        AddText(texts, *widget, "tip", widget->toolTip());
        AddText(texts, *widget, "name", widget->accessibleName());
        AddText(texts, *widget, "description", widget->accessibleDescription());
    }
    return texts;
}

QSet<QString> Places(const QList<ShownText>& texts) {
    QSet<QString> places;
    for (const auto& [where, text] : texts)
        places.insert(where);
    return places;
}

/// The pieces of a catalogue text between its arguments, "&" taken out.
QStringList Pieces(std::string_view text) {
    static const QRegularExpression argument(QStringLiteral("%A?[1-9]"));
    return ui::UiString(text).remove(QLatin1Char('&')).split(argument);
}

bool HasLetter(const QString& text) {
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetter(); });
}

/// Tells English texts from others: an English text is written from one
/// or more of the catalogue's English texts, one after another, with any
/// arguments, and holds no piece of a Hungarian text that no English text has.
class EnglishCheck {
public:
    EnglishCheck() {
        QStringList english;
        QStringList written;
        for (const TextEntry& entry : Catalogue) {
            const QStringList pieces = Pieces(entry.en);
            english.append(pieces.join(QString()));
            if (!HasLetter(pieces.join(QString())))
                continue;
            QStringList escaped;
            for (const QString& piece : pieces)
                escaped.append(QRegularExpression::escape(piece));
            written.append(escaped.join(QStringLiteral(".*?")));
        }
        m_written.setPattern(QStringLiteral("^(?:") + written.join(QLatin1Char('|')) +
                             QStringLiteral(")+$"));
        m_written.setPatternOptions(QRegularExpression::DotMatchesEverythingOption);
        for (const TextEntry& entry : Catalogue) {
            if (entry.hu == entry.en)
                continue;
            for (const QString& piece : Pieces(entry.hu)) {
                const QString trimmed = piece.trimmed();
                const bool inEnglish =
                    std::any_of(english.cbegin(), english.cend(),
                                [&](const QString& text) { return text.contains(trimmed); });
                if (trimmed.size() >= 4 && HasLetter(trimmed) && !inEnglish)
                    m_hungarian.append(trimmed);
            }
        }
    }

    /// Empty when `text` is English; otherwise why it is not.
    QString Fault(QString text) const {
        text.remove(QLatin1Char('&'));
        for (const QString& piece : m_hungarian)
            if (text.contains(piece))
                return QStringLiteral("has the Hungarian \"%1\"").arg(piece);
        if (!m_written.match(text).hasMatch())
            return QStringLiteral("is written from no English text");
        return {};
    }

private:
    QRegularExpression m_written;
    QStringList m_hungarian;
};

/// A held cell of the chart, if any is written.
QModelIndex HeldCell(const QTableView& grid) {
    const QAbstractItemModel& cells = *grid.model();
    for (int row = 0; row < cells.rowCount(); ++row)
        for (int column = 0; column < cells.columnCount(); ++column)
            if (!cells.index(row, column).data(Qt::ToolTipRole).toString().isEmpty())
                return cells.index(row, column);
    return {};
}

/// What a test does in the window before the texts are read.
using Drive = std::function<void(WindowFixture&)>;

/// A program whose third instruction reads what the second writes.
QStringList ProgramOf(bool varnel) {
    if (varnel)
        return {"R1 <- MEM[R2+8]", "R4 <- R1 + R5", "R6 <- R1 + R4", "R7 <- R8 + R9"};
    return {"D1 <- D2 * D3", "D4 <- D1 + D5", "D6 <- D4 * D1", "R1 <- MEM[R2+8]"};
}

/// The program typed, analysed and stepped until a cell waits; that cell
/// chosen, so the status line and the chart's description give its reason.
void StepToAHeldCell(WindowFixture& window) {
    TypeProgram(window.Top(), ProgramOf(window.BaseSession().Sim() == SimKind::Varnel));
    Click(window.Top().DataDepsButton);
    Click(window.Mid().StepButton, 6);
    QTableView& chart = *window.Mid().InstrGrid_1;
    const QModelIndex held = HeldCell(chart);
    QVERIFY(held.isValid());
    QTest::mouseClick(chart.viewport(), Qt::LeftButton, {}, chart.visualRect(held).center());
}

/// A program drawn from `random`: two to eight instructions of the kinds the
/// machine has, over a few registers so that they depend on each other.
QStringList GeneratedProgram(std::mt19937& random, bool varnel) {
    const auto below = [&random](int n) {
        return std::uniform_int_distribution<int>(0, n - 1)(random);
    };
    const auto reg = [&below](char kind) { return QString("%1%2").arg(kind).arg(1 + below(3)); };
    QStringList program;
    for (int k = 2 + below(7); k > 0; --k) {
        switch (below(varnel ? 4 : 6)) {
        case 0:
            program.append(reg('R') + " <- " + reg('R') + " + " + reg('R'));
            break;
        case 1:
            program.append(reg('R') + " <- MEM[" + reg('R') + "+" + QString::number(below(16)) +
                           "]");
            break;
        case 2:
            program.append("MEM[" + reg('R') + "-" + QString::number(below(16)) + "] <- " +
                           reg('R'));
            break;
        case 3:
            program.append(reg('R') + " <- " + reg('R') + " * " + reg('R'));
            break;
        case 4:
            program.append(reg('D') + " <- " + reg('D') + " * " + reg('D'));
            break;
        default:
            program.append(reg('D') + " <- " + reg('D') + " + " + reg('D'));
            break;
        }
    }
    return program;
}

/// A generated program typed and analysed, maybe without forwarding,
/// stepped part of the way or to its end, a held cell chosen when there is
/// one, and now and then an instruction moved.
void DriveGenerated(WindowFixture& window, unsigned seed) {
    std::mt19937 random(seed);
    const bool varnel = window.BaseSession().Sim() == SimKind::Varnel;
    TypeProgram(window.Top(), GeneratedProgram(random, varnel));
    if (varnel && random() % 2 == 0)
        Click(window.Top().ForwardingBox);
    Click(window.Top().DataDepsButton);
    Click(window.Mid().StepButton, 1 + static_cast<int>(random() % 30));
    QTableView& chart = *window.Mid().InstrGrid_1;
    if (const QModelIndex held = HeldCell(chart); held.isValid())
        QTest::mouseClick(chart.viewport(), Qt::LeftButton, {}, chart.visualRect(held).center());
    if (random() % 3 == 0) {
        ClickItem(*window.Top().ToMoveBox, 1);
        ClickItem(*window.Top().WhereToBox, 0);
    }
}

} // namespace

Q_DECLARE_METATYPE(Drive)

class LanguageWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase_data() { AddProgramRows(); }
    void initTestCase() {
        // The settings the windows save go to a folder of the test's own.
        QVERIFY(m_settingsDir.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsDir.path());
        qunsetenv("TESMARIN_LANG");
    }
    void cleanup() {
        m_window.reset();
        m_language.reset();
        qunsetenv("TESMARIN_LANG");
        QSettings(QStringLiteral("Tesmarin"), QStringLiteral("Tesmarin")).clear();
    }

    void EveryTextFollowsTheSwitch_data() {
        QTest::addColumn<Drive>("drive");
        QTest::newRow("held cell chosen, run to its end") << Drive([](WindowFixture& window) {
            StepToAHeldCell(window);
            window.BaseForm().RunToEndAction->trigger();
        });
        QTest::newRow("held cell chosen, comparison shown") << Drive([](WindowFixture& window) {
            StepToAHeldCell(window);
            window.BaseForm().CompareClick();
        });
        // The third instruction moved in front of the second: the warning.
        QTest::newRow("a move's verdict") << Drive([](WindowFixture& window) {
            StepToAHeldCell(window);
            ClickItem(*window.Top().ToMoveBox, 2);
            ClickItem(*window.Top().WhereToBox, 1);
        });
        QTest::newRow("a step before the analysis") << Drive([](WindowFixture& window) {
            TypeProgram(window.Top(), ProgramOf(window.BaseSession().Sim() == SimKind::Varnel));
            Click(window.Mid().StepButton);
        });
        // The rule holds for every program: a few drawn ones.
        for (unsigned seed = 1; seed <= 8; ++seed)
            QTest::addRow("generated program, seed %u", seed)
                << Drive([seed](WindowFixture& window) { DriveGenerated(window, seed); });
    }
    void EveryTextFollowsTheSwitch() {
        QFETCH(Drive, drive);
        m_window = MakeWindow(VarnelRow());
        QVERIFY(m_window->Show());
        drive(*m_window);
        const QList<ShownText> hungarian = Texts();
        QVERIFY(hungarian.size() > 60);

        Form().EnglishAction->trigger();
        QCOMPARE(Form().Language(), Lang::En);
        const QList<ShownText> english = Texts();
        const EnglishCheck check;
        QStringList faults;
        for (const auto& [where, text] : english)
            if (const QString fault = check.Fault(text); !fault.isEmpty())
                faults.append(where + " \"" + text + "\" " + fault);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        // Every place that had a text has one still, but for the word after
        // the second list: English says "Move … in front of …".
        QCOMPARE(Places(hungarian) - Places(english),
                 QSet<QString>({Where(*Form().TopFrame->Label10, "text")}));

        Form().HungarianAction->trigger();
        QCOMPARE(Texts(), hungarian);

        // The best order's box, opened after a switch, speaks English too.
        Form().EnglishAction->trigger();
        Form().BestOrderAction->trigger();
        auto* box = Form().findChild<ui::TBestOrderBox*>();
        QVERIFY(box && box->isVisible());
        const QList<ShownText> boxTexts = ControlTexts(*box, nullptr);
        QCOMPARE(box->windowTitle(), ui::UiText(TextId::BestTitle, Lang::En));
        QVERIFY(boxTexts.size() >= 4);
        for (const auto& [where, text] : boxTexts)
            QVERIFY2(check.Fault(text).isEmpty(), qPrintable(where + " \"" + text + "\""));
        box->reject();
    }

    // The choice is read at the next start; TESMARIN_LANG comes before it,
    // and a value that names no language is passed over.
    void StartLanguage_data() {
        QTest::addColumn<QString>("environment");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<Lang>("start");
        QTest::newRow("nothing") << QString() << QString() << Lang::Hu;
        QTest::newRow("saved English") << QString() << "en" << Lang::En;
        QTest::newRow("saved Hungarian") << QString() << "hu" << Lang::Hu;
        QTest::newRow("environment over saved") << "hu"
                                                << "en" << Lang::Hu;
        QTest::newRow("environment alone") << "en" << QString() << Lang::En;
        QTest::newRow("unknown environment") << "de"
                                             << "en" << Lang::En;
        QTest::newRow("unknown saved") << QString() << "EN" << Lang::Hu;
    }
    void StartLanguage() {
        QFETCH(QString, environment);
        QFETCH(QString, saved);
        QFETCH(Lang, start);
        if (!environment.isEmpty())
            qputenv("TESMARIN_LANG", environment.toLatin1());
        if (!saved.isEmpty())
            QSettings(QStringLiteral("Tesmarin"), QStringLiteral("Tesmarin"))
                .setValue(QLatin1String(ui::LanguageKey), saved);
        m_window = MakeWindow(VarnelRow(), &NewLanguage());
        QCOMPARE(Form().Language(), start);
        QCOMPARE(Form().MenuBar->actions().constFirst()->text(),
                 ui::UiText(TextId::MenuFile, start));
        QCOMPARE(Form().EnglishAction->isChecked(), start == Lang::En);
        QCOMPARE(Form().HungarianAction->isChecked(), start == Lang::Hu);
    }

    void ChoiceSurvivesARestart() {
        m_window = MakeWindow(VarnelRow(), &NewLanguage());
        QVERIFY(m_window->Show());
        QCOMPARE(Form().Language(), Lang::Hu);
        Form().EnglishAction->trigger();
        // Both programs read the one setting.
        for (const bool varnel : {true, false}) {
            m_window = MakeWindow(varnel, &NewLanguage());
            QCOMPARE(Form().Language(), Lang::En);
        }
        Form().HungarianAction->trigger();
        m_window = MakeWindow(VarnelRow(), &NewLanguage());
        QCOMPARE(Form().Language(), Lang::Hu);
    }

    // The dialogs' buttons are Qt's own texts: Hungarian with the window,
    // English after the switch.
    void QtsOwnTextsFollow() {
        const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        if (!QFile::exists(QDir(folder).filePath("qtbase_hu.qm")))
            QSKIP(qPrintable("Qt's Hungarian translation is not installed in " + folder +
                             " (qt6-translations-l10n)"));
        m_window = MakeWindow(VarnelRow(), &NewLanguage());
        QVERIFY(m_window->Show());
        QCOMPARE(OpenButtonText(), QStringLiteral("&Megnyitás"));
        Form().EnglishAction->trigger();
        QCOMPARE(OpenButtonText(), QStringLiteral("&Open"));
        Form().HungarianAction->trigger();
        QCOMPARE(OpenButtonText(), QStringLiteral("&Megnyitás"));
    }

private:
    ui::TMainFormBase& Form() { return m_window->BaseForm(); }

    /// What the window shows now, and the boxes of "Jelmagyarázat" and "Névjegy".
    QList<ShownText> Texts() {
        QList<ShownText> texts = ControlTexts(Form(), Form().MenuBar);
        m_window->messages.shown.clear();
        Form().LegendAction->trigger();
        Form().AboutAction->trigger();
        for (const QString& box : m_window->messages.shown)
            for (const QString& part : box.split(QStringLiteral(" | ")))
                texts.append({QStringLiteral("box"), part});
        return texts;
    }

    QString OpenButtonText() {
        const auto dialog = ui::MakeOpenDialog(&Form(), Form().Language());
        const auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        return buttons ? buttons->button(QDialogButtonBox::Open)->text() : QString();
    }

    /// A start of the programs: the language read anew from the settings.
    ui::AppLanguage& NewLanguage() {
        m_window.reset();
        m_language = std::make_unique<ui::AppLanguage>();
        return *m_language;
    }

    QTemporaryDir m_settingsDir;
    std::unique_ptr<ui::AppLanguage> m_language; ///< outlives the window that saves through it
    std::unique_ptr<WindowFixture> m_window;
};

QTEST_MAIN(LanguageWindowTest)
#include "LanguageWindowTest.moc"
