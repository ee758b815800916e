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

// A design made on the defaults, computed and drawn at each zoom (the width rule); every pair of
// visible labels that touch is a failure.
class SchematicOverlapTest : public MainPageFixture {
protected:
    void ExpectNoOverlapAtZooms(std::initializer_list<float> zooms) {
        // The blocks of the design's outputs only, as after File > Open.
        for (int i = 1; i <= 5; ++i) page->ShowOutputBlock(i, i <= Settings.AdditionalOutputs);
        page->UpdateInstance();
        const SchematicLayout& layout = page->Layout();
        for (float zoom : zooms) {
            ShowDrawingAt(platform::TwipsToPixels(zoom * static_cast<float>(layout.SchematicWidth)),
                          platform::TwipsToPixels(zoom * static_cast<float>(layout.SchematicHeight) + 900));
            ASSERT_GT(page->LastDrawing().Zoom, Settings.LabelZoomMin);
            std::vector<const QLabel*> labels;
            for (const QLabel* label : page->picSchematic->findChildren<QLabel*>())
                if (Shown(label) && !label->text().isEmpty() && label != page->lblWarning) labels.push_back(label);
            auto place = [this](const QLabel* l) { return QRect(l->mapTo(page.get(), QPoint(0, 0)), l->size()); };
            for (std::size_t a = 0; a < labels.size(); ++a)
                for (std::size_t b = a + 1; b < labels.size(); ++b)
                    EXPECT_FALSE(place(labels[a]).intersects(place(labels[b])))
                        << labels[a]->objectName().toStdString() << " on " << labels[b]->objectName().toStdString()
                        << " at zoom " << page->LastDrawing().Zoom;
        }
    }
};

TEST_F(SchematicOverlapTest, SampleDesignsAtEveryZoom) {
    for (void (*design)() : {+[] { sample_designs::DefaultDesign(); }, +[] { sample_designs::SixOutputDesign(false); },
                             +[] { sample_designs::SixOutputDesign(true); },
                             +[] { sample_designs::SecondaryNegativeThreeRegulatedDesign(); },
                             +[] { sample_designs::DcInputDesign(); }}) {
        design();
        ExpectNoOverlapAtZooms({0.76f, 0.85f, 1.0f, 1.2f, 1.5f, 2.0f});
    }
}

struct KindCase {
    int16_t type;  // of every additional output, 1 to 8
    int outputs;   // 1 to 6
    bool secondary;
};

class KindOverlapTest : public SchematicOverlapTest, public ::testing::WithParamInterface<KindCase> {};

std::vector<KindCase> KindCases() {
    std::vector<KindCase> cases;
    for (int16_t type = 1; type <= 8; ++type)
        for (int outputs : {1, 3, 6})
            for (bool secondary : {false, true}) cases.push_back({type, outputs, secondary});
    return cases;
}

// Outputs of one kind (the main output of a main kind) with long value texts; under secondary
// regulation the first three are regulated.
TEST_P(KindOverlapTest, NoLabelSitsOnAnother) {
    const KindCase& c = GetParam();
    sample_designs::DefaultDesign();
    Settings.AdditionalOutputs = static_cast<int16_t>(c.outputs - 1);
    OperatingPoint.SecondaryRegulation = c.secondary;
    OperatingPoint.RegulatedOutputCount = c.secondary ? static_cast<int16_t>(std::min(c.outputs, 3)) : 0;
    const int16_t mainTypes[] = {9, 11, 13};
    for (std::size_t i = 0; i < static_cast<std::size_t>(c.outputs); ++i) {
        OutputRecord& o = Outputs[i];
        o.OutputType = i == 0 ? static_cast<int16_t>(mainTypes[c.type % 3] + (c.secondary ? 1 : 0)) : c.type;
        o.Polarity = i == 0 || c.type % 2 == 1;
        o.Voltage = i == 0 ? 5 : 12.5f;
        o.Current = 0.333f;
        o.Regulated = c.secondary && i < 3;
    }
    UpdateChipPicture();
    ExpectNoOverlapAtZooms({0.76f, 1.0f, 1.5f});
}

INSTANTIATE_TEST_SUITE_P(Kinds, KindOverlapTest, ::testing::ValuesIn(KindCases()), [](const auto& info) {
    const KindCase& c = info.param;
    return "Type" + std::to_string(c.type) + "Outputs" + std::to_string(c.outputs) +
           (c.secondary ? "Secondary" : "Primary");
});

}  // namespace
