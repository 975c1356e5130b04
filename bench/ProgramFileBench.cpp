// How long loading a 10 MB program file takes: decoding its bytes (UTF-8,
// Latin-1 or UTF-16), splitting the lines, dropping each number part and
// parsing every line through a session, as "Betölt" and `tesmarin` do.
#include "model/MessageSink.h"
#include "model/TextCodec.h"
#include "session/Session.h"
#include "varnel/core/VarnelSession.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

using tesmarin::varnel::VarnelSession;

class SilentSink : public tesmarin::MessageSink {
public:
    void ShowMessage(std::string_view, std::string_view) override {}
};

enum FileKind { Utf8File, Latin1File, Utf16File };

constexpr std::size_t FileSize = 10'000'000;

/// Lines a batch of student files might hold, each rejected for another
/// reason, so that no line fills the program and every line is parsed. The
/// comments hold accented letters, as Hungarian comments do.
const char* const RejectedLines[] = {
    " i1 R1 <- R2 / R3       ; osztás nincs, csak + - *",
    " i2 MEM [R1] <- R2      ; szóköz a MEM után",
    "R10 <- R11 + R12        ; sorszám nélkül írt sor",
    " i3 D1 <- D2 * D3       ; D regiszter a Varnelben",
    " i4 R1 <- 5 + R2        ; állandó az első helyen",
    " i5 MEM[R1+4] <- R2 + R3 ; kifejezés a tárolásban",
    " i6 R1 <- R2 + -5       ; negatív állandó",
    " i7 R1 <- R2 + MEM[R3]  ; memória második forrásként",
    " i8 R16 <- R1 + R2      ; nincs R16 regiszter",
};

/// One line with its CR LF in the file's encoding (UTF-16 without its mark).
std::string EncodedLine(std::string_view utf8, FileKind kind) {
    std::u16string units = tesmarin::Utf8ToUtf16(utf8);
    units += u"\r\n";
    switch (kind) {
    case Utf8File:
        return tesmarin::Utf16ToUtf8(units);
    case Latin1File:
        return tesmarin::NarrowText(units);
    case Utf16File:
        break;
    }
    std::string bytes;
    for (char16_t unit : units) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

/// FileSize bytes or a line more of the rejected lines, over and over.
std::string TenMegabyteFile(FileKind kind) {
    std::string bytes = kind == Utf16File ? "\xFF\xFE" : "";
    bytes.reserve(FileSize + 100);
    for (std::size_t line = 0; bytes.size() < FileSize; ++line)
        bytes += EncodedLine(RejectedLines[line % std::size(RejectedLines)], kind);
    return bytes;
}

void BM_LoadTenMegabyteFile(benchmark::State& state) {
    const auto kind = static_cast<FileKind>(state.range(0));
    const std::string bytes = TenMegabyteFile(kind);
    SilentSink sink;
    VarnelSession session(sink);

    std::size_t rejected = 0;
    for (auto _ : state) {
        tesmarin::LoadReport report = session.Load(bytes);
        rejected = report.errors.size();
        benchmark::DoNotOptimize(report);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
    state.counters["rejected_lines"] = static_cast<double>(rejected);
    state.counters["stored"] = session.Store().instrCount;
    state.counters["megabytes"] = static_cast<double>(bytes.size()) / 1e6;
    const char* const labels[] = {"UTF-8", "Latin-1", "UTF-16 LE"};
    state.SetLabel(labels[kind]);
}

BENCHMARK(BM_LoadTenMegabyteFile)
    ->ArgName("encoding")
    ->Arg(Utf8File)
    ->Arg(Latin1File)
    ->Arg(Utf16File)
    ->Unit(benchmark::kMillisecond);

} // namespace
