// Every text the programs and the tool show, each under its own id, in one
// catalogue: the windows' captions and spoken names, the boxes' messages and
// the tool's texts, as UTF-8. Register and stage names, "A*"/"F*", entries such
// as "RAW(i1)" and the forwarding log are the machine's notation, not texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tesmarin {

enum class TextId : std::uint8_t {
    // Boxes, and the parser's messages.
    ErrorCaption,
    AppCaption,
    Format,
    StoreSourceExpression,
    TypeErrorOperand1,
    TypeErrorOperand2,
    BadOperation,
    BadRegisterName,
    BadMemoryRef,
    BadSymbol,
    LineTooLong,
    ProgramFull,
    MoveNeedsBoth,
    // Files and pictures the programs cannot use, and why (after "…: ").
    CannotOpen,
    CannotSave,
    PictureMissing,
    NoSuchFile,
    NoPermission,
    IsFolder,
    // Files "Betölt" refuses before reading, the disk's other refusals a save
    // meets (after "…: "), and the windows' box for an error nothing handled.
    NotRegularFile,
    FileTooLarge,
    FileSizeLimit,
    DiskFull,
    NameTooLong,
    ReadOnlyDisk,
    UnexpectedError,
    OutOfMemory,
    UnknownError,
    // The editor frame.
    Registers,
    FloatRegisters,
    MemoryRef,
    Operations,
    NextInstruction,
    New,
    Insert,
    Delete,
    Program,
    Load,
    Save,
    DataDeps,
    Determine,
    Forwarding,
    Move,
    MoveAt,
    MoveInFront,
    // The file dialogs.
    OpenFilter,
    SaveFilter,
    // The chart frame.
    ClockCycles,
    Instruction,
    Step,
    StepTip,
    // The main windows.
    ClearResult,
    ClearAll,
    PipeType,
    SimplePipe,
    SplitFetchPipe,
    // What a screen reader says for a control whose caption does not name it.
    SpokenInstrEdit,
    SpokenProgramMemo,
    SpokenDataDeps,
    SpokenToMoveBox,
    SpokenWhereToBox,
    SpokenClockGrid,
    SpokenINumGrid,
    SpokenInstrGrid,
    SpokenChartScroll,
    SpokenFwdMemo,
    SpokenPipeImage,
    // Why a cell holds "A*" or "F*": %1 the held instruction, %2 the register,
    // %3 the other instruction, %4 a pipeline register or stage; %A<n> is the
    // article that goes before argument n.
    HoldRawForwarded,
    HoldRawRegisterFile,
    HoldRawStore,
    HoldWar,
    HoldWaw,
    HoldOccupied,
    HoldUntil,
    // The run's statistics, in the tool's "--explain" and the status line.
    ExplainHeading,
    StatsHeading,
    StatCycles,
    StatCyclesTotal,
    StatFetched,
    StatFinished,
    StatCpi,
    StatRaw,
    StatWar,
    StatWaw,
    StatOccupied,
    StatForwardings,
    StatWithForwarding,
    StatWithoutForwarding,
    StatOtherPipe,
    CycleUnit,
    NoFigure,
    StatusLine,
    StatusLineOther,
    StatusLineOtherUnknown,
    // The menu bar and the status line's messages.
    MenuFile,
    MenuLoad,
    MenuSave,
    MenuQuit,
    MenuRun,
    MenuDetermine,
    MenuStep,
    MenuStepBack,
    MenuRunToEnd,
    MenuClearResult,
    MenuClearAll,
    MenuHelp,
    MenuLegend,
    MenuAbout,
    LegendTitle,
    LegendText,
    AboutTitle,
    AboutText,
    StatusNeedsDetermine,
    StatusRunFinished,
    StatusRejectedLines,
    StatusUnreadLines,
    // Reordering: the edit and view menus, a move's verdict, the best order and
    // the comparison window.
    MenuEdit,
    MenuUndo,
    MenuBestOrder,
    MenuView,
    MenuCompare,
    VerdictKept,
    VerdictReversed,
    VerdictMore,
    VerdictMemory,
    VerdictUndone,
    VerdictApplied,
    BestTitle,
    BestCurrent,
    BestFound,
    BestAlready,
    BestOrders,
    BestApply,
    BestCancel,
    CompareTitle,
    CompareWhat,
    CompareForwarding,
    ComparePipe,
    CompareOrder,
    CompareCurrentOrder,
    CompareBestOrder,
    CompareNoProgram,
    BestClose,
    SpokenBestCurrentList,
    SpokenBestFoundList,
    // Export, print and copy: the menu entries, the export dialog's file
    // types (plain text takes the core's title), what the status line says
    // after an export, the print dialog.
    MenuExport,
    MenuPrint,
    MenuCopy,
    ExportTitle,
    ExportPng,
    ExportSvg,
    ExportPdf,
    ExportCsv,
    ExportHtml,
    ExportLatex,
    ExportMarkdown,
    StatusExported,
    PrintTitle,
    CannotPrint,
    // The language menu under "Nézet": its caption reads the same in both
    // languages, and each language is named in its own words, so a student
    // finds the way back whichever language the window speaks.
    MenuLanguage,
    MenuHungarian,
    MenuEnglish,
    // The run as the command-line tool prints it.
    RunDepsHeading,
    RunLogHeading,
    // The command-line tool.
    Prefix,
    HelpHint,
    Usage,
    MissingCommand,
    UnknownCommand,
    UnknownOption,
    OptionNotForCheck,
    RepeatedOption,
    MissingValue,
    BadSim,
    BadPipe,
    BadForwarding,
    BadSteps,
    BadFormat,
    SwitchWithValue,
    ExplainNeedsText,
    MoskarSwitches,
    MissingFile,
    ExtraFile,
    CannotRead,
    CannotWrite,
    StandardInput,
    RunIncomplete,
    OptionNotForBest,
    BestCycles,
    // The chart's exports (the drawn chart, the copied cells and the other
    // formats of the tool) and the tool's options that choose them.
    ExportTextColumn,
    ExportPlainTextTitle,
    ExportLegendStalled,
    ExportLegendFrozen,
    ChartOnlyNeedsExport,
    BestBadFormat,
    // The tool's language: a bad --lang value, a bad TESMARIN_LANG.
    BadLang,
    BadEnvironmentLang,
};

