/*
 * Holds the models behind the converter's setting pages: ConverterLineModel serves the
 * line-direction pages picked by a template id, ConverterPatternModel serves the pattern and error
 * page, and ConverterStartModel serves the start page. Each model copies its values from a
 * ConverterSettingsPort engine in its constructor. Init then writes the control texts and enabled
 * states into controls_. OnCommand routes a control id to a SetupPopups popup; most handlers
 * return unchanged when the popup is cancelled, and otherwise update the member, the control text
 * and the engine. Some choices force others: a DTE fixes the clock sources, and speed N on the
 * data-to-E1 page drives the framing through ApplyRateRules.
 */
#include "converter_set_models.h"

#include "error_insert_editor.h"
#include "line_slot_map_model.h"
#include "setting_texts.h"
#include "string_table.h"

namespace {

// The converter types compared against GetRxType and GetTxType.
constexpr std::uint8_t kConverterV24 = 0, kConverterX21 = 3;
constexpr std::uint8_t kConverterDte = 0;
constexpr std::uint8_t kInternalClock = 0, kClockFromReceiver = 1;
constexpr std::uint8_t kUnframed = 0, kPcm31Crc = 3, kPcm31 = 4;
constexpr int kFramedOnly = 1;
constexpr int kReceiveVariant = 1;

// N x 64 kbit/s: the whole E1 at 32, every timeslot but TS0 at 31.
constexpr std::uint8_t kWholeE1 = 32, kAllButTs0 = 31;
// Keypad kinds for entering N: 18 for V.24, where N is 1 or 2, and 11 otherwise, where N is 1 to
// 32.
constexpr int kAnyNKind = 11, kV24NKind = 18;

// Pattern codes: 8 takes a user word, codes up to 4 get an ITU-T standard text, and codes up to 12
// get the kStrNo text.
constexpr std::uint8_t kUserWordPattern = 8, kLastPseudoRandom = 4, kLastPattern = 12;

constexpr int kStrNo = 194;
constexpr int kStrBit = 301;
constexpr int kStrSingle = 302;
constexpr int kStrOff = 304;
constexpr int kStrItuPrefix = 327, kStrNonItuPrefix = 328;
constexpr int kStrEnterN = 542;
// Index 0 for a transmit edge of 0, index 1 for any other edge value.
constexpr int kStrTxEdge[] = {553, 554};

const QString kWholeE1Rate = QStringLiteral("2048kb/s");
const QString kPerSlot = QStringLiteral("*64kb/s");

QString internalClock()
{
    return viewset::ClockSourceText(kInternalClock);
}

} // namespace

// --- The direction pages ---

ConverterLineModel::ConverterLineModel(ConverterSettingsPort& engine, int templateId)
    : engine_(engine), template_(templateId), lineInterface_(static_cast<std::uint8_t>(engine.GetLineInterface1())),
      lineCode_(static_cast<std::uint8_t>(engine.GetHDB3AIM())),
      frameType_(static_cast<std::uint8_t>(engine.GetFrameType()))
{
    // Only the fields a template uses are read from the engine. The others keep their defaults.
    switch (template_) {
    case kE1ToDataPage:
        rxClkMode_ = engine.GetRxClkMode();
        clkEdge_ = engine.GetRxClkEdge();
        break;
    case kDataToE1Page:
        clkEdge_ = engine.GetTxClkEdge();
        speedN_ = engine.GetSpeedN();
        speedText_ = QString::number(speedN_);
        break;
    default:
        octet_ = engine.GetOctet();
        break;
    }
    ReadSlots();
}

void ConverterLineModel::ReadSlots()
{
    // Slot words 0 and 1 become map1_, and words 2 and 3 become map2_.
    std::uint16_t w[4] = {};
    engine_.GetSlots(w);
    std::copy(std::begin(w), std::end(w), words_.begin());
    SlotMapModel::WordsToFlags(words_[0], words_[1], map1_);
    SlotMapModel::WordsToFlags(words_[2], words_[3], map2_);
}

bool ConverterLineModel::OnV24()
{
    // EditsMap1 picks which converter type counts: the receive type when map1 is edited, the
    // transmit type otherwise.
    return (EditsMap1() ? engine_.GetRxType() : engine_.GetTxType()) == kConverterV24;
}

