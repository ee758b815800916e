#pragma once
// A transformer search's walk along the turn counts of one core: the chain of turn counts it
// tries, the bound that says when none left on the core can win, and the candidates it has
// evaluated. Used by the search alone.

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ComputeTransfo.h"
#include "CopperLossCeiling.h"
#include "Optimum.h"
#include "Variables.h"

namespace zorvic {

// Puts back the working turns and the synthetic-wire flag when it goes.
class KeepWorkingTurns {
public:
    KeepWorkingTurns() = default;
    KeepWorkingTurns(const KeepWorkingTurns&) = delete;
    KeepWorkingTurns& operator=(const KeepWorkingTurns&) = delete;
    ~KeepWorkingTurns() {
        WorkAuxTurns = aux_;
        WorkOutputTurns = outputs_;
        SyntheticWireUsed = synthetic_;
    }

private:
    int32_t aux_ = WorkAuxTurns;
    std::array<int32_t, OutputCount> outputs_ = WorkOutputTurns;
    bool synthetic_ = SyntheticWireUsed;
};

// The turn counts the scan tries on one core from the first it is asked about, each with its
// working turns: each turn count's successor is fixed (ComputeTurns of it), up to the turn limit.
class TurnChain {
public:
    explicit TurnChain(int32_t turnLimit) : turnLimit_(turnLimit) {}

    // The index of primaryTurns with the present working turns, the chain starting there when
    // it is empty; size() when it is not on the chain.
    std::size_t Find(int32_t primaryTurns) {
        const CandidateTurns now = WorkingTurns(primaryTurns);
        if (turns_.empty()) {
            turns_.reserve(16);
            turns_.push_back(now);
        }
        while (turns_.back().Primary < primaryTurns && Extend()) {
        }
        // The scan asks in the chain's order: look from the last turn count found.
        std::size_t i = cursor_ < turns_.size() && turns_[cursor_].Primary <= primaryTurns ? cursor_ : 0;
        while (i < turns_.size() && turns_[i].Primary < primaryTurns) ++i;
        if (i == turns_.size() || !(turns_[i] == now)) return turns_.size();
        cursor_ = i;
        return i;
    }

    // Whether the chain has an i-th turn count (worked out when first asked).
    bool Has(std::size_t i) {
        while (turns_.size() <= i)
            if (!Extend()) return false;
        return true;
    }

    const CandidateTurns& operator[](std::size_t i) const { return turns_[i]; }
    std::size_t size() const { return turns_.size(); }

private:
    // Adds the next turn count; false past the turn limit.
    bool Extend() {
        if (ended_ || turns_.empty()) return false;
        const KeepWorkingTurns keep;
        const CandidateTurns& last = turns_.back();
        WorkAuxTurns = last.Aux;
        WorkOutputTurns = last.Outputs;
        const int32_t next = ComputeTurns(last.Primary);
        ended_ = next > turnLimit_;
        if (!ended_) turns_.push_back(WorkingTurns(next));
        return !ended_;
    }

    int32_t turnLimit_;
    std::vector<CandidateTurns> turns_;
    std::size_t cursor_ = 0;
    bool ended_ = false;
};

// Whether every candidate left on one core loses more than a given loss: the core loss plus the
// copper floor of each turn count the scan would still try, up to the turn limit, is above it.
// The scan asks at each turn count it reaches, so each turn count's bound is worked out once per
// core, however often the scan asks. WorkAuxTurns, WorkOutputTurns and SyntheticWireUsed are
// left as they were.
class RemainingTurnsBound {
public:
    RemainingTurnsBound(const CopperLossFloor& floor, const CoreGeometry& core, TurnChain& chain, int32_t turnLimit)
        : floor_(floor), core_(core), chain_(chain), turnLimit_(turnLimit), shares_(CurrentWindowShares()) {}