/// The language every text is shown in: Hungarian, the programs' own, or
/// English. The machine's notation is the same in both.
enum class Lang : std::uint8_t { Hu, En };

/// The two-letter code of `lang`, as `--lang`, TESMARIN_LANG and the saved
/// setting write it.
constexpr std::string_view LangCode(Lang lang) {
    switch (lang) {
    case Lang::Hu:
        return "hu";
    case Lang::En:
        return "en";
    }
    return "hu";
}

/// The language a code names ("hu" or "en", exactly), if any.
constexpr std::optional<Lang> LangFromCode(std::string_view code) {
    for (const Lang lang : {Lang::Hu, Lang::En})
        if (code == LangCode(lang))
            return lang;
    return std::nullopt;
}

struct TextEntry {
    TextId id;
    std::string_view hu;
    std::string_view en = {};
};

/// The catalogue, in TextId order.
inline constexpr TextEntry Catalogue[] = {
    {TextId::ErrorCaption, "HIBA"},
    {TextId::AppCaption, "Tesmarin"},
    {TextId::Format, "Formátum: Cél <- Forrás"},
    {TextId::StoreSourceExpression, "ST utasítás forrása nem lehet kifejezés"},
    {TextId::TypeErrorOperand1, "Típushiba:eredmény/operandus 1"},
    {TextId::TypeErrorOperand2, "Típushiba:eredmény/operandus 2"},
    {TextId::BadOperation, "Nem megengedett művelet"},
    {TextId::BadRegisterName, "Helytelen regiszternév"},
    {TextId::BadMemoryRef, "Helytelen memória hivatkozás"},
    {TextId::BadSymbol, "Helytelen szimbólum"},
    {TextId::LineTooLong, "Az utasítás legfeljebb 59 karakter lehet"},
    {TextId::ProgramFull, "Max. 8 utasítás vehető fel"},
    {TextId::MoveNeedsBoth, "Mozgatáshoz mindkét utasítást ki kell választani!"},
    {TextId::CannotOpen, "Nem sikerült megnyitni: "},
    {TextId::CannotSave, "Nem sikerült menteni: "},
    {TextId::PictureMissing, "Nem található a kép: "},
    {TextId::NoSuchFile, "nincs ilyen fájl vagy mappa"},
    {TextId::NoPermission, "nincs hozzá jogosultság"},
    {TextId::IsFolder, "ez egy mappa"},
    {TextId::NotRegularFile, "nem közönséges fájl"},
    {TextId::FileTooLarge, "nagyobb 64 MB-nál"},
    {TextId::FileSizeLimit, "elérte a megengedett legnagyobb fájlméretet"},
    {TextId::DiskFull, "nincs elég hely a lemezen"},
    {TextId::NameTooLong, "túl hosszú a fájlnév"},
    {TextId::ReadOnlyDisk, "a lemez csak olvasható"},
    {TextId::UnexpectedError, "Váratlan hiba: "},
    {TextId::OutOfMemory, "elfogyott a memória"},
    {TextId::UnknownError, "ismeretlen hiba"},
    {TextId::Registers, "Fixpontos regiszterek: R0~R15"},
    {TextId::FloatRegisters, "Lebegőpontos regiszterek: D0~D7"},
    {TextId::MemoryRef, "Memória hivatkozás: MEM[Rx+-állandó]"},
    {TextId::Operations, "Utasítások: + - *"},
    {TextId::NextInstruction, "Következő utasítás"},
    {TextId::New, "Új"},
    {TextId::Insert, "Beilleszt"},
    {TextId::Delete, "Töröl"},
    {TextId::Program, "Program"},
    {TextId::Load, "Betölt"},
    {TextId::Save, "Ment"},
    {TextId::DataDeps, "Adatfüggések"},
    {TextId::Determine, "Meghatároz"},
    {TextId::Forwarding, "Forwarding"},
    {TextId::Move, "Mozgasd"},
    {TextId::MoveAt, "-at"},
    {TextId::MoveInFront, "elé"},
    {TextId::OpenFilter, "Mentett programok (*.mmp);;Minden fájl(*.*)"},
    {TextId::SaveFilter, "Mentett programok (*.mmp)"},
    {TextId::ClockCycles, "CPU óraciklusok"},
    {TextId::Instruction, "Utasítás"},
    {TextId::Step, "Lépés"},
    {TextId::StepTip, "Egy óraciklus (F5)"},
    {TextId::ClearResult, "Eredmény törlése"},
    {TextId::ClearAll, "Mindent töröl"},
    {TextId::PipeType, "Pipe típus"},
    {TextId::SimplePipe, "Egyszerű"},
    {TextId::SplitFetchPipe, "Osztott IF"},
    {TextId::SpokenInstrEdit, "Következő utasítás"},
    {TextId::SpokenProgramMemo, "Program"},
    {TextId::SpokenDataDeps, "Adatfüggések"},
    {TextId::SpokenToMoveBox, "Mozgatandó utasítás"},
    {TextId::SpokenWhereToBox, "Cél utasítás"},
    {TextId::SpokenClockGrid, "CPU óraciklusok"},
    {TextId::SpokenINumGrid, "Utasítás"},
    {TextId::SpokenInstrGrid, "Utasítások fázisai"},
    {TextId::SpokenChartScroll, "Óraciklusok görgetése"},
    {TextId::SpokenFwdMemo, "Forwarding napló"},
    {TextId::SpokenPipeImage, "A pipeline rajza"},
    {TextId::HoldRawForwarded, "%1 vár: %A2 %2 értékét %3 adja, továbbítás %A4 %4 regiszterből."},
    {TextId::HoldRawRegisterFile,
     "%1 vár: %A2 %2 értékét %3 adja, a visszaírás után a regisztertömbből olvasható."},
    {TextId::HoldRawStore,
     "%1 vár: %3 tárolás (bázisregiszter: %2) még nem jutott túl %A4 %4 fokozaton."},
    {TextId::HoldWar, "%1 vár: %3 még nem olvasta ki %A2 %2 regisztert."},
    {TextId::HoldWaw, "%1 vár: %3 is %A2 %2 regiszterbe ír, és még nem érte el a MEM fokozatot."},
    {TextId::HoldOccupied, "%1 vár: %A4 %4 fokozatot %3 foglalja."},
    {TextId::HoldUntil, " (%A1 %1. ciklusig)"},
    {TextId::ExplainHeading, "Magyarázat:"},
    {TextId::StatsHeading, "Statisztika:"},
    {TextId::StatCycles, "Ciklusok"},
    {TextId::StatCyclesTotal, "Teljes futás"},
    {TextId::StatFetched, "Lehívott utasítások"},
    {TextId::StatFinished, "Befejezett utasítások"},
    {TextId::StatCpi, "CPI"},
    {TextId::StatRaw, "Várakozás RAW miatt"},
    {TextId::StatWar, "Várakozás WAR miatt"},
    {TextId::StatWaw, "Várakozás WAW miatt"},
    {TextId::StatOccupied, "Várakozás foglalt fokozat miatt"},
    {TextId::StatForwardings, "Továbbítások"},
    {TextId::StatWithForwarding, "Forwardinggal"},
    {TextId::StatWithoutForwarding, "Forwarding nélkül"},
    {TextId::StatOtherPipe, "Másik pipe típussal"},
    {TextId::CycleUnit, "ciklus"},
    {TextId::NoFigure, "–"},
    {TextId::StatusLine,
     "Ciklusok: %1 / %2 · Kész: %3 · CPI: %4 · RAW %5 · WAR %6 · WAW %7 · Foglalt %8 · "
     "Továbbítás: %9"},
    {TextId::StatusLineOther, " · %1: %2 ciklus"},
    {TextId::StatusLineOtherUnknown, " · %1: –"},
    {TextId::MenuFile, "&Fájl"},
    {TextId::MenuLoad, "&Betölt…"},
    {TextId::MenuSave, "&Ment…"},
    {TextId::MenuQuit, "&Kilépés"},
    {TextId::MenuRun, "F&uttatás"},
    {TextId::MenuDetermine, "&Meghatároz"},
    {TextId::MenuStep, "&Lépés"},
    {TextId::MenuStepBack, "Lépés &vissza"},
    {TextId::MenuRunToEnd, "Futtatás vé&gig"},
    {TextId::MenuClearResult, "&Eredmény törlése"},
    {TextId::MenuClearAll, "Mindent &töröl"},
    {TextId::MenuHelp, "&Súgó"},
    {TextId::MenuLegend, "&Jelmagyarázat"},
    {TextId::MenuAbout, "&Névjegy"},
    {TextId::LegendTitle, "Jelmagyarázat"},
    {TextId::LegendText,
     "IF, ID, EX, MEM, WB…: a fokozat, amelyben az utasítás abban a ciklusban van.\n"
     "A*: az utasítás adatfüggés miatt várakozik.\n"
     "F*: az utasítás befagyva áll, mert a következő fokozat foglalt.\n"
     "üres cella: az utasítás befejeződött.\n"
     "Egy cellára kattintva az állapotsor megmondja, miért vár az utasítás."},
    {TextId::AboutTitle, "Névjegy"},
    {TextId::AboutText, "Tesmarin %1\n\n"
                        "Varnel: ötfokozatú pipeline, forwardinggal vagy anélkül.\n"
                        "Moskar: pipeline szorzó- és összeadóegységgel."},
    {TextId::StatusNeedsDetermine, "A „Lépés” a „Meghatároz” gombra vár."},
    {TextId::StatusRunFinished, "A futás véget ért: %1 ciklus, CPI: %2."},
    {TextId::StatusRejectedLines, "Hibás sorok: %1."},
    {TextId::StatusUnreadLines, "Be nem olvasott sorok: %1."},
    {TextId::MenuEdit, "S&zerkesztés"},
    {TextId::MenuUndo, "&Visszavonás"},
    {TextId::MenuBestOrder, "&Legjobb sorrend…"},
    {TextId::MenuView, "&Nézet"},
    {TextId::MenuCompare, "&Összehasonlítás…"},
    {TextId::VerdictKept, "A program jelentése nem változott. Ciklusok: %1 → %2"},
    {TextId::VerdictReversed,
     "Figyelem: a mozgatás megfordította %A1 %1 → %2 %3függést (%4)%5: a program mást számol."},
    {TextId::VerdictMore, ", és még %1 függést"},
    {TextId::VerdictMemory, "memória"},
    {TextId::VerdictUndone, "Visszavonva. Ciklusok: %1 → %2"},
    {TextId::VerdictApplied,
     "A legjobb sorrend alkalmazva, a program jelentése nem változott. Ciklusok: %1 → %2"},
    {TextId::BestTitle, "Legjobb sorrend"},
    {TextId::BestCurrent, "Mostani sorrend: %1 ciklus"},
    {TextId::BestFound, "Legjobb sorrend: %1 ciklus"},
    {TextId::BestAlready, "A mostani sorrend már a legjobb: %1 ciklus."},
    {TextId::BestOrders, "%1 sorrend tartja meg a program jelentését."},
    {TextId::BestApply, "&Alkalmaz"},
    {TextId::BestCancel, "&Mégse"},
    {TextId::CompareTitle, "Összehasonlítás"},
    {TextId::CompareWhat, "&Mit hasonlítson össze:"},
    {TextId::CompareForwarding, "Forwarding nélkül / forwardinggal"},
    {TextId::ComparePipe, "Egyszerű / osztott IF"},
    {TextId::CompareOrder, "Mostani / legjobb sorrend"},
    {TextId::CompareCurrentOrder, "Mostani sorrend"},
    {TextId::CompareBestOrder, "Legjobb sorrend"},
    {TextId::CompareNoProgram, "Nincs még program."},
    {TextId::BestClose, "&Bezárás"},
    {TextId::SpokenBestCurrentList, "A mostani sorrend utasításai"},
    {TextId::SpokenBestFoundList, "A legjobb sorrend utasításai"},
    {TextId::MenuExport, "&Exportálás…"},
    {TextId::MenuPrint, "&Nyomtatás…"},
    {TextId::MenuCopy, "&Másolás"},
    {TextId::ExportTitle, "Exportálás"},
    {TextId::ExportPng, "PNG kép"},
    {TextId::ExportSvg, "SVG rajz"},
    {TextId::ExportPdf, "PDF dokumentum"},
    {TextId::ExportCsv, "CSV táblázat"},
    {TextId::ExportHtml, "HTML oldal"},
    {TextId::ExportLatex, "LaTeX dokumentum"},
    {TextId::ExportMarkdown, "Markdown szöveg"},
    {TextId::StatusExported, "Exportálva: "},
    {TextId::PrintTitle, "Nyomtatás"},
    {TextId::CannotPrint, "Nem sikerült nyomtatni."},
    {TextId::MenuLanguage, "Nyelv / &Language", "Nyelv / &Language"},
    {TextId::MenuHungarian, "&Magyar", "&Magyar"},
    {TextId::MenuEnglish, "&English", "&English"},
    {TextId::RunDepsHeading, "Adatfüggések:"},
    {TextId::RunLogHeading, "Forwarding napló:"},
    {TextId::Prefix, "tesmarin: "},
    {TextId::HelpHint, " (súgó: tesmarin --help)"},
    {TextId::Usage,
     "Használat:\n"
     "  tesmarin run [--sim varnel|moskar] [--pipe simple|split] [--forwarding on|off]\n"
     "               [--steps N] [--format text|json|csv|markdown|html|latex|svg]\n"
     "               [--explain] [--chart-only] FÁJL\n"
     "  tesmarin check [--sim varnel|moskar] FÁJL\n"
     "  tesmarin best [--sim varnel|moskar] [--pipe simple|split] [--forwarding on|off]\n"
     "                [--format text|json] FÁJL\n"
     "\n"
     "A FÁJL egy program (.mmp), \"-\" esetén a szabványos bemenet.\n"
     "run    betölti a programot, egyszer meghatározza a függéseket, majd N-szer lép;\n"
     "       N nélkül addig, amíg minden utasítás végig nem ér (legfeljebb 300 lépés).\n"
     "       Alapértelmezés: --sim varnel --pipe simple --forwarding on --format text.\n"
     "       A moskar mindig forwardingot használ, nincs --pipe és --forwarding kapcsolója.\n"
     "       --explain (csak szöveges kimenettel): a napló után kiírja, miért vár\n"
     "       egy-egy utasítás (ciklus, majd sor szerint), és a futás statisztikáját.\n"
     "       csv, markdown, html, latex, svg: a diagram az utasítások szövegével,\n"
     "       alatta a függések, a napló és a statisztika; --chart-only esetén csak\n"
     "       a diagram.\n"
     "check  soronként kiírja a hibás sorokat: \"sorszám: üzenet\".\n"
     "best   megkeresi a legjobb sorrendet: a program jelentését megtartó sorrendek\n"
     "       közül a legkevesebb ciklusút. A szabványos kimenetre programfájlként írja,\n"
     "       a ciklusok számát előtte és utána a szabványos hibakimenetre.\n"
     "\n"
     "Kilépési kód: 0 rendben, 1 a check hibás sort talált, 2 hibás parancssor vagy\n"
     "olvashatatlan fájl, 3 a futás 300 lépés után sem ért véget.\n"},
    {TextId::MissingCommand, "hiányzik a parancs (run, check vagy best)"},
    {TextId::UnknownCommand, "ismeretlen parancs (run, check vagy best): "},
    {TextId::UnknownOption, "ismeretlen kapcsoló: "},
    {TextId::OptionNotForCheck, "a check parancs csak a --sim kapcsolót ismeri: "},
    {TextId::RepeatedOption, "többször megadott kapcsoló: "},
    {TextId::MissingValue, "hiányzik a kapcsoló értéke: "},
    {TextId::BadSim, "a --sim értéke varnel vagy moskar lehet: "},
    {TextId::BadPipe, "a --pipe értéke simple vagy split lehet: "},
    {TextId::BadForwarding, "a --forwarding értéke on vagy off lehet: "},
    {TextId::BadSteps, "a --steps értéke 1 és 10000 közötti egész szám lehet: "},
    {TextId::BadFormat,
     "a --format értéke text, json, csv, markdown, html, latex vagy svg lehet: "},
    {TextId::SwitchWithValue, "ennek a kapcsolónak nincs értéke: "},
    {TextId::ExplainNeedsText, "az --explain csak a run parancs szöveges kimenetéhez kérhető"},
    {TextId::MoskarSwitches,
     "a moskar mindig forwardingot használ, nincs --pipe és --forwarding kapcsolója"},
    {TextId::MissingFile, "hiányzik a program fájl neve"},
    {TextId::ExtraFile, "egynél több fájl: "},
    {TextId::CannotRead, "Nem sikerült beolvasni: "},
    {TextId::CannotWrite, "Nem sikerült kiírni az eredményt"},
    {TextId::StandardInput, "szabványos bemenet"},
    {TextId::RunIncomplete, "a futás 300 lépés után sem fejeződött be, itt megállt"},
    {TextId::OptionNotForBest, "a best parancs nem ismeri ezt a kapcsolót: "},
    {TextId::BestCycles, "Ciklusok: %1 → %2"},
    {TextId::ExportTextColumn, "Utasítás szövege"},
    {TextId::ExportPlainTextTitle, "Szöveg"},
    {TextId::ExportLegendStalled, "A*: az utasítás adatfüggés miatt várakozik"},
    {TextId::ExportLegendFrozen, "F*: befagyva áll, mert a következő fokozat foglalt"},
    {TextId::ChartOnlyNeedsExport,
     "a --chart-only csak a run parancs csv, markdown, html, latex és svg kimenetéhez kérhető"},
    {TextId::BestBadFormat, "a best parancs --format értéke text vagy json lehet: "},
    {TextId::BadLang, "a --lang értéke hu vagy en lehet: "},
    {TextId::BadEnvironmentLang, "a TESMARIN_LANG környezeti változó értéke hu vagy en lehet: "},
};

