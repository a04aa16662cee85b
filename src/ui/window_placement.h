#pragma once
// Where a tool window first appears: over the middle of the main window and
// wholly on its screen. Later openings keep where the user put it.
class QWidget;

namespace cwr::ui {

void PlaceOver(QWidget* window, QWidget* over);

}  // namespace cwr::ui