std::uint8_t ConverterLineModel::MapCount()
{
    std::uint8_t map1 = 0, map2 = 0;
    // The engine fills both counts, and only the edited map's count is returned.
    engine_.GetSlotCounts(&map1, &map2);
    return EditsMap1() ? map1 : map2;
}

void ConverterLineModel::ShowFrame()
{
    controls_.SetText(kFrameType, viewset::FrameTypeText(frameType_));
}

void ConverterLineModel::ShowSlotCount()
{
    // For example, a count of 31 shows "31*64kb/s".
    controls_.SetText(kSlots, QString::number(MapCount()) + kPerSlot);
}

void ConverterLineModel::ShowFrameAndSlots()
{
    ShowFrame();
    // Unframed shows "2048kb/s" in a disabled slots control. Any other framing enables the control
    // and shows the slot count.
    const bool framed = frameType_ != kUnframed;
    controls_.Enable(kSlots, framed);
    if (framed)
        ShowSlotCount();
    else
        controls_.SetText(kSlots, kWholeE1Rate);
}

// Keeps the member, the engine and the frame text in step. The slots control is left alone.
void ConverterLineModel::SetFrame(std::uint8_t code)
{
    frameType_ = code;
    engine_.SetFrameType(code);
    ShowFrame();
}

void ConverterLineModel::Init()
{
    switch (template_) {
    case kE1ToDataPage: {
        // A DTE receives its clock with the data.
        const bool dte = engine_.GetDTEDCEMode() == kConverterDte;
        if (dte && rxClkMode_ != kClockFromReceiver) {
            rxClkMode_ = kClockFromReceiver;
            engine_.SetRxClkMode(rxClkMode_);
        }
        controls_.Enable(kRxClk, !dte);
        controls_.SetText(kE1TxClk, internalClock());
        ShowFrameAndSlots();
        controls_.SetText(kRxClk, viewset::ClockSourceText(rxClkMode_));
        controls_.SetText(kClkEdge, viewset::ClockEdgeText(clkEdge_));
        break;
    }
    case kDataToE1Page: {
        // Only an X.21 DTE takes its transmit clock from the line.
        const std::uint8_t forced =
            engine_.GetTxType() == kConverterX21 && engine_.GetDTEDCEMode() == kConverterDte
                ? kClockFromReceiver
                : kInternalClock;
        // The engine is written only when its transmit clock differs from the forced one.
        if (engine_.GetTxClkMode() != forced)
            engine_.SetTxClkMode(forced);
        controls_.SetText(kTxClk, viewset::ClockSourceText(forced));
        controls_.SetText(kClkEdge, LoadStringById(kStrTxEdge[clkEdge_ == 0 ? 0 : 1]));
        controls_.SetText(kSpeedN, speedText_ + kPerSlot);
        controls_.Enable(kSpeedN, true);
        // Bandwidth is N times 64: N 30 shows "1920kb/s".
        controls_.SetText(kBandwidth, QString::asprintf("%dkb/s", speedN_ * 64));
        ShowFrame();
        ShowSlotCount();
        // Runs last because it may replace the frame and slot texts and enabled states set just
        // above.
        ApplyRateRules();
        break;
    }
    case kE1ToG703Page:
        controls_.SetText(kG703E1TxClk, internalClock());
        controls_.SetText(kG703BlockTx, QStringLiteral("1000bit"));
        break;
    case kG703ToE1Page:
        controls_.SetText(kG703Rate, QStringLiteral("64kb/s"));
        controls_.SetText(kG703TxClk, internalClock());
        controls_.SetText(kG703BlockRx, QStringLiteral("2048bit"));
        break;
    default:
        break;
    }
    controls_.SetText(kLineInterface, viewset::LineInterfaceText(lineInterface_));
    controls_.SetText(kLineCode, viewset::LineCodeText(lineCode_));
    // The non-data pages show the frame and octet and a fixed "01*64kb/s".
    if (!DataPage()) {
        ShowFrame();
        controls_.SetText(kOctet, viewset::OnOffText(octet_));
        controls_.SetText(kSlots, QStringLiteral("01") + kPerSlot);
    }
}

