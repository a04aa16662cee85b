/*
 * Builds the start screen: a large bold title near the top, a status label at the bottom right,
 * and a bridge picture painted beneath both. The main window takes the label through status() and
 * writes its progress captions into it.
 */
#include "app/splash_area.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "ui/bridge_picture.h"

namespace cwr::app {

SplashArea::SplashArea(QWidget* parent) : QWidget(parent), statusLabel_(new QLabel) {
    setObjectName(QStringLiteral("Pic1"));
    auto* title = new QLabel(QStringLiteral("桥梁系承载参数变化计算机模拟"));
    title->setObjectName(QStringLiteral("Label2"));
    QFont big = title->font();
    big.setPointSize(26);
    big.setBold(true);
    title->setFont(big);
    title->setStyleSheet(QStringLiteral("color: rgb(20, 40, 110);"));
    statusLabel_->setObjectName(QStringLiteral("Lab"));
    statusLabel_->setText(QStringLiteral("VELMOR制作"));
    QFont medium = statusLabel_->font();
    medium.setPointSize(14);
    statusLabel_->setFont(medium);
    statusLabel_->setStyleSheet(QStringLiteral("color: rgb(20, 40, 110);"));
    auto* layout = new QVBoxLayout(this);
    layout->addSpacing(30);
    layout->addWidget(title, 0, Qt::AlignHCenter);
    // The stretch pushes the status label down to the bottom edge, whatever the window's height.
    layout->addStretch();
    layout->addWidget(statusLabel_, 0, Qt::AlignRight | Qt::AlignBottom);
}

void SplashArea::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The pixmap is regenerated at the widget's current size on every paint, so the picture
    // follows resizing.
    painter.drawPixmap(0, 0, ui::DrawBridgePicture(size(), 5));
}

}  // namespace cwr::app
