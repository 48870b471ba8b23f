/*
 * Tests of Tfrm_ViewTemplate, the window that draws a template's limits on a chart. Each test
 * builds a window, sets fields of its Template record, picks a draw type and a radio-button
 * choice, then checks the chart's series points, colours, axis ranges and titles. Choices are
 * found by object name through choice() and clicked as a user would, so the window's own handlers
 * do the drawing. The cases cover the choice table and its pages, the drawing of each family of
 * choices, one checked choice across the crosstalk tabs, the frequency mask on screen with Esc,
 * and point counts read from a file.
 */
#include "chart.h"
#include "frm_view_template.h"
#include "ini_file.h"

#include <QCategoryAxis>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QXYSeries>
#include <gtest/gtest.h>

namespace {

// A plain x/y pair, so a series' points can be compared with a literal vector in one EXPECT_EQ.
struct Pt {
    double x, y;
};

// Copies only x and y of each point, so any other data a chart point carries is left out of the
// comparison.
std::vector<Pt> drawn(const qv::ChartSeries& s)
{
    std::vector<Pt> out;
    for (const qv::ChartPoint& p : s.points())
        out.push_back({p.x, p.y});
    return out;
}

// Both coordinates are compared exactly, with no tolerance.
bool operator==(const Pt& a, const Pt& b)
{
    return a.x == b.x && a.y == b.y;
}

// ASSERT_NE in a void helper returns from the helper only: a missing button records a failure and
// the test goes on without the click.
void click(Tfrm_ViewTemplate& w, const char* name)
{
    QRadioButton* b = w.choice(QLatin1String(name));
    ASSERT_NE(b, nullptr) << name;
    b->click();
}

} // namespace

TEST(ViewTemplate, ChoiceTableNamesAndPages)
{
    Tfrm_ViewTemplate w;
    // Every page the table names has its buttons; a sample of each family.
    for (const char* name : {"rb_levelDD2l", "rb_freq_taitAD4l", "rb_Level_traitDA2l", "rb_total_disDD4l",
                             "rb_noiseAD2l", "rb_backAA", "rb_backAD", "rb_BackDA", "rb_BackDD",
                             "rb_talk4lady", "rb_talk2lddj", "rb_return_lossAA2l", "rb_conver_lossAA4l",
                             "rb_trans_lossAA2l", "rb_grpdelayDA2l", "rb_gd_distortionAD4l"})
        EXPECT_NE(w.choice(QLatin1String(name)), nullptr) << name;
    // The group-delay family has no DD four-wire choice, so the lookup yields nullptr.
    EXPECT_EQ(w.choice("rb_grpdelayDD4l"), nullptr);
    EXPECT_EQ(ViewChoices().size(), 78u);
    EXPECT_EQ(w.nb_ViewTemplate->count(), 11);

    w.SetDrawType(dtGDDistortion);
    EXPECT_EQ(w.nb_ViewTemplate->currentWidget()->objectName(), "gd_distortion");
    // An unknown draw type such as 42 is stored, but the page chosen by the previous call stays in
    // front.
    w.SetDrawType(42); // kept, and no page turned
    EXPECT_EQ(w.DrawType(), 42);
    EXPECT_EQ(w.nb_ViewTemplate->currentWidget()->objectName(), "gd_distortion");
    // The crosstalk notebook is expected on TabSheet2 after these calls.
    EXPECT_EQ(w.pgc_crosstalk->currentWidget(), w.TabSheet2);
}