void ConverterLineModel::ApplyRateRules()
{
    // Cleared on every call and set again only for N 31 off V.24; OnFrame reads it to narrow the
    // framing list.
    pcm31_ = false;
    const bool v24 = engine_.GetTxType() == kConverterV24;
    // With N 31 off V.24, the framing is re-read from the engine and set to PCM31 unless it is
    // already PCM31 or PCM31 CRC.
    if (speedN_ == kAllButTs0 && !v24) {
        // TS0 carries no data: only the PCM31 framings leave 31 timeslots.
        pcm31_ = true;
        frameType_ = static_cast<std::uint8_t>(engine_.GetFrameType());
        if (frameType_ != kPcm31Crc && frameType_ != kPcm31)
            SetFrame(kPcm31);
        ShowSlotCount();
        controls_.Enable(kSlots, true);
        controls_.Enable(kFrameType, true);
    } else if (speedN_ == kWholeE1 && !v24) {
        SetFrame(kUnframed);
        controls_.SetText(kSlots, kWholeE1Rate);
        controls_.Enable(kFrameType, false);
        controls_.Enable(kSlots, false);
    } else {
        ShowSlotCount();
        controls_.Enable(kSlots, true);
        controls_.Enable(kFrameType, true);
    }
}

void ConverterLineModel::OnCommand(int id, SetupPopups& popups)
{
    switch (id) {
    case kLineInterface:
        // Choose yields an empty optional on cancel, and then nothing changes.
        if (const auto v = popups.Choose({SetupChoice::Interface, lineInterface_})) {
            lineInterface_ = static_cast<std::uint8_t>(*v);
            controls_.SetText(kLineInterface, viewset::LineInterfaceText(lineInterface_));
            engine_.SetLineInterface1(lineInterface_);
        }
        break;
    case kLineCode:
        if (const auto v = popups.Choose({SetupChoice::Code, lineCode_})) {
            lineCode_ = static_cast<std::uint8_t>(*v);
            controls_.SetText(kLineCode, viewset::LineCodeText(lineCode_));
            engine_.SetHDB3AIM(lineCode_);
        }
        break;
    case kFrameType:
        OnFrame(popups);
        break;
    case kSlots:
        OnSlots(popups);
        break;
    case kSpeedN:
        // The speed id acts only on the data-to-E1 page; other templates ignore it.
        if (template_ == kDataToE1Page)
            OnSpeed(popups);
        break;
    case kRxClk:
        if (template_ == kE1ToDataPage)
            OnRxClock(popups);
        break;
    case kClkEdge:
        if (DataPage())
            OnEdge(popups);
        break;
    case kOctet:
        if (!DataPage()) {
            if (const auto v = popups.Choose({SetupChoice::EightBit, octet_})) {
                octet_ = static_cast<std::uint8_t>(*v);
                controls_.SetText(kOctet, viewset::OnOffText(octet_));
                engine_.SetOctet(octet_);
            }
        }
        break;
    default:
        break;
    }
}

void ConverterLineModel::OnFrame(SetupPopups& popups)
{
    // Templates not listed keep kFramedOnly. E1-to-data uses it only on V.24 and 0 otherwise, and
    // E1-to-G.703 always uses 0.
    ChoiceAsk ask{SetupChoice::FrameType, frameType_, kFramedOnly};
    switch (template_) {
    case kE1ToDataPage:
        ask.arg1 = OnV24() ? kFramedOnly : 0;
        break;
    case kE1ToG703Page:
        ask.arg1 = 0;
        break;
    case kDataToE1Page:
        // Under the N-31 rule, the framing is made PCM31 first and the list switches to
        // FrameType31 with no extra argument.
        if (pcm31_ && !OnV24()) {
            if (frameType_ != kPcm31Crc && frameType_ != kPcm31)
                SetFrame(kPcm31);
            ask = {SetupChoice::FrameType31, frameType_};
        }
        break;
    default:
        break;
    }
    const std::optional<int> v = popups.Choose(ask);
    if (!v)
        return;
    frameType_ = static_cast<std::uint8_t>(*v);
    // Only the E1-to-data page redraws the slots along with the framing. The engine is written
    // after the display in either case.
    if (template_ == kE1ToDataPage)
        ShowFrameAndSlots();
    else
        ShowFrame();
    engine_.SetFrameType(frameType_);
}

