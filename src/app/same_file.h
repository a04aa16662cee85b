#pragma once
// Whether an export would land on the project's own file.
#include <QString>

namespace cwr::app {

// Whether two paths name one file: by path, through a link or as a hard link.
bool SameFile(const QString& a, const QString& b);

}  // namespace cwr::app
