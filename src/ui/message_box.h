#pragma once
// Message boxes go through a replaceable function, so that tests can record
// them instead of opening a window that waits for a click.
#include <QMessageBox>
#include <QString>
#include <functional>

class QWidget;

namespace cwr::ui {

// The title of the program's messages: its name, as the menu entry shows it.
inline QString MessageTitle() {
    return QStringLiteral("桥上无缝线路计算");
}

using ShowMessage =
    std::function<void(QMessageBox::Icon icon, const QString& title, const QString& text)>;

// A message box with one OK button, a child of owner (the dialog or window the
// message is raised from): stacked above it and modal to it.
QMessageBox* MakeMessageBox(QWidget* owner, QMessageBox::Icon icon, const QString& title,
                            const QString& text);

// Shows MakeMessageBox(parent, ...) and waits for its OK.
ShowMessage StandardMessageBox(QWidget* parent);

}  // namespace cwr::ui
