#include "Optimum.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <tuple>
#include <type_traits>
#include <utility>

#include "Formula.h"
#include "Variables.h"

namespace zorvic {

float TurnLength = 0;
float OptimumSkinDepth = 0;
int16_t OptimisationType = SingleWire;
int16_t LastOutput = 0;
int16_t MaxStrands = 1;
int32_t OptimiseIterations = 0;

namespace {

// Sets are compared to the bit as whole objects: no padding between their numbers.
static_assert(sizeof(WindingSet) == 3 * WindingCount * 4);
constexpr Gradient NoGradient{};

// Primary, auxiliary and outputs 0 to LastOutput.
int ActiveWindings() {
    return OutputWinding(LastOutput) + 1;
}

// The sums over the windings run auxiliary first, then primary, then the outputs.
template <typename Visit>
void ForEachWindingAuxFirst(int lastOutput, Visit visit) {
    visit(AuxWinding);
    visit(PrimaryWinding);
    for (int i = 0; i <= lastOutput; ++i) visit(OutputWinding(i));
}

float WindingCurrent(int winding) {
    if (winding == PrimaryWinding) return Transfo.IrmsMax;
    if (winding == AuxWinding) return CurrentChip.SupplyCurrent;
    return Outputs[static_cast<std::size_t>(winding - FirstOutputWinding)].IrmsSecondary;
}

// A 64-bit value as a 32-bit float, saturating instead of leaving the float's range (a
// gradient over a nearly vanished diameter can exceed it).
float ToFloat(double x) {
    constexpr double largest = std::numeric_limits<float>::max();
    if (x > largest) return std::numeric_limits<float>::max();
    if (x < -largest) return -std::numeric_limits<float>::max();
    return static_cast<float>(x);
}

// Window area a winding takes: each strand a square of its insulated diameter. N x strands x d2,
// the square taken first.
float WindingArea(const WindingSet& set, int j) {
    const auto k = static_cast<std::size_t>(j);
    return static_cast<float>(set.Turns[k]) * set.Strands[k] * (set.Diameter[k] * set.Diameter[k]);
}

// The resistance per length of a magnet wire of insulated diameter d (mm) at skin depth `skin`
// (mm), by the formula as it is stated: 64 bits, except the bare radius, which is kept as a
// 32-bit value.
inline float ResistanceAsStated(float d, float skin) {
    // Bare diameter from the insulated one by the grade-1 insulation build (diameters in cm).
    const double x = static_cast<double>(d) / 10.0;
    const double f = 2.2467e-7 / (x * x * x) - 6.71761e-5 / (x * x) + 0.0064977 / x + 1.01156;
    // A zero diameter meets inf - inf in the factor: no copper is left but the 1e-10 cm floor.
    const double bare = std::isfinite(f) ? 10.0 * (x / f + 1e-10) : 10.0 * 1e-10;
    const auto r = static_cast<float>(bare / 2.0);
    const auto radius = static_cast<double>(r);
    double area = PiDouble * (radius * radius);
    if (r > skin) {
        const double dead = radius - static_cast<double>(skin);
        area = PiDouble * (radius * radius) - PiDouble * (dead * dead);
    }
    return static_cast<float>(0.0172 / area);  // copper, 0.0172 ohm mm2/m
}

// A count of windings or sets: an int, or Fixed<N> where the compiler may unroll the loops over
// it.
template <int N>
using Fixed = std::integral_constant<int, N>;

// Resistance of a diameter as ResistanceAsStated gives it, with one division instead of four
// before the bare radius, which is the only rounding to 32 bits on the way there: x / f is
// x^4 / (a - b x + c x^2 + e x^3). Over every diameter of 1e-5 to 100 mm the sum's terms are at
// most 5.4 times its value and the value is positive, so this quotient and the stated one each
// lie within 130 units of the 64-bit last place of the exact value. When the float nearest to
// this radius is also the nearest to every number 2^-36 around it, the stated form rounds to
// that float too: `sure` tells whether it is so and the diameter within that range. Free of
// branches, so that a loop over several diameters runs them side by side.
inline float QuickResistance(float di, float skin, bool& sure) {
    constexpr double margin = 0x1p-36;
    const double x = static_cast<double>(di) * 0.1;
    const double x2 = x * x;
    const double p = ((1.01156 * x + 0.0064977) * x - 6.71761e-5) * x + 2.2467e-7;
    const double half = 10.0 * (x2 * x2 / p + 1e-10) * 0.5;
    const auto r = static_cast<float>(half);
    const auto low = static_cast<float>(half * (1.0 - margin));
    const auto high = static_cast<float>(half * (1.0 + margin));
    const auto radius = static_cast<double>(r);
    const double whole = PiDouble * (radius * radius);
    const double dead = radius - static_cast<double>(skin);
    const double ring = PiDouble * (radius * radius) - PiDouble * (dead * dead);
    // The ring where the skin depth leaves a core without current, else the whole section,
    // chosen by bits so that there is no branch.
    const uint64_t ringMask = uint64_t{0} - static_cast<uint64_t>(r > skin);
    const double area = std::bit_cast<double>((std::bit_cast<uint64_t>(ring) & ringMask) |
                                              (std::bit_cast<uint64_t>(whole) & ~ringMask));
    // Within the range half is positive, so low <= r <= high and r is certain when low and high
    // are the same float; positive floats, and the range, compare as their bits do (a diameter
    // below the range, negative or of no number falls outside it as an unsigned difference).
    constexpr uint32_t least = std::bit_cast<uint32_t>(1e-5f);
    constexpr uint32_t most = std::bit_cast<uint32_t>(100.0f);
    sure = (static_cast<unsigned>(std::bit_cast<uint32_t>(di) - least <= most - least) &
            static_cast<unsigned>(std::bit_cast<uint32_t>(low) == std::bit_cast<uint32_t>(high))) != 0;
    return static_cast<float>(0.0172 / area);
}

// Resistance of each of n diameters (an int, or a Fixed count the loop may be unrolled for): the
// quick form for all of them in one pass, then the stated form where the quick one is not
// certain (about one diameter in a thousand).
template <typename Count>
inline void Resistances(const float* d, float* resistance, Count n, float skin) {
    bool allSure = true;
    for (int i = 0; i < n; ++i) {
        bool sure = false;
        resistance[i] = QuickResistance(d[i], skin, sure);
        allSure = allSure & sure;
    }
    if (allSure) return;
    for (int i = 0; i < n; ++i) {
        bool sure = false;
        QuickResistance(d[i], skin, sure);
        if (!sure) resistance[i] = ResistanceAsStated(d[i], skin);
    }
}

// The resistance of one diameter, as Resistances gives it.
inline float Resistance(float d, float skin) {
    float resistance = 0;
    Resistances(&d, &resistance, 1, skin);
    return resistance;
}

// The active windings in the order the sums over them run: the auxiliary winding, the primary,
// then the outputs. A line search and the gradients change only the diameters and strand counts
// of these windings, so their trials hold just those, in this order, set after set: no whole
// WindingSet is copied per trial.
struct WindingOrder {
    int count = 0;
    std::array<std::size_t, WindingCount> winding{};

