/*
 * Implements the three TS16 models over a Ts16Access. The editor model keeps one common text per
 * kind and, once the keypad confirms a value, fills the signalling or data table with it and
 * applies at once. Page models read their table at construction, keep one bit-string text per row
 * and change only those texts on taps. The host model tracks which of its two pages is shown and,
 * on Ok, merges both pages into one zeroed table, stores it and applies it.
 */
#include "ts16_models.h"

#include "global_functions.h"
#include "modal_runner.h"
#include "string_table.h"

#include <algorithm>
#include <optional>

namespace {

// Keypad input kinds.
constexpr int kKindNibble = 15; // four bits
constexpr int kKindByte = 16;   // eight bits

// String-table ids for the host's switch button texts: next page and previous page.
constexpr int kStrNextPage = 506;
constexpr int kStrPrevPage = 507;

const QString kCas = QStringLiteral("CAS");
const QString kCcs = QStringLiteral("CCS");

// Channels 1-15 ride in timeslots 1-15, channels 16-30 in 17-31; "CH15" and
// "CH16" are asked for as the timeslots they ride in.
constexpr Ts16PageRow kCasFirst[] = {
    {1305, 1, "CH01", "CH01"},  {1466, 2, "CH02", "CH02"},  {1468, 3, "CH03", "CH03"},
    {1308, 4, "CH04", "CH04"},  {1470, 5, "CH05", "CH05"},  {1310, 6, "CH06", "CH06"},
    {1495, 7, "CH07", "CH07"},  {1497, 8, "CH08", "CH08"},  {1313, 9, "CH09", "CH09"},
    {1314, 10, "CH10", "CH10"}, {1315, 11, "CH11", "CH11"}, {1316, 12, "CH12", "CH12"},
    {1317, 13, "CH13", "CH13"}, {1318, 14, "CH14", "CH14"}, {1319, 15, "CH15", "TS15"},
    {1174, 17, "CH16", "TS17"},
};
// Rows are button id, table entry, label and keypad prompt; these cover signalling entries 18-31,
// so entry 16 lies on no page.
constexpr Ts16PageRow kCasSecond[] = {
    {1326, 18, "CH17", "CH17"}, {1176, 19, "CH18", "CH18"}, {1329, 20, "CH19", "CH19"},
    {1178, 21, "CH20", "CH20"}, {1332, 22, "CH21", "CH21"}, {1180, 23, "CH22", "CH22"},
    {1334, 24, "CH23", "CH23"}, {1182, 25, "CH24", "CH24"}, {1336, 26, "CH25", "CH25"},
    {1184, 27, "CH26", "CH26"}, {1338, 28, "CH27", "CH27"}, {1186, 29, "CH28", "CH28"},
    {1341, 30, "CH29", "CH29"}, {1188, 31, "CH30", "CH30"},
};
constexpr Ts16PageRow kCcsFirst[] = {
    {1305, 1, "MFTS16-1", "F01"}, {1466, 2, "MFTS16-2", "F02"}, {1468, 3, "MFTS16-3", "F03"},
    {1308, 4, "MFTS16-4", "F04"}, {1470, 5, "MFTS16-5", "F05"}, {1310, 6, "MFTS16-6", "F06"},
    {1495, 7, "MFTS16-7", "F07"}, {1497, 8, "MFTS16-8", "F08"},
};
constexpr Ts16PageRow kCcsSecond[] = {
    {1313, 9, "MFTS16-9", "TS09"},   {1314, 10, "MFTS16-10", "TS10"}, {1315, 11, "MFTS16-11", "TS11"},
    {1316, 12, "MFTS16-12", "TS12"}, {1317, 13, "MFTS16-13", "TS13"}, {1318, 14, "MFTS16-14", "TS14"},
    {1319, 15, "MFTS16-15", "TS15"}, {1046, 16, "MFTS16-16", "TS16"},
};

// The nibble or byte of every channel, or of every TS16 byte.
std::uint8_t entryValue(Ts16Access& s, bool ccs, int entry)
{
    // Reads the whole table of the kind and returns one entry; entry must be below 17 for CCS and
    // below 32 for CAS.
    if (ccs) {
        std::uint8_t data[Ts16Access::kDataEntries] = {};
        s.GetDataTable(data);
        return data[entry];
    }
    std::uint8_t signalling[Ts16Access::kSignallingEntries] = {};
    s.GetSignallingTable(signalling);
    return signalling[entry];
}

// A CCS byte is shown as eight bits, a CAS ABCD nibble as four.
QString entryText(bool ccs, std::uint8_t value)
{
    return ccs ? ByteToBitString(value) : NibbleToBitString(value);
}

} // namespace

