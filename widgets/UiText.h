// A catalogue text as Qt shows it.
#pragma once

#include "model/Texts.h"

#include <QString>

namespace tesmarin::ui {

inline QString UiText(TextId id) {
    const std::string_view text = Text(id);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace tesmarin::ui