TEST(ViewTemplate, ChoicesDrawTheirOwnKeys)
{
    Tfrm_ViewTemplate w;
    // The window title becomes the chart title, as checked below.
    w.setWindowTitle("CROSSTALK");
    w.Template.Crosstalk.AA4L_up_points = -60;
    w.Template.Crosstalk.judge_type = 2;
    w.Template.Noise.AD2L_up_points = -67;
    w.Template.Noise.AD4L_up_points = -1;
    w.Template.Noise.judge_type = 1;
    w.SetDrawType(dtCrosstalk);
    w.show();
    // Showing the window and running the event loop lets it check its first choice, rb_backAA, and
    // draw it.
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.choice("rb_backAA")->isChecked());
    qv::Chart& c = *w.cht_template;
    // A single-value key is drawn as one point at x = 1 with the value as y: AA4L_up_points -60
    // gives {1, -60}.
    EXPECT_EQ(drawn(c.series(0)), (std::vector<Pt>{{1, -60}}));
    // With judge_type 2 the series is drawn blue.
    EXPECT_EQ(c.series(0).colour(), QColor(Qt::blue));
    EXPECT_EQ(c.title(), "CROSSTALK");

    click(w, "rb_noiseAD2l");
    EXPECT_EQ(drawn(c.series(0)), (std::vector<Pt>{{1, -67}}));
    EXPECT_EQ(c.series(1).colour(), QColor(Qt::red)); // judge_type 1: the limit is outside
    EXPECT_EQ(c.leftAxis().title(), "dBm0p");

    // Return loss: y-max default 40 on four wires, 20 on two.
    w.Template.Return_loss.AA4L_down_point_num = 1;
    w.Template.Return_loss.AA4L_down_points = "1000,10";
    w.Template.Return_loss.AA2L_down_point_num = 1;
    w.Template.Return_loss.AA2L_down_points = "1000,10";
    // The same point list gives a y maximum of 40 here and 20 on the two-wire choice, with the x
    // axis up to 3800.
    click(w, "rb_return_lossAA4l");
    EXPECT_DOUBLE_EQ(c.leftAxis().maximum(), 40);
    EXPECT_DOUBLE_EQ(c.bottomAxis().maximum(), 3800);
    click(w, "rb_return_lossAA2l");
    EXPECT_DOUBLE_EQ(c.leftAxis().maximum(), 20);
    // The single point 1000,10 becomes a spike from y = -1 up to 10 and back down.
    EXPECT_EQ(drawn(c.series(2)), (std::vector<Pt>{{1000, -1}, {1000, 10}, {1000, -1}}));

    // Group-delay distortion draws its "_down" keys as an upper mask, off the top edge.
    w.Template.Group_delay_distortion.AA4L_down_point_num = 2;
    w.Template.Group_delay_distortion.AA4L_down_points = "500,1;2800,0.5";
    w.Template.Group_delay_distortion.is_point_in_line = 1;
    // The points 500,1 and 2800,0.5 are closed at each end with y = 3, above the axis maximum of
    // 2, so the mask stays open off the top edge.
    click(w, "rb_gd_distortionAA4l");
    EXPECT_DOUBLE_EQ(c.leftAxis().maximum(), 2);
    EXPECT_EQ(drawn(c.series(1)), (std::vector<Pt>{{500, 3}, {500, 1}, {2800, 0.5}, {2800, 3}}));
    EXPECT_EQ(c.series(1).colour(), QColor(Qt::blue));
    EXPECT_EQ(c.leftAxis().title(), "ms");
    w.Template.Group_delay_distortion.is_point_in_line = 0;
    // Switching away and back makes the window redraw with is_point_in_line 0, which turns the
    // mask red.
    click(w, "rb_gd_distortionAA2l");
    click(w, "rb_gd_distortionAA4l");
    EXPECT_EQ(c.series(1).colour(), QColor(Qt::red));

    // The level page: both limits, x axis through y = 0.
    w.Template.Level.DA2L_up_points = 0.4;
    w.Template.Level.DA2L_down_points = -0.4;
    click(w, "rb_levelDA2l");
    // Each level limit is a flat line from x = 200 to 3800; the x axis then sits at 50 percent of
    // the height, between +0.4 and -0.4.
    EXPECT_EQ(drawn(c.series(1)), (std::vector<Pt>{{200, 0.4}, {3800, 0.4}}));
    EXPECT_EQ(drawn(c.series(2)), (std::vector<Pt>{{200, -0.4}, {3800, -0.4}}));
    EXPECT_NEAR(c.bottomAxis().positionPercent(), 50, 1e-9);
}

