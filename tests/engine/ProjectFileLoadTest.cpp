// What LoadProject accepts, what files of older versions get, and what a load changes besides
// the design values.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>

#include "ComputeDesign.h"
#include "ComputeTransfo.h"
#include "CustomCores.h"
#include "FileManagement.h"
#include "FileTestSupport.h"
#include "RecordingHost.h"

using namespace zorvic;

// Fixture that saves the default design once as base.zpj and keeps its lines in `base`; each test
// edits a copy of those lines and loads it, so every load starts from a complete, known file and
// changes only what the test names.
class ProjectFileLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The recording host goes in before the save so no call of SaveProject reaches another
        // host; it is reset below, after the save.
        InstallHost(&host);
        sample_designs::MakeDefaultDesign();
        Settings.DesignFileName = folder.File("base.zpj");
        EXPECT_EQ(SaveProject(), FileStatus::Done);
        base = ReadCrLfLines(Settings.DesignFileName);
        // Clears what the save recorded, so counts such as the one file-name change checked below
        // come from the load alone.
        host = RecordingHost();
        // Left false so a test can see that a successful load sets it again.
        Settings.DesignSaved = false;
    }
    // The host is a fixture member destroyed with the test, so it is taken out before later tests
    // could reach it.
    void TearDown() override { InstallHost(nullptr); }

    // Every call writes to the same load.zpj and overwrites it, so a test can load several
    // variants in turn; `end` lets a test choose the line ending.
    FileStatus Load(const std::vector<std::string>& lines, const std::string& end = "\r\n") {
        const std::string path = folder.File("load.zpj");
        WriteWhole(path, JoinLines(lines, end));
        return LoadProject(path);
    }
    // The base file up to value `last`, optionally with the closing key.
    std::vector<std::string> Through(int last, bool endKey) const {
        // Keeps the base lines through the line ValueLine gives for value `last`. For example,
        // Through(120, false) holds values up to 120 and none of the later groups, as an older
        // file would.
        std::vector<std::string> lines(base.begin(), base.begin() + static_cast<long>(ValueLine(last)) + 1);
        if (endKey) lines.push_back("\"End of Record\"");
        return lines;
    }
    // The lines with the values of those numbers replaced.
    static std::vector<std::string> With(std::vector<std::string> lines,
                                         std::initializer_list<std::pair<int, std::string>> values) {
        // `lines` is taken by value, so `base` stays unchanged. Each text replaces the whole line
        // in the file's own form: quoted strings, #TRUE#/#FALSE#, plain numbers.
        for (const auto& [number, text] : values) lines[ValueLine(number)] = text;
        return lines;
    }

    RecordingHost host;
    ScratchFolder folder;
    std::vector<std::string> base;
};

TEST_F(ProjectFileLoadTest, CompleteFileIsAcceptedAndMarksDesignSaved) {
    // Values set before the load, so the checks below show that the load replaced them.
    Settings.DesignFileName = "elsewhere.zpj";
    Settings.ProjectName = "before";
    ASSERT_EQ(Load(base), FileStatus::Done);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_TRUE(Settings.DesignSaved);
    // The path opened, not the name stored in the file (base.zpj).
    EXPECT_EQ(Settings.DesignFileName, folder.File("load.zpj"));
    EXPECT_EQ(host.designFileChanges, 1);
    ASSERT_EQ(host.projectNames.size(), 1u);
    // The host hears the project name once, and it is the name stored in the file, which is empty
    // for the default design.
    EXPECT_EQ(host.projectNames[0], "");
}

TEST_F(ProjectFileLoadTest, RelativePathOpenedBecomesAbsolute) {
    const std::string path = folder.File("load.zpj");
    WriteWhole(path, JoinLines(base));
    // The path relative to the current directory; the stored name must come back as that directory
    // joined with it.
    const std::filesystem::path relative = std::filesystem::relative(path);
    ASSERT_TRUE(relative.is_relative());
    ASSERT_EQ(LoadProject(relative.string()), FileStatus::Done);
    EXPECT_EQ(Settings.DesignFileName, (std::filesystem::current_path() / relative).string());
}

