// Checks the engine's transformer search against the search as the design loop states it
// (tests/support/ReferenceSearch.h) on designs given as zorvic_dump override files: each as
// computed and after the clamp button is clicked.
//
//   zorvic_reference overrides.json...
//
// Prints each design whose search records another design than the reference's. Exit code 1 when
// one does, 2 for a file that cannot be read or applied.

#include <iostream>
#include <string>

#include "ComputeDesign.h"
#include "ComputeTransfo.h"
#include "DesignCommands.h"
#include "DesignFields.h"
#include "ReferenceSearch.h"

namespace {

// Whether the last search of the computation just run records the reference's design.
bool Same(const std::string& what) {
    // Found among the searches remembered: the state holds the inputs of the last search.
    const int32_t searches = zorvic::SearchesRun;
    zorvic::ComputeTransformer();
    reference::SearchRecord engine, ref;
    if (zorvic::SearchesRun == searches && reference::SameAsReference(engine, ref)) return true;
    std::cout << "differs: " << what << "\n";
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    int differ = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string path = argv[i];
        std::string error;
        if (!zorvic::dump::ComputeWithOverridesFile(path, error)) {
            std::cerr << "zorvic_reference: " << path << ": " << error << "\n";
            return 2;
        }
        bool same = Same(path);
        zorvic::ToggleClamper();
        zorvic::ComputeDesign();
        same = Same(path + " (clamp clicked)") && same;
        differ += same ? 0 : 1;
    }
    std::cout << argc - 1 - differ << " of " << argc - 1 << " designs search as the reference does\n";
    return differ > 0 ? 1 : 0;
}
