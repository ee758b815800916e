// The custom core list file: seven lines a core, loaded whole or refused whole.

#include <gtest/gtest.h>

#include <filesystem>

#include "CustomCores.h"
#include "FileManagement.h"
#include "FileTestSupport.h"
#include "RecordingHost.h"
#include "SampleDesigns.h"
#include "TestLocale.h"

using namespace zorvic;

namespace {

// Builds the seven lines of one core as the file holds them: quoted name, quoted series, then the
// Lm, Le, Ae, W and Ve values in that order, as the round-trip test compares them. Only the exact
// series "Custom" loads; the lower-case form is refused below.
std::vector<std::string> CoreLines(const std::string& name, const std::string& series = "Custom") {
    return {"\"" + name + "\"", "\"" + series + "\"", "28.5", "20", "25.1", "11.5", "502"};
}

}  // namespace

// Every test runs under both a '.' and a ',' decimal separator, so numbers must be written and
// read with '.' whatever the locale. Messages go to a recording host so each test can count them.
class CustomCoreFileTest : public LocaleTest {
protected:
    void SetUp() override {
        LocaleTest::SetUp();
        InstallHost(&host);
        // Three cores with distinct values seed the list, so a refused load can be seen to leave
        // it as it was.
        CustomCoreList[0] = sample_designs::CustomCore("Pot 14/8", 28.5f, 20, 25.1f, 11.5f, 502);
        CustomCoreList[1] = sample_designs::CustomCore("E20 own", 41.5f, 46, 31.2f, 41.3f, 1490);
        CustomCoreList[2] = sample_designs::CustomCore("RM10 own", 52, 44.6f, 98, 48.6f, 4310);
        CustomCoreCount = 3;
        path = folder.File("cores.zcl");
    }
    void TearDown() override {
        InstallHost(nullptr);
        LocaleTest::TearDown();
    }

    // Writes the given lines as one file and loads it, returning the loader's status.
    FileStatus Load(const std::vector<std::string>& lines) {
        WriteWhole(path, JoinLines(lines));
        return LoadCustomCoreList(path);
    }
    // A refusal must report WrongFormat with exactly one message and keep the three seeded cores.
    // The loader therefore has to check the whole file before it replaces anything.
    void ExpectRefusedAndListKept(FileStatus status) {
        EXPECT_EQ(status, FileStatus::WrongFormat);
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].text, "Core File Problem");
        EXPECT_EQ(host.messages[0].title, "Wrong File Format");
        ASSERT_EQ(CustomCoreCount, 3);
        EXPECT_EQ(CustomCoreList[0].Name, "Pot 14/8");
        EXPECT_EQ(CustomCoreList[2].Ve, 4310.0f);
    }

    RecordingHost host;
    ScratchFolder folder;
    std::string path;
};

TEST_P(CustomCoreFileTest, SavesSevenLinesACoreInListOrder) {
    ASSERT_EQ(SaveCustomCoreList(path), FileStatus::Done);
    const std::vector<std::string> expected = {
        "\"Pot 14/8\"", "\"Custom\"", "28.5", "20",   "25.1", "11.5", "502",
        "\"E20 own\"",  "\"Custom\"", "41.5", "46",   "31.2", "41.3", "1490",
        "\"RM10 own\"", "\"Custom\"", "52",   "44.6", "98",   "48.6", "4310",
    };
    EXPECT_EQ(ReadCrLfLines(path), expected);
    EXPECT_TRUE(host.messages.empty());
}

TEST_P(CustomCoreFileTest, LoadsBackTheSameCoresInTheSameOrder) {
    const auto saved = CustomCoreList;
    ASSERT_EQ(SaveCustomCoreList(path), FileStatus::Done);
    // Cleared first, so every reloaded value must come from the file.
    CustomCoreList = {};
    CustomCoreCount = 0;
    ASSERT_EQ(LoadCustomCoreList(path), FileStatus::Done);
    ASSERT_EQ(CustomCoreCount, 3);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(CustomCoreList[i].Name, saved[i].Name);
        EXPECT_EQ(CustomCoreList[i].Series, "Custom");
        EXPECT_EQ(CustomCoreList[i].Lm, saved[i].Lm);
        EXPECT_EQ(CustomCoreList[i].Le, saved[i].Le);
        EXPECT_EQ(CustomCoreList[i].Ae, saved[i].Ae);
        EXPECT_EQ(CustomCoreList[i].W, saved[i].W);
        EXPECT_EQ(CustomCoreList[i].Ve, saved[i].Ve);
    }
}

TEST_P(CustomCoreFileTest, OverlongNameIsCutSoTheListLoadsBack) {
    // A 5000-character name saves and reloads cut to 4094 characters, 4096 with its quotes. A
    // quoted 4095-character name in a hand-written file is refused below.
    CustomCoreList[1].Name = std::string(5000, 'n');
    ASSERT_EQ(SaveCustomCoreList(path), FileStatus::Done);
    CustomCoreCount = 0;
    ASSERT_EQ(LoadCustomCoreList(path), FileStatus::Done);
    ASSERT_EQ(CustomCoreCount, 3);
    EXPECT_EQ(CustomCoreList[1].Name, std::string(4094, 'n'));
}

