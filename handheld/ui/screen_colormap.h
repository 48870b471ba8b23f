#pragma once
// Windows of the program on an X screen take the screen's own colour map.
//
// The X toolkit gives each window a private colour map even when its visual
// is the screen's. The screen then holds our windows correctly, but a grab
// of the whole screen that reads it per visual and colour map (xwd -root
// where part of the root shows) reads every window of ours through the
// lowest one: a pop-up or the farewell picture over the main dialog comes
// out black. With the screen's colour map all of it is read as one.
class QWidget;

// For a top-level window on the screen's visual, on the X platform; nothing
// elsewhere. Creates the native window if needed.
void UseScreenColormap(QWidget* window);
