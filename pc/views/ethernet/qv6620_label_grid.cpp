/*
 * Builds a group box of caption/value QLabel pairs on a grid from static LabelPairDef tables, and
 * finds the labels later by name with linear strcmp scans. Each pair keeps the translation context
 * it came from, so the common pairs translate under the common context and a window's own pairs
 * under that window's context. retranslateUi rewrites only the title and the captions. Values are
 * set by name through setText, and ShowCommon fills the five common values. Any name missing from
 * the tables throws std::logic_error.
 */
#include "qv6620_label_grid.h"

#include "named_label.h"
#include "qv6620_results.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

#include <cstring>
#include <stdexcept>

namespace qv6620 {

namespace {

constexpr const char* kCommonContext = "Qv6620Results";

// These pairs use rows 0 and 1, leaving row 1, column 2 free for the window's own pair.
constexpr LabelPairDef kCommonPairs[] = {
    {0, 0, "lbls_Record_Name", QT_TRANSLATE_NOOP("Qv6620Results", "记录名称："), "lbl_Record_Name"},
    {0, 1, "lbls_function_type", QT_TRANSLATE_NOOP("Qv6620Results", "功能类型："), "lbl_function_type"},
    {0, 2, "lblr_test_seconds", QT_TRANSLATE_NOOP("Qv6620Results", "时间总计："), "lbl_test_seconds"},
    {1, 0, "lblTest_start_time", QT_TRANSLATE_NOOP("Qv6620Results", "开始时间："), "lbl_start_time"},
    {1, 1, "lblTest_stop_time", QT_TRANSLATE_NOOP("Qv6620Results", "结束时间："), "lbl_stop_time"},
};

} // namespace

// The context, title and every def's strings are kept as pointers, not copied, so they must live
// as long as the grid.
LabelGrid::LabelGrid(QWidget* parent, const char* objectName, const char* context, const char* title,
                     std::span<const LabelPairDef> pairs, bool common)
    : context_(context), title_(title)
{
    box_ = new QGroupBox(parent);
    box_->setObjectName(QString::fromLatin1(objectName));
    grid_ = new QGridLayout(box_);
    grid_->setVerticalSpacing(4);
    grid_->setContentsMargins(6, 4, 6, 4);
    // Common pairs are added first, so a name lookup finds them before any window pair of the same
    // name.
    if (common)
        for (const LabelPairDef& def : kCommonPairs)
            add(kCommonContext, def);
    for (const LabelPairDef& def : pairs)
        add(context, def);
    // Value labels land in the odd grid columns 1, 3 and 5. Stretching only those columns gives
    // the values the spare width.
    for (int c = 1; c < 6; c += 2)
        grid_->setColumnStretch(c, 1);
    retranslateUi();
}

void LabelGrid::add(const char* context, const LabelPairDef& def)
{
    Pair p{context, def, MakeNamedLabel(box_, def.caption), MakeNamedLabel(box_, def.value)};
    // Pair column c takes grid columns 2c and 2c+1. For example, column 2 puts the caption in grid
    // column 4 and the value in grid column 5.
    grid_->addWidget(p.caption, def.row, def.column * 2, Qt::AlignRight | Qt::AlignVCenter);
    grid_->addWidget(p.value, def.row, def.column * 2 + 1);
    // A hidden pair can be shown later through setPairVisible.
    if (def.hidden) {
        p.caption->hide();
        p.value->hide();
    }
    // The Pair is copied into the vector, but the label pointers it holds stay valid because the
    // labels are children of box_.
    pairs_.push_back(p);
}

const LabelGrid::Pair& LabelGrid::pair(const char* value) const
{
    for (const Pair& p : pairs_)
        if (std::strcmp(p.def.value, value) == 0)
            return p;
    throw std::logic_error(std::string("no label pair ") + value);
}

QLabel* LabelGrid::label(const char* name) const
{
    // Within each pair the value name is tested before the caption name, and the first pair that
    // matches either one wins.
    for (const Pair& p : pairs_) {
        if (std::strcmp(p.def.value, name) == 0)
            return p.value;
        if (std::strcmp(p.def.caption, name) == 0)
            return p.caption;
    }
    throw std::logic_error(std::string("no label ") + name);
}

void LabelGrid::setText(const char* name, const QString& text) const
{
    label(name)->setText(text);
}

QLabel* LabelGrid::captionOf(const char* value) const
{
    return pair(value).caption;
}

void LabelGrid::setPairVisible(const char* value, bool visible) const
{
    const Pair& p = pair(value);
    p.caption->setVisible(visible);
    p.value->setVisible(visible);
}

QString LabelGrid::designCaption(const char* value) const
{
    const Pair& p = pair(value);
    // Returns the translated design text even if a window has since overwritten the caption label.
    return QCoreApplication::translate(p.context, p.def.text);
}

void LabelGrid::retranslateUi()
{
    box_->setTitle(QCoreApplication::translate(context_, title_));
    for (const Pair& p : pairs_)
        p.caption->setText(QCoreApplication::translate(p.context, p.def.text));
}

void LabelGrid::ShowCommon(const dv::TPublicInfo& info, const dv::TStr_6620_result& record) const
{
    // This needs the common pairs. On a grid built without them, setText throws.
    setText("lbl_start_time", info.start_time);
    setText("lbl_stop_time", info.stop_time);
    setText("lbl_test_seconds", info.test_duration);
    setText("lbl_Record_Name", info.record_name);
    setText("lbl_function_type", record.function_type);
}

} // namespace qv6620
