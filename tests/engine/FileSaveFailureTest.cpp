// A save that fails says why and what became of the file on disk, leaves nothing beside it, and a
// later save of the file removes what a killed save left there.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>

#include "FileManagement.h"
#include "FileTestSupport.h"
#include "RecordingHost.h"

using namespace zorvic;
namespace fs = std::filesystem;

namespace {

// A full disk needs a small file system mounted, which only an administrator can do: the write
// fails as it does on one.
long FullDiskWrite(int, const void*, std::size_t) {
    errno = ENOSPC;
    return -1;
}

struct FailureCase {
    const char* name;
    bool previousFile;  // a file "old" stands at the target
    // Makes the save fail; returns what undoes it.
    std::function<std::function<void()>(const fs::path& folder, const fs::path& file)> breakSave;
    const char* told;                 // after "Cannot Save File : PATH" and a line end
    const char* skipForAdministrator;  // why the case cannot be made as root, if it cannot
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

const FailureCase Cases[] = {
    {"ReadOnlyFile", true,
     [](const fs::path&, const fs::path& file) {
         fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         return std::function<void()>([] {});
     },
     "The file is read-only.\r\nThe file on disk is unchanged.", nullptr},
    {"FolderNotWritable", true,
     [](const fs::path& folder, const fs::path&) {
         fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
         return std::function<void()>([folder] { fs::permissions(folder, fs::perms::owner_all); });
     },
     "The folder of the file is not writable (Permission denied).\r\nThe file on disk is unchanged.",
     "an administrator may write in any folder"},
    {"DiskFull", true,
     [](const fs::path&, const fs::path&) {
         ReplaceFileWriteCall(&FullDiskWrite);
         return std::function<void()>([] { ReplaceFileWriteCall(nullptr); });
     },
     "The disk is full (No space left on device).\r\nThe file on disk is unchanged.", nullptr},
    // Any other failure in the system's own words.
    {"MissingFolder", false,
     [](const fs::path& folder, const fs::path&) {
         fs::remove_all(folder);
         return std::function<void()>([folder] { fs::create_directory(folder); });
     },
     "No such file or directory.\r\nNo file was written.", nullptr},
};

class FileSaveFailureTest : public ::testing::TestWithParam<FailureCase> {
protected:
    void SetUp() override {
        InstallHost(&host);
        fs::create_directory(folderPath);
        Settings.DesignFileName = file.string();
    }
    void TearDown() override { InstallHost(nullptr); }

    // Entries of the folder besides the design file.
    int OthersInFolder() const {
        int others = 0;
        for (const auto& entry : fs::directory_iterator(folderPath))
            if (entry.path() != file) ++others;
        return others;
    }

    RecordingHost host;
    ScratchFolder scratch;
    fs::path folderPath = scratch.Path() / "designs";
    fs::path file = folderPath / "design.zpj";
};

}  // namespace

TEST_P(FileSaveFailureTest, SaysWhyAndLeavesTheFileAsItWas) {
    const FailureCase& c = GetParam();
    if (c.skipForAdministrator && ::geteuid() == 0) GTEST_SKIP() << "run as root: " << c.skipForAdministrator;
    if (c.previousFile) WriteWhole(file.string(), "old");
    Settings.DesignSaved = false;
    const float blank = OutputBlank.Voltage;
    Outputs[5].Voltage = blank + 2.5f;  // a save takes output five as the template of new outputs
    const std::function<void()> undo = c.breakSave(folderPath, file);
    const SaveOutcome saved = SaveProject();
    undo();

    ASSERT_EQ(saved, FileStatus::NotWritable);
    EXPECT_EQ(CannotSaveMessage(file.string(), saved.write), "Cannot Save File : " + file.string() + "\r\n" + c.told);
    EXPECT_EQ(host.designFileChanges, 0);
    EXPECT_FALSE(Settings.DesignSaved);
    EXPECT_EQ(OutputBlank.Voltage, blank);
    if (c.previousFile) EXPECT_EQ(ReadWhole(file.string()), "old");
    else EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(OthersInFolder(), 0);
}

INSTANTIATE_TEST_SUITE_P(Reasons, FileSaveFailureTest, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A save killed while it writes leaves the previous file whole and its new file
// ".NAME.<hex>.saving" beside it. A later save of that file removes it, but not the new file of a
// save still writing (in another process), nor one of another file.
namespace {

int writingSignal = -1;

long WriteThenWait(int, const void*, std::size_t) {
    (void)!::write(writingSignal, "w", 1);
    ::pause();
    return -1;
}

// The new files beside `file` that are not `file` itself.
int NewFilesBeside(const std::string& file) {
    const std::string prefix = "." + fs::path(file).filename().string() + ".";
    int count = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(file).parent_path()))
        if (entry.path().filename().string().starts_with(prefix)) ++count;
    return count;
}

}  // namespace

TEST(KilledSaveTest, NextSaveRemovesWhatTheKilledSaveLeft) {
    ScratchFolder folder;
    const std::string file = folder.File("design.zpj");
    const std::string otherFile = folder.File(".other.zpj.0123456789abcdef.saving");
    WriteWhole(file, "old");
    WriteWhole(otherFile, "half a design");
    Settings.DesignFileName = file;
    int writing[2];
    ASSERT_EQ(::pipe(writing), 0);
    const pid_t saver = ::fork();
    ASSERT_GE(saver, 0);
    if (saver == 0) {
        writingSignal = writing[1];
        ReplaceFileWriteCall(&WriteThenWait);
        (void)SaveProject();
        ::_exit(0);
    }
    char signal = 0;
    ASSERT_EQ(::read(writing[0], &signal, 1), 1);  // the other process is writing its new file

    ASSERT_EQ(SaveProject(), FileStatus::Done);
    EXPECT_EQ(NewFilesBeside(file), 1);  // still being written
    ::kill(saver, SIGKILL);
    ::waitpid(saver, nullptr, 0);
    ::close(writing[0]);
    ::close(writing[1]);
    EXPECT_EQ(ReadCrLfLines(file).size(), 318u);
    EXPECT_EQ(NewFilesBeside(file), 1);  // left by the killed save

    ASSERT_EQ(SaveProject(), FileStatus::Done);
    EXPECT_EQ(NewFilesBeside(file), 0);
    EXPECT_TRUE(fs::exists(otherFile));
    EXPECT_EQ(ReadCrLfLines(file).size(), 318u);
}