    explicit WindingOrder(int lastOutput) {
        ForEachWindingAuxFirst(lastOutput, [&](int j) {
            winding[static_cast<std::size_t>(count)] = static_cast<std::size_t>(j);
            ++count;
        });
    }

    // The turns, diameters and strand counts of set's active windings, in this order.
    void Take(const WindingSet& set, float* turns, float* d, float* s) const {
        for (int k = 0; k < count; ++k) {
            const std::size_t w = winding[static_cast<std::size_t>(k)];
            turns[k] = static_cast<float>(set.Turns[w]);
            d[k] = set.Diameter[w];
            s[k] = set.Strands[w];
        }
    }

    // base with the diameters d and strand counts s in its active windings.
    WindingSet Put(const WindingSet& base, const float* d, const float* s) const {
        WindingSet set = base;
        for (int k = 0; k < count; ++k) set.Strands[winding[static_cast<std::size_t>(k)]] = s[k];
        PutDiameters(set, d);
        return set;
    }

    // The diameters d into set's active windings.
    void PutDiameters(WindingSet& set, const float* d) const {
        for (int k = 0; k < count; ++k) set.Diameter[winding[static_cast<std::size_t>(k)]] = d[k];
    }
};

// Room for the trials evaluated at once: one per winding for a gradient, four for a step.
inline constexpr int MaxTrials = WindingCount;
using TrialValues = std::array<float, MaxTrials * WindingCount>;
using WindingValues = std::array<float, WindingCount>;

// One diameter for n windings of turns and strand counts s that fills the window, as
// EqualDiameterAllocation states it; d stays when there are no turns to fill it with.
template <typename Count>
inline void FillEqually(float window, Count n, const float* turns, const float* s, float* d) {
    float strandTurns = 0;
    for (int k = 0; k < n; ++k) strandTurns += turns[k] * s[k];
    if (!(strandTurns > 0)) return;
    const float e = std::sqrt(window / strandTurns);
    for (int k = 0; k < n; ++k) d[k] = e;
}

// The diameters of n windings scaled by one factor so that they fill the window, as
// WeightedDiameterAllocation states it: N x strands x d2, the square taken first, added in the
// windings' order. turnStrands(k) is N x strands of the k-th winding, diameter(k) its diameter.
template <typename Count, typename TurnStrands, typename Diameter>
inline void ScaleToFill(float window, Count n, TurnStrands turnStrands, Diameter diameter) {
    float used = 0;
    for (int k = 0; k < n; ++k) used += turnStrands(k) * (diameter(k) * diameter(k));
    if (!(used > 0) || !std::isfinite(used)) return;  // nothing that a scale factor could fill
    const float f = std::sqrt(window / used);
    for (int k = 0; k < n; ++k) diameter(k) *= f;
}

// The k-th value of an array, for ScaleToFill.
inline auto Element(float* values) {
    return [values](int k) -> float& { return values[k]; };
}
inline auto Element(const float* values) {
    return [values](int k) { return values[k]; };
}

// The copper loss of the sets one optimisation tries, several sets at a time: the resistances
// of all their windings first, side by side (set by set, one each, where the windings share one
// diameter), then each set's terms added in the order of TotalCopperLoss, so that each total is
// the same number. Holds the turn length, the skin depth and the currents of the moment it was made, and
// the turns of the sets it is given, which are those of turnsOf.
class CopperLoss {
public:
    CopperLoss(const WindingSet& turnsOf, int lastOutput) : order_(lastOutput) {
        const auto turnLength = static_cast<double>(TurnLength);
        for (int k = 0; k < order_.count; ++k) {
            const std::size_t w = order_.winding[static_cast<std::size_t>(k)];
            const auto current = static_cast<double>(WindingCurrent(static_cast<int>(w)));
            // N x TurnLength x I2, the first products of each term.
            turnsFactor_[static_cast<std::size_t>(k)] =
                static_cast<double>(turnsOf.Turns[w]) * turnLength * (current * current);
        }
        skin_ = OptimumSkinDepth;
        mayShare_ = OptimisationType == ParallelEqualWires;
    }

