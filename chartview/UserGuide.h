// Where the windows find the user's guide: the web page of the window's
// language in the installation's documentation folder (found relative to the
// program, as its pictures are, then at the folder it was configured for), or,
// when no copy is installed, the same page beside the web version of the
// programs.
#pragma once

#include "model/Texts.h"

#include <QString>
#include <QStringList>
#include <QUrl>

namespace tesmarin::ui {

/// The folders searched for the guide, in order.
QStringList StandardGuideDirs();

/// The name of the guide's page in `lang`.
QString GuideFileName(Lang lang);

/// The guide in `lang`: the first of `dirs` that holds its page, otherwise
/// that page at `pageAddress`, the web version's folder.
QUrl GuideAddress(Lang lang, const QStringList& dirs, const QString& pageAddress);

} // namespace tesmarin::ui