TEST_F(ProjectFileLoadTest, AcceptsUpToTwoValuesAfterTheLast) {
    auto lines = base;
    // The base file plus one key and value; the second insert keeps the first pair, so the next
    // load has two extra values and is refused.
    lines.insert(lines.end(), {"\"x\"", "1"});  // count 160
    EXPECT_EQ(Load(lines), FileStatus::Done);
    lines.insert(lines.end(), {"\"y\"", "2"});  // count 161
    EXPECT_EQ(Load(lines), FileStatus::WrongFormat);
}

// A file ending at value 120 and lacking the closing key. The settings below are set away from
// their defaults first, so the checks can tell values reset to the later defaults from values left
// alone.
TEST_F(ProjectFileLoadTest, OldFileOfTheOutputsOnlyGetsTheLaterDefaults) {
    auto lines = Through(120, false);
    // Value 20 is the chip index; the default junction resistance comes from that chip's first
    // package.
    lines[ValueLine(20)] = "12";  // ZorvicE1, first package DIP8: 15 degC/W
    Settings.ACInput = false;
    Settings.CoreCriterionTemp = true;
    OperatingPoint.ChipPinTemperature = 60;
    OperatingPoint.ChipPackageType = 1;
    OperatingPoint.RthJunctionPin = 2;
    Transfo.ParallelWireMax = 3;
    Settings.UserPrimaryTurns = true;
    Transfo.PrimaryTurns = 40;
    Transfo.Lprimary.Value = 2e-3f;
    InputStage.DCInputMin = 20;
    OperatingPoint.RthPinAmbient = 55;
    for (auto& output : Outputs) output.CapacitorDerating = 1.5f;
    CurrentCore.Name = "kept";

    ASSERT_EQ(Load(lines), FileStatus::Done);
    EXPECT_TRUE(Settings.ACInput);
    EXPECT_FALSE(Settings.CoreCriterionTemp);
    EXPECT_EQ(OperatingPoint.ChipPinTemperature, 25.0f);
    EXPECT_EQ(OperatingPoint.ChipPackageType, 0);
    EXPECT_EQ(OperatingPoint.RthJunctionPin, 15.0f);
    EXPECT_EQ(Transfo.ParallelWireMax, 10);
    EXPECT_FALSE(Settings.UserPrimaryTurns);
    // The turns themselves stay 40 even though the user-turns flag is reset.
    EXPECT_EQ(Transfo.PrimaryTurns, 40);
    for (const auto& output : Outputs) EXPECT_EQ(output.CapacitorDerating, 2.0f);
    // Values the file does not hold keep their values rather than becoming 0.
    EXPECT_EQ(Transfo.Lprimary.Value, 2e-3f);
    EXPECT_EQ(InputStage.DCInputMin, 20.0f);
    EXPECT_EQ(OperatingPoint.RthPinAmbient, 55.0f);
    EXPECT_EQ(CurrentCore.Name, "kept");
}

TEST_F(ProjectFileLoadTest, OldFileWithTheClosingKeyIsAccepted) {
    EXPECT_EQ(Load(Through(120, true)), FileStatus::Done);
}

TEST_F(ProjectFileLoadTest, GroupHeldOnlyInPartIsNotTaken) {
    // Only 133 to 135 of the DC input group are present, so the whole group is dropped: DCInputMin
    // keeps 20, and ACInput keeps the true value it had before the load.
    auto lines = With(Through(135, true), {{133, "11"}, {135, "#FALSE#"}});  // 133 to 135 of the group 133 to 137
    InputStage.DCInputMin = 20;
    ASSERT_EQ(Load(lines), FileStatus::Done);
    EXPECT_EQ(InputStage.DCInputMin, 20.0f);
    EXPECT_TRUE(Settings.ACInput);

    // Value 142 is present but what follows it is not, so the flag is not taken either.
    lines = With(Through(142, false), {{142, "#TRUE#"}});  // the turns flag without the turns
    Transfo.PrimaryTurns = 40;
    ASSERT_EQ(Load(lines), FileStatus::Done);
    EXPECT_FALSE(Settings.UserPrimaryTurns);
    EXPECT_EQ(Transfo.PrimaryTurns, 40);
}

