/*
 * Checks the per-process picture folder: repeated calls give the same existing, writable
 * directory, closed to group and others. DetailPicturePath joins only a bare file name onto it and
 * gives an empty path for empty, dot, parent, absolute or separated names.
 */
#include "picture_folder.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

TEST(DetailPictureFolder, OnePrivateFolderPerProcess)
{
    const QString folder = DetailPictureFolder();
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_EQ(DetailPictureFolder(), folder);
    const QFileInfo info(folder);
    EXPECT_TRUE(info.isDir());
    EXPECT_TRUE(info.isWritable());
    // Nobody but the owner may look in.
    EXPECT_FALSE(info.permissions() & (QFile::ReadOther | QFile::ReadGroup | QFile::WriteOther));
}

TEST(DetailPictureFolder, PathsTakeBareNamesOnly)
{
    const QString folder = DetailPictureFolder();
    EXPECT_EQ(DetailPicturePath(QStringLiteral("Pic000.bmp")), folder + QStringLiteral("/Pic000.bmp"));
    // A backslash counts as a separator as well as a slash.
    for (const char* name : {"", ".", "..", "../x.bmp", "/tmp/x.bmp", "sub/x.bmp", "..\\x.bmp"})
        EXPECT_TRUE(DetailPicturePath(QString::fromLatin1(name)).isEmpty()) << name;
}

} // namespace
