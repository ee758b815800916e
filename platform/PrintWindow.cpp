#include "PrintWindow.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QWidget>
#include <algorithm>

#include "Printing.h"

namespace platform {

namespace {
constexpr double PrintDotsPerInch = 300;
}  // namespace

PrintOutcome PrintWidget(QWidget* area, const QString& documentName) {
    if (!area) return {};
    // What the area shows: its shown children, or the whole area when it has none. The empty
    // rest of a window drawn smaller than its screen would only shrink the drawing on paper.
    QRect shown = area->childrenRect() & area->rect();
    if (shown.isEmpty()) shown = area->rect();
    if (shown.isEmpty()) return {};
    PrintJob job(documentName);
    QPrinter* printer = job.Printer();
    if (!printer) return job.Finish(false);
    printer->setPageOrientation(shown.width() > shown.height() ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPainter painter;
    if (!painter.begin(printer)) return job.Finish(false);
    const QRect page = printer->pageLayout().paintRectPixels(printer->resolution());
    const double scale = std::min(page.width() / static_cast<double>(shown.width()),
                                  page.height() / static_cast<double>(shown.height()));
    // The area is drawn as the screen shows it, children cut at their edges, into a picture of
    // about 300 dots per inch on the page: a printer would otherwise get one picture at its own
    // resolution, many times the size and no sharper on paper.
    const double sharpness = std::max(1.0, scale * PrintDotsPerInch / std::max(printer->resolution(), 1));
    QImage picture(shown.size() * sharpness, QImage::Format_RGB32);
    picture.setDevicePixelRatio(sharpness);
    picture.fill(Qt::white);
    area->render(&picture, QPoint(), QRegion(shown));
    // Filling the printable area, in its middle along the side it does not fill.
    painter.translate((page.width() - shown.width() * scale) / 2, (page.height() - shown.height() * scale) / 2);
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Kept exact: lines and text would blur in a photograph's compression.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    painter.drawImage(QRectF(QPointF(0, 0), QSizeF(shown.size())), picture);
    return job.Finish(painter.end());
}

}  // namespace platform
