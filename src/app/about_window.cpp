/*
 * Shows an always-on-top About window: a drawn bridge picture, three text labels and a clickable
 * CloseLabel, stacked in one vertical layout. CloseLabel switches between two palettes as the
 * pointer enters and leaves it, and turns a left-button release into its clicked signal, which
 * hides the window. The window filters events of itself and its other four labels, so any pointer
 * movement there puts the close label back to its resting colours.
 */
#include "app/about_window.h"

#include <QEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "ui/bridge_picture.h"

namespace cwr::app {

CloseLabel::CloseLabel(QWidget* parent) : QLabel(QStringLiteral("关闭"), parent) {
    setObjectName(QStringLiteral("CloseLabel"));
    // Without auto-fill the label would not paint the palette's Window colour, and SetHot's
    // background would never show.
    setAutoFillBackground(true);
    setAlignment(Qt::AlignCenter);
    setCursor(Qt::PointingHandCursor);
    // Applies the resting colours at once, so the label never shows the default palette.
    SetHot(false);
}

void CloseLabel::SetHot(bool hot) {
    // Only the text and background roles are replaced; the other roles of the current palette are
    // kept.
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, hot ? QColor(128, 0, 128) : QColor(0, 128, 0));
    colours.setColor(QPalette::Window, hot ? QColor(192, 255, 255) : QColor(255, 255, 192));
    setPalette(colours);
}

void CloseLabel::enterEvent(QEnterEvent* event) {
    QLabel::enterEvent(event);
    SetHot(true);
}

void CloseLabel::leaveEvent(QEvent* event) {
    QLabel::leaveEvent(event);
    SetHot(false);
}

void CloseLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton) emit clicked();
}

AboutWindow::AboutWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), close_(new CloseLabel) {
    setObjectName(QStringLiteral("Frmabout"));
    setWindowTitle(QStringLiteral("               VELMOR"));
    auto* picture = new QLabel;
    picture->setObjectName(QStringLiteral("AboutPicture"));
    picture->setPixmap(ui::DrawBridgePicture(QSize(360, 140), 5));
    auto* thanks = new QLabel(QStringLiteral("    衷心感谢你使用本软件，有不完善之处请你多包涵！"));
    thanks->setObjectName(QStringLiteral("Thanks"));
    auto* contact = new QLabel(QStringLiteral("联系：VELMOR 桥上无缝线路计算组"));
    contact->setObjectName(QStringLiteral("Contact"));
    auto* date = new QLabel(QStringLiteral("2001.4.1"));
    date->setObjectName(QStringLiteral("Date"));
    // Hiding keeps the window and its widgets, so it can be shown again.
    connect(close_, &CloseLabel::clicked, this, &QWidget::hide);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picture, 0, Qt::AlignHCenter);
    layout->addWidget(thanks);
    layout->addWidget(contact);
    layout->addWidget(date, 0, Qt::AlignRight);
    layout->addWidget(close_, 0, Qt::AlignHCenter);
    // Mouse tracking is needed for MouseMove events to arrive while no button is held.
    setMouseTracking(true);
    installEventFilter(this);
    for (QWidget* other : QList<QWidget*>{picture, thanks, contact, date}) {
        other->setMouseTracking(true);
        other->installEventFilter(this);
    }
}

bool AboutWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) close_->SetHot(false);
    // The base result is returned, so no event is consumed here.
    return QWidget::eventFilter(watched, event);
}

}  // namespace cwr::app
