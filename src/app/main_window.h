#pragma once
#include <QMainWindow>

namespace cwr::app {

// The application window "主程序": menu, splash area, charts and report panes.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
};

}  // namespace cwr::app
