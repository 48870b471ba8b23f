#pragma once
// The folder where detail windows leave chart, pulse and level pictures for
// the report windows to place. It belongs to this process alone: made on
// first use (readable by its owner only) and removed with its files when the
// program ends, so two running programs never take each other's pictures.
#include <QString>

// Without a trailing separator; empty when the folder could not be made.
QString DetailPictureFolder();
// The path of a picture in that folder. Only a bare file name is taken: a
// name with a folder part, "." or ".." gives an empty path.
QString DetailPicturePath(const QString& fileName);
