#include "TitleRoom.h"

#include <QFont>
#include <QFontMetrics>
#include <QLayout>
#include <QWidget>
#include <algorithm>

int TitleBarWidth(const QWidget* window) {
    // Window managers write titles bold, about a point above the text of the window.
    QFont font = window->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() + 1);
    const QFontMetrics metrics(font);
    // The icon and the buttons (minimise, maximise, close) take about a line height each, with
    // margins between.
    return metrics.horizontalAdvance(window->windowTitle()) + 8 * metrics.height();
}

void KeepTitleWhole(const QWidget* dialog, QWidget* spanning) {
    int margins = 0;
    if (const QLayout* layout = dialog->layout()) {
        const QMargins m = layout->contentsMargins();
        margins = m.left() + m.right();
    }
    spanning->setMinimumWidth(std::max(spanning->minimumWidth(), TitleBarWidth(dialog) - margins));
}
