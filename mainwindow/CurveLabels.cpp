#include "CurveLabels.h"

#include <algorithm>

#include "CurveLayout.h"

namespace {

// The header texts start right of the select button.
constexpr int32_t HeaderLeft = 400;
// The room between two texts of the header.
constexpr int32_t HeaderSpace = 4 * TextGap;

struct Area {
    int32_t Left, Top, Right, Bottom;
};

Area AreaOf(const PlotText& t) { return {t.X, t.Y, t.X + t.Width, t.Y + t.Height}; }

Area AreaOf(const platform::TwipRect& r) { return {r.Left, r.Top, r.Left + r.Width, r.Top + r.Height}; }

// Two areas touch when less than the gap lies between them.
bool Touch(const Area& a, const Area& b) {
    return a.Left < b.Right + TextGap && b.Left < a.Right + TextGap && a.Top < b.Bottom + TextGap &&
           b.Top < a.Bottom + TextGap;
}

bool Written(const PlotText& t) { return !t.Text.empty(); }

bool TouchesAny(const PlotText& t, const std::vector<Area>& areas) {
    return std::any_of(areas.begin(), areas.end(), [&](const Area& a) { return Touch(AreaOf(t), a); });
}

// The title and the legends flow along the top, a line further down when the box is too narrow
// for them; the mode text keeps its place at the right end of the first line unless it would
// touch them, and then takes the first line below them.
void PlaceHeader(std::vector<PlotText*>& header, int32_t width, int32_t line) {
    PlotText* mode = nullptr;
    int32_t x = HeaderLeft;
    int32_t y = 0;
    for (PlotText* t : header) {
        if (t->Kind == PlotTextKind::Mode) {
            mode = t;
            continue;
        }
        if (x > HeaderLeft && x + t->Width > width - TextGap) {
            x = HeaderLeft;
            y += line;
        }
        t->X = x;
        t->Y = y;
        x += t->Width + HeaderSpace;
    }
    if (!mode) return;
    mode->X = std::min(width - 1000, width - TextGap - mode->Width);
    mode->Y = 0;
    for (const PlotText* t : header)
        if (t != mode && Written(*t) && Touch(AreaOf(*mode), AreaOf(*t))) mode->Y = std::max(mode->Y, t->Y + line);
}

// Keeps every k-th label counted from the first of a white line, with the smallest k for which
// no two kept labels touch, leaving out of that count the labels moved off their place (which
// would thin a whole axis for one label at its end); a label that still touches one kept before it
// is dropped. Dropped labels are emptied.
void Thin(std::vector<PlotText*>& labels, const std::vector<bool>& moved) {
    const size_t n = labels.size();
    if (n < 2) return;
    size_t anchor = 0;
    for (size_t i = 0; i < n; ++i)
        if (labels[i]->Major) {
            anchor = i;
            break;
        }
    auto kept = [&](size_t i, size_t k) { return (i + n * k - anchor) % k == 0; };
    size_t k = 1;
    for (; k < n; ++k) {
        bool clear = true;
        for (size_t i = 0; i < n && clear; ++i)
            for (size_t j = i + 1; j < n && clear; ++j)
                if (!moved[i] && !moved[j] && kept(i, k) && kept(j, k) &&
                    Touch(AreaOf(*labels[i]), AreaOf(*labels[j])))
                    clear = false;
        if (clear) break;
    }
    std::vector<Area> standing;
    for (size_t i = 0; i < n; ++i) {
        if (!kept(i, k) || TouchesAny(*labels[i], standing)) labels[i]->Text.clear();
        else standing.push_back(AreaOf(*labels[i]));
    }
}

}  // namespace

void PlaceChartTexts(std::vector<PlotText>& texts, int32_t width, int32_t plotHeight, const TextMeasure& measure) {
    const int32_t line = measure.Height;
    // The cursor lies along the bottom, CursorBottomGap above the end of the plot.
    const int32_t bottom = plotHeight - CursorBottomGap - TextGap;
    std::vector<PlotText*> header;
    std::vector<PlotText*> across;
    std::vector<PlotText*> up;
    for (PlotText& t : texts) {
        t.Width = Written(t) ? measure.Width(t.Text) : 0;
        t.Height = line;
        if (t.Kind == PlotTextKind::XLabel) across.push_back(&t);
        else if (t.Kind == PlotTextKind::YLabel) up.push_back(&t);
        else header.push_back(&t);
    }
    for (PlotText* t : header) t->Backed = true;
    PlaceHeader(header, width, line);

    std::vector<Area> taken{AreaOf(SelectButtonPlace)};
    for (const PlotText* t : header)
        if (Written(*t)) taken.push_back(AreaOf(*t));

    // A label near the right edge ends at its line instead of running out of the box; one whose
    // line lies outside the box is not written.
    std::vector<PlotText*> inside;
    std::vector<bool> moved;
    for (PlotText* t : across) {
        t->Y = std::min(t->Y, bottom - line);
        const bool endsAtLine = t->X + t->Width > width - TextGap;
        if (endsAtLine) t->X -= t->Width;
        if (t->X < 0 || t->X + t->Width > width || t->Y < 0 || TouchesAny(*t, taken)) t->Text.clear();
        if (!Written(*t)) continue;
        inside.push_back(t);
        moved.push_back(endsAtLine);
    }
    Thin(inside, moved);
    for (const PlotText* t : inside)
        if (Written(*t)) taken.push_back(AreaOf(*t));

    inside.clear();
    for (PlotText* t : up) {
        if (t->Y < 0 || t->Y + line > bottom || TouchesAny(*t, taken)) t->Text.clear();
        if (Written(*t)) inside.push_back(t);
    }
    Thin(inside, std::vector<bool>(inside.size(), false));

    // Labels that gave way are not written; the header texts stay, even empty ones.
    texts.erase(std::remove_if(texts.begin(), texts.end(),
                               [](const PlotText& t) {
                                   return !Written(t) &&
                                          (t.Kind == PlotTextKind::XLabel || t.Kind == PlotTextKind::YLabel);
                               }),
                texts.end());
}
