// The field tables name every member of their record in the record's own order, so a member left
// out or named twice is found (the count is checked where the tables are declared).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "ComputeDesign.h"
#include "FieldTable.h"
#include "FileManagement.h"
#include "SampleDesigns.h"

using namespace zorvic;

namespace {

template <class Record>
void ExpectDeclaredInOrder() {
    const Record record{};
    const auto* base = reinterpret_cast<const char*>(&record);
    std::ptrdiff_t last = -1;
    ForEachField<Record>([&](const auto& field) {
        const std::ptrdiff_t at = reinterpret_cast<const char*>(&(record.*field.member)) - base;
        EXPECT_GT(at, last) << field.name;
        last = at;
    });
}

}  // namespace

TEST(FieldTableTest, DeclaresEachMemberInTheRecordsOrder) {
    ExpectDeclaredInOrder<SettingsRecord>();
    ExpectDeclaredInOrder<OperatingRecord>();
    ExpectDeclaredInOrder<RegulationRecord>();
    ExpectDeclaredInOrder<TransfoRecord>();
    ExpectDeclaredInOrder<ClamperRecord>();
    ExpectDeclaredInOrder<InputRecord>();
    ExpectDeclaredInOrder<ControlRecord>();
    ExpectDeclaredInOrder<OutputRecord>();
}

// A computation writes its results and keeps what the user set: the design's file holds the same
// inputs after it as before. Only the values the computation itself chooses may change.
TEST(FieldTableTest, AComputationKeepsEveryInputTheFileHolds) {
    const char* const chosen[] = {"Voltage Before Diode", "Vreg Drop", "Selected Diode", "User Defined Output",
                                  "Transformer Core", "Transformer Geometry", "Primary Bonding",
                                  "Flag Power Error", "Zorvic Pin Temperature", "SHR1 Quiescent Current"};
    sample_designs::MakeSixOutputSecondaryDesign();
    const std::vector<std::string> before = ProjectFileLines();
    ComputeDesign();
    const std::vector<std::string> after = ProjectFileLines();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t key = 1; key + 1 < before.size(); key += 2) {
        const auto isChosen = [&](const char* part) { return before[key].find(part) != std::string::npos; };
        if (std::ranges::none_of(chosen, isChosen)) {
            EXPECT_EQ(after[key + 1], before[key + 1]) << before[key];
        }
    }
}
