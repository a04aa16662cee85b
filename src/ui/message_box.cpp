#include "ui/message_box.h"

#include <QPointer>

namespace cwr::ui {

ShowMessage StandardMessageBox(QWidget* parent) {
    QPointer<QWidget> owner(parent);
    return [owner](QMessageBox::Icon icon, const QString& title, const QString& text) {
        QMessageBox box(icon, title, text, QMessageBox::Ok, owner.data());
        box.exec();
    };
}

}  // namespace cwr::ui
