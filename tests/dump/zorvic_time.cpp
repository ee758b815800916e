// Times the computation of designs given as zorvic_dump override files: each as a design opened
// from a file computes it (no transformer search before it), then after the clamp button is
// clicked and clicked again. Prints one line per design and slow case, then the spread.
//
//   zorvic_time [--limit MS] [--repeat N] overrides.json...
//
// A design whose time is above a quarter of the limit is timed N more times (5 by default) and
// keeps the median, so that a single interruption does not count. Each time starts from the
// state its case starts from: an edit timed again is the edit after the design was opened
// afresh, never a click back and forth, which finds the searches of both states kept. Lines of designs above the
// limit start with "over". Run it pinned to one core (taskset -c 0) for figures that hold there.
// Exit code 1 when a design is over the limit, 2 for bad arguments or files.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "ComputeDesign.h"
#include "ComputeTransfo.h"
#include "DesignCommands.h"
#include "DesignFields.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// The computation timed: apart, so that an instruction count can be taken of it alone
// (valgrind --tool=callgrind --toggle-collect=TimedComputation).
[[gnu::noinline]] void TimedComputation() {
    zorvic::ComputeDesign();
}

// Milliseconds one computation takes after prepare().
template <class Prepare>
double TimeOnce(Prepare prepare) {
    prepare();
    const auto start = Clock::now();
    TimedComputation();
    return Seconds(Clock::now() - start) * 1e3;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const auto k = static_cast<std::size_t>(std::ceil(p * static_cast<double>(values.size() - 1)));
    return values[k];
}

}  // namespace

int main(int argc, char** argv) {
    double limit = 16.0;
    int repeat = 5;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--limit" && i + 1 < argc) {
            limit = std::stod(argv[++i]);
        } else if (arg == "--repeat" && i + 1 < argc) {
            repeat = std::max(1, std::stoi(argv[++i]));
        } else if (!arg.empty() && arg[0] != '-') {
            files.push_back(arg);
        } else {
            std::cerr << "usage: zorvic_time [--limit MS] [--repeat N] overrides.json...\n";
            return 2;
        }
    }

    // Three cases a design: as opened, clamp clicked, clamp clicked back.
    const char* const cases[] = {"opened", "edited", "edited back"};
    std::vector<double> opened;
    std::vector<double> edited;
    int over = 0;
    for (const std::string& path : files) {
        std::string error;
        if (!zorvic::dump::ComputeWithOverridesFile(path, error)) {
            std::cerr << "zorvic_time: " << path << ": " << error << "\n";
            return 2;
        }
        double worst[3] = {0, 0, 0};
        for (int c = 0; c < 3; ++c) {
            // Each case from its own start: the opened design, then its edits in turn.
            const auto time = [&] {
                return TimeOnce([&] {
                    if (c == 0)
                        zorvic::ResetTransformerState();
                    else
                        zorvic::ToggleClamper();
                });
            };
            double t = time();
            if (t > limit / 4) {
                std::vector<double> again{t};
                for (int r = 0; r < repeat; ++r) {
                    // Case c leaves the clamp clicked c times: back to the design as opened, opened
                    // afresh, and the edits before case c.
                    if (c % 2 == 1) zorvic::ToggleClamper();
                    if (c > 0) {
                        zorvic::ResetTransformerState();
                        zorvic::ComputeDesign();
                    }
                    for (int k = 1; k < c; ++k) zorvic::ToggleClamper(), zorvic::ComputeDesign();
                    again.push_back(time());
                }
                t = Median(again);
            }
            worst[c] = t;
        }
        opened.push_back(worst[0]);
        edited.push_back(std::max(worst[1], worst[2]));
        for (int c = 0; c < 3; ++c) {
            if (worst[c] <= limit / 4) continue;
            const bool isOver = worst[c] > limit;
            over += isOver ? 1 : 0;
            std::printf("%s%s %s %.3f ms\n", isOver ? "over " : "", path.c_str(), cases[c], worst[c]);
        }
    }
    if (opened.empty()) return 0;
    for (const auto& [name, times] : {std::pair{"opened", &opened}, std::pair{"edited", &edited}}) {
        std::printf("%s: %zu designs, median %.4f ms, p99 %.3f ms, max %.3f ms\n", name, times->size(),
                    Median(*times), Percentile(*times, 0.99), *std::max_element(times->begin(), times->end()));
    }
    std::printf("%d cases over %.1f ms\n", over, limit);
    return over > 0 ? 1 : 0;
}