void ConverterLineModel::OnSlots(SetupPopups& popups)
{
    // Always from the engine's maps, which the set-up page may have reset.
    ReadSlots();
    // A reference to the member map, so assigning the chosen flags updates it in place.
    SlotFlags& map = EditsMap1() ? map1_ : map2_;
    std::optional<SlotFlags> chosen;
    if (DataPage()) {
        // V.24 uses the SlotsTwo picker. The framing comes from the engine, not from frameType_.
        const SlotPicker kind = OnV24() ? SlotPicker::SlotsTwo : SlotPicker::Slots;
        chosen = popups.PickSlots(kind, static_cast<std::uint8_t>(engine_.GetFrameType()), map);
    } else {
        chosen = popups.OneSlot(frameType_, map);
    }
    if (chosen) {
        // Only the edited pair of words is rebuilt. All four words go to the engine, the other
        // pair unchanged.
        map = *chosen;
        if (EditsMap1())
            SlotMapModel::FlagsToWords(map, words_[0], words_[1]);
        else
            SlotMapModel::FlagsToWords(map, words_[2], words_[3]);
        engine_.SetSlots(words_.data());
    }
    // The G.703 channel is one timeslot whichever it is.
    if (DataPage())
        ShowSlotCount();
}

void ConverterLineModel::OnSpeed(SetupPopups& popups)
{
    const bool v24 = OnV24();
    // The prompt's range matches the check below: 1-2 on V.24, 1-32 otherwise.
    const QString prompt =
        LoadStringById(kStrEnterN) + (v24 ? QStringLiteral("[1,2]:(N*64kb/s)") : QStringLiteral("[1,32]:(N*64kb/s)"));
    const std::optional<QString> text = popups.Keypad({prompt, v24 ? kV24NKind : kAnyNKind, speedText_, Keypad::Numbers});
    if (!text)
        return;
    bool ok = false;
    const int n = text->toInt(&ok);
    // The keypad keeps to its range; anything else changes nothing.
    if (!ok || n < 1 || n > (v24 ? 2 : 32))
        return;
    controls_.SetText(kSpeedN, *text + kPerSlot);
    // Typing 31 off V.24 sets N 31 and "1984kb/s", and then ApplyRateRules forces PCM31.
    speedN_ = static_cast<std::uint8_t>(n);
    speedText_ = QString::number(n);
    controls_.SetText(kBandwidth, QString::asprintf("%dkb/s", n * 64));
    engine_.SetSpeedN(speedN_);
    ApplyRateRules();
}

void ConverterLineModel::OnRxClock(SetupPopups& popups)
{
    // A DTE's receive clock is fixed.
    if (engine_.GetDTEDCEMode() == kConverterDte)
        return;
    // The receive variant of the clock list is offered, starting from the current mode.
    const std::optional<int> v = popups.Choose({SetupChoice::TxClk, rxClkMode_, kReceiveVariant});
    if (!v)
        return;
    rxClkMode_ = static_cast<std::uint8_t>(*v);
    controls_.SetText(kRxClk, viewset::ClockSourceText(rxClkMode_));
    engine_.SetRxClkMode(rxClkMode_);
}

void ConverterLineModel::OnEdge(SetupPopups& popups)
{
    const bool receive = template_ == kE1ToDataPage;
    // The receive edge is shown with ClockEdgeText and the transmit edge with the kStrTxEdge
    // strings. Each goes to its own engine setter.
    const std::optional<int> v = popups.Choose({SetupChoice::OutEdge, clkEdge_, receive ? kReceiveVariant : 0});
    if (!v)
        return;
    clkEdge_ = static_cast<std::uint8_t>(*v);
    if (receive) {
        controls_.SetText(kClkEdge, viewset::ClockEdgeText(clkEdge_));
        engine_.SetRxClkEdge(clkEdge_);
    } else {
        controls_.SetText(kClkEdge, LoadStringById(kStrTxEdge[clkEdge_ == 0 ? 0 : 1]));
        engine_.SetTxClkEdge(clkEdge_);
    }
}

// --- The pattern and error page ---

ConverterPatternModel::ConverterPatternModel(ConverterSettingsPort& engine)
    : engine_(engine), polarity_(engine.GetPolarity()), pattern_(engine.GetPattern()),
      userWord_(engine.GetPattern16bit()), userWordText_(QString::asprintf("%x", userWord_)),
      errorMode_(engine.GetErrorMode()), errorRatio_(engine.GetErrorRatio()), period_(engine, controls_)
{
}

// ShowStandard runs after ShowInversion because it may override the inversion text and disable the
// control. The error type text is always kStrBit.
void ConverterPatternModel::Init()
{
    ShowPattern();
    ShowInversion();
    ShowStandard();
    period_.Show();
    controls_.SetText(kErrorType, LoadStringById(kStrBit));
    ShowErrorInsertion();
}

