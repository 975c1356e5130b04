// Each program's window as a test fixture, and the rows of a Qt Test class
// that runs every test in both programs.
#pragma once

#include "UiTesting.h"
#include "moskar/ui/MainFormUnit.h"
#include "varnel/ui/MainFormUnit.h"

#include <QTest>
#include <memory>

namespace tesmarin::uitest {

using VarnelWindow = ProgramWindow<varnel::VarnelSession, varnel::TMainForm>;
using MoskarWindow = ProgramWindow<moskar::MoskarSession, moskar::TMainForm>;

/// In initTestCase_data(): one global row per program.
inline void AddProgramRows() {
    QTest::addColumn<bool>("varnel");
    QTest::newRow("Varnel") << true;
    QTest::newRow("Moskar") << false;
}

/// Whether the current global row is Varnel's.
inline bool VarnelRow() {
    QFETCH_GLOBAL(bool, varnel);
    return varnel;
}

/// A new window of Varnel or Moskar, starting in the language `language`
/// gives when there is one.
inline std::unique_ptr<WindowFixture> MakeWindow(bool varnel, ui::AppLanguage* language = nullptr) {
    if (varnel)
        return std::make_unique<VarnelWindow>(QStringList{PictureDir()}, language);
    return std::make_unique<MoskarWindow>(QStringList{PictureDir()}, language);
}

} // namespace tesmarin::uitest
