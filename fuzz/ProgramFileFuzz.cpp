// The program-file decoder: the input is a file's bytes. Decoding gives lines
// of UTF-8 without breaks; "Betölt" on both machines keeps the lists and the
// store in step; "Ment" then "Betölt" gives the same program memo, and the
// decoder reads the written bytes back as the same lines.
#include "Machines.h"
#include "session/ProgramFile.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace tesmarin;
using fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    const ProgramFileText file = DecodeProgramFile(bytes);
    for (const std::string& line : file.lines)
        Require(IsValidUtf8(line) && line.find_first_of("\r\n") == std::string::npos,
                "a decoded line is one line of UTF-8");
    const std::string written = EncodeProgramFile(file.lines.Lines(), file.encoding);
    Require(DecodeProgramFile(written).lines == file.lines,
            "written lines decode to the same lines");

    for (SimKind sim : {SimKind::Varnel, SimKind::Moskar}) {
        fuzz::CountingSink messages;
        auto session = MakeSession(sim, messages);
        const LoadReport report = session->Load(bytes);
        Require(messages.count == 0, "a load shows no box itself");
        Require(session->Editor().memoLines == file.lines, "the memo shows the file's lines");
        for (const LineError& error : report.errors)
            Require(error.line >= 1 && static_cast<std::size_t>(error.line) <= file.lines.size() &&
                        !error.message.empty(),
                    "a rejected line names a line of the file and why");
        fuzz::RequireListsMatchStore(*session);
        fuzz::RequireSaveLoadsBack(*session);
    }
    return 0;
}