    // True when each candidate from primaryTurns (with the working turns of the moment) on loses
    // more than best.
    bool CannotWin(int32_t primaryTurns, double best) {
        const std::size_t first = chain_.Find(primaryTurns);
        // The last turn count's floor, once known, settles most questions of a long walk first.
        if (first < chain_.size() && floorAtTheEnd_ && !Above(*floorAtTheEnd_, best)) return false;
        // With every winding counted the floor is only higher: most turn counts of most designs
        // stop here, before their bound is worked out.
        constexpr double everyWinding = -std::numeric_limits<double>::infinity();
        if (!Known(first) &&
            !Above(Bound(primaryTurns, floor_.At(primaryTurns, WorkAuxTurns, WorkOutputTurns, everyWinding)), best))
            return false;
        if (first == chain_.size()) return CannotWinUncached(primaryTurns, best);
        // The scan asks along the chain with a best that never grows, so a turn count found above
        // one best stays above the next: the search for one that is not goes on from the last.
        if (best > lastBest_ || first < lastFirst_) notAbove_ = 0;
        lastBest_ = best;
        lastFirst_ = first;
        std::size_t i = std::max(first, notAbove_);
        // The bounds worked out already, and a few more one by one, settle most questions; once a
        // far turn count has settled one, it is asked before any more.
        const std::size_t few = endSettled_ ? 0 : 4;
        for (const std::size_t end = i + few; chain_.Has(i) && (Known(i) || i < end); ++i)
            if (!Above(Value(i), best)) return NotAboveAt(i);
        if (!chain_.Has(i)) return AllAbove();
        notAbove_ = i;
        // The later a turn count, the lower its core loss: a walk that goes on mostly has one far
        // on below best already by the floor with every winding counted, without the bounds on
        // the way.
        if (FarOnNotAbove(best)) {
            endSettled_ = true;
            return false;
        }
        if (CoreLossAloneAbove(i, best)) return AllAbove();
        for (; chain_.Has(i); ++i)
            if (!Above(Value(i), best)) return NotAboveAt(i);
        return AllAbove();
    }

    // The total of the chain's i-th candidate lies from Floor(i) to Ceiling(i): both worked out
    // without evaluating it.
    double Floor(std::size_t i) { return Value(i); }
    double Ceiling(std::size_t i, const CopperLossCeiling& ceiling) {
        // The candidate's total is a float sum of its core and copper losses.
        return (static_cast<double>(CoreLoss(i)) + CopperCeiling(i, ceiling)) * (1 + 1e-6);
    }
    // The chain's i-th candidate's core loss, as it computes it, and a ceiling over its copper
    // loss.
    float CoreLoss(std::size_t i) const { return CoreLossAt(core_, PeakFluxAt(core_, chain_[i].Primary)); }
    double CopperCeiling(std::size_t i, const CopperLossCeiling& ceiling) {
        Value(i);
        return ceiling.At(core_, chain_[i], allocated_[i]);
    }

    // The chain index of primaryTurns (with the working turns of the moment) and the first index
    // from it on whose bound is not above best (the chain's size when none is); the chain's size
    // for both when primaryTurns is not on the chain.
    std::pair<std::size_t, std::size_t> FirstNotAbove(int32_t primaryTurns, double best) {
        const std::size_t first = chain_.Find(primaryTurns);
        if (first == chain_.size()) return {first, first};
        // With a best no higher than the last one asked, every turn count up to the answer then
        // is above this best too.
        std::size_t i = best <= firstBest_ && first >= firstFrom_ ? std::max(first, firstFound_) : first;
        // The copper floor is never below zero: a core loss alone above best settles a turn count
        // without its bound.
        const auto coreAloneAbove = [&](std::size_t k) {
            return Above(static_cast<double>(CoreLoss(k)) * (1.0 - 1e-3), best);
        };
        while (chain_.Has(i) && (Known(i) ? Above(Value(i), best) : coreAloneAbove(i) || Above(Value(i), best))) ++i;
        i = std::min(i, chain_.size());
        firstBest_ = best;
        firstFrom_ = first;
        firstFound_ = i;
        return {first, i};
    }

private:
    // The candidate's total is its core loss, as it computes it, plus its copper loss; 1e-3
    // covers the float roundings of the copper loss and of the sum. No number is never above.
    static bool Above(double bound, double best) { return bound > best; }
    double Bound(int32_t np, double copperFloor) const {
        const auto coreLoss = static_cast<double>(CoreLossAt(core_, PeakFluxAt(core_, np)));
        return (coreLoss + copperFloor) * (1.0 - 1e-3);
    }

    bool Known(std::size_t i) const { return i < bounds_.size() && bounds_[i]; }
    bool NotAboveAt(std::size_t i) {
        notAbove_ = i;
        return false;
    }
    bool AllAbove() {
        notAbove_ = chain_.size();
        return true;
    }

