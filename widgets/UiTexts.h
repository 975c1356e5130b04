// Every caption the two programs' windows show, as UTF-8 text. The messages
// the core shows live in model/Texts.h.
#pragma once

namespace tesmarin::ui::texts {

// The editor frame.
inline constexpr char Registers[] = "Fixpontos regiszterek: R0~R15";
inline constexpr char FloatRegisters[] = "Lebegőpontos regiszterek: D0~D7";
inline constexpr char MemoryRef[] = "Memória hivatkozás: MEM[Rx+-állandó]";
inline constexpr char Operations[] = "Utasítások: + - *";
inline constexpr char NextInstruction[] = "Következő utasítás";
inline constexpr char New[] = "Új";
inline constexpr char Insert[] = "Beilleszt";
inline constexpr char Delete[] = "Töröl";
inline constexpr char Program[] = "Program";
inline constexpr char Load[] = "Betölt";
inline constexpr char Save[] = "Ment";
inline constexpr char DataDeps[] = "Adatfüggések";
inline constexpr char Determine[] = "Meghatároz";
inline constexpr char Forwarding[] = "Forwarding";
inline constexpr char Move[] = "Mozgasd";
inline constexpr char MoveAt[] = "-at";
inline constexpr char MoveInFront[] = "elé";

// The file dialogs.
inline constexpr char OpenFilter[] = "Mentett programok (*.mmp);;Minden fájl(*.*)";
inline constexpr char SaveFilter[] = "Mentett programok (*.mmp)";

// The chart frame.
inline constexpr char ClockCycles[] = "CPU óraciklusok";
inline constexpr char Instruction[] = "Utasítás";
inline constexpr char Step[] = "Lépés";
inline constexpr char StepTip[] = "Egy óraciklus (F5)";

// The main windows.
inline constexpr char WindowCaption[] = "Tesmarin";
inline constexpr char ClearResult[] = "Eredmény törlése";
inline constexpr char ClearAll[] = "Mindent töröl";
inline constexpr char PipeType[] = "Pipe típus";
inline constexpr char SimplePipe[] = "Egyszerű";
inline constexpr char SplitFetchPipe[] = "Osztott IF";

// What a screen reader says for a control whose caption does not name it.
namespace spoken {
inline constexpr char InstrEdit[] = "Következő utasítás";
inline constexpr char ProgramMemo[] = "Program";
inline constexpr char DataDeps[] = "Adatfüggések";
inline constexpr char ToMoveBox[] = "Mozgatandó utasítás";
inline constexpr char WhereToBox[] = "Cél utasítás";
inline constexpr char ClockGrid[] = "CPU óraciklusok";
inline constexpr char INumGrid[] = "Utasítás";
inline constexpr char InstrGrid[] = "Utasítások fázisai";
inline constexpr char ChartScroll[] = "Óraciklusok görgetése";
inline constexpr char FwdMemo[] = "Forwarding napló";
inline constexpr char PipeImage[] = "A pipeline rajza";
} // namespace spoken

} // namespace tesmarin::ui::texts
