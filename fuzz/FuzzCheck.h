// What the fuzz targets share: a check that stops the run with its reason,
// so libFuzzer keeps the input that broke it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace tesmarin::fuzz {

/// Stops the process with `what` when `ok` is false.
inline void Require(bool ok, std::string_view what) {
    if (ok)
        return;
    std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

} // namespace tesmarin::fuzz
