/*
 * Turns a chart's settings into a ChartPlot of lines and texts in twips, ready to paint.
 * SetChartAxes sets the x range, units and axis kind from the curve type. PlotChart then samples
 * the curve through ComputeCurvePoint, which calls the drain waveform, Bode or power curve routine
 * for the curve's family. PlotSamples samples evenly across the x range, finds the y range and
 * sets scales that leave margins around the traces. It then draws both grids with their labels,
 * places the texts and joins the samples into trace segments. LinearGridStep, StepFor and
 * PowerAxisLabel pick the grid steps and label formats.
 */
#include "CurvePlot.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cmath>

#include "CurveLabels.h"
#include "CurveSamples.h"
#include "CurveType.h"
#include "DrainWaveform.h"
#include "NumberText.h"
#include "Variables.h"

using zorvic::CLng;
using zorvic::CornerText;
using zorvic::CurveCorner;
using zorvic::CurveFamily;
using zorvic::CurveType;
using zorvic::CurveTypeOf;
using zorvic::CurveValue;
using zorvic::FormatEng;
using zorvic::Int;
using zorvic::Log10;

namespace {

// True only when the type names a known curve of that family; an unknown type gives false.
bool Is(int16_t type, CurveFamily family) {
    const CurveType* curve = CurveTypeOf(type);
    return curve && curve->family == family;
}

const char* UnitOf(CurveValue value) {
    constexpr const char* units[] = {"A", "V", "dB", "deg", "W", "%"};
    // The unit is looked up by the enumerator's number.
    return units[static_cast<int>(value)];
}

}  // namespace

bool IsGainPhase(int16_t type) { return Is(type, CurveFamily::Loop); }

void SetChartAxes(ChartInfo& chart, int16_t type) {
    chart.Type = type;
    const CurveType* curve = CurveTypeOf(type);
    // An unknown type sets only Type; the range and units keep their earlier values.
    if (!curve) return;
    const float fsw = static_cast<float>(zorvic::InputStage.SwitchingFrequency);
    chart.YUnit = UnitOf(curve->value);
    switch (curve->family) {
    case CurveFamily::Drain:
        // A drain chart spans one switching period with a quarter period on each side: at 100 kHz
        // it runs from -2.5 us to 12.5 us.
        chart.XMin = -0.25f / fsw;
        chart.XMax = 1.25f / fsw;
        chart.XUnit = "s";
        chart.XAxis = "Lin";
        break;
    case CurveFamily::Loop:
        chart.XMin = 1.0f;
        // A loop chart runs on a log axis from 1 Hz up to the switching frequency.
        chart.XMax = fsw;
        chart.XUnit = "Hz";
        chart.XAxis = "Log";
        break;
    case CurveFamily::Power: {
        // The cursor moves the input power of a curve drawn against the input voltage.
        const bool againstVoltage = curve->corner == CurveCorner::Pin;
        chart.XMin = againstVoltage ? zorvic::InputStage.VdcMin : zorvic::OperatingPoint.Pmin;
        chart.XMax = againstVoltage ? zorvic::InputStage.VdcMax : zorvic::OperatingPoint.Pmax;
        chart.XUnit = againstVoltage ? "V" : "W";
        chart.XAxis = "Lin";
        break;
    }
    }
}

namespace {

double StepFor(double m, double power) {
    if (m <= 1) return 0.1 * power;
    if (m <= 2) return 0.2 * power;
    if (m <= 5) return 0.5 * power;
    return power;
}

bool Finite(float v) { return std::isfinite(v); }

// Far enough outside any box to be off it, near enough that a text or line placed from it can
// move by a box's size without leaving the integers.
constexpr double FarOff = 1e8;

// Clamping before CLng keeps a huge or infinite coordinate within the integers; it lands far off
// the box instead.
int32_t Twip(double v) { return CLng(std::clamp(v, -FarOff, FarOff)); }

}  // namespace

