#include "app/report_panes.h"

#include <QGridLayout>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextEdit>

namespace cwr::app {
namespace {

// Both panes append at the end, wherever the user left the caret, so that a
// run which does not clear first still leaves the two texts equal.
template <typename Pane>
void AppendAtEnd(Pane* pane, const QString& text) {
    QTextCursor cursor = pane->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
    pane->setTextCursor(cursor);
}

}  // namespace

QFont ReportFont() {
    QFont font(QStringLiteral("Noto Sans Mono CJK SC"));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPixelSize(14);  // even, so that a half-width column is a whole pixel
    return font;
}

ReportPanes::ReportPanes(QWidget* parent)
    : QWidget(parent), tsend_(new QTextEdit(this)), tsend1_(new QPlainTextEdit(this)) {
    setObjectName(QStringLiteral("Picout"));
    tsend_->setObjectName(QStringLiteral("Tsend"));
    tsend1_->setObjectName(QStringLiteral("Tsend1"));
    tsend_->setAcceptRichText(true);
    tsend_->setLineWrapMode(QTextEdit::NoWrap);
    tsend1_->setReadOnly(true);
    tsend1_->setLineWrapMode(QPlainTextEdit::NoWrap);
    tsend1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    tsend1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    const QFont font = ReportFont();
    tsend_->setFont(font);
    tsend1_->setFont(font);
    // Both panes share one rectangle; the read-only one lies on top.
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tsend_, 0, 0);
    layout->addWidget(tsend1_, 0, 0);
    tsend1_->raise();
}

void ReportPanes::Clear() {
    tsend_->clear();
    tsend1_->clear();
}

void ReportPanes::AppendLine(const std::string& line) {
    const QString text = QString::fromStdString(line);
    AppendAtEnd(tsend_, text);
    AppendAtEnd(tsend1_, text);
    AppendAtEnd(tsend1_, QStringLiteral("\n"));
    AppendAtEnd(tsend_, QStringLiteral("\n"));
}

std::string ReportPanes::Text() const {
    QStringList lines = tsend_->toPlainText().split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    std::string text;
    for (const QString& line : lines) text += line.toStdString() + "\r\n";
    return text;
}

}  // namespace cwr::app
