#pragma once
// The handheld's icon and bitmap resources by id. A picture file under
// ":/handheld/images/" named after the id (<id>.png or <id>.bmp) is taken
// when there is one; otherwise the UI kit's own drawn pictures: 175 pencil,
// 186 and 187 caret triangles, 528 backspace arrow, 277-280 message icons.
#include <QPixmap>

// The picture of id at its own size; a null pixmap when the id has none.
QPixmap LoadImageById(int id);
