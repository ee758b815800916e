/*
 * Turns the global design records into one JSON object, sets single fields of them by a dotted
 * path, and runs the design computation with a JSON object of overrides. VisitFields and
 * VisitDesign name every field of every record, and the same walk serves two visitors. Printer
 * converts each field by its type through ToJson. Setter matches one path step per record level
 * and descends until the last step, where Assign converts the JSON value into the field's type.
 * ComputeWithOverrides computes the start-up design, applies "@" table rows and custom cores
 * before field paths, and then computes again.
 */
#include "DesignFields.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "ComputeDesign.h"
#include "ComputeTransfo.h"
#include "CustomCores.h"
#include "FieldTable.h"
#include "NumberText.h"
#include "Variables.h"

namespace zorvic::dump {

namespace {

// The design records are walked by the engine's field tables; the component records nested in
// them list their fields here, once for printing and for setting. A field added to a component
// record must be added here too, or the dump leaves it out. Declared first so that records
// nested in records find each other.
template <class V> void VisitFields(V& v, DiodeRecord& r);
template <class V> void VisitFields(V& v, CapacitorRecord& r);
template <class V> void VisitFields(V& v, ResistorRecord& r);
template <class V> void VisitFields(V& v, InductorRecord& r);
template <class V> void VisitFields(V& v, RegulatorRecord& r);
template <class V> void VisitFields(V& v, ChipRecord& r);
template <class V> void VisitFields(V& v, CoreMaterial& r);
template <class V> void VisitFields(V& v, CoreGeometry& r);
template <class V> void VisitFields(V& v, WireRecord& r);
template <class V> void VisitFields(V& v, ClampRecord& r);

// Records that have a field table are walked through it: ForEachField hands over each entry, and
// the visitor gets the entry's name and the member that entry points to.
template <class V, Declared Record>
void VisitFields(V& v, Record& r) {
    ForEachField<Record>([&](const auto& field) { v(field.name, r.*field.member); });
}

// The name is the member's own spelling, so the printed key and the path step that sets it are
// always the same text.
#define F(field) v(#field, r.field)

template <class V>
void VisitFields(V& v, DiodeRecord& r) {
    F(Name); F(Vf); F(VfAtIf); F(VfCopy); F(If); F(Vrrm); F(Ir); F(Trr); F(Vt0); F(Rd); F(Index);
}

template <class V>
void VisitFields(V& v, CapacitorRecord& r) {
    F(Series); F(C); F(Value); F(Vrated); F(Irms); F(Esr); F(ChosenItem);
}

template <class V>
void VisitFields(V& v, ResistorRecord& r) {
    F(Name); F(Value); F(Values);
}

template <class V>
void VisitFields(V& v, InductorRecord& r) {
    F(Label); F(Value);
}

template <class V>
void VisitFields(V& v, RegulatorRecord& r) {
    F(Name); F(Vout); F(VinMax); F(IoutMax); F(Vdrop); F(VdropSlope); F(Family); F(ChosenItem);
}

template <class V>
void VisitFields(V& v, ChipRecord& r) {
    F(Name); F(Family); F(Rdson); F(Vdmax); F(IddOffset); F(Vdd1); F(Vdd2); F(Vdd3); F(VddReg);
    F(FixedFrequency); F(MaxFrequency); F(Idlim); F(IddSlope); F(SupplyCurrent); F(LossConduction);
    F(LossBias); F(LossSwitching); F(Param21); F(Param28); F(Param29); F(OscResistor); F(OscCapacitor);
    F(SupplyCapacitor); F(SupplyCapacitor2); F(Param26); F(Param27); F(OscK1); F(OscK2); F(OscK3); F(Coss);
    F(Tswitch); F(TonMin); F(Param17); F(Param18); F(Param22); F(Param19); F(Index); F(AuxDiode); F(Tj);
    F(OverTemperature); F(Packages); F(InputBiasCurrent);
}

template <class V>
void VisitFields(V& v, CoreMaterial& r) {
    F(Name); F(Supplier); F(K); F(K1); F(K2); F(Ui100); F(Ui25); F(Hsat); F(Bsat); F(FreqMin); F(FreqMax);
    F(Index); F(Bdc);
}

template <class V>
void VisitFields(V& v, CoreGeometry& r) {
    F(Series); F(Name); F(Ae); F(Le); F(Lm); F(W); F(Ve); F(LeOverAe); F(Rth); F(Index);
}

template <class V>
void VisitFields(V& v, WireRecord& r) {
    F(Awg); F(Area); F(AreaIns); F(Rlin); F(Index); F(Strands);
}

template <class V>
void VisitFields(V& v, ClampRecord& r) {
    F(Series); F(Code); F(VbrMax); F(Vbr); F(Coef); F(PowerRating); F(Dissipation);
}

#undef F

// The records of the design state in the order they are printed.
template <class V>
void VisitDesign(V& v) {
    v("Settings", Settings);
    v("OperatingPoint", OperatingPoint);
    v("Regulation", Regulation);
    v("Transfo", Transfo);
    v("Clamper", Clamper);
    v("InputStage", InputStage);
    v("Control", Control);
    v("CurrentChip", CurrentChip);
    v("CurrentCore", CurrentCore);
    v("CurrentMaterial", CurrentMaterial);
    v("CurrentClamp", CurrentClamp);
    v("Outputs", Outputs);
}

// Only std::array counts as a list, so printing iterates it and setting bounds-checks its index
// against the fixed size N.
template <class T>
struct IsArray : std::false_type {};
template <class T, std::size_t N>
struct IsArray<std::array<T, N>> : std::true_type {};

template <class T>
concept Scalar = std::is_arithmetic_v<T> || std::is_same_v<T, std::string>;
// Record is every class that is neither a scalar nor a std::array. Setter only descends into a
// Record, and ToJson prints one through VisitFields.
template <class T>
concept Record = std::is_class_v<T> && !Scalar<T> && !IsArray<T>::value;

// A float as the shortest decimal that reads back to the same float.
Json FloatJson(float x) {
    // JSON has no NaN or infinity, so these become strings that ReadFloat reads back.
    if (std::isnan(x)) return "nan";
    if (std::isinf(x)) return x > 0 ? "inf" : "-inf";
    std::array<char, 32> text{};
    // to_chars without a precision gives the shortest text that round-trips the float. For
    // example, 0.1f prints as "0.1" and strtod turns it into the double 0.1, instead of the
    // widened 0.100000001490116.
    const auto end = std::to_chars(text.data(), text.data() + text.size(), x).ptr;
    return std::strtod(std::string(text.data(), end).c_str(), nullptr);
}

Json DoubleJson(double x) {
    if (std::isnan(x)) return "nan";
    if (std::isinf(x)) return x > 0 ? "inf" : "-inf";
    return x;
}

template <class T>
Json ToJson(T& x);

// Writes each visited field into `out` under its name; ordered_json keeps the visit order.
struct Printer {
    Json& out;
    template <class T>
    void operator()(const char* name, T& field) {
        out[name] = ToJson(field);
    }
};

// The branch is chosen at compile time. Any type that is not a scalar or an array must have a
// VisitFields overload, or this does not compile.
template <class T>
Json ToJson(T& x) {
    if constexpr (std::is_same_v<T, float>) {
        return FloatJson(x);
    } else if constexpr (std::is_same_v<T, double>) {
        return DoubleJson(x);
    } else if constexpr (Scalar<T>) {
        return x;
    } else if constexpr (IsArray<T>::value) {
        Json list = Json::array();
        for (auto& element : x) list.push_back(ToJson(element));
        return list;
    } else {
        Json object = Json::object();
        Printer printer{object};
        VisitFields(printer, x);
        return object;
    }
}

// One step of a field path: a name and, for a list, the element.
struct Step {
    std::string name;
    std::optional<std::size_t> index;
};

// Splits at dots, each part being a name with an optional [digits]. For example,
// "Outputs[1].Regulator.Family" gives {Outputs,1}, {Regulator}, {Family}. An empty or malformed
// path yields nullopt.
std::optional<std::vector<Step>> ParsePath(const std::string& path) {
    std::vector<Step> steps;
    std::size_t start = 0;
    // The condition uses <= so that a trailing dot leaves one more, empty part. For "a." the
    // second part is "" and is rejected as an empty name; an empty path is rejected the same way.
    while (start <= path.size()) {
        const std::size_t dot = path.find('.', start);
        const std::string part = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        Step step;
        const std::size_t open = part.find('[');
        step.name = part.substr(0, open);
        if (step.name.empty()) return std::nullopt;
        if (open != std::string::npos) {
            // Requires at least one character between the brackets. For example, "x[]" has size 3
            // and open 1, and 3 < 4 rejects it.
            if (part.back() != ']' || part.size() < open + 3) return std::nullopt;
            const std::string digits = part.substr(open + 1, part.size() - open - 2);
            std::size_t index = 0;
            const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
            // The whole bracket text must be a number: a sign, a space or an overflowing value
            // fails here.
            if (ec != std::errc() || ptr != digits.data() + digits.size()) return std::nullopt;
            step.index = index;
        }
        steps.push_back(step);
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return steps;
}

// Accepts JSON numbers and the three strings FloatJson writes, so a printed dump can be fed back
// as overrides.
bool ReadFloat(const Json& value, double& x) {
    if (value.is_number()) {
        x = value.get<double>();
        return true;
    }
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (text == "nan") x = std::numeric_limits<double>::quiet_NaN();
        else if (text == "inf") x = std::numeric_limits<double>::infinity();
        else if (text == "-inf") x = -std::numeric_limits<double>::infinity();
        else return false;
        return true;
    }
    return false;
}

template <class T>
bool ReadInteger(const Json& value, T& x) {
    double d = 0;
    // An integer must be a JSON number; "nan" and the other strings are refused even though
    // ReadFloat would take them.
    if (!value.is_number() || !ReadFloat(value, d)) return false;
    // Rejects fractions and values outside T. For an int, 3.0 is taken as 3, while 3.5 is
    // rejected.
    if (d != std::floor(d) || d < std::numeric_limits<T>::min() || d > std::numeric_limits<T>::max()) return false;
    x = static_cast<T>(d);
    return true;
}

template <class T>
bool Assign(T& field, const Json& value) {
    // bool is tested before the integral branch because bool is itself integral and would
    // otherwise take the range check.
    if constexpr (std::is_same_v<T, bool>) {
        if (value.is_boolean()) field = value.get<bool>();
        else if (value.is_number()) field = value.get<double>() != 0;  // the file format's 0 / -1
        else return false;
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        double d = 0;
        if (!ReadFloat(value, d)) return false;
        field = static_cast<T>(d);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return ReadInteger(value, field);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string()) return false;
        field = value.get<std::string>();
        return true;
    } else if constexpr (IsArray<T>::value) {
        // A whole list from a JSON list of at most its length, from element 0.
        if (!value.is_array() || value.size() > field.size()) return false;
        // Elements after the given ones keep their values; on a failing element, the earlier ones
        // stay set.
        for (std::size_t k = 0; k < value.size(); ++k)
            if (!Assign(field[k], value[k])) return false;
        return true;
    } else {
        return false;  // a whole record is set field by field
    }
}

// Walks a parsed path down the records and sets the field it ends at.
struct Setter {
    const std::vector<Step>& steps;
    std::size_t at;
    const Json& value;
    // Stays UnknownPath unless a field at this level matches and the walk reaches the last step.
    SetStatus status = SetStatus::UnknownPath;
    // Only the first field with the step's name is taken; later visits are ignored.
    bool matched = false;

