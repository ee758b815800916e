// The field tables name every member of their record in the record's own order, so a member left
// out or named twice is found (the count is checked where the tables are declared).

#include <gtest/gtest.h>

#include <cstddef>

#include "FieldTable.h"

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