TEST_P(CustomCoreFileTest, EmptyListIsNotSaved) {
    CustomCoreCount = 0;
    // An empty list returns EmptyCoreList after one message and creates no file.
    EXPECT_EQ(SaveCustomCoreList(path), FileStatus::EmptyCoreList);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "Custom Core List is Empty");
    EXPECT_EQ(host.messages[0].title, "No File Saved");
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_P(CustomCoreFileTest, FailedSaveIsReported) {
    // Both a path inside a missing folder and an empty path fail as NotWritable.
    EXPECT_EQ(SaveCustomCoreList(folder.File("missing/cores.zcl")), FileStatus::NotWritable);
    EXPECT_EQ(SaveCustomCoreList(""), FileStatus::NotWritable);
}

TEST_P(CustomCoreFileTest, LoadedCoresReplaceTheListAndCarryNothingElse) {
    // The stale core at index 3 lies past the count. After two cores load, index 2 is blank, so
    // the load replaces the list rather than overlaying it. Fields not stored in the file
    // (LeOverAe, Rth, Index) load as zero.
    CustomCoreList[3] = sample_designs::CustomCore("stale", 1, 1, 1, 1, 1);
    auto lines = CoreLines("one");
    const auto second = CoreLines("two");
    lines.insert(lines.end(), second.begin(), second.end());
    ASSERT_EQ(Load(lines), FileStatus::Done);
    ASSERT_EQ(CustomCoreCount, 2);
    EXPECT_EQ(CustomCoreList[0].Name, "one");
    EXPECT_EQ(CustomCoreList[0].LeOverAe, 0.0f);
    EXPECT_EQ(CustomCoreList[0].Rth, 0.0f);
    EXPECT_EQ(CustomCoreList[0].Index, 0);
    EXPECT_EQ(CustomCoreList[1].Name, "two");
    // The element past the last core is empty.
    EXPECT_TRUE(CustomCoreList[2].Name.empty());
    EXPECT_EQ(CustomCoreList[2].Ve, 0.0f);
}

TEST_P(CustomCoreFileTest, ToleratesBlankLinesAfterTheLastCore) {
    auto lines = CoreLines("one");
    // A blank line after the last full core is accepted.
    lines.push_back("");
    EXPECT_EQ(Load(lines), FileStatus::Done);
    EXPECT_EQ(CustomCoreCount, 1);
}

TEST_P(CustomCoreFileTest, LoadsTheFirstThreeHundredCores) {
    std::vector<std::string> lines;
    // 301 cores are written; only the first 300 load, and the extra one is dropped without a
    // message.
    for (int i = 0; i < 301; ++i) {
        const auto core = CoreLines("core " + std::to_string(i));
        lines.insert(lines.end(), core.begin(), core.end());
    }
    ASSERT_EQ(Load(lines), FileStatus::Done);
    EXPECT_EQ(CustomCoreCount, 300);
    EXPECT_EQ(CustomCoreList[299].Name, "core 299");
    EXPECT_TRUE(host.messages.empty());
}

TEST_P(CustomCoreFileTest, RefusesAMalformedFileWholeAndKeepsTheList) {
    auto cut = CoreLines("one");
    const auto second = CoreLines("two");
    // The second core lacks its last line, leaving 13 lines, so the file ends inside a core.
    cut.insert(cut.end(), second.begin(), second.end() - 1);  // 13 lines
    std::vector<std::pair<std::string, std::vector<std::string>>> files = {
        {"lower-case series", CoreLines("one", "custom")}, {"ending inside a core", cut}, {"empty", {}},
        {"overlong line", CoreLines(std::string(4095, 'n'))}};
    // Each bad value goes into each of the five numeric lines in turn. Zero, negative,
    // overflowing, NaN and comma-decimal values are all refused, the comma even under the ','
    // locale.
    for (const std::string bad : {"", "abc", "0", "-20", "1e999", "nan", "2,5"}) {
        for (std::size_t line = 2; line < 7; ++line) {
            auto lines = CoreLines("one");
            lines[line] = bad;
            files.emplace_back("line " + std::to_string(line) + " \"" + bad + "\"", lines);
        }
    }
    for (const auto& [what, lines] : files) {
        SCOPED_TRACE(what);
        // Cleared per file so that each refusal's single message is counted on its own.
        host.messages.clear();
        ExpectRefusedAndListKept(Load(lines));
    }
}

TEST_P(CustomCoreFileTest, UnreadableFileChangesNothingSilently) {
    // An unreadable file returns NotReadable with no message and leaves the list and count
    // untouched.
    EXPECT_EQ(LoadCustomCoreList(folder.File("absent.zcl")), FileStatus::NotReadable);
    // A folder opens but fails on the first read.
    std::filesystem::create_directory(folder.File("folder.zcl"));
    EXPECT_EQ(LoadCustomCoreList(folder.File("folder.zcl")), FileStatus::NotReadable);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(CustomCoreCount, 3);
}

INSTANTIATE_TEST_SUITE_P(Locales, CustomCoreFileTest, ::testing::Values('.', ','), LocaleName);
