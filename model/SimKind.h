// Which of the two teaching machines the shared code behaves as.
// Varnel is the five-stage integer pipe; Moskar adds D registers and the
// multiplier and adder units.
#pragma once

namespace tesmarin {

enum class SimKind { Varnel, Moskar };

} // namespace tesmarin
