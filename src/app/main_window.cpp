#include "app/main_window.h"

namespace cwr::app {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName("Frmmain");
    setWindowTitle(QStringLiteral("主程序"));
    resize(1000, 750);
}

}  // namespace cwr::app
