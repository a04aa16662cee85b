#pragma once
// A chart as a file: a PNG picture, an SVG drawing (both of a stated size, the
// chart laid out anew for it, zoom and hidden series as shown), or the chart's
// data grid as CSV, the command line's format under a row of column names.
#include <QByteArray>
#include <QSize>
#include <QString>

#include "charts/chart_grid.h"

class QChartView;
class QPainter;

namespace cwr::ui {

enum class ChartFormat { Png, Svg, Csv };

// Pictures are this size unless the engineer asks for another.
inline constexpr QSize kDefaultExportSize(1200, 700);

QString FormatSuffix(ChartFormat format);  // "png", "svg", "csv"
QString FormatFilter(ChartFormat format);  // file-dialog filter, e.g. "PNG 图片 (*.png)"

// Draws the view's chart, laid out at size, on painter at (0, 0); the view
// keeps its own layout afterwards.
void RenderChart(QChartView* view, QPainter& painter, QSize size);

// The encoded files; empty when encoding failed. The SVG's viewBox is the
// size in pixels, its width and height the same at 96 pixels per inch.
QByteArray ChartPng(QChartView* view, QSize size);
QByteArray ChartSvg(QChartView* view, QSize size);

// The chart's grid as CSV for the engineer: the command line's file with its
// first line replaced by column names (the row key, then for each series its
// X and its values, by the chart's axis titles).
QByteArray ChartCsv(const ChartGrid& grid, const QString& title, const QString& xTitle,
                    const QString& yTitle, const QString& keyName);

// The chart's title without the trailing blanks some titles carry.
QString ChartName(QChartView* view);

}  // namespace cwr::ui