TEST(ViewTemplate, CrosstalkKeepsOneChoice)
{
    Tfrm_ViewTemplate w;
    w.Template.Crosstalk.AD2LJ_up_points = -73;
    w.SetDrawType(dtCrosstalk);
    w.show();
    QCoreApplication::processEvents();
    // Buttons on different crosstalk tabs act as one group: this click unchecks rb_backAA.
    click(w, "rb_talk2ladj");
    EXPECT_EQ(drawn(w.cht_template->series(0)), (std::vector<Pt>{{1, -73}}));
    EXPECT_FALSE(w.choice("rb_backAA")->isChecked());
    EXPECT_TRUE(w.choice("rb_talk2ladj")->isChecked());

    click(w, "rb_BackDA");
    EXPECT_TRUE(w.choice("rb_BackDA")->isChecked());
    EXPECT_FALSE(w.choice("rb_talk2ladj")->isChecked());

    click(w, "rb_talk2laay");
    // After turning to TabSheet1, no Talk4 or Talk2 choice stays checked.
    w.pgc_crosstalk->setCurrentWidget(w.TabSheet1);
    for (const ViewChoice& c : ViewChoices()) {
        if (c.group == ChoiceGroup::Talk4 || c.group == ChoiceGroup::Talk2) {
            EXPECT_FALSE(w.choice(c.button)->isChecked()) << c.button.toStdString();
        }
    }
    // The chart keeps its last drawing.
    EXPECT_EQ(w.cht_template->series(0).count(), 1);
}

TEST(ViewTemplate, FrequencyMasksOnScreenAndEscCloses)
{
    Tfrm_ViewTemplate w;
    w.setWindowTitle("GAIN FREQ. DEPEND.");
    w.Template.Frequency_trait.AA4L_up_point_num = 3;
    w.Template.Frequency_trait.AA4L_up_points = "300,0.5;2400,0.5;2400,0.9";
    w.Template.Frequency_trait.AA4L_down_point_num = 2;
    w.Template.Frequency_trait.AA4L_down_points = "300,-0.5;3400,-0.5";
    w.SetDrawType(dtFreqTrait);
    w.show();
    QCoreApplication::processEvents();
    // The window takes a fixed size of 792 by 550 once shown.
    EXPECT_EQ(w.size(), QSize(792, 550));
    qv::Chart& c = *w.cht_template;
    // sync() is called before the underlying Qt chart is inspected.
    c.sync();
    EXPECT_EQ(c.chart()->series().size(), 3);
    // Three upper mask points come out as five drawn points, and the two lower points as two.
    EXPECT_EQ(c.series(1).count(), 5);
    EXPECT_EQ(c.series(2).count(), 2);
    auto* bottom = qobject_cast<QCategoryAxis*>(c.bottomAxis().qtAxis());
    ASSERT_NE(bottom, nullptr);
    // The bottom axis is a category axis labelled at the mask's x values 300, 2400 and 3400.
    EXPECT_EQ(bottom->categoriesLabels(), (QStringList{"300", "2400", "3400"}));
    EXPECT_TRUE(c.series(1).qtSeries()->attachedAxes().contains(bottom));
    const QString png = QStringLiteral(QV_BINARY_DIR "/view_template_freq.png");
    EXPECT_TRUE(w.grab().save(png));
    EXPECT_TRUE(QFile::exists(png));

    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Esc hides the window.
    QCoreApplication::sendEvent(&w, &esc);
    EXPECT_FALSE(w.isVisible());
}

TEST(ViewTemplate, HugePointNumFromAFileDrawsTheList)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("Template1.ini");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Frequency_trait]\r\nAA4L_up_point_num=999999\r\nAA4L_up_points=300,0.5;2400,0.5\r\n"
                "AA4L_down_point_num=-5\r\nAA4L_down_points=300,-0.5;3400,-0.5\r\n");
    }
    Tfrm_ViewTemplate w;
    // The counts 999999 and -5 are loaded as they stand from the file.
    ASSERT_TRUE(w.Template.LoadFromFile(file, 0));
    EXPECT_EQ(w.Template.Frequency_trait.AA4L_up_point_num, 999999);
    w.SetDrawType(dtFreqTrait);
    // SelectFirstChoice draws without the window being shown; the drawn points follow the listed
    // text, two per series, not the counts.
    w.SelectFirstChoice();
    EXPECT_EQ(drawn(w.cht_template->series(1)), (std::vector<Pt>{{300, 0.5}, {2400, 0.5}}));
    EXPECT_EQ(drawn(w.cht_template->series(2)), (std::vector<Pt>{{300, -0.5}, {3400, -0.5}}));
}
