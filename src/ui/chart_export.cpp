/*
 * Turns a shown chart into file bytes. PNG and SVG both go through RenderChart, which lays the
 * chart out at the requested size, renders its scene, and then restores the chart's own geometry
 * and layout. The PNG is painted into a white image and encoded into a buffer, while the SVG goes
 * straight into a buffer through an SVG generator. The CSV does not draw anything: it takes the
 * command line's CSV of the ChartGrid and swaps its first line for readable column names.
 */
#include "ui/chart_export.h"

#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QStringList>
#include <QSvgGenerator>

#include "ui/chart_view.h"

namespace cwr::ui {

QString FormatSuffix(ChartFormat format) {
    switch (format) {
        case ChartFormat::Png:
            return QStringLiteral("png");
        case ChartFormat::Svg:
            return QStringLiteral("svg");
        // Csv, the only other value, falls through to this default.
        default:
            return QStringLiteral("csv");
    }
}

QString FormatFilter(ChartFormat format) {
    switch (format) {
        case ChartFormat::Png:
            return QStringLiteral("PNG 图片 (*.png)");
        case ChartFormat::Svg:
            return QStringLiteral("SVG 图形 (*.svg)");
        default:
            return QStringLiteral("CSV 数据 (*.csv)");
    }
}

QString ChartName(QChartView* view) {
    return view->chart()->title().trimmed();
}

void RenderChart(QChartView* view, QPainter& painter, QSize size) {
    // Only the interactive ChartView subclass has hover state to clear; a plain QChartView has
    // none.
    if (auto* interactive = qobject_cast<ChartView*>(view)) interactive->ClearHover();
    QChart* chart = view->chart();
    // Saved so the view gets its own on-screen geometry back after the render.
    const QRectF shown = chart->geometry();
    const QRectF target(QPointF(0, 0), QSizeF(size));
    // Lay the chart out at the picture's size, draw it, and give it back its place.
    // Laid out twice: the first layout relabels the axes for the new size
    // (every tick or every second one), which asks for another.
    const auto layOut = [chart] {
        if (!chart->layout()) return;
        chart->layout()->activate();
        chart->layout()->activate();
    };
    chart->setGeometry(target);
    layOut();
    // Source and target are the same rectangle, because the chart was just placed at the origin at
    // that size.
    view->scene()->render(&painter, target, target);
    chart->setGeometry(shown);
    layOut();
}

QByteArray ChartPng(QChartView* view, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A white background under any transparent parts of the chart.
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        RenderChart(view, painter, size);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Returns empty when encoding fails, as the header promises.
    if (!image.save(&buffer, "PNG")) return {};
    return bytes;
}

QByteArray ChartSvg(QChartView* view, QSize size) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    svg.setResolution(96);  // CSS pixels: width and height say the stated size
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(ChartName(view));
    {
        QPainter painter;
        // Returns empty when the generator cannot be started.
        if (!painter.begin(&svg)) return {};
        painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
        RenderChart(view, painter, size);
    }
    return bytes;
}

namespace {

// A CSV field, quoted when it holds a comma, a quote or a line break.
QString Field(const QString& text) {
    // For example, a"b becomes "a""b"; text without any of these characters passes through
    // unchanged.
    if (!text.contains(QRegularExpression(QStringLiteral("[,\"\r\n]")))) return text;
    return QLatin1Char('"') + QString(text).replace(QStringLiteral("\""), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

}  // namespace

QByteArray ChartCsv(const ChartGrid& grid, const QString& title, const QString& xTitle,
                    const QString& yTitle, const QString& keyName) {
    QStringList names{Field(keyName)};
    // After the key column, columns come in pairs: 2p-1 holds X and 2p holds the values. Five
    // columns give pairs 1 and 2.
    for (int pair = 1; 2 * pair <= grid.ColumnCount(); ++pair) {
        std::string label = grid.ColumnLabel(2 * pair - 1);
        // The series label is taken from the X column, or from the value column if that one is
        // empty; with neither there is no prefix.
        if (label.empty()) label = grid.ColumnLabel(2 * pair);
        const QString series = label.empty() ? QString() : QString::fromStdString(label) + ' ';
        // For example, series "A", xTitle "x", title "T " and yTitle "mm" give "A x" and "A
        // T(mm)".
        names << Field(series + xTitle) << Field(series + title.trimmed() + '(' + yTitle + ')');
    }
    const std::string csv = ChartGridCsv(grid);
    // Everything after the first CRLF is kept as the body. With no CRLF, only the row of names is
    // written.
    const size_t body = csv.find("\r\n");
    return (names.join(QLatin1Char(',')) + QStringLiteral("\r\n")).toUtf8() +
           QByteArray::fromStdString(body == std::string::npos ? std::string()
                                                               : csv.substr(body + 2));
}

}  // namespace cwr::ui
