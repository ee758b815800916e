// Whether a warning's editor changed the design is told from the values the project file holds,
// without writing the file: each of them, changed alone, must count as a change.

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <utility>

#include "DefaultDesignTest.h"
#include "FieldTable.h"
#include "FileManagement.h"
#include "RecordingHost.h"
#include "SampleDesigns.h"

using namespace zorvic;

namespace {

// Changes one value alone and expects the change seen, then puts the value back.
constexpr auto ExpectChangeSeen = [](const FileSlot& slot, int i, auto& value) {
    using T = std::remove_cvref_t<decltype(value)>;
    // The snapshot is taken before anything is altered, so the comparison below can fail only if
    // ProjectValues::Now misses this one value.
    const ProjectValues before = ProjectValues::Now();
    const T kept = value;
    // A bool is flipped, a string gains an "x" and a number gains one (5 becomes 6); a value of
    // any other type is left as it was.
    if constexpr (std::is_same_v<T, bool>)
        value = !value;
    else if constexpr (std::is_same_v<T, std::string>)
        value += "x";
    else if constexpr (std::is_arithmetic_v<T>)
        value = static_cast<T>(value + 1);
    EXPECT_FALSE(ProjectValues::Now() == before) << slot.key << " of output " << i;
    value = kept;
};

// The record is bound as a template argument, so each walk is a plain function that fits the
// pointer Walk holds.
template <auto& record>
void EachOf() {
    ForEachSavedValue(record, 0, ExpectChangeSeen);
}
void EachOfOutputs() {
    // Each output passes its own index, which a failure message names.
    for (std::size_t i = 0; i < Outputs.size(); ++i) ForEachSavedValue(Outputs[i], i, ExpectChangeSeen);
}
void EachOfChip() { ForEachSavedPart(CurrentChip, ChipSaved, ExpectChangeSeen); }
void EachOfCore() { ForEachSavedPart(CurrentCore, CoreSaved, ExpectChangeSeen); }
void EachBlockShown() {
    // The cast and dereference rely on the fixture's RecordingHost and on blocksShown being set
    // before the walk.
    auto& shown = *static_cast<RecordingHost&>(Host()).blocksShown;
    // Block 0 is skipped, as the save writes output 0's flag true whatever the host holds.
    for (std::size_t i = 1; i < shown.size(); ++i)
        ExpectChangeSeen(FileSlot{"Output # Active :"}, static_cast<int>(i), shown[i]);
}

using Walk = std::pair<const char*, void (*)()>;

}  // namespace

class ProjectValuesTest : public DefaultDesignTest<RecordingHost>, public ::testing::WithParamInterface<Walk> {};

TEST_P(ProjectValuesTest, SeesEachValueTheFileHoldsChangedAlone) {
    sample_designs::MakeSixOutputSecondaryDesign();
    // Set before the walk, since EachBlockShown dereferences it.
    host.blocksShown = {true, true, false, true, false, false};
    GetParam().second();
}

// Each record's walk is its own test case, named by the pair's text.
INSTANTIATE_TEST_SUITE_P(Records, ProjectValuesTest,
                         ::testing::Values(Walk{"Settings", EachOf<Settings>}, Walk{"Regulation", EachOf<Regulation>},
                                           Walk{"Operating", EachOf<OperatingPoint>}, Walk{"Transfo", EachOf<Transfo>},
                                           Walk{"Clamper", EachOf<Clamper>}, Walk{"Input", EachOf<InputStage>},
                                           Walk{"Control", EachOf<Control>}, Walk{"Outputs", EachOfOutputs},
                                           Walk{"Chip", EachOfChip}, Walk{"Core", EachOfCore},
                                           Walk{"BlocksShown", EachBlockShown}),
                         [](const auto& info) { return std::string(info.param.first); });
