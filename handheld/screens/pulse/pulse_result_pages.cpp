/*
 * Implements the two result pages. The graph page keeps the polarity and verdict texts and builds
 * its mask picture from the engine on each paint. The table page turns the engine's values into
 * rows for its list. Both read the engine only when refreshed or painted, and both cope with a
 * null engine.
 */
#include "pulse_result_pages.h"

#include "CPulseFunction.h"
#include "globals.h"
#include "list_ctrl.h"
#include "page_controls.h"
#include "pulse_engine_port.h"
#include "pulse_mask_graph.h"

#include <QLabel>
#include <QPainter>

#include <array>

// --- CPulseResSubDlg ---

CPulseResSubDlg::CPulseResSubDlg(CPulseFunction* engine, QWidget* parent)
    : HhDialog(kTemplate, parent), engine_(engine)
{
    // A page inside its creator's page area, never a window of its own.
    setWindowFlags(Qt::Widget);
    SetTemplateSize(136, 111);
    AddPlainLabel(*this, kPolarityId, QString(), 4, 3, 28, 12);
    AddPlainLabel(*this, kVerdictId, QString(), 34, 3, 100, 14);
    Item<QLabel>(kVerdictId)->setWordWrap(true);
}

void CPulseResSubDlg::Refresh()
{
    // Without an engine the previous texts stay. Only the graph is invalidated: kGraphArea's right
    // and bottom are exclusive edges and QRect's corners are inclusive, so 48..250 by 52..195
    // becomes 48..249 by 52..194.
    if (engine_)
        texts_.Show(engine_->GetMaskResult(), engine_->GetPolarity());
    SetDlgItemText(kPolarityId, texts_.Polarity());
    SetDlgItemText(kVerdictId, texts_.Verdict());
    update(
        QRect(QPoint(kGraphArea.left, kGraphArea.top), QPoint(kGraphArea.right - 1, kGraphArea.bottom - 1)));
}

ChartPicture CPulseResSubDlg::Picture() const
{
    ChartPicture picture;
    CPulseMaskGraph graph;
    graph.Attach(&picture);
    if (engine_)
        graph.SetInterface(engine_->GetLineInterface1(), engine_->GetLineInterface2());
    graph.DrawBackground();
    // The samples change only inside a measurement, which runs on this thread
    // with the flag set.
    if (engine_ && g_testRunning == 0) {
        // The samples start at 0, below kLowestSample, so any the engine leaves unwritten never
        // produce a dot.
        std::array<std::uint16_t, CPulseMaskGraph::kSamples> samples{};
        engine_->GetWaveform(samples.data());
        graph.DrawTrace(static_cast<std::uint8_t>(CPulseMaskGraph::kTraceColour), samples.data());
    }
    return picture;
}

void CPulseResSubDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintChartPicture(painter, Picture());
}

// --- CPulseResSubExDlg ---

CPulseResSubExDlg::CPulseResSubExDlg(CPulseFunction* engine, QWidget* parent)
    : CResultListPage(kTemplate, 11, 136, 111, 136, 110, parent), engine_(engine)
{
}

bool CPulseResSubExDlg::OnInitDialog()
{
    InitList(kRowHeight, {{160, LVCFMT_LEFT}, {190, LVCFMT_LEFT}}, rows_);
    return true;
}

void CPulseResSubExDlg::Refresh()
{
    // Without an engine the table keeps its last rows.
    if (!engine_)
        return;
    rows_.Show(PulseValuesOf(*engine_));
    ShowTable(rows_);
}
