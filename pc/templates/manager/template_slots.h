#pragma once
// The six template slots of the manager without its window: what each file
// holds of [Owner_info], which slot a name or a new template takes, and
// marking a template free. A template "exists" while its file says is_use 1;
// nothing is ever created or removed on disk.
#include <QString>

#include <array>

class TTemplate;

constexpr int kTemplateSlotCount = 6;

// Slot i is the file TemplateFileNames[i] in "Template/" beside the program.
extern const char* const TemplateFileNames[kTemplateSlotCount];

// The ID the reader gives a file without one: the built-in template, which the
// manager neither edits nor deletes.
inline constexpr const char* kBuiltInTemplateId = "AAAAAAAA-FEFE-FFFF-0000-0123456789AB";

struct TemplateSlot {
    int Index = 0;
    QString ID;
    QString Name;
    QString CreatedText;  // Create_dt as date-time text
    QString ModifiedText; // Last_Modify_dt as date-time text
    QString FileName;     // full path
    int InUse = 0;        // is_use; 1 in use
};

using TemplateSlots = std::array<TemplateSlot, kTemplateSlotCount>;

// The full path of slot i (0..5).
QString TemplateSlotPath(int index);

// Reads one slot from its file into a fresh record. A missing file is a slot
// not in use; so is a file that cannot be read, with the reason in `error`.
TemplateSlot ReadTemplateSlot(int index, QString* error = nullptr);

// The lowest slot in use whose name is exactly `name`; -1 when none.
int FindSlotByName(const TemplateSlots& table, const QString& name);

// The first of slots 1..5 that is free and whose file is there; -1 when none.
// Slot 0 is the reference template and never taken.
int FirstFreeSlot(const TemplateSlots& table);

// Marks the file's template not in use and signs it again, through `tpl` (the
// manager's working template): [Owner_info] and [Base] are read from the file
// first, as their save writes both. Whole or nothing; false with the reason.
bool MarkTemplateUnused(TTemplate& tpl, const QString& fileName, QString* error = nullptr);
