#pragma once
// Each field of the design records declared once: its name, whether a computation keeps it (an
// input: set by the user, a file or the program) or writes it (a computed value), and where the
// project file holds it. The project file's slots, the inputs a computation keeps and the
// design dump all walk these tables. A record's table lists every member of the record once, in
// the record's order: the count is checked below when this header compiles, the order by a test.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <tuple>
#include <type_traits>

#include "Variables.h"

namespace zorvic {

enum class Role : uint8_t {
    Input,     // kept by every computation
    Computed,  // written by the computation, which starts from its own values of it
};

// Where the project file holds a value: value number `first`; a field that each output has (or
// a list with an element per output) holds output i's value at first + stride x i, and '#' in
// its key stands for Str(i).
struct FileSlot {
    const char* key = nullptr;
    int16_t first = -1;  // not in the file
    int16_t stride = 0;
    // False for a value the loader applies itself instead of copying it into the field: a table
    // index (the row is copied), a name the row replaces, a repeated flag.
    bool plain = true;
};

// The block of values each output has in the project file: its values 0 to 15.
inline constexpr int16_t OutputBlockFirst = 25;
inline constexpr int16_t OutputBlockSize = 16;

constexpr FileSlot Saved(const char* key, int16_t number) { return {key, number, 0, true}; }
constexpr FileSlot SavedApart(const char* key, int16_t number) { return {key, number, 0, false}; }
// Value `offset` of each output's block.
constexpr FileSlot InOutputBlock(const char* key, int16_t offset, bool plain = true) {
    return {key, static_cast<int16_t>(OutputBlockFirst + offset), OutputBlockSize, plain};
}
// One value per output, in a row from value `first`.
constexpr FileSlot PerOutputFrom(const char* key, int16_t first) { return {key, first, 1, true}; }

// A field kept only while the design says so; `element` is the record's place among the outputs
// (0 for the other records).
using KeptWhen = bool (*)(std::size_t element);

// A member of a field that is itself a record, with a place in the file or, when `ownRole`, a
// role other than its field's.
template <class Outer, class T>
struct Part {
    T Outer::*member;
    FileSlot slot{};
    bool ownRole = false;
    Role role = Role::Input;
};

template <class Outer, class T>
constexpr Part<Outer, T> SavedPart(T Outer::*member, FileSlot slot) {
    return {member, slot};
}
template <class Outer, class T>
constexpr Part<Outer, T> PartAs(Role role, T Outer::*member, FileSlot slot = {}) {
    return {member, slot, true, role};
}

template <class Record, class T, class... Parts>
struct Field {
    const char* name;
    T Record::*member;
    Role role;
    FileSlot slot{};
    KeptWhen keptWhen = nullptr;
    std::tuple<Parts...> parts{};
    std::optional<float> initial{};  // what the design starts with, for a number or a flag

