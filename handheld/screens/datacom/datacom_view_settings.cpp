/*
 * Adapts the datacom engine to the DatacomSettings reads of the settings list. Every getter
 * forwards to the const engine reference and returns the engine's value unchanged. Nothing is
 * cached, so each read shows the engine's setting at the moment the list asks, and the adapter can
 * read the engine but never change it.
 */
#include "datacom_view_settings.h"

#include "CDatacomFunction.h"

std::uint8_t DatacomViewSettings::GetLineInterface() const
{
    return engine_.GetLineInterface();
}
std::uint8_t DatacomViewSettings::GetDTEDCEMode() const
{
    return engine_.GetDTEDCEMode();
}
std::uint8_t DatacomViewSettings::GetSyncAsyncMode() const
{
    return engine_.GetSyncAsyncMode();
}
std::uint8_t DatacomViewSettings::GetPolarity() const
{
    return engine_.GetPolarity();
}
std::uint8_t DatacomViewSettings::GetPattern() const
{
    return engine_.GetPattern();
}
// The only getter with a 32-bit result; the engine's value passes through without narrowing.
std::uint32_t DatacomViewSettings::GetPattern16bit() const
{
    return engine_.GetPattern16bit();
}
std::uint8_t DatacomViewSettings::GetErrorMode() const
{
    return engine_.GetErrorMode();
}
std::uint8_t DatacomViewSettings::GetErrorRatio() const
{
    return engine_.GetErrorRatio();
}
std::uint8_t DatacomViewSettings::GetDataLen() const
{
    return engine_.GetDataLen();
}
std::uint8_t DatacomViewSettings::GetStopBit() const
{
    return engine_.GetStopBit();
}
std::uint8_t DatacomViewSettings::GetParity() const
{
    return engine_.GetParity();
}
std::uint8_t DatacomViewSettings::GetTxRate() const
{
    return engine_.GetTxRate();
}
std::uint8_t DatacomViewSettings::GetTxClkMode() const
{
    return engine_.GetTxClkMode();
}
std::uint8_t DatacomViewSettings::GetRxClkMode() const
{
    return engine_.GetRxClkMode();
}
std::uint8_t DatacomViewSettings::GetTxClkEdge() const
{
    return engine_.GetTxClkEdge();
}
std::uint8_t DatacomViewSettings::GetRxClkEdge() const
{
    return engine_.GetRxClkEdge();
}
std::uint8_t DatacomViewSettings::GetTxClkOutEdge() const
{
    return engine_.GetTxClkOutEdge();
}
std::uint8_t DatacomViewSettings::GetSyncTxRate() const
{
    return engine_.GetSyncTxRate();
}
std::uint8_t DatacomViewSettings::GetSpeedN() const
{
    return engine_.GetSpeedN();
}
