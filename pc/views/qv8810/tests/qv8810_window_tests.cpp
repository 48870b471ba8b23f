// The QV8810's result window and picture window, offscreen, on a fresh
// program database.
#include "Detail_QV8810_Pictrue.h"
#include "Detail_QV8810_Result.h"
#include "U_ShowStatus.h"
#include "browser_fixture.h"
#include "detail_windows.h"
#include "message_box.h"
#include "qv8810_pictures.h"
#include "u_data_list.h"
#include "u_dataview.h"
#include "utf8_text.h"

#include <QBuffer>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

#include <gtest/gtest.h>

namespace {

// ---- Result window ---------------------------------------------------------

TEST(QV8810ResultWindow, ShowsTheBaseCaptionAndItsDesignTexts)
{
    // The status form and the record fields are globals the template window reads; a plain TEST
    // has to set and clear them itself.
    TShowStatusFrm progress;
    ShowStatusFrm = &progress;
    TPublicInfo.model_name = S("QV8810");
    TPublicInfo.Bianh = S("12");
    // The record's name is set but never shown: the value labels must read their design texts,
    // which shows that no row is loaded.
    TPublicInfo.record_name = S("a record's name");
    TDetail_QV8810_ResultFrm w;
    w.show();
    EXPECT_EQ(w.windowTitle(), S("QV8810 Детали записи [12]"));
    const struct {
        const char *caption, *value, *text;
    } pairs[] = {
        {"lbls_Record_Name", "lbl_Record_Name", "记录名称"},
        {"lblTest_start_time", "lbl_start_time", "开始时间"},
        {"lblTest_stop_time", "lbl_stop_time", "结束时间"},
        {"lbls_function_type", "lbl_function_type", "功能类型"},
        {"lblr_test_seconds", "lbl_test_seconds", "时间总计"},
        {"lbli_TimeType", "lbl_TimeType", "输入信号"},
        {"lbli_PTPPort", "lbl_PTPPort", "输入接口"},
        {"lbli_Encaps", "lbl_Encaps", "报文封装"},
        {"lbli_Delay", "lbl_Delay", "延时机制"},
        {"lbli_Clk", "lbl_Clk", "时钟边缘"},
        {"lbli_PPSPort", "lbl_PPSPort", "输出接口"},
        {"Label13", "Label14", "输入信号"},
        {"Label15", "Label16", "接口"},
        {"lbli_AntennaType", "lbl_AntennaType", "天线类型"},
        {"lbli_Pricision", "lbl_Pricision", "授时精度"},
        {"lbli_PTPMode", "lbl_PTPMode", "输入类型"},
        {"lbli_Compen", "lbl_Compen", "天线补偿"},
        {"lbli_Asy", "lbl_Asy", "不对称延时"},
    };
    // Each value label reads its text and each caption label the same text with a full-width
    // colon, e.g. "接口" and "接口：".
    for (const auto& p : pairs) {
        EXPECT_EQ(w.label(p.value)->text(), S(p.text)) << p.value;
        EXPECT_EQ(w.label(p.caption)->text(), S(p.text) + S("：")) << p.caption;
    }
    const auto* results = w.findChild<QGroupBox*>(S("GroupBox2"));
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->title(), S("结果信息"));
    // The results group is built empty, with no child widget.
    EXPECT_TRUE(results->findChildren<QWidget*>().isEmpty());
    EXPECT_TRUE(ProgramDetailWindows().has(S("TDetail_QV8810_ResultFrm")));
    w.close();
    ShowStatusFrm = nullptr;
    dv::ClearRecord(TPublicInfo);
}

// ---- Picture window --------------------------------------------------------

QImage picture(QRgb colour)
{
    // A small solid picture; every comparison converts to RGB32 because a BMP read back may come
    // in another format.
    QImage img(6, 4, QImage::Format_RGB32);
    img.fill(colour);
    return img;
}

// BrowserDatabase gives each test a fresh program database and dump(); this fixture adds a
// temporary folder and a scripted file asker.
class PictureWindow : public browser_fixture::BrowserDatabase {
  protected:
    void SetUp() override
    {
        BrowserDatabase::SetUp();
        ASSERT_TRUE(files_.isValid());
        // The asker records whether it was asked to open or to save and returns answer, which each
        // test sets before a click.
        TDetail_QV8810_PictureFrm::SetFileAsker([this](QWidget*, bool save) {
            asked.push_back(save ? S("save") : S("open"));
            return answer;
        });
    }
    void TearDown() override
    {
        // The empty asker restores the file dialogs before the database is torn down, so no later
        // window calls into this fixture.
        TDetail_QV8810_PictureFrm::SetFileAsker({});
        BrowserDatabase::TearDown();
    }
    QString file(const char* name) const { return files_.filePath(S(name)); }
    QString bitmapFile(const char* name, QRgb colour) const
    {
        const QString path = file(name);
        EXPECT_TRUE(picture(colour).save(path, "BMP"));
        return path;
    }
    // Adds the file through the window's add button.
    void add(TDetail_QV8810_PictureFrm& w, const QString& path)
    {
        // The click asks once for a file to open and gets this path.
        answer = path;
        w.Button1->click();
    }
    QStringList listed(const TDetail_QV8810_PictureFrm& w) const
    {
        QStringList names;
        for (int i = 0; i < w.DataListView1->rowCount(); ++i)
            names << w.DataListView1->text(i, 0);
        return names;
    }
    // Names read straight from the table, independent of the window's list.
    QStringList stored() { return qv8810::PictureTable(db()).Names(); }

