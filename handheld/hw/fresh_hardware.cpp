/*
 * Destroys the existing hardware objects before installing the new variant word, board and clock,
 * so the next GetInstance builds on these. The destructor destroys them again before uninstalling.
 */
#include "fresh_hardware.h"

#include "globals.h"
#include "hw_instances.h"

FreshHardware::FreshHardware(std::uint16_t variantWord) : savedVariant_(g_boardVariant)
{
    ResetHardwareInstances();
    g_boardVariant = variantWord;
    board_.setVariant(variantWord);
    qv::setClock(&clock_);
    qv::setBoard(&board_);
}

FreshHardware::~FreshHardware()
{
    ResetHardwareInstances();
    qv::setBoard(nullptr);
    qv::setClock(nullptr);
    g_boardVariant = savedVariant_;
}
