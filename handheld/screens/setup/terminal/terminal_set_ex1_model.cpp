/*
 * Three editors write into the one controls_ map, which is declared first so it exists before they
 * are built.
 */
#include "terminal_set_ex1_model.h"

TerminalSetEx1Model::TerminalSetEx1Model(TerminalSettingsPort& engine, StartSettings start)
    : pattern_(engine, controls_), resolution_(engine, controls_), start_(start, controls_)
{
}

void TerminalSetEx1Model::UpdateControls()
{
    pattern_.ShowAll();
    resolution_.Show();
    start_.ShowAll();
}

void TerminalSetEx1Model::UpdateStandard()
{
    pattern_.ShowStandard();
}

void TerminalSetEx1Model::OnCommand(int id, SetupPopups& popups)
{
    // Each editor returns false for ids not its own, so the first editor that takes the id ends
    // the chain.
    if (!pattern_.OnCommand(id, popups) && !resolution_.OnCommand(id, popups))
        start_.OnCommand(id, popups);
}
