#include "ComputeTransfo.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "Formula.h"
#include "OutputCode.h"
#include "NumberText.h"
#include "TransformerWalk.h"
#include "TransfoFigures.h"
#include "WalkAhead.h"

namespace zorvic {

float SkinDepth = 0;
bool SyntheticWireUsed = false;
int32_t WorkAuxTurns = 0;
std::array<int32_t, OutputCount> WorkOutputTurns{};

int16_t BestPrimaryTurns = 0;
int16_t BestAuxTurns = 0;
std::array<int16_t, OutputCount> BestOutputTurns{};
WireRecord BestPrimaryWire;
WireRecord BestAuxWire;
std::array<WireRecord, OutputCount> BestOutputWires{};
float BestCoreLoss = 0;
float BestWindingLoss = 0;
float BestTotalLoss = 0;
float BestFlux = 0;
float LowestFlux = 0;
int32_t DesignEvaluations = 0;
bool LastSearchRecorded = false;
int32_t SearchesRun = 0;

namespace {

// Drops what the last transformer search read and left.
void ForgetPreviousSearch();

constexpr float Mu0 = 1.2566371e-6f;  // H/m
constexpr int WireRowThinnest = WireTableSize - 1;  // AWG 44

// W x Ae in cm4, in 64 bits as the thermal rules are.
double AreaProduct(const CoreGeometry& core) {
    return static_cast<double>(core.W) * static_cast<double>(core.Ae) / 10000.0;
}

}  // namespace

void ResetTransformerState() {
    SkinDepth = 0;
    SyntheticWireUsed = false;
    WorkAuxTurns = 0;
    WorkOutputTurns = {};
    BestPrimaryTurns = 0;
    BestAuxTurns = 0;
    BestOutputTurns = {};
    BestPrimaryWire = {};
    BestAuxWire = {};
    BestOutputWires = {};
    BestCoreLoss = 0;
    BestWindingLoss = 0;
    BestTotalLoss = 0;
    BestFlux = 0;
    LowestFlux = 0;
    DesignEvaluations = 0;
    LastSearchRecorded = false;
    SearchesRun = 0;
    ForgetPreviousSearch();
}

void FilterGeometryList() {
    const std::string& family = Settings.GeometryListType;
    int k = 0;
    // The custom cores are a family of their own: the list holds every one of them (they are
    // kept in ascending order of volume, like the standard table).
    if (family == "Custom") {
        const int count = std::clamp<int>(CustomCoreCount, 0, CandidateCoresSize);
        for (int i = 0; i < count; ++i) {
            CandidateCores[static_cast<std::size_t>(k)] = CustomCoreList[static_cast<std::size_t>(i)];
            CandidateCoreLast = static_cast<int16_t>(k);
            ++k;
        }
        return;
    }
    for (const CoreGeometry& row : StandardCoreTable) {
        if (family == "Any" || family == row.Series) {
            CandidateCores[static_cast<std::size_t>(k)] = row;
            CandidateCoreLast = static_cast<int16_t>(k);
            ++k;
        }
    }
}

void SelectCoreMaterial(int32_t fsw) {
    if (Settings.UserCoreMaterial) return;
    // FreqMax of the working grade is the running limit of the search.
    CurrentMaterial.FreqMax = 10000000;
    for (const CoreMaterial& row : CoreMaterialTable) {
        if (row.FreqMin < fsw && row.FreqMax > fsw && row.FreqMax < CurrentMaterial.FreqMax)
            CurrentMaterial = row;
    }
    CoreSupplier = CurrentMaterial.Supplier;
}

float SkinAreaRatio(float A) {
    const float r = std::sqrt(A / Pi);
    if (r > SkinDepth) {
        const float dead = r - SkinDepth;
        return (A - Pi * (dead * dead)) / A;
    }
    return 1.0f;
}

// Rule of thumb for ferrite cores in free air: dT = 23 K x P x (W Ae / cm4)^-0.37.
double CoreTempRise(float P, const CoreGeometry& core) {
    return 23.0 * static_cast<double>(P) * std::pow(AreaProduct(core), -0.37);
}

double CoreMaxLoss(float dT, const CoreGeometry& core) {
    return std::pow(AreaProduct(core), 0.37) * static_cast<double>(dT) / 23.0;
}

WireRecord SelectWire(float A, bool allowSynthetic) {
    const float delta = SkinDepthAt(InputStage.SwitchingFrequency);
    const WireRecord& thinnest = WireTable[WireRowThinnest];
    WireRecord wire;
    if (!(A > 0)) {
        // No room at all (or no number): the thinnest real wire, never a synthetic one of no
        // area, which would have an infinite or negative resistance.
        wire = thinnest;
    } else if (thinnest.AreaIns > A) {
        if (allowSynthetic || SyntheticWireUsed) {
            // Thinner than the table: AWG 44's resistivity on the bare area A / 1.5.
            const float bare = A / 1.5f;
            wire = {};
            wire.Awg = 0;
            wire.AreaIns = A;
            wire.Area = bare;
            wire.Rlin = thinnest.Rlin * thinnest.Area / bare;
            wire.Index = 0;
            wire.Strands = 0;
            SyntheticWireUsed = true;
        } else {
            wire = thinnest;
        }
    } else {
        int row = 0;
        for (int i = WireRowThinnest; i >= 0; --i) {
            if (WireTable[static_cast<std::size_t>(i)].AreaIns > A) {
                row = i + 1;
                break;
            }
        }
        wire = WireTable[static_cast<std::size_t>(row)];
    }
    // Skin effect: only the outer ring of one skin depth carries the current.
    const float r = std::sqrt(wire.Area / Pi);
    if (r > delta) {
        const float dead = r - delta;
        wire.Rlin = wire.Rlin * wire.Area / (wire.Area - Pi * (dead * dead));
    }
    return wire;
}

int16_t FindLowestOutput() {
    int16_t lowest = 0;
    float voltage = Outputs[0].VoltageBeforeDiode;
    for (int i = 1; i <= LastActiveOutput(); ++i) {
        const float vi = Outputs[static_cast<std::size_t>(i)].VoltageBeforeDiode;
        if (voltage > vi) {
            lowest = static_cast<int16_t>(i);
            voltage = vi;
        }
    }
    return lowest;
}

int32_t ComputePrimaryTurns(float Ae, float Le) {
    const auto fsw = static_cast<float>(InputStage.SwitchingFrequency);
    // Volt-seconds at the lowest bus voltage over the allowed flux times the core area, scaled
    // by the peak-to-ripple ratio of the drain current.
    const float voltSeconds = OperatingPoint.DutyCycleAtVmin * InputStage.VdcMin / fsw;
    const float fluxArea = Settings.BmaxRatio * CurrentMaterial.Bsat * Ae * 1e-6f;
    const int32_t nSat = CLng(voltSeconds / fluxArea * OperatingPoint.ContRatio);
    // Turns that reach the primary inductance with no gap.
    const float ungapped =
        Transfo.Lprimary.Value * Le * 0.001f / (CurrentMaterial.Ui100 * Mu0 * Ae * 1e-6f);
    const int32_t nL = CLng(std::sqrt(ungapped));
    return ComputeTurns(std::max(nSat, nL));
}

int32_t ComputeTurns(int32_t nMin) {
    const int16_t k = FindLowestOutput();
    const float vk = Outputs[static_cast<std::size_t>(k)].VoltageBeforeDiode;
    const float vr = InputStage.ReflectedVoltage;
    if (Settings.UserPrimaryTurns) nMin = Transfo.PrimaryTurns - 1;
    WorkAuxTurns = 0;
    WorkOutputTurns = {};
    if (nMin >= MaxTurns) return NoTurnCount;

    int32_t ns = CLng(vk * static_cast<float>(nMin) / vr);
    if (ns < 1) ns = 1;
    // The primary turns must come from a whole number of turns on the lowest output. The lowest
    // output's own turns bound the search: past MaxTurns there is no usable count (this also
    // ends the search for a zero or negative reflected voltage).
    float v = 0;
    int32_t np = 0;
    do {
        if (ns > MaxTurns) return NoTurnCount;
        v = vk / static_cast<float>(ns);
        np = CLng(vr / v);
        ++ns;
    } while (!(np > nMin));

    const int32_t aux = CLng((AuxWindingVoltage() + 0.6f) / v);
    std::array<int32_t, OutputCount> outputs{};
    for (int i = 0; i <= LastActiveOutput(); ++i)
        outputs[static_cast<std::size_t>(i)] = CLng(Outputs[static_cast<std::size_t>(i)].VoltageBeforeDiode / v);
    if (Settings.UserPrimaryTurns) np = Transfo.PrimaryTurns;

    if (np > MaxTurns || np < 1 || aux > MaxTurns) return NoTurnCount;
    for (int32_t turns : outputs)
        if (turns > MaxTurns) return NoTurnCount;
    WorkAuxTurns = aux;
    WorkOutputTurns = outputs;
    return np;
}

void ComputeAirGap() {
    const auto np = static_cast<float>(BestPrimaryTurns);
    const float gap = np * np * CurrentCore.Ae * Mu0 * 1e-6f / Transfo.Lprimary.Value -
                      CurrentCore.Le * 0.001f / CurrentMaterial.Ui100;
    // No grade chosen yet (no permeability), no core or no inductance: there is no gap to give.
    Transfo.AirGap = std::isfinite(gap) ? gap : 0.0f;
}

float AuxWindingVoltage() {
    return OperatingPoint.SecondaryRegulation ? (CurrentChip.Vdd1 + CurrentChip.Vdd2) / 2.0f : CurrentChip.VddReg;
}

WindingWeights ComputeWindingWeights() {
    WindingWeights weights;
    const float vr = InputStage.ReflectedVoltage;
    // The auxiliary winding gives its voltage plus a diode drop of 0.6 V.
    const float vaux = AuxWindingVoltage() + 0.6f;
    weights.Primary = Transfo.IrmsMax * vr;
    weights.Aux = vaux * CurrentChip.SupplyCurrent;
    Transfo.AuxTurnsRatio = vr / vaux;
    weights.Sum = weights.Primary + weights.Aux;
    for (int i = 0; i <= LastActiveOutput(); ++i) {
        const OutputRecord& output = Outputs[static_cast<std::size_t>(i)];
        const float va = output.VoltageBeforeDiode * output.IrmsSecondary;
        weights.Outputs[static_cast<std::size_t>(i)] = va;
        weights.Sum += va;
    }
    return weights;
}

void SetWindowShares(float usableWindow, const WindingWeights& weights) {
    // No current anywhere: nothing to share out (and no 0 / 0).
    const bool none = !(weights.Sum > 0);
    const auto share = [&](float weight) { return none ? 0.0f : usableWindow * weight / weights.Sum; };
    Transfo.PrimaryWindingArea = share(weights.Primary);
    Transfo.AuxWindingArea = share(weights.Aux);
    for (int i = 0; i <= LastActiveOutput(); ++i) {
        const auto k = static_cast<std::size_t>(i);
        Transfo.OutputWindingArea[k] = share(weights.Outputs[k]);
    }
}

float PeakFluxAt(const CoreGeometry& core, int32_t primaryTurns) {
    // From the peak primary current.
    return Transfo.Lprimary.Value * Transfo.IpeakMax / (core.Ae * 1e-6f * static_cast<float>(primaryTurns));
}

float CoreLossAt(const CoreGeometry& core, float peakFlux) {
    // The grade's Steinmetz fit over the flux swing Bpk / 2.
    const auto fsw = static_cast<float>(InputStage.SwitchingFrequency);
    return CurrentMaterial.K * std::pow(fsw, CurrentMaterial.K1) * std::pow(peakFlux / 2.0f, CurrentMaterial.K2) *
           core.Ve * 0.001f;
}

CandidateTurns WorkingTurns(int32_t primaryTurns) {
    return {primaryTurns, WorkAuxTurns, WorkOutputTurns};
}

WindowShares CurrentWindowShares() {
    return {Transfo.PrimaryWindingArea, Transfo.AuxWindingArea, Transfo.OutputWindingArea};
}

WindingSet StartingWinding(int32_t primaryTurns) {
    return StartingWinding(WorkingTurns(primaryTurns), CurrentWindowShares());
}

WindingSet StartingWinding(const CandidateTurns& turns, const WindowShares& shares) {
    const int32_t primaryTurns = turns.Primary;
    const int last = LastActiveOutput();
    const int16_t kind = Settings.WindingOptimisationType;

    // Starting wires: a strand of each winding's window share over its turns (a fifth of it
    // when the winding is paralleled); the auxiliary winding never gets a synthetic wire.
    SyntheticWireUsed = false;
    const float parallel = kind == SingleWire ? 1.0f : 5.0f;
    const auto startWire = [&](float share, int32_t turns, bool allowSynthetic) {
        return SelectWire(Pi / 4.0f * share / (parallel * static_cast<float>(turns)), allowSynthetic);
    };
    std::array<WireRecord, WindingCount> wires{};
    wires[PrimaryWinding] = startWire(shares.Primary, primaryTurns, true);
    wires[AuxWinding] = startWire(shares.Aux, turns.Aux, false);
    for (int i = 0; i <= last; ++i) {
        const auto k = static_cast<std::size_t>(i);
        wires[static_cast<std::size_t>(OutputWinding(i))] = startWire(shares.Outputs[k], turns.Outputs[k], true);
    }

    WindingSet set;
    set.Turns[PrimaryWinding] = primaryTurns;
    set.Turns[AuxWinding] = turns.Aux;
    for (int i = 0; i <= last; ++i)
        set.Turns[static_cast<std::size_t>(OutputWinding(i))] = turns.Outputs[static_cast<std::size_t>(i)];
    const float strands = kind == SingleWire ? 1.0f : static_cast<float>(Transfo.ParallelWireMax) / 2.0f + 0.5f;
    for (int j = 0; j <= OutputWinding(last); ++j) {
        const auto k = static_cast<std::size_t>(j);
        set.Strands[k] = strands;
        set.Diameter[k] = 2.0f * std::sqrt(wires[k].AreaIns / Pi);
    }
    return set;
}

CandidateDesign EvaluateCandidate(const CoreGeometry& core, int32_t primaryTurns) {
    return EvaluateCandidate(core, WorkingTurns(primaryTurns), CurrentWindowShares());
}

CandidateDesign EvaluateCandidate(const CoreGeometry& core, const CandidateTurns& turns, const WindowShares& shares) {
    const int32_t primaryTurns = turns.Primary;
    CandidateDesign candidate;
    const int last = LastActiveOutput();
    const int16_t kind = Settings.WindingOptimisationType;
    candidate.PrimaryTurns = primaryTurns;
    candidate.AuxTurns = turns.Aux;
    candidate.OutputTurns = turns.Outputs;

    candidate.PeakFlux = PeakFluxAt(core, primaryTurns);
    candidate.CoreLoss = CoreLossAt(core, candidate.PeakFlux);

    const WindingSet set = StartingWinding(turns, shares);
    const float turnMetres = core.Lm / 1000.0f;
    candidate.Winding = OptimiseWinding(turnMetres, core.W * Transfo.WindowFactor, set, kind);
    std::array<WireRecord, WindingCount> wires{};

    // Real gauges for the optimised diameters, with the same synthetic-wire permissions.
    std::array<float, WindingCount> currents{};
    currents[PrimaryWinding] = Transfo.IrmsMax;
    currents[AuxWinding] = CurrentChip.SupplyCurrent;
    for (int i = 0; i <= last; ++i)
        currents[static_cast<std::size_t>(OutputWinding(i))] = Outputs[static_cast<std::size_t>(i)].IrmsSecondary;
    for (int j = 0; j <= OutputWinding(last); ++j) {
        const auto k = static_cast<std::size_t>(j);
        const float d = candidate.Winding.Diameter[k];
        wires[k] = SelectWire(Pi / 4.0f * (d * d), j != AuxWinding);
        wires[k].Strands = CInt(candidate.Winding.Strands[k]);
    }
    candidate.PrimaryWire = wires[PrimaryWinding];
    candidate.AuxWire = wires[AuxWinding];
    for (int i = 0; i <= last; ++i)
        candidate.OutputWires[static_cast<std::size_t>(i)] = wires[static_cast<std::size_t>(OutputWinding(i))];

    // N x Lm / 1000 x I^2 x Rlin / strands, left to right. A winding without current or turns
    // loses nothing, even on the synthetic wire of a diameter the optimiser shrank so far that
    // its resistance overflows (0 x infinity would be no number).
    const auto copper = [&](int32_t turns, float current, const WireRecord& wire) {
        if (turns == 0 || current == 0) return 0.0f;
        return static_cast<float>(turns) * core.Lm / 1000.0f * (current * current) * wire.Rlin /
               static_cast<float>(wire.Strands);
    };
    float pw = copper(primaryTurns, currents[PrimaryWinding], candidate.PrimaryWire) +
               copper(candidate.AuxTurns, currents[AuxWinding], candidate.AuxWire);
    for (int i = 0; i <= last; ++i) {
        const auto k = static_cast<std::size_t>(i);
        pw += copper(candidate.OutputTurns[k], currents[static_cast<std::size_t>(OutputWinding(i))],
                     candidate.OutputWires[k]);
    }
    candidate.WindingLoss = pw;
    candidate.TotalLoss = candidate.CoreLoss + pw;
    return candidate;
}

CopperLossFloor::CopperLossFloor(const CoreGeometry& core) {
    const int last = LastActiveOutput();
    const float window = core.W * Transfo.WindowFactor;  // as the optimiser is given it
    // Rounding a strand count of 1 or more to the nearest (halves to even) raises it by at most
    // 4 / 3 (1.5 to 2); a single wire keeps its one strand. The optimiser's fill is exact to a
    // few float units; 1e-3 covers it.
    const bool single = Settings.WindingOptimisationType == SingleWire;
    window_ = (single ? 1.0 : 4.0 / 3.0) * (PiDouble / 4.0) * static_cast<double>(window) * (1.0 + 1e-3);
    // Resistance times insulated area of each wire the final choice can give: each table row
    // with its skin-effect factor as SelectWire gives it, from the thinnest up (its lowest value
    // up to each row kept), and a synthetic wire: AWG 44's copper over an insulated area 1.5
    // times it, no less than that copper alone where the area is too small for a float to keep
    // the ratio. 1e-5 covers the float roundings.
    const WireRecord& thinnest = WireTable[WireRowThinnest];
    copper44_ = static_cast<double>(thinnest.Rlin) * static_cast<double>(thinnest.Area) * (1.0 - 1e-5);
    synthetic_ = 1.5 * copper44_;
    double lowest = std::numeric_limits<double>::infinity();
    for (int row = WireRowThinnest; row >= 0; --row) {
        const WireRecord wire = SelectWire(WireTable[static_cast<std::size_t>(row)].AreaIns, false);
        lowest = std::min(lowest, static_cast<double>(wire.Rlin) * static_cast<double>(wire.AreaIns) * (1.0 - 1e-5));
        rows_[static_cast<std::size_t>(row)] = {static_cast<double>(wire.AreaIns), lowest};
    }
    thinnestRow_ = rows_[WireRowThinnest].second;
    usableWindow_ = static_cast<double>(window) * (1.0 + 1e-3);
    lengthFactor_ = static_cast<double>(core.Lm) / 1000.0;
    turnLength_ = static_cast<double>(core.Lm / 1000.0f);  // as the optimiser is given it
    thinnest_ = static_cast<double>(thinnest.AreaIns);
    const double strands = single ? 1.0 : static_cast<double>(std::max<int16_t>(Transfo.ParallelWireMax, 1));
    strandsMax_.fill(strands);
    current_[PrimaryWinding] = static_cast<double>(Transfo.IrmsMax);
    current_[AuxWinding] = static_cast<double>(CurrentChip.SupplyCurrent);
    for (int i = 0; i <= last; ++i)
        current_[static_cast<std::size_t>(OutputWinding(i))] =
            static_cast<double>(Outputs[static_cast<std::size_t>(i)].IrmsSecondary);
    usable_ = window > 0 && std::isfinite(window) && lengthFactor_ > 0 && std::isfinite(lengthFactor_) &&
              copper44_ > 0 && thinnest_ > 0;
    for (double current : current_) usable_ = usable_ && std::isfinite(current);
}

double CopperLossFloor::At(int32_t primaryTurns, int32_t auxTurns, const std::array<int32_t, OutputCount>& outputTurns,
                           double allocatedLoss) const {
    if (!usable_) return 0;
    std::array<double, WindingCount> turns{};
    turns[PrimaryWinding] = primaryTurns;
    turns[AuxWinding] = auxTurns;
    for (int i = 0; i <= LastActiveOutput(); ++i)
        turns[static_cast<std::size_t>(OutputWinding(i))] = outputTurns[static_cast<std::size_t>(i)];
    for (double n : turns)
        if (n < 0) return 0;
    // The winding set the optimiser returns never loses more than allocatedLoss, and a strand so
    // thin that its area is no float above zero (the only way for a winding other than the
    // auxiliary to get a wire above its share) has more than 1e16 ohm/m: a winding whose loss
    // on such a strand would be above allocatedLoss keeps its wire within its share. The others
    // are left out of the sum. The auxiliary winding may take the thinnest wire beyond its
    // share: the window grows by that.
    // A strand of winding j takes at most pi / 4 x window / N of insulated area, so its wire is
    // one of the rows up to that (the synthetic wire included); the auxiliary winding may also
    // get AWG 44, or a synthetic wire of any area.
    const auto lowestUpTo = [this](double area) {
        double lowest = synthetic_;
        for (const auto& [rowArea, rowLowest] : rows_)
            if (rowArea <= area) lowest = std::min(lowest, rowLowest);
        return lowest;
    };
    double kept = 0;
    for (std::size_t j = 0; j < turns.size(); ++j) {
        const double current = current_[j];
        if (turns[j] == 0 || current == 0) continue;
        const double thinLoss = turns[j] * turnLength_ * current * current * 1e16 / strandsMax_[j];
        const bool aux = j == AuxWinding;
        if (!aux && !(thinLoss > allocatedLoss)) continue;
        const double strandArea = PiDouble / 4.0 * usableWindow_ / turns[j] * (1.0 + 1e-6);
        double lowest = lowestUpTo(strandArea);
        if (aux) lowest = std::min({lowest, thinnestRow_, copper44_});
        kept += turns[j] * std::fabs(current) * std::sqrt(lowest * lengthFactor_);
    }
    return kept * kept / (window_ + turns[AuxWinding] * strandsMax_[AuxWinding] * thinnest_);
}

void RecordCandidate(const CandidateDesign& candidate, const CoreGeometry& core) {
    const auto turns16 = [](int32_t turns) { return static_cast<int16_t>(std::clamp<int32_t>(turns, 0, MaxTurns)); };
    BestWindingLoss = candidate.WindingLoss;
    BestCoreLoss = candidate.CoreLoss;
    BestTotalLoss = candidate.TotalLoss;
    BestFlux = candidate.PeakFlux;
    BestPrimaryTurns = turns16(candidate.PrimaryTurns);
    BestAuxTurns = turns16(candidate.AuxTurns);
    BestPrimaryWire = candidate.PrimaryWire;
    BestAuxWire = candidate.AuxWire;
    for (int i = 0; i < OutputCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        BestOutputTurns[k] = turns16(candidate.OutputTurns[k]);
        BestOutputWires[k] = candidate.OutputWires[k];
    }
    CurrentCore = core;
}

float FinishedVoltsPerTurn() {
    if (OperatingPoint.SecondaryRegulation) {
        float sum = 0;
        int count = 0;
        for (int i = 0; i <= LastActiveOutput(); ++i) {
            const auto k = static_cast<std::size_t>(i);
            if (!Outputs[k].Regulated || BestOutputTurns[k] <= 0) continue;
            sum += Outputs[k].VoltageBeforeDiode / static_cast<float>(BestOutputTurns[k]);
            ++count;
        }
        if (count > 0) return sum / static_cast<float>(count);
    }
    if (BestAuxTurns > 0) return (CurrentChip.VddReg + 0.6f) / static_cast<float>(BestAuxTurns);
    if (BestPrimaryTurns > 0) return InputStage.ReflectedVoltage / static_cast<float>(BestPrimaryTurns);
    return 0;
}

void ApplyRecordedDesign() {
    Transfo.Material = CurrentMaterial;
    Transfo.CoreLoss = BestCoreLoss;
    Transfo.WindingLoss = BestWindingLoss;
    Transfo.PrimaryWire = BestPrimaryWire;
    Transfo.AuxWire = BestAuxWire;
    // The sum equals BestTotalLoss whenever the search recorded at its present total, and is
    // still the recorded design's loss when the search restarted its total for a later core.
    OperatingPoint.TransformerLoss = BestCoreLoss + BestWindingLoss;
    Transfo.Core = CurrentCore;
    Transfo.Bmax = CurrentMaterial.Bdc + BestFlux;
    Transfo.PrimaryTurns = BestPrimaryTurns;
    Transfo.AuxTurns = BestAuxTurns;

    const float v = FinishedVoltsPerTurn();
    OperatingPoint.ReflectedVoltageActual = static_cast<float>(Transfo.PrimaryTurns) * v;
    for (int i = 0; i <= LastActiveOutput(); ++i) {
        const auto k = static_cast<std::size_t>(i);
        OutputRecord& output = Outputs[k];
        Transfo.OutputTurns[k] = BestOutputTurns[k];
        Transfo.OutputWire[k] = BestOutputWires[k];
        const OutputCode type(output.OutputType);
        if (type.IsInductorFilter() || type.IsPlain()) {
            output.ActualVoltage = static_cast<float>(Transfo.OutputTurns[k]) * v - output.Diode.VfCopy;
        } else if (type.IsRegulator()) {
            // A fixed regulator gives its chosen voltage; an adjustable one (listed by its 1.2 V
            // reference) is set to the requested voltage.
            const RegulatorRecord& regulator = output.Regulator;
            const auto item = static_cast<std::size_t>(std::clamp<int>(regulator.ChosenItem, 0, 18));
            output.ActualVoltage = regulator.Vout[1] != 1.2f ? regulator.Vout[item] : output.Voltage;
        } else {
            output.ActualVoltage = output.Voltage;
        }
    }
}

namespace {

// The core loss of every candidate on core is 0 or more (or no number), so a candidate's total is
// never below its copper loss.
bool CoreLossNeverNegative(const CoreGeometry& core) {
    return CurrentMaterial.K >= 0 && core.Ve >= 0 && core.Ae > 0 && Transfo.Lprimary.Value >= 0 &&
           Transfo.IpeakMax >= 0;
}

// A candidate of the search whose winding was not optimised, with the turns of the moment.
struct UnoptimisedCandidate {
    CoreGeometry core;
    int32_t primaryTurns = 0;
    int32_t auxTurns = 0;
    std::array<int32_t, OutputCount> outputTurns{};
};

// Evaluates the search's last candidate when its winding was not optimised: the wire choice's
// synthetic flag and the optimiser's module values are then those its evaluation leaves, as
// after a search that optimises every candidate. The working turns and window shares of the
// moment are put back.
void EvaluateLastCandidate(const UnoptimisedCandidate& last, const WindingWeights& weights,
                           EvaluatedCandidates& evaluated) {
    const int32_t aux = WorkAuxTurns;
    const std::array<int32_t, OutputCount> outputs = WorkOutputTurns;
    const float primaryArea = Transfo.PrimaryWindingArea;
    const float auxArea = Transfo.AuxWindingArea;
    const std::array<float, OutputCount> outputAreas = Transfo.OutputWindingArea;
    WorkAuxTurns = last.auxTurns;
    WorkOutputTurns = last.outputTurns;
    SetWindowShares(last.core.W * Transfo.WindowFactor, weights);
    evaluated.Evaluate(last.core, last.primaryTurns);
    WorkAuxTurns = aux;
    WorkOutputTurns = outputs;
    Transfo.PrimaryWindingArea = primaryArea;
    Transfo.AuxWindingArea = auxArea;
    Transfo.OutputWindingArea = outputAreas;
}

// Puts back window shares taken from the transformer record.
void PutWindowShares(const WindowShares& shares) {
    Transfo.PrimaryWindingArea = shares.Primary;
    Transfo.AuxWindingArea = shares.Aux;
    for (int i = 0; i <= LastActiveOutput(); ++i)
        Transfo.OutputWindingArea[static_cast<std::size_t>(i)] = shares.Outputs[static_cast<std::size_t>(i)];
}

// Whether the first candidate of core, the last of the list, is below the flux limit with a total
// below the search's "nothing recorded" value. The state is left as it was; the candidate stays
// evaluated for the scan.
bool LastCoreRecords(EvaluatedCandidates& evaluated, const CoreGeometry& core, const WindingWeights& weights) {
    const KeepWorkingTurns keep;
    const OptimiserState optimiser = OptimiserState::Now();
    const WindowShares shares = CurrentWindowShares();
    SetWindowShares(core.W * Transfo.WindowFactor, weights);
    const int32_t np = ComputePrimaryTurns(core.Ae, core.Le);
    bool records = false;
    if (np <= MaxTurns) {
        const CandidateDesign first = evaluated.Evaluate(core, np);
        records = Settings.BmaxRatio * CurrentMaterial.Bsat > CurrentMaterial.Bdc + first.PeakFlux &&
                  first.TotalLoss < 1e10f;
    }
    optimiser.Restore();
    PutWindowShares(shares);
    return records;
}

// The end of one core's walk under the temperature criterion, when no candidate of the walk can
// record a design below the flux limit, stop the search or end the walk on its losses: the flux of
// the walk's last candidate, where the total first rises or the turns run out. The window shares,
// working turns and synthetic-wire flag are left as the walk leaves them.
float SaturatedWalkEnd(EvaluatedCandidates& evaluated, const CoreGeometry& core, const WindingWeights& weights) {
    constexpr float Nothing = 1e10f;
    constexpr float LaterCore = 10000.0f;
    constexpr int32_t TurnLimit = 500;
    SetWindowShares(core.W * Transfo.WindowFactor, weights);
    float previousTotal = Nothing;
    bool falling = false;
    for (int32_t np = ComputePrimaryTurns(core.Ae, core.Le);;) {
        const float total = evaluated.Evaluate(core, np).TotalLoss;
        if (previousTotal != LaterCore && previousTotal > total) falling = true;
        const int32_t next = ComputeTurns(np);
        if (next > TurnLimit || (falling && previousTotal < total)) return CurrentMaterial.Bdc + PeakFluxAt(core, np);
        previousTotal = total;
        np = next;
    }
}

// The cores whose walks a search must take, when under the temperature criterion no candidate of
// any core gets below the flux limit (none when that does not hold). Then only the least
// saturating design is recorded, and whatever it records is overwritten by the next record:
// - every turn count a walk may try (the first, then each next one up to the turn limit) gives a
//   flux that falls from one to the next, a core loss of at least the core's allowed loss and at
//   most "nothing recorded", and turns of no winding below zero; with the wire table's
//   resistances and areas above zero the copper loss is no less than zero (or no number), so no
//   total is below the allowed loss (no stop), and neither "nothing recorded" nor a total just
//   recorded can end a walk by both losses;
// - a core starts its record afresh, so its walk ends where its total first rises or its turns
//   run out, whatever came before it; each walk records the candidates below the lowest flux of
//   the walks before it, those at its end among them;
// - the last record of the search is the end of the first walk whose end has the lowest flux of
//   all walks: whatever came before it is overwritten, nothing after it records. A walk ends at no
//   lower flux than its core's last turn count gives, so a core whose last turn count gives more
//   than that lowest end flux neither makes that record nor stops another core from making it:
//   its walk is left out, but for the last core that has a walk, whose last candidate leaves the
//   working turns and the state of its evaluation.
// Only the count of evaluations and the records that are overwritten differ.
std::optional<std::vector<bool>> SaturatedWalks(EvaluatedCandidates& evaluated, const WindingWeights& weights,
                                                int lastCore, float fluxLimit) {
    constexpr float Nothing = 1e10f;
    constexpr int32_t TurnLimit = 500;
    if (!Settings.CoreCriterionTemp || Settings.UserPrimaryTurns || lastCore < 1) return std::nullopt;
    const auto coreAt = [](int c) -> const CoreGeometry& { return CandidateCores[static_cast<std::size_t>(c)]; };
    const KeepWorkingTurns keep;
    // Most searches find a first candidate below the flux limit on their first cores.
    std::vector<bool> hasWalk(static_cast<std::size_t>(lastCore) + 1);
    for (int c = 0; c <= lastCore; ++c) {
        const CoreGeometry& core = coreAt(c);
        const int32_t np = ComputePrimaryTurns(core.Ae, core.Le);
        if (np > MaxTurns) continue;
        if (fluxLimit > CurrentMaterial.Bdc + PeakFluxAt(core, np)) return std::nullopt;
        hasWalk[static_cast<std::size_t>(c)] = true;
    }
    for (const WireRecord& wire : WireTable)
        if (!(wire.Rlin > 0 && wire.Area > 0)) return std::nullopt;

    // The flux of each core's last turn count; the larger cores, whose flux is lower, first.
    std::vector<float> lowest(hasWalk.size(), std::numeric_limits<float>::infinity());
    std::vector<int> cores;
    for (int c = lastCore; c >= 0; --c) {
        if (!hasWalk[static_cast<std::size_t>(c)]) continue;
        const CoreGeometry& core = coreAt(c);
        const auto allowed = static_cast<float>(CoreMaxLoss(Transfo.MaxDeltaT, core));
        if (!(core.Lm >= 0)) return std::nullopt;
        float previousFlux = std::numeric_limits<float>::infinity();
        for (int32_t np = ComputePrimaryTurns(core.Ae, core.Le);;) {
            const float peakFlux = PeakFluxAt(core, np);
            const float flux = CurrentMaterial.Bdc + peakFlux;
            const float coreLoss = CoreLossAt(core, peakFlux);
            bool turnsHeld = WorkAuxTurns >= 0;
            for (int32_t turns : WorkOutputTurns) turnsHeld = turnsHeld && turns >= 0;
            if (fluxLimit > flux || !(flux < previousFlux) || !(coreLoss >= allowed && coreLoss <= Nothing) ||
                !turnsHeld)
                return std::nullopt;
            previousFlux = flux;
            const int32_t next = ComputeTurns(np);
            if (next > TurnLimit) break;
            np = next;
        }
        lowest[static_cast<std::size_t>(c)] = previousFlux;
        cores.push_back(c);
    }
    if (cores.empty()) return std::nullopt;

    // The walks that may reach the lowest end flux, from the core whose last turn count gives the
    // lowest flux up.
    const WindowShares shares = CurrentWindowShares();
    const OptimiserState optimiser = OptimiserState::Now();
    std::vector<bool> walks(hasWalk.size());
    walks[static_cast<std::size_t>(cores.front())] = true;
    std::sort(cores.begin(), cores.end(), [&](int a, int b) {
        const float la = lowest[static_cast<std::size_t>(a)];
        const float lb = lowest[static_cast<std::size_t>(b)];
        return la < lb || (la == lb && a < b);
    });
    float lowestEnd = Nothing;
    for (int c : cores) {
        if (!(lowest[static_cast<std::size_t>(c)] <= lowestEnd)) break;
        walks[static_cast<std::size_t>(c)] = true;
        lowestEnd = std::min(lowestEnd, SaturatedWalkEnd(evaluated, coreAt(c), weights));
    }
    optimiser.Restore();
    PutWindowShares(shares);
    return walks;
}

// How a scan of the cores ended. An Unsure scan also tells the loss of the design below the flux
// limit it had recorded (infinity: none).
struct ScanEnd {
    bool done = true;
    float recorded = std::numeric_limits<float>::infinity();
};

// The search of DesignTransformer. A core may also be left when every candidate left on it loses
// more than hint, a loss known beforehand of no less than the allowed loss (a candidate's, or the
// allowed loss itself). While the recorded loss is above hint, the search that leaves only below
// the recorded loss would have evaluated those candidates too, and may have recorded one: its
// recorded loss then lies between hint and this one, so it stops exactly when this one does. The
// scan carries on only while every other decision it takes reads the same either way, and ends
// Unsure as soon as one would not (nothing it leaves then counts). It ends Done with everything
// that search leaves, except LowestFlux and DesignEvaluations.
ScanEnd ScanCores(float P, EvaluatedCandidates& evaluated, CoreWalks& walks, float hint) {
    // 1e10 stands for "nothing recorded yet"; 10000 marks the first pass of a later core.
    constexpr float Nothing = 1e10f;
    constexpr float LaterCore = 10000.0f;
    // Past this many primary turns no further turn count is tried on a core.
    constexpr int32_t TurnLimit = 500;

    BestTotalLoss = Nothing;
    float previousTotal = Nothing;
    LowestFlux = Nothing;
    SkinDepth = SkinDepthAt(InputStage.SwitchingFrequency);
    DesignEvaluations = 0;

    const WindingWeights weights = ComputeWindingWeights();
    // A user core with a blank dimension cannot be designed on: the candidates stand in for it.
    const bool userCore = Settings.UserCoreGeometry && CoreUsable(CurrentCore);
    const bool userTurns = Settings.UserPrimaryTurns;
    const int lastCore = userCore ? 0 : std::clamp<int>(CandidateCoreLast, 0, CandidateCoresSize - 1);
    // Both 32-bit, as the limit is compared.
    const float fluxLimit = Settings.BmaxRatio * CurrentMaterial.Bsat;
    // The walks taken when no candidate gets below the flux limit (none: every walk).
    const std::optional<std::vector<bool>> saturated =
        userCore ? std::nullopt : SaturatedWalks(evaluated, weights, lastCore, fluxLimit);

    // Under the temperature criterion each core starts its record afresh, so that the last core
    // records its first candidate when that is below the flux limit with a loss below "nothing":
    // the record of any core before it is then overwritten, by it or by a core that stops the
    // search (which records a design below the flux limit too). Such a core changes what the
    // search leaves only by stopping it, or by the first record below the flux limit. Worked out
    // when first asked: it takes an evaluation, which a search that stops early does without.
    const bool mayBeOverwritten = Settings.CoreCriterionTemp && !userCore && !userTurns && lastCore > 0;
    std::optional<bool> overwritten;
    const auto isOverwritten = [&] {
        if (!overwritten)
            overwritten = LastCoreRecords(evaluated, CandidateCores[static_cast<std::size_t>(lastCore)], weights);
        return *overwritten;
    };
    bool validFound = false;
    bool stop = false;
    float allowed = 0;
    bool recorded = false;
    // A core was left on hint alone.
    bool leftOnHint = false;
    // The last candidate tried, when its winding was not optimised.
    std::optional<UnoptimisedCandidate> unoptimised;
    const auto unsure = [&] {
        return ScanEnd{false, validFound ? BestTotalLoss : std::numeric_limits<float>::infinity()};
    };
    for (int c = 0; c <= lastCore && !stop; ++c) {
        // A copy: recording a design overwrites CurrentCore, the user's core among others.
        const CoreGeometry core = userCore ? CurrentCore : CandidateCores[static_cast<std::size_t>(c)];
        if (Settings.CoreCriterionTemp) {
            allowed = static_cast<float>(CoreMaxLoss(Transfo.MaxDeltaT, core));
            BestTotalLoss = Nothing;
            previousTotal = Nothing;
        } else {
            allowed = Transfo.CoreLossShare * P;
        }
        SetWindowShares(core.W * Transfo.WindowFactor, weights);
        int32_t np = ComputePrimaryTurns(core.Ae, core.Le);
        if (saturated && !(*saturated)[static_cast<std::size_t>(c)]) {
            previousTotal = LaterCore;
            continue;
        }

        // Once a design below the flux limit is recorded, a candidate that cannot beat it changes
        // nothing: no record, no stop, and the lowest flux only decides while none is recorded.
        CoreWalk& walk = walks.Of(static_cast<std::size_t>(c), core, TurnLimit);
        RemainingTurnsBound& remaining = walk.remaining;
        const bool mayLeave = !userCore && !userTurns && CoreLossNeverNegative(core);

        bool falling = false;
        WalkAhead ahead(walk, evaluated, walks);
        float lastCopperLoss = 0;
        int evaluatedOnCore = 0;
        // A core that needs more turns than a winding can hold is no candidate.
        while (np <= MaxTurns) {
            // Past a core overwritten, only a stop counts: a candidate that cannot get below the
            // allowed loss changes nothing either.
            const bool overwrittenHere = validFound && mayLeave && mayBeOverwritten && c < lastCore && isOverwritten();
            const float beat = overwrittenHere ? std::min(BestTotalLoss, allowed) : BestTotalLoss;
            if (validFound && mayLeave && remaining.CannotWin(np, std::min(beat, hint))) {
                leftOnHint = leftOnHint || hint < BestTotalLoss;
                break;
            }
            // The candidates before the first that may count record nothing and stop nothing: a
            // walk that ends among them changes nothing more, whatever they lose. Once the total
            // has fallen, the walk ends at the first rise. While none is recorded, the last core's
            // walk is taken whole, as when no walk is left out: its last candidate leaves the
            // working turns and the state of its evaluation.
            if (mayLeave && falling && (validFound || c < lastCore)) {
                // Once a core was left on the hint, a candidate above the hint in both losses may
                // end the walk too.
                const float best = leftOnHint && hint < BestTotalLoss ? hint : BestTotalLoss;
                const Ahead next = ahead.At({np, previousTotal, lastCopperLoss, evaluatedOnCore, validFound,
                                             std::min(beat, hint), best, LowestFlux, fluxLimit});
                if (next == Ahead::Leave) {
                    leftOnHint = leftOnHint || (validFound && hint < BestTotalLoss);
                    break;
                }
                if (next == Ahead::GoPast) {
                    // The next candidate starts with a total surely above its own.
                    np = ComputeTurns(np);
                    previousTotal = std::numeric_limits<float>::infinity();
                    continue;
                }
            }
            const float peakFlux = PeakFluxAt(core, np);
            const float flux = CurrentMaterial.Bdc + peakFlux;
            const bool acceptable = fluxLimit > flux || (userCore && userTurns);
            // A core loss of no number makes the total no number, whatever the winding: such a
            // candidate is never recorded as acceptable, sets no "falling" and leaves no core by
            // its losses. Its winding is optimised only when it may become the least saturating
            // design, which is recorded whole.
            const float coreLoss = CoreLossAt(core, peakFlux);
            CandidateDesign candidate;
            if (std::isnan(coreLoss) && (acceptable || !(flux < LowestFlux) || validFound)) {
                candidate.PeakFlux = peakFlux;
                candidate.CoreLoss = coreLoss;
                candidate.TotalLoss = coreLoss;
                unoptimised = {core, np, WorkAuxTurns, WorkOutputTurns};
            } else {
                candidate = evaluated.Evaluate(core, np);
                unoptimised.reset();
            }
            ++DesignEvaluations;
            const float total = candidate.TotalLoss;
            lastCopperLoss = candidate.WindingLoss;
            ++evaluatedOnCore;
            if (previousTotal != LaterCore && previousTotal > total) falling = true;

            bool newLow = false;
            if (flux < LowestFlux) {
                newLow = true;
                LowestFlux = flux;
            }
            if (acceptable && total < BestTotalLoss) {
                RecordCandidate(candidate, core);
                validFound = true;
                recorded = true;
            } else if (!acceptable && newLow && !validFound) {
                // The least saturating design so far, kept whole (turns and wires too) so that
                // nothing later reads the turns of another design.
                RecordCandidate(candidate, core);
                recorded = true;
            }
            if (BestTotalLoss < allowed || userCore || userTurns) stop = true;

            const int32_t next = ComputeTurns(np);
            bool leave = stop || next > TurnLimit || (falling && previousTotal < total);
            if (!leave) {
                const auto bothAbove = [&](float best) {
                    return candidate.CoreLoss > best && candidate.WindingLoss > best;
                };
                leave = bothAbove(BestTotalLoss);
                if (leftOnHint && hint < BestTotalLoss && leave != bothAbove(hint)) return unsure();
            }
            if (leave) break;
            previousTotal = total;
            np = next;
        }
        previousTotal = LaterCore;
    }
    // Only a recorded loss of hint or below is certainly the other search's.
    if (leftOnHint && hint < BestTotalLoss) return unsure();
    if (unoptimised) EvaluateLastCandidate(*unoptimised, weights, evaluated);

    Settings.DesignWithinLoss = BestTotalLoss < allowed;
    Settings.DesignFound = stop;
    Transfo.DesignRecorded = validFound;
    LastSearchRecorded = recorded;
    return {};
}

}  // namespace

bool DesignTransformer(float P) {
    EvaluatedCandidates evaluated;
    CoreWalks walks;
    ScanCores(P, evaluated, walks, std::numeric_limits<float>::infinity());
    return Transfo.DesignRecorded;
}

CoreBits::CoreBits(const CoreGeometry& core) {
    // Binding every field: a field added to CoreGeometry fails to compile here until it is kept.
    const auto& [series, name, ae, le, lm, w, ve, leOverAe, rth, index] = core;
    Series = series;
    Name = name;
    Ae = ae;
    Le = le;
    Lm = lm;
    W = w;
    Ve = ve;
    LeOverAe = leOverAe;
    Rth = rth;
    Index = index;
}

WireBits::WireBits(const WireRecord& wire) {
    // As for a core.
    const auto& [awg, area, areaIns, rlin, index, strands] = wire;
    Awg = awg;
    Area = area;
    AreaIns = areaIns;
    Rlin = rlin;
    Index = index;
    Strands = strands;
}

SearchInputs ReadSearchInputs() {
    SearchInputs in;
    in.Power = Transfo.InputPower;
    in.SwitchingFrequency = InputStage.SwitchingFrequency;
    in.ReflectedVoltage = InputStage.ReflectedVoltage;
    in.VdcMin = InputStage.VdcMin;
    in.DutyCycleAtVmin = OperatingPoint.DutyCycleAtVmin;
    in.ContRatio = OperatingPoint.ContRatio;
    in.SecondaryRegulation = OperatingPoint.SecondaryRegulation;
    in.BmaxRatio = Settings.BmaxRatio;
    in.UserPrimaryTurns = Settings.UserPrimaryTurns;
    // Otherwise the copy of the recorded design writes them, and the search never reads them.
    if (Settings.UserPrimaryTurns) in.PrimaryTurns = Transfo.PrimaryTurns;
    in.UserCoreGeometry = Settings.UserCoreGeometry;
    in.CoreCriterionTemp = Settings.CoreCriterionTemp;
    in.WindingOptimisationType = Settings.WindingOptimisationType;
    in.AdditionalOutputs = Settings.AdditionalOutputs;
    in.Lprimary = Transfo.Lprimary.Value;
    in.IrmsMax = Transfo.IrmsMax;
    in.IpeakMax = Transfo.IpeakMax;
    in.WindowFactor = Transfo.WindowFactor;
    in.CoreLossShare = Transfo.CoreLossShare;
    in.MaxDeltaT = Transfo.MaxDeltaT;
    in.ParallelWireMax = Transfo.ParallelWireMax;
    in.Bsat = CurrentMaterial.Bsat;
    in.Ui100 = CurrentMaterial.Ui100;
    in.K = CurrentMaterial.K;
    in.K1 = CurrentMaterial.K1;
    in.K2 = CurrentMaterial.K2;
    in.Bdc = CurrentMaterial.Bdc;
    in.Vdd1 = CurrentChip.Vdd1;
    in.Vdd2 = CurrentChip.Vdd2;
    in.VddReg = CurrentChip.VddReg;
    in.SupplyCurrent = CurrentChip.SupplyCurrent;
    for (int i = 0; i <= LastActiveOutput(); ++i) {
        const auto k = static_cast<std::size_t>(i);
        in.VoltageBeforeDiode[k] = Outputs[k].VoltageBeforeDiode;
        in.IrmsSecondary[k] = Outputs[k].IrmsSecondary;
    }
    // A user core with a blank dimension is not searched: the candidates stand in for it.
    if (Settings.UserCoreGeometry) in.UserCore = CoreBits(CurrentCore);
    if (!Settings.UserCoreGeometry || !CoreUsable(CurrentCore)) {
        const int last = std::clamp<int>(CandidateCoreLast, 0, CandidateCoresSize - 1);
        in.CandidateCores.reserve(static_cast<std::size_t>(last) + 1);
        for (int c = 0; c <= last; ++c) in.CandidateCores.emplace_back(CandidateCores[static_cast<std::size_t>(c)]);
    }
    for (std::size_t row = 0; row < WireTable.size(); ++row) in.Wires[row] = WireBits(WireTable[row]);
    return in;
}

namespace {

// What a search leaves: the values every search writes, those that only an evaluated candidate
// writes, and the recorded design, which only a record writes (a search that records nothing
// leaves the previous record as it was).
struct SearchOutcome {
    float bestTotal = 0, lowestFlux = 0, skinDepth = 0, auxTurnsRatio = 0, primaryArea = 0, auxArea = 0;
    std::array<float, OutputCount> outputArea{};
    int32_t evaluations = 0, workAux = 0;
    std::array<int32_t, OutputCount> workOutputs{};
    bool withinLoss = false, designFound = false, designRecorded = false, lastRecorded = false;