    template <class T>
    void operator()(const char* name, T& field) {
        if (matched || steps[at].name != name) return;
        matched = true;
        // An index on a field that is not a list matches the name but leaves the status
        // UnknownPath.
        if (steps[at].index) {
            if constexpr (IsArray<T>::value) {
                if (*steps[at].index >= field.size()) return;  // no such element: unknown path
                Descend(field[*steps[at].index]);
            }
            return;
        }
        Descend(field);
    }

    template <class T>
    void Descend(T& x) {
        // At the last step a record makes Assign return false, so naming a whole record gives
        // BadValue. With steps left, a scalar field leaves UnknownPath.
        if (at + 1 == steps.size()) {
            status = Assign(x, value) ? SetStatus::Ok : SetStatus::BadValue;
            return;
        }
        if constexpr (Record<T>) {
            // A fresh Setter looks for the next step among this record's fields, and its status
            // becomes this level's.
            Setter inner{steps, at + 1, value};
            VisitFields(inner, x);
            status = inner.status;
        }
    }
};

}  // namespace

// After printing everything, Outputs is cut to AdditionalOutputs + 1 entries, clamped to
// 0..OutputCount. For example, AdditionalOutputs 2 keeps Outputs[0] to Outputs[2].
Json DesignToJson() {
    Json design = Json::object();
    Printer printer{design};
    VisitDesign(printer);
    // Only the active outputs: 0 to AdditionalOutputs.
    const int active = std::clamp<int>(Settings.AdditionalOutputs + 1, 0, OutputCount);
    Json& outputs = design["Outputs"];
    while (static_cast<int>(outputs.size()) > active) outputs.erase(outputs.size() - 1);
    return design;
}

