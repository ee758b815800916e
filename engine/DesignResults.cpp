/*
 * Copies the engine's global design state into a DesignResults value and writes such a value back
 * into those globals. CaptureDesignResults takes the records, the best values the search found,
 * the working turns, the optimiser state and the maximum duty. StartFromDesignResults writes them
 * back, but keeps each record's inputs through TakeComputed and leaves a user-defined core
 * geometry or material as it was. One optional snapshot is held for the whole file and is read and
 * set through the last two functions.
 */
#include "DesignResults.h"

#include <cstddef>
#include <utility>

#include "ComputeTransfo.h"
#include "FieldTable.h"
#include "OutputStage.h"

namespace zorvic {

namespace {

// Empty until SetStartingResults stores a snapshot.
std::optional<DesignResults> Starting;

// Copies only the chip's computed losses, supply current, temperatures, the values of its
// oscillator and supply parts, and the auxiliary diode's name. The rest of CurrentChip, such as
// Name and Vdmax, stays as it was.
void StartChipFrom(const ChipRecord& from) {
    ChipRecord& chip = CurrentChip;
    chip.SupplyCurrent = from.SupplyCurrent;
    chip.LossConduction = from.LossConduction;
    chip.LossBias = from.LossBias;
    chip.LossSwitching = from.LossSwitching;
    chip.OscResistor.Value = from.OscResistor.Value;
    chip.OscCapacitor.Value = from.OscCapacitor.Value;
    chip.SupplyCapacitor.Value = from.SupplyCapacitor.Value;
    chip.SupplyCapacitor2.Value = from.SupplyCapacitor2.Value;
    chip.AuxDiode.Name = from.AuxDiode.Name;
    chip.Tj = from.Tj;
    chip.OverTemperature = from.OverTemperature;
}

}  // namespace

// Only the globals listed here travel with the snapshot. A global added here must also be written
// back in StartFromDesignResults, or a restored start will not see it.
DesignResults CaptureDesignResults() {
    DesignResults r;
    r.records = DesignRecords::Now();
    r.coreSupplier = CoreSupplier;
    r.bestPrimaryTurns = BestPrimaryTurns;
    r.bestAuxTurns = BestAuxTurns;
    r.bestOutputTurns = BestOutputTurns;
    r.bestPrimaryWire = BestPrimaryWire;
    r.bestAuxWire = BestAuxWire;
    r.bestOutputWires = BestOutputWires;
    r.bestCoreLoss = BestCoreLoss;
    r.bestWindingLoss = BestWindingLoss;
    r.bestTotalLoss = BestTotalLoss;
    r.bestFlux = BestFlux;
    r.lowestFlux = LowestFlux;
    r.skinDepth = SkinDepth;
    r.syntheticWireUsed = SyntheticWireUsed;
    r.workAuxTurns = WorkAuxTurns;
    r.workOutputTurns = WorkOutputTurns;
    r.designEvaluations = DesignEvaluations;
    r.lastSearchRecorded = LastSearchRecorded;
    r.optimiser = OptimiserState::Now();
    r.dutyMax = DutyMax;
    return r;
}

void StartFromDesignResults(const DesignResults& r) {
    // The inputs of each record are those its field table names.
    TakeComputed(Settings, r.records.settings);
    TakeComputed(OperatingPoint, r.records.operating);
    TakeComputed(Regulation, r.records.regulation);
    TakeComputed(Transfo, r.records.transfo);
    TakeComputed(Clamper, r.records.clamper);
    TakeComputed(InputStage, r.records.input);
    TakeComputed(Control, r.records.control);
    // The loop runs to Outputs.size(), so the snapshot must hold at least that many output
    // records. Passing i lets a field that is kept only while its output has a user-defined diode
    // be judged for that output alone.
    for (std::size_t i = 0; i < Outputs.size(); ++i) TakeComputed(Outputs[i], r.records.outputs[i], i);
    StartChipFrom(r.records.chip);
    // A user-defined geometry is kept; otherwise the snapshot's core replaces it. The supplier
    // belongs with the material, so it is restored only when the material is.
    if (!Settings.UserCoreGeometry) CurrentCore = r.records.core;
    if (!Settings.UserCoreMaterial) {
        CurrentMaterial = r.records.material;
        CoreSupplier = r.coreSupplier;
    }

    BestPrimaryTurns = r.bestPrimaryTurns;
    BestAuxTurns = r.bestAuxTurns;
    BestOutputTurns = r.bestOutputTurns;
    BestPrimaryWire = r.bestPrimaryWire;
    BestAuxWire = r.bestAuxWire;
    BestOutputWires = r.bestOutputWires;
    BestCoreLoss = r.bestCoreLoss;
    BestWindingLoss = r.bestWindingLoss;
    BestTotalLoss = r.bestTotalLoss;
    BestFlux = r.bestFlux;
    LowestFlux = r.lowestFlux;
    SkinDepth = r.skinDepth;
    SyntheticWireUsed = r.syntheticWireUsed;
    WorkAuxTurns = r.workAuxTurns;
    WorkOutputTurns = r.workOutputTurns;
    DesignEvaluations = r.designEvaluations;
    LastSearchRecorded = r.lastSearchRecorded;
    r.optimiser.Restore();
    DutyMax = r.dutyMax;
}

const std::optional<DesignResults>& StartingResults() { return Starting; }

// Passing std::nullopt clears the held snapshot.
void SetStartingResults(std::optional<DesignResults> results) { Starting = std::move(results); }

}  // namespace zorvic
