// Why the system refused a file, in the program's own words: the reason the
// tool and the windows put after "Nem sikerült megnyitni: " and its kin.
#pragma once

#include "Texts.h"

#include <string>

namespace tesmarin {

/// The reason for an errno value in `lang`; for a value without a reason of
/// its own, a sentence that names the value ("rendszerhiba (errno 123)"),
/// never the C library's English text.
std::string SystemErrorReason(int errnoValue, Lang lang = Lang::Hu);

} // namespace tesmarin