float ComputeCurvePoint(const ChartInfo& chart, float x, const std::string& modeString, float& secondValue) {
    // On a log chart x arrives as a decade exponent, so x = 3 is computed at 1000 Hz.
    if (chart.XAxis == "Log") x = static_cast<float>(std::pow(10.0, static_cast<double>(x)));
    float y = 0;
    secondValue = 0;
    const CurveType* curve = CurveTypeOf(chart.Type);
    // An unknown type gives y = 0 with a second value of 0.
    if (!curve) return y;
    const std::string corner = CornerText(curve->corner);
    switch (curve->family) {
    case CurveFamily::Drain: {
        float voltage = 0;
        float current = 0;
        zorvic::DrainWaveformPoint(chart.CursorValue, x, voltage, current, corner, modeString, chart.XMin);
        y = curve->value == CurveValue::Current ? current : voltage;
        break;
    }
    case CurveFamily::Loop: {
        float stageGain = 0;
        float stagePhase = 0;
        float feedbackGain = 0;
        float feedbackPhase = 0;
        zorvic::BodePoint(chart.CursorValue, x, stageGain, stagePhase, feedbackGain, feedbackPhase, corner,
                          modeString);
        // A gain chart takes the stage gain, with the feedback gain as the second value; a phase
        // chart takes the two phases.
        const bool gain = curve->value == CurveValue::Gain;
        y = gain ? stageGain : stagePhase;
        secondValue = gain ? feedbackGain : feedbackPhase;
        break;
    }
    case CurveFamily::Power: {
        float efficiency = 0;
        float loss = 0;
        zorvic::PowerCurvePoint(chart.CursorValue, x, efficiency, loss, corner, modeString);
        y = curve->value == CurveValue::Loss ? loss : efficiency;
        break;
    }
    }
    return y;
}

double LinearGridStep(float range) {
    // Splits the range into a power of ten and a mantissa: a range of 37 gives power 10, m = 3.7
    // and a step of 5.
    const double e = Int(Log10(range));
    const double power = std::pow(10.0, e);
    float m = std::fabs(static_cast<float>(range / power));
    if (range / 1000.0f > m) m = 0;
    return StepFor(m, power);
}

std::string PowerAxisLabel(double v, double step, double largest, const std::string& unit) {
    // An empty label is returned when power is flagged too high or v or step is unusable;
    // PlaceChartTexts then drops that label.
    if (zorvic::Settings.PowerTooHigh || !std::isfinite(v) || !(step > 0)) return "";
    static const char* const prefixes[] = {"f", "p", "n", "u", "m", "", "k", "M", "G"};
    int k = 0;
    // A percentage takes no prefix, unless it is so small that its digits would all be 0.
    if ((unit != "%" || largest < 1e-3) && largest > 0) {
        // The prefix follows the axis's largest value, not v, so every label on one axis shares
        // it: largest 2500 gives e = 3, k = 1, "k".
        const int e = static_cast<int>(Int(Log10(largest) + 0.001));
        k = std::clamp(static_cast<int>(Int(e / 3.0)), -5, 3);
    }
    const double scale = std::pow(1000.0, k);
    // A step of 0.002 needs three decimals, 0.5 one, 5 none.
    const int decimals = std::clamp(static_cast<int>(std::ceil(-Log10(step / scale) - 1e-6)), 0, 6);
    std::string pattern = "0";
    if (decimals > 0) pattern += "." + std::string(static_cast<size_t>(decimals), '0');
    return zorvic::Format(v / scale, pattern) + prefixes[k + 5] + unit;
}

