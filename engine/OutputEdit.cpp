/*
 * Rules behind the output editor, working on the shared design records (Outputs, Settings,
 * OperatingPoint, Regulation, OutputWork). Type codes are built from a base code per kind and read
 * back through OutputCode. Box limits are built on demand from the working output, so paired
 * fields bound each other. Work on the working copy saves the design values it touches and puts
 * them back, behind a host wrapper that drops label-mark calls. RemoveOutput compacts the output
 * records and, when the secondary loop empties, makes the design primary-regulated and reports it
 * so the caller can choose the regulation again.
 */
#include "OutputEdit.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "Compensation.h"
#include "DesignCommands.h"
#include "DesignHost.h"
#include "NumberText.h"
#include "OutputParts.h"
#include "OutputStage.h"

namespace zorvic {

namespace {

// The highest index an additional output can have; RemoveOutput refuses a design whose stored
// count is above it.
constexpr int16_t MostAdditionalOutputs = OutputCount - 1;

// Base codes of the kinds for the outputs after the main one.
int16_t BaseCode(OutputKind kind) {
    // Odd base codes leave each kind's following even code for its negative variant. For example,
    // a negative Vreg output takes 3 + 1 = 4.
    switch (kind) {
    case OutputKind::Zener: return 1;
    case OutputKind::Vreg: return 3;
    case OutputKind::Self: return 5;
    case OutputKind::Direct: return 7;
    }
    // A value outside the four enumerators is coded as Direct.
    return 7;
}

// Indexed by the dropout class (0, 1, 2); DropoutOfFamily returns the position of the matching
// key.
constexpr std::array<const char*, 3> DropoutKeys = {"Std", "Semi", "Low"};

bool ValidIndex(int16_t index) { return index >= 0 && index < OutputCount; }

// Passes every call to the installed host except the label marks, which belong to the applied
// outputs only.
class LabelMarksHeld : public DesignHost {
public:
    explicit LabelMarksHeld(DesignHost& inner) : inner_(inner) {}
    MessageAnswer ShowMessage(const std::string& text, MessageButtons buttons, const std::string& title) override {
        return inner_.ShowMessage(text, buttons, title);
    }
    int ShellOpen(const std::string& fileName) override { return inner_.ShellOpen(fileName); }
    void DoEvents() override { inner_.DoEvents(); }
    void EditInputPara() override { inner_.EditInputPara(); }
    void EditZorvicPara() override { inner_.EditZorvicPara(); }
    bool ChipEditorIsActive() override { return inner_.ChipEditorIsActive(); }
    void CloseChipEditor() override { inner_.CloseChipEditor(); }
    void ShowPowerWarning(bool visible) override { inner_.ShowPowerWarning(visible); }
    void SetOutputLabelTags(int, const std::string&, const std::string&) override {}
    void AddToCustomList(const CoreGeometry& core) override { inner_.AddToCustomList(core); }
    void DesignFileChanged() override { inner_.DesignFileChanged(); }
    void ShowProjectName(const std::string& name) override { inner_.ShowProjectName(name); }
    bool OutputBlockShown(int output) override { return inner_.OutputBlockShown(output); }
    void ShowOutputBlock(int output, bool visible) override { inner_.ShowOutputBlock(output, visible); }

private:
    DesignHost& inner_;
};

// Counts the regulated flags of outputs 0 to LastActiveOutput(), capped at the loop's capacity.
// For example, three regulated outputs with MaxRegulatedOutputs 2 give 2.
int16_t RegulatedActiveOutputs() {
    int count = 0;
    for (int i = 0; i <= LastActiveOutput(); ++i)
        if (Outputs[static_cast<std::size_t>(i)].Regulated) ++count;
    return static_cast<int16_t>(std::min<int>(count, OperatingPoint.MaxRegulatedOutputs));
}

}  // namespace

// Worked values: a main Vreg gives 3 + 4 + 6 = 13, and a main Direct under secondary regulation
// gives 7 + 4 + 1 = 12. The negative argument is ignored for index 0.
int16_t OutputTypeCode(OutputKind kind, bool negative, int16_t index, bool secondary) {
    const int16_t base = BaseCode(kind);
    if (index != 0) return static_cast<int16_t>(base + (negative ? 1 : 0));
    return static_cast<int16_t>(base + 4 + (kind == OutputKind::Vreg ? 6 : 0) + (secondary ? 1 : 0));
}

std::optional<OutputTypeShown> ShowOutputType(int16_t code) {
    const OutputCode type(code);
    const std::optional<OutputKind> kind = type.Kind();
    if (!kind) return std::nullopt;
    OutputTypeShown shown;
    shown.kind = *kind;
    // Main codes carry no polarity, so negative stays empty for them.
    if (type.IsAdditionalCode()) shown.negative = type.Negative();
    // Only an inductor filter has a second cell whose ripple the user sets.
    shown.secondCell = type.IsInductorFilter();
    shown.mainCode = type.IsMainCode();
    return shown;
}

std::string RegulatorFamily(int16_t dropout, bool positive) {
    // Out-of-range classes are clamped, so -1 gives "Std" and 5 gives "Low". Dropout 1 and
    // negative give "SemiNeg".
    const auto k = static_cast<std::size_t>(std::clamp<int>(dropout, 0, 2));
    return std::string(DropoutKeys[k]) + (positive ? "Pos" : "Neg");
}

std::optional<int16_t> DropoutOfFamily(const std::string& family) {
    // Only an exact match of one of the six keys is accepted; case or spacing differences give
    // none.
    for (std::size_t k = 0; k < DropoutKeys.size(); ++k)
        for (const char* sign : {"Pos", "Neg"})
            if (family == std::string(DropoutKeys[k]) + sign) return static_cast<int16_t>(k);
    return std::nullopt;
}

void ReadOutputChoices(OutputRecord& work, int16_t index, const OutputChoices& choices) {
    // The secondary flag comes from the design, not the dialog. Polarity is stored even for the
    // main output, whose code ignores it.
    work.OutputType =
        OutputTypeCode(choices.kind, !choices.positive, index, OperatingPoint.SecondaryRegulation);
    work.Polarity = choices.positive;
    work.Regulator.Family = RegulatorFamily(choices.dropout, choices.positive);
    work.Regulated = choices.regulated;
}

bool RegulatedChangeable(int16_t index, bool negative, bool zener, bool vreg) {
    const OperatingRecord& op = OperatingPoint;
    if (!op.SecondaryRegulation) return false;
    // The loop as stored: the edited copy's own tick is no place in it yet, and counting it
    // would lock the box of an output the user just ticked.
    const bool inLoop = ValidIndex(index) && index <= Settings.AdditionalOutputs &&
                        Outputs[static_cast<std::size_t>(index)].Regulated;
    // A full loop only lets outputs already in it be changed. For example, with a count of 2 and a
    // maximum of 2, an output outside it gets false.
    if (op.RegulatedOutputCount >= op.MaxRegulatedOutputs && !inLoop) return false;
    // The last output in the loop stays in it.
    if (op.RegulatedOutputCount == 1 && inLoop) return false;
    return !negative && !zener && !vreg;
}

OutputBoxRule RuleOfBox(OutputBox box, int16_t index, const OutputRecord& work, const std::string& currentUnit) {
    const bool main = index == 0;
    // Milliamperes are shown whole, as the box shows them; a refused entry puts the held value
    // back in that form.
    const std::string currentPattern = currentUnit == "mA" ? "##0" : "##0.00";
    // Boxes are told apart by pointer-to-member identity, so each branch matches one OutputRecord
    // field.
    if (box == &OutputRecord::Voltage) {
        float max = 150;
        // The shunt reference regulates the main output up to 40 V (SHR1) or 12 V (SHR2).
        if (main && OperatingPoint.SecondaryRegulation) max = Regulation.ReferenceName == "SHR1" ? 40.0f : 12.0f;
        return {main ? 2.5f : 0.1f, max, "V", "##0.00", "##0.00"};
    }
    if (box == &OutputRecord::Current)
        return {std::max(main ? 0.0001f : 0.001f, work.MinimumCurrent), 30, currentUnit, currentPattern};
    if (box == &OutputRecord::MinimumCurrent) return {0, std::min(5.0f, work.Current), currentUnit, currentPattern};
    if (box == &OutputRecord::RippleFirstCell)
        return {std::max(0.1f, work.RippleSecondCell), 2.0f, "Vpp", "#0.00 ", "##0.00"};
    if (box == &OutputRecord::RippleSecondCell)
        return {0.01f, std::min(1.0f, work.RippleFirstCell), "Vpp", "#0.00 ", "##0.00"};
    if (box == &OutputRecord::CapacitorDerating) return {0.3f, 10, " ", "#.0 ", "#.0"};
    // Empty rule, with limits of 0, for a field without a box.
    return {};
}

CurrentShown ShowCurrent(float amps) {
    if (amps >= 0.2f) return {Format(amps, "##0.00"), "A"};
    // Widened to double before scaling. For example, 0.15 A shows as "150" mA, while 0.2 A stays
    // "0.20" A.
    return {Format(static_cast<double>(amps) * 1000, "##0"), "mA"};
}

std::string EsrText(const CapacitorRecord& capacitor) {
    // Only the first cell's capacitor figures are shown.
    float esr = capacitor.Esr[0];
    // The mark of "no second cell" is a stored 32-bit value: compared as such.
    if (esr == NoEsr) esr = 0;
    return "ESR : " + Format(esr, "#0.00 Ohm");
}

std::string IrmsText(const CapacitorRecord& capacitor) { return "Irms : " + FormatEng(capacitor.Irms[0], "A"); }

std::string RippleText(float volts) { return Format(volts, "0.00") + " Vpp"; }

std::string OutputCaption(int16_t index) {
    if (index == 0) return "Parameters Main Output";
    return "Parameters Output " + std::to_string(index);
}

std::string VoltageTip(int16_t index) { return index == 0 ? "2.5V - 150.0V Range" : "0.0V - 150.0V Range"; }

void ComputeOutputWork(int16_t index) {
    // These are saved because ComputeOutput writes them. They are restored after the original host
    // is reinstalled.
    const auto turnsRatio = Transfo.TurnsRatio;
    const auto userDiodes = Settings.UserDefinedDiode;
    const float dutyMax = DutyMax;
    DesignHost& host = Host();
    LabelMarksHeld held(host);
    InstallHost(&held);
    OutputWork.Index = index;
    // The index is set first, so the computation treats the copy as output index.
    ComputeOutput(OutputWork);
    InstallHost(&host);
    Transfo.TurnsRatio = turnsRatio;
    Settings.UserDefinedDiode = userDiodes;
    DutyMax = dutyMax;
}

bool CheckEditedRegulation(int16_t index) {
    const RegulationRecord before = Regulation;
    // The maximum makes an output being added count as active. For example, with AdditionalOutputs
    // 2 and index 3, outputs up to 3 are checked.
    const int16_t last = std::max(Settings.AdditionalOutputs, index);
    const bool ok = SelectReferenceIC(last, index, OutputWork.Regulated, OutputWork.Voltage);
    // The selection's choice of reference and divider is discarded; only its verdict is kept.
    Regulation = before;
    return ok;
}

OutputEditorMarks TakeOutputEditorMarks() { return {Settings.UserDefinedDiode, Settings.DesignSaved}; }

void RestoreOutputEditorMarks(const OutputEditorMarks& marks) {
    Settings.UserDefinedDiode = marks.userDefinedDiode;
    Settings.DesignSaved = marks.designSaved;
}

// For example, with AdditionalOutputs 2, index 3 is new and indexes 0 to 2 are existing outputs.
bool IsNewOutput(int16_t index) { return index == Settings.AdditionalOutputs + 1; }

bool CountAppliedOutput(int16_t index) {
    if (!ValidIndex(index) || !IsNewOutput(index)) return false;
    // Raises the count only for the new slot; applying to an existing output leaves it unchanged
    // and returns false.
    Settings.AdditionalOutputs = index;
    return true;
}

void ClearUserDiodeMark(int16_t index) {
    if (!ValidIndex(index)) return;
    bool& mark = Settings.UserDefinedDiode[static_cast<std::size_t>(index)];
    // The design is marked unsaved only when a set mark is cleared; clearing an unset mark changes
    // nothing.
    if (mark) Settings.DesignSaved = false;
    mark = false;
}

RemovedOutput RemoveOutput(int16_t index) {
    const int16_t last = Settings.AdditionalOutputs;
    // Index 0, the main output, is never removable.
    if (index < 1 || index > last || last > MostAdditionalOutputs) return {};
    // Read before the shift overwrites this slot.
    const bool wasRegulated = Outputs[static_cast<std::size_t>(index)].Regulated;

    // Example: last 4, removing 2 moves 3 to 2 and 4 to 3, each taking its new Index, and frees
    // slot 4.
    for (int i = index; i < last; ++i) {
        const auto k = static_cast<std::size_t>(i);
        Outputs[k] = Outputs[k + 1];
        Outputs[k].Index = static_cast<int16_t>(i);
        Settings.UserDefinedDiode[k] = Settings.UserDefinedDiode[k + 1];
    }
    const auto freed = static_cast<std::size_t>(last);
    // Only the flag and the mark are cleared; the rest of the freed record stays as it was.
    Outputs[freed].Regulated = false;
    Settings.UserDefinedDiode[freed] = false;
    Settings.AdditionalOutputs = static_cast<int16_t>(last - 1);
    // Recounted from the compacted records and the cleared freed flag, so the removed output no
    // longer counts.
    OperatingPoint.RegulatedOutputCount = RegulatedActiveOutputs();
    Settings.DesignSaved = false;

    RemovedOutput removed{true, last, false};
    // Only a regulated output that emptied the loop triggers this; removing an unregulated output
    // never does.
    if (OperatingPoint.SecondaryRegulation && wasRegulated && OperatingPoint.RegulatedOutputCount == 0) {
        // As if the user chose "Secondary Regulation" again on a primary-regulated design.
        OperatingPoint.SecondaryRegulation = false;
        Settings.RegulationWasSecondary = false;
        removed.chooseRegulation = true;
    }
    return removed;
}

bool ChooseSecondaryLoopAgain() {
    // Cleared before the search, whichever regulation ends up chosen.
    Settings.RegulationWasSecondary = false;
    if (FindSecondaryLoopOutput()) {
        SelectSecondaryRegulation();
        return true;
    }
    SelectPrimaryRegulation();
    return false;
}

}  // namespace zorvic
