// tesmarin: runs a program file through Varnel or Moskar without a window and
// prints the chart, or lists the lines a load would reject.
#include "Tool.h"
#include "model/Texts.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

bool WriteAll(std::FILE* stream, const std::string& text) {
    if (!text.empty() && std::fwrite(text.data(), 1, text.size(), stream) != text.size())
        return false;
    return std::fflush(stream) == 0;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    tesmarin::cli::ToolEnvironment environment;
    if (const char* lang = std::getenv("TESMARIN_LANG"); lang != nullptr)
        environment.lang = lang;
    const tesmarin::cli::ToolResult result = tesmarin::cli::RunTool(args, stdin, environment);
    const bool written = WriteAll(stdout, result.out);
    WriteAll(stderr, result.err);
    if (!written) {
        const tesmarin::Lang lang = result.lang;
        WriteAll(stderr, std::string(tesmarin::Text(tesmarin::TextId::Prefix, lang)) +
                             std::string(tesmarin::Text(tesmarin::TextId::CannotWrite, lang)) +
                             "\n");
        return tesmarin::cli::ExitStatus::UsageOrFile;
    }
    return result.status;
}
