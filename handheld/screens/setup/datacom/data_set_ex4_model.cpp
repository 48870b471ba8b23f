/*
 * Edits the synchronous clocking and rate of the datacom test. Every value is copied from
 * DatacomSettingsPort at construction and written back on each OK. Interface and side decide two
 * things: which clock sources are forced, and whether the rate may be set at all. The Force
 * methods rewrite the engine only when a value has to change. Init must run before the first
 * command, since it applies the forced sources before any caption is built from them.
 */
#include "data_set_ex4_model.h"

#include "setting_texts.h"
#include "string_table.h"

namespace {

constexpr std::uint8_t kInternal = 0;
constexpr std::uint8_t kFromReceiver = 1;
// The synchronous rate code whose N multiplier comes from the pop-up's text.
constexpr std::int32_t kNx64 = 7;

constexpr int kStrTxClockTitle = 379;
constexpr int kStrRxClockTitle = 326;

const QString kNotApplicable = QStringLiteral("N/A");

} // namespace

DataSetEx4Model::DataSetEx4Model(DatacomSettingsPort& engine, std::uint8_t interfaceCode, std::uint8_t side,
                                 std::uint8_t mode, StartSettings start)
    : engine_(engine), interface_(interfaceCode), side_(side), mode_(mode), txSource_(engine.GetTxClkMode()),
      txEdge_(engine.GetTxClkEdge()), rxSource_(engine.GetRxClkMode()), rxEdge_(engine.GetRxClkEdge()),
      outEdge_(engine.GetTxClkOutEdge()), rate_(engine.GetSyncTxRate()), speedN_(engine.GetSpeedN()),
      nText_(QString::number(speedN_)), start_(start, controls_)
{
}

void DataSetEx4Model::Init()
{
    // Forcing comes first so that the captions and the rate enabling read the forced sources.
    ForceTxSource();
    ForceRxSource();
    ShowTxClock();
    EnableRate();
    ShowRxClock();
    controls_.SetText(kOutEdge, viewset::ClockEdgeText(outEdge_));
    ShowRate();
    start_.ShowAll();
}

void DataSetEx4Model::ForceTxSource()
{
    // An X.21 DTE is clocked by the DCE; an X.21 DCE clocks the line itself.
    std::uint8_t forced = txSource_;
    // Other interfaces keep whatever source the engine held.
    if (IsX21Dte())
        forced = kFromReceiver;
    else if (IsX21Dce())
        forced = kInternal;
    if (forced == txSource_)
        return;
    txSource_ = forced;
    engine_.SetTxClkMode(txSource_);
}

void DataSetEx4Model::ForceRxSource()
{
    // A DTE receives on the DCE's clock, on any interface.
    std::uint8_t forced = rxSource_;
    // A DCE on any interface other than X.21 keeps its receive source.
    if (side_ == kDte)
        forced = kFromReceiver;
    else if (IsX21Dce())
        forced = kInternal;
    if (forced == rxSource_)
        return;
    rxSource_ = forced;
    engine_.SetRxClkMode(rxSource_);
}

void DataSetEx4Model::ShowTxClock()
{
    controls_.SetText(kTxClock, viewset::ClockModeEdgeText(txSource_, txEdge_));
}

void DataSetEx4Model::ShowRxClock()
{
    controls_.SetText(kRxClock, viewset::ClockSourceText(rxSource_) + QLatin1Char('\\') +
                                    viewset::ClockEdgeText(rxEdge_));
}

void DataSetEx4Model::EnableRate()
{
    // Only an X.21 DTE taking the received clock loses the rate field; ShowRate then prints N/A.
    const bool fromLine = txSource_ == kFromReceiver && IsX21Dte();
    controls_.Enable(kRateLabel, !fromLine);
    controls_.Enable(kRate, !fromLine);
    ShowRate();
}

void DataSetEx4Model::ShowRate()
{
    // The enabled flag set by EnableRate picks the caption, so EnableRate must run before this.
    const bool enabled = controls_.At(kRate).enabled;
    controls_.SetText(kRate, enabled ? viewset::SyncRateText(rate_, speedN_) : kNotApplicable);
}

void DataSetEx4Model::OnCommand(int id, SetupPopups& popups)
{
    switch (id) {
    case kTxClock:
        OnTxClock(popups);
        break;
    case kRxClock:
        OnRxClock(popups);
        break;
    case kOutEdge:
        OnOutEdge(popups);
        break;
    case kRate:
        OnRate(popups);
        break;
    default:
        start_.OnCommand(id, popups);
        break;
    }
}

void DataSetEx4Model::OnTxClock(SetupPopups& popups)
{
    // The source is forced again so the pop-up opens on a value it allows.
    ForceTxSource();
    ClockAsk ask{LoadStringById(kStrTxClockTitle), {txSource_, txEdge_}};
    ask.receiveOnly = IsX21Dte() ? 1 : 0;
    ask.internalOnly = IsX21Dce() ? 1 : 0;
    // An internal transmit clock has no edge to choose.
    ask.edgeFollowsSource = 1;
    const std::optional<ClockValue> chosen = popups.Clock(ask);
    if (!chosen)
        return;
    txSource_ = chosen->source;
    txEdge_ = chosen->edge;
    ShowTxClock();
    // A new source can change whether the rate applies, so enabling is recomputed before the
    // engine is written.
    EnableRate();
    engine_.SetTxClkMode(txSource_);
    engine_.SetTxClkEdge(txEdge_);
}

void DataSetEx4Model::OnRxClock(SetupPopups& popups)
{
    ForceRxSource();
    ClockAsk ask{LoadStringById(kStrRxClockTitle), {rxSource_, rxEdge_}};
    ask.receiveOnly = side_ == kDte ? 1 : 0;
    ask.internalOnly = IsX21Dce() ? 1 : 0;
    const std::optional<ClockValue> chosen = popups.Clock(ask);
    if (!chosen)
        return;
    rxSource_ = chosen->source;
    rxEdge_ = chosen->edge;
    ShowRxClock();
    engine_.SetRxClkMode(rxSource_);
    engine_.SetRxClkEdge(rxEdge_);
}

void DataSetEx4Model::OnOutEdge(SetupPopups& popups)
{
    // Cancel leaves the caption and the engine as they were.
    const std::optional<int> chosen = popups.Choose({SetupChoice::OutEdge, outEdge_});
    if (!chosen)
        return;
    outEdge_ = static_cast<std::uint8_t>(*chosen);
    controls_.SetText(kOutEdge, viewset::ClockEdgeText(outEdge_));
    engine_.SetTxClkOutEdge(outEdge_);
}

void DataSetEx4Model::OnRate(SetupPopups& popups)
{
    const std::optional<SyncRateValue> chosen = popups.SyncRate(interface_, {rate_, nText_});
    if (!chosen)
        return;
    rate_ = static_cast<std::uint8_t>(chosen->code);
    // speedN_ changes only for Nx64; any other code keeps the last N and still sends it. For
    // example, text "12" gives N 12, while QString::toInt gives 0 for text that is not a number.
    if (chosen->code == kNx64) {
        nText_ = chosen->nText;
        speedN_ = static_cast<std::uint8_t>(nText_.toInt());
    }
    ShowRate();
    engine_.SetSyncTxRate(rate_, speedN_);
}
