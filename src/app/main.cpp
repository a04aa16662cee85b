#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>

#include "app/main_window.h"
#include "app/qt_translations.h"

namespace {

// --help and --version are answered before the window system is opened, so
// they work on a machine without a display.
void AnswerCommandLine(int argc, char** argv) {
    QCoreApplication probe(argc, argv);
    QCoreApplication::setApplicationName("cwr-bridge");
    QCoreApplication::setApplicationVersion(CWR_VERSION);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "桥上无缝线路伸缩力、挠曲力计算 (continuous welded rail on multi-span bridges)");
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    // Other options (Qt's own, such as -platform) are left to QApplication.
    parser.parse(QCoreApplication::arguments());
    if (parser.isSet(help)) parser.showHelp();  // both exit the process
    if (parser.isSet(version)) parser.showVersion();
}

}  // namespace

int main(int argc, char** argv) {
    AnswerCommandLine(argc, argv);
    QApplication app(argc, argv);
    QApplication::setOrganizationName("cwr-bridge");  // where the recent projects are kept
    QApplication::setApplicationName("cwr-bridge");
    QApplication::setApplicationVersion(CWR_VERSION);
    QApplication::setDesktopFileName("org.cwrbridge.CwrBridge");
    QApplication::setWindowIcon(QIcon(":/icons/cwr-bridge.svg"));
    cwr::app::InstallQtTranslations(app);
    cwr::app::MainWindow window;
    window.show();
    return app.exec();
}
