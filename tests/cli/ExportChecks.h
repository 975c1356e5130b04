// What every export of the chart is checked for whatever the program held:
// valid UTF-8 without control characters, and for HTML and SVG a document a
// real XML parser (xmllint, from libxml2-utils) takes, and answers XPath
// questions about.
#pragma once

#include "model/TextCodec.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace tesmarin::cli {

/// Whether an export is valid UTF-8 in which only line ends are control characters.
inline bool IsPrintableExport(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\r')
            return false;
    return IsValidUtf8(text);
}

/// Runs xmllint on a document kept in a scratch file.
class XmlDocument {
public:
    explicit XmlDocument(const std::string& text) {
        static int serial = 0;
        m_path = (std::filesystem::temp_directory_path() /
                  ("tesmarin-export-" + std::to_string(::getpid()) + "-" +
                   std::to_string(++serial) + ".xml"))
                     .string();
        std::ofstream(m_path, std::ios::binary) << text;
    }
    ~XmlDocument() { std::filesystem::remove(m_path); }
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    /// xmllint's messages; "" when the document is well-formed.
    std::string Problems() const { return Capture("xmllint --noout '" + m_path + "' 2>&1"); }

    /// The string value of an XPath expression over the document.
    std::string Query(const std::string& xpath) const {
        std::string value =
            Capture("xmllint --xpath \"" + xpath + "\" '" + m_path + "' 2>/dev/null");
        if (value.ends_with('\n'))
            value.pop_back();
        return value;
    }

private:
    static std::string Capture(const std::string& command) {
        std::string out;
        std::FILE* pipe = ::popen(command.c_str(), "r");
        if (pipe == nullptr)
            return "cannot run: " + command;
        char buffer[4096];
        while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
            out.append(buffer, n);
        ::pclose(pipe);
        return out;
    }

    std::string m_path;
};

} // namespace tesmarin::cli
