/*
 * Holds the page logic behind the DDN ping set-up and result screens, apart from their widgets.
 * Each set-up model reads its start values from a DDNPingSettingsPort and shows them through
 * controls_. On each accepted pop-up it stores the value, redraws and writes straight to the
 * engine, so there is no apply step. DDNPingPacketRows is embedded in the three line models to
 * share the rate and length rows. The base model starts the test and passes the ActiveEngine to an
 * opener, and DDNPingResultModel polls run state and counters into its rows.
 */
#include "ddn_ping_models.h"

#include "active_engine.h"
#include "global_functions.h"
#include "globals.h"
#include "line_slot_map_model.h"
#include "save_prompts.h"
#include "setting_texts.h"
#include "string_table.h"

namespace {

constexpr int kIpKind = 17;
constexpr int kDDNPingLengthKind = 23;
constexpr std::uint8_t kX21 = 3;
constexpr std::uint8_t kDDNPingDte = 0;
constexpr std::uint8_t kDce = 1;
constexpr std::uint8_t kSync = 0;
constexpr std::uint8_t kAsync = 1;
constexpr std::uint8_t kNx64 = 7;

// Keeps only the low 8 bits: 300 becomes 44, and -1 becomes 255.
std::uint8_t byte(int v)
{
    return static_cast<std::uint8_t>(v);
}

QString S(int id)
{
    return LoadStringById(id);
}

// Codes 0 to 7 come from the shared data interface texts, and 8 and 9 are added here. Any higher
// code shows an empty button.
QString interfaceText(std::uint8_t code)
{
    if (code <= 7)
        return viewset::DataInterfaceText(code);
    if (code == 8)
        return QStringLiteral("E1");
    if (code == 9)
        return S(284);
    return {};
}

// Codes past 2 show an empty text.
QString protocolText(std::uint8_t code)
{
    switch (code) {
    case 0:
        return QStringLiteral("PPP");
    case 1:
        return QStringLiteral("HDLC");
    case 2:
        return S(525);
    default:
        return {};
    }
}

} // namespace

// --- DDNPingPacketRows ---

DDNPingPacketRows::DDNPingPacketRows(DDNPingSettingsPort& engine, bool e1)
    : engine_(engine), e1_(e1), fast_(engine.IsFastPing()), length_(engine.GetPingDataLen()),
      lengthText_(QString::number(length_)),
      shownLength_(e1 ? lengthText_ : lengthText_ + QStringLiteral(" bytes"))
{
}

// Burst mode (fast_ 1) hides both length widgets. The length text is still set, so it is current
// when the row shows again.
void DDNPingPacketRows::Show(EditorControls& controls) const
{
    controls.SetText(kRate, S(fast_ == 1 ? 420 : 419));
    controls.Show(kLengthLabel, fast_ != 1);
    controls.Show(kLength, fast_ != 1);
    controls.SetText(kLength, shownLength_);
}

void DDNPingPacketRows::OnRate(EditorControls& controls, SetupPopups& popups)
{
    // The pop-up opens on the current rate; cancelling leaves both the page and the engine
    // unchanged.
    const std::optional<int> rate = popups.Choose({SetupChoice::PacketRate, static_cast<int>(fast_)});
    if (!rate)
        return;
    fast_ = static_cast<std::uint32_t>(*rate);
    // The page redraws before the engine write, so the length row shows or hides at once.
    Show(controls);
    engine_.SetFastPing(fast_);
    // Bursts always go with the shortest packet; the page's own length stays.
    if (fast_ == 1)
        engine_.SetPingDataLen(64);
}

void DDNPingPacketRows::OnLength(EditorControls& controls, SetupPopups& popups)
{
    // The E1 page omits the unit, and both state the same range.
    const QString prompt = S(360) + (e1_ ? QStringLiteral("[64,1500]") : QStringLiteral("[64,1500]bytes"));
    const std::optional<QString> text =
        popups.Keypad({prompt, kDDNPingLengthKind, lengthText_, Keypad::Numbers});
    if (!text)
        return;
    lengthText_ = *text;
    shownLength_ = e1_ ? lengthText_ : lengthText_ + QStringLiteral("bytes");
    controls.SetText(kLength, shownLength_);
    // toInt gives 0 for non-numeric text, and the cast keeps the low 16 bits, so 70000 would reach
    // the engine as 4464.
    length_ = lengthText_.toInt();
    engine_.SetPingDataLen(static_cast<std::uint16_t>(length_));
}

