// Every caption and message the shared editor shows, as UTF-8 text.
#pragma once

#include <string_view>

namespace tesmarin::texts {

inline constexpr std::string_view ErrorCaption = "HIBA";
inline constexpr std::string_view AppCaption = "Tesmarin";

inline constexpr std::string_view Format = "Formátum: Cél <- Forrás";
inline constexpr std::string_view StoreSourceExpression = "ST utasítás forrása nem lehet kifejezés";
inline constexpr std::string_view TypeErrorOperand1 = "Típushiba:eredmény/operandus 1";
inline constexpr std::string_view TypeErrorOperand2 = "Típushiba:eredmény/operandus 2";
inline constexpr std::string_view BadOperation = "Nem megengedett művelet";
inline constexpr std::string_view BadRegisterName = "Helytelen regiszternév";
inline constexpr std::string_view BadMemoryRef = "Helytelen memória hivatkozás";
inline constexpr std::string_view BadSymbol = "Helytelen szimbólum";
inline constexpr std::string_view LineTooLong = "Az utasítás legfeljebb 59 karakter lehet";
inline constexpr std::string_view ProgramFull = "Max. 8 utasítás vehető fel";
inline constexpr std::string_view MoveNeedsBoth =
    "Mozgatáshoz mindkét utasítást ki kell választani!";
inline constexpr std::string_view CannotOpen = "Nem sikerült megnyitni: ";
inline constexpr std::string_view CannotSave = "Nem sikerült menteni: ";
inline constexpr std::string_view PictureMissing = "Nem található a kép: ";

// Why a file could not be opened, read or written, after "…: ".
inline constexpr std::string_view NoSuchFile = "nincs ilyen fájl vagy mappa";
inline constexpr std::string_view NoPermission = "nincs hozzá jogosultság";
inline constexpr std::string_view IsFolder = "ez egy mappa";

} // namespace tesmarin::texts
