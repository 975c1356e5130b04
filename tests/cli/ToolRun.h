// Runs the tool in-process, as `main` would, with a given standard input, and
// reads back its JSON: what the in-process tool tests share.
#pragma once

#include "cli/Tool.h"
#include "model/SimKind.h"
#include "support/JsonReader.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tesmarin::cli {

using support::JsonValue;
using support::ParseJson;

/// A machine with the options that choose it and its settings, as the
/// tests over generated programs run each.
struct Machine {
    SimKind sim;
    std::vector<std::string> options;
};

inline void PrintTo(const Machine& machine, std::ostream* os) {
    *os << (machine.sim == SimKind::Varnel ? "varnel" : "moskar");
    for (const std::string& option : machine.options)
        *os << ' ' << option;
}

/// Runs the tool with `input` as its standard input and `environment` as what
/// main read from the environment.
inline ToolResult RunInProcess(const std::vector<std::string>& args, std::string_view input = {},
                               const ToolEnvironment& environment = {}) {
    std::FILE* in = std::tmpfile();
    EXPECT_NE(in, nullptr);
    if (in == nullptr)
        return {};
    if (!input.empty())
        std::fwrite(input.data(), 1, input.size(), in);
    std::rewind(in);
    ToolResult result = RunTool(args, in, environment);
    std::fclose(in);
    return result;
}

/// The document the tool printed; an empty value (and a failure) when it is not JSON.
inline JsonValue Json(const ToolResult& result) {
    std::optional<JsonValue> doc = ParseJson(result.out);
    EXPECT_TRUE(doc.has_value()) << result.out;
    return doc.value_or(JsonValue{});
}

} // namespace tesmarin::cli
