// An output's post-regulation and filter parts: regulator, Zener cell, inductor and the two
// capacitor cells, with the label texts the schematic shows.

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <utility>

#include "NumberText.h"
#include "OutputParts.h"
#include "Variables.h"

using namespace zorvic;

// Fixture for the output-part tests, which work on the global Outputs array and the global part
// tables, so each test first sets the fields it relies on.
class OutputPartsTest : public ::testing::Test {
protected:
    // Sets only the voltage and current of output i and returns it by reference; every other field
    // keeps whatever an earlier call or test left in it.
    static OutputRecord& Output(int i, float voltage, float current) {
        OutputRecord& o = Outputs[static_cast<std::size_t>(i)];
        o.Voltage = voltage;
        o.Current = current;
        return o;
    }
};

// A row rated exactly for the output's current is enough, and of two rows rated alike the first
// is kept.
TEST_F(OutputPartsTest, RegulatorOfExactRatingAndFirstOfEqualRatings) {
    // BELOW is rated just under the 0.5 A the output draws, so it is skipped; FIRST and SECOND are
    // rated exactly 0.5 A and tie, and the test expects FIRST.
    const std::pair<const char*, float> rows[] = {{"BELOW", 0.4999f}, {"FIRST", 0.5f}, {"SECOND", 0.5f}};
    for (std::size_t i = 0; i < std::size(rows); ++i)
        RegulatorTable[i] = {.Name = rows[i].first, .Vout = {0, 5}, .IoutMax = rows[i].second, .Family = "Tie"};
    OutputRecord& o = Output(0, 5, 0.5f);
    o.Regulator.Family = "Tie";
    float drop = 0;
    SelectOutputRegulator(o, drop);
    EXPECT_EQ(o.Regulator.Name, "FIRST");
}

TEST_F(OutputPartsTest, RegulatorVoltageExactlyThreePercentOffIsNotTaken) {
    // The two nominal voltages sit exactly at 5 V divided and multiplied by 1.03, so neither lies
    // strictly within the three percent band and no part is chosen.
    RegulatorTable[0] = {.Name = "EDGE", .Vout = {0, 5 / 1.03f, 5 * 1.03f}, .IoutMax = 1, .Family = "Tie"};
    OutputRecord& o = Output(0, 5, 0.5f);
    o.Regulator.Family = "Tie";
    float drop = 0;
    SelectOutputRegulator(o, drop);
    EXPECT_EQ(o.Regulator.Name, "No Ref");
}

// One regulator case: family and output voltage and current in, then the expected part name,
// chosen item within the row, and drop.
struct RegulatorCase {
    const char* name;
    const char* family;
    float vout;
    float iout;
    const char* part;
    int16_t item;
    float drop;
};

// Lets gtest print a case by its name in test output instead of its raw bytes.
void PrintTo(const RegulatorCase& c, std::ostream* out) { *out << c.name; }

// Joins the shared fixture with a parameter, so each RegulatorCase runs against the same global
// outputs and tables.
class RegulatorChoiceTest : public OutputPartsTest, public ::testing::WithParamInterface<RegulatorCase> {};

TEST_P(RegulatorChoiceTest, SmallestSufficientRatingThenLastMatchingVoltage) {
    const RegulatorCase& c = GetParam();
    OutputRecord& o = Output(0, c.vout, c.iout);
    o.Regulator.Family = c.family;
    // Starts the drop at -1 so every expected drop, zero included, shows the call wrote it.
    float drop = -1;
    SelectOutputRegulator(o, drop);
    EXPECT_EQ(o.Regulator.Name, c.part);
    EXPECT_EQ(o.Regulator.ChosenItem, c.item);
    EXPECT_EQ(o.Regulator.Family, c.family);
    EXPECT_FLOAT_EQ(drop, c.drop);
    // The loss is drop times current; for FixedWithinThreePercent that is 2.08 V x 0.4 A = 0.832
    // W.
    EXPECT_FLOAT_EQ(o.RegulatorLoss, c.drop * c.iout);
    // The label puts the output's position plus one after "Vr", so output 0 reads Vr11 and output
    // 3 reads Vr41.
    EXPECT_EQ(o.SerialElement.Name, std::string("    Vr11  ") + c.part);
}

