#pragma once
// The transformer search as the design loop states it, with no bound, hint, memory or evaluation
// kept: every core from small to large and every turn count from the minimum up, each candidate
// evaluated afresh, until the loop's own ends. Only the guards the engine adds to the loop are
// kept (no turn count a winding cannot hold, a user core of blank dimensions stands aside for the
// candidates). The engine's search must record exactly the design this one records.

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>

#include "ComputeTransfo.h"
#include "TransfoFigures.h"
#include "Variables.h"

namespace reference {

// DesignTransformer(P), literally; true when a design below the flux limit was recorded.
inline bool DesignTransformer(float P) {
    using namespace zorvic;
    constexpr float Nothing = 1e10f;
    constexpr float LaterCore = 10000.0f;
    constexpr int32_t TurnLimit = 500;
    BestTotalLoss = Nothing;
    float previousTotal = Nothing;
    LowestFlux = Nothing;
    const WindingWeights weights = ComputeWindingWeights();
    const bool userCore = Settings.UserCoreGeometry && CoreUsable(CurrentCore);
    const bool userTurns = Settings.UserPrimaryTurns;
    const int lastCore = userCore ? 0 : std::clamp<int>(CandidateCoreLast, 0, CandidateCoresSize - 1);
    const float fluxLimit = Settings.BmaxRatio * CurrentMaterial.Bsat;
    bool validFound = false;
    bool stop = false;
    float allowed = 0;
    for (int c = 0; c <= lastCore && !stop; ++c) {
        const CoreGeometry core = userCore ? CurrentCore : CandidateCores[static_cast<std::size_t>(c)];
        if (Settings.CoreCriterionTemp) {
            allowed = static_cast<float>(CoreMaxLoss(Transfo.MaxDeltaT, core));
            BestTotalLoss = Nothing;
            previousTotal = Nothing;
        } else {
            allowed = Transfo.CoreLossShare * P;
        }
        SetWindowShares(core.W * Transfo.WindowFactor, weights);
        bool falling = false;
        for (int32_t np = ComputePrimaryTurns(core.Ae, core.Le); np <= MaxTurns;) {
            const CandidateDesign candidate = EvaluateCandidate(core, np);
            const float total = candidate.TotalLoss;
            if (previousTotal != LaterCore && previousTotal > total) falling = true;
            const float flux = CurrentMaterial.Bdc + candidate.PeakFlux;
            bool newLow = false;
            if (flux < LowestFlux) {
                newLow = true;
                LowestFlux = flux;
            }
            const bool acceptable = fluxLimit > flux || (userCore && userTurns);
            if (acceptable && total < BestTotalLoss) {
                RecordCandidate(candidate, core);
                validFound = true;
            } else if (!acceptable && newLow && !validFound) {
                RecordCandidate(candidate, core);
            }
            if (BestTotalLoss < allowed || userCore || userTurns) stop = true;
            const int32_t next = ComputeTurns(np);
            const bool bothAbove = candidate.CoreLoss > BestTotalLoss && candidate.WindingLoss > BestTotalLoss;
            if (stop || next > TurnLimit || (falling && previousTotal < total) || bothAbove) break;
            previousTotal = total;
            np = next;
        }
        previousTotal = LaterCore;
    }
    Settings.DesignWithinLoss = BestTotalLoss < allowed;
    Settings.DesignFound = stop;
    Transfo.DesignRecorded = validFound;
    return validFound;
}

// ComputeTransformer with the search above.
inline void ComputeTransformer() {
    using namespace zorvic;
    SelectCoreMaterial(InputStage.SwitchingFrequency);
    DesignTransformer(Transfo.InputPower);
    ComputeAirGap();
    ApplyRecordedDesign();
}

// The design a search leaves, numbers as bits.
struct SearchRecord {
    std::string core;
    std::array<int16_t, 2 + zorvic::OutputCount> turns{};
    std::array<zorvic::WireBits, 2 + zorvic::OutputCount> wires{};
    std::array<uint32_t, 4> losses{};  // core, winding, total, flux
    bool withinLoss = false, found = false, recorded = false;

    static SearchRecord Now() {
        using namespace zorvic;
        SearchRecord r;
        r.core = CurrentCore.Name + " " + CurrentCore.Series;
        r.turns[0] = BestPrimaryTurns;
        r.turns[1] = BestAuxTurns;
        r.wires[0] = WireBits(BestPrimaryWire);
        r.wires[1] = WireBits(BestAuxWire);
        for (std::size_t i = 0; i < BestOutputTurns.size(); ++i) {
            r.turns[2 + i] = BestOutputTurns[i];
            r.wires[2 + i] = WireBits(BestOutputWires[i]);
        }
        r.losses = {std::bit_cast<uint32_t>(BestCoreLoss), std::bit_cast<uint32_t>(BestWindingLoss),
                    std::bit_cast<uint32_t>(BestTotalLoss), std::bit_cast<uint32_t>(BestFlux)};
        r.withinLoss = Settings.DesignWithinLoss;
        r.found = Settings.DesignFound;
        r.recorded = Transfo.DesignRecorded;
        return r;
    }
    bool operator==(const SearchRecord&) const = default;
};

inline void PrintTo(const SearchRecord& r, std::ostream* out) {
    *out << r.core << " turns " << r.turns[0] << "/" << r.turns[1] << "/" << r.turns[2] << " loss "
         << std::bit_cast<float>(r.losses[2]) << (r.recorded ? " recorded" : "") << (r.found ? " found" : "")
         << (r.withinLoss ? " within" : "");
}

// Whether the engine's last search left what the search above leaves on the design state of the
// moment, which must be that the engine's last search read. Leaves the reference's design.
inline bool SameAsReference(SearchRecord& engine, SearchRecord& ref) {
    engine = SearchRecord::Now();
    ComputeTransformer();
    ref = SearchRecord::Now();
    return engine == ref;
}

}  // namespace reference
