#pragma once
// Where the texts of a chart go. The title, the two legends of the gain and phase charts and the
// mode text share a band along the top of the box, beside its select button; the labels of the
// horizontal axis stand in a row above the cursor, those of the vertical axis along the left
// edge. A label that would touch another text gives way, and labels that crowd each other are
// thinned evenly. The sizes come from the box's font, so the places are checked without
// painting. All values are twips from the box's top-left corner.

#include <cstdint>
#include <vector>

#include "CurvePlot.h"
#include "Twips.h"

// The select button every chart box carries in its top-left corner.
inline constexpr platform::TwipRect SelectButtonPlace{0, 0, 330, 300};

// The room kept between two texts, and between a text and the box's edges.
inline constexpr int32_t TextGap = 30;

// Places `texts`, each at the place the drawing gives it, on a box `width` wide whose plot is
// `plotHeight` high; labels that cannot stand without touching another text are removed.
void PlaceChartTexts(std::vector<PlotText>& texts, int32_t width, int32_t plotHeight, const TextMeasure& measure);
