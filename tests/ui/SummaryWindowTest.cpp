// The summary window's lines for worked designs: the frames each input shows, the lines of the
// active outputs and the totals, and the tabs of outputs that are no longer active.

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QApplication>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <memory>

#include "Forms.h"
#include "NumberText.h"
#include "Variables.h"
#include "fmSummary.h"

using namespace zorvic;

namespace {

// Sets only the fields of one output that the summary lines read; every other field keeps what
// ResetDesignState left, so a case sees only what it sets here.
void SetOutput(std::size_t i, int16_t type, float volts, float amps, float minimumAmps, float loss, const char* serial,
               float cap1, int16_t cap1Count, const char* diode) {
    OutputRecord& o = Outputs[i];
    o.OutputType = type;
    o.Voltage = volts;
    o.Current = amps;
    o.MinimumCurrent = minimumAmps;
    o.Loss = loss;
    o.SerialElement.Name = serial;
    o.Cap1.Value = cap1;
    o.Cap1Count = cap1Count;
    o.Diode.Name = diode;
}

// Mains input, secondary regulation, 65 kHz, three outputs: a main output with a filter inductor
// and two capacitors in parallel, and a direct output at index 2.
void AcDesign() {
    // The design's globals are set directly, not computed, so each expected line is this number as
    // the window formats it: VdcMax 373.352 reads "373V" and VdcMin 84.45 reads "84V".
    Settings.ACInput = true;
    Settings.AdditionalOutputs = 2;
    InputStage.VacMax = 264;
    InputStage.VacMin = 88;
    InputStage.VdcMax = 373.352f;
    InputStage.VdcMin = 84.45f;
    InputStage.RippleVoltage = 40;
    InputStage.MainsFrequency = 50;
    InputStage.SwitchingFrequency = 65000;
    InputStage.ReflectedVoltage = 80;
    // Shown in milliseconds: 0.01 s reads "Soft Start Time : 10ms".
    Control.SoftStartTime = 0.01f;
    Control.OptoGain = 1;
    OperatingPoint.SecondaryRegulation = true;
    OperatingPoint.ContinuousModeText = "Cont";
    OperatingPoint.ChipLoss = 0.9f;
    OperatingPoint.ClamperLoss = 0.45f;
    Clamper.VoltageMargin = 150;
    // Rounded to two digits on screen: 1.75 reads "Outputs Losses : 1.8W", and Efficiency 0.8
    // below reads "80 %".
    OperatingPoint.OutputLoss = 1.75f;
    OperatingPoint.TransformerLoss = 0.6f;
    OperatingPoint.OutputPower = 22;
    OperatingPoint.Efficiency = 0.8f;
    OperatingPoint.TotalLoss = 3.7f;
    CurrentChip.Name = "ZV124";
    // The window derives the powers from these values: 5 V × 2 A gives "Nominal Power : 10W" and 5
    // V × 0.2 A gives "1.0W". Two first capacitors of 470 µF read "C11 470uF //  2".
    SetOutput(0, 10, 5, 2, 0.2f, 1.5f, "Inductor", 4.7e-4f, 2, "RDKA05");
    Outputs[0].Cap2.Value = 1e-4f;
    // Index 1 is left at its reset values while index 2 is filled, so the expected lines check
    // index 2's tab directly: 12 V × 0.05 A gives 0.6 W, shown as "600mW".
    SetOutput(2, 7, 12, 0.5f, 0.05f, 0.25f, "LM7812", 2.2e-4f, 1, "UF4002");
    // With AdditionalOutputs at 2 only indexes 0 to 2 are active, so lblVoltage(4) must stay empty
    // even though a voltage is stored here.
    Outputs[4].Voltage = 24;  // a deleted output's values
}

// Telecom DC input, primary regulation, one direct main output.
void DcDesign() {
    // Only what the DC lines need is set; the rest keeps its reset value. With primary regulation
    // the soft-start and opto lines read "In Secondary Regulation Only" instead of a number.
    Settings.ACInput = false;
    Settings.AdditionalOutputs = 0;
    InputStage.VdcMax = 72;
    InputStage.VdcMin = 36;
    InputStage.MainsFrequency = 60;
    InputStage.SwitchingFrequency = 100000;
    InputStage.ReflectedVoltage = 50;
    OperatingPoint.SecondaryRegulation = false;
    OperatingPoint.ContinuousModeText = "Discont";
    Outputs[0].OutputType = 11;
    Outputs[0].Voltage = 3.3f;
    Outputs[0].Cap1.Value = 1e-3f;
    Outputs[0].Cap1Count = 3;
}

// One parameter row: what names the instantiated test, design fills the globals before the window
// is built, acFrame says which of the two input frames must be visible, and lines pairs a label's
// object name with its exact expected text.
struct SummaryCase {
    const char* what;
    void (*design)();
    bool acFrame;
    std::vector<std::pair<const char*, const char*>> lines;
};

class SummaryFixture : public ::testing::Test {
protected:
    // The design state is global, so each test starts from a reset. The decimal separator is
    // pinned to '.' so texts such as "5.0V" match on any locale.
    void SetUp() override {
        ResetDesignState();
        SetLocaleDecimalSeparator('.');
    }
    std::unique_ptr<fmSummary> window;
    // A missing label gives "<no label>" rather than a null dereference, so it fails the
    // comparison without being confused with a blanked, empty caption.
    QString Caption(const char* name) const {
        const auto* label = window->findChild<QLabel*>(QString::fromLatin1(name));
        return label ? label->text() : QStringLiteral("<no label>");
    }
};

class SummaryTest : public SummaryFixture, public ::testing::WithParamInterface<SummaryCase> {};

}  // namespace

