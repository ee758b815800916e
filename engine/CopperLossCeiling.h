#pragma once
// A ceiling over the copper loss of a candidate of the transformer search, known before its
// winding is optimised: with the floor under it (CopperLossFloor), it tells the search that the
// total of one candidate is below that of the one before it without evaluating either.

#include <array>
#include <cstdint>

#include "ComputeTransfo.h"
#include "Optimum.h"

namespace zorvic {

// The optimised set of a candidate loses no more than its starting set (AllocatedCopperLoss), as
// the optimiser computes losses: each winding's term N x length x I^2 x R(d) / strands, R by the
// magnet-wire formula. The candidate's copper loss takes instead the table wire SelectWire gives
// for each diameter, with the strand count rounded (CInt): at most 1.5 times the strands' loss for
// the rounding (1 on single wires), and at most the largest ratio of the chosen wire's resistance
// to the formula's over every diameter, worked out once from the wire table. Two ends of the
// diameters have no such ratio: beyond the thickest wire the chosen wire is the thickest, which
// loses at most N x length x I^2 x its resistance on one strand; and strands so thin that their
// winding alone would lose more than the starting set never come out of the optimiser.
class CopperLossCeiling {
public:
    // For the wire table, switching frequency, currents, kind of winding and strand limit of the
    // moment. It gives no ceiling (At is infinite) when a current is no number or the table's
    // areas do not fall from the thickest wire to the thinnest.
    CopperLossCeiling();

    // W, the ceiling for the candidate of turns on core whose starting set loses allocatedLoss;
    // infinity when there is none.
    double At(const CoreGeometry& core, const CandidateTurns& turns, double allocatedLoss) const;

    // The largest ratio of a chosen wire's resistance to the formula's, times the rounding's
    // factor (infinity when there is none).
    double Factor() const { return factor_; }

private:
    double factor_ = 0;
    double thickest_ = 0;   // ohm/m, the thickest table wire with the skin effect
    double thinLimit_ = 0;  // ohm/m, the formula's resistance of the thinnest strand looked at
    double strandsMax_ = 1;
    std::array<double, WindingCount> current_{};
};

}  // namespace zorvic
