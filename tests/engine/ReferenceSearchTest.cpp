// The engine's transformer search, with its bounds, hints and memory of the searches before it,
// records exactly the design of the search as the design loop states it: on a sample of the
// design sweep, on the slowest kinds of design, and on random variations of the sweep over what
// the search reads, each as computed, after the clamp button is clicked (the search then starts
// on what the one before it left) and after edits that keep the candidates it evaluated. tests/sweep/sweep.sh reference runs the same check
// over the whole sweep and random designs.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include "ComputeDesign.h"
#include "ComputeTransfo.h"
#include "DefaultDesignTest.h"
#include "DesignCommands.h"
#include "DesignSweep.h"
#include "DesignWarningHost.h"
#include "Optimum.h"
#include "ReferenceSearch.h"
#include "SampleDesigns.h"
#include "Variables.h"

using namespace zorvic;

namespace {

class ReferenceSearchTest : public DefaultDesignTest<DesignWarningHost> {
protected:
    // Computes the design as it stands, after a click of the clamp button, and after edits that
    // leave every candidate's evaluation as it was (half the loss share, the other criterion),
    // and compares each refining pass's search with the reference.
    void ExpectReferenceDesign(const std::string& name) {
        ComputeDesign();
        Expect(name);
        ToggleClamper();
        ComputeDesign();
        Expect(name + ", clamp clicked");
        Transfo.CoreLossShare /= 2;
        ComputeDesign();
        Expect(name + ", half the loss share");
        Settings.CoreCriterionTemp = !Settings.CoreCriterionTemp;
        ComputeDesign();
        Expect(name + ", other criterion");
        ++designs;
    }

    static void Expect(const std::string& name) {
        // Found among the searches remembered: the inputs are those of the last search.
        const int32_t searches = SearchesRun;
        ComputeTransformer();
        ASSERT_EQ(SearchesRun, searches) << name;
        reference::SearchRecord engine, ref;
        reference::SameAsReference(engine, ref);
        EXPECT_EQ(engine, ref) << name;
    }

    int designs = 0;
};

// A fresh start-up design for each design of a sequence.
void Fresh() {
    ResetDesignState();
    ApplyDesignDefaults();
}

}  // namespace

TEST_F(ReferenceSearchTest, SweepSampleAndSlowestKinds) {
    const std::vector<sweep::SweepDesign> all = sweep::DesignSweep();
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Every winding kind and criterion, and a tenth of the grid.
        if (!all[i].WindingKind && i % 10 != 0) continue;
        Fresh();
        sweep::ApplySweepDesign(all[i]);
        ExpectReferenceDesign(all[i].Name);
    }
    for (const auto& [name, make] : {std::pair{"never within loss", &sample_designs::NeverWithinLossDesign},
                                     std::pair{"many short walks", &sample_designs::ManyShortWalksDesign},
                                     std::pair{"no number loss", &sample_designs::NoNumberLossDesign},
                                     std::pair{"no current outputs", &sample_designs::NoCurrentOutputsDesign},
                                     std::pair{"climbs first", &sample_designs::ClimbsFirstDesign},
                                     std::pair{"saturated, loss share", &sample_designs::SaturatedLossShareDesign}}) {
        Fresh();
        make();
        ExpectReferenceDesign(name);
    }
    EXPECT_GT(designs, 95);
}

