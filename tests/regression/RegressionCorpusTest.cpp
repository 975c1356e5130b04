// The behaviour corpus: thousands of generated program files (valid and
// broken lines, odd encodings, up to 9 lines) and a hash of everything the
// tool prints for each in every machine mode, complete runs and part-way ones,
// plus the check command. Any change of a chart cell, a log line, a message or
// an exit status anywhere in the corpus shows here. `corpus.py show` prints a
// case's whole output for a diff.
#include "cli/Tool.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace tesmarin::cli {
namespace {

struct Mode {
    std::string name;
    std::vector<std::string> args; ///< "{steps}" stands for the case's part-way step count
};

struct Case {
    std::string id;
    std::string steps;
    std::string bytes;
    std::vector<std::string> hashes; ///< one per mode, in mode order
};

struct Corpus {
    std::vector<Mode> modes;
    std::vector<Case> cases;
};

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator))
        parts.push_back(part);
    return parts;
}

std::string Unescape(const std::string& text) {
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            bytes += text[i];
            continue;
        }
        bytes += static_cast<char>(std::stoi(text.substr(i + 2, 2), nullptr, 16));
        i += 3;
    }
    return bytes;
}

Corpus ReadCorpus() {
    Corpus corpus;
    std::ifstream file(TESMARIN_CORPUS_PATH, std::ios::binary);
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        const std::vector<std::string> fields = Split(line, '\t');
        if (fields.size() == 3 && fields[0] == "mode") {
            corpus.modes.push_back({fields[1], Split(fields[2], ' ')});
            continue;
        }
        if (fields.size() == 4)
            corpus.cases.push_back(
                {fields[0], fields[1], Unescape(fields[2]), Split(fields[3], ' ')});
    }
    return corpus;
}

std::string Fnv1a64(const std::string& data) {
    std::uint64_t h = 0xCBF29CE484222325u;
    for (unsigned char b : data) {
        h ^= b;
        h *= 0x100000001B3u;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

ToolResult RunWithInput(const std::vector<std::string>& args, const std::string& bytes) {
    std::FILE* in = bytes.empty() ? std::fopen("/dev/null", "rb")
                                  : fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb");
    if (in == nullptr)
        return {ExitStatus::UsageOrFile, {}, "cannot open the case's bytes"};
    ToolResult result = RunTool(args, in);
    std::fclose(in);
    return result;
}

TEST(RegressionCorpus, EveryOutputIsUnchanged) {
    const Corpus corpus = ReadCorpus();
    ASSERT_GE(corpus.modes.size(), 10u);
    ASSERT_GE(corpus.cases.size(), 1000u);
    int changed = 0;
    for (const Case& c : corpus.cases) {
        ASSERT_EQ(c.hashes.size(), corpus.modes.size()) << "case " << c.id;
        for (std::size_t m = 0; m < corpus.modes.size(); ++m) {
            std::vector<std::string> args = corpus.modes[m].args;
            for (std::string& arg : args)
                if (arg == "{steps}")
                    arg = c.steps;
            const ToolResult r = RunWithInput(args, c.bytes);
            const std::string hash =
                Fnv1a64(std::to_string(r.status) + "\n" + r.out + std::string(1, '\0') + r.err);
            if (hash == c.hashes[m])
                continue;
            // A handful of named cases is enough to start a diff from.
            if (++changed <= 10)
                ADD_FAILURE() << "case " << c.id << " mode " << corpus.modes[m].name
                              << " changed; see: tests/regression/corpus.py show --tool "
                                 "build/dev/bin/tesmarin "
                              << c.id << " " << corpus.modes[m].name;
        }
    }
    EXPECT_EQ(changed, 0) << "outputs changed";
}

} // namespace
} // namespace tesmarin::cli
