// What SaveProject writes, and what a save changes or, when it fails, leaves alone.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <vector>

#include "FileManagement.h"
#include "FileTestSupport.h"
#include "RecordingHost.h"
#include "TestLocale.h"

using namespace zorvic;

class ProjectFileSaveTest : public LocaleTest {
protected:
    void SetUp() override {
        LocaleTest::SetUp();
        InstallHost(&host);
        sample_designs::MakeDefaultDesign();
        Settings.DesignFileName = folder.File("design.zpj");
    }
    void TearDown() override {
        InstallHost(nullptr);
        LocaleTest::TearDown();
    }

    std::vector<std::string> SavedLines() {
        EXPECT_EQ(SaveProject(), FileStatus::Done);
        return ReadCrLfLines(Settings.DesignFileName);
    }

    RecordingHost host;
    ScratchFolder folder;
};

// The default design's values; the keys and the version stand in the golden file.
TEST_P(ProjectFileSaveTest, WritesTheDefaultValuesInInvariantForm) {
    const auto lines = SavedLines();
    ASSERT_EQ(lines.size(), 318u);  // version, 158 pairs, "End of Record"
    const std::vector<std::pair<int, std::string>> values = {
        {0, "\"" + Settings.DesignFileName + "\""}, {1, "0"}, {3, "#FALSE#"}, {9, ".03"}, {10, ".8"}, {13, "#TRUE#"},
        {17, "50"}, {19, "100000"}, {20, "15"}, {21, "\"ZorvicF1\""}, {23, ".01"}, {24, ".001"}, {36, "5.45"},
        {125, "3E-11"}, {126, ".75"}, {135, "#TRUE#"}, {144, "2"}, {157, "30"}};
    for (const auto& [n, line] : values) EXPECT_EQ(lines[ValueLine(n)], line) << "value " << n;
}

namespace {

// A design that sets every field the file carries away from its default, with outputs of every
// kind: the main output with an inductor under secondary regulation, then a Zener, a negative
// regulator, an inductor, a negative plain and a positive regulator output.
void MakeEveryFieldDesign() {
    sample_designs::MakeSixOutputSecondaryDesign();
    struct Block {
        bool polarity;
        float volts, amps, minimum, firstRipple, secondRipple;
        int16_t type;
        bool regulated;
        float regulatorDrop;
        const char* family;
        float beforeDiode;
        int diode;
        bool userDiode;
        float derating;
    };
    const Block blocks[] = {{true, 3.3f, 2.5f, 0.125f, 0.05f, 0.02f, 10, true, 0, "", 3.85f, 20, false, 1.5f},
                            {true, 12, 0.25f, 0.01f, 0.1f, 0.025f, 1, false, 0, "", 12.75f, 45, false, 1.75f},
                            {false, 15, 0.5f, 0.02f, 0.15f, 0.03f, 4, false, 1.5f, "StdNeg", 18.5f, 30, true, 2.25f},
                            {true, 5, 1.5f, 0.05f, 0.075f, 0.0125f, 5, true, 0, "", 5.625f, 29, false, 2.5f},
                            {false, 24, 0.75f, 0, 0.2f, 0.04f, 8, false, 0, "", 25.25f, 47, false, 3},
                            {true, 5, 0.1f, 0.005f, 0.06f, 0.015f, 3, false, 0.6f, "LowPos", 9.5f, 52, true, 1.25f}};
    for (std::size_t i = 0; i < std::size(blocks); ++i) {
        const Block& b = blocks[i];
        OutputRecord& o = Outputs[i];
        o.Polarity = b.polarity;
        o.Voltage = b.volts;
        o.Current = b.amps;
        o.MinimumCurrent = b.minimum;
        o.RippleFirstCell = b.firstRipple;
        o.RippleSecondCell = b.secondRipple;
        o.OutputType = b.type;
        o.Regulated = b.regulated;
        o.Regulator.Vdrop = b.regulatorDrop;
        o.Regulator.Family = b.family;
        o.VoltageBeforeDiode = b.beforeDiode;
        o.Diode = DiodeTable[static_cast<std::size_t>(b.diode)];
        Settings.UserDefinedDiode[i] = b.userDiode;
        o.CapacitorDerating = b.derating;
    }
    CurrentCore.Name = "RM10";
    CurrentCore.Series = "RM";
    CurrentCore.Lm = 52.5f;
    CurrentCore.Le = 44.25f;
    CurrentCore.Ae = 96.75f;
    CurrentCore.W = 38.5f;
    CurrentCore.Ve = 4310;
}

}  // namespace

