/*
 * Computes the schematic's geometry in twips without touching widgets. Fit copies the design sizes
 * into the layout and derives the schematic's width, height and ratio; Zoom and Draw depend on
 * those, so Fit must run first. CanDraw guards the divisions Zoom performs. Draw then produces one
 * SchematicDrawing and rewrites the transformer's stored size, so the layout's state changes with
 * every drawing. The remaining members are stateless place calculations, ending with ClearPlace's
 * grid search for a free spot for the power warning.
 */
#include "SchematicLayout.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "NumberText.h"

using zorvic::CLng;

namespace {

// Positions are rounded as the window design rounds them, halves to even, in 32 bits so that a
// window wider than 32767 twips still draws.
int32_t Twips(float value) { return CLng(value); }

// Rectangles are half-open: two that only touch along an edge do not overlap, and a rectangle of
// zero width or height overlaps nothing.
bool Overlap(const TwipRect& a, const TwipRect& b) {
    return a.Left < b.Left + b.Width && b.Left < a.Left + a.Width && a.Top < b.Top + b.Height &&
           b.Top < a.Top + a.Height;
}

bool CoversAny(const TwipRect& place, const std::vector<TwipRect>& others) {
    return std::any_of(others.begin(), others.end(), [&](const TwipRect& other) { return Overlap(place, other); });
}

}  // namespace

// The schematic's size is the chip picture's width and the filter plus chip heights; the
// transformer, logo and terminator sizes do not enter it.
void SchematicLayout::Fit(const DesignSizes& sizes) {
    OutputBlockWidth = sizes.OutputBlockWidth;
    OutputBlockHeight = sizes.OutputBlockHeight;
    // FilterWidth is stored 20 twips wider than the design size; later placements use this widened
    // value.
    FilterWidth = sizes.FilterWidth + 20;
    FilterHeight = sizes.FilterHeight;
    HostWidth = sizes.HostWidth;
    HostHeight = sizes.HostHeight;
    TransfoHeight = sizes.TransfoHeight;
    TransfoWidth = sizes.TransfoWidth;
    transfoPlace_ = {0, 0, sizes.TransfoWidth, sizes.TransfoHeight};
    LogoWidth = sizes.LogoWidth;
    LogoHeight = sizes.LogoHeight;
    // The design's zero-based widths move to elements 1 to 3, so a width is looked up directly by
    // output count; element 0 stays 0.
    for (std::size_t k = 1; k <= 3; ++k) TerminatorWidth[k] = sizes.TerminatorWidth[k - 1];
    TerminatorHeight = sizes.TerminatorHeight;
    ProjectBoxWidth = sizes.ProjectBoxWidth;
    SchematicWidth = HostWidth;
    SchematicHeight = FilterHeight + HostHeight;
    // A zero height leaves the ratio at 0.
    SchematicRatio = SchematicHeight > 0 ? static_cast<float>(SchematicWidth) / static_cast<float>(SchematicHeight) : 0;
}

// These conditions keep Zoom's divisions by SchematicWidth, SchematicHeight and innerHeight - 500
// away from zero or negative values.
bool SchematicLayout::CanDraw(float innerHeight) const {
    return SchematicWidth > 0 && SchematicHeight > 0 && innerHeight > 500;
}

// Example: a schematic of 8000 x 4000 twips (ratio 2) in a 12000 x 4500 window gives usable height
// 4000 and shape 3, so the zoom is 4000 / 4000 = 1. In a 6000 x 4500 window the shape is 1.5, so
// width decides: 6000 / 8000 = 0.75.
float SchematicLayout::Zoom(float innerWidth, float innerHeight) const {
    const float usableHeight = innerHeight - 500;
    const float shape = innerWidth / usableHeight;
    if (shape > SchematicRatio) return usableHeight / static_cast<float>(SchematicHeight);
    const float zoom = innerWidth / static_cast<float>(SchematicWidth);
    // A zero inner width falls back to zoom 1.
    return zoom == 0 ? 1.0f : zoom;
}

TwipRect SchematicLayout::PlaceControl(int32_t top, int32_t left, float width, float height, float zoom) {
    return {left, top, Twips(width * zoom), Twips(height * zoom)};
}

// Up to two additional outputs the picture is 3000 twips tall. With 4 outputs and 1200-twip blocks
// it is 2 × 1200 + 3000 = 5400, then scaled by the zoom.
int32_t SchematicLayout::TransfoPictureHeight(int additionalOutputs, float zoom) const {
    const int32_t height = additionalOutputs > 2 ? (additionalOutputs - 2) * OutputBlockHeight + 3000 : 3000;
    return Twips(static_cast<float>(height) * zoom);
}

