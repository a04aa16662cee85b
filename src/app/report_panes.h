#pragma once
// The report area "Picout": the rich-text pane Tsend and the read-only plain
// pane Tsend1 in one rectangle, always holding the same lines.
#include <QWidget>
#include <string>

#include "report/report_writer.h"

class QPlainTextEdit;
class QTextEdit;

namespace cwr::app {

class ReportPanes : public QWidget, public ReportSink {
    Q_OBJECT
  public:
    explicit ReportPanes(QWidget* parent = nullptr);

    void Clear() override;
    // Appends the line to both panes. Each line is its own paragraph: a CR LF
    // handed to the text controls would count as two line breaks.
    void AppendLine(const std::string& line) override;

    // The report as it is saved: every line of Tsend followed by CR LF, UTF-8.
    std::string Text() const;

    QTextEdit* Tsend() const { return tsend_; }
    QPlainTextEdit* Tsend1() const { return tsend1_; }

  private:
    QTextEdit* tsend_;
    QPlainTextEdit* tsend1_;
};

// A font in which a CJK character is exactly two Latin columns wide, so that
// the report's columns line up.
QFont ReportFont();

}  // namespace cwr::app
