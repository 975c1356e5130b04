// "Összehasonlítás": a window beside the main one with two complete runs of
// the present program, one above the other, that differ in one thing the
// student chooses at its top: forwarding off or on, the simple or the split
// fetch (Varnel), the present or the best order. The settings not compared
// are the main window's. Each run is shown as the main chart shows one, with
// its figures and the same reasons for held cells; nothing in it can be changed.
#pragma once

#include "ChartModel.h"
#include "model/Texts.h"
#include "session/Comparison.h"
#include "session/Session.h"

#include <QWidget>
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QComboBox;
class QLabel;
class QTableView;

namespace tesmarin::ui {

/// The choices are the core's; callers of the window name them as its own.
using tesmarin::CompareKind;

class TCompareForm : public QWidget {
    Q_OBJECT
public:
    /// A window of its own that closes with `parent`, the main window.
    TCompareForm(const Session& session, QWidget* parent);
    ~TCompareForm() override;

    /// Runs both sides again when the program, a setting or the choice has
    /// changed since they were last run; a hidden window waits until it is shown.
    void Follow();
    /// Shows every text of the window in `lang`.
    void SetLanguage(Lang lang);
    /// What the runs differ in now.
    CompareKind Kind() const;
    /// The run shown above (0) or below (1); none while there is no program.
    const OrderRun* RunOf(int side) const;

    QLabel* WhatLabel;
    QComboBox* WhatBox; ///< the choices this program has, in CompareKind's order
    QLabel* NoProgramLabel;
    std::array<QLabel*, 2> Captions;
    std::array<QTableView*, 2> Grids;
    std::array<QLabel*, 2> FiguresLabels;

protected:
    void showEvent(QShowEvent* event) override;

private:
    /// What the runs shown were made from: when it is the same, so are they.
    struct Basis {
        std::vector<std::string> program;
        MachineMode mode;
        CompareKind kind;
        bool operator==(const Basis&) const = default;
    };
    class SideModel;

    Basis BasisNow() const;
    void Recompute();
    /// The sides' captions and figures, in the window's language.
    void ShowSideTexts();
    /// Sizes the grids' cells to the window's font.
    void FitGrids();
    /// Sizes the rows' labels beside both charts to the longest of them.
    void FitLabels();

    const Session& m_session;
    /// The runs shown; the grids' models read their charts, so each stays in place.
    std::array<OrderRun, 2> m_runs;
    std::array<RunStats, 2> m_stats; ///< the runs' figures
    bool m_program = false;          ///< whether the runs shown are of a program
    std::array<SideModel*, 2> m_models;
    std::optional<Basis> m_shown; ///< what the runs shown were made from
    Lang m_language = Lang::Hu;
};

} // namespace tesmarin::ui
