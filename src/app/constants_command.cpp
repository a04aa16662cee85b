#include "app/main_window.h"

namespace cwr::app {

// Not built yet.
void MainWindow::OpenConstantsWindow() {}

}  // namespace cwr::app