    const WindingOrder& Order() const { return order_; }
    float Skin() const { return skin_; }

    double Total(const WindingSet& set) const {
        WindingValues turns, d, s;
        order_.Take(set, turns.data(), d.data(), s.data());
        double total = 0;
        Totals(d.data(), s.data(), order_.count, 1, &total);
        return total;
    }

    // totals[i] := the loss of the i-th of n sets (at most MaxTrials), whose diameters d and
    // strand counts s run in the windings' order (count windings), set after set.
    template <typename Count, typename Sets>
    void Totals(const float* d, const float* s, Count count, Sets n, double* totals) const {
        if (mayShare_) {
            SharedTotals(d, s, count, n, totals);
            return;
        }
        TrialValues resistance;
        Resistances(d, resistance.data(), count * n, skin_);
        for (int i = 0; i < n; ++i) {
            double loss = 0;
            for (int k = 0; k < count; ++k) loss += Term(k, s[i * count + k], resistance[static_cast<std::size_t>(i * count + k)]);
            totals[i] = loss;
        }
    }

    // N x TurnLength x I2 x R / strands of the k-th winding.
    double Term(int k, float strands, float resistance) const {
        const double term = turnsFactor_[static_cast<std::size_t>(k)] * static_cast<double>(resistance);
        // A division by one gives the dividend to the bit: most windings keep a single strand.
        const auto n = static_cast<double>(strands);
        return n == 1.0 ? term : term / n;
    }

private:
    // Totals for the kind whose windings share one diameter: Resistances gives equal diameters
    // equal values, so such a set needs one.
    template <typename Count>
    void SharedTotals(const float* d, const float* s, Count count, int n, double* totals) const {
        for (int i = 0; i < n; ++i) {
            const float* di = d + i * count;
            const float* si = s + i * count;
            bool same = true;
            for (int k = 1; k < count; ++k)
                same = same & (std::bit_cast<uint32_t>(di[k]) == std::bit_cast<uint32_t>(di[0]));
            WindingValues resistance;
            if (same) {
                Resistances(di, resistance.data(), Fixed<1>{}, skin_);
                resistance.fill(resistance[0]);
            } else {
                Resistances(di, resistance.data(), count, skin_);
            }
            double loss = 0;
            for (int k = 0; k < count; ++k) loss += Term(k, si[k], resistance[static_cast<std::size_t>(k)]);
            totals[i] = loss;
        }
    }