    bool evaluated = false;  // a candidate was evaluated: the values below were written
    bool synthetic = false;
    OptimiserState optimiser;

    bool recorded = false;  // a design was recorded: the values below were written
    int16_t primaryTurns = 0, auxTurns = 0;
    std::array<int16_t, OutputCount> outputTurns{};
    WireRecord primaryWire, auxWire;
    std::array<WireRecord, OutputCount> outputWires{};
    float coreLoss = 0, windingLoss = 0, flux = 0;
    CoreGeometry core;
};

// Copies between an outcome and the module and design state, one way or the other: the one list
// of what a search leaves.
template <class Outcome, class Copy>
void TransferOutcome(Outcome& o, Copy copy) {
    copy(o.bestTotal, BestTotalLoss);
    copy(o.lowestFlux, LowestFlux);
    copy(o.skinDepth, SkinDepth);
    copy(o.auxTurnsRatio, Transfo.AuxTurnsRatio);
    copy(o.primaryArea, Transfo.PrimaryWindingArea);
    copy(o.auxArea, Transfo.AuxWindingArea);
    for (int i = 0; i <= LastActiveOutput(); ++i)
        copy(o.outputArea[static_cast<std::size_t>(i)], Transfo.OutputWindingArea[static_cast<std::size_t>(i)]);
    copy(o.evaluations, DesignEvaluations);
    copy(o.workAux, WorkAuxTurns);
    copy(o.workOutputs, WorkOutputTurns);
    copy(o.withinLoss, Settings.DesignWithinLoss);
    copy(o.designFound, Settings.DesignFound);
    copy(o.designRecorded, Transfo.DesignRecorded);
    copy(o.lastRecorded, LastSearchRecorded);
    if (o.evaluated) {
        copy(o.synthetic, SyntheticWireUsed);
        // The optimiser's state goes whichever way the copy does.
        OptimiserState optimiser = OptimiserState::Now();
        copy(o.optimiser, optimiser);
        optimiser.Restore();
    }
    if (o.recorded) {
        copy(o.primaryTurns, BestPrimaryTurns);
        copy(o.auxTurns, BestAuxTurns);
        copy(o.outputTurns, BestOutputTurns);
        copy(o.primaryWire, BestPrimaryWire);
        copy(o.auxWire, BestAuxWire);
        copy(o.outputWires, BestOutputWires);
        copy(o.coreLoss, BestCoreLoss);
        copy(o.windingLoss, BestWindingLoss);
        copy(o.flux, BestFlux);
        copy(o.core, CurrentCore);
    }
}

// What the state holds of everything a search may leave.
SearchOutcome TakeOutcome(bool evaluated, bool recorded) {
    SearchOutcome outcome;
    outcome.evaluated = evaluated;
    outcome.recorded = recorded;
    TransferOutcome(outcome, [](auto& kept, const auto& state) { kept = state; });
    return outcome;
}

// Writes an outcome into the module and design state.
void LeaveOutcome(const SearchOutcome& outcome) {
    TransferOutcome(outcome, [](const auto& kept, auto& state) { state = kept; });
}

// A search run: what it read and what it left.
struct LastSearch {
    SearchInputs inputs;
    SearchOutcome outcome;
};
// The last two searches, the one used last first. A computation searches twice, in its first
// pass and in its refining pass, and recomputing the same design asks both again.
std::array<std::optional<LastSearch>, 2> RecentSearches;

// What an evaluation of a candidate reads besides the numbers of its core and its turns: the
// search's inputs but the allowed loss, the flux limit, the first turn counts and the cores
// searched.
SearchInputs EvaluationContext(SearchInputs in) {
    in.Power = {};
    in.BmaxRatio = {};
    in.CoreLossShare = {};
    in.MaxDeltaT = {};
    in.CoreCriterionTemp = false;
    in.UserPrimaryTurns = false;
    in.PrimaryTurns = 0;
    in.UserCoreGeometry = false;
    in.UserCore = {};
    in.CandidateCores.clear();
    in.VdcMin = {};
    in.DutyCycleAtVmin = {};
    in.ContRatio = {};
    in.Bsat = {};
    in.Ui100 = {};
    in.Bdc = {};
    return in;
}

// The candidates searches evaluated in a context, for the last two contexts, the one used last
// first (a computation searches in two: its first pass's and its refining pass's). An edit of the
// loss share, the temperature rise, the flux margin, the core family or the criterion searches
// again on the candidates already evaluated.
struct KeptCandidates {
    SearchInputs context;
    std::unique_ptr<EvaluatedCandidates> evaluated;
};
std::array<std::optional<KeptCandidates>, 2> Kept;

// The candidates kept for context, new ones when none are.
EvaluatedCandidates& CandidatesOf(SearchInputs context) {
    auto& [latest, earlier] = Kept;
    if (earlier && earlier->context == context) {
        std::swap(latest, earlier);
    } else if (!latest || !(latest->context == context)) {
        earlier = std::move(latest);
        latest = KeptCandidates{std::move(context), std::make_unique<EvaluatedCandidates>()};
    }
    return *latest->evaluated;
}

void ForgetPreviousSearch() {
    RecentSearches = {};
    Kept = {};
}

// Whether the scan may take a hint: not on a user core or turns, nor under the temperature
// criterion (the allowed loss changes from core to core).
bool TakesHint() {
    return !Settings.UserCoreGeometry && !Settings.UserPrimaryTurns && !Settings.CoreCriterionTemp;
}

// The hint for the scan: the loss today's inputs give the design the previous search recorded
// (evaluated ahead of its turn) when that is above the allowed loss, else the allowed loss; none
// without a design below the flux limit on a core still among the candidates. A search whose
// design gets below the allowed loss stops at the first such design, not at the lowest: only what
// cannot get below the allowed loss may be left, and that suffices, whatever came before.
std::optional<float> ScanHint(EvaluatedCandidates& evaluated, const SearchOutcome* previousSearch, float allowed) {
    if (!previousSearch) return std::nullopt;
    const SearchOutcome& previous = *previousSearch;
    if (!previous.recorded || !previous.designRecorded || previous.primaryTurns < 1) return std::nullopt;
    const int lastCore = std::clamp<int>(CandidateCoreLast, 0, CandidateCoresSize - 1);
    const auto cores = CandidateCores.begin();
    const CoreBits previousCore(previous.core);
    const auto found = std::find_if(cores, cores + lastCore + 1,
                                    [&](const CoreGeometry& core) { return CoreBits(core) == previousCore; });
    if (found == cores + lastCore + 1) return std::nullopt;
    const CoreGeometry& core = *found;

    SetWindowShares(core.W * Transfo.WindowFactor, ComputeWindingWeights());
    const int32_t np = ComputeTurns(previous.primaryTurns - 1);
    if (np > MaxTurns) return std::nullopt;
    const CandidateDesign candidate = evaluated.Evaluate(core, np);
    const float flux = CurrentMaterial.Bdc + candidate.PeakFlux;
    const float loss = candidate.TotalLoss;
    if (!(Settings.BmaxRatio * CurrentMaterial.Bsat > flux)) return std::nullopt;
    // A loss of no number compares false: the allowed loss.
    return loss >= allowed ? loss : allowed;
}

// A hint when the search before gave none and the allowed loss proved too low: on every core,
// the candidate at its first turn count, and the one where its total loss would be lowest if
// the copper loss grew as the square of the turns (the core loss falls as their K2-th power);
// the lowest loss of those below the flux limit (infinity: none). A loss the scan itself never
// meets only makes it end unsure.
float ProbeHint(EvaluatedCandidates& evaluated) {
    constexpr int32_t TurnLimit = 500;  // as the scan has it
    const WindingWeights weights = ComputeWindingWeights();
    const int lastCore = std::clamp<int>(CandidateCoreLast, 0, CandidateCoresSize - 1);
    const float fluxLimit = Settings.BmaxRatio * CurrentMaterial.Bsat;
    const auto candidateAt = [&](const CoreGeometry& core, int32_t np) {
        SetWindowShares(core.W * Transfo.WindowFactor, weights);
        return EvaluatedCandidates::Elsewhere{core, WorkingTurns(np), CurrentWindowShares()};
    };
    float hint = std::numeric_limits<float>::infinity();
    const auto lowest = [&](const std::vector<EvaluatedCandidates::Elsewhere>& list) {
        const std::vector<CandidateDesign> candidates = evaluated.EvaluateAll(list);
        for (const CandidateDesign& candidate : candidates)
            if (fluxLimit > CurrentMaterial.Bdc + candidate.PeakFlux) hint = std::min(hint, candidate.TotalLoss);
        return candidates;
    };

    std::vector<EvaluatedCandidates::Elsewhere> first;
    for (int c = 0; c <= lastCore; ++c) {
        const CoreGeometry& core = CandidateCores[static_cast<std::size_t>(c)];
        const int32_t np = ComputePrimaryTurns(core.Ae, core.Le);
        if (np <= MaxTurns) first.push_back(candidateAt(core, np));
    }
    const std::vector<CandidateDesign> atFirst = lowest(first);
    std::vector<EvaluatedCandidates::Elsewhere> second;
    const double k2 = CurrentMaterial.K2;
    for (std::size_t i = 0; i < first.size(); ++i) {
        const double coreLoss = atFirst[i].CoreLoss;
        const double copperLoss = atFirst[i].WindingLoss;
        // n^(k2 + 2) = k2 x coreLoss x n0^k2 / (2 x copperLoss / n0^2)
        const double ratio = k2 * coreLoss / (2.0 * copperLoss);
        const double n = first[i].turns.Primary * std::pow(ratio, 1.0 / (k2 + 2.0));
        if (!(n > first[i].turns.Primary + 1.0)) continue;  // also no number
        const int32_t np = ComputeTurns(static_cast<int32_t>(std::min<double>(n, TurnLimit)) - 1);
        if (np <= MaxTurns) second.push_back(candidateAt(first[i].core, np));
    }
    lowest(second);
    return hint;
}

// The hint after a scan on hint that ended unsure, having recorded a design that loses recorded
// (infinity: none below the flux limit). What it recorded is a close hint when near its own;
// otherwise the scan left most cores on its hint and recorded early, far above the loss the
// search finds, and the hint grows by steps. After a few hints none is.
float NextHint(float hint, float recorded, int scan) {
    constexpr std::array<float, 5> growth{1.05f, 1.05f, 1.15f, 1.4f, 2.0f};
    if (scan >= static_cast<int>(growth.size())) return std::numeric_limits<float>::infinity();
    if (recorded <= 1.5f * hint) return recorded;
    return std::min(recorded, hint * growth[static_cast<std::size_t>(scan)]);
}

// DesignTransformer(P)'s search, on the hint of what the search before it left (null: none) and with
// the candidates evaluated already in the same context: what it leaves, with the state left as it
// was.
SearchOutcome Search(float P, const SearchOutcome* previous, EvaluatedCandidates& evaluated) {
    // Everything the search may change, put back after the evaluation ahead, after a scan on its
    // hint that does not count, and at the end.
    const SearchOutcome before = TakeOutcome(true, true);
    CoreWalks walks;
    constexpr float none = std::numeric_limits<float>::infinity();
    // As the scan works it out.
    const float allowed = Transfo.CoreLossShare * P;
    std::optional<float> known;
    if (TakesHint()) {
        known = ScanHint(evaluated, previous, allowed);
        LeaveOutcome(before);
    }
    float hint = TakesHint() ? known.value_or(allowed) : none;
    // A scan that ends unsure tells a closer hint than none (NextHint). Each hint is above the one
    // before; the candidates evaluated and the bounds worked out on the way are kept.
    for (int scan = 0;; ++scan) {
        const ScanEnd end = ScanCores(P, evaluated, walks, hint);
        if (end.done) break;
        LeaveOutcome(before);
        if (scan == 0 && !known) {
            const float probe = ProbeHint(evaluated);
            LeaveOutcome(before);
            hint = std::min(end.recorded, probe > hint ? probe : none);
        } else {
            hint = NextHint(hint, end.recorded, scan);
        }
    }
    const SearchOutcome outcome = TakeOutcome(DesignEvaluations > 0, LastSearchRecorded);
    LeaveOutcome(before);
    return outcome;
}

// DesignTransformer(P) on the present inputs, or what the search before it left when it read the
// same: either way the state gets its outcome here.
void SearchTransformer() {
    SearchInputs inputs = ReadSearchInputs();
    auto& [latest, earlier] = RecentSearches;
    if (earlier && earlier->inputs == inputs) {
        std::swap(latest, earlier);
    } else if (!latest || !(latest->inputs == inputs)) {
        EvaluatedCandidates& evaluated = CandidatesOf(EvaluationContext(inputs));
        SearchOutcome outcome = Search(Transfo.InputPower, latest ? &latest->outcome : nullptr, evaluated);
        earlier = std::move(latest);
        latest = LastSearch{std::move(inputs), std::move(outcome)};
        ++SearchesRun;
    }
    LeaveOutcome(latest->outcome);
}

}  // namespace

void ComputeTransformer() {
    SelectCoreMaterial(InputStage.SwitchingFrequency);
    SearchTransformer();
    ComputeAirGap();
    ApplyRecordedDesign();
}

}  // namespace zorvic
