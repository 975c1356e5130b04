/*
 * Finds the user's guide by trying the local folders in order and falling back to a web address
 * built from the same page name.
 */
#include "UserGuide.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tesmarin::ui {

QStringList StandardGuideDirs() {
    const QString programDir = QCoreApplication::applicationDirPath();
    return {QDir::cleanPath(programDir + QStringLiteral("/../share/doc/tesmarin")),
            QStringLiteral(TESMARIN_DOC_DIR)};
}

QString GuideFileName(Lang lang) {
    return lang == Lang::En ? QStringLiteral("guide.en.html") : QStringLiteral("guide.html");
}

QUrl GuideAddress(Lang lang, const QStringList& dirs, const QString& pageAddress) {
    const QString name = GuideFileName(lang);
    for (const QString& dir : dirs) {
        const QFileInfo page(QDir(dir).filePath(name));
        if (page.isFile())
            return QUrl::fromLocalFile(page.absoluteFilePath());
    }
    QString folder = pageAddress;
    // The slash is added when absent, so "docs" and "docs/" both lead to "docs/guide.html".
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return QUrl(folder + name);
}

} // namespace tesmarin::ui
