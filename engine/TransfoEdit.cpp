/*
 * Transformer editor support. A table of nine box rules is indexed by TransfoBox, and
 * TransfoChoices snapshots the transformer and core settings spread over Settings, Transfo and the
 * core globals. LoadTransfoChoices reads that snapshot and StoreTransfoChoices writes one back.
 * FollowDesign merges three snapshots: the design as it stands now wins, except for groups the
 * user edited since the editor's starting snapshot, which are taken from the edit.
 */
#include "TransfoEdit.h"

#include <array>
#include <cstddef>

#include "Variables.h"

namespace zorvic {

namespace {

// In the order of TransfoBox. The margin is what the flux ratio leaves below saturation; the
// primary capacitance is filled from the 64-bit product, as 1e12 is no float.
const std::array<BoxRule, 9> Rules = {{
    {.min = 1, .max = 90, .unit = "%", .pattern = "#0.0 ", .fill = "0.0", .scale = {.factor = 100, .complement = true}},
    {.min = 0.5f, .max = 10, .unit = " %", .pattern = "#0.0 ", .fill = "#0.0", .scale = {.factor = 100}},
    {.min = 0.01f, .max = 100, .unit = " mH", .pattern = "0.0# ", .fill = "0.0#", .scale = {.factor = 1000}},
    {.min = 1, .max = 1000, .unit = " pF", .pattern = "0## ", .fill = "##0", .scale = {.factor = 1e12, .wideText = true}},
    {.min = 1, .max = 10, .unit = " ", .pattern = "#0 ", .fill = "#0"},
    {.min = 0.01f, .max = 10, .unit = " %", .pattern = "#0.0 ", .fill = "#0.0", .scale = {.factor = 100}},
    {.min = 0.1f, .max = 100, .unit = " °C", .pattern = "#0.0 ", .fill = "#0.0"},
    {.min = 0.01f, .max = 1, .unit = " ", .pattern = "#0.0 ", .fill = "0.#0"},
    {.min = 1, .max = 500, .unit = " ", .pattern = "#0.0 "},
}};

}  // namespace

// The enumerator's value is the table index, so TransfoBox and the table must keep the same order
// and stay within nine entries.
const BoxRule& RuleOf(TransfoBox box) { return Rules[static_cast<std::size_t>(box)]; }

}  // namespace zorvic

