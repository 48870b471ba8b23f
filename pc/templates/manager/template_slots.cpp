/*
 * Reads each of the six template files' [Owner_info] into a TemplateSlot record, finds a slot by
 * name or a free place for a new template, and marks a file's template as not in use. Reading uses
 * a throwaway TTemplate per call. Marking loads both sections into the caller's template before
 * the signed save, so the save writes back what the file already held.
 */
#include "template_slots.h"

#include "app_home.h"
#include "template_values.h"
#include "u_RWTemplate.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {
// Section selectors for LoadFromFile and SaveSignedTemplate: the owner one reads [Owner_info], and
// the base one is loaded alongside it before a save.
constexpr std::uint8_t kBaseSelector = 1;
constexpr std::uint8_t kOwnerSelector = 2;
} // namespace

const char* const TemplateFileNames[kTemplateSlotCount] = {"Template1.ini", "Template2.ini", "Template3.ini",
                                                           "Template4.ini", "Template5.ini", "Template6.ini"};

QString TemplateSlotPath(int index)
{
    return qv::homePath(QStringLiteral("Template/") + QLatin1String(TemplateFileNames[index]));
}

TemplateSlot ReadTemplateSlot(int index, QString* error)
{
    TemplateSlot slot;
    slot.Index = index;
    slot.FileName = TemplateSlotPath(index);
    // A fresh record each time: a missing file must not show the slot read
    // before it.
    TTemplate tpl;
    // A missing file and a failed load both return a record with only Index and FileName set and
    // InUse 0, so the slot counts as free. Only the failed load leaves a reason in `error`.
    if (!QFileInfo::exists(slot.FileName) || !tpl.LoadFromFile(slot.FileName, kOwnerSelector, error))
        return slot;
    slot.ID = tpl.Owner_info.ID;
    slot.Name = tpl.Owner_info.template_name;
    slot.CreatedText = DateTimeToText(tpl.Owner_info.Create_dt);
    slot.ModifiedText = DateTimeToText(tpl.Owner_info.Last_Modify_dt);
    slot.InUse = tpl.Owner_info.is_use;
    return slot;
}

int FindSlotByName(const TemplateSlots& table, const QString& name)
{
    // The scan runs from slot 0 and the match is exact and case-sensitive, so with two slots in
    // use named "Twin" the lower index wins. Free slots never match.
    for (const TemplateSlot& s : table)
        if (s.InUse == 1 && s.Name == name)
            return s.Index;
    return -1;
}

int FirstFreeSlot(const TemplateSlots& table)
{
    // Starts at 1 so slot 0 is never offered. A free slot whose file is gone is passed over,
    // because nothing here creates a file.
    for (int i = 1; i < kTemplateSlotCount; ++i)
        if (table[size_t(i)].InUse == 0 && QFileInfo::exists(table[size_t(i)].FileName))
            return i;
    return -1;
}

bool MarkTemplateUnused(TTemplate& tpl, const QString& fileName, QString* error)
{
    // The save would create a missing file; there is nothing to mark.
    if (!QFileInfo::exists(fileName)) {
        if (error)
            *error = QCoreApplication::translate("TTemplate", "Unable to write to %1").arg(fileName);
        return false;
    }
    // Both sections go into `tpl` because the owner save also writes [Base]. Otherwise [Base] from
    // whatever template `tpl` held before would land in this file. A failed load returns before
    // anything is written.
    if (!tpl.LoadFromFile(fileName, kOwnerSelector, error) ||
        !tpl.LoadFromFile(fileName, kBaseSelector, error))
        return false;
    tpl.Owner_info.is_use = 0;
    return SaveSignedTemplate(tpl, fileName, kOwnerSelector, error);
}