namespace {

void DrawCurveTitle(const ChartInfo& chart, int32_t width, ChartPlot& plot) {
    // These places are only a start: PlaceChartTexts reflows every header text.
    plot.Texts.push_back({400, 0, ChartColour::Yellow, chart.Caption, PlotTextKind::Title});
    if (IsGainPhase(chart.Type)) {
        plot.Texts.push_back({400, 200, ChartColour::RegulationCell, "Regulation Cell", PlotTextKind::Legend});
        plot.Texts.push_back({400, 400, ChartColour::PowerCell, "Power Cell", PlotTextKind::Legend});
    }
    // ModeColour holds the colour as decimal text; text that is not a number gives 0.
    const uint32_t modeColour = static_cast<uint32_t>(std::strtoul(chart.ModeColour.c_str(), nullptr, 10));
    plot.Texts.push_back({width - 1000, 0, modeColour, chart.ModeText, PlotTextKind::Mode});
}

// The lines 1, 2, ... 9, 10, 20 ... from the decade below the range's start up to its end, on the
// scale the trace uses: the whole range, from 1 Hz to the switching frequency, lies in the box.
void DrawLogGrid(const ChartInfo& chart, int32_t width, int32_t plotHeight, float x0, float x1, ChartPlot& plot) {
    // The grid starts at the decade at or below x0: x0 = 0 starts at 1 Hz.
    double v = std::pow(10.0, Int(x0));
    // The small tolerance keeps the line at x1 itself despite rounding.
    const double last = std::pow(10.0, static_cast<double>(x1)) * 1.0001;
    for (int32_t n = 0; n < MaxGridLines && !(v > last); ++n) {
        const double l = Log10(v);
        const bool decade = std::fabs(l - std::round(l)) < 0.0001;
        const int32_t xp = Twip((l - plot.XOffset) * width * plot.XScale);
        const uint32_t colour = decade ? ChartColour::Major : ChartColour::Minor;
        plot.Grid.push_back({xp, 0, xp, plotHeight, colour});
        if (decade)
            plot.Texts.push_back({xp, plotHeight - 235, ChartColour::Label, FormatEng(static_cast<float>(v), chart.XUnit),
                                  PlotTextKind::XLabel, true});
        // Steps by the decade of the current value, giving 1, 2 ... 9, then 10, 20 ...; the 1.0001
        // keeps 10 from reading as part of the decade below.
        v += std::pow(10.0, Int(Log10(v * 1.0001)));
    }
}

void DrawLinearGrid(const ChartInfo& chart, int32_t width, int32_t plotHeight, float x0, float x1, ChartPlot& plot) {
    const double step = LinearGridStep(x1 - x0);
    plot.GridStepX = step;
    const double start = Int(x0 / step) * step;
    double v = start;
    for (int32_t n = 0; n < MaxGridLines && v <= x1 + step; ++n, v = start + n * step) {
        // The line at zero is major, and its label's Major flag anchors the thinning in
        // CurveLabels.
        const bool zero = std::fabs(v / (x1 - start)) < 0.0001;
        const int32_t xp = Twip((v - plot.XOffset) * width * plot.XScale);
        plot.Grid.push_back({xp, 0, xp, plotHeight, zero ? ChartColour::Major : ChartColour::Minor});
        plot.Texts.push_back({xp, plotHeight - 250, ChartColour::Label, FormatEng(static_cast<float>(v), chart.XUnit),
                              PlotTextKind::XLabel, zero});
    }
}

void DrawValueGrid(const ChartInfo& chart, int32_t width, int32_t plotHeight, ChartPlot& plot) {
    const double ymin = plot.YMin;
    const double ymax = plot.YMax;
    // A zero span has no logarithm, so e falls back to 1.
    const double e = ymin != ymax ? Int(Log10(ymax - ymin)) : 1;
    const double power = std::pow(10.0, e);
    const double step = StepFor((ymax - ymin) / power, power);
    plot.GridStepY = step;
    const double start = Int(ymin / step) * step;
    // largest takes in one step past ymax, the last line drawn, so the prefix suits every label.
    const double largest = std::max(std::fabs(start), std::fabs(ymax + step));
    uint32_t colour = ChartColour::Minor;
    double v = start;
    for (int32_t n = 0; n < MaxGridLines && v <= ymax + step; ++n) {
        if (ymax != start) colour = std::fabs(v / (ymax - start)) < 0.0001 ? ChartColour::Major : ChartColour::Minor;
        const int32_t y = Twip((1 - (v - plot.YOffset) * plot.YScale) * plotHeight);
        // A value that is zero but for rounding reads 0, and the lines go on from there.
        if ((ymax - start) / 1000 > std::fabs(v)) v = 0;
        const float label = static_cast<float>(v);
        plot.Texts.push_back({20, y - 200, ChartColour::Label,
                              Is(chart.Type, CurveFamily::Power) ? PowerAxisLabel(v, step, largest, chart.YUnit)
                                                                 : FormatEng(label, chart.YUnit),
                              PlotTextKind::YLabel, colour == ChartColour::Major});
        plot.Grid.push_back({0, y, width, y, colour});
        v += step;
    }
}

// A curve flat to the float's resolution would get a scale that throws its grid lines and labels
// billions of twips off the box. It is drawn across the middle of an axis a tenth of its value
// high (as high as a constant curve gets on the other charts), or from 0 to 1 when it is 0.
void WidenFlatRange(float& ymin, float& ymax) {
    const float size = std::max(std::fabs(ymin), std::fabs(ymax));
    // Example: ymin = ymax = 5 gives size 5 and middle 5, and the axis runs from 4.75 to 5.25.
    if (!(ymax - ymin <= size * 1e-6f)) return;
    if (size == 0) {
        ymin = 0;
        ymax = 1;
        return;
    }
    const float middle = ymin / 2 + ymax / 2;
    ymin = middle - size / 20;
    ymax = middle + size / 20;
}

}  // namespace

