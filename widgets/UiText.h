// A catalogue text as Qt shows it.
#pragma once

#include "model/Texts.h"

#include <QString>
#include <QStringList>
#include <string>
#include <string_view>
#include <vector>

namespace tesmarin::ui {

/// UTF-8 text of the core as Qt shows it.
inline QString UiString(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

/// Lines of UTF-8 text of the core as Qt shows them.
inline QStringList UiStrings(const std::vector<std::string>& utf8Lines) {
    QStringList result;
    result.reserve(static_cast<qsizetype>(utf8Lines.size()));
    for (const std::string& line : utf8Lines)
        result.append(UiString(line));
    return result;
}

inline QString UiText(TextId id, Lang lang = Lang::Hu) {
    return UiString(Text(id, lang));
}

} // namespace tesmarin::ui
