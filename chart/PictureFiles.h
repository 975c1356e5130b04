// The pipeline pictures by file name: the build draws each under its name,
// and a program looks for its own by that name (PipePicture.h says where).
#pragma once

namespace tesmarin::pictures {

inline constexpr char Simple5Stage[] = "Simple5Stage.BMP";         ///< Varnel's simple pipe
inline constexpr char SharedIFStage[] = "SharedIFStage.BMP";       ///< Varnel's split fetch
inline constexpr char MultipleExStages[] = "MultipleExStages.BMP"; ///< Moskar's units

} // namespace tesmarin::pictures