INSTANTIATE_TEST_SUITE_P(
    Families, RegulatorChoiceTest,
    ::testing::Values(
        // 5 V lies within 3 % of 5.1 V; the 0.5 A part is the smallest that carries 0.4 A.
        RegulatorCase{"FixedWithinThreePercent", "StdPos", 5.1f, 0.4f, "VRAM05", 1, 2.08f},
        // Both 5 V and 5.2 V match; the last one is chosen, the name still reads 05.
        RegulatorCase{"LastMatchingItemOfTheRow", "StdPos", 5.1f, 1.0f, "VRA05", 2, 2.0666666f},
        // 5.4 V / 1.03 is above 5.2 V: only the adjustable parts remain.
        RegulatorCase{"OutsideThreePercentTakesAdjustable", "StdPos", 5.4f, 0.4f, "VRC4M", 1, 2.08f},
        RegulatorCase{"AdjustableAtItsReference", "SemiPos", 1.2f, 0.5f, "VRD4", 1, 1.1875f},
        // Below 1.2 V / 1.03 no adjustable part can serve; its own drop data stay.
        RegulatorCase{"AdjustableBelowItsReference", "SemiPos", 1.1f, 0.5f, "No Ref", 1, 1.1875f},
        RegulatorCase{"TenfoldVoltageName", "LowPos", 3.3f, 0.1f, "VRK33", 4, 0.3f},
        RegulatorCase{"TenfoldVoltageNameOfTheOtherFamily", "LowPos", 5.5f, 0.3f, "VRH55", 12, 0.36f},
        RegulatorCase{"DashedDecimalName", "LowPos", 5, 1.2f, "VRG1-5.0", 1, 0.48f},
        RegulatorCase{"DashedDecimalNameSmallPart", "LowPos", 3, 0.05f, "VRD7-3.0", 2, 0.2f},
        RegulatorCase{"NoPartCarriesTheCurrent", "StdNeg", 5, 2, "No Ref", 0, 0},
        // Only the first row of the table carries 4 A.
        RegulatorCase{"FirstTableRow", "StdPos", 12, 4, "VRC1", 1, 2.08f}),
    [](const auto& info) { return std::string(info.param.name); });

// A failed choice still records the family and the output voltage, so once the current falls from
// 2 A to 1 A the same record finds VRB05 without being set up again.
TEST_F(OutputPartsTest, NoRefRegulatorKeepsTheFamilySoACorrectedOutputFindsItsPart) {
    OutputRecord& o = Output(0, 5, 2);
    o.Regulator.Family = "StdNeg";
    float drop = 0;
    SelectOutputRegulator(o, drop);
    EXPECT_EQ(o.Regulator.Name, "No Ref");
    EXPECT_EQ(o.Regulator.Vout[0], 5);
    EXPECT_EQ(o.Regulator.Family, "StdNeg");

    o.Current = 1;
    SelectOutputRegulator(o, drop);
    EXPECT_EQ(o.Regulator.Name, "VRB05");
}

// A 0 V output must give No Ref without a drop computed from a division by zero.
TEST_F(OutputPartsTest, ZeroVoltageRegulatorIsNoRefWithFiniteDrop) {
    OutputRecord& o = Output(3, 0, 1);
    o.Regulator.Family = "StdPos";
    float drop = -1;
    SelectOutputRegulator(o, drop);
    EXPECT_EQ(o.Regulator.Name, "No Ref");
    EXPECT_TRUE(std::isfinite(drop));
    EXPECT_EQ(o.SerialElement.Name, "    Vr41  No Ref");
}

// A regulator reset to its defaults still yields a finite loss: the set 2 V drop at the 1 A output
// gives 2 W.
TEST_F(OutputPartsTest, RegulatorLossOfANeverChosenRegulatorIsFinite) {
    OutputRecord& o = Output(0, 5, 1);
    o.Regulator = {};
    o.Regulator.Vdrop = 2;
    EXPECT_FLOAT_EQ(RegulatorLoss(o), 2);
}

