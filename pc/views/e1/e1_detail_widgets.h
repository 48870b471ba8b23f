#pragma once
// The window side of the QV4830 family's common frame: the dialog look, the
// tool bar with "Отчет" and "Назад", caption/value label pairs built from
// tables, the timeslot grid control and the hourglass while a window fills.
// Each window stays its own QDialog class and calls these.
#include "e1_detail_frame.h"

#include <QString>

#include <array>
#include <span>
#include <utility>

class QDialog;
class QGridLayout;
class QLabel;
class QTabWidget;
class QTableWidget;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace e1_frame {

struct FrameControls {
    QToolButton* btnreport = nullptr;
    QToolButton* btnExit = nullptr;
    // Where the window puts its "Настройки" and "Результаты" group boxes.
    QVBoxLayout* body = nullptr;
};

// Fixed client size, dialog border with only the close box, sky-blue
// background, the tool bar; returns its controls.
FrameControls BuildFrame(QDialog* form, int clientWidth, int clientHeight);
// The tool-bar captions in the current language.
void RetranslateFrame(const FrameControls& frame);
// Places the window in the middle of its screen.
void CentreOnScreen(QWidget* form);

// A caption/value pair of a table: lbl and txt are the labels' object names
// (txt null for a caption alone); caption the form's own text as a
// translation source of the window's context, null when the window sets it
// at run time; row and col the pair's place (col counts pairs).
struct PairDef {
    const char* lbl;
    const char* txt;
    const char* caption;
    int row;
    int col;
};

// Creates the labels of the pairs in the grid: caption at column 2 col,
// value at 2 col + 1.
void AddPairs(QWidget* parent, QGridLayout* grid, std::span<const PairDef> pairs);
// A sheet named name with the pairs in a grid at its top left.
QWidget* MakePairSheet(QWidget* parent, const char* name, std::span<const PairDef> pairs);
// The same sheet added as a tab; the window sets the tab's title.
QWidget* AddPairSheet(QTabWidget* tabs, const char* name, std::span<const PairDef> pairs);
// Sets each pair's form caption, translated in the window's context.
void SetPairCaptions(QWidget* form, const char* context, std::span<const PairDef> pairs);

// Control names of one basic-analysis row: row caption and three pairs
// (caption label, value label). Which counts a row shows depends on the frame
// type, not on the names.
struct BasicRowNames {
    const char* caption;
    std::array<std::pair<const char*, const char*>, 3> pairs;
};
using BasicRowNameTable = std::array<BasicRowNames, kBasicRowCount>;

// The six rows, top to bottom. The EB pair of the second row is the window's
// own: the converter window already has an "lblr_Eb" on another page.
constexpr BasicRowNameTable BasicRowControlNames(std::pair<const char*, const char*> ebPair)
{
    return {{
        {"lblBT",
         {{{"lblr_Total_errors_BT", "txtr_Total_errors_BT"},
           {"lblr_Efs_BT", "txtr_Efs_BT"},
           {"lblr_Avg_error_rate_BT", "txtr_Avg_error_rate_BT"}}}},
        {"lbl20", {{ebPair, {"lblr_BBE", "txtr_BBE"}, {"lbl23", "txt23"}}}},
        {"lblFas",
         {{{"lblr_Total_errors_FAS", "txtr_Total_errors_FAS"},
           {"lblr_Efs_FAS", "txtr_Efs_FAS"},
           {"lblr_Avg_error_rate_FAS", "txtr_Avg_error_rate_FAS"}}}},
        {"lblCode",
         {{{"lblr_Total_errors_CODE", "txtr_Total_errors_CODE"},
           {"lblr_Efs_CODE", "txtr_Efs_CODE"},
           {"lblr_Avg_error_rate_CODE", "txtr_Avg_error_rate_CODE"}}}},
        {"lblCRC4",
         {{{"lblr_Total_errors_CRC4", "txtr_Total_errors_CRC4"},
           {"lblr_Efs_CRC4", "txtr_Efs_CRC4"},
           {"lblr_Avg_error_rate_CRC4", "txtr_Avg_error_rate_CRC4"}}}},
        {"lblE_BIT",
         {{{"lblr_Total_errors_EBIT", "txtr_Total_errors_EBIT"},
           {"lblr_Efs_EBIT", "txtr_Efs_EBIT"},
           {"lblr_Avg_error_rate_EBIT", "txtr_Avg_error_rate_EBIT"}}}},
    }};
}

QLabel* FindLabel(const QWidget* form, const char* name);
// Empties every value label (object name beginning with "txt") of the form.
void ClearValueLabels(QWidget* form);
void SetCell(QLabel* caption, QLabel* value, const Cell& cell);
void SetCellVisible(QLabel* caption, QLabel* value, bool visible);

// The timeslot grid "slotGrid": 32 columns by 3 rows (or fewer), row 0 a
// header row, cells 15 x 15 pixels (column 26 16 wide), no scroll bars.
QTableWidget* MakeSlotGrid(QWidget* parent, const QString& toolTip, int rows = kSlotRows);
// Fills the grid's rows (at most three) from the cells.
void FillSlotGrid(QTableWidget* grid, const SlotGrid& cells);

// The hourglass for as long as it lives.
class WaitCursor {
  public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace e1_frame
