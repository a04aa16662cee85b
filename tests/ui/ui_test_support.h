#pragma once
// Helpers shared by the widget tests: driving the real controls as a user
// would, found by their object names.
#include <QAbstractItemView>
#include <QChartView>
#include <QComboBox>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QImage>
#include <QLegend>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace cwr::uitest {

struct ShownMessage {
    QMessageBox::Icon icon;
    QString title;
    QString text;
};

template <typename W>
W* Find(QWidget* root, const char* name) {
    auto* widget = root->findChild<W*>(QString::fromLatin1(name));
    if (!widget) qFatal("no widget named %s", name);
    return widget;
}

inline QStringList Items(QListWidget* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
    return items;
}

inline QListWidgetItem* ItemWithText(QListWidget* list, const QString& text) {
    const auto found = list->findItems(text, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

// A mouse click (or double click) on the candidate with the given text.
inline bool ClickItem(QListWidget* list, const QString& text, bool twice = false) {
    QListWidgetItem* item = ItemWithText(list, text);
    if (!item) return false;
    list->scrollToItem(item);
    const QPoint at = list->visualItemRect(item).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    if (twice) QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    return true;
}

// Chooses an entry of a drop-down combo box from its list.
inline void Choose(QComboBox* combo, const QString& text) {
    const int index = combo->findText(text);
    if (index < 0) qFatal("no entry %s", qPrintable(text));
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// Replaces the text of a box by typing, as a user does after selecting it all.
inline void Type(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

inline void Press(QPushButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

// A click on the indicator of a check box or option button (its left end:
// the widget may be wider than its caption).
inline void Tick(QWidget* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

// The number of colours on a grid of every step-th pixel: a blank or
// one-colour picture has very few.
inline int DistinctColours(const QImage& image, int step) {
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += step)
        for (int x = 0; x < image.width(); x += step) colours.insert(image.pixel(x, y));
    return int(colours.size());
}

// The texts a chart view shows, each a visible text item of its scene as laid
// out now: its title, axis titles and tick labels, and with legend its legend entries.
inline QStringList ShownTexts(QChartView* view, bool legend = true) {
    QStringList texts;
    for (QGraphicsItem* item : view->scene()->items()) {
        auto* text = dynamic_cast<QGraphicsTextItem*>(item);
        if (!text || !text->isVisible()) continue;
        if (!legend && view->chart()->legend()->isAncestorOf(item)) continue;
        texts << text->toPlainText();
    }
    return texts;
}

// The shown texts cut short for want of room ("…" or "..."): none must be.
inline QStringList ElidedTexts(QChartView* view, bool legend = true) {
    QStringList cut;
    for (const QString& text : ShownTexts(view, legend))
        if (text.contains(QChar(0x2026)) || text.contains(QStringLiteral("..."))) cut << text;
    return cut;
}

// The legend's texts that stand partly outside the legend (which cuts off
// what it has no room for): none must, or a series goes without its name.
inline QStringList LegendTextsOutside(QChartView* view) {
    QStringList outside;
    QChart* chart = view->chart();
    const QRectF room = chart->legend()->mapRectToScene(chart->legend()->rect());
    for (QGraphicsItem* item : view->scene()->items()) {
        auto* text = dynamic_cast<QGraphicsTextItem*>(item);
        if (!text || !text->isVisible() || !chart->legend()->isAncestorOf(item)) continue;
        if (!room.contains(text->sceneBoundingRect())) outside << text->toPlainText();
    }
    return outside;
}

}  // namespace cwr::uitest