// --- Ts16EditorModel ---

Ts16EditorModel::Ts16EditorModel(Ts16Access& settings, std::uint8_t frameStructure,
                                 std::function<void(int)> openPerEntry)
    : settings_(settings), casText_(entryText(false, entryValue(settings, false, 1))),
      ccsText_(entryText(true, entryValue(settings, true, 1))), casUniform_(settings.IsSignallingUniform()),
      ccsUniform_(settings.IsDataUniform()), openPerEntry_(std::move(openPerEntry))
{
    // Both first entries and both uniform flags were read whatever the kind; a frame structure
    // outside 1-4 leaves kind_ at -1.
    if (frameStructure == 1 || frameStructure == 2)
        kind_ = kTs16Cas;
    else if (frameStructure == 3 || frameStructure == 4)
        kind_ = kTs16Ccs;
    // kSame and kOther form one radio group; the loop is evaluated only for its effect on the
    // control store, for all four ids.
    controls_.AddGroup({kSame, kOther});
    for (int id : {kSame, kOther, kValue, kPerEntry})
        controls_[id];
}

QString Ts16EditorModel::Title() const
{
    return kind_ == kTs16Cas ? kCas : kind_ == kTs16Ccs ? kCcs : QString();
}

void Ts16EditorModel::Init()
{
    if (kind_ < 0) {
        // A frame structure from a damaged stored set: nothing to edit.
        controls_.Enable(kValue, false);
        controls_.Enable(kPerEntry, false);
        return;
    }
    controls_.SetText(kValue, kind_ == kTs16Cas ? casText_ : ccsText_);
    // A nonzero uniform flag checks kSame and enables the value button; zero checks kOther and
    // enables only the per-entry button.
    const int same = kind_ == kTs16Cas ? casUniform_ : ccsUniform_;
    controls_.CheckInGroup(same ? kSame : kOther);
    SelectSame(same != 0);
}

void Ts16EditorModel::SelectSame(bool same)
{
    controls_.Enable(kValue, same);
    controls_.Enable(kPerEntry, !same);
}

void Ts16EditorModel::OnTap(int id)
{
    if (kind_ < 0)
        return;
    switch (id) {
    case kSame:
    case kOther:
        // The radios only switch which button can be tapped; nothing is written.
        SelectSame(id == kSame);
        break;
    case kValue:
        EnterCommonValue();
        break;
    case kPerEntry:
        if (openPerEntry_)
            openPerEntry_(kind_);
        break;
    default:
        break;
    }
}

void Ts16EditorModel::EnterCommonValue()
{
    const bool ccs = kind_ == kTs16Ccs;
    QString& text = ccs ? ccsText_ : casText_;
    // The keypad starts from the kind's current text; cancelling leaves the text, the tables and
    // the line untouched.
    const std::optional<QString> entered =
        RunKeypad({ccs ? kCcs : kCas, ccs ? kKindByte : kKindNibble, text, Keypad::Bits});
    if (!entered)
        return;
    text = *entered;
    controls_.SetText(kValue, text);
    const std::uint8_t v = BitStringToByte(text);
    if (ccs) {
        std::uint8_t data[Ts16Access::kDataEntries] = {};
        // Entry 0 stays 0, and entries 1 to the end take v: all sixteen bytes for CCS.
        std::fill(std::begin(data) + 1, std::end(data), v);
        settings_.SetDataTable(data);
    } else {
        std::uint8_t signalling[Ts16Access::kSignallingEntries] = {};
        std::fill(std::begin(signalling) + 1, std::end(signalling), v);
        // Timeslot 16 carries no channel, so its entry is cleared after the fill, leaving v in the
        // 30 channel entries.
        signalling[16] = 0;
        settings_.SetSignallingTable(signalling);
    }
    // Applied at once, unlike the pages, which are written only on the host's OK.
    settings_.Apply(1);
}

// --- Ts16PageModel ---

