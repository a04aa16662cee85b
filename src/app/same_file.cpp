/*
 * Compares two paths by the file they resolve to. An empty path, a missing file or any filesystem
 * error gives false.
 */
#include "app/same_file.h"

#include <QFile>
#include <filesystem>
#include <system_error>

namespace cwr::app {

bool SameFile(const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty()) return false;
    std::error_code ec;
    return std::filesystem::equivalent(QFile::encodeName(a).toStdString(),
                                       QFile::encodeName(b).toStdString(), ec);
}

}  // namespace cwr::app