void ConverterPatternModel::ShowPattern()
{
    // The user word is shown in hex: 0x1a shows "1a(32BIT)".
    if (pattern_ == kUserWordPattern)
        controls_.SetText(kPattern, userWordText_ + QStringLiteral("(32BIT)"));
    else
        controls_.SetText(kPattern, viewset::DataPatternText(pattern_, 0));
}

void ConverterPatternModel::ShowInversion()
{
    // A polarity other than 0 or 1 leaves the inversion text as it was.
    if (polarity_ == 0 || polarity_ == 1)
        controls_.SetText(kInversion, viewset::InversionText(polarity_));
}

// Re-enables the inversion control and re-reads the polarity from the engine before deciding.
void ConverterPatternModel::ShowStandard()
{
    controls_.Enable(kInversion, true);
    polarity_ = engine_.GetPolarity();
    ShowInversion();
    QString text;
    if (pattern_ <= kLastPseudoRandom) {
        // ITU-T sends 2^15-1 inverted and the other sequences as generated.
        const bool standard = (pattern_ == 1) == (polarity_ == 1);
        text = LoadStringById(standard ? kStrItuPrefix : kStrNonItuPrefix) + QStringLiteral("ITU-T");
    } else if (pattern_ <= kLastPattern) {
        controls_.SetText(kInversion, LoadStringById(kStrNo));
        controls_.Enable(kInversion, false);
        text = LoadStringById(kStrNo);
    }
    controls_.SetText(kStandard, text);
}

void ConverterPatternModel::ShowErrorInsertion()
{
    // Any other mode value leaves the error insertion text unchanged.
    switch (errorMode_) {
    case ErrorInsertChoice::kSingle:
        controls_.SetText(kErrorInsert, LoadStringById(kStrSingle));
        break;
    case ErrorInsertChoice::kRate:
        controls_.SetText(kErrorInsert, viewset::ErrorRatioText(errorRatio_));
        break;
    case ErrorInsertChoice::kOff:
        controls_.SetText(kErrorInsert, LoadStringById(kStrOff));
        break;
    default:
        break;
    }
}

void ConverterPatternModel::OnCommand(int id, SetupPopups& popups)
{
    switch (id) {
    case kPattern:
        OnPattern(popups);
        break;
    case kInversion:
        OnInversion(popups);
        break;
    case kErrorInsert:
        OnErrorInsertion(popups);
        break;
    default:
        // Ids not handled here go to period_, which writes its own controls.
        period_.OnCommand(id, popups);
        break;
    }
}

void ConverterPatternModel::OnPattern(SetupPopups& popups)
{
    const std::optional<E1PatternValue> chosen = popups.DataPattern({pattern_, userWord_}, 0);
    if (!chosen)
        return;
    pattern_ = chosen->code;
    // The user word changes only when pattern 8 is chosen. Otherwise the old word is kept and
    // still passed to SetPattern.
    if (pattern_ == kUserWordPattern) {
        userWord_ = chosen->userWord;
        userWordText_ = QString::asprintf("%x", userWord_);
    }
    ShowPattern();
    ShowStandard();
    engine_.SetPattern(pattern_, userWord_);
}

void ConverterPatternModel::OnInversion(SetupPopups& popups)
{
    // Re-read so the popup starts from the engine's current polarity.
    polarity_ = engine_.GetPolarity();
    const std::optional<int> chosen = popups.Choose({SetupChoice::Polarity, polarity_});
    if (!chosen)
        return;
    polarity_ = static_cast<std::uint8_t>(*chosen);
    // The standard reads the inversion back from the engine.
    engine_.SetPolarity(polarity_);
    ShowStandard();
}

void ConverterPatternModel::OnErrorInsertion(SetupPopups& popups)
{
    const std::optional<int> row =
        popups.Choose({SetupChoice::ErrorInsert, ErrorInsertChoice::RowOf(errorMode_, errorRatio_)});
    if (!row)
        return;
    ErrorInsertChoice::FromRow(*row, errorMode_, errorRatio_);
    ShowErrorInsertion();
    engine_.SetErrorMode(errorMode_);
    engine_.SetErrorRatio(errorRatio_);
}

// --- The start page ---

ConverterStartModel::ConverterStartModel() : start_(ConverterStartSettings(), controls_) {}