    // Whether a far turn count of the chain is not above best by the floor with every winding
    // counted: the chain is worked out further, twice as far each time, up to its last turn
    // count, whose floor is then kept.
    bool FarOnNotAbove(double best) {
        constexpr double everyWinding = -std::numeric_limits<double>::infinity();
        while (!floorAtTheEnd_) {
            const bool end = !chain_.Has(chain_.size() - 1 + reach_);
            reach_ *= 2;
            const CandidateTurns& t = chain_[chain_.size() - 1];
            const double floor = Bound(t.Primary, floor_.At(t.Primary, t.Aux, t.Outputs, everyWinding));
            if (end) floorAtTheEnd_ = floor;
            if (!Above(floor, best)) return true;
        }
        return !Above(*floorAtTheEnd_, best);
    }

    // Whether the core loss alone is above best at every turn count from the chain's i-th on
    // (worked out to its end): each bound is no less than its core loss, which falls (or grows)
    // with the turns, so that one of the two ends is the lowest; 1e-5 more covers the roundings
    // that may break that order by a unit or two. An end of no number shows nothing.
    bool CoreLossAloneAbove(std::size_t i, double best) {
        std::size_t last = i;
        while (chain_.Has(last + 1)) ++last;
        const auto above = [&](std::size_t k) {
            const auto coreLoss = static_cast<double>(CoreLossAt(core_, PeakFluxAt(core_, chain_[k].Primary)));
            return coreLoss * (1.0 - 1e-3) * (1.0 - 1e-5) > best;
        };
        return above(i) && above(last);
    }

    // The loss of the starting set of turns once allocated (AllocatedCopperLoss). It puts back
    // the state it writes.
    double AllocatedLossOf(const CandidateTurns& turns) const {
        const bool synthetic = SyntheticWireUsed;
        const float turnMetres = core_.Lm / 1000.0f;
        const float window = core_.W * Transfo.WindowFactor;
        const double allocated =
            AllocatedCopperLoss(turnMetres, window, StartingWinding(turns, shares_), Settings.WindingOptimisationType);
        SyntheticWireUsed = synthetic;
        return allocated;
    }

    // The bound of turns whose starting set loses allocated.
    double BoundOf(const CandidateTurns& turns, double allocated) const {
        return Bound(turns.Primary, floor_.At(turns.Primary, turns.Aux, turns.Outputs, allocated));
    }
    double BoundOf(const CandidateTurns& turns) const { return BoundOf(turns, AllocatedLossOf(turns)); }

    // The bound of the chain's i-th turn count, worked out when first asked.
    double Value(std::size_t i) {
        if (bounds_.size() <= i) {
            bounds_.resize(std::max(i + 1, 2 * bounds_.size()));
            allocated_.resize(bounds_.size());
        }
        if (!bounds_[i]) {
            allocated_[i] = AllocatedLossOf(chain_[i]);
            bounds_[i] = BoundOf(chain_[i], allocated_[i]);
        }
        return *bounds_[i];
    }

    // A start off the chain (not met in a scan): each turn count worked out afresh.
    bool CannotWinUncached(int32_t primaryTurns, double best) const {
        const KeepWorkingTurns keep;  // ComputeTurns writes the working turns
        bool cannot = Above(BoundOf(WorkingTurns(primaryTurns)), best);
        for (int32_t np = ComputeTurns(primaryTurns); np <= turnLimit_ && cannot; np = ComputeTurns(np))
            cannot = Above(BoundOf(WorkingTurns(np)), best);
        return cannot;
    }

    const CopperLossFloor& floor_;
    const CoreGeometry& core_;
    TurnChain& chain_;
    int32_t turnLimit_;
    WindowShares shares_;
    std::vector<std::optional<double>> bounds_;  // by chain index, worked out when first asked
    std::vector<double> allocated_;              // the starting sets' losses, with the bounds
    // The last answer of FirstNotAbove: from firstFrom_ on, the first turn count not above
    // firstBest_.
    double firstBest_ = -std::numeric_limits<double>::infinity();
    std::size_t firstFrom_ = 0;
    std::size_t firstFound_ = 0;
    std::optional<double> floorAtTheEnd_;
    std::size_t reach_ = 4;  // turn counts FarOnNotAbove works the chain out by, the next time
    bool endSettled_ = false;
    // Every turn count from the last one asked (lastFirst_) to notAbove_ (exclusive) is above
    // lastBest_.
    std::size_t notAbove_ = 0;
    std::size_t lastFirst_ = 0;
    double lastBest_ = std::numeric_limits<double>::infinity();
};

// What a search works out on one core whatever the loss it must beat: the chain of turn counts
// and their bounds. A search that scans the cores again, on another hint, finds them worked out.
// Made once the window shares of the moment are those of the core.
struct CoreWalk {
    CoreWalk(const CoreGeometry& c, int32_t turnLimit)
        : core(c), floor(core), chain(turnLimit), remaining(floor, core, chain, turnLimit) {}
    CoreWalk(const CoreWalk&) = delete;
    CoreWalk& operator=(const CoreWalk&) = delete;