    QString answer;
    QStringList asked;
    qv::MessageRecorder messages;

  private:
    QTemporaryDir files_;
};

TEST_F(PictureWindow, AnEmptyTableGivesAnEmptyListAndNoImage)
{
    TDetail_QV8810_PictureFrm w;
    EXPECT_EQ(w.windowTitle(), S("图片查看"));
    EXPECT_EQ(w.size(), QSize(922, 515));
    EXPECT_EQ(w.DataListView1->headerText(0), S("图片名称"));
    EXPECT_EQ(w.DataListView1->rowCount(), 0);
    EXPECT_TRUE(w.Image1->isHidden());
    EXPECT_EQ(w.BtnLook->text(), S("查看图形"));
    EXPECT_EQ(w.BtnSave->text(), S("保存图形"));
    EXPECT_EQ(w.Button1->text(), S("添加图形"));
    EXPECT_EQ(w.BtnDelete->text(), S("删除图形"));
    // With nothing selected the buttons do nothing.
    w.BtnLook->click();
    w.BtnSave->click();
    w.BtnDelete->click();
    // No button asked for a file or showed a message, since each one returns first on an empty
    // selection.
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(PictureWindow, AQuotedFileNameIsStoredShownViewedAndSaved)
{
    TDetail_QV8810_PictureFrm w;
    // The apostrophe checks that the name goes in as a bound value: the dump shows it doubled, as
    // 'a''b.bmp', next to the file's exact bytes in hex.
    const QString path = bitmapFile("a'b.bmp", qRgb(200, 10, 10));
    add(w, path);
    EXPECT_EQ(asked, QStringList{S("open")});
    EXPECT_EQ(listed(w), QStringList{S("a'b.bmp")});
    EXPECT_FALSE(w.Image1->isHidden());
    EXPECT_EQ(w.ShownPicture().convertToFormat(QImage::Format_RGB32), picture(qRgb(200, 10, 10)));
    // The stretched image, the list and its buttons fit the designed client area.
    const QSize least = w.layout()->minimumSize();
    EXPECT_LE(least.width(), 922);
    EXPECT_LE(least.height(), 515);
    EXPECT_EQ(w.Image1->size(), QSize(713, 449));
    // The name as it stands, with its quote, and the file's bytes.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString hex = QString::fromLatin1(f.readAll().toHex());
    EXPECT_TRUE(dump().contains(S("INSERT INTO Detail_QV8810_Picture VALUES('a''b.bmp',X'%1');").arg(hex)));

    // Viewing and then saving to saved.bmp must give a file that starts with "BM" and has the same
    // pixels.
    w.DataListView1->setRowSelected(0, true);
    w.BtnLook->click();
    answer = file("saved.bmp");
    w.BtnSave->click();
    QFile saved(answer);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.read(2) == "BM");
    EXPECT_EQ(QImage(answer).convertToFormat(QImage::Format_RGB32), picture(qRgb(200, 10, 10)));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(PictureWindow, SavingWritesThePictureOnShowNotTheSelectedOne)
{
    TDetail_QV8810_PictureFrm w;
    add(w, bitmapFile("red.bmp", qRgb(255, 0, 0)));
    add(w, bitmapFile("blue.bmp", qRgb(0, 0, 255)));
    EXPECT_EQ(listed(w), (QStringList{S("red.bmp"), S("blue.bmp")}));
    // A refresh shows the first picture; selecting the second does not show it.
    w.DataListView1->clearSelection();
    w.DataListView1->setRowSelected(1, true);
    answer = file("out.bmp");
    w.BtnSave->click();
    EXPECT_EQ(QImage(answer).convertToFormat(QImage::Format_RGB32), picture(qRgb(255, 0, 0)));
    // The double-click shows blue, so the same output file now gets blue.
    w.DataListView1DblClick();
    w.BtnSave->click();
    EXPECT_EQ(QImage(answer).convertToFormat(QImage::Format_RGB32), picture(qRgb(0, 0, 255)));
}

TEST_F(PictureWindow, DeletingAsksAndCancelKeepsThePicture)
{
    TDetail_QV8810_PictureFrm w;
    add(w, bitmapFile("a.bmp", qRgb(1, 2, 3)));
    // Answers are used in order: Cancel keeps the row and the image, and then OK deletes.
    messages.answers = {qv::IdCancel, qv::IdOk};
    w.BtnDelete->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, S("确实要删除？"));
    EXPECT_EQ(messages.shown[0].caption, S("Напришивается подсказка"));
    EXPECT_EQ(messages.shown[0].buttons, qv::MsgButtons::OkCancel);
    EXPECT_EQ(messages.shown[0].icon, qv::MsgIcon::Question);
    EXPECT_EQ(stored(), QStringList{S("a.bmp")});
    EXPECT_FALSE(w.Image1->isHidden());

    w.BtnDelete->click();
    EXPECT_EQ(messages.shown.size(), 2u);
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_TRUE(listed(w).isEmpty());
    EXPECT_TRUE(w.Image1->isHidden());
}

