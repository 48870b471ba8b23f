/*
 * Writes the channel pages of TReport_Trait for function codes 0-7 and provides the layout helpers
 * the E1 page also uses. Rows are divided into six zones, with col_ and row_ as the cursor, and
 * most writers end a row by merging its unused tail through EndRowMerged. Settings texts come from
 * TShareData and results from TStr_4710_result; each shown item becomes either a value block or a
 * picture. EnsureRows and BreakPage start a new page before a block would reach the footer.
 * ClosePages must end the output by placing the sign-off block and resetting the cursor.
 */
#include "trait_report.h"

#include "PageFunc.h"
#include "U_ShowStatus.h"
#include "cell_model.h"
#include "picture_folder.h"
#include "report_texts.h"
#include "u_display_records.h"
#include "vf_result_items.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

namespace qv::reports {

namespace {

constexpr const char* kTraitContext = "TReport_Trait";

QString trTrait(const char* source)
{
    return QCoreApplication::translate(kTraitContext, source);
}

namespace trait_txt {
constexpr const char* kItemsLength =
    QT_TRANSLATE_NOOP("TReport_Trait", "长度错误，长度必须11，检查上下位到底那里出错");
constexpr const char* kLoadBitmap = QT_TRANSLATE_NOOP("TReport_Trait", "load bitmap error!");
constexpr const char* kTxLevel = QT_TRANSLATE_NOOP("TReport_Trait", "Уровень передатчика:");
constexpr const char* kTxFrequency = QT_TRANSLATE_NOOP("TReport_Trait", "Частота передатчика:");
constexpr const char* kTestResult = QT_TRANSLATE_NOOP("TReport_Trait", "Результаты теста:");
constexpr const char* kAnalysis = QT_TRANSLATE_NOOP("TReport_Trait", "结果分析：");
} // namespace trait_txt

constexpr double kSectionTitleSize = 12;
constexpr double kTraitSubTitleSize = 10;
constexpr double kTraitValueSize = 9;
constexpr double kGroupDelaySize = 11;
constexpr int kTraitStrong = 2;
constexpr int kTraitAlignLeft = 33;
constexpr int kTraitLastColumn = 36;
constexpr unsigned kNavy = 0x000080;
const QString kSansSerif = QStringLiteral("Microsoft Sans Serif");

// First columns of the six zones of a row.
constexpr std::array<int, 6> kTraitZoneColumns{1, 6, 13, 18, 25, 30};

// The settings slots of the port tabs' captions.
constexpr int kFirstTabSlot = 48;
constexpr int kSecondTabSlot = 49;
constexpr int kFirstPortSlot = 18;
constexpr int kSecondPortSlot = 24;
constexpr int kSlotsPerRow = 6;

// Rows a picture takes.
constexpr int kTraitPictureRows = 14;

// The values of a measured text split at ","; an empty text has none.
QStringList ValuesOf(const QString& text)
{
    // QString::split on an empty text returns one empty element, so this check is what makes an
    // empty text yield no values and leave every value cell blank.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char(','));
}

// The value with its unit; a value the text lacks leaves the cell empty.
QString ValueWithUnit(const QStringList& values, int index, const char* unit)
{
    // For example, values {"-10.0", "-10.2"} with index 1 and " dBm0" give "-10.2 dBm0", while
    // index 2 gives an empty cell.
    return index < values.size() ? values[index] + QString::fromUtf8(unit) : QString();
}

QString VerdictText(const QStringList& values)
{
    // The third value is the verdict; with fewer than three values the cell stays empty.
    return values.size() > 2 ? TSpecialValue::MaskVerdictText(vf_result::VerdictOf(values[2])) : QString();
}

} // namespace

void TReport_Trait::WriteBody(int machineType, int functionCode)
{
    // Only machine types 17 and 100 produce a body; any other type leaves the report without one.
    if (machineType != 17 && machineType != 100)
        return;
    // The cast to unsigned turns negative codes into large values, so they match neither branch
    // and write nothing, like codes above 8.
    const auto code = static_cast<unsigned>(functionCode);
    if (code <= 7) {
        StepProgress(20);
        WriteChannelPages(functionCode);
    } else if (code == 8) {
        StepProgress(20);
        WriteE1Page();
    }
}

void TReport_Trait::WriteValueZone(const QString& text, int zone)
{
    WriteZone(text, zone);
    // The zone must be 1-6. Zone n maps to kTraitZoneColumns[n-1], so zone 3 is column 13.
    SetTemplateFont(kTraitZoneColumns[std::size_t(zone - 1)], row_, kTraitValueSize, 0, kTraitAlignLeft);
}

void TReport_Trait::WriteSettingSlots(int first, int last)
{
    // Clamping lets callers pass count - 1 or fixed slot ranges even when fewer texts exist; a
    // last below first writes nothing.
    last = std::min(last, static_cast<int>(TShareData.texts.size()) - 1);
    for (int i = first; i <= last; ++i) {
        // Slot i goes to zone i % 6 + 1 and the row advances after zone 6, so slots 18-23 fill one
        // row. A range that does not end on a zone-6 slot leaves its row open.
        WriteValueZone(TShareData.texts[std::size_t(i)], i % kSlotsPerRow + 1);
        if (i % kSlotsPerRow == kSlotsPerRow - 1)
            ++row_;
    }
}

void TReport_Trait::WriteSectionTitleRestyled(const QString& text)
{
    // The cursor is saved first so the restyle targets the title's own cell even if
    // WriteSectionTitle moves the cursor.
    const int col = col_;
    const int row = row_;
    WriteSectionTitle(text);
    SetTemplateFont(col, row, kSectionTitleSize, kTraitStrong, kTraitAlignLeft);
}

void TReport_Trait::WriteSubTitleRestyled(const QString& text, double size)
{
    const int col = col_;
    const int row = row_;
    WriteSubTitle(text);
    SetTemplateFont(col, row, size, kTraitStrong, kTraitAlignLeft);
}

void TReport_Trait::EndRowMerged(int firstCol)
{
    // The unused zones from firstCol to column 36 become one cell, and the cursor then moves to
    // column 1 of the next row.
    MergeColumns(firstCol, kTraitLastColumn, row_);
    ++row_;
    col_ = 1;
}

void TReport_Trait::WriteLabelSpan(int first, int last, const QString& text)
{
    // A last of 0 stands for column 36.
    MergeColumns(first, last == 0 ? kTraitLastColumn : last, row_);
    WriteLabel(first, row_, text, sheet_);
}

void TReport_Trait::WriteChannelPages(int functionCode)
{
    WriteSectionTitleRestyled(ReportText(text::kSettings));
    StepProgress(25);
    // Slots 0-17 are the general settings and fill three full rows.
    WriteSettingSlots(0, kFirstPortSlot - 1);

    const int count = TShareData.count;
    const QString firstTab = TShareData.texts[kFirstTabSlot];
    const QString secondTab = TShareData.texts[kSecondTabSlot];
    // Function codes 4-7 repeat the layouts of 0-3. The port groups are slots 18-23 and slots 24
    // onward, and the mode decides their order and which group runs to count - 1. In the default
    // mode, one caption heads slots 18 to count - 1.
    switch (functionCode % 4) {
    case 0: // A-A
        WriteSubTitle(firstTab);
        WriteSettingSlots(kFirstPortSlot, kSecondPortSlot - 1);
        WriteSubTitle(secondTab);
        WriteSettingSlots(kSecondPortSlot, kSecondPortSlot + 5);
        break;
    case 1: // A-D
        WriteSubTitle(firstTab);
        WriteSettingSlots(kFirstPortSlot, kSecondPortSlot - 1);
        WriteSubTitle(secondTab);
        WriteSettingSlots(kSecondPortSlot, count - 1);
        break;
    case 2: // D-A
        WriteSubTitle(secondTab);
        WriteSettingSlots(kSecondPortSlot, count - 1);
        WriteSubTitle(firstTab);
        WriteSettingSlots(kFirstPortSlot, kSecondPortSlot - 1);
        break;
    default: // D-D
        WriteSubTitle(firstTab);
        WriteSettingSlots(kFirstPortSlot, count - 1);
        break;
    }

    StepProgress(30);
    WriteSectionTitleRestyled(ReportText(text::kResults));
    const dv::TStr_4710_result& r = TStr_4710_result;
    // The item flags must have exactly kItemCount entries; otherwise the report stops before any
    // result is written.
    if (r.test_items.size() != vf_result::kItemCount)
        throw TReportError(trTrait(trait_txt::kItemsLength));

    // The items the result window showed, and so saved the pictures of.
    const vf_result::Pages pages = vf_result::ItemPages(r.test_items, TPublicInfo.machine_type);
    const auto title = [&](int item) { return r.item_titles[std::size_t(item)]; };
    const auto picture = [](int item) { return vf_result::ItemInfo(item).swept->picture; };
    using namespace vf_result;
    for (int item = 0; item < kItemCount; ++item) {
        // Items the result window did not show have no saved picture, so they are skipped.
        if (!pages.shown[std::size_t(item)])
            continue;
        switch (item) {
        case kLevel:
            // EnsureRows reserves the rows each block writes, so a level, crosstalk, noise or
            // group-delay block is not split across a page break.
            EnsureRows(3);
            WriteLevelBlock(title(item), r.level_values, r.e_Freq_value + QStringLiteral(" Hz"));
            break;
        case kFreqTrait:
            // The frequency-trait picture is placed without the 14-row page check that every other
            // picture makes first.
            PlacePicture(picture(item), false);
            break;
        case kNoise:
            EnsureRows(2);
            WriteNoiseBlock(title(item), r.noise_values);
            break;
        case kCrosstalk:
            EnsureRows(3);
            WriteLevelBlock(title(item), r.crosstalk_values, r.base_frequency);
            break;
        case kGroupDelay:
            EnsureRows(1);
            WriteGroupDelayRow(title(item), r.group_delay_values);
            break;
        default:
            PlacePicture(picture(item), true);
            break;
        }
        // 35 after item 0, then 5 more per item up to 85 after item 10.
        StepProgress(35 + 5 * item);
    }
    ClosePages();
}

void TReport_Trait::WriteLevelBlock(const QString& title, const QString& values, const QString& frequency)
{
    const QStringList v = ValuesOf(values);
    WriteSubTitle(title);
    WriteZone(trTrait(trait_txt::kTxLevel), 1);
    // Value 0 is the transmit level and value 1 the measured result, both in dBm0; the frequency
    // arrives already formatted from the caller.
    WriteZone(ValueWithUnit(v, 0, " dBm0"), 2);
    WriteZone(trTrait(trait_txt::kTxFrequency), 3);
    WriteZone(frequency, 4);
    WriteZone(trTrait(trait_txt::kTestResult), 5);
    WriteZone(ValueWithUnit(v, 1, " dBm0"), 6);
    ++row_;
    WriteZone(trTrait(trait_txt::kAnalysis), 1);
    WriteZone(VerdictText(v), 2);
    EndRowMerged(kTraitZoneColumns[2]);
}

void TReport_Trait::WriteNoiseBlock(const QString& title, const QString& values)
{
    const QStringList v = ValuesOf(values);
    WriteSubTitle(title);
    WriteZone(trTrait(trait_txt::kTestResult), 1);
    WriteZone(ValueWithUnit(v, 1, " dBm0p"), 2);
    WriteZone(trTrait(trait_txt::kAnalysis), 3);
    WriteZone(VerdictText(v), 4);
    EndRowMerged(kTraitZoneColumns[4]);
}

void TReport_Trait::WriteGroupDelayRow(const QString& title, const QString& values)
{
    const QStringList v = ValuesOf(values);
    // This row uses fixed column spans instead of zones: the title in 1-9 (navy, size 11), then
    // pairs in 10-13/14-18 and 19-22/23-27, then 28-31 with the verdict in 32-36.
    WriteLabelSpan(1, 9, title);
    cell_->SetCellTextColor(1, row_, sheet_, cell_->FindColorIndex(kNavy, 1));
    SetTemplateFont(1, row_, kGroupDelaySize, 0, kTraitAlignLeft);
    WriteLabelSpan(10, 13, trTrait(trait_txt::kTxLevel));
    WriteLabelSpan(14, 18, ValueWithUnit(v, 0, " Hz"));
    WriteLabelSpan(19, 22, trTrait(trait_txt::kTestResult));
    WriteLabelSpan(23, 27, ValueWithUnit(v, 1, " μs"));
    // Only the microsecond value cell gets the kSansSerif font spec.
    SetCellFontSpec(23, row_, sheet_, kSansSerif, 0, kGroupDelaySize, kTraitAlignLeft);
    WriteLabelSpan(28, 31, trTrait(trait_txt::kAnalysis));
    WriteLabelSpan(32, 0, VerdictText(v));
    ++row_;
    col_ = 1;
}

void TReport_Trait::BreakPage()
{
    // With rowCount_ 45 the body ends at row 43, so a cursor at row 40 has rows 40-43 merged into
    // one empty block before the new page.
    const int lastBodyRow = rowCount_ - 2;
    if (row_ <= lastBodyRow)
        cell_->MergeCells(1, row_, kTraitLastColumn, lastBodyRow);
    NewPage();
}

// Example: with rowCount_ 45, row_ 35 and rows 14, the last row would be 48, which is past 43, so
// a page break happens; 3 rows at row 41 end at 43 and fit.
void TReport_Trait::EnsureRows(int rows)
{
    // The footer row is the last; the body ends above it.
    if (row_ + rows - 1 > rowCount_ - 2)
        BreakPage();
}

void TReport_Trait::PlacePicture(const char* fileName, bool pageCheck)
{
    if (pageCheck)
        EnsureRows(kTraitPictureRows);
    const QString path = DetailPicturePath(QString::fromLatin1(fileName));
    // An empty path or a file that does not exist stops the report, and so does a negative index
    // from AddImageFile.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        throw TReportError(trTrait(trait_txt::kLoadBitmap));
    const int image = cell_->AddImageFile(path);
    if (image < 0)
        throw TReportError(trTrait(trait_txt::kLoadBitmap));
    const int top = row_;
    // The picture is fitted into 14 merged rows across all 36 columns, starting at the cursor's
    // row.
    cell_->MergeCells(1, top, kTraitLastColumn, top + kTraitPictureRows - 1);
    cell_->SetCellImage(col_, top, sheet_, image, wb::PlaceFit, 2, 2);
    // The file is deleted once placed, so placing the same picture again would fail the file check
    // above.
    QFile::remove(path);
    row_ += kTraitPictureRows;
}

void TReport_Trait::ClosePages()
{
    // The sign-off block takes rows 38-43 of 45.
    const int signOffTop = rowCount_ - 7;
    // With rowCount_ 45 the sign-off starts at row 38. A cursor past that forces a new page, while
    // a cursor at row 30 first has rows 30-37 merged as filler.
    if (row_ > signOffTop)
        BreakPage();
    StepProgress(90);
    if (row_ <= signOffTop - 1)
        cell_->MergeCells(col_, row_, kTraitLastColumn, signOffTop - 1);
    WriteSignOffBlock(sheet_);
    StepProgress(95);
    row_ = 1;
    col_ = 1;
}

} // namespace qv::reports
