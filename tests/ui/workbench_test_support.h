#pragma once
// The main window driven for the workbench's tests: the Save As dialog, the
// folder chooser and the message boxes answered by the test, and the shipped
// example projects.
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QUndoStack>
#include <QtTest>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "ui/workbench.h"
#include "ui_test_support.h"

namespace cwr::uitest {

inline QString Example(const char* name) {
    return QStringLiteral(CWR_EXAMPLES_DIR "/") + QString::fromLatin1(name);
}

inline std::string Bytes(const QString& path) {
    std::ifstream in(path.toStdString(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Window {
    app::MainWindow main;
    std::vector<ShownMessage> messages;
    QString saveAs;  // what the Save As dialog answers
    int saveDialogs = 0;
    QString folder;  // what the folder chooser answers
    Window() {
        main.setMessageBox(
            [this](QMessageBox::Icon icon, const QString& title, const QString& text) {
                messages.push_back({icon, title, text});
            });
        main.setSaveChooser([this](const app::SaveDialogSetup&) {
            ++saveDialogs;
            return saveAs;
        });
        main.setFolderChooser([this](const QString&) { return folder; });
        main.resize(1280, 900);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
    }
    ~Window() {
        // Nothing modified is left behind to ask about.
        if (auto* wb = main.workbench()) wb->undoStack()->setClean();
    }
    void trigger(const char* name) {
        auto* action = main.findChild<QAction*>(QString::fromLatin1(name));
        if (!action) qFatal("no action %s", name);
        action->trigger();
    }
    ui::Workbench* wb() { return main.workbench(); }
    template <typename W>
    W* w(const char* name) {
        return Find<W>(&main, name);
    }
    // Waits for the complete analysis of the project as it is now.
    bool WaitFull() {
        return QTest::qWaitFor([this] { return wb()->FullResults() != nullptr; }, 60000);
    }
};

// Answers the next message box with the given button when it opens.
inline void AnswerNextQuestion(QMessageBox::StandardButton button, QString* text = nullptr) {
    QTimer::singleShot(0, [button, text] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) qFatal("no question shown");
        if (text) *text = box->text();
        box->button(button)->click();
    });
}

inline void EditCell(QTableWidget* table, int row, int column, const QString& text) {
    table->item(row, column)->setText(text);  // as the cell editor commits it
}

}  // namespace cwr::uitest