// The golden file was written from the file format's key list, not from this program: a key or
// value out of place, misspelt or written in another form shows as its line.
TEST_P(ProjectFileSaveTest, SavesEveryFieldLineForLineAsTheGoldenFile) {
    MakeEveryFieldDesign();
    const std::string savedAs = folder.File("six outputs.zpj");
    Settings.DesignFileName = savedAs;
    auto golden = ReadCrLfLines(ZORVIC_GOLDEN_PROJECT);
    ASSERT_EQ(golden.size(), 318u);
    golden[ValueLine(0)] = "\"" + savedAs + "\"";  // the file names where it was saved
    const auto lines = SavedLines();
    ASSERT_EQ(lines.size(), golden.size());
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], golden[i]) << "line " << i + 1;
}

TEST_P(ProjectFileSaveTest, WritesEveryOutputBlockWithItsShownFlag) {
    host.blocksShown = std::array<bool, 6>{false, false, true, false, false, false};
    const auto lines = SavedLines();
    // Output 0 is always there; the others as the schematic shows them.
    EXPECT_EQ(lines[ValueLine(39)], "#TRUE#");
    EXPECT_EQ(lines[ValueLine(55)], "#FALSE#");
    EXPECT_EQ(lines[ValueLine(71)], "#TRUE#");
    EXPECT_EQ(lines[ValueLine(119) - 1], "\"Output  5 Active :\"");
    EXPECT_EQ(lines[ValueLine(119)], "#FALSE#");
}

TEST_P(ProjectFileSaveTest, ShownFlagsFollowTheOutputCountWithoutAWindow) {
    InstallHost(nullptr);
    Settings.AdditionalOutputs = 2;
    const auto lines = SavedLines();
    EXPECT_EQ(lines[ValueLine(55)], "#TRUE#");
    EXPECT_EQ(lines[ValueLine(71)], "#TRUE#");
    EXPECT_EQ(lines[ValueLine(87)], "#FALSE#");
}

TEST_P(ProjectFileSaveTest, TextsThatWouldNotReadBackAreMended) {
    Settings.ProjectName = "Say \"hi\"\r\nto all, twice";
    const auto lines = SavedLines();
    EXPECT_EQ(lines[ValueLine(132)], "\"Say 'hi'  to all, twice\"");

    Settings.ProjectName.clear();
    ASSERT_EQ(LoadProject(Settings.DesignFileName), FileStatus::Done);
    EXPECT_EQ(Settings.ProjectName, "Say 'hi'  to all, twice");
}

TEST_P(ProjectFileSaveTest, OverlongTextIsCutSoTheFileLoadsBack) {
    // 5001 bytes: "a", then 2500 two-byte letters. A quoted line holds at most 4094 bytes of
    // text; byte 4094 is the second half of a letter, so the cut falls before that letter.
    std::string name = "a";
    for (int i = 0; i < 2500; ++i) name += "\xC3\xA9";
    Settings.ProjectName = name;
    const auto lines = SavedLines();
    EXPECT_EQ(lines[ValueLine(132)].size(), 4095u);

    Settings.ProjectName.clear();
    ASSERT_EQ(LoadProject(Settings.DesignFileName), FileStatus::Done);
    EXPECT_EQ(Settings.ProjectName, name.substr(0, 4093));
}

TEST_P(ProjectFileSaveTest, MarksTheDesignSavedAndTakesOutputFiveAsTemplate) {
    Settings.DesignSaved = false;
    Outputs[5].Voltage = 7.5f;
    ASSERT_EQ(SaveProject(), FileStatus::Done);
    EXPECT_TRUE(Settings.DesignSaved);
    EXPECT_EQ(OutputBlank.Voltage, 7.5f);
    EXPECT_EQ(host.designFileChanges, 1);
}

TEST_P(ProjectFileSaveTest, FailedSaveKeepsThePreviousFile) {
    // A folder of that name cannot be replaced by a file: the rename fails after the write.
    std::filesystem::create_directory(Settings.DesignFileName);
    WriteWhole(Settings.DesignFileName + "/keep.txt", "kept");
    EXPECT_EQ(SaveProject(), FileStatus::NotWritable);
    EXPECT_EQ(ReadWhole(Settings.DesignFileName + "/keep.txt"), "kept");
    // Nothing is left beside it.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path())) ++entries;
    EXPECT_EQ(entries, 1);
}

