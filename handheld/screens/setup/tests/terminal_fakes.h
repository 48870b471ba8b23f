#pragma once
// Fixtures of the set-up page tests: engines that keep their settings and
// record every setter call in order (the line settings of any E1 engine, the
// termination engine's), pop-ups answered from a script, and a virtual clock
// installed for one test.
#include "active_engine.h"
#include "clock.h"
#include "hh_dialog.h"
#include "line_settings_port.h"
#include "setup_popups.h"
#include "start_settings.h"
#include "terminal_settings_port.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <bit>
#include <deque>
#include <tuple>
#include <functional>
#include <variant>
#include <vector>

// The line settings and the event period of an E1 engine, over the settings
// interface Port of its pages.
template <class Port> class FakeLine : public Port {
  public:
    std::uint32_t lineInterface = 0, lineCode = 0, frameType = 0, eventPeriod = 0;
    // Setter calls, as "SetPattern(8,0x1a2b)".
    QStringList calls;

    void ApplyConfig(const QString& name) override { log(QStringLiteral("ApplyConfig(%1)").arg(name)); }
    std::uint32_t GetLineInterface1() override { return lineInterface; }
    void SetLineInterface1(std::uint8_t v) override { lineInterface = v, log(call("SetLineInterface1", v)); }
    std::uint32_t GetHDB3AIM() override { return lineCode; }
    void SetHDB3AIM(std::uint8_t v) override { lineCode = v, log(call("SetHDB3AIM", v)); }
    std::uint32_t GetFrameType() override { return frameType; }
    void SetFrameType(std::uint8_t v) override { frameType = v, log(call("SetFrameType", v)); }
    std::uint32_t GetEventPeriod() override { return eventPeriod; }
    void SetEventPeriod(std::uint8_t v) override { eventPeriod = v, log(call("SetEventPeriod", v)); }

  protected:
    static QString call(const char* name, int v)
    {
        return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(v);
    }
    void log(const QString& c) { calls << c; }
};

using FakeLinePair = FakeLine<LineSettingsPort>;

class FakeTerminal : public FakeLine<TerminalSettingsPort> {
  public:
    std::uint32_t pattern = 0, userWord = 0, polarity = 0;
    std::uint8_t txClkType = 0, txExternClk = 0;
    std::int16_t txClkDif = 0;
    std::uint8_t errorType = 0, errorMode = 0, errorRatio = 0, idleWord = 0xFF;
    SlotWords slotWords{0x0002, 0, 0x0002, 0};

    std::uint32_t GetPattern() override { return pattern; }
    std::uint32_t GetPattern16bit() override { return userWord; }
    void SetPattern(std::uint8_t code, std::uint32_t word) override
    {
        pattern = code;
        userWord = word;
        log(QString::asprintf("SetPattern(%d,0x%x)", code, word));
    }
    std::uint32_t GetPolarity() override { return polarity; }
    void SetPolarity(std::uint8_t v) override { polarity = v, log(call("SetPolarity", v)); }
    std::uint8_t GetTxClkType() override { return txClkType; }
    std::int16_t GetTxClkDif() override { return txClkDif; }
    std::uint8_t GetTxExternClk() override { return txExternClk; }
    void SetTxClkType(std::uint8_t v) override { txClkType = v, log(call("SetTxClkType", v)); }
    void SetTxClkDif(std::int16_t v) override { txClkDif = v, log(call("SetTxClkDif", v)); }
    void SetTxExternClk(std::uint8_t v) override { txExternClk = v, log(call("SetTxExternClk", v)); }
    std::uint8_t GetErrorType() override { return errorType; }
    void SetErrorType(std::uint8_t v) override { errorType = v, log(call("SetErrorType", v)); }
    std::uint8_t GetErrorMode() override { return errorMode; }
    void SetErrorMode(std::uint8_t v) override { errorMode = v, log(call("SetErrorMode", v)); }
    std::uint8_t GetErrorRatio() override { return errorRatio; }
    void SetErrorRatio(std::uint8_t v) override { errorRatio = v, log(call("SetErrorRatio", v)); }
    std::uint8_t GetTxIdleWord() override { return idleWord; }
    void SetTxIdleWord(std::uint8_t v) override
    {
        idleWord = v, log(QString::asprintf("SetTxIdleWord(0x%X)", v));
    }
    void GetSlots(SlotWords& words) override { words = slotWords; }
    void SetSlots(const SlotWords& words) override
    {
        slotWords = words;
        log(QString::asprintf("SetSlots(%04X,%04X,%04X,%04X)", words[0], words[1], words[2], words[3]));
    }
    // As the engine does: an empty map gets timeslot 1 (applied inside the
    // engine, so not a call of the page's).
    void GetSlotCounts(std::uint8_t& tx, std::uint8_t& rx) override
    {
        if ((slotWords[0] | slotWords[1]) == 0)
            slotWords[0] = 0x0002;
        if ((slotWords[2] | slotWords[3]) == 0)
            slotWords[2] = 0x0002;
        tx = static_cast<std::uint8_t>(std::popcount(slotWords[0]) + std::popcount(slotWords[1]));
        rx = static_cast<std::uint8_t>(std::popcount(slotWords[2]) + std::popcount(slotWords[3]));
    }
};

