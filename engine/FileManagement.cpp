#include "FileManagement.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <type_traits>
#include <variant>
#include <vector>

#include "Components.h"
#include "ComputeDesign.h"
#include "ComputeTransfo.h"
#include "CustomCores.h"
#include "DesignHost.h"
#include "FieldTable.h"
#include "FileText.h"
#include "NumberText.h"
#include "OutputCode.h"
#include "Variables.h"

namespace zorvic {

namespace {

// Everything the project file carries, as one copy: the loader fills a copy of the design and
// commits it only when the whole file was good.
struct DesignImage : DesignRecords {
    std::array<bool, OutputCount> shown{};  // output blocks shown on the schematic
};

std::array<bool, OutputCount> ShownBlocks() {
    std::array<bool, OutputCount> shown{};
    shown[0] = true;  // the main output is always there
    for (int i = 1; i < OutputCount; ++i) shown[static_cast<std::size_t>(i)] = Host().OutputBlockShown(i);
    return shown;
}

DesignImage CaptureDesign() {
    DesignImage d{DesignRecords::Now()};
    d.shown = ShownBlocks();
    return d;
}

// The design's records where they stand, with the output blocks shown: the values of the file
// without a copy of the design.
struct DesignInPlace {
    SettingsRecord& settings = Settings;
    OperatingRecord& operating = OperatingPoint;
    RegulationRecord& regulation = Regulation;
    TransfoRecord& transfo = Transfo;
    ClamperRecord& clamper = Clamper;
    InputRecord& input = InputStage;
    ControlRecord& control = Control;
    std::array<OutputRecord, OutputCount>& outputs = Outputs;
    ChipRecord& chip = CurrentChip;
    CoreGeometry& core = CurrentCore;
    std::array<bool, OutputCount> shown = ShownBlocks();
};

void CommitDesign(const DesignImage& d) { d.Restore(); }

using FieldRef = std::variant<std::string*, int16_t*, int32_t*, float*, bool*>;
using FieldValue = std::variant<std::string, int16_t, int32_t, float, bool>;

struct Slot {
    int number;
    std::string key;
    FieldRef field;
    bool plain = true;  // see FileSlot
};

// Values the file holds that are no field of their own: whether the schematic shows each
// output's block, and the regulation flag written a second time.
constexpr FileSlot ShownSlot = InOutputBlock("Output # Active :", 14, false);
constexpr FileSlot RepeatedRegulationSlot = SavedApart("Secondary Regulation", 131);

// add(slot, i, value) for each value the project file holds of the design d (a DesignImage or
// a DesignInPlace), in the order of the field tables.
template <class Design, class Add>
void ForEachProjectValue(Design& d, Add&& add) {
    ForEachSavedValue(d.settings, 0, add);
    ForEachSavedValue(d.operating, 0, add);
    ForEachSavedValue(d.regulation, 0, add);
    ForEachSavedValue(d.transfo, 0, add);
    ForEachSavedValue(d.clamper, 0, add);
    ForEachSavedValue(d.input, 0, add);
    ForEachSavedValue(d.control, 0, add);
    for (std::size_t i = 0; i < d.outputs.size(); ++i) {
        ForEachSavedValue(d.outputs[i], i, add);
        add(ShownSlot, static_cast<int>(i), d.shown[i]);
    }
    ForEachSavedPart(d.chip, ChipSaved, add);
    ForEachSavedPart(d.core, CoreSaved, add);
    add(RepeatedRegulationSlot, 0, d.operating.SecondaryRegulation);
}

// The pairs of the project file in their order, as the field tables place them; the fields
// point into `d`.
std::vector<Slot> ProjectSlots(DesignImage& d) {
    std::vector<Slot> s;
    ForEachProjectValue(d, [&s](const FileSlot& slot, int i, auto& value) {
        if constexpr (std::is_constructible_v<FieldRef, decltype(&value)>) {
            std::string key = slot.key;
            if (const std::size_t mark = key.find('#'); mark != std::string::npos) key.replace(mark, 1, Str(i));
            s.push_back({slot.first + slot.stride * i, std::move(key), &value, slot.plain});
        } else {
            assert(!"the project file holds texts, flags and numbers only");
        }
    });
    std::ranges::sort(s, {}, &Slot::number);
    // Every value number once, from 0 on: the loader reads values by their position.
    for (std::size_t n = 0; n < s.size(); ++n) assert(s[n].number == static_cast<int>(n));
    return s;
}

// Values of a complete project file, its closing "End of Record" key counted as one.
int CompleteValueCount() {
    static const int count = [] {
        DesignImage scratch;
        return static_cast<int>(ProjectSlots(scratch).size()) + 1;
    }();
    return count;
}

// Value numbers of the project file.
constexpr int RequiredValues = OutputBlockFirst + OutputBlockSize * OutputCount;  // the outputs and all before them
constexpr int ChipIndexValue = 20;
constexpr int MaterialIndexValue = 122;
constexpr int CoreIndexValue = 123;
constexpr int WireIndexValue = 124;
constexpr int MaxValueCount = 301;  // the reader stops there
constexpr int DiodeIndexOffset = 12;

// Later versions appended groups of values; a file holds a group only when it holds its last
// value (values are read in order, so it then holds all of it).
int GroupLastValue(int n) {
    if (n >= 133 && n <= 137) return 137;
    if (n >= 138 && n <= 140) return 140;
    if (n >= 142 && n <= 143) return 143;
    if (n >= 144 && n <= 156) return 156;
    return n;
}

std::string Item(const std::string& text) { return TextItem(text); }
std::string Item(bool flag) { return FlagItem(flag); }
std::string Item(int16_t value) { return NumberItem(static_cast<int32_t>(value)); }
std::string Item(int32_t value) { return NumberItem(value); }
std::string Item(float value) { return NumberItem(value); }

bool ParseItem(const std::string& line, std::string& text) { return ParseTextItem(line, text); }
bool ParseItem(const std::string& line, bool& flag) { return ParseFlagItem(line, flag); }
template <typename Number>
bool ParseItem(const std::string& line, Number& value) {
    return ParseNumberItem(line, value);
}

bool ParseSlot(const FieldRef& field, const std::string& line, FieldValue& value) {
    return std::visit(
        [&](auto* target) {
            std::remove_pointer_t<decltype(target)> parsed{};
            if (!ParseItem(line, parsed)) return false;
            value = std::move(parsed);
            return true;
        },
        field);
}

void AssignSlot(const FieldRef& field, const FieldValue& value) {
    std::visit([&](auto* target) { *target = std::get<std::remove_pointer_t<decltype(target)>>(value); }, field);
}

template <typename Table>
bool InTable(int16_t index, const Table& table) {
    return index >= 0 && static_cast<std::size_t>(index) < table.size();
}

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

// Stored chip rows of older tables and the rows that replaced them.
int16_t RemapChipIndex(int16_t index) {
    switch (index) {
    case 3:
        return 1;
    case 7:
        return 5;
    case 8:
        return 10;
    default:
        return index;
    }
}

// Copies the table rows that the file names by index; false for an index outside its table.
bool ApplyTableIndices(DesignImage& d, const std::vector<FieldValue>& values) {
    const auto has = [&values](int n) { return n < static_cast<int>(values.size()); };
    const auto index = [&values](int n) { return std::get<int16_t>(values[static_cast<std::size_t>(n)]); };

    const int16_t chip = RemapChipIndex(index(ChipIndexValue));
    if (!InTable(chip, ChipTable)) return false;
    d.chip = ChipTable[static_cast<std::size_t>(chip)];

    for (int i = 0; i < OutputCount; ++i) {
        const int16_t diode = index(OutputBlockFirst + OutputBlockSize * i + DiodeIndexOffset);
        if (!InTable(diode, DiodeTable)) return false;
        d.outputs[static_cast<std::size_t>(i)].Diode = DiodeTable[static_cast<std::size_t>(diode)];
        if (i > 0)
            d.shown[static_cast<std::size_t>(i)] =
                std::get<bool>(values[static_cast<std::size_t>(ShownSlot.first + ShownSlot.stride * i)]);
    }
    if (has(MaterialIndexValue)) {
        const int16_t material = index(MaterialIndexValue);
        if (!InTable(material, CoreMaterialTable)) return false;
        d.transfo.Material = CoreMaterialTable[static_cast<std::size_t>(material)];
        d.transfo.Material.Index = material;
        d.material = d.transfo.Material;
    }
    if (has(CoreIndexValue)) {
        const int16_t core = index(CoreIndexValue);
        if (!InTable(core, StandardCoreTable)) return false;
        d.transfo.Core = StandardCoreTable[static_cast<std::size_t>(core)];
        d.transfo.Core.Index = core;
        d.core = d.transfo.Core;
    }
    if (has(WireIndexValue)) {
        const int16_t wire = index(WireIndexValue);
        if (!InTable(wire, WireTable)) return false;
        d.transfo.PrimaryWire = WireTable[static_cast<std::size_t>(wire)];
        d.transfo.PrimaryWire.Index = wire;
    }
    return true;
}

// Defaults of the values that files of older versions do not hold.
void ApplyMissingGroups(DesignImage& d, int valuesRead) {
    const auto holds = [valuesRead](int last) { return last < valuesRead; };
    if (!holds(137)) {
        d.settings.ACInput = true;
        d.settings.CoreCriterionTemp = false;
    }
    if (!holds(140)) {
        d.operating.ChipPinTemperature = 25.0f;
        d.operating.ChipPackageType = 0;
        const int16_t package = d.chip.Packages[0];
        d.operating.RthJunctionPin = InTable(package, PackageTable) ? PackageTable[static_cast<std::size_t>(package)].Rth : 0;
    }
    if (!holds(141)) d.transfo.ParallelWireMax = 10;
    if (!holds(143)) d.settings.UserPrimaryTurns = false;
    // The file does not hold the custom mode: its list type says it, as does a custom core below
    // (a design that chose none from the custom list keeps a standard core). The mode of the
    // design open before stays only for a file without a list type.
    if (holds(129)) d.settings.CustomCoreMode = d.settings.GeometryListType == "Custom";
    if (!holds(156)) {
        for (auto& output : d.outputs) output.CapacitorDerating = 2.0f;
    } else if (d.core.Series == "Custom") {
        // The saved "User Defined Core Geometry" flag stands: a design that chose among the
        // custom cores chooses again, from its own core on. A design whose list is of another
        // family cannot have chosen a custom core from it: the core was the user's, as the
        // loaders before took any custom core to be.
        d.settings.CustomCoreMode = true;
        if (d.settings.GeometryListType != "Custom") d.settings.UserCoreGeometry = true;
        // What a custom core does not carry is not taken from the standard row named by index.
        d.core.LeOverAe = 0;
        d.core.Rth = 0;
    }
}

// Values the computation divides by, takes as a count or uses as an index, checked before they
// reach the design. Values merely outside the editors' ranges pass.
bool DesignIsUsable(const DesignImage& d) {
    if (!InRange(d.settings.AdditionalOutputs, 0, OutputCount - 1)) return false;
    if (!InRange(d.operating.RegulatedOutputCount, 0, 3)) return false;
    if (!InRange(d.settings.ActiveZorvicPicture, 0, 23)) return false;
    if (!InRange(d.settings.WindingOptimisationType, 0, 2)) return false;
    if (!InRange(d.transfo.ParallelWireMax, 1, 10)) return false;
    // The chip editor picks the chip's package by this position.
    if (!InTable(d.operating.ChipPackageType, d.chip.Packages)) return false;
    for (const auto& output : d.outputs)
        if (!OutputCode(output.OutputType).Valid() || !InRange(output.Index, 0, OutputCount - 1)) return false;

    if (d.input.SwitchingFrequency == 0 || d.input.ReflectedVoltage == 0) return false;
    if (d.settings.ACInput && d.input.MainsFrequency == 0) return false;
    if (d.settings.BmaxRatio == 0 || d.transfo.WindowFactor == 0 || d.transfo.LeakageRatio == 0) return false;
    if (d.control.OptoGain == 0) return false;
    for (int i = 0; i <= d.settings.AdditionalOutputs; ++i)
        if (d.outputs[static_cast<std::size_t>(i)].Voltage == 0) return false;
    if (d.settings.UserPrimaryInductance && !(d.transfo.Lprimary.Value > 0)) return false;
    if (d.settings.UserPrimaryTurns && !(d.transfo.PrimaryTurns > 0)) return false;
    // The design uses the stored core itself when it is a custom one or fixed by the user.
    if (d.core.Series == "Custom" || d.settings.UserCoreGeometry) {
        const auto& c = d.core;
        if (!(c.Lm > 0 && c.Le > 0 && c.Ae > 0 && c.W > 0 && c.Ve > 0)) return false;
    }
    return true;
}

FileStatus RefuseProjectFile() {
    Host().ShowMessage("Wrong File Format", MessageButtons::OK, "File Error");
    return FileStatus::WrongFormat;
}

std::string VersionText() {
    return "Zorvic Soft Version " + Str(int32_t{ZORVIC_VERSION_MAJOR}) + "." + Str(int32_t{ZORVIC_VERSION_MINOR}) +
           Str(int32_t{ZORVIC_VERSION_PATCH});
}

constexpr int CoreLines = 7;
const char* const CustomSeries = "Custom";

}  // namespace

bool CheckProjectFormat(int16_t count, bool versionOk) {
    // A file may hold one value more than this version writes.
    if (count >= RequiredValues && count < CompleteValueCount() + 2 && versionOk) return true;
    Host().ShowMessage("Wrong File Format", MessageButtons::OK, "File Error");
    return false;
}

ProjectValues ProjectValues::Now() {
    ProjectValues now;
    DesignInPlace d;
    now.values_.reserve(static_cast<std::size_t>(CompleteValueCount()));
    ForEachProjectValue(d, [&now](const FileSlot&, int, auto& value) {
        using T = std::remove_cvref_t<decltype(value)>;
        if constexpr (std::is_constructible_v<FieldRef, T*>) now.values_.emplace_back(std::in_place_type<T>, value);
    });
    return now;
}

bool ProjectValues::operator==(const ProjectValues& other) const {
    const auto same = [](const Value& a, const Value& b) {
        if (a.index() != b.index()) return false;
        if (const float* x = std::get_if<float>(&a)) {
            // The file writes zero, minus zero and a value of no number alike, as 0.
            const float y = std::get<float>(b);
            const auto writtenAsZero = [](float v) { return !std::isfinite(v) || v == 0; };
            return *x == y || (writtenAsZero(*x) && writtenAsZero(y));
        }
        return a == b;
    };
    return std::ranges::equal(values_, other.values_, same);
}

std::vector<std::string> ProjectFileLines() {
    DesignImage d = CaptureDesign();
    std::vector<std::string> lines;
    lines.reserve(2 * static_cast<std::size_t>(CompleteValueCount()) + 1);
    lines.push_back(TextItem(VersionText()));
    for (const Slot& slot : ProjectSlots(d)) {
        lines.push_back(TextItem(slot.key));
        lines.push_back(std::visit([](auto* field) { return Item(*field); }, slot.field));
    }
    lines.push_back(TextItem("End of Record"));
    return lines;
}

std::string DesignName(const std::string& designFileName) {
    // A name written on Windows keeps its backslashes.
    const std::size_t slash = designFileName.find_last_of("/\\");
    std::string name = slash == std::string::npos ? designFileName : designFileName.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    return name.empty() ? std::string("Zorvic") : name;
}

SaveOutcome SaveProject() {
    const WriteResult written = WriteLinesReplacing(Settings.DesignFileName, ProjectFileLines());
    if (!written.Ok()) return {FileStatus::NotWritable, written};

    OutputBlank = Outputs[5];
    Settings.DesignSaved = true;
    Host().DesignFileChanged();
    return {};
}

namespace {

// Puts the design's custom core into the custom core list; false when the list is full and
// holds no core of its name. The user is then told, and a design that chooses among the custom
// cores chooses from its own core alone, as it does in a session whose list holds only that core.
bool ListCustomCore() {
    const CustomListChange change = AddToCustomList(CurrentCore, true);
    if (change == CustomListChange::Added || change == CustomListChange::Replaced) {
        Host().AddToCustomList(CurrentCore);
        return true;
    }
    Host().ShowMessage("Custom Core List is Full (" + std::to_string(MaxCustomCores) + " Cores) : " +
                           CurrentCore.Name + " Is Not In It" + "\r\n" + "The Design Keeps Its Core",
                       MessageButtons::OK, "Custom Core List");
    return false;
}

// `openedPath`: the path the file was opened by, which becomes the design's file name; without
// one, the name stored in the file stands.
FileStatus LoadProjectFrom(std::istream& file, const std::string* openedPath) {
    LineReader reader(file);
    std::string line;
    std::string version;
    const bool versionOk = reader.Next(line) && ParseTextItem(line, version) && version.starts_with("Zorvic Soft Version");

    // Key lines are skipped, not matched: values count by position.
    std::vector<std::string> lines;
    int16_t count = 0;
    do {
        if (!reader.AtEnd()) reader.Next(line);
        if (!reader.AtEnd()) {
            reader.Next(line);
            lines.push_back(line);
        }
        ++count;
    } while (!reader.AtEnd() && count < MaxValueCount);
    if (reader.ReadFailed()) return FileStatus::NotReadable;
    if (reader.LineTooLong()) return RefuseProjectFile();
    if (!CheckProjectFormat(count, versionOk)) return FileStatus::WrongFormat;
    if (static_cast<int>(lines.size()) < RequiredValues) return RefuseProjectFile();

    DesignImage d = CaptureDesign();
    const std::vector<Slot> slots = ProjectSlots(d);
    const int valuesRead = std::min(static_cast<int>(lines.size()), static_cast<int>(slots.size()));
    std::vector<FieldValue> values(static_cast<std::size_t>(valuesRead));
    for (int n = 0; n < valuesRead; ++n) {
        const auto k = static_cast<std::size_t>(n);
        if (!ParseSlot(slots[k].field, lines[k], values[k])) return RefuseProjectFile();
    }

    if (!ApplyTableIndices(d, values)) return RefuseProjectFile();
    for (int n = 0; n < valuesRead; ++n) {
        const auto k = static_cast<std::size_t>(n);
        if (slots[k].plain && GroupLastValue(n) < valuesRead) AssignSlot(slots[k].field, values[k]);
    }
    ApplyMissingGroups(d, valuesRead);
    if (!DesignIsUsable(d)) return RefuseProjectFile();
    if (openedPath != nullptr) d.settings.DesignFileName = *openedPath;

    CommitDesign(d);
    for (int i = 1; i < OutputCount; ++i) Host().ShowOutputBlock(i, d.shown[static_cast<std::size_t>(i)]);
    const bool coreLeftOut =
        GroupLastValue(144) < valuesRead && CurrentCore.Series == CustomSeries && !ListCustomCore();
    Settings.DesignSaved = true;
    Host().DesignFileChanged();
    UpdateDcBusVoltages();
    Host().ShowProjectName(Settings.ProjectName);
    FilterGeometryList();
    if (coreLeftOut && Settings.GeometryListType == CustomSeries) {
        CandidateCores[0] = CurrentCore;
        CandidateCoreLast = 0;
    }
    return FileStatus::Done;
}

}  // namespace

FileStatus LoadProject(const std::string& fileName) {
    std::ifstream file;
    if (!OpenForReading(fileName, file)) return FileStatus::NotReadable;
    // The path as the user gave it, made absolute so that it still names the file wherever the
    // program later runs from; links are not resolved.
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(fileName, error);
    const std::string opened = error ? fileName : absolute.string();
    return LoadProjectFrom(file, &opened);
}

FileStatus LoadProject(std::istream& file) { return LoadProjectFrom(file, nullptr); }

std::string CannotSaveMessage(const std::string& path, const WriteResult& result) {
    return "Cannot Save File : " + path + "\r\n" + WriteFailureText(result);
}

SaveOutcome SaveCustomCoreList(const std::string& fileName) {
    if (CustomCoreCount < 1) {
        Host().ShowMessage("Custom Core List is Empty", MessageButtons::OK, "No File Saved");
        return {FileStatus::EmptyCoreList, {}};
    }
    const WriteResult written = WriteLinesReplacing(fileName, CustomCoreListLines());
    if (!written.Ok()) return {FileStatus::NotWritable, written};
    return {};
}

std::vector<std::string> CustomCoreListLines() {
    std::vector<std::string> lines;
    const int count = std::clamp<int>(CustomCoreCount, 0, MaxCustomCores);
    lines.reserve(static_cast<std::size_t>(count * CoreLines));
    for (int i = 0; i < count; ++i) {
        const CoreGeometry& core = CustomCoreList[static_cast<std::size_t>(i)];
        lines.push_back(TextItem(core.Name));
        lines.push_back(TextItem(core.Series));
        for (float value : {core.Lm, core.Le, core.Ae, core.W, core.Ve}) lines.push_back(NumberItem(value));
    }
    return lines;
}

FileStatus LoadCustomCoreList(const std::string& fileName) {
    std::ifstream file;
    if (!OpenForReading(fileName, file)) return FileStatus::NotReadable;
    return LoadCustomCoreList(file);
}

FileStatus LoadCustomCoreList(std::istream& file) {
    LineReader reader(file);
    std::vector<CoreGeometry> cores;
    bool bad = false;
    std::string line;
    do {
        CoreGeometry core;
        float* const dimensions[] = {&core.Lm, &core.Le, &core.Ae, &core.W, &core.Ve};
        for (int item = 0; item < CoreLines; ++item) {
            if (!reader.Next(line)) {
                bad = true;  // the file ends inside a core
                continue;
            }
            if (item == 0) {
                bad = bad || !ParseTextItem(line, core.Name);
            } else if (item == 1) {
                bad = bad || !ParseTextItem(line, core.Series) || core.Series != CustomSeries;
            } else {
                float& value = *dimensions[item - 2];
                bad = bad || !ParseNumberItem(line, value) || !(value > 0);
            }
        }
        cores.push_back(core);
    } while (!reader.AtEnd() && !bad && static_cast<int>(cores.size()) != MaxCustomCores);
    if (reader.ReadFailed()) return FileStatus::NotReadable;

    if (bad || reader.LineTooLong()) {
        Host().ShowMessage("Core File Problem", MessageButtons::OK, "Wrong File Format");
        return FileStatus::WrongFormat;
    }
    CustomCoreList = {};
    std::copy(cores.begin(), cores.end(), CustomCoreList.begin());
    CustomCoreCount = static_cast<int16_t>(cores.size());
    return FileStatus::Done;
}

}  // namespace zorvic
