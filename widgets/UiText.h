// A catalogue text as Qt shows it.
#pragma once

#include "model/Texts.h"

#include <QString>

namespace tesmarin::ui {

/// UTF-8 text of the core as Qt shows it.
inline QString UiString(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline QString UiText(TextId id, Lang lang = Lang::Hu) {
    return UiString(Text(id, lang));
}

} // namespace tesmarin::ui
