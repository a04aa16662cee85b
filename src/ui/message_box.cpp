#include "ui/message_box.h"

#include <QPointer>

namespace cwr::ui {

QMessageBox* MakeMessageBox(QWidget* owner, QMessageBox::Icon icon, const QString& title,
                            const QString& text) {
    auto* box = new QMessageBox(icon, title, text, QMessageBox::Ok, owner);
    // Modal to the window that raised it, and above it even when that window
    // stays on top of the others (the study dialog, the constants window).
    box->setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
    box->setWindowFlag(Qt::WindowStaysOnTopHint);
    return box;
}

ShowMessage StandardMessageBox(QWidget* parent) {
    QPointer<QWidget> owner(parent);
    return [owner](QMessageBox::Icon icon, const QString& title, const QString& text) {
        QMessageBox* box = MakeMessageBox(owner.data(), icon, title, text);
        box->exec();
        delete box;
    };
}

}  // namespace cwr::ui
