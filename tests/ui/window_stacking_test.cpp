// Windows over windows, with the real message boxes: a message stands over the
// window it was raised from and is modal to it, even when that window stays on
// top of the others; the tool windows first open over the main window and
// afterwards where the user left them.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "app/main_window.h"
#include "ui/constants_window.h"
#include "ui/parameter_dialog.h"
#include "ui_test_support.h"

using namespace cwr;
using namespace cwr::uitest;

namespace {

struct SeenBox {
    QString text;
    QWidget* parent = nullptr;
    Qt::WindowModality modality = Qt::NonModal;
    bool onTop = false;
};

// Runs action, which opens a message box and waits in it; reads the box once
// it is showing and closes it with OK.
SeenBox WhileABoxIsOpen(const std::function<void()>& action) {
    SeenBox seen;
    bool closed = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || closed) return;
        seen.text = box->text();
        seen.parent = box->parentWidget();
        seen.modality = box->windowModality();
        seen.onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        closed = true;
        box->button(QMessageBox::Ok)->click();
    });
    poll.start();
    QTimer::singleShot(5000, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->reject();
    });
    action();
    return seen;
}

struct Window {
    app::MainWindow main;  // with its real message boxes
    Window() {
        main.setSaveChooser([](const app::SaveDialogSetup&) { return QString(); });
        main.resize(1000, 750);
        main.move(40, 30);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
    }
    void trigger(const char* name) { main.findChild<QAction*>(name)->trigger(); }
    QWidget* dialog() { return main.parameterDialog(); }
    template <typename W>
    W* d(const char* name) {
        return Find<W>(dialog(), name);
    }
};

}  // namespace

class WindowStackingTest : public QObject {
    Q_OBJECT
  private slots:
    void dialogMessagesStandOverTheDialog();
    void constantsRefusalStandsOverTheConstantsWindow();
    void toolWindowsOpenOverTheMainWindowThenStayPut();
};

void WindowStackingTest::dialogMessagesStandOverTheDialog() {
    Window win;
    win.trigger("option");
    QWidget* dialog = win.dialog();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // The one-span refusal at 16000 cm.
    Choose(win.d<QComboBox>("C1"), "6");
    const SeenBox oneSpan =
        WhileABoxIsOpen([&] { QVERIFY(ClickItem(win.d<QListWidget>("C2"), "1")); });
    QCOMPARE(oneSpan.text, QStringLiteral("桥过长，不宜选一跨"));
    QCOMPARE(oneSpan.parent, dialog);
    QCOMPARE(oneSpan.modality, Qt::WindowModal);
    QVERIFY(oneSpan.onTop);
    // A span count that is no number, refused at OK: the dialog stays.
    win.d<QTabBar>("TabStrip1")->setCurrentIndex(1);
    Type(win.d<QLineEdit>("T2"), "x");
    QVERIFY(ClickItem(win.d<QListWidget>("C3"), "1200", true));
    const SeenBox count = WhileABoxIsOpen([&] { Press(win.d<QPushButton>("Comok")); });
    QCOMPARE(count.text, QStringLiteral("跨数应为1到1000之间的整数"));
    QCOMPARE(count.parent, dialog);
    QCOMPARE(count.modality, Qt::WindowModal);
    QVERIFY(dialog->isVisible());
    // A message of the main window's own stands over the main window.
    const SeenBox own = WhileABoxIsOpen([&] { win.trigger("exportPdf"); });
    QCOMPARE(own.parent, &win.main);
    QVERIFY(own.onTop);
}

void WindowStackingTest::constantsRefusalStandsOverTheConstantsWindow() {
    Window win;
    win.trigger("constants");
    auto* constants = win.main.findChild<ui::ConstantsWindow*>("Fconst");
    QVERIFY(constants && constants->isVisible());
    Type(Find<QLineEdit>(constants, "spanTwoEF"), "0");
    win.trigger("option");
    win.d<QTabBar>("TabStrip1")->setCurrentIndex(1);
    QVERIFY(ClickItem(win.d<QListWidget>("C3"), "1200", true));
    const SeenBox refusal = WhileABoxIsOpen([&] { Press(win.d<QPushButton>("Comok")); });
    QVERIFY2(refusal.text.startsWith(QStringLiteral("计算常数无效")), qPrintable(refusal.text));
    QCOMPARE(refusal.parent, constants);
    QCOMPARE(refusal.modality, Qt::WindowModal);
    QVERIFY(refusal.onTop);
    QVERIFY(win.dialog()->isVisible());  // refused: the dialog and its list stay
    QCOMPARE(Items(win.d<QListWidget>("L3")), QStringList{"1200"});
    // With the constants window closed, the refusal stands over the dialog.
    constants->hide();
    const SeenBox again = WhileABoxIsOpen([&] { Press(win.d<QPushButton>("Comok")); });
    QCOMPARE(again.parent, win.dialog());
}

void WindowStackingTest::toolWindowsOpenOverTheMainWindowThenStayPut() {
    Window win;
    const QPoint middle = win.main.frameGeometry().center();
    win.trigger("option");
    QWidget* dialog = win.dialog();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QVERIFY2((dialog->frameGeometry().center() - middle).manhattanLength() < 40,
             "the dialog opens over the middle of the main window");
    dialog->move(70, 80);
    const QPoint put = dialog->pos();
    Press(win.d<QPushButton>("Comno"));
    win.trigger("compute");
    QCOMPARE(dialog->pos(), put);

    win.trigger("constants");
    auto* constants = win.main.findChild<ui::ConstantsWindow*>("Fconst");
    QVERIFY(QTest::qWaitForWindowExposed(constants));
    QVERIFY((constants->frameGeometry().center() - middle).manhattanLength() < 40);
}

QTEST_MAIN(WindowStackingTest)
#include "window_stacking_test.moc"
