#pragma once
// The DDN link's failures in the handheld's message box. The link is started
// from the ping engine's run thread; a window is made only on the UI thread,
// so from another thread the box is posted there.
#include <QString>

void ShowLinkMessage(const QString& text);