// Files that end where one group of later values ends and the next begins: the DC input group
// (133 to 137), the package group (138 to 140) and the strand limit (141). The closing key
// counts in the value count but is no value: after value 137 it does not bring in value 138.
struct GroupBoundaryCase {
    // Shown as the instance name.
    const char* name;
    int last;
    bool endKey;
    // Whether values 138 to 140 come from the file or from the chip's defaults.
    bool packageGroupTaken;
    // Expected strand limit: 10 by default, or the 3 written at value 141.
    int16_t parallelWireMax;
};

class GroupBoundaryTest : public ProjectFileLoadTest, public ::testing::WithParamInterface<GroupBoundaryCase> {};

TEST_P(GroupBoundaryTest, TakesEachWholeGroupAndDefaultsTheNext) {
    const GroupBoundaryCase& c = GetParam();
    // Every case reaches value 137, so the DC input group is always taken; the values differ from
    // the defaults so that taking them shows.
    auto lines = With(Through(c.last, c.endKey), {{133, "24"}, {135, "#FALSE#"}, {137, "55"}});
    if (c.last >= 140) lines = With(lines, {{138, "7.5"}, {139, "1"}, {140, "61"}});
    if (c.last >= 141) lines[ValueLine(141)] = "3";
    // Set away from the file's values and from the defaults, so the checks can tell which source
    // each value came from.
    OperatingPoint.ChipPinTemperature = 60;
    OperatingPoint.ChipPackageType = 1;
    OperatingPoint.RthJunctionPin = 9;
    Transfo.ParallelWireMax = 5;

    ASSERT_EQ(Load(lines), FileStatus::Done);
    EXPECT_EQ(InputStage.DCInputMin, 24.0f);
    EXPECT_FALSE(Settings.ACInput);
    EXPECT_EQ(Transfo.MaxDeltaT, 55.0f);
    if (c.packageGroupTaken) {
        EXPECT_EQ(OperatingPoint.RthJunctionPin, 7.5f);
        EXPECT_EQ(OperatingPoint.ChipPackageType, 1);
        EXPECT_EQ(OperatingPoint.ChipPinTemperature, 61.0f);
    } else {
        // The default chip's first package, HTP10: 2 degC/W.
        EXPECT_EQ(OperatingPoint.RthJunctionPin, 2.0f);
        EXPECT_EQ(OperatingPoint.ChipPackageType, 0);
        EXPECT_EQ(OperatingPoint.ChipPinTemperature, 25.0f);
    }
    EXPECT_EQ(Transfo.ParallelWireMax, c.parallelWireMax);
}