// --- DDNPingSetBaseModel ---

DDNPingSetBaseModel::DDNPingSetBaseModel(DDNPingSettingsPort& engine, ActiveEngine& test)
    : engine_(engine), test_(test), configName_(test.GetCurrentConfigName())
{
}

// Reloads every value from the engine, which is how OnBtnConfig shows a freshly applied
// configuration.
void DDNPingSetBaseModel::ShowSettings()
{
    controls_.SetText(kConfig, configName_);
    interface_ = engine_.GetInterfaceType();
    protocol_ = engine_.GetProtocolType();
    localIp_ = engine_.GetLocalIP();
    targetIp_ = engine_.GetTargetIP();
    // An E1-only board has no other line.
    if (g_boardVariant == 2) {
        // Only the page's copy changes to E1; the engine's interface is not written here.
        interface_ = kE1;
        controls_.Enable(kInterface, false);
    }
    ShowInterfaceType();
    ShowProtocolType();
    localText_ = FormatIpAddress(localIp_);
    targetText_ = FormatIpAddress(targetIp_);
    controls_.SetText(kLocalIp, localText_);
    controls_.SetText(kTargetIp, targetText_);
}

// Leads are re-enabled first, so leaving kE1 or kG703 for another interface turns them back on.
void DDNPingSetBaseModel::ShowInterfaceType()
{
    controls_.Enable(kLeads, true);
    controls_.SetText(kInterface, interfaceText(interface_));
    if (interface_ == kE1 || interface_ == kG703)
        controls_.Enable(kLeads, false);
}

void DDNPingSetBaseModel::ShowProtocolType()
{
    controls_.SetText(kProtocol, protocolText(protocol_));
}

// Returns false when the pick is cancelled, and true once the named configuration is applied and
// the page reloaded.
bool DDNPingSetBaseModel::OnBtnConfig(SetupPopups& popups)
{
    const std::optional<QString> name = popups.ConfigSet(test_, SetupPopups::kPlainConfigSets);
    if (!name)
        return false;
    configName_ = *name;
    engine_.ApplyConfig(configName_);
    ShowSettings();
    return true;
}

bool DDNPingSetBaseModel::OnBtnInterface(SetupPopups& popups)
{
    const std::optional<int> code = popups.Choose({SetupChoice::TckRes, interface_, 1, 1});
    if (!code)
        return false;
    // The page redraws before the engine write, so the leads button follows the new interface at
    // once.
    interface_ = byte(*code);
    ShowInterfaceType();
    engine_.SetInterfaceType(interface_);
    return true;
}

bool DDNPingSetBaseModel::OnBtnProtocol(SetupPopups& popups)
{
    const std::optional<int> code = popups.Choose({SetupChoice::Protocol, protocol_});
    if (!code)
        return false;
    protocol_ = byte(*code);
    ShowProtocolType();
    engine_.SetProtocolType(protocol_);
    return true;
}

bool DDNPingSetBaseModel::OnBtnLocalIp(SetupPopups& popups)
{
    const std::optional<QString> text = popups.Keypad({S(369), kIpKind, localText_, Keypad::Numbers});
    if (!text)
        return false;
    localText_ = *text;
    controls_.SetText(kLocalIp, localText_);
    // The typed text is kept as shown, while the engine gets the parsed address.
    localIp_ = ParseIpAddress(localText_);
    engine_.SetLocalIP(localIp_);
    return true;
}

bool DDNPingSetBaseModel::OnBtnTargetIp(SetupPopups& popups)
{
    const std::optional<QString> text = popups.Keypad({S(359), kIpKind, targetText_, Keypad::Numbers});
    if (!text)
        return false;
    targetText_ = *text;
    controls_.SetText(kTargetIp, targetText_);
    targetIp_ = ParseIpAddress(targetText_);
    engine_.SetTargetIP(targetIp_);
    return true;
}

