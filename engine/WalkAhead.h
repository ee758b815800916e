#pragma once
// What a transformer search's walk along one core's turn counts can know ahead of a candidate
// before evaluating it. The candidates before the first that may count (one that may beat the
// record, or while none is recorded, one below the flux limit or less saturating than all before
// it) record nothing and stop nothing: they matter only by where the walk ends. Once its total
// has fallen, a walk ends at the first rise (or at a candidate above the record in both losses).
// So the walk is left when it surely ends among them, and goes past one of them without its
// evaluation when that one surely ends it neither way. Used by the search alone.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>

#include "ComputeTransfo.h"
#include "CopperLossCeiling.h"
#include "Optimum.h"
#include "TransformerWalk.h"
#include "Variables.h"

namespace zorvic {

// The chain index, from here on, of the first candidate that may count in a walk while no design
// below the flux limit is recorded: one below the flux limit, or one less saturating than every
// candidate before it (below lowestFlux). The chain's size when none may.
inline std::size_t FirstThatMayCount(const CoreGeometry& core, TurnChain& chain, std::size_t here, float lowestFlux,
                                     float fluxLimit) {
    std::size_t i = here;
    for (; chain.Has(i); ++i) {
        const float flux = CurrentMaterial.Bdc + PeakFluxAt(core, chain[i].Primary);
        if (flux < lowestFlux || fluxLimit > flux) return i;
    }
    return chain.size();
}

// Whether a walk at the chain's here-th candidate (here >= 1), whose total has fallen once
// already and was previousTotal at the candidate before, ends before the x-th: when the totals of
// two candidates in a row from the (here - 1)-th to the (x - 1)-th rise, the walk ends at the
// later one if nothing ended it before. Looked for from the (x - 1)-th back, where the core loss
// falls least from one turn count to the next, so that a step of the copper loss to a thinner
// wire most often outweighs it; two candidates whose totals surely fall (sureFall of the later)
// are not evaluated. The candidates evaluated stay known for the walk; the synthetic-wire flag and
// the optimiser's state are put back.
template <class SureFall>
bool WalkEndsBefore(EvaluatedCandidates& evaluated, const CoreGeometry& core, const TurnChain& chain,
                    std::size_t here, std::size_t x, float previousTotal, SureFall sureFall) {
    const bool synthetic = SyntheticWireUsed;
    const OptimiserState optimiser = OptimiserState::Now();
    bool rises = false;
    std::optional<float> later;  // the k-th total, when evaluated
    for (std::size_t k = x - 1;; --k) {
        if (sureFall(k)) {
            later.reset();
        } else {
            if (!later) later = evaluated.Evaluate(core, chain[k]).TotalLoss;
            const float earlier = k > here ? evaluated.Evaluate(core, chain[k - 1]).TotalLoss : previousTotal;
            if (earlier < *later) {
                rises = true;
                break;
            }
            later = earlier;
        }
        if (k == here) break;
    }
    SyntheticWireUsed = synthetic;
    optimiser.Restore();
    return rises;
}

// Where a walk stands before a candidate is evaluated.
struct WalkStanding {
    int32_t primaryTurns = 0;  // the candidate's, with the working turns of the moment
    float previousTotal = 0;   // the total of the candidate before it; infinity: surely above its own
    float lastCopperLoss = 0;  // of the last candidate evaluated on the core
    int evaluatedOnCore = 0;   // candidates evaluated on the core
    bool validFound = false;   // a design below the flux limit is recorded
    float beat = 0;            // the loss a candidate must beat to count, while one is recorded
    float best = 0;            // the loss both of a candidate's losses must exceed to end the walk
    float lowestFlux = 0;      // while none is recorded
    float fluxLimit = 0;
};

// What the walk does at a candidate.
enum class Ahead { Evaluate, GoPast, Leave };

// The look ahead of one core's walk, whose total has fallen once already.
class WalkAhead {
public:
    WalkAhead(CoreWalk& walk, EvaluatedCandidates& evaluated, CoreWalks& walks)
        : walk_(walk), evaluated_(evaluated), walks_(walks) {}

    Ahead At(const WalkStanding& s) {
        TurnChain& chain = walk_.chain;
        RemainingTurnsBound& remaining = walk_.remaining;
        const std::size_t here = chain.Find(s.primaryTurns);
        if (here == chain.size()) return Ahead::Evaluate;
        // The backward look for a rise is taken once for each first candidate that may count, on
        // a walk of a few candidates already (most walks end sooner, and finding that first
        // candidate may work out many bounds); going past a candidate is tried where the core
        // loss falls by more than the last copper loss to the next turn count (or the candidate
        // before was gone past): elsewhere its ceiling is mostly too high.
        const bool lookBack = here >= reaches_ && s.evaluatedOnCore >= 3;
        const bool steep = s.previousTotal == std::numeric_limits<float>::infinity() ||
                           (chain.Has(here + 1) &&
                            static_cast<double>(remaining.CoreLoss(here)) - remaining.CoreLoss(here + 1) >
                                static_cast<double>(s.lastCopperLoss));
        if (!lookBack && !steep) return Ahead::Evaluate;
        // Only a candidate that surely cannot count is looked past: while a design is recorded,
        // one whose core loss alone cannot beat it (the copper floor adds no more than a narrow
        // band, not worth its bound here).
        const bool cannotCount =
            s.validFound ? static_cast<double>(remaining.CoreLoss(here)) * (1.0 - 1e-3) > s.beat
                         : FirstThatMayCount(walk_.core, chain, here, s.lowestFlux, s.fluxLimit) > here;
        if (!cannotCount) return Ahead::Evaluate;

        const CopperLossCeiling& ceiling = walks_.Ceiling();
        // The k-th total is surely below the one before it (previousTotal at here).
        const auto sureFall = [&](std::size_t k) {
            const double before = k == here ? static_cast<double>(s.previousTotal) : remaining.Floor(k - 1);
            return remaining.Ceiling(k, ceiling) < before;
        };
        // Between a surely higher total and a surely lower one, a candidate that surely loses no
        // more than best in its core or in copper ends the walk neither way.
        const auto notBothAbove = [&](std::size_t k) {
            return remaining.CoreLoss(k) <= s.best || remaining.CopperCeiling(k, ceiling) <= s.best;
        };
        if (steep && chain.Has(here + 1) && sureFall(here) && sureFall(here + 1) && notBothAbove(here))
            return Ahead::GoPast;
        if (lookBack) {
            const std::size_t x = s.validFound ? remaining.FirstNotAbove(s.primaryTurns, s.beat).second
                                               : FirstThatMayCount(walk_.core, chain, here, s.lowestFlux, s.fluxLimit);
            if (x <= here) return Ahead::Evaluate;  // the look back needs x after here
            if (x == chain.size() || WalkEndsBefore(evaluated_, walk_.core, chain, here, x, s.previousTotal, sureFall))
                return Ahead::Leave;
            reaches_ = x;
        }
        return Ahead::Evaluate;
    }

private:
    CoreWalk& walk_;
    EvaluatedCandidates& evaluated_;
    CoreWalks& walks_;
    // No two candidates in a row before this chain index rise in total: the look back is not
    // taken again until the walk gets there.
    std::size_t reaches_ = 0;
};

}  // namespace zorvic
