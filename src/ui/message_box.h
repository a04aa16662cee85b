#pragma once
// Message boxes go through a replaceable function, so that tests can record
// them instead of opening a window that waits for a click.
#include <QMessageBox>
#include <QString>
#include <functional>

class QWidget;

namespace cwr::ui {

using ShowMessage =
    std::function<void(QMessageBox::Icon icon, const QString& title, const QString& text)>;

// A modal message box with one OK button over parent.
ShowMessage StandardMessageBox(QWidget* parent);

}  // namespace cwr::ui
