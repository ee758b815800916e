#pragma once
// The rules of the transformer window's number boxes: each box shows a design value in its own
// unit (percent, millihenries, picofarads) or a count. And the choices that window and its core
// material and core geometry windows edit, on a copy that reaches the design only on Apply or OK.

#include <array>
#include <cstdint>
#include <string>

#include "BoxRules.h"
#include "Components.h"

namespace zorvic {

enum class TransfoBox { BsatMargin, Leakage, Lprimary, Cpri, Nmax, PdissCore, TempCore, WindowFactor, Npri };
const BoxRule& RuleOf(TransfoBox box);

// The transformer's targets and options, the ferrite grade and the core geometry with the
// candidate cores, as the design holds them.
struct TransfoChoices {
    // The transformer window's boxes, check boxes and options.
    bool UserPrimaryInductance = false;
    float Lprimary = 0;      // H
    float LeakageRatio = 0;  // fraction of Lprimary
    float Cpri = 0;          // F
    float CoreLossShare = 0;
    float MaxDeltaT = 0;  // K
    bool CoreCriterionTemp = true;
    int16_t WindingOptimisationType = 0;
    bool FixedDiameter = false;
    int16_t ParallelWireMax = 0;
    bool UserPrimaryTurns = false;
    int16_t PrimaryTurns = 0;
    float BmaxRatio = 0;
    float WindowFactor = 0;
    // The core material window.
    bool UserCoreMaterial = false;
    CoreMaterial Material;
    std::string Supplier;
    // The core geometry window.
    bool UserCoreGeometry = false;
    bool CustomCoreMode = false;
    std::string GeometryListType;
    CoreGeometry Core;
    std::array<CoreGeometry, CandidateCoresSize> Candidates{};
    int16_t CandidateLast = 0;

    bool operator==(const TransfoChoices&) const = default;
};

TransfoChoices LoadTransfoChoices();
// Writes the choices into the design; true when that changed it.
bool StoreTransfoChoices(const TransfoChoices& choices);
// The choices of a window whose design went from `before` to `now` while it held `edited`: what
// the user changed since `before` stays (a core or ferrite pick, or the winding style, as a
// whole), everything else follows the design.
TransfoChoices FollowDesign(const TransfoChoices& edited, const TransfoChoices& before, const TransfoChoices& now);

}  // namespace zorvic
