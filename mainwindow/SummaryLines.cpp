/*
 * Defines the summary window's frames as static tables. Each frame has a widget name, a title,
 * label entries pairing a label name with a caption function, and for the input frames a ShownFor
 * value. The tables are built once, but their caption functions read the global design records on
 * every call, so a caption always reflects the current values. Output captions take an output
 * record and its number as text; OutputCaption supplies both and blanks outputs past the active
 * count.
 */
#include "SummaryLines.h"

#include <string>

#include "NumberText.h"
#include "OutputCode.h"
#include "PrimaryClamp.h"

using namespace zorvic;

namespace SummaryLines {

namespace {

// The soft start time, like the opto gain below, is shown only under secondary regulation;
// otherwise a fixed note replaces the value.
std::string SoftStart() {
    return OperatingPoint.SecondaryRegulation ? "Soft Start Time : " + FormatEng(Control.SoftStartTime, "s")
                                              : "Soft Start Time : In Secondary Regulation Only";
}

std::string GainOpto() {
    return OperatingPoint.SecondaryRegulation ? "Gain OptoCoupler : " + FormatEng(Control.OptoGain, "")
                                              : "Gain OptoCoupler :  In Secondary Regulation Only";
}

// Plain outputs have neither serial element nor second capacitor.
bool Direct(const OutputRecord& o) { return OutputCode(o.OutputType).IsPlain(); }

}  // namespace

const std::vector<Frame<Label>>& InputFrames() {
    // The function-local static is built on first use and returned by reference afterwards.
    static const std::vector<Frame<Label>> frames = {
        {"fmACInput",
         "Input AC",
         {{"lblInputVoltMax", [] { return "Max Input Voltage : " + FormatEng(InputStage.VacMax, "VAC"); }},
          {"lblInputVoltMin", [] { return "Min Input Voltage : " + FormatEng(InputStage.VacMin, "VAC"); }},
          {"lblRipVolt", [] { return "Ripple Voltage : " + FormatEng(InputStage.RippleVoltage, "Vpp"); }},
          {"lblMainFreq",
           [] {
               // Any mains frequency other than 50 reads 60 Hz; the 50 Hz text keeps its trailing
               // space.
               return std::string(InputStage.MainsFrequency == 50 ? "Main Frequency : 50 Hz " : "Main Frequency : 60 Hz");
           }},
          {"lblInputDCMax", [] { return "Max DC Input Voltage : " + FormatEng(InputStage.VdcMax, "V"); }},
          {"lblInputDCMin", [] { return "Min DC Input Voltage : " + FormatEng(InputStage.VdcMin, "V"); }}},
         ShownFor::AcInput},
        {"fmDCinput",
         "Input DC",
         {{"lblInputDCMax2", [] { return "Max DC Input Voltage : " + FormatEng(InputStage.VdcMax, "V"); }},
          {"lblInputDCMin2", [] { return "Min DC Input Voltage : " + FormatEng(InputStage.VdcMin, "V"); }}},
         ShownFor::DcInput},
        {"frZorvicReg",
         "Zorvic and Regulation",
         {{"lblRegulation",
           [] {
               // The regulation type is taken from the main output's code alone.
               return std::string(OutputCode(Outputs[0].OutputType).PrimaryRegulated() ? "Regulation Type : Primary"
                                                                                       : "Regulation Type : Secondary");
           }},
          {"lblReflectVolt", [] { return "Reflected Voltage : " + FormatEng(InputStage.ReflectedVoltage, "V"); }},
          {"lblGainOpto", GainOpto},
          {"lblSoftStart", SoftStart},
          {"lblSwitchFreq",
           [] { return "Switching Frequency : " + Format(InputStage.SwitchingFrequency / 1000.0, "##0") + " kHz"; }}}},
    };
    return frames;
}

// Each caption receives the output record and the output's number as text, which it places inside
// the component references.
const std::vector<Frame<OutputLabel>>& OutputFrames() {
    using O = const OutputRecord&;
    using N = const std::string&;
    static const std::vector<Frame<OutputLabel>> frames = {
        {"frOutputPara",
         "Electrical Parameters",
         {{"lblVoltage", [](O o, N) { return "Voltage : " + FormatEng(o.Voltage, "V"); }},
          {"lblCurrentNom", [](O o, N) { return "Nominal Current : " + FormatEng(o.Current, "A"); }},
          {"lblCurrentMin", [](O o, N) { return "Minimum Current : " + FormatEng(o.MinimumCurrent, "A"); }},
          {"lblPowerNom", [](O o, N) { return "Nominal Power : " + FormatEng(o.Voltage * o.Current, "W"); }},
          {"lblPowerLoss", [](O o, N) { return "Nom. Power Losses : " + FormatEng(o.Loss, "W"); }},
          {"lblPowerMin", [](O o, N) { return "Minimum Power : " + FormatEng(o.MinimumCurrent * o.Voltage, "W"); }}}},
        {"frStruct",
         "Components",
         {{"lblShottky", [](O o, N) { return " Rectifier Diode : " + o.Diode.Name; }},
          {"lblOutCap",
           [](O o, N n) {
               // Example: the main output is passed the number "1", giving "C11 " followed by the
               // capacitance and then "// " with the capacitor count.
               return " First Output Capacitor : C" + n + "1 " + FormatEng(o.Cap1.Value, "F") + " // " +
                      Str(int32_t{o.Cap1Count});
           }},
          {"lblOutCap2",
           [](O o, N n) {
               // Plain outputs read "None" for the second capacitor and the serial element instead
               // of their values.
               return Direct(o) ? std::string(" Second Output Capacitor : None")
                                : " Second Output Capacitor : C" + n + "2 " + FormatEng(o.Cap2.Value, "F");
           }},
          {"lblSerialElement",
           [](O o, N) {
               return Direct(o) ? std::string(" Serial Element : None") : " Serial Element : " + o.SerialElement.Name;
           }}}},
    };
    return frames;
}

const std::vector<Frame<Label>>& TotalFrames() {
    // The number of active outputs is the additional outputs plus the main one.
    static const std::vector<Frame<Label>> frames = {
        {"frSystem",
         "System Summary",
         {{"lblMode", [] { return "Continuous Mode : " + OperatingPoint.ContinuousModeText; }},
          {"lblOutputNumber", [] { return "Active Outputs : " + Format(Settings.AdditionalOutputs + 1, " 0"); }}}},
        {"frPowerRating",
         "Power Rating",
         {{"lblTransfoLoss", [] { return "Transformer Losses : " + FormatEng(OperatingPoint.TransformerLoss, "W"); }},
          {"lblOutputLoss", [] { return "Outputs Losses : " + FormatEng(OperatingPoint.OutputLoss, "W"); }},
          {"lblSnubberLoss", [] { return "Clamper Losses : " + FormatClampEng(OperatingPoint.ClamperLoss, "W"); }},
          {"lblZorvicLoss", [] { return CurrentChip.Name + " Losses : " + FormatEng(OperatingPoint.ChipLoss, "W"); }},
          {"lblTotalLoss", [] { return "Total Power Losses : " + FormatEng(OperatingPoint.TotalLoss, "W"); }},
          {"lblEfficiency", [] { return "Total Efficiency : " + FormatEng(OperatingPoint.Efficiency * 100, " %"); }},
          {"lblTotalPower", [] { return "Overall Output Power : " + FormatEng(OperatingPoint.OutputPower, "W"); }}}},
    };
    return frames;
}

// Builds indexed widget names, e.g. "lblVoltage" and 2 give "lblVoltage(2)".
QString OutputName(const char* name, int k) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(k); }

QString OutputCaption(const OutputLabel& label, int k) {
    // Outputs past the active count get an empty caption, and their record is never read.
    if (k > Settings.AdditionalOutputs) return {};
    return QString::fromStdString(label.caption(Outputs[static_cast<std::size_t>(k)], std::to_string(k + 1)));
}

// The caption function runs on each call, so the text follows the current records.
QString Caption(const Label& label) { return QString::fromStdString(label.caption()); }

}  // namespace SummaryLines