// An engine as its setting page sees it: the Settings above and its
// configuration sets in memory. Every call that writes is recorded in
// `calls` with the setters.
template <class Settings> class FakeEngineOf final : public Settings, public ActiveEngine {
  public:
    using Settings::calls;
    QString current = QStringLiteral("Default");
    QStringList sets;
    int changed = 0; // what IsConfigChanged answers

    LineIndications ReadStatus() const override { return {}; }
    int SaveResultNow(const QString&) override { return 0; }
    void Stop() override {}
    int SaveResult(const QString&) override { return 0; }
    QString GetCurrentConfigName() override { return current; }
    int SetCurrentConfigName(const QString& name) override
    {
        calls << QStringLiteral("SetCurrentConfigName(%1)").arg(name);
        current = name;
        return 1;
    }
    int ConfigExists(const QString& name) override { return sets.contains(name) ? 1 : 0; }
    int IsConfigChanged(const QString&) override { return changed; }
    int SaveConfig(const QString& name, int isSet) override
    {
        calls << QStringLiteral("SaveConfig(%1,%2)").arg(name).arg(isSet);
        sets << name;
        return 1;
    }
    int OverwriteConfig(const QString& name, int isSet) override
    {
        calls << QStringLiteral("OverwriteConfig(%1,%2)").arg(name).arg(isSet);
        return 1;
    }
    void ListConfigNames(QStringList& names) override { names += sets; }
    int DeleteConfig(const QString& name) override { return sets.removeOne(name) ? 1 : 0; }
};

using FakeTerminalEngine = FakeEngineOf<FakeTerminal>;
// The monitoring or through engine.
using FakeLinePairEngine = FakeEngineOf<FakeLinePair>;

// Pop-ups answered in order from `answers`; Cancel for std::monostate or when
// the script has run out. What each was opened with is kept.
class ScriptedPopups final : public SetupPopups {
  public:
    using Answer = std::variant<std::monostate, int, E1PatternValue, TestLengthValue, TimeRecord,
                                TxClockValue, SlotFlags, QString, ClockValue, SyncRateValue,
                                PcmSlotsValue>;
    std::deque<Answer> answers;

    std::vector<ChoiceAsk> choices;
    std::vector<E1PatternValue> patterns;
    std::vector<TestLengthValue> lengths;
    std::vector<TimeRecord> times;
    std::vector<TxClockValue> clocks;
    std::vector<std::pair<std::uint8_t, SlotFlags>> slotPickers;
    // The kinded pickers: kind, frame structure, preset.
    std::vector<std::tuple<SlotPicker, std::uint8_t, SlotFlags>> kindedPickers;
    std::vector<int> configKinds;
    // The data pattern editors with their character-pattern flag.
    std::vector<std::pair<E1PatternValue, int>> dataPatterns;
    std::vector<ClockAsk> clockAsks;
    // The synchronous rate editors with their interface code.
    std::vector<std::pair<std::uint8_t, SyncRateValue>> syncRates;
    std::vector<std::pair<std::uint8_t, PcmSlotsValue>> pcmSlotPickers;
    std::vector<std::pair<std::uint8_t, SlotFlags>> oneSlotPickers;
    // The frame structure each VF word editor was opened with.
    std::vector<std::uint8_t> frameWordEditors, ts16Editors;
    // Each wizard run: its title and its pages' templates in order.
    std::vector<std::pair<QString, std::vector<int>>> wizards;
    // Runs inside each wizard run, while the pages are alive.
    std::function<void(const QList<HhDialog*>&)> duringWizard;