    WindingOrder order_;
    std::array<double, WindingCount> turnsFactor_{};
    float skin_ = 0;
    bool mayShare_ = false;
};

// The float value of each gradient component, as a step along it takes it.
WindingValues FloatComponents(const Gradient& g) {
    WindingValues f{};
    for (std::size_t k = 0; k < f.size(); ++k) f[k] = ToFloat(g[k]);
    return f;
}

// The sets of a line search: base moved along the float gradients by a step t, filling the
// window (TryAllocation), for count windings in the windings' order.
template <typename Count>
class StepTrials {
public:
    StepTrials(float window, const WindingSet& base, const WindingValues& gd, const WindingValues& gs,
               const WindingOrder& order, Count count)
        : order_(order), base_(base), window_(window), count_(count), equal_(OptimisationType == ParallelEqualWires),
          maxStrands_(MaxStrands) {
        order.Take(base, turns_.data(), d_.data(), s_.data());
        for (int k = 0; k < count_; ++k) {
            const auto i = static_cast<std::size_t>(k);
            const std::size_t w = order.winding[i];
            gd_[i] = gd[w];
            gs_[i] = gs[w];
            turnStrands_[i] = turns_[i] * s_[i];
            // A step along gs leaves every strand count as it is for any finite step when there
            // is no strand gradient and every count is within 1 to MaxStrands, where x + 0 t is x
            // and no bound acts.
            const float x = s_[i];
            kept_ = kept_ && gs_[i] == 0 && x >= 1.0f && x <= static_cast<float>(maxStrands_);
        }
        // With the strand counts kept, the equal diameter does not depend on the step.
        keptEqual_ = d_;
        if (kept_ && equal_) FillEqually(window_, count_, turns_.data(), s_.data(), keptEqual_.data());
    }

    // d, s := the diameters and strand counts of the set at step t.
    void At(float t, float* d, float* s) const {
        const Count n = count_;
        if (kept_ && std::isfinite(t)) {
            std::copy_n(s_.data(), n, s);
            if (equal_) {
                std::copy_n(keptEqual_.data(), n, d);
                return;
            }
            for (int k = 0; k < n; ++k) {
                const auto i = static_cast<std::size_t>(k);
                d[k] = StepValue(d_[i], gd_[i], t);
            }
            ScaleToFill(window_, n, Element(turnStrands_.data()), Element(d));
            return;
        }
        for (int k = 0; k < n; ++k) {
            const auto i = static_cast<std::size_t>(k);
            s[k] = ClampStep(s_[i], gs_[i], t, maxStrands_);
        }
        if (equal_) {
            std::copy_n(d_.data(), n, d);
            FillEqually(window_, n, turns_.data(), s, d);
            return;
        }
        // A strand count that grows thins its strands so that the winding keeps its copper area.
        WindingValues turnStrands;
        for (int k = 0; k < n; ++k) {
            const auto i = static_cast<std::size_t>(k);
            const float stepped = StepValue(d_[i], gd_[i], t);
            const float before = s_[i];
            // An unchanged strand count keeps the diameter as it is: the root of before / before
            // is exactly 1 for any finite count other than 0.
            const bool same = before == s[k] && std::isfinite(before) && before != 0;
            d[k] = same ? stepped : stepped * std::sqrt(before / s[k]);
            turnStrands[i] = turns_[i] * s[k];
        }
        ScaleToFill(window_, n, Element(std::as_const(turnStrands).data()), Element(d));
    }

