// Every message of the command-line tool `tesmarin`, in Hungarian like the
// programs themselves. The tool's usage errors and file errors are one line
// each on standard error.
#pragma once

#include "model/Texts.h"

#include <string_view>

namespace tesmarin::cli::texts {

// Ends in a space so that the message can follow it directly.
inline constexpr std::string_view Prefix = "tesmarin: ";
// Starts with a space, so it can be put straight after the last word of a message.
inline constexpr std::string_view HelpHint = " (súgó: tesmarin --help)";

// The adjacent literals join into one text, and each line carries its own line break, the last
// included. The limit of 300 steps is typed in here and again in RunIncomplete, so a change of
// MaxAutoSteps has to be repeated in both.
inline constexpr std::string_view Usage =
    "Használat:\n"
    "  tesmarin run [--sim varnel|moskar] [--pipe simple|split] [--forwarding on|off]\n"
    "               [--steps N] [--format text|json] FÁJL\n"
    "  tesmarin check [--sim varnel|moskar] FÁJL\n"
    "\n"
    "A FÁJL egy program (.mmp), \"-\" esetén a szabványos bemenet.\n"
    "run    betölti a programot, egyszer meghatározza a függéseket, majd N-szer lép;\n"
    "       N nélkül addig, amíg minden utasítás végig nem ér (legfeljebb 300 lépés).\n"
    "       Alapértelmezés: --sim varnel --pipe simple --forwarding on --format text.\n"
    "       A moskar mindig forwardingot használ, nincs --pipe és --forwarding kapcsolója.\n"
    "check  soronként kiírja a hibás sorokat: \"sorszám: üzenet\".\n"
    "\n"
    "Kilépési kód: 0 rendben, 1 a check hibás sort talált, 2 hibás parancssor vagy\n"
    "olvashatatlan fájl, 3 a futás 300 lépés után sem ért véget.\n";

inline constexpr std::string_view MissingCommand = "hiányzik a parancs (run vagy check)";
// A usage error ending in a colon and a space leaves its end open for the offending word; one
// without them is complete as it stands.
inline constexpr std::string_view UnknownCommand = "ismeretlen parancs (run vagy check): ";
inline constexpr std::string_view UnknownOption = "ismeretlen kapcsoló: ";
inline constexpr std::string_view OptionNotForCheck =
    "a check parancs csak a --sim kapcsolót ismeri: ";
inline constexpr std::string_view RepeatedOption = "többször megadott kapcsoló: ";
inline constexpr std::string_view MissingValue = "hiányzik a kapcsoló értéke: ";
inline constexpr std::string_view BadSim = "a --sim értéke varnel vagy moskar lehet: ";
inline constexpr std::string_view BadPipe = "a --pipe értéke simple vagy split lehet: ";
inline constexpr std::string_view BadForwarding = "a --forwarding értéke on vagy off lehet: ";
// The upper limit repeats MaxSteps by hand. Zero is outside the range because ToolOptions::steps
// uses 0 for a run without a fixed length.
inline constexpr std::string_view BadSteps =
    "a --steps értéke 1 és 10000 közötti egész szám lehet: ";
inline constexpr std::string_view BadFormat = "a --format értéke text vagy json lehet: ";
inline constexpr std::string_view MoskarSwitches =
    "a moskar mindig forwardingot használ, nincs --pipe és --forwarding kapcsolója";
inline constexpr std::string_view MissingFile = "hiányzik a program fájl neve";
inline constexpr std::string_view ExtraFile = "egynél több fájl: ";

// The full qualification matters: inside this namespace a bare texts::CannotOpen would name this
// very constant, not the shared one.
inline constexpr std::string_view CannotOpen = tesmarin::texts::CannotOpen;
inline constexpr std::string_view CannotRead = "Nem sikerült beolvasni: ";
inline constexpr std::string_view CannotWrite = "Nem sikerült kiírni az eredményt";
inline constexpr std::string_view StandardInput = "szabványos bemenet";

inline constexpr std::string_view RunIncomplete =
    "a futás 300 lépés után sem fejeződött be, itt megállt";

} // namespace tesmarin::cli::texts