    std::optional<int> Choose(const ChoiceAsk& ask) override
    {
        choices.push_back(ask);
        return take<int>();
    }
    std::optional<E1PatternValue> E1Pattern(const E1PatternValue& p) override
    {
        patterns.push_back(p);
        return take<E1PatternValue>();
    }
    std::optional<TestLengthValue> TestLength(const TestLengthValue& p) override
    {
        lengths.push_back(p);
        return take<TestLengthValue>();
    }
    std::optional<TimeRecord> StartTime(const TimeRecord& p) override
    {
        times.push_back(p);
        return take<TimeRecord>();
    }
    std::optional<TxClockValue> SendClock(const TxClockValue& p) override
    {
        clocks.push_back(p);
        return take<TxClockValue>();
    }
    std::optional<SlotFlags> Slots(std::uint8_t frame, const SlotFlags& p) override
    {
        slotPickers.emplace_back(frame, p);
        return take<SlotFlags>();
    }
    std::optional<SlotFlags> PickSlots(SlotPicker kind, std::uint8_t frame, const SlotFlags& p) override
    {
        kindedPickers.emplace_back(kind, frame, p);
        return take<SlotFlags>();
    }
    std::optional<E1PatternValue> DataPattern(const E1PatternValue& p, int characterPatterns) override
    {
        dataPatterns.emplace_back(p, characterPatterns);
        return take<E1PatternValue>();
    }
    std::optional<ClockValue> Clock(const ClockAsk& ask) override
    {
        clockAsks.push_back(ask);
        return take<ClockValue>();
    }
    std::optional<SyncRateValue> SyncRate(std::uint8_t interfaceCode, const SyncRateValue& p) override
    {
        syncRates.emplace_back(interfaceCode, p);
        return take<SyncRateValue>();
    }
    std::optional<QString> ConfigSet(ActiveEngine&, int kind) override
    {
        configKinds.push_back(kind);
        return take<QString>();
    }
    int RunWizard(const QString& title, const QList<HhDialog*>& pages) override
    {
        std::vector<int> templates;
        for (HhDialog* p : pages)
            templates.push_back(p->TemplateId());
        wizards.emplace_back(title, templates);
        if (duringWizard)
            duringWizard(pages);
        return 1;
    }
    std::optional<PcmSlotsValue> PcmSlots(std::uint8_t frame, const PcmSlotsValue& p) override
    {
        pcmSlotPickers.emplace_back(frame, p);
        return take<PcmSlotsValue>();
    }
    void FrameWords(CE1FrameWords&, std::uint8_t frame) override { frameWordEditors.push_back(frame); }
    void Ts16(CE1Ts16Settings&, std::uint8_t frame) override { ts16Editors.push_back(frame); }
    std::optional<SlotFlags> OneSlot(std::uint8_t frame, const SlotFlags& p) override
    {
        oneSlotPickers.emplace_back(frame, p);
        return take<SlotFlags>();
    }

  private:
    template <class T> std::optional<T> take()
    {
        if (answers.empty())
            return std::nullopt;
        Answer a = answers.front();
        answers.pop_front();
        if (std::holds_alternative<std::monostate>(a))
            return std::nullopt;
        if (!std::holds_alternative<T>(a)) {
            ADD_FAILURE() << "the script answers another kind of pop-up";
            return std::nullopt;
        }
        return std::get<T>(a);
    }
};

// The flags of the listed timeslots.
inline SlotFlags slotFlags(std::initializer_list<int> selected)
{
    SlotFlags f{};
    for (int t : selected)
        f[t] = 1;
    return f;
}

// Program-wide start settings back to their start values and a virtual clock
// at the given time, for one test.
class SetupPageTest : public ::testing::Test {
  protected:
    qv::VirtualClock clock{QDateTime(QDate(2024, 1, 2), QTime(10, 0, 0))};
    void SetUp() override
    {
        ResetStartSettings();
        qv::setClock(&clock);
    }
    void TearDown() override
    {
        qv::setClock(nullptr);
        ResetStartSettings();
    }
};