    // True when d and s are those of the base set, to the bit.
    bool IsBase(const float* d, const float* s) const {
        const auto bytes = static_cast<std::size_t>(count_) * sizeof(float);
        return std::memcmp(d, d_.data(), bytes) == 0 && std::memcmp(s, s_.data(), bytes) == 0;
    }

    WindingSet SetOf(const float* d, const float* s) const { return order_.Put(base_, d, s); }

private:
    const WindingOrder& order_;
    WindingSet base_;
    float window_;
    Count count_;
    bool equal_;
    int16_t maxStrands_;
    bool kept_ = true;
    WindingValues turns_{}, d_{}, s_{}, gd_{}, gs_{}, turnStrands_{}, keptEqual_{};
};

Gradient DiameterGradientOf(float window, const WindingSet& set, double loss, const CopperLoss& copper) {
    Gradient g{};
    const WindingOrder& order = copper.Order();
    const int n = order.count;
    WindingValues turns, d, s;
    order.Take(set, turns.data(), d.data(), s.data());
    // The trials first, then their losses side by side.
    TrialValues td{}, ts{};
    std::array<std::size_t, WindingCount> winding{};
    WindingValues thickened{};
    int m = 0;
    for (int j = 0; j < n; ++j) {
        const float area = WindingArea(set, j);
        const float rest = window - area;
        // One winding alone in the whole window, or no loss to lower: no direction.
        if (rest == 0 || loss == 0) continue;
        // Thicken winding j by 1 % and thin the others so that they give up the area it takes.
        const float shrink = 0.01f * area / rest;
        const auto w = static_cast<std::size_t>(j);
        for (int k = 0; k < n; ++k) {
            const auto i = static_cast<std::size_t>(m * n + k);
            td[i] = d[static_cast<std::size_t>(k)] * (order.winding[static_cast<std::size_t>(k)] == w ? 1.01f : 1.0f - shrink);
            ts[i] = s[static_cast<std::size_t>(k)];
        }
        winding[static_cast<std::size_t>(m)] = w;
        thickened[static_cast<std::size_t>(m)] = set.Diameter[w] * 1.01f;
        ++m;
    }
    std::array<double, WindingCount> trialLoss{};
    copper.Totals(td.data(), ts.data(), n, m, trialLoss.data());
    for (int i = 0; i < m; ++i) {
        const auto k = static_cast<std::size_t>(i);
        g[winding[k]] = ((loss - trialLoss[k]) / 0.01) / loss * static_cast<double>(thickened[k]);
    }
    return g;
}

Gradient StrandGradientOf(float window, const WindingSet& set, double loss, const CopperLoss& copper) {
    Gradient g{};
    const WindingOrder& order = copper.Order();
    const int n = order.count;
    WindingValues turns, d, s;
    order.Take(set, turns.data(), d.data(), s.data());
    // Trial k: one more per cent of strands on the k-th winding of the order.
    std::array<double, WindingCount> trialLoss{};
    WindingValues moved{};  // the diameter of that winding in the trial
    if (OptimisationType == ParallelEqualWires) {
        // Every diameter moves, to one value per trial.
        TrialValues td{}, ts{};
        for (int k = 0; k < n; ++k) {
            float* dk = td.data() + k * n;
            float* sk = ts.data() + k * n;
            std::copy_n(s.data(), n, sk);
            sk[k] *= 1.01f;
            std::copy_n(d.data(), n, dk);
            FillEqually(window, n, turns.data(), sk, dk);
            moved[static_cast<std::size_t>(k)] = dk[k];
        }
        copper.Totals(td.data(), ts.data(), n, n, trialLoss.data());
    } else {
        // Only winding k moves, 0.5 % thinner: the other terms are those of the set. The
        // resistances of the moved diameters go beside those of the set.
        std::array<float, 2 * WindingCount> both{};
        std::array<float, 2 * WindingCount> resistance;
        for (int k = 0; k < n; ++k) {
            const auto i = static_cast<std::size_t>(k);
            moved[i] = d[i] * 0.995f;
            both[i] = d[i];
            both[i + static_cast<std::size_t>(n)] = moved[i];
        }
        Resistances(both.data(), resistance.data(), 2 * n, copper.Skin());
        std::array<double, WindingCount> terms{};
        for (int k = 0; k < n; ++k) {
            const auto i = static_cast<std::size_t>(k);
            terms[i] = copper.Term(k, s[i], resistance[i]);
        }
        for (int k = 0; k < n; ++k) {
            double total = 0;
            for (int i = 0; i < n; ++i) {
                const auto u = static_cast<std::size_t>(i);
                total += i != k ? terms[u] : copper.Term(i, s[u] * 1.01f, resistance[u + static_cast<std::size_t>(n)]);
            }
            trialLoss[static_cast<std::size_t>(k)] = total;
        }
    }
    for (int k = 0; k < n; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const auto dm = static_cast<double>(moved[i]);
        const double divisor = dm * dm;
        if (divisor == 0) continue;
        g[order.winding[i]] = ((loss - trialLoss[i]) / 0.01) / divisor;
    }
    return g;
}

// The line search for count windings (OptimiseStepOf).
template <typename Count>
void OptimiseStepFor(Count n, float window, WindingSet& set, const Gradient& gd, const Gradient& gs, float& s,
                     double& loss, const CopperLoss& copper, bool lossOfSet) {
    const StepTrials<Count> trials(window, set, FloatComponents(gd), FloatComponents(gs), copper.Order(), n);
    // Up to four trial sets side by side, in slots of n windings.
    TrialValues d{}, strands{};
    const auto at = [&](int slot, float t) { trials.At(t, d.data() + slot * n, strands.data() + slot * n); };
    const auto losses = [&](int slot, auto sets, double* out) {
        copper.Totals(d.data() + slot * n, strands.data() + slot * n, n, sets, out);
    };

    double l[4];
    at(0, 0);
    at(1, 0.001f * s);
    at(2, s);  // the full step
    at(3, s + 0.001f * s);
    // The start of a step scales the set to fill the window again, which mostly leaves it as it
    // was.
    if (lossOfSet && trials.IsBase(d.data(), strands.data())) {
        l[0] = loss;
        losses(1, Fixed<3>{}, l + 1);
    } else {
        losses(0, Fixed<4>{}, l);
    }
    const double l0 = l[0];
    const double d0 = l[1] - l0;
    const double ls = l[2];
    const double ds = l[3] - ls;
    if (d0 >= 0) {
        // Uphill at the start: only the full step, and only if it lowers the loss.
        if (loss > ls) {
            set = trials.SetOf(d.data() + 2 * n, strands.data() + 2 * n);
            loss = ls;
        }
        return;
    }
    constexpr int attempts = 10;
    // h halves every pass, so about 20 passes reach s / 1e6; the cap only guards a step so
    // small that s / 1e6 is no longer a float above zero.
    constexpr int maxBisections = 64;
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        float m = s / 2.0f;
        float h = s / 2.0f;
        double dm = 0;
        int passes = 0;
        do {
            // The loss a little ahead of m and at m, side by side.
            at(0, m + 0.001f * s);
            at(1, m);
            losses(0, Fixed<2>{}, l);
            dm = l[0] - l[1];
            h = h / 2.0f;
            m = dm * d0 > 0 ? m + h : m - h;
            ++passes;
        } while (h >= s / 1e6f && (std::fabs(dm) >= 0.05 * std::fabs(d0) || std::fabs(dm) >= 0.05 * std::fabs(ds)) &&
                 passes < maxBisections);
        at(0, m);
        double lm = 0;
        losses(0, Fixed<1>{}, &lm);
        if (lm <= loss || attempt == attempts) {
            set = trials.SetOf(d.data(), strands.data());
            loss = lm;
            return;
        }
        s = m / 2.0f;
    }
}

// lossOfSet: loss is the loss copper gives set, so a trial equal to set to the bit has it too.
void OptimiseStepOf(float window, WindingSet& set, const Gradient& gd, const Gradient& gs, float& s, double& loss,
                    const CopperLoss& copper, bool lossOfSet) {
    // A step of no number has nowhere to go.
    if (!std::isfinite(s)) return;
    // The primary, the auxiliary winding and one to six outputs, each count with loops the
    // compiler can unroll.
    switch (copper.Order().count) {
        case 3: return OptimiseStepFor(Fixed<3>{}, window, set, gd, gs, s, loss, copper, lossOfSet);
        case 4: return OptimiseStepFor(Fixed<4>{}, window, set, gd, gs, s, loss, copper, lossOfSet);
        case 5: return OptimiseStepFor(Fixed<5>{}, window, set, gd, gs, s, loss, copper, lossOfSet);
        case 6: return OptimiseStepFor(Fixed<6>{}, window, set, gd, gs, s, loss, copper, lossOfSet);
        case 7: return OptimiseStepFor(Fixed<7>{}, window, set, gd, gs, s, loss, copper, lossOfSet);
        case 8: return OptimiseStepFor(Fixed<8>{}, window, set, gd, gs, s, loss, copper, lossOfSet);
        default: return OptimiseStepFor(copper.Order().count, window, set, gd, gs, s, loss, copper, lossOfSet);
    }
}

}  // namespace

