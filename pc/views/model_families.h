#pragma once
// What the record browser knows of each model family, by machine-type code:
// where a record's rows live (detail, event and extra detail tables), whether
// it has an event chart and which detail windows show it. One table
// (kModelFamilies in model_families.cpp); a new family or model adds a row or
// a code, never a branch.
#include <span>
#include <vector>

enum class ModelFamily { E1, Telecontrol, QV4730, QV4710, QV4720, QV4740, QV4740A, QV6620, QV5610, QV8810 };

// What the browser's event-chart command does for a record of the family.
enum class EventChartRule {
    E1,        // shown unless the function is pulse template, jitter or level
    Hidden,    // never shown
    Unchanged, // the command keeps whatever state it had
};

struct TModelFamily {
    ModelFamily family;
    std::span<const int> codes;
    // The record's detail row(s); a record is opened from this table.
    const char* detailTable;
    // The record's event rows; nullptr when the family stores none.
    const char* eventTable;
    // A second detail table the record may have rows in (the Ethernet tests of
    // the E1 models that carry them); nullptr when none.
    const char* extraDetailTable;
    // RX HI-Z and THROUGH records have a main ("11") and a second ("10") channel row.
    bool twoChannel;
    EventChartRule eventChart;
    // The detail windows that show records of the family (chosen by function
    // text or test type when a record is opened).
    std::span<const char* const> windows;
};

// The row of the code; nullptr for a code no family has.
const TModelFamily* FamilyOf(int machineType);

// Every row, in table order.
std::span<const TModelFamily> ModelFamilies();

// The tables a record of the code has rows in, in the order they are emptied:
// detail, event, extra detail. Empty for a code no family has.
std::vector<const char*> RecordTables(int machineType);
