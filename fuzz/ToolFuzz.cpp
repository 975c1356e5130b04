// The command-line tool from bytes to output. The input's last bytes choose a
// command line (command, machine, pipe, forwarding, steps, every output form
// the option parser knows, --explain, --chart-only, the language, where the
// file stands) and TESMARIN_LANG's value; the rest is the program file, read
// from standard input. Whatever the
// input, the tool answers with a known status in UTF-8 (best's program file
// in the file's encoding, whose every line loads), and its JSON parses.
// With TESMARIN_FUZZ_SHOW set, an input's command line and output are shown.
#include "Machines.h"
#include "cli/Tool.h"
#include "cli/ToolOptions.h"
#include "model/TextCodec.h"
#include "support/JsonReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <optional>
#include <string>
#include <vector>

using namespace tesmarin;
using fuzz::CountingSink;
using fuzz::Require;

namespace {

/// Adds "--name value" or "--name=value".
void AddOption(std::vector<std::string>& args, FuzzedDataProvider& in, const std::string& name,
               const std::string& value) {
    if (in.ConsumeBool()) {
        args.push_back(name + "=" + value);
    } else {
        args.push_back(name);
        args.push_back(value);
    }
}

/// Picks one of the values, or none (the option is left out).
template <std::size_t N>
const char* PickOrNone(FuzzedDataProvider& in, const char* const (&values)[N]) {
    const std::size_t k = in.ConsumeIntegralInRange<std::size_t>(0, N);
    return k == N ? nullptr : values[k];
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    std::vector<std::string> args;
    const char* const commands[] = {"run", "check", "best"};
    const std::string command = in.PickValueInArray(commands);
    args.push_back(command);
    const bool fileFirst = in.ConsumeBool();
    if (fileFirst)
        args.emplace_back("-");

    const char* const sims[] = {"varnel", "moskar"};
    const char* const pipes[] = {"simple", "split"};
    const char* const switches[] = {"on", "off"};
    const char* const badSteps[] = {"0", "-1", "10001", "1x", ""};
    const char* simName = PickOrNone(in, sims);
    if (simName != nullptr)
        AddOption(args, in, "--sim", simName);
    const SimKind sim = simName != nullptr && std::string_view(simName) == "moskar"
                            ? SimKind::Moskar
                            : SimKind::Varnel;
    if (const char* pipe = PickOrNone(in, pipes))
        AddOption(args, in, "--pipe", pipe);
    if (const char* forwarding = PickOrNone(in, switches))
        AddOption(args, in, "--forwarding", forwarding);
    switch (in.ConsumeIntegralInRange(0, 7)) {
    case 0:
        AddOption(args, in, "--steps", std::to_string(in.ConsumeIntegralInRange(1, 400)));
        break;
    case 1:
        AddOption(args, in, "--steps", in.PickValueInArray(badSteps));
        break;
    default:
        break;
    }
    const std::vector<std::string_view> formats = cli::OutputFormatNames();
    const std::size_t format = in.ConsumeIntegralInRange<std::size_t>(0, formats.size());
    const bool json = format < formats.size() && formats[format] == "json";
    const bool text = format == formats.size() || formats[format] == "text";
    const bool bestFile = command == "best" && text;
    if (format < formats.size())
        AddOption(args, in, "--format", std::string(formats[format]));
    if (in.ConsumeIntegralInRange(0, 3) == 0)
        args.emplace_back("--explain");
    if (in.ConsumeIntegralInRange(0, 3) == 0)
        args.emplace_back("--chart-only");
    // A language the tool knows, a word it does not, or none, on the command
    // line and in the environment alike.
    const std::vector<std::string_view> known = cli::LangNames();
    std::vector<std::string> langs(known.begin(), known.end());
    langs.insert(langs.end(), {"", "EN", "de"});
    const std::size_t lang = in.ConsumeIntegralInRange<std::size_t>(0, langs.size());
    std::optional<Lang> chosen;
    if (lang < langs.size()) {
        AddOption(args, in, "--lang", langs[lang]);
        chosen = LangFromCode(langs[lang]);
    }
    cli::ToolEnvironment environment;
    if (const std::size_t k = in.ConsumeIntegralInRange<std::size_t>(0, langs.size());
        k < langs.size())
        environment.lang = langs[k];
    if (!fileFirst)
        args.emplace_back("-");

    std::string file = in.ConsumeRemainingBytesAsString();
    // fmemopen takes no empty buffer: an empty file is an empty temporary one.
    std::FILE* standardInput =
        file.empty() ? std::tmpfile() : fmemopen(file.data(), file.size(), "rb");
    Require(standardInput != nullptr, "standard input opens");
    const cli::ToolResult result = cli::RunTool(args, standardInput, environment);
    std::fclose(standardInput);

    if (std::getenv("TESMARIN_FUZZ_SHOW") != nullptr) {
        if (environment.lang)
            std::fprintf(stderr, "TESMARIN_LANG=[%s] ", environment.lang->c_str());
        for (const std::string& arg : args)
            std::fprintf(stderr, "[%s] ", arg.c_str());
        std::fprintf(stderr, "\nstatus %d\n%s\n--\n%s\n", result.status, result.out.c_str(),
                     result.err.c_str());
    }
    using namespace cli::ExitStatus;
    Require(result.status == Done || result.status == LinesRejected ||
                result.status == UsageOrFile || result.status == RunIncomplete,
            "the tool exits with one of its statuses");
    Require(IsValidUtf8(result.err), "standard error is UTF-8");
    Require(!chosen || result.lang == *chosen, "a known --lang is the language of every text");
    if (result.status == UsageOrFile)
        Require(result.out.empty() && !result.err.empty(), "a usage error is told on stderr only");
    if (bestFile && result.status == Done) {
        // best's text is the program file "Ment" writes, in the file's own
        // encoding: every line of it loads.
        CountingSink quiet;
        auto session = MakeSession(sim, quiet);
        Require(session->Load(result.out).errors.empty(), "best's program file loads whole");
    } else {
        Require(IsValidUtf8(result.out), "standard output is UTF-8");
    }
    if (json && !result.out.empty())
        Require(support::ParseJson(result.out).has_value(), "the JSON output parses");
    return 0;
}