namespace {

// The module state, in the order of OptimiserState's fields.
auto ModuleState() {
    return std::tie(TurnLength, OptimumSkinDepth, OptimisationType, LastOutput, MaxStrands, OptimiseIterations);
}

// Binding every field: a field added to OptimiserState fails to compile here until the module
// state above has it too.
auto Fields(OptimiserState& state) {
    auto& [length, skin, type, last, strands, iterations] = state;
    return std::tie(length, skin, type, last, strands, iterations);
}

}  // namespace

OptimiserState OptimiserState::Now() {
    OptimiserState state;
    Fields(state) = ModuleState();
    return state;
}

void OptimiserState::Restore() const {
    OptimiserState state = *this;
    ModuleState() = Fields(state);
}

float WireResistancePerLength(float d) {
    return Resistance(d, OptimumSkinDepth);
}

float WireResistancePerLength(float d, float skinDepth) {
    return Resistance(d, skinDepth);
}

double TotalCopperLoss(const WindingSet& set) {
    const CopperLoss copper(set, LastActiveOutput());
    return copper.Total(set);
}

void EqualDiameterAllocation(float window, WindingSet& set) {
    const WindingOrder order(LastOutput);
    WindingValues turns, d, s;
    order.Take(set, turns.data(), d.data(), s.data());
    FillEqually(window, order.count, turns.data(), s.data(), d.data());
    order.PutDiameters(set, d.data());
}