// A path that does not parse counts as an unknown path. `error` is written only when the status is
// not Ok.
SetStatus SetField(const std::string& path, const Json& value, std::string& error) {
    const auto steps = ParsePath(path);
    SetStatus status = SetStatus::UnknownPath;
    if (steps) {
        Setter setter{*steps, 0, value};
        VisitDesign(setter);
        status = setter.status;
    }
    if (status == SetStatus::UnknownPath) error = "unknown field path \"" + path + "\"";
    if (status == SetStatus::BadValue) error = "value " + value.dump() + " does not fit field \"" + path + "\"";
    return status;
}

void RebuildCandidateCores() {
    // As the program does when a project sets the list type.
    FilterGeometryList();
}

// "@CustomCores": the user's custom core list, a list of objects of the custom core fields (Name,
// Lm, Le, Ae, W, Ve), kept in ascending order of volume as the list always is.
bool SetCustomCores(const Json& value, std::string& error) {
    // Checked before the old list is cleared, so a value that is not a list, or is too long, keeps
    // the previous custom cores.
    if (!value.is_array() || value.size() > static_cast<std::size_t>(MaxCustomCores)) {
        error = "\"@CustomCores\" must be a list of at most " + std::to_string(MaxCustomCores) + " cores";
        return false;
    }
    // Cleared before the entries are read: on a bad entry, the list holds only the entries before
    // it.
    CustomCoreList = {};
    CustomCoreCount = 0;
    for (const Json& entry : value) {
        CoreGeometry core;
        core.Series = "Custom";
        const std::pair<const char*, float*> dimensions[] = {
            {"Lm", &core.Lm}, {"Le", &core.Le}, {"Ae", &core.Ae}, {"W", &core.W}, {"Ve", &core.Ve}};
        // All six of Name, Lm, Le, Ae, W and Ve must be present and convertible; `ok` stops the
        // checks at the first failure.
        bool ok = entry.is_object() && entry.contains("Name") && Assign(core.Name, entry["Name"]);
        for (const auto& [name, field] : dimensions) ok = ok && entry.contains(name) && Assign(*field, entry[name]);
        if (!ok) {
            error = "custom core " + entry.dump() + " needs Name, Lm, Le, Ae, W and Ve";
            return false;
        }
        // The count stays within the list because the length was checked against MaxCustomCores.
        CustomCoreList[static_cast<std::size_t>(CustomCoreCount++)] = core;
    }
    // Entries arrive in any order, and the sort restores ascending volume.
    SortCustomList();
    return true;
}

