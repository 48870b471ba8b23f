#pragma once
// What the interface lead-state page shows, without a window: the leads of
// the interface in a table of name, circuit number and state, the states
// re-read once a second for the leads that come from the far end, and the
// leads the tester drives on its side (DTE or DCE), which the user switches
// ON or OFF. Interface and side are read once, when the page is made.
#include "datacom_lines_port.h"
#include "setup_popups.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

class DataSetEx3Model {
  public:
    static constexpr int kRows = 10;
    static constexpr int kX21Rows = 7;
    static constexpr std::uint8_t kX21 = 3;
    static constexpr std::uint8_t kLastInterface = 7;
    // The row buttons of rows 5-9.
    static constexpr std::array<int, 5> kRowButtons{1137, 1156, 1157, 1158, 1159};

    // selector non-zero: the interface of side A (transmit), zero: side B.
    DataSetEx3Model(DatacomLinesPort& lines, int selector);

    std::uint8_t Interface() const { return interface_; }
    std::uint8_t Side() const { return side_; }
    bool IsDce() const { return side_ != 0; }

    // 10 rows, 7 for X.21, none for a code above 7.
    int RowCount() const;
    // As stored: the name in 4 characters, the circuit in 3 and a blank.
    QString LeadName(int row) const;
    static QString Circuit(int row);
    // The rows whose leads the side drives (each with its button).
    std::vector<int> DrivenRows() const;
    // The rows the once-a-second refresh reads again.
    std::vector<int> RefreshRows() const;
    static int ButtonId(int row);
    // -1 for an id of no row button.
    static int RowOfButton(int id);

    // Reads every row's state into the cache.
    void ReadAll();
    // Reads the refresh rows again.
    void Refresh();
    std::uint8_t State(int row) const { return states_[static_cast<std::size_t>(row)]; }
    // "NONE"/"OK"/"****" for the data and clock rows, "OFF"/"ON"/"***" for
    // the control rows; empty for another state.
    QString StateText(int row) const;

    // The row's button: the lead's present state in the on/off pop-up; on OK
    // the state is shown and set. True on OK.
    bool OnRowButton(int row, SetupPopups& popups);

  private:
    void ReadRow(int row);

    DatacomLinesPort& lines_;
    std::uint8_t interface_;
    std::uint8_t side_;
    std::array<std::uint8_t, kRows> states_{};
};
