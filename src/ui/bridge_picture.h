#pragma once
#include <QPixmap>
#include <QSize>

namespace cwr::ui {

// A side view of a multi-span simply supported beam bridge with the two rails
// running over it from embankment to embankment, drawn at the given size.
QPixmap DrawBridgePicture(QSize size, int spanCount);

}  // namespace cwr::ui
