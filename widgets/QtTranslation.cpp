/*
 * Loads a translation catalogue and installs it only if loading succeeded.
 */
#include "QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace tesmarin::ui {

bool InstallQtHungarian(QTranslator& translator) {
    if (!translator.load(QStringLiteral("qtbase_hu"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    // Qt doesn't take ownership: the caller keeps the translator alive.
    return QCoreApplication::installTranslator(&translator);
}

} // namespace tesmarin::ui