TEST_F(PictureWindow, ANameAddedTwiceIsTwoRowsAndGoesAtOnce)
{
    TDetail_QV8810_PictureFrm w;
    add(w, bitmapFile("same.bmp", qRgb(9, 9, 9)));
    add(w, bitmapFile("other.bmp", qRgb(8, 8, 8)));
    // Reusing same.bmp makes a third row under a name already stored.
    add(w, file("same.bmp"));
    EXPECT_EQ(stored(), (QStringList{S("same.bmp"), S("other.bmp"), S("same.bmp")}));
    // One delete removes both same.bmp rows, and the refresh then shows other.bmp.
    w.BtnDelete->click(); // the first item is selected after a refresh
    EXPECT_EQ(stored(), QStringList{S("other.bmp")});
    EXPECT_EQ(listed(w), QStringList{S("other.bmp")});
    EXPECT_EQ(w.ShownPicture().convertToFormat(QImage::Format_RGB32), picture(qRgb(8, 8, 8)));
}

TEST_F(PictureWindow, AFileThatIsNoBitmapIsRefusedAndNothingIsStored)
{
    TDetail_QV8810_PictureFrm w;
    add(w, bitmapFile("kept.bmp", qRgb(4, 5, 6)));
    const QSet<QString> before = dump();
    // Three refusals: plain text; a PNG under a .bmp name, which fails the "BM" check although Qt
    // could read it; and the first 20 bytes of a real bitmap, which pass the check but do not
    // decode.
    const struct {
        const char* name;
        QByteArray bytes;
    } files[] = {
        {"x.bmp", "just some text\n"},
        {"png.bmp", [] {
             QByteArray png;
             QBuffer buffer(&png);
             buffer.open(QIODevice::WriteOnly);
             picture(qRgb(1, 1, 1)).save(&buffer, "PNG");
             return png;
         }()},
        {"cut.bmp", [this] {
             QFile f(file("kept.bmp"));
             f.open(QIODevice::ReadOnly);
             return f.read(20);
         }()},
    };
    for (const auto& f : files) {
        QFile out(file(f.name));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(f.bytes);
        out.close();
        messages.shown.clear();
        add(w, file(f.name));
        ASSERT_EQ(messages.shown.size(), 1u) << f.name;
        EXPECT_TRUE(messages.shown[0].text.contains(file(f.name))) << messages.shown[0].text.toStdString();
        // The whole dump is compared, so no row was written for any refused file.
        EXPECT_EQ(dump(), before) << f.name;
        EXPECT_EQ(listed(w), QStringList{S("kept.bmp")}) << f.name;
    }
    // A file that is gone is reported too.
    messages.shown.clear();
    // A missing file fails to open and is reported without touching the table.
    add(w, file("missing.bmp"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(dump(), before);
}

TEST_F(PictureWindow, AStoredPictureThatCannotBeDecodedIsReported)
{
    // These bytes pass the "BM" check yet fail to decode, so the window's first refresh reports
    // the name and shows nothing.
    qv8810::PictureTable(db()).Add(S("broken.bmp"), QByteArray("BM not really"));
    TDetail_QV8810_PictureFrm w;
    EXPECT_EQ(listed(w), QStringList{S("broken.bmp")});
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(S("broken.bmp")));
    EXPECT_TRUE(w.ShownPicture().isNull());
    // Nothing on show is nothing to save, and that is said.
    answer = file("none.bmp");
    // With shown_ null, saving still asks for a file, then reports the failure and writes nothing.
    w.BtnSave->click();
    EXPECT_EQ(messages.shown.size(), 2u);
    EXPECT_FALSE(QFile::exists(answer));
}

TEST(QV8810Pictures, StoredNamesDropTheFolder)
{
    EXPECT_EQ(qv8810::StoredName(S("/tmp/a'b.bmp")), S("a'b.bmp"));
    EXPECT_EQ(qv8810::StoredName(S("plain.bmp")), S("plain.bmp"));
    // Empty bytes lack the signature and decode to a null image.
    EXPECT_TRUE(qv8810::DecodeBitmap(QByteArray()).isNull());
}

} // namespace