SchematicDrawing SchematicLayout::Draw(float zoom, int additionalOutputs) {
    SchematicDrawing d;
    d.Zoom = zoom;
    const float width = static_cast<float>(SchematicWidth);
    const float height = static_cast<float>(SchematicHeight);

    d.InputFilter = PlaceControl(390, 0, static_cast<float>(FilterWidth), static_cast<float>(FilterHeight), zoom);
    const TwipRect& filter = d.InputFilter;

    // These sizes are divided by the zoom before PlaceControl multiplies them again. The frame
    // therefore spans the scaled schematic width less 100 twips, the bars are a constant 50 twips
    // thick, and the bars run 400 twips past the scaled height.
    const auto frameWidth = static_cast<float>(Twips(width - 100 / zoom));
    const auto barThickness = static_cast<float>(Twips(50 / zoom));
    const auto barLength = static_cast<float>(Twips(400 / zoom + height));
    d.lblTitle = PlaceControl(50, 50, frameWidth, static_cast<float>(Twips(310 / zoom)), zoom);
    d.lblLeftBar = PlaceControl(50, 50, barThickness, barLength, zoom);
    d.lblRightBar = PlaceControl(50, Twips(width * zoom - 100), barThickness, barLength, zoom);
    d.lblBottomBar = PlaceControl(Twips(height * zoom + 400), 50, frameWidth, barThickness, zoom);

    // Both panels are placed at twice the drawing's zoom. The loss panel's top grows with the
    // square root of the zoom, so it moves down more slowly than the drawing grows.
    d.fmPower = PlaceControl(0, 100, PowerPanelWidth, PowerPanelHeight, 2 * zoom);
    d.fmLosses = PlaceControl(CLng(930 * std::sqrt(static_cast<double>(zoom))), 200, LossPanelWidth, LossPanelHeight,
                              2 * zoom);

    // The transformer is stretched to the height of the windings it carries; its width stays
    // as placed.
    transfoPlace_.Height = TransfoPictureHeight(additionalOutputs, zoom);
    // The layout's TransfoHeight and TransfoWidth are overwritten here, so callers reading them
    // after Draw see the last drawing's values.
    TransfoHeight = transfoPlace_.Height;
    TransfoWidth = transfoPlace_.Width;
    // The transformer's bottom sits (OutputBlockHeight - 300) × zoom below the filter's bottom.
    // Its height is already scaled, so it is placed with zoom 1 below.
    const int32_t transfoTop = Twips(static_cast<float>(OutputBlockHeight - 300) * zoom +
                                     static_cast<float>(filter.Height) + static_cast<float>(filter.Top) -
                                     static_cast<float>(TransfoHeight));
    // The picture's left is the filter's right edge minus half the stored width times the zoom.
    const int32_t transfoLeft = Twips(static_cast<float>(filter.Left) + static_cast<float>(filter.Width) -
                                      static_cast<float>(TransfoWidth) * zoom / 2);
    transfoPlace_ = PlaceControl(transfoTop, transfoLeft, static_cast<float>(TransfoWidth),
                                 static_cast<float>(TransfoHeight), 1);
    d.Transfo = transfoPlace_;

    // The chip picture starts at the filter's bottom, 8 twips right of its left edge.
    d.ZorvicHost = PlaceControl(Twips(static_cast<float>(filter.Height) + static_cast<float>(filter.Top)),
                                Twips(static_cast<float>(filter.Left) + 8), static_cast<float>(HostWidth),
                                static_cast<float>(HostHeight), zoom);

    // Output blocks stack upwards from the top of the chip picture, each overlapping the one
    // below by 5 twips at zoom 1.
    const int last = std::clamp(additionalOutputs, 0, 5);
    // Example: blocks 1000 twips tall, zoom 1 and a chip top of 2000 give block 1 at top 1005 and
    // block 2 at top 10. Elements past `last` keep their default empty rectangles.
    for (int i = 1; i <= last; ++i) {
        TwipRect& block = d.Output[static_cast<std::size_t>(i)];
        // Blocks start at the filter picture's width, not at its right edge, so the two coincide
        // only when the filter's left is 0.
        block.Left = filter.Width;
        block.Top = Twips(static_cast<float>(d.ZorvicHost.Top) - static_cast<float>((OutputBlockHeight - 5) * i) * zoom);
        block.Height = Twips(static_cast<float>(OutputBlockHeight) * zoom);
        block.Width = Twips(static_cast<float>(OutputBlockWidth) * zoom);
    }
    // FilterWidth is added unscaled here, including its extra 20 twips.
    d.MainOutputX0 = Twips(static_cast<float>(filter.Left) + static_cast<float>(FilterWidth));
    return d;
}