// The order matters. The save offer runs first and may rename the configuration, and the fast flag
// is read before Start. Only then is the opener called with the engine and that flag, and an empty
// opener is skipped.
void DDNPingSetBaseModel::OnBtnStart(const ResultOpener& open)
{
    PromptSaveConfiguration(test_);
    // The offer may have stored the settings under a new name.
    configName_ = test_.GetCurrentConfigName();
    controls_.SetText(kConfig, configName_);
    const int fast = engine_.IsFastPing();
    engine_.Start();
    // g_testRunning is what DDNPingResultModel::OnBtnStartStop checks to decide whether a press
    // stops or restarts.
    g_testRunning = 1;
    if (open)
        open(&test_, fast);
}

// --- DDNPingSetEx1Model ---

DDNPingSetEx1Model::DDNPingSetEx1Model(DDNPingSettingsPort& engine, std::uint8_t interfaceCode,
                                       std::uint8_t protocol)
    : engine_(engine), interface_(interfaceCode), protocol_(protocol), packet_(engine, false),
      side_(engine.GetDTEDCEMode()), sync_(engine.GetSyncAsyncMode()), syncRate_(engine.GetSyncTxRate()),
      speedN_(engine.GetSpeedN()), txRate_(engine.GetTxRate()), nText_(QString::asprintf("%d", speedN_)),
      txClk_(engine.GetTxClkMode()), txEdge_(engine.GetTxClkEdge()), rxClk_(engine.GetRxClkMode()),
      rxEdge_(engine.GetRxClkEdge()), outEdge_(engine.GetTxClkOutEdge())
{
}

// ForceSyncMode may change sync_ before its text is set. The clock rules may change txClk_ and
// rxClk_ before the clocks are drawn. ShowRateRow then reads the ruled txClk_.
void DDNPingSetEx1Model::ShowSettings()
{
    controls_.SetText(kSide, viewset::DteDceText(side_));
    ForceSyncMode();
    controls_.SetText(kTransmission, viewset::SyncAsyncText(sync_));
    ShowTransmissionRows();
    packet_.Show(controls_);
    ApplyClockRules();
    ShowTxClock();
    ShowRateRow();
    ShowRxClock();
    controls_.SetText(kOutEdge, S(outEdge_ == 0 ? 553 : 554));
}

// Protocol codes 1 and 2, or an X.21 interface as the engine reports it, lock transmission to
// sync. An async setting is switched to sync in both page and engine. When both hold, force runs
// twice, and the second run only disables the button again.
void DDNPingSetEx1Model::ForceSyncMode()
{
    const auto force = [this] {
        if (sync_ == kAsync) {
            sync_ = kSync;
            controls_.SetText(kTransmission, S(176));
            engine_.SetSyncAsyncMode(kSync);
        }
        controls_.Enable(kTransmission, false);
    };
    if (protocol_ == 1 || protocol_ == 2)
        force();
    if (engine_.GetInterfaceType() == kX21)
        force();
}

void DDNPingSetEx1Model::ShowTransmissionRows()
{
    const bool sync = sync_ == kSync;
    // Sync shows the sync rate with N and the clock rows; async shows the async rate and hides all
    // clock rows.
    controls_.SetText(kRate, sync ? viewset::SyncRateText(syncRate_, speedN_) : viewset::AsyncRateText(txRate_));
    for (int id : {kTxClockLabel, kRxClockLabel, kOutEdgeLabel, kTxClock, kRxClock, kOutEdge})
        controls_.Show(id, sync);
    controls_.SetText(kRateLabel, S(sync ? 206 : 201));
}

// Each rule returns whether its condition holds. When it does, the rule forces a clock mode and
// writes the engine only if the mode differs. T1 and T2 need opposite sides, as do R1 and R2, so
// at most one of each pair fires.
bool DDNPingSetEx1Model::RuleT1()
{
    if (!(interface_ == kX21 && side_ == kDDNPingDte && sync_ == kSync))
        return false;
    if (txClk_ != 1) {
        txClk_ = 1;
        engine_.SetTxClkMode(txClk_);
    }
    return true;
}