    bool Kept(std::size_t element) const {
        return role == Role::Input && (keptWhen == nullptr || keptWhen(element));
    }
    template <class... P>
    constexpr Field<Record, T, Part<T, P>...> With(Part<T, P>... more) const {
        return {name, member, role, slot, keptWhen, {more...}, initial};
    }
    constexpr Field Initially(float value) const {
        Field field = *this;
        field.initial = value;
        return field;
    }
};

template <class Record, class T>
constexpr Field<Record, T> Declare(const char* name, T Record::*member, Role role, FileSlot slot = {}) {
    return {name, member, role, slot};
}
template <class Record, class T>
constexpr Field<Record, T> InputWhile(KeptWhen when, const char* name, T Record::*member, FileSlot slot = {}) {
    return {name, member, Role::Input, slot, when};
}

inline bool UserDiode(std::size_t output) { return Settings.UserDefinedDiode[output]; }
inline bool UserInductance(std::size_t) { return Settings.UserPrimaryInductance; }
inline bool UserTurns(std::size_t) { return Settings.UserPrimaryTurns; }

template <class Record>
struct FieldTable;  // one specialisation per design record

// The name is the member's own, written once.
#define ZORVIC_FIELD(record, member) #member, &record::member

#define F(member) ZORVIC_FIELD(SettingsRecord, member)
template <>
struct FieldTable<SettingsRecord> {
    static constexpr auto fields = std::make_tuple(
        Declare(F(DecimalPointIsDot), Role::Input), Declare(F(DecimalSeparator), Role::Input),
        Declare(F(StartupPending), Role::Input), Declare(F(TrainingMode), Role::Input, Saved("Training Mode :", 1)),
        Declare(F(ButtonZoomMin), Role::Input), Declare(F(LabelZoomMin), Role::Input),
        Declare(F(AdditionalOutputs), Role::Input, Saved("Additional Outputs :", 2)),
        Declare(F(ActiveZorvicPicture), Role::Input, Saved("Active Zorvic Picture :", 6)),
        Declare(F(DesignSaved), Role::Input), Declare(F(DesignFileName), Role::Input, Saved("File Name :", 0)),
        Declare(F(UserDefinedDiode), Role::Input, InOutputBlock("User Defined Output # Diode :", 15)),
        Declare(F(UserPrimaryInductance), Role::Input, Saved("User Defined Primary Inductance :", 3)),
        Declare(F(UserPrimaryTurns), Role::Input, Saved("Primary Turns User Define", 142)),
        Declare(F(UserCoreMaterial), Role::Input, Saved("User Defined Core Material :", 4)),
        Declare(F(UserCoreGeometry), Role::Input, Saved("User Defined Core Geometry :", 5)),
        Declare(F(RecomputeFlag), Role::Input), Declare(F(DesignFound), Role::Computed),
        Declare(F(DesignWithinLoss), Role::Computed), Declare(F(AWGDetailWinding), Role::Input),
        Declare(F(BmaxRatio), Role::Input, Saved("Bsat Margin", 126)),
        Declare(F(WindingOptimisationType), Role::Input, Saved("Type of optimisation for winding", 128)),
        Declare(F(FixedDiameter), Role::Input, Saved("Option Fixed Diameter", 127)),
        Declare(F(SplashDone), Role::Input), Declare(F(PowerTooHigh), Role::Computed, Saved("Flag Power Error", 130)),
        Declare(F(GeometryListType), Role::Input, Saved("Type of Geometry List", 129)),
        Declare(F(BackgroundColor), Role::Input), Declare(F(ProjectName), Role::Input, Saved("Project Name", 132)),
        Declare(F(ACInput), Role::Input, Saved(" AC (or DC) input ?", 135)),
        Declare(F(CoreCriterionTemp), Role::Input, Saved("Transformer Optimisation Criteria", 136)),
        Declare(F(RegulationWasSecondary), Role::Input), Declare(F(InputEditedLast), Role::Input),
        Declare(F(CustomCoreMode), Role::Input));
};
#undef F

#define F(member) ZORVIC_FIELD(OperatingRecord, member)
template <>
struct FieldTable<OperatingRecord> {
    static constexpr auto fields = std::make_tuple(
        Declare(F(MaxRegulatedOutputs), Role::Input),
        Declare(F(RegulatedOutputCount), Role::Input, Saved("Output Regulated :", 7)),
        Declare(F(ContinuousModeText), Role::Computed),
        Declare(F(SecondaryRegulation), Role::Input, Saved("Secondary Regulation :", 12)),
        Declare(F(AmbientTemperature), Role::Input, Saved("Ambient Temperature :", 8)),
        Declare(F(Efficiency), Role::Computed), Declare(F(RegulationLoss), Role::Computed),
        Declare(F(ClamperLoss), Role::Computed), Declare(F(ChipLoss), Role::Computed),
        Declare(F(TransformerLoss), Role::Computed), Declare(F(OutputLoss), Role::Computed),
        Declare(F(TotalLoss), Role::Computed), Declare(F(OutputPower), Role::Computed),
        Declare(F(CentreCurrentAtVmin), Role::Computed), Declare(F(CentreCurrentAtVmax), Role::Computed),
        Declare(F(DutyCycleAtVmin), Role::Computed), Declare(F(DutyCycleAtVmax), Role::Computed),
        Declare(F(RippleCurrentAtVmin), Role::Computed), Declare(F(RippleCurrentAtVmax), Role::Computed),
        Declare(F(ValleyCurrentAtVmin), Role::Computed), Declare(F(ContRatio), Role::Computed),
        Declare(F(Pmin), Role::Computed), Declare(F(Pmax), Role::Computed),
        Declare(F(ReflectedVoltageActual), Role::Computed), Declare(F(DiodeCurrentMargin), Role::Input),
        Declare(F(DiodeVoltageMargin), Role::Input),
        Declare(F(ChipPinTemperature), Role::Computed, Saved("Zorvic Pin Temperature", 140)),
        Declare(F(ChipPackageType), Role::Input, Saved("Zorvic Package Type", 139)),
        Declare(F(RthJunctionPin), Role::Input, Saved("Zorvic Package Rtj_p", 138)),
        Declare(F(RthPinAmbient), Role::Input, Saved("Rtpin_ambiant", 157)));
};
#undef F

#define F(member) ZORVIC_FIELD(RegulationRecord, member)
template <>
struct FieldTable<RegulationRecord> {
    static constexpr auto fields = std::make_tuple(
        Declare(F(ReferenceName), Role::Computed), Declare(F(ReferenceVoltage), Role::Computed),
        Declare(F(ReferenceCurrent), Role::Computed, Saved("SHR1 Quiescent Current :", 24)),
        Declare(F(Divider), Role::Computed), Declare(F(GroundResistor), Role::Computed));
};
#undef F

#define F(member) ZORVIC_FIELD(TransfoRecord, member)
template <>
struct FieldTable<TransfoRecord> {
    static constexpr auto fields = std::make_tuple(
        Declare(F(Material), Role::Computed)
            .With(SavedPart(&CoreMaterial::Index, SavedApart("Transformer Core", 122))),
        Declare(F(OutputWire), Role::Computed), Declare(F(AuxWire), Role::Computed),
        Declare(F(PrimaryWire), Role::Computed)
            .With(SavedPart(&WireRecord::Index, SavedApart("Primary Bonding", 124))),
        Declare(F(ParallelWireMax), Role::Input, Saved("Transformer Parallel Wire", 141)),
        Declare(F(Bmax), Role::Computed), Declare(F(DesignRecorded), Role::Computed),
        Declare(F(OutputTurns), Role::Computed), Declare(F(TurnsRatio), Role::Computed),
        InputWhile(UserTurns, F(PrimaryTurns), Saved("Transformer Primary Turns", 143)),
        Declare(F(AuxTurnsRatio), Role::Computed), Declare(F(AuxTurns), Role::Computed),
        Declare(F(Lleak), Role::Computed),
        InputWhile(UserInductance, F(Lprimary))
            .With(SavedPart(&InductorRecord::Value, Saved("Primary Inductance", 121))),
        Declare(F(Cpri), Role::Input).With(SavedPart(&CapacitorRecord::Value, Saved("Transformer Capacitance", 125))),
        Declare(F(LeakageRatio), Role::Input, Saved("Leakage Inductance Percentage :", 9)),
        Declare(F(AirGap), Role::Computed), Declare(F(InputPower), Role::Computed),
        Declare(F(InputPowerNoTransformer), Role::Computed), Declare(F(IrmsMax), Role::Computed),
        Declare(F(IpeakMax), Role::Computed),
        Declare(F(Core), Role::Computed).With(SavedPart(&CoreGeometry::Index, SavedApart("Transformer Geometry", 123))),
        Declare(F(CoreLoss), Role::Computed),
        Declare(F(CoreLossShare), Role::Input, Saved("Percentage of Power Transmit Loss in Core :", 11)),
        Declare(F(MaxDeltaT), Role::Input, Saved("Transformer Max Delta T", 137)),
        Declare(F(WindingLoss), Role::Computed), Declare(F(AuxWindingArea), Role::Computed),
        Declare(F(PrimaryWindingArea), Role::Computed), Declare(F(OutputWindingArea), Role::Computed),
        Declare(F(WindowFactor), Role::Input, Saved("Window Factor Utilisation :", 10)));
};
#undef F

#define F(member) ZORVIC_FIELD(ClamperRecord, member)
template <>
struct FieldTable<ClamperRecord> {
    static constexpr auto fields = std::make_tuple(
        Declare(F(Diode), Role::Input), Declare(F(Clamp), Role::Computed), Declare(F(R1), Role::Computed),
        Declare(F(C3), Role::Computed), Declare(F(RCClamper), Role::Input, Saved("RC Clamper ? :", 13)),
        Declare(F(VoltageMargin), Role::Computed));
};
#undef F

#define F(member) ZORVIC_FIELD(InputRecord, member)
template <>
struct FieldTable<InputRecord> {
    static constexpr auto fields = std::make_tuple(
        Declare(F(VacMin), Role::Input, Saved("Minimum Input AC Voltage :", 14)),
        Declare(F(VacMax), Role::Input, Saved("Maximum Input AC Voltage :", 15)),
        Declare(F(DCInputMin), Role::Input, Saved("Min DC Input Voltage", 133)),
        Declare(F(DCInputMax), Role::Input, Saved("Max DC Input Voltage", 134)),
        Declare(F(RippleVoltage), Role::Input, Saved("C2 Ripple Voltage :", 16)),
        Declare(F(MainsFrequency), Role::Input, Saved("Main Frequency :", 17)),
        Declare(F(VdcMin), Role::Input), Declare(F(VdcMax), Role::Input),
        Declare(F(ReflectedVoltage), Role::Input, Saved("Reflected Voltage :", 18)),
        Declare(F(SwitchingFrequency), Role::Input, Saved("Zorvic Switching Frequency :", 19)),
        Declare(F(C2), Role::Computed), Declare(F(C7), Role::Computed));
};
#undef F

#define F(member) ZORVIC_FIELD(ControlRecord, member)
template <>
struct FieldTable<ControlRecord> {
    static constexpr auto fields = std::make_tuple(
        Declare(F(R3), Role::Computed), Declare(F(C6), Role::Computed), Declare(F(R6), Role::Computed),
        Declare(F(C8), Role::Computed), Declare(F(EsrZeroDiscont), Role::Computed),
        Declare(F(EsrZeroCont), Role::Computed), Declare(F(RhpZero), Role::Computed),
        Declare(F(OutputPole), Role::Computed), Declare(F(OutputPolePartLoad), Role::Computed),
        Declare(F(StageGain), Role::Computed), Declare(F(StageGainPartLoad), Role::Computed),
        Declare(F(SoftStartTime), Role::Input, Saved("Soft Start Time :", 23)),
        Declare(F(OptoGain), Role::Input, Saved("Gain of Opto-Coupler :", 22)));
};
#undef F

#define F(member) ZORVIC_FIELD(OutputRecord, member)
template <>
struct FieldTable<OutputRecord> {
    static constexpr auto fields = std::make_tuple(
        Declare(F(Voltage), Role::Input, InOutputBlock("Output # Voltage :", 1)).Initially(5),
        Declare(F(Current), Role::Input, InOutputBlock("Output # Current :", 2)).Initially(1),
        Declare(F(IrmsSecondary), Role::Computed), Declare(F(RippleCurrent), Role::Computed),
        Declare(F(MinimumCurrent), Role::Input, InOutputBlock("Output # Minimum Current :", 3)).Initially(0),
        Declare(F(OutputType), Role::Input, InOutputBlock("Output # Type of Output :", 6)).Initially(7),
        Declare(F(Polarity), Role::Input, InOutputBlock("Output # Polarity :", 0)).Initially(true),
        Declare(F(RippleFirstCell), Role::Input, InOutputBlock("Output # Ripple Voltage First Cell :", 4))
            .Initially(0.3f),
        Declare(F(RippleSecondCell), Role::Input, InOutputBlock("Output # Ripple Voltage Second Cell :", 5))
            .Initially(0.05f),
        Declare(F(ActualRippleFirstCell), Role::Computed), Declare(F(ActualRippleSecondCell), Role::Computed),
        Declare(F(Regulated), Role::Input, InOutputBlock("Output # Regulated :", 7)).Initially(false),
        InputWhile(UserDiode, F(Diode))
            .With(SavedPart(&DiodeRecord::Index, InOutputBlock("Output # Selected Diode Index:", 12, false)),
                  SavedPart(&DiodeRecord::Name, InOutputBlock("Output # Selected Diode :", 13, false))),
        Declare(F(VoltageBeforeDiode), Role::Computed, InOutputBlock("Output # Voltage Before Diode :", 11))
            .Initially(5.45f),
        Declare(F(ActualVoltage), Role::Computed), Declare(F(Loss), Role::Computed),
        Declare(F(DiodeLoss), Role::Computed), Declare(F(RegulatorLoss), Role::Computed),
        Declare(F(ZenerLoss), Role::Computed), Declare(F(Cap1), Role::Computed), Declare(F(Cap2), Role::Computed),
        Declare(F(Cap1Count), Role::Computed),
        Declare(F(CapacitorDerating), Role::Input, PerOutputFrom("Output#Capacitor Derating", 144)).Initially(2),
        Declare(F(Zener), Role::Computed), Declare(F(DropResistor), Role::Computed),
        Declare(F(Inductor), Role::Computed),
        Declare(F(Regulator), Role::Computed)
            .With(SavedPart(&RegulatorRecord::Vdrop, InOutputBlock("Output # Vreg Drop :", 8)),
                  PartAs(Role::Input, &RegulatorRecord::Family, InOutputBlock("Output # Type of Vreg :", 9))),
        Declare(F(SerialElement), Role::Computed),
        Declare(F(Index), Role::Input, InOutputBlock("Output # Index :", 10)),
        Declare(F(CurrentRatio), Role::Computed));
};
#undef F
#undef ZORVIC_FIELD

// Values of the working copies of the chip and the core that the project file holds.
inline constexpr auto ChipSaved =
    std::make_tuple(SavedPart(&ChipRecord::Index, SavedApart("Type of Zorvic Index:", 20)),
                    SavedPart(&ChipRecord::Name, SavedApart("Type of Zorvic :", 21)));
inline constexpr auto CoreSaved = std::make_tuple(
    SavedPart(&CoreGeometry::Name, Saved("Core Type Name", 150)),
    SavedPart(&CoreGeometry::Series, Saved("Core Type", 151)),
    SavedPart(&CoreGeometry::Lm, Saved("Core Lm", 152)), SavedPart(&CoreGeometry::Le, Saved("Core Le", 153)),
    SavedPart(&CoreGeometry::Ae, Saved("Core Ae", 154)), SavedPart(&CoreGeometry::W, Saved("Core W", 155)),
    SavedPart(&CoreGeometry::Ve, Saved("Core Ve", 156)));

template <class Record>
concept Declared = requires { FieldTable<Record>::fields; };

// f(field) for each field of the record's table, in order.
template <Declared Record, class F>
void ForEachField(F&& f) {
    std::apply([&f](const auto&... field) { (f(field), ...); }, FieldTable<Record>::fields);
}

template <class Tuple, class F>
void ForEachPart(const Tuple& parts, F&& f) {
    std::apply([&f](const auto&... part) { (f(part), ...); }, parts);
}

namespace detail {

template <class T>
void SavedValue(const FileSlot& slot, std::size_t element, T& value, auto& f) {
    if (slot.first < 0) return;
    if constexpr (requires { value.size(); value[0]; } && !requires { value.c_str(); }) {
        // A list with one element per output.
        for (std::size_t k = 0; k < value.size(); ++k) f(slot, static_cast<int>(k), value[k]);
    } else {
        f(slot, static_cast<int>(element), value);
    }
}

}  // namespace detail

// f(slot, i, value) for each value of `record` that the project file holds; i is the output the
// value belongs to (`element` for a field of an output record, the element of a list with one
// per output), which places it at slot.first + slot.stride x i.
template <Declared Record, class F>
void ForEachSavedValue(Record& record, std::size_t element, F&& f) {
    ForEachField<Record>([&](const auto& field) {
        auto& value = record.*field.member;
        detail::SavedValue(field.slot, element, value, f);
        ForEachPart(field.parts,
                    [&](const auto& part) { detail::SavedValue(part.slot, element, value.*part.member, f); });
    });
}

// The same for a working copy with the saved parts `parts`.
template <class Record, class Tuple, class F>
void ForEachSavedPart(Record& record, const Tuple& parts, F&& f) {
    ForEachPart(parts, [&](const auto& part) { detail::SavedValue(part.slot, 0, record.*part.member, f); });
}

// The record taken from `from`, then its inputs put back from what `to` held: the fields whose
// role is Input (those kept only while the design says so when it does), and the parts with a
// role of their own from the side their role names. `element`: the record's place among the
// outputs.
template <Declared Record>
void TakeComputed(Record& to, const Record& from, std::size_t element = 0) {
    const Record inputs = std::move(to);
    to = from;
    ForEachField<Record>([&](const auto& field) {
        auto& target = to.*field.member;
        if (field.Kept(element)) target = inputs.*field.member;
        ForEachPart(field.parts, [&](const auto& part) {
            if (!part.ownRole) return;
            const auto& source = part.role == Role::Input ? inputs.*field.member : from.*field.member;
            target.*part.member = source.*part.member;
        });
    });
}

// Gives each field of `record` that declares what the design starts with that value.
template <Declared Record>
void SetInitialValues(Record& record) {
    ForEachField<Record>([&record](const auto& field) {
        auto& value = record.*field.member;
        using T = std::remove_cvref_t<decltype(value)>;
        if constexpr (std::is_arithmetic_v<T>) {
            if (field.initial) value = static_cast<T>(*field.initial);
        }
    });
}

namespace detail {

// Converts to any member type: a record takes as many of them as it has members.
struct AnyMember {
    template <class T>
    operator T() const;  // never called: only counted in unevaluated braces
};

template <class Record, class... Given>
constexpr std::size_t MemberCount() {
    if constexpr (requires { Record{Given{}..., AnyMember{}}; }) return MemberCount<Record, Given..., AnyMember>();
    else return sizeof...(Given);
}

template <class Record>
constexpr bool DeclaresEveryMember() {
    return MemberCount<Record>() == std::tuple_size_v<std::remove_cvref_t<decltype(FieldTable<Record>::fields)>>;
}

}  // namespace detail

static_assert(detail::DeclaresEveryMember<SettingsRecord>(), "each field of SettingsRecord is declared once");
static_assert(detail::DeclaresEveryMember<OperatingRecord>(), "each field of OperatingRecord is declared once");
static_assert(detail::DeclaresEveryMember<RegulationRecord>(), "each field of RegulationRecord is declared once");
static_assert(detail::DeclaresEveryMember<TransfoRecord>(), "each field of TransfoRecord is declared once");
static_assert(detail::DeclaresEveryMember<ClamperRecord>(), "each field of ClamperRecord is declared once");
static_assert(detail::DeclaresEveryMember<InputRecord>(), "each field of InputRecord is declared once");
static_assert(detail::DeclaresEveryMember<ControlRecord>(), "each field of ControlRecord is declared once");
static_assert(detail::DeclaresEveryMember<OutputRecord>(), "each field of OutputRecord is declared once");

}  // namespace zorvic
