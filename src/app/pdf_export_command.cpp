#include "app/main_window.h"

namespace cwr::app {

// Not built yet.
void MainWindow::ExportPdf() {}

}  // namespace cwr::app
