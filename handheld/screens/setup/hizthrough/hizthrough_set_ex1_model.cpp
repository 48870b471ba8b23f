/*
 * Holds the further page's controls and routes each click to the resolution editor or the start
 * settings editor.
 */
#include "hizthrough_set_ex1_model.h"

// controls_ is declared before both editors, so it is built before they receive it.
HizThroughSetEx1Model::HizThroughSetEx1Model(LineSettingsPort& engine, StartSettings start)
    : resolution_(engine, controls_), start_(start, controls_)
{
}

void HizThroughSetEx1Model::ShowAll()
{
    resolution_.Show();
    start_.ShowAll();
}

void HizThroughSetEx1Model::OnCommand(int id, SetupPopups& popups)
{
    // Ids the resolution editor declines go on to the start settings editor.
    if (!resolution_.OnCommand(id, popups))
        start_.OnCommand(id, popups);
}