bool DDNPingSetEx1Model::RuleT2()
{
    if (!(interface_ == kX21 && side_ == kDce && sync_ == kSync))
        return false;
    if (txClk_ != 0) {
        txClk_ = 0;
        engine_.SetTxClkMode(txClk_);
    }
    return true;
}

// Unlike the other three, R1 holds on any interface: every sync DTE receives on clock mode 1.
bool DDNPingSetEx1Model::RuleR1()
{
    if (!(side_ == kDDNPingDte && sync_ == kSync))
        return false;
    if (rxClk_ != 1) {
        rxClk_ = 1;
        engine_.SetRxClkMode(rxClk_);
    }
    return true;
}

bool DDNPingSetEx1Model::RuleR2()
{
    if (!(interface_ == kX21 && side_ == kDce && sync_ == kSync))
        return false;
    if (rxClk_ != 0) {
        rxClk_ = 0;
        engine_.SetRxClkMode(rxClk_);
    }
    return true;
}

// Applies all four rules without redrawing; ShowSettings draws the clocks afterwards.
void DDNPingSetEx1Model::ApplyClockRules()
{
    RuleT1();
    RuleT2();
    RuleR1();
    RuleR2();
}

// Runs after a side or transmission change. Only the receive clock is re-ruled, and it is redrawn
// only when a rule changed it.
void DDNPingSetEx1Model::ApplyReceiveRules()
{
    const std::uint8_t before = rxClk_;
    RuleR1();
    RuleR2();
    if (rxClk_ != before)
        ShowRxClock();
}

void DDNPingSetEx1Model::ShowTxClock()
{
    controls_.SetText(kTxClock, viewset::ClockModeEdgeText(txClk_, txEdge_));
}

void DDNPingSetEx1Model::ShowRxClock()
{
    controls_.SetText(kRxClock, viewset::ClockSourceText(rxClk_) + QLatin1Char('\\') + viewset::ClockEdgeText(rxEdge_));
}

void DDNPingSetEx1Model::ShowRateRow()
{
    // The line gives the rate then.
    const bool hidden = interface_ == kX21 && side_ == kDDNPingDte && txClk_ == 1;
    controls_.Show(kRateLabel, !hidden);
    controls_.Show(kRate, !hidden);
}

void DDNPingSetEx1Model::OnRate(SetupPopups& popups)
{
    // Async rates use a plain list. Sync rates use a pop-up that also carries the N text.
    if (sync_ == kAsync) {
        const std::optional<int> rate = popups.Choose({SetupChoice::TxDataRate, txRate_, 0});
        if (!rate)
            return;
        txRate_ = byte(*rate);
        controls_.SetText(kRate, viewset::AsyncRateText(txRate_));
        engine_.SetTxRate(txRate_);
        return;
    }
    const std::optional<SyncRateValue> rate = popups.SyncRate(interface_, {syncRate_, nText_});
    if (!rate)
        return;
    syncRate_ = byte(rate->code);
    // N is read only for the Nx64 code. For other codes speedN_ keeps its last value and is still
    // passed to SetSyncTxRate. Example: Nx64 with text "12" sets speedN_ to 12.
    if (syncRate_ == kNx64) {
        nText_ = rate->nText;
        speedN_ = byte(nText_.toInt());
    }
    controls_.SetText(kRate, viewset::SyncRateText(syncRate_, speedN_));
    engine_.SetSyncTxRate(syncRate_, speedN_);
}

void DDNPingSetEx1Model::OnTxClock(SetupPopups& popups)
{
    ClockAsk ask{S(323), {txClk_, txEdge_}};
    // Calling RuleT1 and RuleT2 here also enforces them, which may write the engine before the
    // pop-up opens. Their results tell the pop-up to limit the choices.
    ask.receiveOnly = RuleT1() ? 1 : 0;
    ask.internalOnly = RuleT2() ? 1 : 0;
    ask.edgeFollowsSource = 1;
    ask.clock = {txClk_, txEdge_};
    const std::optional<ClockValue> clock = popups.Clock(ask);
    if (!clock)
        return;
    txClk_ = clock->source;
    txEdge_ = clock->edge;
    ShowTxClock();
    // The rate row is redrawn because its hiding depends on txClk_.
    ShowRateRow();
    engine_.SetTxClkMode(txClk_);
    engine_.SetTxClkEdge(txEdge_);
}