// The drop is half the output voltage, and the resistor is the drop over the current, rounded down
// to E12: 6 V / 0.1 A is 60 ohm, so 56 ohm.
TEST_F(OutputPartsTest, ZenerCellHalvesTheVoltageOnTheNextLowerE12Resistor) {
    OutputRecord& o = Output(0, 12, 0.1f);
    float drop = 0;
    SizeZenerCell(o, drop);
    EXPECT_EQ(o.Zener.Vrrm, 12);
    EXPECT_FLOAT_EQ(o.DropResistor.Value, 56);  // 60 ohm rounded down
    EXPECT_EQ(o.Zener.Name, "D12\r\n12V");
    EXPECT_EQ(o.SerialElement.Name, "R11  56R");
    EXPECT_EQ(drop, 6);

    // Output 2 at 5 V, 1 A drops 2.5 V over 2.5 ohm, rounded down to 2.2 ohm; its labels start D32
    // and R31.
    OutputRecord& third = Output(2, 5, 1);
    SizeZenerCell(third, drop);
    EXPECT_FLOAT_EQ(third.DropResistor.Value, 2.2f);  // 2.5 ohm rounded down
    EXPECT_EQ(third.Zener.Name, "D32\r\n5.0V");
    EXPECT_EQ(third.SerialElement.Name, "R31  2.2R");
    EXPECT_EQ(drop, 2.5f);
}

// With zero current the resistor is No Ref but the Zener keeps its 12 V name and the drop is still
// 6 V; with zero voltage the Zener too is No Ref and the drop is 0.
TEST_F(OutputPartsTest, ZenerCellWithoutCurrentOrVoltageHasNoResistor) {
    OutputRecord& o = Output(0, 12, 0);
    float drop = 0;
    SizeZenerCell(o, drop);
    EXPECT_EQ(o.DropResistor.Value, 0);
    EXPECT_EQ(o.SerialElement.Name, "R11  No Ref");
    EXPECT_EQ(o.Zener.Name, "D12\r\n12V");
    EXPECT_EQ(drop, 6);

    o.Voltage = 0;
    o.Current = 1;
    SizeZenerCell(o, drop);
    EXPECT_EQ(o.DropResistor.Value, 0);
    EXPECT_EQ(o.SerialElement.Name, "R11  No Ref");
    EXPECT_EQ(o.Zener.Name, "D12\r\nNo Ref");
    EXPECT_EQ(drop, 0);
}

// Output 1 gives the prefix L21; a zero inductance is labelled No Ref instead of a value.
TEST_F(OutputPartsTest, InductorLabelShowsItsValue) {
    OutputRecord& o = Output(1, 5, 1);
    o.Inductor.Value = 2.2e-6f;
    LabelOutputInductor(o);
    EXPECT_EQ(o.Inductor.Label, "2.2uH");
    EXPECT_EQ(o.SerialElement.Name, "L21  2.2uH");

    o.Inductor.Value = 0;
    LabelOutputInductor(o);
    EXPECT_EQ(o.SerialElement.Name, "L21  No Ref");
}

// First cell of a 5 V, 2 A output carrying all the power: 5 A of secondary ripple against a
// 0.3 V target, so the wanted ESR is 60 mohm.
class FirstCellTest : public OutputPartsTest {
protected:
    // Points at output 0 of the global array, set in SetUp; the derived fixtures reach the output
    // through it.
    OutputRecord* o = nullptr;

    void SetUp() override {
        OutputPartsTest::SetUp();
        // With RecomputeFlag false the selection runs; the FirstPass tests set it true to show
        // that selection is then skipped.
        Settings.RecomputeFlag = false;
        OperatingPoint.ContinuousModeText = "Cont";
        OperatingPoint.RippleCurrentAtVmin = 0.5f;
        Transfo.InputPower = 11;
        o = &Output(0, 5, 2);
        o->VoltageBeforeDiode = 5.5f;
        o->CurrentRatio = 10;
        o->RippleFirstCell = 0.3f;
        o->RippleCurrent = 2;
        o->CapacitorDerating = 2;
    }
};

TEST_F(FirstCellTest, TakesTheClosestEsrOfTheFirstRowRatedAboveTheOutput) {
    SelectOutputCapacitors(*o);
    // The test expects 0.33 V of actual ripple: 66 mohm x 5 A.
    EXPECT_EQ(o->Cap1.ChosenItem, 17);  // 2200 uF, 66 mohm, of the 6.3 V row
    EXPECT_EQ(o->Cap1.Vrated, 6.3f);
    EXPECT_EQ(o->Cap1.Value, CapacitorTable[0].C[17]);
    EXPECT_EQ(o->Cap1Count, 1);
    EXPECT_FLOAT_EQ(o->Cap1.Esr[0], 0.06f);
    EXPECT_EQ(o->Cap1.Irms[0], 2);
    EXPECT_FLOAT_EQ(o->ActualRippleFirstCell, 0.33f);
    EXPECT_EQ(o->Cap1.Series, "C11\r\n2.2mF");
    // Choosing the first cell also sets the second cell's ESR to 1e15.
    EXPECT_EQ(o->Cap2.Esr[0], 1e15f);
}

