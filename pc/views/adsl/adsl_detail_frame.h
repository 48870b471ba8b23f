#pragma once
// The window side shared by the small ADSL detail windows (QV4730 BERT and
// ping, QV4720 line parameters): the tool bar with "报表(&R)", "返回(&B)" and
// "打印(&P)", the label pairs of the settings group and the verdict pictures
// that the ADSL line-parameter windows show.
#include "adsl_param.h"
#include "e1_detail_widgets.h"

#include <QPixmap>

#include <array>
#include <span>

class QDialog;
class QGroupBox;
class QToolButton;
class QVBoxLayout;

namespace adsl_detail {

struct FrameControls {
    QToolButton* btnreport = nullptr;
    QToolButton* btnExit = nullptr;
    QToolButton* btnprint = nullptr; // runs nothing
    QVBoxLayout* body = nullptr;     // where the window puts its group boxes
};

// Fixed client size, dialog border with only the close box, the tool bar.
// The Report button is enabled only when the ADSL report routine is filled in.
FrameControls BuildFrame(QDialog* form, int clientWidth, int clientHeight);
void RetranslateFrame(const FrameControls& frame);

// A group box named name with the pairs in a grid, added to into.
QGroupBox* PairGroup(QWidget* parent, QVBoxLayout* into, const char* name, std::span<const e1_frame::PairDef> pairs);

// Sets each named label of the form to its text.
void ApplyTexts(QWidget* form, std::span<const adsl::LabelText> texts);

// The settings pairs the QV4730 windows share (context "AdslDetailFrame").
extern const std::array<e1_frame::PairDef, 5> kQv4730Settings;

// The verdict pictures (il_result): within the limits a green tick, outside
// a red cross, check off a grey bar.
std::array<QPixmap, 3> VerdictPictures();

} // namespace adsl_detail
