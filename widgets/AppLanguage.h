// The language both programs' windows speak, chosen in "Nézet" → "Nyelv /
// Language": read once at start from TESMARIN_LANG, else from the choice
// saved at the last switch, else Hungarian; saved again at every switch. Qt's
// own texts (the file dialogs, the boxes' buttons) follow it: Qt's Hungarian
// translation is installed while the windows speak Hungarian.
#pragma once

#include "model/Texts.h"

#include <QTranslator>
#include <memory>
#include <optional>

class QSettings;

namespace tesmarin::ui {

/// The setting's key; its value is the language's code ("hu", "en").
inline constexpr char LanguageKey[] = "language";

class AppLanguage {
public:
    /// Over the settings both programs share in the user's settings folder
    /// (organisation and application "Tesmarin").
    AppLanguage();
    ~AppLanguage();

    /// The language to start in, read once: TESMARIN_LANG when it names a
    /// language, then the saved choice, then Hungarian (an unknown value is
    /// passed over). Qt's texts follow it.
    Lang Start();
    /// The student chose `lang`: Qt's texts follow it, and it is saved for
    /// the next start.
    void Choose(Lang lang);

private:
    void FollowQt(Lang lang);

    std::unique_ptr<QSettings> m_settings;
    QTranslator m_qtHungarian;
    std::optional<bool> m_loaded; ///< whether the translation was found, once looked for
    bool m_installed = false;
};

} // namespace tesmarin::ui