TEST_F(FirstCellTest, DiscontinuousModeTakesTwiceTheCentreCurrent) {
    OperatingPoint.ContinuousModeText = "Discont";
    OperatingPoint.RippleCurrentAtVmin = 0;
    OperatingPoint.CentreCurrentAtVmin = 0.25f;
    SelectOutputCapacitors(*o);
    EXPECT_EQ(o->Cap1.ChosenItem, 17);
    EXPECT_FLOAT_EQ(o->ActualRippleFirstCell, 0.33f);
}

TEST_F(FirstCellTest, LowLineModeTakesTheRippleCurrentAsContinuousModeDoes) {
    OperatingPoint.ContinuousModeText = "@ Low Line";
    OperatingPoint.CentreCurrentAtVmin = 7;
    SelectOutputCapacitors(*o);
    EXPECT_EQ(o->Cap1.ChosenItem, 17);
    EXPECT_FLOAT_EQ(o->ActualRippleFirstCell, 0.33f);
}

TEST_F(FirstCellTest, HigherOutputVoltageMovesToAHigherRatedRow) {
    // A part works at no more than 80 % of its rating, and one filled exactly is not taken.
    struct Case {
        float volts;
        float rated;
        int16_t item;
        const char* label;
    };
    // Each case moves the output voltage on the same fixture; 20 V is exactly 80 % of 25 V, and
    // the test expects it on the 35 V row, as for 24 V.
    for (const Case& c : {Case{24, 35, 18, "C11\r\n560uF"}, Case{20, 35, 18, "C11\r\n560uF"},
                          Case{40, 63, 20, "C11\r\n390uF"}}) {
        o->Voltage = c.volts;
        SelectOutputCapacitors(*o);
        EXPECT_EQ(o->Cap1.Vrated, c.rated) << c.volts << " V";
        EXPECT_EQ(o->Cap1.ChosenItem, c.item) << c.volts << " V";
        EXPECT_EQ(o->Cap1.Series, c.label) << c.volts << " V";
    }
}

TEST_F(FirstCellTest, HighWantedEsrTakesTheFirstItemOfTheRow) {
    o->CurrentRatio = 0.4f;  // 0.2 A of ripple: 1.5 ohm wanted
    o->RippleCurrent = 0.2f;
    SelectOutputCapacitors(*o);
    // The 1.4 ohm part carrying 0.2 A of ripple gives the expected 0.28 V.
    EXPECT_EQ(o->Cap1.ChosenItem, 1);  // 100 uF, 1.4 ohm
    EXPECT_EQ(o->Cap1Count, 1);
    EXPECT_FLOAT_EQ(o->ActualRippleFirstCell, 0.28f);
    EXPECT_EQ(o->Cap1.Series, "C11\r\n100uF");
}

TEST_F(FirstCellTest, RippleCurrentEqualToTheRatingIsNotCarried) {
    // Ripple is divided by the derating of 2, and a rating equal to the derated current is not
    // enough, so item 18 is taken instead of 17.
    o->RippleCurrent = 2.94f;  // 1.47 A after derating, exactly the 2200 uF part's rating
    SelectOutputCapacitors(*o);
    EXPECT_EQ(o->Cap1.ChosenItem, 18);
    EXPECT_EQ(o->Cap1.Series, "C11\r\n2.7mF");
}

TEST_F(FirstCellTest, EqualEsrDistanceKeepsTheFirstItem) {
    // Giving item 18 the ESR and current rating of item 17 puts both at the same distance from the
    // wanted ESR; the earlier item is kept.
    CapacitorTable[0].Esr[18] = CapacitorTable[0].Esr[17];
    CapacitorTable[0].Irms[18] = CapacitorTable[0].Irms[17];
    SelectOutputCapacitors(*o);
    EXPECT_EQ(o->Cap1.ChosenItem, 17);
}

