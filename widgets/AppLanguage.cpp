/*
 * Turns a language choice into a stored code and an installed or removed Qt translator. Start and
 * Choose both go through FollowQt, which compares the wanted state with m_installed. Choose also
 * writes the setting, while Start leaves it as it was.
 */
#include "AppLanguage.h"

#include "QtTranslation.h"

#include <QCoreApplication>
#include <QSettings>

namespace tesmarin::ui {

namespace {

/// The language a code names, "hu" or "en" exactly; none for anything else.
std::optional<Lang> LanguageOfCode(const QString& code) {
    return LangFromCode(code.toStdString());
}

} // namespace

AppLanguage::AppLanguage()
    : m_settings(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                             QStringLiteral("Tesmarin"),
                                             QStringLiteral("Tesmarin"))) {}

AppLanguage::~AppLanguage() {
    if (m_installed)
        QCoreApplication::removeTranslator(&m_qtHungarian);
}

Lang AppLanguage::Start() {
    // With TESMARIN_LANG set to "de" and "en" saved, this lookup gives none and the next one gives
    // English.
    std::optional<Lang> lang = LanguageOfCode(qEnvironmentVariable("TESMARIN_LANG"));
    if (!lang)
        lang = LanguageOfCode(m_settings->value(QLatin1String(LanguageKey)).toString());
    const Lang start = lang.value_or(Lang::Hu);
    FollowQt(start);
    return start;
}

void AppLanguage::Choose(Lang lang) {
    FollowQt(lang);
    const std::string_view code = LangCode(lang);
    m_settings->setValue(QLatin1String(LanguageKey),
                         QString::fromLatin1(code.data(), static_cast<qsizetype>(code.size())));
    m_settings->sync();
}

void AppLanguage::FollowQt(Lang lang) {
    const bool wanted = lang == Lang::Hu;
    // Choosing the same language again ends here, so the translator is not installed twice.
    if (wanted == m_installed)
        return;
    if (!wanted) {
        m_installed = !QCoreApplication::removeTranslator(&m_qtHungarian);
        return;
    }
    // Without the translation Qt's texts stay English, as they are without it.
    if (!m_loaded)
        m_loaded = InstallQtHungarian(m_qtHungarian);
    else if (*m_loaded)
        QCoreApplication::installTranslator(&m_qtHungarian);
    // After a failed search both flags hold false, so a later switch to Hungarian gets here
    // without searching again.
    m_installed = *m_loaded;
}

} // namespace tesmarin::ui