// Sweep designs with what the search reads drawn within the editors' limits: loss share,
// temperature rise, window, flux margin, strands, winding kind, criterion, core family, and a
// quarter of them with thirty times the output current. The whole sweep and thousands of random
// designs are checked by tests/sweep/sweep.sh reference.
TEST_F(ReferenceSearchTest, RandomVariationsOfTheSweep) {
    const std::vector<sweep::SweepDesign> all = sweep::DesignSweep();
    std::mt19937 rng(35);
    const auto uniform = [&rng](double low, double high) { return std::uniform_real_distribution<>(low, high)(rng); };
    const auto logUniform = [&](double low, double high) {
        return static_cast<float>(std::exp(uniform(std::log(low), std::log(high))));
    };
    const char* const families[] = {"E", "RM", "EFD", "Other", "Any"};
    for (int n = 0; n < 120; ++n) {
        const sweep::SweepDesign& design = all[std::uniform_int_distribution<std::size_t>(0, all.size() - 1)(rng)];
        Fresh();
        sweep::ApplySweepDesign(design);
        Transfo.CoreLossShare = logUniform(1e-4, 0.1);
        Transfo.MaxDeltaT = logUniform(0.1, 100);
        Transfo.WindowFactor = static_cast<float>(uniform(0.01, 1));
        Settings.BmaxRatio = static_cast<float>(uniform(0.1, 0.99));
        Transfo.ParallelWireMax = static_cast<int16_t>(std::uniform_int_distribution<>(1, 10)(rng));
        Settings.WindingOptimisationType = static_cast<int16_t>(std::uniform_int_distribution<>(0, 2)(rng));
        Settings.CoreCriterionTemp = uniform(0, 1) < 0.5;
        Settings.GeometryListType = families[std::uniform_int_distribution<>(0, 4)(rng)];
        FilterGeometryList();
        if (uniform(0, 1) < 0.25)
            for (int i = 0; i <= Settings.AdditionalOutputs; ++i) Outputs[static_cast<std::size_t>(i)].Current *= 30;
        ExpectReferenceDesign(design.Name + " varied, " + std::to_string(n));
    }
}

// A primary inductance far too high for its current: no candidate of any core gets below the flux
// limit, and under the temperature criterion the search leaves out the walks that cannot end
// lowest (walking every core of the E list evaluates some 2,400 candidates). Among the custom
// cores the least saturating design is on the second core, whose last turn count gives more flux
// than the third's, which has too little window to walk as far; the last core's walk cannot end
// lower, but its last candidate leaves the working turns and the optimiser's state.
TEST_F(ReferenceSearchTest, SaturatedOnEveryCore) {
    using sample_designs::CustomCore;
    for (const char* family : {"E", "Custom"}) {
        Fresh();
        Settings.ACInput = false;
        UpdateDcBusVoltages();
        CurrentChip = ChipTable[4];
        Settings.AdditionalOutputs = 2;
        const float volts[] = {48.7f, 32.5f, 27.4f};
        for (std::size_t i = 0; i < 3; ++i) Outputs[i].Voltage = volts[i];
        Settings.CoreCriterionTemp = true;
        Settings.UserPrimaryInductance = true;
        Transfo.Lprimary.Value = 0.018f;
        CustomCoreList[0] = CustomCore("small", 38, 42.8f, 31.2f, 27, 1340);
        CustomCoreList[1] = CustomCore("middle", 130, 123, 420, 300, 52000);
        CustomCoreList[2] = CustomCore("narrow", 150, 147, 532, 15, 78200);
        CustomCoreList[3] = CustomCore("long", 60, 140, 150, 100, 80000);
        CustomCoreCount = 4;
        Settings.GeometryListType = family;
        FilterGeometryList();
        ComputeDesign();
        EXPECT_FALSE(Transfo.DesignRecorded) << family;
        const bool custom = std::string(family) == "Custom";
        if (custom) {
            EXPECT_EQ(Transfo.Core.Name, "middle");
        } else {
            EXPECT_LT(DesignEvaluations, 1000);
        }
        ComputeTransformer();
        const OptimiserState optimiser = OptimiserState::Now();
        const std::array<int32_t, 2> turns{WorkAuxTurns, WorkOutputTurns[0]};
        const bool synthetic = SyntheticWireUsed;
        reference::ComputeTransformer();
        EXPECT_EQ(OptimiserState::Now().turnLength, optimiser.turnLength) << family;
        EXPECT_EQ(OptimiserState::Now().iterations, optimiser.iterations) << family;
        EXPECT_EQ((std::array<int32_t, 2>{WorkAuxTurns, WorkOutputTurns[0]}), turns) << family;
        EXPECT_EQ(SyntheticWireUsed, synthetic) << family;
        ExpectReferenceDesign(std::string("saturated, ") + family);
    }
}