// With 3.5 A derated ripple no single part suffices, so two item-20 parts are put in parallel and
// the label gains a " 2x" count.
TEST_F(FirstCellTest, ParallelsCapacitorsWhenNoneCarriesTheRipple) {
    o->RippleCurrent = 7;  // 3.5 A: above every single part of the row
    SelectOutputCapacitors(*o);
    EXPECT_EQ(o->Cap1Count, 2);
    EXPECT_EQ(o->Cap1.ChosenItem, 20);
    EXPECT_FLOAT_EQ(o->ActualRippleFirstCell, 0.0925f);
    EXPECT_EQ(o->Cap1.Series, "C11\r\n 2x3.9mF");
}

// 35 A of derated ripple is more than the parallel limit allows; the value is set to 0.0001 and
// the preset count of 3 is left as it was.
TEST_F(FirstCellTest, ElevenCapacitorsShortGivesNoRef) {
    o->RippleCurrent = 70;
    o->Cap1Count = 3;
    SelectOutputCapacitors(*o);
    EXPECT_EQ(o->Cap1.Value, 0.0001f);
    EXPECT_EQ(o->Cap1.Series, "C11\r\nNo Ref");
    EXPECT_EQ(o->Cap1Count, 3);
}

// Three inputs that would divide by zero or match no mode (zero current, zero input power, empty
// mode text) each give No Ref, and the earlier actual ripple of 0.5 V is not overwritten.
TEST_F(FirstCellTest, ZeroCurrentOrUnknownModeGivesNoRefWithoutInfinity) {
    o->ActualRippleFirstCell = 0.5f;
    o->Current = 0;
    SelectOutputCapacitors(*o);
    EXPECT_EQ(o->Cap1.Series, "C11\r\nNo Ref");
    EXPECT_EQ(o->ActualRippleFirstCell, 0.5f);

    o->Current = 2;
    Transfo.InputPower = 0;
    SelectOutputCapacitors(*o);
    EXPECT_EQ(o->Cap1.Series, "C11\r\nNo Ref");
    EXPECT_EQ(o->ActualRippleFirstCell, 0.5f);

    Transfo.InputPower = 11;
    OperatingPoint.ContinuousModeText = "";
    SelectOutputCapacitors(*o);
    EXPECT_EQ(o->Cap1.Series, "C11\r\nNo Ref");
}

// On a first pass Cap1 keeps its previous label, yet the second cell's ESR is still set to 1e15.
TEST_F(FirstCellTest, FirstPassKeepsThePreviousParts) {
    Settings.RecomputeFlag = true;
    o->Cap1.Series = "previous";
    o->Cap2.Esr[0] = 3;
    SelectOutputCapacitors(*o);
    EXPECT_EQ(o->Cap1.Series, "previous");
    EXPECT_EQ(o->Cap2.Esr[0], 1e15f);
}

// Second cell behind a 2200 uF, 66 mohm first cell at 100 kHz.
class SecondCellTest : public FirstCellTest {
protected:
    void SetUp() override {
        FirstCellTest::SetUp();
        // Copies the whole first row of the capacitor table and marks item 17, the 2200 uF part,
        // as chosen.
        o->Cap1 = CapacitorTable[0];
        o->Cap1.ChosenItem = 17;
        o->ActualRippleFirstCell = 0.33f;
        o->RippleSecondCell = 0.05f;
    }
};

TEST_F(SecondCellTest, LcFilterTakesAnE3InductorAndTheCapacitorNearestItsEsr) {
    SelectSecondCell(*o, "Self");
    // 25 x 66 mohm at 100 kHz is 2.63 uH, up to 4.7 uH; 2.95 ohm of reactance.
    EXPECT_FLOAT_EQ(o->Inductor.Value, 4.7e-6f);
    EXPECT_EQ(o->Cap2.ChosenItem, 5);  // 480 mohm nearest the wanted 447 mohm
    EXPECT_EQ(o->Cap2.Value, CapacitorTable[0].C[5]);
    // 2.95 ohm x 0.05 V / 0.3 V; 66 mohm x 2 A / 2.95 ohm; 480 mohm x 0.33 V / 2.95 ohm.
    EXPECT_FLOAT_EQ(o->Cap2.Esr[0], 0.49218285f);
    EXPECT_FLOAT_EQ(o->Cap2.Irms[0], 0.044698834f);
    EXPECT_FLOAT_EQ(o->ActualRippleSecondCell, 0.053638600f);
    EXPECT_EQ(o->Cap2.Series, "C12\r\n220uF");
}