void DDNPingSetEx1Model::OnRxClock(SetupPopups& popups)
{
    ClockAsk ask{S(326), {rxClk_, rxEdge_}};
    // Same pattern as the transmit clock, but the edge is chosen freely.
    ask.receiveOnly = RuleR1() ? 1 : 0;
    ask.internalOnly = RuleR2() ? 1 : 0;
    ask.clock = {rxClk_, rxEdge_};
    const std::optional<ClockValue> clock = popups.Clock(ask);
    if (!clock)
        return;
    rxClk_ = clock->source;
    rxEdge_ = clock->edge;
    ShowRxClock();
    engine_.SetRxClkMode(rxClk_);
    engine_.SetRxClkEdge(rxEdge_);
}

void DDNPingSetEx1Model::OnCommand(int id, SetupPopups& popups)
{
    switch (id) {
    case kSide:
        if (const auto v = popups.Choose({SetupChoice::TestMode, side_})) {
            side_ = byte(*v);
            controls_.SetText(kSide, viewset::DteDceText(side_));
            // The rate row's visibility depends on side_.
            ShowRateRow();
            engine_.SetDTEDCEMode(side_);
            // Receive clock rules depend on side_, so they are re-applied after the engine write.
            ApplyReceiveRules();
        }
        return;
    case kTransmission:
        if (const auto v = popups.Choose({SetupChoice::SendMode, sync_})) {
            sync_ = byte(*v);
            controls_.SetText(kTransmission, viewset::SyncAsyncText(sync_));
            engine_.SetSyncAsyncMode(sync_);
            ShowTransmissionRows();
            // Re-applied because R1 and R2 need sync_ to be sync.
            ApplyReceiveRules();
        }
        return;
    case kRate:
        OnRate(popups);
        return;
    // Packet rows use ids from DDNPingPacketRows, so those presses are handed to packet_ with this
    // page's controls.
    case DDNPingPacketRows::kRate:
        packet_.OnRate(controls_, popups);
        return;
    case DDNPingPacketRows::kLength:
        packet_.OnLength(controls_, popups);
        return;
    case kTxClock:
        OnTxClock(popups);
        return;
    case kRxClock:
        OnRxClock(popups);
        return;
    case kOutEdge:
        if (const auto v = popups.Choose({SetupChoice::OutEdge, outEdge_})) {
            outEdge_ = byte(*v);
            controls_.SetText(kOutEdge, S(outEdge_ == 0 ? 553 : 554));
            engine_.SetTxClkOutEdge(outEdge_);
        }
        return;
    default:
        return;
    }
}

// --- DDNPingSetEx2Model ---

DDNPingSetEx2Model::DDNPingSetEx2Model(DDNPingSettingsPort& engine)
    : engine_(engine), packet_(engine, true), frame_(engine.GetFrameType()), clkType_(engine.GetTxClkType()),
      clkDif_(engine.GetTxClkDif()), extern_(engine.GetTxExternClk())
{
    // slots_ holds four words: 0 and 1 for transmit, 2 and 3 for receive. UnpackSlots turns each
    // pair into per-slot flags.
    engine_.GetSlots(slots_);
    UnpackSlots();
}

void DDNPingSetEx2Model::UnpackSlots()
{
    SlotMapModel::WordsToFlags(slots_[0], slots_[1], tx_);
    SlotMapModel::WordsToFlags(slots_[2], slots_[3], rx_);
}

void DDNPingSetEx2Model::ShowSettings()
{
    controls_.SetText(kMode, S(176));
    controls_.SetText(kFrame, viewset::FrameTypeText(frame_));
    ShowSlotButtons();
    packet_.Show(controls_);
    ShowTxClock();
}

void DDNPingSetEx2Model::ShowSlotButtons()
{
    // With frame_ 0, both slot buttons are disabled and show another text; any other frame type
    // enables them.
    const bool framed = frame_ != 0;
    for (int id : {kTxSlots, kRxSlots}) {
        controls_.SetText(id, S(framed ? 344 : 194));
        controls_.Enable(id, framed);
    }
}

