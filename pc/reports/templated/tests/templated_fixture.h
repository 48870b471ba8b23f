#pragma once
// A report test whose home holds the shipped template workbook and status
// pictures in Bin, with the language chosen per test and the picture folder
// emptied after each test.
#include "DataFunc.h"
#include "picture_folder.h"
#include "report_dispatch.h"
#include "report_fixture.h"

#include <QDir>
#include <QFile>
#include <QImage>

class TemplatedReportTest : public ReportTest {
  protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        savedLanguage_ = LanguageName;
        LanguageName = QStringLiteral("ENGLISH");
        QString error;
        ASSERT_TRUE(qv::installMissingFiles(QStringLiteral(":/pc/home"), &error)) << error.toStdString();
        RemovePictures();
    }
    void TearDown() override
    {
        RemovePictures();
        LanguageName = savedLanguage_;
        ReportTest::TearDown();
    }
    QString binPath(const char* name) const
    {
        return dir.filePath(QStringLiteral("Bin/") + QLatin1String(name));
    }
    // A small picture where the result window leaves its charts.
    static void SavePicture(const QString& name, QColor colour = Qt::darkGreen)
    {
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(DetailPicturePath(name), "BMP")) << name.toStdString();
    }
    static bool PictureExists(const QString& name) { return QFile::exists(DetailPicturePath(name)); }
    static void RemovePictures()
    {
        for (const QString& name : qv::reports::GenericPictureNames())
            QFile::remove(DetailPicturePath(name));
    }
    // The first cell of the sheet that holds a picture, or (-1, -1).
    QPoint pictureCell(int sheet) const
    {
        if (const qv::wb::Sheet* s = cell.sheet(sheet))
            for (const auto& [key, c] : s->cells)
                if (c.image >= 0)
                    return {key.second, key.first};
        return {-1, -1};
    }
    int pictureCount(int sheet) const
    {
        int n = 0;
        if (const qv::wb::Sheet* s = cell.sheet(sheet))
            for (const auto& [key, c] : s->cells)
                n += c.image >= 0;
        return n;
    }

  private:
    QString savedLanguage_;
};