TEST_F(SecondCellTest, RegulatorAndZenerOutputsTakeADecouplingCapacitor) {
    // For both kinds the second cell becomes a fixed 100 nF part rated 1000 V, overwriting the
    // copy of row 3 and clearing its C[1].
    for (const char* kind : {"Vreg", "Zener"}) {
        OutputRecord& third = Output(2, 5, 1);
        third.Cap2 = CapacitorTable[3];
        SelectSecondCell(third, kind);
        EXPECT_EQ(third.Cap2.Value, 1e-7f);
        EXPECT_EQ(third.Cap2.ChosenItem, 0);
        EXPECT_EQ(third.Cap2.Vrated, 1000);
        EXPECT_EQ(third.Cap2.Esr[0], 1e15f);
        EXPECT_EQ(third.Cap2.C[1], 0);
        EXPECT_EQ(third.Cap2.Series, "C32\r\n100nF");
    }
}

// Two guards: a never-chosen first cell with zero ESR, then a first cell with zero actual ripple;
// both give No Ref, leave the inductor at 0, and keep the previous second-cell ripple of 0.01 V.
TEST_F(SecondCellTest, NoFirstCellPartGivesNoRefWithoutDividing) {
    o->ActualRippleSecondCell = 0.01f;
    o->Cap1 = {};  // never chosen: zero ESR
    SelectSecondCell(*o, "Self");
    EXPECT_EQ(o->Cap2.Value, 0.0001f);
    EXPECT_EQ(o->Cap2.Series, "C12\r\nNo Ref");
    EXPECT_EQ(o->Inductor.Value, 0);
    EXPECT_EQ(o->ActualRippleSecondCell, 0.01f);

    o->Cap1 = CapacitorTable[0];
    o->Cap1.ChosenItem = 17;
    o->ActualRippleFirstCell = 0;
    SelectSecondCell(*o, "Self");
    EXPECT_EQ(o->Cap2.Series, "C12\r\nNo Ref");
    EXPECT_EQ(o->ActualRippleSecondCell, 0.01f);
}

// An unknown kind and a 200 V output that no row is rated for both give No Ref; the label is
// cleared between the calls so the second result is its own.
TEST_F(SecondCellTest, NoRowRatedForTheVoltageOrAnUnknownKindGivesNoRef) {
    SelectSecondCell(*o, "Plain");
    EXPECT_EQ(o->Cap2.Series, "C12\r\nNo Ref");
    EXPECT_EQ(o->Cap2.Value, 0.0001f);

    o->Cap2.Series.clear();
    o->Voltage = 200;
    SelectSecondCell(*o, "Self");
    EXPECT_EQ(o->Cap2.Series, "C12\r\nNo Ref");
}

TEST_F(SecondCellTest, LabelsWriteTheLocaleDecimalSeparator) {
    // The separator is global state; the failed-expectation checks below do not stop the test, so
    // the reset at its end still runs.
    SetLocaleDecimalSeparator(',');
    OutputRecord& zener = Output(2, 5, 1);
    float drop = 0;
    SizeZenerCell(zener, drop);
    EXPECT_EQ(zener.Zener.Name, "D32\r\n5,0V");
    EXPECT_EQ(zener.SerialElement.Name, "R31  2,2R");

    OutputRecord& regulated = Output(1, 5, 1.2f);
    regulated.Regulator.Family = "LowPos";
    SelectOutputRegulator(regulated, drop);
    EXPECT_EQ(regulated.SerialElement.Name, "    Vr21  VRG1-5,0");

    SelectOutputCapacitors(*o);
    EXPECT_EQ(o->Cap1.Series, "C11\r\n2,2mF");
    SetLocaleDecimalSeparator('.');
}

// On a first pass both the second capacitor's label and the inductor value stay as they were set.
TEST_F(SecondCellTest, FirstPassLeavesTheCellAlone) {
    Settings.RecomputeFlag = true;
    o->Cap2.Series = "previous";
    o->Inductor.Value = 1e-6f;
    SelectSecondCell(*o, "Self");
    EXPECT_EQ(o->Cap2.Series, "previous");
    EXPECT_EQ(o->Inductor.Value, 1e-6f);
}
