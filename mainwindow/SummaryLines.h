#pragma once
// The labels of the design summary window, frame by frame, each with the caption it shows, read
// from the design state. The window makes its labels from these tables and writes the captions
// into them; nothing here touches a widget.

#include <QString>
#include <string>
#include <vector>

#include "Variables.h"

namespace SummaryLines {

// Number of output tabs of the window.
inline constexpr int OutputTabs = 6;

// A label of the input frames or of the "Total" tab: its object name and its caption.
struct Label {
    const char* name;
    std::string (*caption)();
};

// A label of each output tab: object name `name` with the tab's index, "lblVoltage(2)"; the
// caption of output `k`, whose parts are numbered from `n` (k + 1).
struct OutputLabel {
    const char* name;
    std::string (*caption)(const zorvic::OutputRecord& output, const std::string& n);
};

// Which input the frame belongs to: shown only for mains or only for DC input, or always.
enum class ShownFor { Always, AcInput, DcInput };

template <class L>
struct Frame {
    const char* name;
    const char* caption;
    std::vector<L> labels;
    ShownFor shownFor = ShownFor::Always;
};

// The input, chip and regulation frames.
const std::vector<Frame<Label>>& InputFrames();
// The frames of each output tab; the names of the frames take the tab's index too.
const std::vector<Frame<OutputLabel>>& OutputFrames();
// The frames of the "Total" tab.
const std::vector<Frame<Label>>& TotalFrames();

// The object name of an output tab's label or frame: "lblVoltage(2)".
QString OutputName(const char* name, int k);
// The caption of `label` on output tab `k`. A tab beyond the active outputs shows no caption, so
// it never shows an output that was deleted.
QString OutputCaption(const OutputLabel& label, int k);
QString Caption(const Label& label);

}  // namespace SummaryLines