    const CoreGeometry core;
    const CopperLossFloor floor;
    TurnChain chain;
    RemainingTurnsBound remaining;
};

// The walks of one search, by the core's place in the list.
class CoreWalks {
public:
    CoreWalk& Of(std::size_t place, const CoreGeometry& core, int32_t turnLimit) {
        if (walks_.size() <= place) walks_.resize(place + 1);
        auto& walk = walks_[place];
        if (!walk || !(CoreBits(walk->core) == CoreBits(core))) walk = std::make_unique<CoreWalk>(core, turnLimit);
        return *walk;
    }

    // The copper-loss ceiling of the search, worked out when first asked: a search whose walks
    // are all short never needs it.
    const CopperLossCeiling& Ceiling() {
        if (!ceiling_) ceiling_.emplace();
        return *ceiling_;
    }

private:
    std::vector<std::unique_ptr<CoreWalk>> walks_;
    std::optional<CopperLossCeiling> ceiling_;
};

// The candidates one search has evaluated. An evaluation reads of its core only Ae, Ve, Lm and W,
// and the search's other inputs hold for the whole search: the same turns on a core of the same
// numbers (one core listed under two series) give the same candidate and leave the same module
// state, which is kept with it.
class EvaluatedCandidates {
public:
    CandidateDesign Evaluate(const CoreGeometry& core, int32_t primaryTurns) {
        return Find(core, WorkingTurns(primaryTurns), CurrentWindowShares()).candidate;
    }

    // The candidate of the given turns, with the window shares of the moment.
    CandidateDesign Evaluate(const CoreGeometry& core, const CandidateTurns& turns) {
        return Find(core, turns, CurrentWindowShares()).candidate;
    }

    // A candidate on a core of its own, with the window shares of that core.
    struct Elsewhere {
        CoreGeometry core;
        CandidateTurns turns;
        WindowShares shares;
    };

    // Each candidate of the list.
    std::vector<CandidateDesign> EvaluateAll(const std::vector<Elsewhere>& list) {
        std::vector<CandidateDesign> candidates;
        candidates.reserve(list.size());
        for (const Elsewhere& one : list) candidates.push_back(Find(one.core, one.turns, one.shares).candidate);
        return candidates;
    }

private:
    struct Key {
        std::array<uint32_t, 4> core;
        CandidateTurns turns;
        bool operator==(const Key&) const = default;
    };
    static Key KeyOf(const CoreGeometry& core, const CandidateTurns& turns) {
        return {{std::bit_cast<uint32_t>(core.Ae), std::bit_cast<uint32_t>(core.Ve), std::bit_cast<uint32_t>(core.Lm),
                 std::bit_cast<uint32_t>(core.W)},
                turns};
    }
    // FNV-1a over the key's numbers: a search that tries every turn count of every core keeps
    // thousands of candidates.
    struct KeyHash {
        std::size_t operator()(const Key& key) const {
            uint64_t hash = 14695981039346656037u;
            const auto mix = [&hash](uint32_t x) {
                hash ^= x;
                hash *= 1099511628211u;
            };
            for (uint32_t x : key.core) mix(x);
            mix(static_cast<uint32_t>(key.turns.Primary));
            mix(static_cast<uint32_t>(key.turns.Aux));
            for (int32_t x : key.turns.Outputs) mix(static_cast<uint32_t>(x));
            return static_cast<std::size_t>(hash);
        }
    };
    // A candidate and the state its evaluation leaves.
    struct Known {
        CandidateDesign candidate;
        bool synthetic = false;
        OptimiserState optimiser;
    };

    // The candidate, evaluated now when it is not known; either way the state is the one its
    // evaluation leaves.
    const Known& Find(const CoreGeometry& core, const CandidateTurns& turns, const WindowShares& shares) {
        const auto [found, added] = known_.try_emplace(KeyOf(core, turns));
        Known& known = found->second;
        if (added) {
            known.candidate = EvaluateCandidate(core, turns, shares);
            known.synthetic = SyntheticWireUsed;
            known.optimiser = OptimiserState::Now();
        } else {
            SyntheticWireUsed = known.synthetic;
            known.optimiser.Restore();
        }
        return known;
    }

    std::unordered_map<Key, Known, KeyHash> known_;
};

}  // namespace zorvic
