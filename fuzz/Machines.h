// Sessions of both machines for the fuzz targets, and the checks on a
// session's program memo and lists that every target makes.
#pragma once

#include "FuzzCheck.h"
#include "machines/Machines.h"
#include "model/MessageSink.h"
#include "model/Parser.h"
#include "model/TextCodec.h"
#include "session/Session.h"

#include <memory>
#include <string>

namespace tesmarin::fuzz {

/// Boxes are counted, not shown.
class CountingSink : public MessageSink {
public:
    void ShowMessage(std::string_view caption, std::string_view text) override {
        Require(IsValidUtf8(caption) && IsValidUtf8(text), "a box's text is UTF-8");
        ++count;
    }
    int count = 0;
};

/// A saved file loaded into a fresh session of the same machine gives the
/// same program memo.
inline void RequireSaveLoadsBack(const Session& session) {
    CountingSink quiet;
    auto again = MakeSession(session.Sim(), quiet);
    again->Load(session.SaveBytes());
    Require(again->Editor().memoLines == session.Editor().memoLines,
            "a saved file loads back to the same program memo");
}

/// The editor's lists name the stored instructions, in slot order: the number
/// part of slot k, alone (a loaded line) or with the instruction's text; the
/// chosen items are items or none; the memo holds a line for every instruction.
inline void RequireListsMatchStore(const Session& session) {
    const EditorState& editor = session.Editor();
    const ProgramStore& store = session.Store();
    Require(store.instrCount <= MaxInstructions, "at most eight instructions");
    Require(editor.listItems.size() == store.instrCount, "one list item per instruction");
    for (int k = 0; k < store.instrCount; ++k) {
        const std::string& item = editor.listItems[static_cast<std::size_t>(k)];
        const std::string number = NumberPart(k + 1);
        Require(item == number || item == Latin1ToUtf8(number + store.Slot(k).text),
                "a list item names its instruction");
        Require(store.Slot(k).text.size() <= MaxLineLength, "a stored line fits the memo");
    }
    Require(editor.moveFrom >= -1 && editor.moveFrom < static_cast<int>(store.instrCount),
            "the chosen item to move is an item");
    Require(editor.moveTo >= -1 && editor.moveTo < static_cast<int>(store.instrCount),
            "the chosen place is an item");
    Require(editor.memoLines.size() >= store.instrCount, "every instruction has its memo line");
}

/// Every line of the program memo is one line of UTF-8.
inline void RequireMemoLines(const Session& session) {
    for (const std::string& line : session.Editor().memoLines)
        Require(IsValidUtf8(line) && line.find_first_of("\r\n") == std::string::npos,
                "a memo line is one line of UTF-8");
}

} // namespace tesmarin::fuzz
