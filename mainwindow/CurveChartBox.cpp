/*
 * Paints a curve chart box in twips and reports left clicks and double-clicks as signals. Each
 * paint asks the plot callback for a fresh ChartPlot, scales the painter from twips to pixels and
 * hands it to PaintChartPlot. PaintChartPlot fills the background, then draws the grid lines, then
 * the antialiased traces, then the texts. ChartFont and ChartTextMeasure share one font, so the
 * text sizes used to place texts match those painted.
 */
#include "CurveChartBox.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include "Colours.h"
#include "Twips.h"

CurveChartBox::CurveChartBox(QWidget* parent, std::function<ChartPlot()> plot)
    : QWidget(parent), plot_(std::move(plot)) {
    // The paint fills the box with the background itself, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CurveChartBox::paintEvent(QPaintEvent*) {
    const ChartPlot plot = plot_();
    QPainter painter(this);
    const double scale = platform::PixelsPerTwip();
    painter.scale(scale, scale);
    painter.setFont(ChartFont(this));
    PaintChartPlot(painter, plot, platform::TwipWidth(this), platform::TwipHeight(this));
}

QFont ChartFont(const QWidget* box) {
    QFont font = box->font();
    // On a painter scaled to twips this makes the text 150 twips high, and the metrics of
    // ChartTextMeasure come out in twips too.
    font.setPixelSize(150);
    return font;
}

TextMeasure ChartTextMeasure(const QWidget* box) {
    const QFontMetrics metrics(ChartFont(box));
    return {[metrics](const std::string& text) { return metrics.horizontalAdvance(QString::fromStdString(text)); },
            metrics.height()};
}

void CurveChartBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit Clicked();
}

void CurveChartBox::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit DoubleClicked();
}

void PaintChartPlot(QPainter& painter, const ChartPlot& plot, int32_t width, int32_t height) {
    painter.fillRect(QRect(0, 0, width + 30, height + 30), platform::ColourFromBgr(plot.Background));
    // The pen is set only when a line's colour differs from the last one set, starting from
    // 0xFFFFFFFF.
    uint32_t current = 0xFFFFFFFF;
    auto lines = [&](const std::vector<PlotLine>& all) {
        for (const PlotLine& l : all) {
            if (l.Colour != current) {
                current = l.Colour;
                // A pen of width 0 is cosmetic: one pixel wide whatever the twip scale.
                painter.setPen(QPen(platform::ColourFromBgr(current), 0));
            }
            painter.drawLine(l.X1, l.Y1, l.X2, l.Y2);
        }
    };
    lines(plot.Grid);
    // Only the traces are antialiased; the grid lines stay crisp.
    painter.setRenderHint(QPainter::Antialiasing);
    lines(plot.Traces);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QFontMetrics metrics(painter.font());
    for (const PlotText& t : plot.Texts) {
        if (t.Text.empty()) continue;
        if (t.Backed) painter.fillRect(QRect(t.X, t.Y, t.Width, t.Height), platform::ColourFromBgr(plot.Background));
        painter.setPen(platform::ColourFromBgr(t.Colour));
        // drawText takes the baseline, so adding the ascent makes Y the top of the text, as
        // CurveLabels assumes when it checks areas.
        painter.drawText(t.X, t.Y + metrics.ascent(), QString::fromStdString(t.Text));
    }
}