// The design is set before the window is built because construction fills the labels. isVisibleTo
// is used since the window is never shown, and exactly one of the two input frames must be
// visible.
TEST_P(SummaryTest, LinesReadTheDesign) {
    GetParam().design();
    window = std::make_unique<fmSummary>();
    EXPECT_EQ(window->findChild<QGroupBox*>(QStringLiteral("fmACInput"))->isVisibleTo(window.get()), GetParam().acFrame);
    EXPECT_EQ(window->findChild<QGroupBox*>(QStringLiteral("fmDCinput"))->isVisibleTo(window.get()), !GetParam().acFrame);
    // The label name is streamed with each failure so a wrong line can be told apart among the
    // many pairs.
    for (const auto& [name, text] : GetParam().lines) EXPECT_EQ(Caption(name), QString::fromUtf8(text)) << name;
}

// Each instantiation is named by its what field, giving Designs/SummaryTest.LinesReadTheDesign/Ac
// and /Dc.
INSTANTIATE_TEST_SUITE_P(
    Designs, SummaryTest,
    ::testing::Values(
        SummaryCase{"Ac",
                    AcDesign,
                    true,
                    {{"lblInputVoltMax", "Max Input Voltage : 264VAC"},
                     {"lblInputVoltMin", "Min Input Voltage : 88VAC"},
                     {"lblInputDCMax", "Max DC Input Voltage : 373V"},
                     {"lblInputDCMin", "Min DC Input Voltage : 84V"},
                     {"lblRipVolt", "Ripple Voltage : 40Vpp"},
                     {"lblMainFreq", "Main Frequency : 50 Hz "},
                     {"lblSwitchFreq", "Switching Frequency : 65 kHz"},
                     {"lblSoftStart", "Soft Start Time : 10ms"},
                     {"lblGainOpto", "Gain OptoCoupler : 1.0"},
                     {"lblReflectVolt", "Reflected Voltage : 80V"},
                     {"lblRegulation", "Regulation Type : Secondary"},
                     {"lblVoltage(0)", "Voltage : 5.0V"},
                     {"lblCurrentNom(0)", "Nominal Current : 2.0A"},
                     {"lblCurrentMin(0)", "Minimum Current : 200mA"},
                     {"lblPowerNom(0)", "Nominal Power : 10W"},
                     {"lblPowerMin(0)", "Minimum Power : 1.0W"},
                     {"lblPowerLoss(0)", "Nom. Power Losses : 1.5W"},
                     {"lblSerialElement(0)", " Serial Element : Inductor"},
                     {"lblOutCap2(0)", " Second Output Capacitor : C12 100uF"},
                     {"lblShottky(0)", " Rectifier Diode : RDKA05"},
                     {"lblOutCap(0)", " First Output Capacitor : C11 470uF //  2"},
                     {"lblVoltage(2)", "Voltage : 12V"},
                     {"lblCurrentNom(2)", "Nominal Current : 500mA"},
                     {"lblCurrentMin(2)", "Minimum Current : 50mA"},
                     {"lblPowerNom(2)", "Nominal Power : 6.0W"},
                     {"lblPowerMin(2)", "Minimum Power : 600mW"},
                     {"lblPowerLoss(2)", "Nom. Power Losses : 250mW"},
                     {"lblSerialElement(2)", " Serial Element : None"},
                     {"lblOutCap2(2)", " Second Output Capacitor : None"},
                     {"lblShottky(2)", " Rectifier Diode : UF4002"},
                     {"lblOutCap(2)", " First Output Capacitor : C31 220uF //  1"},
                     {"lblVoltage(3)", ""},
                     {"lblVoltage(4)", ""},
                     {"lblOutCap(5)", ""},
                     {"lblOutputNumber", "Active Outputs :  3"},
                     {"lblMode", "Continuous Mode : Cont"},
                     {"lblZorvicLoss", "ZV124 Losses : 900mW"},
                     {"lblSnubberLoss", "Clamper Losses : 450mW"},
                     {"lblOutputLoss", "Outputs Losses : 1.8W"},
                     {"lblTransfoLoss", "Transformer Losses : 600mW"},
                     {"lblTotalPower", "Overall Output Power : 22W"},
                     {"lblEfficiency", "Total Efficiency : 80 %"},
                     {"lblTotalLoss", "Total Power Losses : 3.7W"}}},
        SummaryCase{"Dc",
                    DcDesign,
                    false,
                    {{"lblInputDCMax2", "Max DC Input Voltage : 72V"},
                     {"lblInputDCMin2", "Min DC Input Voltage : 36V"},
                     {"lblMainFreq", "Main Frequency : 60 Hz"},
                     {"lblSwitchFreq", "Switching Frequency : 100 kHz"},
                     {"lblSoftStart", "Soft Start Time : In Secondary Regulation Only"},
                     {"lblGainOpto", "Gain OptoCoupler :  In Secondary Regulation Only"},
                     {"lblReflectVolt", "Reflected Voltage : 50V"},
                     {"lblRegulation", "Regulation Type : Primary"},
                     {"lblVoltage(0)", "Voltage : 3.3V"},
                     {"lblSerialElement(0)", " Serial Element : None"},
                     {"lblOutCap2(0)", " Second Output Capacitor : None"},
                     {"lblOutCap(0)", " First Output Capacitor : C11 1.0mF //  3"},
                     {"lblVoltage(1)", ""},
                     {"lblOutputNumber", "Active Outputs :  1"},
                     {"lblMode", "Continuous Mode : Discont"}}}),
    [](const auto& info) { return std::string(info.param.what); });

