#pragma once
// The texts of the option-set viewer: list cells and the detail panel of one
// stored set.
#include "option_store.h"

#include <QString>

#include <array>

// 0 "PPPoE", 1 "PPPoA", 2 "Bridge"; any other code keeps `previous`.
QString ProtocolText(int code, const QString& previous);
// 255 "Неограничено", else the minutes followed directly by "Минута".
QString PowerOffText(int minutes);
QString RepeatChar(QChar c, int count);
// The option number as three digits ("007").
QString OptionIdText(int id);
// "OFF" when the pair's lower bound is the marker, else "lower - upper unit"
// (rates "%d - %d kbps", others "%.1f - %.1f dB" or "dBm").
QString PairRangeText(const OptionParameterBlock& block, OptionPair pair);

struct OptionSetDetails {
    QString OptionId, PowerOff;
    std::array<QString, kOptionPairCount> Ranges; // in the order of OptionPair
    QString LineStandard, LanIP, LanMask, Vpi, Vci, Protocol, PingIP, PingCount, LossCount;
    QString UserName, Password;
    bool UserPage = false; // the notebook's "User" page, else "NONE"
};

// Every text "--", the ping addresses "[--],[--],[--]", the "NONE" page.
OptionSetDetails ClearedDetails();
// The panel of one set; `lineStandard` is the standard's vocabulary text and
// `previousProtocol` the protocol text shown before.
OptionSetDetails DetailsOf(const TStr_4720_Param_Result& set, const QString& lineStandard,
                           const QString& previousProtocol);
