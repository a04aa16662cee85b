#pragma once
// The main window with its Save As dialog and message boxes replaced by
// scripted answers, so tests open no window of their own and can read what
// the program would have asked and shown.
#include <QMessageBox>
#include <QTemporaryDir>
#include <vector>

#include "app/main_window.h"
#include "ui_test_support.h"

namespace cwr::uitest {

struct ScriptedMainWindow {
    app::MainWindow main;
    std::vector<ShownMessage> messages;
    std::vector<app::SaveDialogSetup> setups;
    QString answer;  // what the Save As dialog returns; empty = cancelled
    QTemporaryDir dir;

    ScriptedMainWindow() {
        main.setMessageBox(
            [this](QMessageBox::Icon icon, const QString& title, const QString& text) {
                messages.push_back({icon, title, text});
            });
        main.setSaveChooser([this](const app::SaveDialogSetup& setup) {
            setups.push_back(setup);
            return answer;
        });
    }
    QString path(const QString& name) const { return dir.filePath(name); }
};

}  // namespace cwr::uitest
