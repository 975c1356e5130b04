// Qt's own texts in a Hungarian program: the file dialogs' buttons, columns
// and messages and the message boxes' buttons come from Qt's Hungarian
// translation, installed with Qt's translations.
#pragma once

class QTranslator;

namespace tesmarin::ui {

/// Loads Qt's Hungarian translation from Qt's translations folder into
/// `translator` and installs it for the application; false when it is not
/// there, and Qt's texts stay English.
bool InstallQtHungarian(QTranslator& translator);

} // namespace tesmarin::ui