void DDNPingSetEx2Model::ShowTxClock()
{
    controls_.SetText(kTxClock, viewset::TxClockText(clkType_, clkDif_, extern_));
}

void DDNPingSetEx2Model::OnCommand(int id, SetupPopups& popups)
{
    switch (id) {
    case kFrame:
        if (const auto v = popups.Choose({SetupChoice::FrameType, frame_, 0})) {
            frame_ = byte(*v);
            controls_.SetText(kFrame, viewset::FrameTypeText(frame_));
            ShowSlotButtons();
            engine_.SetFrameType(frame_);
        }
        return;
    case kTxSlots: {
        // Transmit re-reads all four words from the engine first. The write then sends the receive
        // words as well.
        engine_.GetSlots(slots_);
        UnpackSlots();
        const std::optional<SlotFlags> flags = popups.Slots(frame_, tx_);
        if (!flags)
            return;
        tx_ = *flags;
        SlotMapModel::FlagsToWords(tx_, slots_[0], slots_[1]);
        engine_.SetSlots(slots_);
        return;
    }
    case kRxSlots: {
        // The receive map works on the page's words as they stand.
        const std::optional<SlotFlags> flags = popups.Slots(frame_, rx_);
        if (!flags)
            return;
        rx_ = *flags;
        SlotMapModel::FlagsToWords(rx_, slots_[2], slots_[3]);
        engine_.SetSlots(slots_);
        return;
    }
    case kTxClock:
        // The three clock parts go to the engine as separate calls after the redraw.
        if (const auto v = popups.SendClock({clkType_, clkDif_, extern_})) {
            clkType_ = v->source;
            clkDif_ = v->offset;
            extern_ = v->externalInput;
            ShowTxClock();
            engine_.SetTxClkType(clkType_);
            engine_.SetTxClkDif(clkDif_);
            engine_.SetTxExternClk(extern_);
        }
        return;
    case DDNPingPacketRows::kRate:
        packet_.OnRate(controls_, popups);
        return;
    case DDNPingPacketRows::kLength:
        packet_.OnLength(controls_, popups);
        return;
    default:
        return;
    }
}

// --- DDNPingSetEx3Model ---

DDNPingSetEx3Model::DDNPingSetEx3Model(DDNPingSettingsPort& engine)
    : engine_(engine), packet_(engine, false), octet_(engine.GetOctet()), txClock_(engine.GetTxClock())
{
}

// Shows the transmit clock, octet switch and shared packet rows; every edit in OnCommand writes
// the engine at once.
void DDNPingSetEx3Model::ShowSettings()
{
    controls_.SetText(kTxClock, viewset::ClockSourceText(txClock_));
    controls_.SetText(kOctet, viewset::OnOffText(octet_));
    packet_.Show(controls_);
}

void DDNPingSetEx3Model::OnCommand(int id, SetupPopups& popups)
{
    switch (id) {
    case kTxClock:
        if (const auto v = popups.Choose({SetupChoice::TxClk, txClock_})) {
            txClock_ = byte(*v);
            controls_.SetText(kTxClock, viewset::ClockSourceText(txClock_));
            engine_.SetTxClock(txClock_);
        }
        return;
    case kOctet:
        if (const auto v = popups.Choose({SetupChoice::OnOff, octet_})) {
            octet_ = byte(*v);
            controls_.SetText(kOctet, viewset::OnOffText(octet_));
            engine_.SetOctet(octet_);
        }
        return;
    case DDNPingPacketRows::kRate:
        packet_.OnRate(controls_, popups);
        return;
    case DDNPingPacketRows::kLength:
        packet_.OnLength(controls_, popups);
        return;
    default:
        return;
    }
}

// --- DDNPingResultModel ---

DDNPingResultModel::DDNPingResultModel(DDNPingSettingsPort& engine, int fast)
    : engine_(engine), fast_(fast), button_(S(258))
{
}