// Ending at 140 takes the package group with or without the closing key, while ending at 137 with
// the key does not take it.
INSTANTIATE_TEST_SUITE_P(ProjectFileLoadTest, GroupBoundaryTest,
                         ::testing::Values(GroupBoundaryCase{"EndsWithTheDcInputGroup", 137, true, false, 10},
                                           GroupBoundaryCase{"EndsWithThePackageGroup", 140, true, true, 10},
                                           GroupBoundaryCase{"EndsWithThePackageGroupWithoutTheKey", 140, false,
                                                             true, 10},
                                           GroupBoundaryCase{"EndsWithTheStrandLimit", 141, true, true, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProjectFileLoadTest, ReadsOtherNumberFormsWithAnyLineEnd) {
    // Value 8 is a whole-number field: it rounds half to even.
    const auto lines = With(base, {{9, "0.03"}, {11, "-.5"}, {23, "1E-05"}, {8, "40.5"}});
    for (const std::string end : {"\r\n", "\n", "\r"}) {
        // Names the failing line ending by the code of its last character.
        ASSERT_EQ(Load(lines, end), FileStatus::Done) << "line end " << static_cast<int>(end.back());
        EXPECT_EQ(Transfo.LeakageRatio, 0.03f);
        EXPECT_EQ(Transfo.CoreLossShare, -0.5f);
        EXPECT_EQ(Control.SoftStartTime, 1e-5f);
        EXPECT_EQ(OperatingPoint.AmbientTemperature, 40);
    }
}

TEST_F(ProjectFileLoadTest, WindowsTextsAreReadAndWrittenBackInUtf8) {
    // \x96: an en dash.
    std::istringstream stream(JoinLines(With(base, {{0, "\"Caf\xE9.zpj\""}, {132, "\"Caf\xE9 \x96 r\xE9v. 2\""}})));
    ASSERT_EQ(LoadProject(stream), FileStatus::Done);
    EXPECT_EQ(Settings.DesignFileName, "Caf\xC3\xA9.zpj");
    EXPECT_EQ(Settings.ProjectName, "Caf\xC3\xA9 \xE2\x80\x93 r\xC3\xA9v. 2");

    Settings.DesignFileName = folder.File("saved.zpj");
    ASSERT_EQ(SaveProject(), FileStatus::Done);
    // The save writes the UTF-8 bytes read back in, not the single bytes of the loaded file.
    EXPECT_EQ(ReadCrLfLines(Settings.DesignFileName)[ValueLine(132)],
              "\"Caf\xC3\xA9 \xE2\x80\x93 r\xC3\xA9v. 2\"");
}

TEST_F(ProjectFileLoadTest, LongestLineIsAccepted) {
    // 4094 characters plus two quotes make a line of 4096.
    ASSERT_EQ(Load(With(base, {{132, "\"" + std::string(4094, 'p') + "\""}})), FileStatus::Done);
    EXPECT_EQ(Settings.ProjectName.size(), 4094u);
}

class ChipIndexLoadTest : public ProjectFileLoadTest,
                          public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(ChipIndexLoadTest, LoadsTheRowThatReplacedTheStoredOne) {
    // The name at value 21 is ignored; which chip is loaded depends only on the index at value 20,
    // as the pairs below show.
    ASSERT_EQ(Load(With(base, {{20, GetParam().first}, {21, "\"stored name\""}})), FileStatus::Done);
    EXPECT_EQ(CurrentChip.Name, GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Rows, ChipIndexLoadTest,
                         ::testing::Values(std::pair{"8", "ZorvicD2"}, std::pair{"3", "ZorvicA2"},
                                           std::pair{"7", "ZorvicC2"}, std::pair{"0", "ZorvicA1"},
                                           std::pair{"16", "ZorvicF2"}, std::pair{"12", "ZorvicE1"}));

TEST_F(ProjectFileLoadTest, TableRowsReplaceTheStoredNames) {
    // Value 37 is output 0's diode index.
    ASSERT_EQ(Load(With(base, {{37, "20"}, {38, "\"Bogus\""}, {122, "3"}, {123, "9"}, {124, "30"}})), FileStatus::Done);
    EXPECT_EQ(Outputs[0].Diode.Name, DiodeTable[20].Name);
    EXPECT_EQ(Outputs[0].Diode.Index, 20);
    EXPECT_EQ(Transfo.Material.Name, CoreMaterialTable[3].Name);
    EXPECT_EQ(CurrentMaterial.Name, CoreMaterialTable[3].Name);
    EXPECT_EQ(Transfo.Core.Name, StandardCoreTable[9].Name);
    EXPECT_EQ(Transfo.PrimaryWire.Awg, WireTable[30].Awg);
    EXPECT_EQ(Transfo.PrimaryWire.Index, 30);
    // The stored core dimensions come last and stand.
    EXPECT_EQ(CurrentCore.Name, StandardCoreTable[4].Name);
}

TEST_F(ProjectFileLoadTest, RepeatedRegulationFlagIsNotReadBack) {
    // Values 12 and 131 both carry the secondary-regulation flag; only value 12 is taken.
    ASSERT_EQ(Load(With(base, {{12, "#TRUE#"}, {131, "#FALSE#"}})), FileStatus::Done);
    EXPECT_TRUE(OperatingPoint.SecondaryRegulation);
}

TEST_F(ProjectFileLoadTest, SetsTheDcBusFromTheLoadedInput) {
    // Values 14 and 15 are the AC input limits; value 16 is taken off the minimum bus voltage
    // only.
    const auto lines = With(base, {{14, "100"}, {15, "250"}, {16, "30"}});
    ASSERT_EQ(Load(lines), FileStatus::Done);
    // 100 x sqrt(2) - 30 and 250 x sqrt(2)
    EXPECT_NEAR(InputStage.VdcMin, 111.42136, 1e-4);
    EXPECT_NEAR(InputStage.VdcMax, 353.55339, 1e-4);

    // No mains frequency (value 17) is needed on a DC input.
    ASSERT_EQ(Load(With(lines, {{135, "#FALSE#"}, {133, "24"}, {134, "48"}, {17, "0"}})), FileStatus::Done);
    EXPECT_EQ(InputStage.VdcMin, 24.0f);
    EXPECT_EQ(InputStage.VdcMax, 48.0f);
}

TEST_F(ProjectFileLoadTest, InactiveOutputMayHaveNoVoltage) {
    // Output records take 16 values each, counting from value 25, so this sets the second value of
    // output 3 to 0.
    EXPECT_EQ(Load(With(base, {{25 + 16 * 3 + 1, "0"}})), FileStatus::Done);
}

class ProjectCustomCoreTest : public ProjectFileLoadTest {
protected:
    // The base file with a custom core of that name and volume.
    std::vector<std::string> WithCustomCore(const std::string& name, const std::string& ve) const {
        // Values 150 to 156 hold the stored core: name, series, four dimensions, and the volume
        // last.
        return With(base, {{150, "\"" + name + "\""}, {151, "\"Custom\""}, {152, "50"}, {153, "40"}, {154, "80"},
                           {155, "30"}, {156, ve}});
    }
    static void AddCore(const std::string& name, float ve) {
        CoreGeometry core;
        core.Series = "Custom";
        core.Name = name;
        core.Lm = core.Le = core.Ae = core.W = 10;
        core.Ve = ve;
        // Appends directly after the current entries and counts the new one.
        CustomCoreList[static_cast<std::size_t>(CustomCoreCount)] = core;
        ++CustomCoreCount;
    }
};

TEST_F(ProjectCustomCoreTest, CustomCoreJoinsTheListInVolumeOrder) {
    AddCore("small", 1000);
    AddCore("large", 5000);
    // The loaded core's volume of 3000 places it between 1000 and 5000, and the host is told of it
    // once.
    ASSERT_EQ(Load(WithCustomCore("mine", "3000")), FileStatus::Done);
    EXPECT_TRUE(Settings.CustomCoreMode);
    ASSERT_EQ(CustomCoreCount, 3);
    EXPECT_EQ(CustomCoreList[0].Name, "small");
    EXPECT_EQ(CustomCoreList[1].Name, "mine");
    EXPECT_EQ(CustomCoreList[1].Lm, 50.0f);
    EXPECT_EQ(CustomCoreList[2].Name, "large");
    ASSERT_EQ(host.coresAdded.size(), 1u);
    EXPECT_EQ(host.coresAdded[0].Name, "mine");
}

TEST_F(ProjectCustomCoreTest, CustomCoreReplacesTheCoreOfItsName) {
    AddCore("mine", 1000);
    AddCore("large", 5000);
    // A core with the same name is replaced, not added; its new volume of 9000 moves it behind the
    // 5000 core.
    ASSERT_EQ(Load(WithCustomCore("mine", "9000")), FileStatus::Done);
    ASSERT_EQ(CustomCoreCount, 2);
    EXPECT_EQ(CustomCoreList[0].Name, "large");
    EXPECT_EQ(CustomCoreList[1].Name, "mine");
    EXPECT_EQ(CustomCoreList[1].Ve, 9000.0f);
}

TEST_F(ProjectCustomCoreTest, ListTypeSaysTheCustomModeWhateverTheCoreAndTheDesignBefore) {
    Settings.CustomCoreMode = false;
    // The list type at value 129 sets custom mode even though the core in the file is a standard E
    // core; reloading the base file turns it off again.
    ASSERT_EQ(Load(With(base, {{129, "\"Custom\""}})), FileStatus::Done);
    EXPECT_TRUE(Settings.CustomCoreMode);
    EXPECT_EQ(CurrentCore.Series, "E");

    ASSERT_EQ(Load(base), FileStatus::Done);
    EXPECT_FALSE(Settings.CustomCoreMode);
}

TEST_F(ProjectCustomCoreTest, KeepsTheSavedFixedGeometryFlag) {
    struct Case {
        const char* flag;
        const char* listType;
        bool fixed;
    };
    // A custom core no list of its family offers can only have been fixed.
    for (const Case c : {Case{"#FALSE#", "\"Custom\"", false}, Case{"#TRUE#", "\"Custom\"", true},
                         Case{"#FALSE#", "\"E\"", true}}) {
        // Value 5 is the fixed-geometry flag; with list type "E" it comes back true even when
        // stored false.
        ASSERT_EQ(Load(With(WithCustomCore("mine", "3000"), {{5, c.flag}, {129, c.listType}})), FileStatus::Done);
        EXPECT_TRUE(Settings.CustomCoreMode);
        EXPECT_EQ(Settings.UserCoreGeometry, c.fixed) << c.flag << " " << c.listType;
    }
}

TEST_F(ProjectCustomCoreTest, FullListOnlyTakesAReplacementAndSaysWhenTheCoreIsLeftOut) {
    // Fills the list to the limit, 300 cores according to the message below, with volumes 1 to
    // 300.
    for (int i = 0; i < MaxCustomCores; ++i) AddCore("core " + std::to_string(i), static_cast<float>(i + 1));
    // The design chooses among the custom cores (its geometry not fixed).
    ASSERT_EQ(Load(With(WithCustomCore("new one", "3000"), {{5, "#FALSE#"}, {129, "\"Custom\""}})),
              FileStatus::Done);
    EXPECT_EQ(CustomCoreCount, MaxCustomCores);
    // The slot after the last entry stays unnamed: nothing was written past the full list.
    EXPECT_TRUE(CustomCoreList[static_cast<std::size_t>(MaxCustomCores)].Name.empty());
    EXPECT_TRUE(host.coresAdded.empty());
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].title, "Custom Core List");
    EXPECT_EQ(host.messages[0].text,
              "Custom Core List is Full (300 Cores) : new one Is Not In It\r\nThe Design Keeps Its Core");
    // The design still uses the file's core, and chooses from it alone.
    EXPECT_EQ(CurrentCore.Name, "new one");
    EXPECT_FALSE(Settings.UserCoreGeometry);
    // The design's candidates are reduced to the file's own core alone, and ComputeDesign then
    // keeps that core.
    EXPECT_EQ(CandidateCoreLast, 0);
    EXPECT_EQ(CandidateCores[0].Name, "new one");
    ComputeDesign();
    EXPECT_EQ(CurrentCore.Name, "new one");

    host.messages.clear();
    // A core whose name is already in the list still replaces that entry when the list is full;
    // its volume of 99999 puts it last, and no message is shown.
    ASSERT_EQ(Load(WithCustomCore("core 0", "99999")), FileStatus::Done);
    EXPECT_EQ(CustomCoreCount, MaxCustomCores);
    EXPECT_EQ(CustomCoreList[static_cast<std::size_t>(MaxCustomCores) - 1].Name, "core 0");
    EXPECT_TRUE(host.messages.empty());
}
