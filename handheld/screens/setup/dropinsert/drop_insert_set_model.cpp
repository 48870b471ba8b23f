/*
 * Implements DropInsertSetModel for the five setting-page templates. The constructor copies every
 * engine setting and the four timeslot mask words. Has decides, by template, which buttons a page
 * owns, and ShowAll writes captions only for those. OnCommand sends a button either to OnValue,
 * which asks one pop-up and calls one engine setter, or to OnSlots, which edits the insert or drop
 * flag map and writes all four words back. Captions are recomputed from the copies after every
 * accepted choice, so the copies must match what was written to the engine.
 */
#include "drop_insert_set_model.h"

#include "line_slot_map_model.h"
#include "string_table.h"

#include <algorithm>
#include <initializer_list>

namespace {

// These are the same tributary codes the base model uses.
constexpr std::uint8_t kDropInsertG703 = 9, kDropInsertV24 = 0, kDropInsertV35 = 1;

// String ids. Several are the first of a consecutive pair indexed by a 0/1 code; for example,
// kStrInternal + 1 is the second clock source's name.
constexpr int kStrBalanced = 207, kStrUnbalanced = 208, kStrInternal = 324, kStrFromReceiver = 325,
              kStrRising = 198, kStrOutRising = 553, kStrOctetOff = 346, kStrUnframed = 343,
              kStrViewSet = 344, kStrE1Receive = 345;

std::uint8_t low(std::uint8_t v)
{
    return v & 0xFF;
}

bool contains(std::initializer_list<int> ids, int id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

DropInsertSetModel::DropInsertSetModel(DropInsertSettingsPort& engine, int templateId)
    : engine_(engine), template_(templateId)
{
    // Each setting becomes a byte code. Unknown codes are kept and simply get no caption in
    // ShowAll.
    lineInterface_ = low(engine_.GetLineInterface1());
    lineCode_ = low(engine_.GetHDB3AIM());
    frameType_ = low(engine_.GetFrameType());
    e1TxClk_ = low(engine_.GetE1TxClk());
    rxClkEdge_ = low(engine_.GetRxClkEdge());
    txClkOutEdge_ = low(engine_.GetTxClkOutEdge());
    octet_ = low(engine_.GetOctet());
    dataRxClk_ = low(engine_.GetDataRxClkMode());
    ReadSlots();
}

// Only ids listed for the page's template are handled. An unknown template owns nothing, so
// OnCommand ignores every id.
bool DropInsertSetModel::Has(int id) const
{
    switch (template_) {
    case kInsertPage:
        return contains({kLineInterface, kLineCode, kE1TxClk, kFrameType, kSlots, kDataRxClk, kEdge, kOctet}, id);
    case kDropPage:
        return contains({kLineInterface, kLineCode, kFrameType, kSlots, kEdge, kOctet}, id);
    case kBothPage:
        return contains({kLineInterface, kLineCode, kE1TxClk, kFrameType, kSlots, kDropSlots, kDataRxClk, kEdge},
                        id);
    case kBothSecondPage:
        // The second combined page has a single value button.
        return id == kTxOutEdge;
    case kBothG703Page:
        return contains({kLineInterface, kLineCode, kE1TxClk, kFrameType, kSlots, kDropSlots, kOctetG703}, id);
    default:
        return false;
    }
}

void DropInsertSetModel::ReadSlots()
{
    std::uint16_t w[4] = {};
    engine_.GetSlots(w);
    // Words 0 and 1 hold the insert selection and words 2 and 3 the drop selection. Both flag maps
    // are rebuilt from them on every read.
    std::copy(std::begin(w), std::end(w), words_.begin());
    SlotMapModel::WordsToFlags(words_[0], words_[1], insertMap_);
    SlotMapModel::WordsToFlags(words_[2], words_[3], dropMap_);
}

void DropInsertSetModel::Init()
{
    ShowAll();
    // These read-only fields get a fixed caption; the engine is not read for them.
    if (template_ == kBothSecondPage)
        controls_.SetText(kDatacomTxClk, LoadStringById(kStrE1Receive));
    if (template_ == kBothG703Page)
        controls_.SetText(kG703TxClk, LoadStringById(kStrFromReceiver));
    // Only the insert and drop pages switch rows by tributary; on the others g703_ stays false.
    if (template_ == kInsertPage || template_ == kDropPage) {
        g703_ = low(engine_.GetTxRxType()) == kDropInsertG703;
        ShowTributaryRows();
    }
}

void DropInsertSetModel::ShowTributaryRows()
{
    const bool datacom = !g703_;
    // Datacom tributaries show the receive clock row (insert page only) and the edge row. G.703
    // shows the octet row instead.
    if (template_ == kInsertPage) {
        for (int id : {kDataRxClkLabel, kDataRxClk})
            controls_.Show(id, datacom);
    }
    for (int id : {kEdgeLabel, kEdge})
        controls_.Show(id, datacom);
    for (int id : {kOctetLabel, kOctet})
        controls_.Show(id, !datacom);
}

void DropInsertSetModel::ShowAll()
{
    // Writes only to controls the template owns, so one routine serves all five pages.
    const auto set = [this](int id, const QString& text) {
        if (Has(id))
            controls_.SetText(id, text);
    };
    if (lineInterface_ <= 1)
        set(kLineInterface, LoadStringById(lineInterface_ == 0 ? kStrUnbalanced : kStrBalanced));
    if (lineCode_ <= 1)
        set(kLineCode, lineCode_ == 0 ? QStringLiteral("HDB3") : QStringLiteral("AMI"));
    // Index 0 is never read, because frame type 0 uses the unframed string. Codes above 4 keep the
    // old caption.
    static const char* const kFrames[] = {nullptr, "PCM30", "PCM30CRC", "PCM31CRC", "PCM31"};
    if (frameType_ == 0)
        set(kFrameType, LoadStringById(kStrUnframed));
    else if (frameType_ <= 4)
        set(kFrameType, QString::fromLatin1(kFrames[frameType_]));
    if (e1TxClk_ <= 1)
        set(kE1TxClk, LoadStringById(kStrInternal + e1TxClk_));
    // Any other receive clock code shows nothing.
    set(kDataRxClk, dataRxClk_ <= 1 ? LoadStringById(kStrInternal + dataRxClk_) : QString());
    // On the drop page the edge button shows the transmit-out edge; elsewhere it shows the receive
    // clock edge. OnValue makes the same choice through outEdge.
    if (template_ == kDropPage) {
        if (txClkOutEdge_ <= 1)
            set(kEdge, LoadStringById(kStrOutRising + txClkOutEdge_));
    } else if (rxClkEdge_ <= 1) {
        set(kEdge, LoadStringById(kStrRising + rxClkEdge_));
    }
    if (txClkOutEdge_ <= 1)
        set(kTxOutEdge, LoadStringById(kStrOutRising + txClkOutEdge_));
    // Both octet buttons share octet_, and Has passes at most one of them per page.
    if (octet_ <= 1) {
        set(kOctet, LoadStringById(kStrOctetOff + octet_));
        set(kOctetG703, LoadStringById(kStrOctetOff + octet_));
    }
    set(kSlots, LoadStringById(kStrViewSet));
    set(kDropSlots, LoadStringById(kStrViewSet));
}

void DropInsertSetModel::OnCommand(int id, SetupPopups& popups)
{
    if (!Has(id))
        return;
    // kSlots edits the insert flags, except on the drop page, where it edits the drop flags. Only
    // kSlots re-reads the engine's words first; kDropSlots works on the words already held.
    if (id == kSlots)
        OnSlots(template_ != kDropPage, true, popups);
    else if (id == kDropSlots)
        OnSlots(false, false, popups);
    else
        OnValue(id, popups);
}

void DropInsertSetModel::OnValue(int id, SetupPopups& popups)
{
    ChoiceAsk ask;
    std::uint8_t* copy = nullptr;
    void (DropInsertSettingsPort::*setter)(std::uint8_t) = nullptr;
    // outEdge is tested before plain kEdge, so on the drop page the edge button edits the
    // transmit-out edge rather than the receive edge.
    const bool outEdge = id == kTxOutEdge || (id == kEdge && template_ == kDropPage);
    if (id == kLineInterface) {
        ask = {SetupChoice::Interface, lineInterface_};
        copy = &lineInterface_;
        setter = &DropInsertSettingsPort::SetLineInterface1;
    } else if (id == kLineCode) {
        ask = {SetupChoice::Code, lineCode_};
        copy = &lineCode_;
        setter = &DropInsertSettingsPort::SetHDB3AIM;
    } else if (id == kFrameType) {
        // The framed variant: the four framings, no unframed.
        ask = {SetupChoice::FrameType, frameType_, 1};
        copy = &frameType_;
        setter = &DropInsertSettingsPort::SetFrameType;
    } else if (id == kE1TxClk) {
        ask = {SetupChoice::TxClk, e1TxClk_};
        copy = &e1TxClk_;
        setter = &DropInsertSettingsPort::SetE1TxClk;
    } else if (id == kDataRxClk) {
        ask = {SetupChoice::TxClk, dataRxClk_, 1};
        copy = &dataRxClk_;
        setter = &DropInsertSettingsPort::SetDataRxClkMode;
    } else if (outEdge) {
        ask = {SetupChoice::TckEdge, txClkOutEdge_, 1};
        copy = &txClkOutEdge_;
        setter = &DropInsertSettingsPort::SetTxClkOutEdge;
    } else if (id == kEdge) {
        ask = {SetupChoice::TckEdge, rxClkEdge_, 0};
        copy = &rxClkEdge_;
        setter = &DropInsertSettingsPort::SetRxClkEdge;
    } else if (id == kOctet || id == kOctetG703) {
        ask = {SetupChoice::EightBit, octet_};
        copy = &octet_;
        setter = &DropInsertSettingsPort::SetOctet;
    } else {
        return;
    }
    // Cancel leaves both the copy and the engine untouched.
    const std::optional<int> code = popups.Choose(ask);
    if (!code)
        return;
    *copy = static_cast<std::uint8_t>(*code);
    // The caption is refreshed from the copy before the engine setter runs. The value written is
    // the pop-up's code cut to a byte.
    ShowAll();
    (engine_.*setter)(*copy);
}

SlotPicker DropInsertSetModel::PickerFor(std::uint8_t tributary) const
{
    if (tributary == kDropInsertV24)
        return SlotPicker::SlotsTwo;
    if (tributary == kDropInsertV35)
        return SlotPicker::Slots;
    if (template_ == kBothPage)
        return SlotPicker::Slots;
    return SlotPicker::ASlot;
}

void DropInsertSetModel::OnSlots(bool insert, bool reread, SetupPopups& popups)
{
    if (reread)
        ReadSlots();
    // Frame type and tributary come from the engine now, not from the copies, so values set
    // earlier in the wizard are used.
    const std::uint8_t frame = low(engine_.GetFrameType());
    const SlotPicker kind = PickerFor(low(engine_.GetTxRxType()));
    SlotFlags& map = insert ? insertMap_ : dropMap_;
    const std::optional<SlotFlags> chosen = popups.PickSlots(kind, frame, map);
    if (!chosen)
        return;
    // Only the edited pair of words is rebuilt; the other pair is written back as held.
    map = *chosen;
    if (insert)
        SlotMapModel::FlagsToWords(map, words_[0], words_[1]);
    else
        SlotMapModel::FlagsToWords(map, words_[2], words_[3]);
    engine_.SetSlots(words_.data());
}