void WeightedDiameterAllocation(float window, WindingSet& set) {
    const WindingOrder order(LastOutput);
    const auto winding = [&](int k) { return order.winding[static_cast<std::size_t>(k)]; };
    ScaleToFill(
        window, order.count,
        [&](int k) { return static_cast<float>(set.Turns[winding(k)]) * set.Strands[winding(k)]; },
        [&](int k) -> float& { return set.Diameter[winding(k)]; });
}

float StepValue(float x, float a, float b) {
    if (a >= 0) return x + a * b;
    return x / (1.0f - a * b);
}

float ClampStep(float x, float a, float b, int16_t max) {
    float y = x + a * b;
    if (!(y >= 1.0f)) y = 1.0f;  // a step of no number counts as a step to the lower bound
    if (y > static_cast<float>(max)) y = static_cast<float>(max);
    return y;
}

WindingSet TryAllocation(float window, const WindingSet& base, const Gradient& gd, const Gradient& gs,
                         float t) {
    const WindingOrder order(LastOutput);
    const StepTrials trials(window, base, FloatComponents(gd), FloatComponents(gs), order, order.count);
    WindingValues d, s;
    trials.At(t, d.data(), s.data());
    return trials.SetOf(d.data(), s.data());
}

Gradient DiameterGradient(float window, const WindingSet& set, double loss) {
    const CopperLoss copper(set, LastOutput);
    return DiameterGradientOf(window, set, loss, copper);
}

Gradient StrandGradient(float window, const WindingSet& set, double loss) {
    const CopperLoss copper(set, LastOutput);
    return StrandGradientOf(window, set, loss, copper);
}

void OptimiseStep(float window, WindingSet& set, const Gradient& gd, const Gradient& gs, float& s,
                  double& loss) {
    const CopperLoss copper(set, LastOutput);
    OptimiseStepOf(window, set, gd, gs, s, loss, copper, false);
}