std::span<const Ts16PageRow> Ts16PageModel::Rows(int page)
{
    switch (page) {
    case 1:
        return kCasFirst;
    case 2:
        return kCasSecond;
    case 3:
        return kCcsFirst;
    case 4:
        return kCcsSecond;
    default:
        // Any other page has no rows, so its model holds no texts and writes no entries.
        return {};
    }
}

Ts16PageModel::Ts16PageModel(Ts16Access& settings, int page) : page_(page)
{
    const bool ccs = IsCcsPage(page);
    std::uint8_t signalling[Ts16Access::kSignallingEntries] = {};
    std::uint8_t data[Ts16Access::kDataEntries] = {};
    // Only the table of the page's kind is read; texts_ gets one text per row in row order, which
    // OnTap and GetTable index by.
    if (ccs)
        settings.GetDataTable(data);
    else
        settings.GetSignallingTable(signalling);
    for (const Ts16PageRow& row : Rows())
        texts_.push_back(entryText(ccs, ccs ? data[row.entry] : signalling[row.entry]));
}

void Ts16PageModel::Init()
{
    const auto rows = Rows();
    for (std::size_t i = 0; i < rows.size(); ++i)
        controls_.SetText(rows[i].button, texts_[i]);
}

void Ts16PageModel::OnTap(int id)
{
    const auto rows = Rows();
    const auto it =
        std::find_if(rows.begin(), rows.end(), [id](const Ts16PageRow& r) { return r.button == id; });
    if (it == rows.end())
        return;
    QString& text = texts_[static_cast<std::size_t>(it - rows.begin())];
    const bool ccs = IsCcsPage(page_);
    const std::optional<QString> entered =
        RunKeypad({QString::fromLatin1(it->prompt), ccs ? kKindByte : kKindNibble, text, Keypad::Bits});
    // A confirmed text changes only the model; the settings are written by the host's Ok.
    if (!entered)
        return;
    text = *entered;
    controls_.SetText(id, text);
}

void Ts16PageModel::GetTable(std::span<std::uint8_t> table) const
{
    auto put = [&table](int entry, std::uint8_t v) {
        // Indexes past the span are skipped, so a CAS page given a 17-entry table drops its
        // entries from 17 up.
        if (static_cast<std::size_t>(entry) < table.size())
            table[static_cast<std::size_t>(entry)] = v;
    };
    // The first page of a kind clears the entries no row carries: 0 and 16 for CAS, 0 for CCS.
    if (page_ == 1) {
        put(0, 0);
        put(16, 0);
    } else if (page_ == 3) {
        put(0, 0);
    }
    const auto rows = Rows();
    for (std::size_t i = 0; i < rows.size(); ++i)
        put(rows[i].entry, BitStringToByte(texts_[i]));
}

// --- Ts16HostModel ---

void Ts16HostModel::Init()
{
    // Every opening starts on the first page of the kind, whose switch button offers the next
    // page.
    state_ = 1;
    controls_.SetText(kSwitch, LoadStringById(kStrNextPage));
}

int Ts16HostModel::ShownPage() const
{
    // CAS maps state 1 and 2 to pages 1 and 2, CCS to pages 3 and 4.
    if (kind_ == kTs16Cas)
        return state_;
    if (kind_ == kTs16Ccs)
        return 2 + state_;
    return 0;
}

QString Ts16HostModel::Title() const
{
    return kind_ == kTs16Cas ? kCas : kind_ == kTs16Ccs ? kCcs : QString();
}

void Ts16HostModel::OnTap(int id)
{
    if (id != kSwitch)
        return;
    state_ = state_ == 1 ? 2 : 1;
    controls_.SetText(kSwitch, LoadStringById(state_ == 1 ? kStrNextPage : kStrPrevPage));
}

bool Ts16HostModel::Ok(Ts16Access& settings, const Ts16PageModel& first, const Ts16PageModel& second) const
{
    if (kind_ == kTs16Cas) {
        // The two pages write disjoint entries into one zeroed table, so entries no row covers
        // stay 0 whichever page writes first.
        std::uint8_t signalling[Ts16Access::kSignallingEntries] = {};
        first.GetTable(signalling);
        second.GetTable(signalling);
        settings.SetSignallingTable(signalling);
    } else if (kind_ == kTs16Ccs) {
        std::uint8_t data[Ts16Access::kDataEntries] = {};
        first.GetTable(data);
        second.GetTable(data);
        settings.SetDataTable(data);
    } else {
        return false;
    }
    settings.Apply(1);
    return true;
}