void DDNPingResultModel::FillList()
{
    // Rows 5 to 9 are timing rows, and in burst mode both of their columns stay blank. Values
    // start as "0" for rows 2 to 4 and 6 to 9. Rows 0 and 1 then get the target and length.
    // Example with fast_ 1: row 7 has neither label nor value.
    static constexpr int kLabels[] = {359, 360, 361, 362, 363, 364, 365, 366, 367, 368};
    for (int row = 0; row < 10; ++row) {
        const bool timeRow = row >= 5;
        rows_[row][0] = fast_ != 0 && timeRow ? QString() : S(kLabels[row]);
        rows_[row][1] = (row >= 2 && row != 5 && !(fast_ != 0 && timeRow)) ? QStringLiteral("0") : QString();
    }
    rows_[0][1] = FormatIpAddress(engine_.GetTargetIP());
    rows_[1][1] = QString::asprintf("%d", engine_.GetPingDataLen());
    // The status row starts with string 519, which RefreshResults also uses for state 0.
    rows_[kStatusRow] = {S(519), QString()};
}

bool DDNPingResultModel::RefreshResults()
{
    // Counters are copied only in state 1. States 2 and 3 call OnBtnStartStop, which stops the
    // engine and timer_ while g_testRunning is set.
    const std::uint8_t state = engine_.GetRunState();
    switch (state) {
    case 0:
        rows_[kStatusRow][0] = S(519);
        break;
    case 1:
        rows_[kStatusRow][0] = S(520);
        break;
    case 2:
        OnBtnStartStop();
        // The status is set after the stop call, so it replaces the text OnBtnStartStop wrote.
        rows_[kStatusRow][0] = S(521);
        break;
    case 3:
        rows_[kStatusRow][0] = S(522);
        // The stop call comes after the status is set, so its own status text is what remains.
        OnBtnStartStop();
        break;
    default:
        break;
    }
    if (state == 1) {
        const std::uint32_t requests = engine_.GetSentCount();
        const std::uint32_t replies = engine_.GetReceivedCount();
        const std::uint32_t last = engine_.GetLastTime();
        const std::uint32_t longest = engine_.GetMaxTime();
        const std::uint32_t shortest = engine_.GetMinTime();
        const std::uint32_t mean = engine_.GetAverageTime();
        // Two separate reads: a reply counted after its request was read
        // must not wrap the difference.
        const std::uint32_t errors = requests > replies ? requests - replies : 0;
        // Example: 5 requests and 3 replies show 2 errors. 3 requests read before a fourth reply
        // was counted show 0.
        rows_[2][1] = QString::asprintf("%u", requests);
        rows_[3][1] = QString::asprintf("%u", replies);
        rows_[4][1] = QString::asprintf("%u", errors);
        if (fast_ == 0) {
            const auto ms = [](std::uint32_t v) { return QString::asprintf("%u ms", v); };
            // A last time of 0 after at least one request shows string 523 instead of "0 ms".
            rows_[6][1] = last == 0 && requests > 0 ? S(523) : ms(last);
            rows_[7][1] = ms(mean);
            rows_[8][1] = ms(longest);
            rows_[9][1] = ms(shortest);
        }
    }
    // Returns timer_, which turns false once OnBtnStartStop has stopped the test, telling the
    // caller to stop polling.
    return timer_;
}

bool DDNPingResultModel::OnBtnStartStop()
{
    // Toggles on g_testRunning and returns whether the test now runs. The button text swaps
    // between strings 254 and 258.
    if (g_testRunning != 0) {
        engine_.Stop();
        g_testRunning = 0;
        button_ = S(254);
        rows_[kStatusRow][0] = S(522);
        timer_ = false;
        return false;
    }
    engine_.Start();
    g_testRunning = 1;
    button_ = S(258);
    // Counters are zeroed on restart, so the previous run's numbers vanish before the first
    // refresh.
    ResetCounters();
    timer_ = true;
    return true;
}

void DDNPingResultModel::ResetCounters()
{
    for (int row : {2, 3, 4})
        rows_[row][1] = QStringLiteral("0");
    // Timing rows are left alone in burst mode, where FillList left them blank.
    if (fast_ == 0)
        for (int row : {6, 7, 8, 9})
            rows_[row][1] = QStringLiteral("0");
}
