/*
 * Finds the examples folder: the installed path relative to the executable first, then the
 * build-time source path, taking the first holding at least one .json file, else empty.
 */
#include "app/examples_folder.h"

#include <QCoreApplication>
#include <QDir>

namespace cwr::app {

QString ExamplesFolder() {
    const QString installed =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../share/cwr-bridge/examples");
    for (const QString& folder : {installed, QStringLiteral(CWR_SOURCE_EXAMPLES_DIR)}) {
        const QDir dir(folder);
        if (dir.exists() && !dir.entryList({QStringLiteral("*.json")}, QDir::Files).isEmpty())
            return dir.canonicalPath();
    }
    return {};
}

}  // namespace cwr::app
