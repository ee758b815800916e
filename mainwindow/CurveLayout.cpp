/*
 * Computes, in twips, where each of the curve window's four chart boxes goes and whether it is
 * shown, for a layout and a usable area. It also places a cursor strip along the bottom of each
 * box. ArrangeChartPlaces walks the charts in order and fills Shown, Box and, through CursorPlace,
 * Cursor for each. In the dual layouts it counts the shown charts, so the lower-numbered of the
 * selected and previous charts takes the first slot.
 */
#include "CurveLayout.h"

#include "NumberText.h"

using platform::TwipRect;
using zorvic::CLng;
using zorvic::Int;

TwipRect CursorPlace(int32_t boxWidth, int32_t boxHeight) {
    TwipRect cursor;
    cursor.Width = boxWidth - 60;
    // The cursor grows with the box: a box 3000 twips high gets a cursor 3000 / 30 + 150 = 250
    // twips high.
    cursor.Height = CLng(boxHeight / 30.0 + 150);
    cursor.Top = boxHeight - cursor.Height - CursorBottomGap;
    return cursor;
}

CurvePlaces ArrangeChartPlaces(int16_t layout, int32_t usableHeight, int32_t usableWidth, int16_t selectedChart,
                               int16_t previousChart) {
    CurvePlaces places;
    // An area of 1000 twips or less in either direction returns with Arranged false and every
    // place at its default.
    if (usableHeight <= 1000 || usableWidth <= 1000) return places;
    places.Arranged = true;
    const double h = usableHeight;
    const double w = usableWidth;
    // The slot counter starts at -1, so the first shown chart lands in slot 0; hidden charts still
    // get a box from the current count.
    int32_t n = -1;
    for (int32_t i = 0; i < 4; ++i) {
        const bool pair = i == selectedChart || i == previousChart;
        TwipRect& box = places.Box[i];
        switch (layout) {
            case LayoutSingle:
                places.Shown[i] = i == selectedChart;
                box = {50, CurveTopBand, CLng(w - 100), CLng(h - 100)};
                break;
            case LayoutDualStacked:
                places.Shown[i] = pair;
                if (pair) ++n;
                box.Width = CLng(w - 100);
                box.Height = CLng(h / 2 - 100);
                box.Left = 50;
                box.Top = (box.Height + 100) * n + CurveTopBand;
                break;
            case LayoutDualSideBySide:
                places.Shown[i] = pair;
                if (pair) ++n;
                box.Width = CLng(w / 2 - 100);
                box.Height = CLng(h - 100);
                box.Left = (box.Width + 100) * n + 50;
                box.Top = CurveTopBand;
                break;
            case LayoutQuad:
                places.Shown[i] = true;
                box.Width = CLng(w / 2 - 100);
                box.Height = CLng(h / 2 - 100);
                box.Left = (box.Width + 100) * (i % 2) + 50;
                // i % 2 picks the column and Int(i / 2.0) the row: charts 0 and 1 on top, 2 and 3
                // below.
                box.Top = (box.Height + 100) * static_cast<int32_t>(Int(i / 2.0)) + CurveTopBand;
                break;
            default:  // the four charts stacked
                places.Shown[i] = true;
                box.Width = CLng(w - 100);
                box.Height = CLng(h / 4 - 100);
                box.Left = 50;
                box.Top = (box.Height + 100) * i + CurveTopBand;
                break;
        }
        places.Cursor[i] = CursorPlace(box.Width, box.Height);
    }
    return places;
}
