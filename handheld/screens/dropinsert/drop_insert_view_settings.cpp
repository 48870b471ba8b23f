/*
 * Answers each settings-list query by forwarding it unchanged to the referenced drop/insert
 * engine. The list therefore shows the engine's current values at the moment it reads them.
 * Nothing is cached or converted here.
 */
#include "drop_insert_view_settings.h"

#include "CDropInsertFunction.h"

std::uint8_t DropInsertViewSettings::GetLineInterface1() const
{
    return engine_.GetLineInterface1();
}
std::uint8_t DropInsertViewSettings::GetHDB3AIM() const
{
    return engine_.GetHDB3AIM();
}
std::uint8_t DropInsertViewSettings::GetFrameType() const
{
    return engine_.GetFrameType();
}
std::uint8_t DropInsertViewSettings::GetMode() const
{
    return engine_.GetMode();
}
std::uint8_t DropInsertViewSettings::GetTxRxType() const
{
    return engine_.GetTxRxType();
}
std::uint8_t DropInsertViewSettings::GetE1TxClk() const
{
    return engine_.GetE1TxClk();
}
std::uint8_t DropInsertViewSettings::GetDataRxClkMode() const
{
    return engine_.GetDataRxClkMode();
}
std::uint8_t DropInsertViewSettings::GetTxClkOutEdge() const
{
    return engine_.GetTxClkOutEdge();
}
std::uint8_t DropInsertViewSettings::GetRxClkEdge() const
{
    return engine_.GetRxClkEdge();
}
std::uint8_t DropInsertViewSettings::GetOctet() const
{
    return engine_.GetOctet();
}
