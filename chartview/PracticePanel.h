// The practice's own small window beside the chart: one field per figure the
// exercise asks (captioned as the statistics caption it) and one per row of
// "Adatfüggések". What is typed goes straight into the practice; after
// "Ellenőrzés" each field shows the core's mark as a chart cell does: ✓ or
// ✗ beside it, a tint, and the verdict with the right value in its tool tip
// and for a screen reader.
#pragma once

#include "exercise/Exercise.h"

#include <QWidget>
#include <vector>

class QLabel;
class QLineEdit;

namespace tesmarin::ui {

class Practice;

class TPracticePanel : public QWidget {
    Q_OBJECT
public:
    /// A tool window of `parent`, hidden until a practice asks for fields.
    explicit TPracticePanel(QWidget* parent);

    /// Makes the fields `practice` asks for (none when null or asking
    /// none), shown beside the parent window when there are any.
    void SetPractice(Practice* practice);
    /// Shows the practice's answers, marks and, once the solution is shown,
    /// the right values, in `lang`.
    void Refresh(Lang lang);
    /// Whether there is any field.
    bool HasFields() const { return !FigureFields.empty() || !DepsFields.empty(); }

    /// By the practice's AskedFigures() and by row.
    std::vector<QLineEdit*> FigureFields;
    std::vector<QLineEdit*> DepsFields;
    /// "✓" or "✗" beside each field, in the same order.
    std::vector<QLabel*> FigureGlyphs;
    std::vector<QLabel*> DepsGlyphs;

private:
    Practice* m_practice = nullptr;
    std::vector<Figure> m_figures;
};

} // namespace tesmarin::ui
