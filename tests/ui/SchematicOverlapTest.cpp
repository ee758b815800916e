// No two labels of the schematic sit on each other: the sample designs at every zoom that shows
// labels, and a table over the kinds, polarities and counts of outputs under either regulation.

#include <QLabel>
#include <algorithm>
#include <string>
#include <vector>

#include "MainPageFixture.h"
#include "SampleDesigns.h"

using namespace zorvic;

namespace {

class SchematicOverlapTest : public MainPageFixture {
protected:
    // Sizes the window so that the width rule draws the schematic at about `zoom`.
    void DrawAt(float zoom) {
        const SchematicLayout& layout = page->Layout();
        const auto width = static_cast<int>(platform::TwipsToPixels(zoom * static_cast<float>(layout.SchematicWidth)));
        const auto height =
            static_cast<int>(platform::TwipsToPixels(zoom * static_cast<float>(layout.SchematicHeight) + 900));
        ShowDrawingAt(width, height);
    }

    // Every pair of visible labels that touch, named, in window pixels.
    std::vector<std::string> Overlaps() const {
        std::vector<const QLabel*> labels;
        for (const QLabel* label : page->picSchematic->findChildren<QLabel*>())
            if (Shown(label) && !label->text().isEmpty() && label != page->lblWarning) labels.push_back(label);
        std::vector<std::string> found;
        for (std::size_t a = 0; a < labels.size(); ++a) {
            const QRect ra(labels[a]->mapTo(page.get(), QPoint(0, 0)), labels[a]->size());
            for (std::size_t b = a + 1; b < labels.size(); ++b) {
                const QRect rb(labels[b]->mapTo(page.get(), QPoint(0, 0)), labels[b]->size());
                if (ra.intersects(rb))
                    found.push_back(labels[a]->objectName().toStdString() + " on " +
                                    labels[b]->objectName().toStdString());
            }
        }
        return found;
    }

    // The design is computed and drawn at each zoom that shows labels; returns what overlapped.
    std::vector<std::string> OverlapsAtZooms(const std::vector<float>& zooms) {
        std::vector<std::string> found;
        page->UpdateInstance();
        for (float zoom : zooms) {
            DrawAt(zoom);
            if (!(page->LastDrawing().Zoom > Settings.LabelZoomMin)) continue;
            for (const std::string& pair : Overlaps())
                found.push_back("zoom " + std::to_string(page->LastDrawing().Zoom) + ": " + pair);
        }
        return found;
    }
};

struct SampleCase {
    const char* name;
    void (*design)();
};

class SampleOverlapTest : public SchematicOverlapTest, public ::testing::WithParamInterface<SampleCase> {};

void SixOutputsPrimary() { sample_designs::SixOutputDesign(false); }
void SixOutputsSecondary() { sample_designs::SixOutputDesign(true); }

}  // namespace

TEST_P(SampleOverlapTest, NoLabelSitsOnAnother) {
    GetParam().design();
    const std::vector<std::string> found = OverlapsAtZooms({0.76f, 0.85f, 1.0f, 1.2f, 1.5f, 2.0f});
    for (const std::string& pair : found) ADD_FAILURE() << pair;
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleOverlapTest,
                         ::testing::Values(SampleCase{"Default", sample_designs::DefaultDesign},
                                           SampleCase{"SixOutputs", SixOutputsPrimary},
                                           SampleCase{"SixOutputsSecondary", SixOutputsSecondary},
                                           SampleCase{"SecondaryNegative",
                                                      sample_designs::SecondaryNegativeThreeRegulatedDesign},
                                           SampleCase{"DcInput", sample_designs::DcInputDesign}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

struct KindCase {
    int16_t type;  // of every additional output, 1 to 8
    int outputs;   // 1 to 6
    bool secondary;
};

class KindOverlapTest : public SchematicOverlapTest, public ::testing::WithParamInterface<KindCase> {};

// Outputs of one kind (the main output of the matching main kind) under either regulation, with
// the longest texts their values give; under secondary regulation the first three are regulated.
void OutputsOfOneKind(const KindCase& c) {
    sample_designs::DefaultDesign();
    const auto last = static_cast<std::size_t>(c.outputs - 1);
    Settings.AdditionalOutputs = static_cast<int16_t>(last);
    OperatingPoint.SecondaryRegulation = c.secondary;
    OperatingPoint.RegulatedOutputCount = c.secondary ? static_cast<int16_t>(std::min(c.outputs, 3)) : 0;
    const int16_t mainTypes[] = {9, 11, 13};
    for (std::size_t i = 0; i <= last; ++i) {
        OutputRecord& o = Outputs[i];
        o.OutputType = i == 0 ? static_cast<int16_t>(mainTypes[c.type % 3] + (c.secondary ? 1 : 0)) : c.type;
        o.Polarity = i == 0 || c.type % 2 == 1;
        o.Voltage = i == 0 ? 5 : 12.5f;
        o.Current = 0.333f;
        o.Regulated = c.secondary && i < 3;
    }
    UpdateChipPicture();
}

std::vector<KindCase> KindCases() {
    std::vector<KindCase> cases;
    for (int16_t type = 1; type <= 8; ++type)
        for (int outputs : {1, 3, 6})
            for (bool secondary : {false, true}) cases.push_back({type, outputs, secondary});
    return cases;
}

}  // namespace

TEST_P(KindOverlapTest, NoLabelSitsOnAnother) {
    OutputsOfOneKind(GetParam());
    const std::vector<std::string> found = OverlapsAtZooms({0.76f, 1.0f, 1.5f});
    for (const std::string& pair : found) ADD_FAILURE() << pair;
}

INSTANTIATE_TEST_SUITE_P(Kinds, KindOverlapTest, ::testing::ValuesIn(KindCases()), [](const auto& info) {
    const KindCase& c = info.param;
    return "Type" + std::to_string(c.type) + "Outputs" + std::to_string(c.outputs) +
           (c.secondary ? "Secondary" : "Primary");
});
