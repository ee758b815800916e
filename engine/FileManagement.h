#pragma once
// The project file (the design, one value per line under a key line, in a fixed order) and the
// custom core list file. Reading is all or nothing: a file is parsed and checked whole before any
// value reaches the design, and a refused file leaves the design exactly as it was. Writing
// replaces a file only once the new one is complete.

#include <cstdint>
#include <istream>
#include <string>
#include <variant>
#include <vector>

#include "FileText.h"

namespace zorvic {

enum class [[nodiscard]] FileStatus {
    Done,
    NotReadable,    // the file could not be opened or read; nothing was shown to the user
    NotWritable,    // the file could not be created or written; the previous file is intact
    WrongFormat,    // refused with its message; nothing changed
    EmptyCoreList,  // nothing to save; the user was told, no file was written
};

// What a save did: Done, EmptyCoreList or NotWritable, and for NotWritable why
// (WriteFailureText words it for the user).
struct [[nodiscard]] SaveOutcome {
    FileStatus status = FileStatus::Done;
    WriteResult write;
    bool operator==(FileStatus other) const { return status == other; }
};

// What the user is told of a save that failed: "Cannot Save File : " and the path, then why and
// what became of the file on disk (WriteFailureText), lines joined by CR LF.
std::string CannotSaveMessage(const std::string& path, const WriteResult& result);

// Writes the design to Settings.DesignFileName. On success output 5 becomes the template of a
// new output, the design counts as saved and the caption shows the file name.
SaveOutcome SaveProject();

// The design's name as its file gives it: the file name without its folder and its extension
// ("Default" for "Default.zpj"), or "Zorvic" for a design without a file name.
std::string DesignName(const std::string& designFileName);

// The lines SaveProject writes for the design as it stands (without line ends).
std::vector<std::string> ProjectFileLines();

// The values the project file holds, taken from the design as it stands without writing them
// out: two are equal when ProjectFileLines would write the same numbers and flags and the very
// same texts (a text changed only where the file cannot show it still counts as a change).
class ProjectValues {
public:
    static ProjectValues Now();
    bool operator==(const ProjectValues& other) const;

private:
    using Value = std::variant<std::string, int16_t, int32_t, float, bool>;
    std::vector<Value> values_;
};

// Reads a project file into the design; anything but a regular file is not read.
// Settings.DesignFileName becomes the path opened, made absolute (the file keeps the name it was
// saved under; a file read from a stream gives that one). A custom core joins the custom core
// list. The caller recomputes the design afterwards.
FileStatus LoadProject(const std::string& fileName);
FileStatus LoadProject(std::istream& file);

// True for a value count from 121 to one more than a complete file gives (159 values, its
// closing key counted), with the version line; otherwise tells the user "Wrong File Format" and
// returns false.
bool CheckProjectFormat(int16_t count, bool versionOk);

// The custom core list, seven lines a core.
std::vector<std::string> CustomCoreListLines();
SaveOutcome SaveCustomCoreList(const std::string& fileName);
FileStatus LoadCustomCoreList(const std::string& fileName);
FileStatus LoadCustomCoreList(std::istream& file);

}  // namespace zorvic