namespace zorvic {

namespace {

// One group of choices the user changes together: all of it stays when any of it was changed.
template <class... Member>
void KeepEdited(TransfoChoices& result, const TransfoChoices& edited, const TransfoChoices& before, Member... members) {
    // Fold expression: if any listed member differs between edited and before, every listed member
    // is copied from edited. For example, changing only Material still takes UserCoreMaterial and
    // Supplier from the edit, keeping the group consistent.
    if (((edited.*members != before.*members) || ...)) ((result.*members = edited.*members), ...);
}

}  // namespace

// The candidate core list and its last index are copied too, so the snapshot can restore them.
TransfoChoices LoadTransfoChoices() {
    TransfoChoices c;
    c.UserPrimaryInductance = Settings.UserPrimaryInductance;
    c.Lprimary = Transfo.Lprimary.Value;
    c.LeakageRatio = Transfo.LeakageRatio;
    c.Cpri = Transfo.Cpri.Value;
    c.CoreLossShare = Transfo.CoreLossShare;
    c.MaxDeltaT = Transfo.MaxDeltaT;
    c.CoreCriterionTemp = Settings.CoreCriterionTemp;
    c.WindingOptimisationType = Settings.WindingOptimisationType;
    c.FixedDiameter = Settings.FixedDiameter;
    c.ParallelWireMax = Transfo.ParallelWireMax;
    c.UserPrimaryTurns = Settings.UserPrimaryTurns;
    c.PrimaryTurns = Transfo.PrimaryTurns;
    c.BmaxRatio = Settings.BmaxRatio;
    c.WindowFactor = Transfo.WindowFactor;
    c.UserCoreMaterial = Settings.UserCoreMaterial;
    c.Material = CurrentMaterial;
    c.Supplier = CoreSupplier;
    c.UserCoreGeometry = Settings.UserCoreGeometry;
    c.CustomCoreMode = Settings.CustomCoreMode;
    c.GeometryListType = Settings.GeometryListType;
    c.Core = CurrentCore;
    c.Candidates = CandidateCores;
    c.CandidateLast = CandidateCoreLast;
    return c;
}

bool StoreTransfoChoices(const TransfoChoices& c) {
    // Equal to what is stored now: nothing is written and false tells the caller the design did
    // not change.
    if (LoadTransfoChoices() == c) return false;
    Settings.UserPrimaryInductance = c.UserPrimaryInductance;
    Transfo.Lprimary.Value = c.Lprimary;
    Transfo.LeakageRatio = c.LeakageRatio;
    Transfo.Cpri.Value = c.Cpri;
    Transfo.CoreLossShare = c.CoreLossShare;
    Transfo.MaxDeltaT = c.MaxDeltaT;
    Settings.CoreCriterionTemp = c.CoreCriterionTemp;
    Settings.WindingOptimisationType = c.WindingOptimisationType;
    Settings.FixedDiameter = c.FixedDiameter;
    Transfo.ParallelWireMax = c.ParallelWireMax;
    Settings.UserPrimaryTurns = c.UserPrimaryTurns;
    Transfo.PrimaryTurns = c.PrimaryTurns;
    Settings.BmaxRatio = c.BmaxRatio;
    Transfo.WindowFactor = c.WindowFactor;
    Settings.UserCoreMaterial = c.UserCoreMaterial;
    CurrentMaterial = c.Material;
    CoreSupplier = c.Supplier;
    Settings.UserCoreGeometry = c.UserCoreGeometry;
    Settings.CustomCoreMode = c.CustomCoreMode;
    Settings.GeometryListType = c.GeometryListType;
    CurrentCore = c.Core;
    CandidateCores = c.Candidates;
    CandidateCoreLast = c.CandidateLast;
    return true;
}

// For example, if the user raised PrimaryTurns while a recomputation changed Lprimary, the result
// holds the edited turns and the recomputed inductance.
TransfoChoices FollowDesign(const TransfoChoices& edited, const TransfoChoices& before, const TransfoChoices& now) {
    using C = TransfoChoices;
    // Fields of any group left untouched in the editor follow the current design.
    TransfoChoices result = now;
    KeepEdited(result, edited, before, &C::UserPrimaryInductance);
    KeepEdited(result, edited, before, &C::Lprimary);
    KeepEdited(result, edited, before, &C::LeakageRatio);
    KeepEdited(result, edited, before, &C::Cpri);
    KeepEdited(result, edited, before, &C::CoreLossShare);
    KeepEdited(result, edited, before, &C::MaxDeltaT);
    KeepEdited(result, edited, before, &C::CoreCriterionTemp);
    // The fixed diameter is kept together with the optimisation type it belongs to.
    KeepEdited(result, edited, before, &C::WindingOptimisationType, &C::FixedDiameter);
    KeepEdited(result, edited, before, &C::ParallelWireMax);
    KeepEdited(result, edited, before, &C::UserPrimaryTurns);
    KeepEdited(result, edited, before, &C::PrimaryTurns);
    KeepEdited(result, edited, before, &C::BmaxRatio);
    KeepEdited(result, edited, before, &C::WindowFactor);
    KeepEdited(result, edited, before, &C::UserCoreMaterial, &C::Material, &C::Supplier);
    // Every core-geometry setting and the candidate list move as one group, so a chosen core never
    // mixes with another list.
    KeepEdited(result, edited, before, &C::UserCoreGeometry, &C::CustomCoreMode, &C::GeometryListType, &C::Core,
               &C::Candidates, &C::CandidateLast);
    return result;
}

}  // namespace zorvic