namespace {

// The module state of an optimisation of set, and the set it starts from: the auxiliary winding
// with one strand, no winding without one, and (for a window of some area) the starting
// diameters scaled to fill it.
WindingSet StartOptimisation(float turnLength, float window, const WindingSet& set, int16_t kind) {
    TurnLength = turnLength;
    OptimumSkinDepth = SkinDepthAt(static_cast<float>(InputStage.SwitchingFrequency));
    OptimisationType = kind;
    LastOutput = static_cast<int16_t>(LastActiveOutput());
    MaxStrands = std::max<int16_t>(Transfo.ParallelWireMax, 1);

    WindingSet work = set;
    work.Strands[AuxWinding] = 1;
    // A winding without a strand would carry its current in no copper at all.
    for (int j = 0; j < ActiveWindings(); ++j) {
        float& strands = work.Strands[static_cast<std::size_t>(j)];
        if (!(strands >= 1.0f)) strands = 1.0f;
    }
    if (!(window > 0)) return work;  // no window to share

    if (kind == ParallelEqualWires)
        EqualDiameterAllocation(window, work);
    else
        WeightedDiameterAllocation(window, work);
    return work;
}

}  // namespace

double AllocatedCopperLoss(float turnLength, float window, const WindingSet& set, int16_t kind) {
    const OptimiserState before = OptimiserState::Now();
    const WindingSet start = StartOptimisation(turnLength, window, set, kind);
    const double loss = CopperLoss(start, LastActiveOutput()).Total(start);  // at the module state of this optimisation
    before.Restore();
    return loss;
}

WindingSet OptimiseWinding(float turnLength, float window, const WindingSet& set, int16_t kind) {
    OptimiseIterations = 0;
    WindingSet work = StartOptimisation(turnLength, window, set, kind);
    if (!(window > 0)) return work;  // no window to share
    const CopperLoss copper(work, LastOutput);  // the optimisation changes no turn count
    double loss = copper.Total(work);

    WindingSet best = work;
    double bestLoss = loss;
    const auto keepBest = [&] {
        if (loss < bestLoss) {
            best = work;
            bestLoss = loss;
        }
    };

    float change = 0;
    do {
        const WindingSet previous = work;
        ++OptimiseIterations;
        if (kind != ParallelEqualWires) {
            const Gradient gd = DiameterGradientOf(window, work, loss, copper);
            double smallest = 1e30;
            for (int j = 0; j < ActiveWindings(); ++j) {
                const auto k = static_cast<std::size_t>(j);
                if (gd[k] != 0) smallest = std::min(smallest, std::fabs(static_cast<double>(work.Diameter[k]) / gd[k]));
            }
            auto s = ToFloat(3 * smallest);
            OptimiseStepOf(window, work, gd, NoGradient, s, loss, copper, true);
            keepBest();
        }
        if (kind != SingleWire) {
            const Gradient gs = StrandGradientOf(window, work, loss, copper);
            // The longest step that keeps some strand count within 1 to MaxStrands.
            double longest = 0;
            for (int j = 0; j < ActiveWindings(); ++j) {
                const auto k = static_cast<std::size_t>(j);
                const auto strands = static_cast<double>(work.Strands[k]);
                if (gs[k] > 0) longest = std::max(longest, (MaxStrands - strands) / gs[k]);
                if (gs[k] < 0) longest = std::max(longest, (1 - strands) / gs[k]);
            }
            auto s = ToFloat(longest * (1 - 0.01));
            OptimiseStepOf(window, work, NoGradient, gs, s, loss, copper, true);
            keepBest();
        }
        change = 0;
        for (int j = 0; j < ActiveWindings(); ++j) {
            const auto k = static_cast<std::size_t>(j);
            // A winding without current loses nothing whatever its wire: it gives its copper away
            // a little more at every iteration and would never settle.
            if (WindingCurrent(j) == 0) continue;
            change = std::max(change, std::fabs(previous.Diameter[k] / work.Diameter[k] - 1.0f));
            change = std::max(change, std::fabs(previous.Strands[k] / work.Strands[k] - 1.0f));
        }
    } while (change >= 0.05f && OptimiseIterations < MaxOptimiseIterations);
    return best;
}

}  // namespace zorvic