constexpr bool CatalogueInIdOrder() {
    std::size_t k = 0;
    for (const TextEntry& entry : Catalogue)
        if (static_cast<std::size_t>(entry.id) != k++)
            return false;
    return true;
}
static_assert(CatalogueInIdOrder(), "every id has its one entry, in the order of TextId");

/// The text of `id` in `lang`.
constexpr std::string_view Text(TextId id, Lang lang = Lang::Hu) {
    const TextEntry& entry = Catalogue[static_cast<std::size_t>(id)];
    return lang == Lang::En ? entry.en : entry.hu;
}

/// Whether `text` states `number` in decimal digits, not as part of a longer
/// number; a limit's message is checked against the constant it states.
constexpr bool StatesNumber(std::string_view text, long long number) {
    char digits[24] = {};
    std::size_t length = 0;
    do {
        digits[length++] = static_cast<char>('0' + number % 10);
        number /= 10;
    } while (number > 0);
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    for (std::size_t at = 0; at + length <= text.size(); ++at) {
        bool same = true;
        for (std::size_t k = 0; k < length; ++k)
            same = same && text[at + k] == digits[length - 1 - k];
        const bool alone = (at == 0 || !isDigit(text[at - 1])) &&
                           (at + length == text.size() || !isDigit(text[at + length]));
        if (same && alone)
            return true;
    }
    return false;
}

} // namespace tesmarin
