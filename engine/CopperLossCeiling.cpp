#include "CopperLossCeiling.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "Components.h"
#include "Formula.h"
#include "Variables.h"

namespace zorvic {

namespace {

constexpr double None = std::numeric_limits<double>::infinity();
// mm: the thinnest strand the ratio is worked out for (the formula's resistance there is some
// 1e14 ohm/m).
constexpr double ThinnestStrand = 1e-3;

double DiameterOf(float areaIns) {
    return 2.0 * std::sqrt(static_cast<double>(areaIns) / PiDouble);
}

}  // namespace

CopperLossCeiling::CopperLossCeiling() {
    factor_ = None;
    current_[PrimaryWinding] = static_cast<double>(Transfo.IrmsMax);
    current_[AuxWinding] = static_cast<double>(CurrentChip.SupplyCurrent);
    for (int i = 0; i <= LastActiveOutput(); ++i)
        current_[static_cast<std::size_t>(OutputWinding(i))] =
            static_cast<double>(Outputs[static_cast<std::size_t>(i)].IrmsSecondary);
    for (double current : current_)
        if (!std::isfinite(current)) return;
    for (std::size_t row = 1; row < WireTable.size(); ++row)
        if (!(WireTable[row].AreaIns < WireTable[row - 1].AreaIns) || !(WireTable[row].AreaIns > 0)) return;

    const bool synthetic = SyntheticWireUsed;
    const float skin = SkinDepthAt(static_cast<float>(InputStage.SwitchingFrequency));  // as the optimiser
    const auto formula = [skin](double d) { return static_cast<double>(WireResistancePerLength(static_cast<float>(d), skin)); };
    // A diameter whose insulated area lies from one row's up to the next thicker row's gets that
    // row; the formula's resistance falls as the diameter grows, so the ratio is highest just
    // below the thicker row's diameter.
    double ratio = 0;
    for (std::size_t row = 1; row < WireTable.size(); ++row) {
        const double wire = SelectWire(WireTable[row].AreaIns, false).Rlin;
        ratio = std::max(ratio, wire / formula(DiameterOf(WireTable[row - 1].AreaIns) * (1 + 1e-6)));
    }
    // Below the thinnest row: a synthetic wire (its resistance falls as its diameter grows) or,
    // for the auxiliary winding, the thinnest row. Between two diameters the ratio is at most the
    // wire's at the smaller over the formula's at the larger. As the strand thins, the formula's
    // resistance grows as about the eighth power of the diameter's inverse and the wire's as its
    // square, so the ratio is highest just below the thinnest row: fine steps down to a third of
    // its diameter, coarse ones below.
    const double thinnestRow = SelectWire(WireTable.back().AreaIns, false).Rlin;
    double high = DiameterOf(WireTable.back().AreaIns) * (1 + 1e-6);
    for (int step = 0; high > ThinnestStrand; ++step) {
        const double low = std::max(ThinnestStrand, high / (step < 60 ? 1.02 : 2.0));
        const double wire = SelectWire(Pi / 4.0f * static_cast<float>(low * low) * (1 - 1e-6f), true).Rlin;
        ratio = std::max(ratio, std::max(wire, thinnestRow) / formula(high));
        high = low;
    }
    SyntheticWireUsed = synthetic;

    // The rounding of a strand count of 1 to 1.5 to 1 (1.5 itself rounds to 2).
    const double rounding = Settings.WindingOptimisationType == SingleWire ? 1.0 : 1.5;
    factor_ = ratio * rounding * (1 + 1e-5);
    if (!std::isfinite(factor_)) factor_ = None;
    thickest_ = static_cast<double>(SelectWire(WireTable.front().AreaIns, false).Rlin);
    SyntheticWireUsed = synthetic;
    thinLimit_ = formula(ThinnestStrand) * (1 - 1e-5);
    strandsMax_ = std::max<double>(Transfo.ParallelWireMax, 1);  // as the optimiser's limit
}

double CopperLossCeiling::At(const CoreGeometry& core, const CandidateTurns& turns, double allocatedLoss) const {
    const auto length = static_cast<double>(core.Lm / 1000.0f);  // as the candidate takes it
    if (!(factor_ < None) || !(allocatedLoss >= 0 && allocatedLoss < None) || !(length > 0 && length < None))
        return None;
    std::array<double, WindingCount> n{};
    n[PrimaryWinding] = turns.Primary;
    n[AuxWinding] = turns.Aux;
    for (int i = 0; i <= LastActiveOutput(); ++i)
        n[static_cast<std::size_t>(OutputWinding(i))] = turns.Outputs[static_cast<std::size_t>(i)];
    double thick = 0;
    for (std::size_t j = 0; j < n.size(); ++j) {
        // A winding without turns or current loses nothing, whatever its wire.
        if (n[j] == 0 || current_[j] == 0) continue;
        if (n[j] < 0) return None;
        const double load = n[j] * length * current_[j] * current_[j];
        // A strand thinner than the thinnest looked at would lose more than the starting set.
        if (!(load * thinLimit_ / strandsMax_ > allocatedLoss * (1 + 1e-6))) return None;
        thick += load;
    }
    return (factor_ * allocatedLoss + thick * thickest_) * (1 + 1e-5);
}

}  // namespace zorvic
