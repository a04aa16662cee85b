/*
 * Centres a tool window on another widget's frame, then clamps it into that screen's free area,
 * pinning it to the left or top edge where it is larger than that area.
 */
#include "ui/window_placement.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace cwr::ui {

void PlaceOver(QWidget* window, QWidget* over) {
    // Sized first, so that the centring uses its laid-out size.
    window->adjustSize();
    QRect placed(QPoint(0, 0), window->size());
    placed.moveCenter(over->frameGeometry().center());
    if (QScreen* screen = over->screen()) {
        const QRect free = screen->availableGeometry();
        placed.moveLeft(std::clamp(placed.left(), free.left(),
                                   std::max(free.left(), free.right() - placed.width())));
        placed.moveTop(std::clamp(placed.top(), free.top(),
                                  std::max(free.top(), free.bottom() - placed.height())));
    }
    window->move(placed.topLeft());
}

}  // namespace cwr::ui