// A save through a link writes the file the link names, however the link names it; the link
// stays a link and nothing else appears beside either.
TEST_P(ProjectFileSaveTest, SavingThroughALinkWritesTheFileItNames) {
    namespace fs = std::filesystem;
    fs::create_directory(folder.Path() / "real");
    const fs::path file = folder.Path() / "real" / "design.zpj";
    const fs::path link = folder.File("link.zpj");
    const fs::path chain = folder.File("chain.zpj");
    struct Case {
        const char* name;
        fs::path linkTarget;  // what `link` holds
        bool viaChain;        // saved through a link to `link`
    };
    for (const Case& c : {Case{"relative", "real/design.zpj", false}, Case{"absolute", file, false},
                          Case{"two links", "real/design.zpj", true}}) {
        SCOPED_TRACE(c.name);
        fs::remove(link);
        fs::remove(chain);
        WriteWhole(file.string(), "old");
        fs::create_symlink(c.linkTarget, link);
        fs::create_symlink("link.zpj", chain);
        Settings.DesignFileName = (c.viaChain ? chain : link).string();
        ASSERT_EQ(SaveProject(), FileStatus::Done);
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_TRUE(fs::is_symlink(chain));
        EXPECT_EQ(ReadCrLfLines(file.string()).size(), 318u);
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path() / "real"), fs::directory_iterator()), 1);
    }
    // A link to a file not yet there makes the file.
    fs::remove(file);
    Settings.DesignFileName = link.string();
    ASSERT_EQ(SaveProject(), FileStatus::Done);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadCrLfLines(file.string()).size(), 318u);
    // Links that lead round in a loop name no file: the save is refused and they stay.
    fs::remove(link);
    fs::create_symlink("chain.zpj", link);
    EXPECT_EQ(SaveProject(), FileStatus::NotWritable);
    EXPECT_TRUE(fs::is_symlink(link) && fs::is_symlink(chain));
}

TEST_P(ProjectFileSaveTest, SavingKeepsTheFilesPermissions) {
    namespace fs = std::filesystem;
    using fs::perms;
    for (const perms kept : {perms::owner_read | perms::owner_write,
                             perms::owner_read | perms::owner_write | perms::group_read | perms::others_read,
                             perms::owner_read | perms::owner_write | perms::group_read | perms::group_write}) {
        WriteWhole(Settings.DesignFileName, "old");
        fs::permissions(Settings.DesignFileName, kept);
        ASSERT_EQ(SaveProject(), FileStatus::Done);
        EXPECT_EQ(fs::status(Settings.DesignFileName).permissions(), kept);
    }
}

// The new content goes into a file of its own: a link planted where a temporary file of a
// foreseeable name would be made leads it nowhere.
TEST_P(ProjectFileSaveTest, PlantedLinkBesideTheFileIsNotFollowed) {
    const std::string victim = folder.File("victim");
    WriteWhole(victim, "victim");
    std::filesystem::create_symlink(victim, Settings.DesignFileName + ".saving~");
    ASSERT_EQ(SaveProject(), FileStatus::Done);
    EXPECT_EQ(ReadWhole(victim), "victim");
    EXPECT_EQ(ReadCrLfLines(Settings.DesignFileName).size(), 318u);
}

// Only an administrator may give a file to another owner; any user may give it to another group
// of theirs. The test takes whichever the user running it can, and needs a second group for the
// latter.
TEST_P(ProjectFileSaveTest, ReplacedFileKeepsItsOwnerAndGroup) {
    WriteWhole(Settings.DesignFileName, "old");
    uid_t owner = ::geteuid();
    gid_t group = 4343;
    if (owner == 0) {
        owner = 4242;
    } else {
        std::vector<gid_t> groups(static_cast<std::size_t>(std::max(::getgroups(0, nullptr), 0)));
        groups.resize(static_cast<std::size_t>(std::max(::getgroups(static_cast<int>(groups.size()), groups.data()), 0)));
        const auto other = std::find_if(groups.begin(), groups.end(), [](gid_t g) { return g != ::getegid(); });
        if (other == groups.end()) GTEST_SKIP() << "the user belongs to one group only: none other to give the file";
        group = *other;
    }
    ASSERT_EQ(::chown(Settings.DesignFileName.c_str(), owner, group), 0);
    ASSERT_EQ(SaveProject(), FileStatus::Done);
    struct stat saved {};
    ASSERT_EQ(::stat(Settings.DesignFileName.c_str(), &saved), 0);
    EXPECT_EQ(saved.st_uid, owner);
    EXPECT_EQ(saved.st_gid, group);
}

TEST(DesignNameTest, FileNameWithoutFolderAndExtension) {
    const std::pair<const char*, const char*> cases[] = {
        {"/home/ann/my.design.zpj", "my.design"}, {"C:\\Designs\\Bench.zpj", "Bench"}, {".zpj", ".zpj"},
        {"", "Zorvic"}};
    for (const auto& [file, name] : cases) EXPECT_EQ(DesignName(file), name) << file;
}

TEST_P(ProjectFileSaveTest, ReplacesALongerOldFileWhole) {
    WriteWhole(Settings.DesignFileName, std::string(100000, 'x'));
    const auto lines = SavedLines();
    EXPECT_EQ(lines.size(), 318u);
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path())) ++entries;
    EXPECT_EQ(entries, 1);
}

INSTANTIATE_TEST_SUITE_P(Locales, ProjectFileSaveTest, ::testing::Values('.', ','), LocaleName);