TextMeasure EstimatedTextMeasure() {
    return {[](const std::string& text) { return static_cast<int32_t>(90 * text.size()); }, 180};
}

ChartPlot PlotChart(ChartInfo& chart, int32_t width, int32_t plotHeight, const std::string& modeString,
                    float& secondValue, const TextMeasure& measure) {
    if (!chart.HasCurve) return ChartPlot();
    SetChartAxes(chart, chart.Type);
    return PlotSamples(
        chart, width, plotHeight,
        [&](float x, float& second) {
            const float y = ComputeCurvePoint(chart, x, modeString, second);
            // Every sample overwrites secondValue, so the caller ends up with the second value of
            // the last sample taken.
            secondValue = second;
            return y;
        },
        measure);
}

ChartPlot PlotSamples(ChartInfo& chart, int32_t width, int32_t plotHeight, const CurveSampler& sample,
                      const TextMeasure& measure) {
    ChartPlot plot;
    if (!chart.HasCurve) return plot;
    plot.Background = ChartColour::Background;
    const int16_t type = chart.Type;
    const bool gainPhase = IsGainPhase(type);
    float secondValue = 0;
    const bool log = chart.XAxis == "Log";
    const float x0 = log ? static_cast<float>(Log10(chart.XMin)) : chart.XMin;
    const float x1 = log ? static_cast<float>(Log10(chart.XMax)) : chart.XMax;
    // Gain and phase charts are sampled every 40 twips, the others every 10: a box 4000 twips wide
    // running from 1 Hz to 1 kHz (x from 0 to 3) steps 0.03 decades.
    const float sampleTwips = gainPhase ? 40.0f : 10.0f;
    const float step = width > 0 ? (x1 - x0) * sampleTwips / static_cast<float>(width) : 0.0f;
    plot.SampleStep = step;
    // An empty range, or one too fine for the float x to move, has nothing to trace.
    if (!(Finite(x0) && Finite(x1) && Finite(step) && x0 < x1 && step > 0 && x0 + step > x0 && x1 + step > x1)) {
        DrawCurveTitle(chart, width, plot);
        PlaceChartTexts(plot.Texts, width, plotHeight, measure);
        return plot;
    }
    plot.Traced = true;

    // The samples: the first seeds the range, then one every step up to x1.
    const size_t count = static_cast<size_t>(std::ceil((x1 - x0) / step)) + 2;
    std::vector<float> y1;
    std::vector<float> y2;
    std::vector<float> y3;
    plot.SampleX.reserve(count);
    y1.reserve(count);
    y2.reserve(count);
    y3.reserve(count);
    float ymin = 0;
    float ymax = 0;
    bool ranged = false;
    auto widen = [&](float v) {
        if (!Finite(v)) return;
        if (!ranged) ymin = ymax = v;
        ranged = true;
        ymin = std::min(ymin, v);
        ymax = std::max(ymax, v);
    };
    // The sample at x0 seeds the y range before the loop samples x0 again; its second value is not
    // used to widen the range.
    widen(sample(x0, secondValue));
    for (float x = x0; x <= x1 && plot.SampleX.size() < count; x += step) {
        const float y = sample(x, secondValue);
        plot.SampleX.push_back(x);
        y1.push_back(y);
        y2.push_back(secondValue);
        y3.push_back(y + secondValue);
        widen(y);
        // On gain and phase charts the range covers all three traces: stage, feedback and their
        // sum.
        if (gainPhase) {
            widen(secondValue);
            widen(y + secondValue);
        }
    }
    WidenFlatRange(ymin, ymax);
    plot.YMin = ymin;
    plot.YMax = ymax;
    // Traces fill 80% of the height, with 13% of the range kept below ymin: ymin maps to 10.4%
    // above the bottom and ymax to 90.4%.
    plot.YScale = 0.8f / (ymax - ymin);
    plot.YOffset = ymin - 0.13f * (ymax - ymin);
    // Likewise x0 maps to 4.5% of the width from the left and x1 to 94.5%.
    plot.XScale = 0.9f / (x1 - x0);
    plot.XOffset = x0 - 0.05f * (x1 - x0);

    if (log)
        DrawLogGrid(chart, width, plotHeight, x0, x1, plot);
    else
        DrawLinearGrid(chart, width, plotHeight, x0, x1, plot);
    DrawValueGrid(chart, width, plotHeight, plot);
    if (gainPhase && CurveTypeOf(type)->value == CurveValue::Phase) {
        // Phase charts get a reference line at -180 degrees.
        const int32_t y = Twip((1 - (-180 - plot.YOffset) * plot.YScale) * plotHeight);
        plot.Grid.push_back({0, y, width, y, ChartColour::Phase180});
    }
    DrawCurveTitle(chart, width, plot);
    PlaceChartTexts(plot.Texts, width, plotHeight, measure);

    // The chart's own Colour is set here as a side effect, for use beyond this plot.
    chart.Colour = gainPhase ? ChartColour::PowerCell : ChartColour::Yellow;
    bool havePrevious = false;
    int32_t previousX = 0;
    std::array<int32_t, 3> previousY{};
    plot.Traces.reserve(plot.SampleX.size() * (gainPhase ? 3 : 1));
    for (size_t i = 0; i < plot.SampleX.size(); ++i) {
        const int32_t px = Twip((plot.SampleX[i] - plot.XOffset) * width * plot.XScale);
        const float a = (y1[i] - plot.YOffset) * plot.YScale;
        const float b = (y2[i] - plot.YOffset) * plot.YScale;
        const float c = (y3[i] - plot.YOffset) * plot.YScale;
        // A sample at or above the top (a >= 1) or not finite is skipped; the next drawn sample
        // joins back from the last sample's x, drawn or not, at the last drawn y.
        const bool drawn = a < 1 && Finite(a) && (!gainPhase || (Finite(b) && Finite(c)));
        if (drawn) {
            const std::array<int32_t, 3> py{Twip((1 - a) * plotHeight), Twip((1 - b) * plotHeight),
                                            Twip((1 - c) * plotHeight)};
            if (!havePrevious) previousY = py;
            // A first drawn sample at index 0 starts a zero-length segment at its own point; one
            // found later starts a flat segment from the previous sample's x.
            const int32_t fromX = havePrevious || i > 0 ? previousX : px;
            plot.Traces.push_back({fromX, previousY[0], px, py[0], chart.Colour});
            if (gainPhase) {
                plot.Traces.push_back({fromX, previousY[1], px, py[1], ChartColour::Label});
                plot.Traces.push_back({fromX, previousY[2], px, py[2], ChartColour::Yellow});
            }
            previousY = py;
            havePrevious = true;
        }
        previousX = px;
    }
    return plot;
}
