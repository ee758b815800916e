/*
 * Builds plain lists of label plans for the main window's schematic. Each plan names a label array
 * and index, how it is placed (centred, regulation-only, left-aligned or hidden), an X, Y position
 * in twips, a caption, and optionally a colour and a tool tip. ComponentLabels covers the fixed
 * parts, OutputLabels one output block, TerminatorLabels the feedback network and PanelLines the
 * power panel. Every function reads the global design records at the moment of the call and
 * returns the plans without touching a widget, so the captions are only as current as those
 * records.
 */
#include "SchematicLabels.h"

#include <cmath>
#include <string>

#include "ConductionMode.h"
#include "NumberText.h"
#include "OutputCode.h"
#include "PrimaryClamp.h"
#include "Variables.h"

using namespace zorvic;

namespace SchematicLabels {

namespace {

// Colour values stored in a plan's foreColor. Here they are used for the chip's name, the chip
// loss line and the duty line.
constexpr uint32_t Red = 0x0000FF;
constexpr uint32_t Black = 0x000000;

QString Text(const std::string& text) { return QString::fromStdString(text); }

// Reference, line break and the value in engineering notation.
QString Valued(const char* reference, float value, const char* unit) {
    return QString::fromLatin1(reference) + NL + Text(FormatEng(value, unit));
}

// Reference, line break and a part name.
QString Named(const char* reference, const std::string& name) { return QString::fromLatin1(reference) + NL + Text(name); }

// The builders fill a LabelPlan in field order: array, index, placing, X, Y, caption, then no
// colour override and an empty tool tip. Callers set those last two on the returned plan where
// needed.
LabelPlan Centred(LabelArray array, int index, int32_t x, int32_t y, QString caption) {
    return {array, index, Placing::Centred, x, y, std::move(caption), std::nullopt, {}};
}

LabelPlan Regulation(LabelArray array, int index, int32_t x, int32_t y, QString caption) {
    return {array, index, Placing::Regulation, x, y, std::move(caption), std::nullopt, {}};
}

// A hidden plan carries only which label to hide; its position and caption are zero and empty.
LabelPlan Hidden(LabelArray array, int index) { return {array, index, Placing::Hidden, 0, 0, {}, std::nullopt, {}}; }

// Left-aligned plans always target lblPower, the power panel's lines.
LabelPlan Left(int index, int32_t x, int32_t y, QString caption) {
    return {LabelArray::lblPower, index, Placing::Left, x, y, std::move(caption), std::nullopt, {}};
}

// The reference's sustain resistor: the reference current sets it. A zero current (a primary
// design loaded from a file) has no resistor value to show.
QString SustainResistor() {
    // The resistance is the reciprocal of the reference current, e.g. a current of 0.001 gives
    // 1000, formatted with the unit "R".
    const float current = zorvic::Regulation.ReferenceCurrent;
    const float resistance = 1 / current;
    // Both tests are needed: the zero test catches an exact zero, and isfinite catches a current
    // so small that its reciprocal overflows. Either way only the bare reference "R5" is shown.
    if (current == 0 || !std::isfinite(resistance)) return QStringLiteral("R5");
    return Valued("R5", resistance, "R");
}

}  // namespace

std::vector<LabelPlan> ComponentLabels() {
    using enum LabelArray;
    // Family numbers pick which labels the chip picture carries. A family in neither set (e.g. 0)
    // gets no plan at all for C6, R2 and R3.
    const int family = CurrentChip.Family;
    const bool rcChip = family == 1 || family == 2 || family == 5;  // RC oscillator and compensation
    const bool zenerChip = family == 3 || family == 4;
    std::vector<LabelPlan> plans;

    plans.push_back(Centred(lblCap, 1, 2000, 3330, QStringLiteral("C1")));
    // A DC input has no bulk capacitor: C2 is then the 100 nF decoupling capacitor.
    plans.push_back(Centred(lblCap, 2, 5500, 3930, Valued("C2", Settings.ACInput ? InputStage.C2.Value : 1e-7f, "F")));
    plans.push_back(Centred(lblCap, 4, 2350, 1300, Valued("C4", CurrentChip.SupplyCapacitor.Value, "F")));
    // For Zener-type chips the C5 label shows Control.C6's value rather than the oscillator
    // capacitor. Other families outside both sets keep the empty default tool tip.
    LabelPlan c5 = Centred(lblCap, 5, 3100, 2200,
                           Valued("C5", zenerChip ? Control.C6.Value : CurrentChip.OscCapacitor.Value, "F"));
    if (rcChip) c5.toolTip = QStringLiteral("Zorvic RC Oscillator Capacitor");
    if (zenerChip) c5.toolTip = QStringLiteral("Noise Filtering Capacitor");
    plans.push_back(c5);
    plans.push_back(Centred(lblCap, 7, 3950, 4930, Valued("C7", InputStage.C7.Value, "F") + QStringLiteral("-2kV")));
    plans.push_back(Regulation(lblCap, 8, 10400, 2150, Valued("C8 ", Control.C8.Value, "F")));
    plans.push_back(Centred(lblRes, 4, 5750, 330, QStringLiteral("R4 10R")));
    plans.push_back(Regulation(lblRes, 5, 10450, 1350, SustainResistor()));
    plans.push_back(Regulation(lblRes, 6, 9800, 400, Valued("R6", Control.R6.Value, "R")));

    const QString c9 = Valued("C9", CurrentChip.SupplyCapacitor2.Value, "F");
    // C9 appears only for families 4 and 5, at a different place in each drawing; for every other
    // family it is hidden.
    if (family == 4) plans.push_back(Centred(lblCap, 9, 4500, 2800, c9));
    else if (family == 5) plans.push_back(Centred(lblCap, 9, 4200, 2250, c9));
    else plans.push_back(Hidden(lblCap, 9));

    if (rcChip) {
        plans.push_back(Centred(lblCap, 6, 5650, 2800, Valued("C6", Control.C6.Value, "F")));
        LabelPlan r2 = Centred(lblRes, 2, 3100, 670, Valued("R2", CurrentChip.OscResistor.Value, "R"));
        r2.toolTip = QStringLiteral("Zorvic RC Oscillator Resistor");
        plans.push_back(r2);
        plans.push_back(Centred(lblRes, 3, 5650, 2200, Valued("R3", Control.R3.Value, "R")));
    } else if (zenerChip) {
        plans.push_back(Hidden(lblCap, 6));
        // D4 reuses R2's label slot. Its tool tip is set even when the plan hides it under
        // secondary regulation.
        LabelPlan d4 = OperatingPoint.SecondaryRegulation
                           ? Hidden(lblRes, 2)
                           : Centred(lblRes, 2, 3100, 670, Valued("D4", CurrentChip.Vdd3 + 3, "V"));
        d4.toolTip = QStringLiteral("Auxiliary Voltage Regulating Zener");
        plans.push_back(d4);
        plans.push_back(Hidden(lblRes, 3));
    }

    plans.push_back(Centred(lblVar, 0, 3500, 3160, QStringLiteral("L1")));
    plans.push_back(Centred(lblVar, 1, 7900, 1000, QStringLiteral("T1")));
    plans.push_back(Centred(lblVar, 2, 1510, 2630, QStringLiteral("F1")));
    plans.push_back(Centred(lblVar, 3, 1510, 3800, QStringLiteral("Th1")));
    plans.push_back(Centred(lblSil, 0, 4650, 3150, QStringLiteral("BR1")));
    plans.push_back(Centred(lblSil, 1, 6850, 4800, Named("D1", Clamper.Diode.Name)));
    // An RC clamper shows C3 and R1 and hides D2; otherwise the reverse. Clamp values go through
    // FormatClampEng rather than FormatEng.
    if (Clamper.RCClamper) {
        plans.push_back(Centred(lblCap, 3, 6900, 4000, QStringLiteral("C3") + NL + Text(FormatClampEng(Clamper.C3.Value, "F"))));
        plans.push_back(Centred(lblRes, 1, 6400, 4400, QStringLiteral("R1") + NL + Text(FormatClampEng(Clamper.R1.Value, "R"))));
        plans.push_back(Hidden(lblSil, 3));
    } else {
        plans.push_back(Hidden(lblCap, 3));
        plans.push_back(Hidden(lblRes, 1));
        // D2's name is the clamp series, a dash and the first character of its code, but only when
        // ClampSized() holds; otherwise the label reads "D2" over an empty line.
        plans.push_back(Centred(lblSil, 3, 6650, 3900, Named("D2", ClampSized() ? Clamper.Clamp.Series + "-" + Clamper.Clamp.Code[0] : std::string())));
    }
    plans.push_back(Centred(lblSil, 4, 7350, 372, Named("D3", CurrentChip.AuxDiode.Name)));
    // The chip's name is red when its junction runs over its limit, black otherwise, also in
    // training mode.
    LabelPlan chip = zenerChip ? Centred(lblSil, 5, 4300, 1000, Text(CurrentChip.Name))
                               : Centred(lblSil, 5, 4150, 500, Text(CurrentChip.Name));
    chip.foreColor = CurrentChip.OverTemperature ? Red : Black;
    plans.push_back(chip);
    plans.push_back(Regulation(lblSil, 6, 8600, 1450, QStringLiteral("Opto1")));
    plans.push_back(Regulation(lblSil, 7, 10000, 3000, Text(zorvic::Regulation.ReferenceName)));
    return plans;
}

std::vector<LabelPlan> OutputLabels(int output, int32_t x0) {
    using enum LabelArray;
    // The output index must lie within Outputs; the size_t cast does not check it.
    const OutputRecord& o = Outputs[static_cast<std::size_t>(output)];
    QString sign;
    int32_t y0 = 0;
    // A negative output gets a minus sign and its labels drop to y0 = 1015. A valid positive
    // output gets a space. An invalid code gets no sign and keeps y0 = 0.
    const OutputCode type(o.OutputType);
    if (type.Negative()) {
        sign = QStringLiteral("-");
        y0 = 1015;  // a negative output's rail runs along the bottom of its block
    } else if (type.Valid()) {
        sign = QStringLiteral(" ");
    }
    std::vector<LabelPlan> plans;
    plans.push_back(Centred(lblVoltage, output, x0 + 4300, y0,
                            sign + Text(FormatEng2(o.Voltage, "V-")) + Text(FormatEng(o.Current, "A"))));
    // An additional output of no known kind has no block drawing: its parts have no place.
    if (output > 0 && !type.IsAdditionalCode()) {
        for (LabelArray part : {lblDiode, lblCap1, lblSerial, lblCap2, lblZener}) plans.push_back(Hidden(part, output));
        return plans;
    }
    // The diode reference is D, the output's number counted from 1, then "1". For example, output
    // 2 reads "D31   " followed by the diode's name.
    plans.push_back(Centred(lblDiode, output, x0 + 760, y0,
                            QStringLiteral("D%1").arg(output + 1) + QStringLiteral("1   ") + Text(o.Diode.Name)));
    // The two capacitors and the Zener sit at fixed heights and do not follow y0, unlike the
    // diode, serial element and voltage labels.
    plans.push_back(Centred(lblCap1, output, x0 + 850, 500, Text(o.Cap1.Series)));
    plans.push_back(Centred(lblSerial, output, x0 + 2500, y0, Text(o.SerialElement.Name)));
    plans.push_back(Centred(lblCap2, output, x0 + 3380, 500, Text(o.Cap2.Series)));
    plans.push_back(Centred(lblZener, output, x0 + 2700, 450, Text(o.Zener.Name)));
    return plans;
}

// An invalid output code gives no second cell. Otherwise the first flag comes from IsZener and the
// other two both from HasSecondCell.
std::optional<SecondCell> SecondCellLabels(int outputType) {
    const OutputCode type(static_cast<int16_t>(outputType));
    if (!type.Valid()) return std::nullopt;
    // A Zener cell: drop resistor, Zener, capacitor; a regulator or inductor, then a capacitor;
    // a plain output has no second cell.
    return SecondCell{type.IsZener(), type.HasSecondCell(), type.HasSecondCell()};
}

// The label numbers of the terminal tags for 1, 2 or 3 regulated outputs: count plus 0, 2, 4.
// These match the indices TerminatorLabels gives its tags.
std::vector<int> TerminatorTags(int count) {
    switch (count) {
    case 1: return {1};
    case 2: return {2, 4};
    case 3: return {3, 5, 7};
    default: return {};
    }
}

// The resistor label numbers of each feedback network, count + 1 entries per count. Any other
// count yields an empty list.
std::vector<int> TerminatorDividers(int count) {
    switch (count) {
    case 1: return {7, 8};
    case 2: return {9, 10, 13};
    case 3: return {11, 12, 14, 15};
    default: return {};
    }
}

std::vector<LabelPlan> TerminatorLabels(int count, std::vector<int>* tagsUnused) {
    using enum LabelArray;
    std::vector<LabelPlan> plans;
    // A count outside 1 to 3 returns no plans and leaves tagsUnused untouched.
    if (count < 1 || count > 3) return plans;
    // Tags in output order, two label numbers apart, over the network's terminals 700 twips apart;
    // never more tags than the network has.
    int n = 0;
    // n advances by two per tag, so n / 2 is the number of tags placed. Example with count 2: the
    // first tag is label 2 at X 200, the second label 4 at X 900, and a third regulated output is
    // dropped.
    auto tag = [&](const QString& caption) {
        if (n / 2 >= count) return;
        plans.push_back(Centred(lblTerm, count + n, n * 350 + 200, 0, caption));
        n += 2;
    };
    if (Outputs[0].Regulated) tag(QStringLiteral("OUT"));
    const int last = LastActiveOutput();
    for (int j = 1; j <= last; ++j)
        if (Outputs[static_cast<std::size_t>(j)].Regulated) tag(QStringLiteral("Out%1").arg(j));
    // The remaining tag numbers go out so the caller can deal with them. Example: count 3 with two
    // regulated outputs leaves n = 4, so tagsUnused receives {7}.
    if (tagsUnused) {
        tagsUnused->clear();
        for (int k = n / 2; k < count; ++k) tagsUnused->push_back(count + 2 * k);
    }

    // Each divider's value right of its resistor, clear of the next one however long the value.
    const std::vector<int> dividers = TerminatorDividers(count);
    // TerminatorDividers returns count + 1 entries, so dividers[count] is the last index read
    // here; R9 and R10 are added only for networks large enough to hold them.
    plans.push_back(Centred(lblRes, dividers[0], 600, 1500, Valued("R7", zorvic::Regulation.GroundResistor.Value, "R")));
    plans.push_back(Centred(lblRes, dividers[1], 560, 600, Valued("R8", zorvic::Regulation.Divider[1].Value, "R")));
    if (count >= 2)
        plans.push_back(Centred(lblRes, dividers[2], 1260, 600, Valued("R9", zorvic::Regulation.Divider[2].Value, "R")));
    if (count == 3)
        plans.push_back(Centred(lblRes, dividers[3], 1960, 600, Valued("R10", zorvic::Regulation.Divider[3].Value, "R")));
    return plans;
}

// The panel's line indices are not pushed in order: 8 follows 6, then 10, 9 and finally 7. Index 7
// must come last because its text depends on the power warning.
std::vector<LabelPlan> PanelLines() {
    const OperatingRecord& op = OperatingPoint;
    std::vector<LabelPlan> lines;
    lines.push_back(Left(0, 200, 250, QStringLiteral("Output           : ") + Text(FormatEng(op.OutputLoss, "W"))));
    LabelPlan chipLoss = Left(1, 200, 500,
                              QStringLiteral("Zorvic at ") + Text(FormatEng(CurrentChip.Tj, "\u00B0C")) +
                                  QStringLiteral(" : ") + Text(FormatEng(op.ChipLoss, "W")));
    chipLoss.foreColor = CurrentChip.OverTemperature ? Red : Black;
    lines.push_back(chipLoss);
    lines.push_back(Left(2, 200, 750, QStringLiteral("Clamper         : ") + Text(FormatClampEng(op.ClamperLoss, "W"))));
    lines.push_back(Left(3, 200, 300,
                         QStringLiteral("Efficiency : ") + Text(FormatEng(op.Efficiency * 100, "% @ ")) +
                             Text(FormatEng(op.AmbientTemperature, "\u00B0C"))));
    lines.push_back(Left(4, 3200, 300, QStringLiteral("Output Power : ") + Text(FormatEng(op.OutputPower, "W"))));
    lines.push_back(Left(5, 3200, 650, QStringLiteral("Ipeak Primary : ") + Text(FormatEng(Transfo.IpeakMax, "A"))));
    lines.push_back(
        Left(6, 3200, 1000, QStringLiteral("Primary Inductance: ") + Text(FormatEng(Transfo.Lprimary.Value, "H"))));
    lines.push_back(Left(8, 200, 1000, QStringLiteral("Transformer   : ") + Text(FormatEng(op.TransformerLoss, "W"))));

    QString mode;
    // A mode text that ConductionModeOf maps to none of the three modes leaves mode empty.
    switch (ConductionModeOf(op.ContinuousModeText)) {
    case ConductionMode::Discontinuous: mode = QStringLiteral("Never"); break;
    case ConductionMode::LowLine: mode = QStringLiteral("@ Low Line"); break;
    case ConductionMode::Continuous: mode = QStringLiteral("Always"); break;
    default: break;
    }
    // Above half duty in continuous mode the chip needs slope compensation. The colour follows
    // the real mode even when the power warning replaces the mode's text.
    LabelPlan duty = Left(10, 3200, 1700, QStringLiteral("Duty Cycle at Vmin : ") + Text(Format(op.DutyCycleAtVmin, "##%")));
    // An empty mode counts as "not Never", so a duty cycle above 0.5 is red whenever the mode is
    // unknown as well.
    duty.foreColor = op.DutyCycleAtVmin > 0.5f && mode != QLatin1String("Never") ? Red : Black;
    lines.push_back(duty);
    lines.push_back(Left(9, 200, 2050, QStringLiteral("Project Name : ")));
    // The power warning replaces the text only after the duty colour has been decided; reversing
    // the two steps would make "Over Power" turn the duty line red.
    if (Settings.PowerTooHigh) mode = QStringLiteral("Over Power");
    lines.push_back(Left(7, 3200, 1350, QStringLiteral("Continuous Mode : ") + mode));
    return lines;
}

}  // namespace SchematicLabels
