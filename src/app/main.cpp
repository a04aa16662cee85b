#include <QApplication>

#include "app/main_window.h"
#include "app/qt_translations.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    cwr::app::InstallQtTranslations(app);
    cwr::app::MainWindow window;
    window.show();
    return app.exec();
}