// Refreshing after an output was deleted blanks its tab instead of showing the deleted output.
TEST_F(SummaryFixture, DeletedOutputTabIsBlanked) {
    // Form_Load refills the same window after the output count drops from three to two: index 2 is
    // then inactive and its labels are cleared, while the count reads AdditionalOutputs + 1 = 2.
    AcDesign();
    window = std::make_unique<fmSummary>();
    ASSERT_EQ(Caption("lblVoltage(2)"), QStringLiteral("Voltage : 12V"));
    Settings.AdditionalOutputs = 1;
    window->Form_Load();
    EXPECT_EQ(Caption("lblVoltage(2)"), QString());
    EXPECT_EQ(Caption("lblShottky(2)"), QString());
    EXPECT_EQ(Caption("lblOutputNumber"), QStringLiteral("Active Outputs :  2"));
}

// "All Datas" loads the window once, registered for the main window's refresh, and shows it.
TEST(SummaryRefreshTest, ShowSummaryLoadsOneRegisteredWindow) {
    // A second ShowSummary returns the same window rather than a new one, and the Forms registry
    // finds it under "fmSummary". Deleting it leaves Loaded() null, so later tests start with no
    // summary window.
    ResetDesignState();
    fmSummary& first = fmSummary::ShowSummary();
    EXPECT_TRUE(first.isVisible());
    EXPECT_EQ(&fmSummary::ShowSummary(), &first);
    EXPECT_EQ(platform::Forms::Find(QStringLiteral("fmSummary")), &first);
    delete &first;
    EXPECT_EQ(fmSummary::Loaded(), nullptr);
}

// The window opens with every tab in view: none hides behind the tab bar's scroll arrows.
TEST(SummaryRefreshTest, OpensWithEveryTabInView) {
    // Five additional outputs make six outputs in all, and the tab bar then holds seven tabs. This
    // is the widest case, where tabs would be most likely to overflow.
    ResetDesignState();
    ApplyDesignDefaults();
    Settings.AdditionalOutputs = 5;
    fmSummary& window = fmSummary::ShowSummary();
    // Pending events are processed so the tab bar's layout settles before the tab rectangles are
    // measured.
    QApplication::processEvents();
    const auto* tabWidget = window.findChild<QTabWidget*>(QStringLiteral("SSTab1"));
    ASSERT_TRUE(tabWidget);
    const QTabBar* tabs = tabWidget->tabBar();
    ASSERT_EQ(tabs->count(), 7);
    for (int k = 0; k < tabs->count(); ++k)
        EXPECT_TRUE(tabs->rect().contains(tabs->tabRect(k))) << tabs->tabText(k).toStdString();
    // QTabBar's scroll arrows are QToolButton children; none may be visible when every tab fits
    // inside the bar.
    for (const QToolButton* arrow : tabs->findChildren<QToolButton*>()) EXPECT_FALSE(arrow->isVisible());
    delete &window;
}