TwipRect SchematicLayout::TerminatorPlace(int count, const TwipRect& host, float zoom) const {
    const auto height = static_cast<float>(TerminatorHeight);
    // The network's bottom meets the chip picture's bottom and its left lies 2600 × zoom from its
    // right; both are relative to the host's own size, not its position.
    const int32_t top = Twips(static_cast<float>(host.Height) - height * zoom);
    const int32_t left = Twips(static_cast<float>(host.Width) - 2600 * zoom);
    // A count outside 1 to 3 is clamped, so the 1- or 3-output network is used.
    const int k = std::clamp(count, 1, 3);
    return PlaceControl(top, left, static_cast<float>(TerminatorWidth[static_cast<std::size_t>(k)]), height, zoom);
}

TwipRect SchematicLayout::LogoPlace(float zoom) const {
    return PlaceControl(50, 100, static_cast<float>(2 * LogoWidth), static_cast<float>(2 * LogoHeight), zoom);
}

TwipRect SchematicLayout::ProjectBoxPlace(float zoom) const {
    // The width is divided and then multiplied by the zoom, so the box keeps about ProjectBoxWidth
    // by 300 twips at any zoom, while its top and left grow with it.
    return PlaceControl(Twips(2100 * zoom + 300), Twips(800 * zoom + 1000),
                        static_cast<float>(Twips(static_cast<float>(ProjectBoxWidth) / zoom)),
                        static_cast<float>(Twips(300 / zoom)), zoom);
}

int32_t SchematicLayout::PanelLineShift(int32_t firstTop, int32_t contentsTop) {
    return std::max<int32_t>(0, contentsTop - firstTop);
}

// Example: zoom 0.5 gives 4 points, while zoom 2 keeps 8.
float SchematicLayout::LabelPointSizeAt(float zoom) {
    // A zoom that cannot be compared (not a number) keeps the full size.
    return zoom < 1 ? LabelPointSize * zoom : LabelPointSize;
}

// The result can be negative when the picture is larger than the window.
TwipRect SchematicLayout::WarningPlace(int32_t outerWidth, int32_t outerHeight, int32_t width, int32_t height) {
    const int32_t top = Twips(static_cast<float>(outerHeight) / 2 - static_cast<float>(height) / 2);
    const int32_t left = Twips(static_cast<float>(outerWidth) / 2 - static_cast<float>(width) / 2);
    return {left, top, width, height};
}

TwipRect SchematicLayout::ClearPlace(const TwipRect& wanted, const TwipRect& area, const std::vector<TwipRect>& controls,
                                    const std::vector<TwipRect>& texts) {
    // Only controls trigger a move; a wanted place that covers only texts is returned as it is.
    if (!CoversAny(wanted, controls)) return wanted;
    // Places on a grid fine enough to slip between the buttons, nearest first.
    constexpr int32_t step = 60;
    // The grid is anchored at the area's top left, so `wanted` itself need not be a grid point.
    // Only places lying wholly inside the area are tried.
    auto nearestFree = [&](bool spareTexts) -> std::optional<TwipRect> {
        std::optional<TwipRect> best;
        int64_t bestDistance = 0;
        for (int32_t top = area.Top; top + wanted.Height <= area.Top + area.Height; top += step) {
            for (int32_t left = area.Left; left + wanted.Width <= area.Left + area.Width; left += step) {
                const TwipRect place{left, top, wanted.Width, wanted.Height};
                const int64_t dx = left - wanted.Left;
                const int64_t dy = top - wanted.Top;
                // Squared distances use 64-bit arithmetic so large twip offsets do not overflow.
                const int64_t distance = dx * dx + dy * dy;
                // The distance test runs before the overlap tests so that farther places skip
                // them. Because ties are skipped, the first place found in row order wins.
                if (best && distance >= bestDistance) continue;
                if (CoversAny(place, controls) || (spareTexts && CoversAny(place, texts))) continue;
                best = place;
                bestDistance = distance;
            }
        }
        return best;
    };
    // The first pass avoids controls and texts; if none is free, the second avoids controls only.
    // If that fails too, `wanted` is returned even though it covers a control.
    if (const std::optional<TwipRect> place = nearestFree(true)) return *place;
    return nearestFree(false).value_or(wanted);
}
