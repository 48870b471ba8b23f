#pragma once
// The column descriptions of the thirteen settings tables. Internal to the
// storage library (and its tests).
#include "TableColumns.h"

#include <span>

struct TerminalSetParamRow;
struct HizThroughSetParamRow;
struct LoopAspSetParamRow;
struct LevelSetParamRow;
struct JitterSetParamRow;
struct PulseSetParamRow;
struct PCMSetParamRow;
struct PCMSpeakerSetParamRow;
struct G703SetParamRow;
struct DatacomSetParamRow;
struct DataConverterSetParamRow;
struct DropInsertSetParamRow;
struct DDNPingSetParamRow;

// Every settings table, in the order of the fixed table list.
std::span<const TableDesc* const> AllSettingsTables();

// The description of a row structure's table.
template <class Row> const TableDesc& SettingsTableDesc();
template <> const TableDesc& SettingsTableDesc<TerminalSetParamRow>();
template <> const TableDesc& SettingsTableDesc<HizThroughSetParamRow>();
template <> const TableDesc& SettingsTableDesc<LoopAspSetParamRow>();
template <> const TableDesc& SettingsTableDesc<LevelSetParamRow>();
template <> const TableDesc& SettingsTableDesc<JitterSetParamRow>();
template <> const TableDesc& SettingsTableDesc<PulseSetParamRow>();
template <> const TableDesc& SettingsTableDesc<PCMSetParamRow>();
template <> const TableDesc& SettingsTableDesc<PCMSpeakerSetParamRow>();
template <> const TableDesc& SettingsTableDesc<G703SetParamRow>();
template <> const TableDesc& SettingsTableDesc<DatacomSetParamRow>();
template <> const TableDesc& SettingsTableDesc<DataConverterSetParamRow>();
template <> const TableDesc& SettingsTableDesc<DropInsertSetParamRow>();
template <> const TableDesc& SettingsTableDesc<DDNPingSetParamRow>();

// 1 when every compared column of two rows is equal, else 0.
int CompareSettingsRows(const TableDesc& table, const void* stored, const void* current);