bool ComputeWithOverrides(const Json& overrides, std::string& error, const std::function<void()>& afterStartUp) {
    SetLocaleDecimalSeparator('.');
    // Defaults and a full computation come first, so every override changes a computed start-up
    // design.
    ApplyDesignDefaults();
    ComputeDesign();
    // Runs on the computed start-up state, before any override.
    if (afterStartUp) afterStartUp();

    // Checked after the start-up computation, so the state is the computed start-up design even
    // when the overrides are refused.
    if (!overrides.is_object()) {
        error = "the overrides must be one JSON object";
        return false;
    }
    bool customCoresOverridden = false;
    // Table rows first, so that field overrides can then change the copied record.
    for (const auto& [key, value] : overrides.items()) {
        // The first pass takes only "@" keys: copying a table row replaces the whole current
        // record, which would undo field overrides made before it.
        if (key.empty() || key[0] != '@') continue;
        if (key == "@CustomCores") {
            if (!SetCustomCores(value, error)) return false;
            customCoresOverridden = true;
            continue;
        }
        int row = -1;
        // The row must be a whole, non-negative JSON number; strings and fractions are refused.
        if (!ReadInteger(value, row) || row < 0) {
            error = "row " + value.dump() + " of \"" + key + "\" is not a table row";
            return false;
        }
        const auto r = static_cast<std::size_t>(row);
        if (key == "@Chip" && r < ChipTable.size()) CurrentChip = ChipTable[r];
        else if (key == "@Material" && r < CoreMaterialTable.size()) CurrentMaterial = CoreMaterialTable[r];
        else if (key == "@Core" && r < StandardCoreTable.size()) CurrentCore = StandardCoreTable[r];
        else {
            // A known key with a row past the table's end is told apart from a key no table has.
            error = key == "@Chip" || key == "@Material" || key == "@Core"
                        ? "row " + value.dump() + " of \"" + key + "\" is past the table's end"
                        : "unknown table key \"" + key + "\"";
            return false;
        }
    }
    bool busOverridden = false;
    bool listTypeOverridden = false;
    // The second pass applies the field paths, and stops at the first one SetField refuses.
    for (const auto& [key, value] : overrides.items()) {
        if (!key.empty() && key[0] == '@') continue;
        if (SetField(key, value, error) != SetStatus::Ok) return false;
        // Given bus limits are remembered so that UpdateDcBusVoltages does not overwrite them.
        busOverridden = busOverridden || key == "InputStage.VdcMin" || key == "InputStage.VdcMax";
        listTypeOverridden = listTypeOverridden || key == "Settings.GeometryListType";
    }
    if (!busOverridden) UpdateDcBusVoltages();
    // A custom core list given is one the user loaded: the core geometry window offers it.
    if (listTypeOverridden || customCoresOverridden) RebuildCandidateCores();
    // One computation with every override in place gives the result the caller reads.
    ComputeDesign();
    return true;
}

bool ComputeWithOverridesFile(const std::string& path, std::string& error) {
    std::ifstream file(path);
    // Parsing with exceptions off turns invalid JSON into a discarded value, and `!file` catches a
    // file that could not be opened or read.
    const Json overrides = Json::parse(file, nullptr, false);
    if (!file || overrides.is_discarded()) {
        error = "cannot read " + path + " as JSON";
        return false;
    }
    return ComputeWithOverrides(overrides, error);
}

}  // namespace zorvic::dump
