#pragma once
// The converter result windows without their windows: the receiving side that
// chooses the window, each window's page table (the page, its title, what it
// is made from), the titles with their counter, the paging, the order of the
// once-a-second fill, and the patterns that count no clock slips.
#include <QString>

#include <span>

// The side the instrument receives on: a datacom interface (RxType 0-7), E1
// (8) or the G.703 co-directional port (9).
enum class TransReceiver : int { Data, E1, G703 };
TransReceiver TransReceiverOf(int rxType);

// Every page a converter window can stack.
enum class TransPage : int {
    DataBase,   // CDataResBaseDlg
    E1Base,     // CTerminalResBaseDlg
    G821,       // CDataResG821Dlg
    M2100,      // CTerminalResM2100Dlg
    DataAlarms, // CDataResWarnSecDlg
    E1Alarms,   // CTerminalResWarnSecDlg
    G703Alarms, // CG703ResWarnSecDlg
    DataSignal, // CDataResSignalDlg
    E1Signal,   // CTerminalResSignalDlg
    Events,     // CDataResEventDlg
};

class TransResultPages {
  public:
    explicit TransResultPages(TransReceiver receiver);

    // 6 for E1, otherwise 5.
    int PageCount() const { return static_cast<int>(pages_.size()); }
    // The page number n shows (1 to PageCount(); Events outside).
    TransPage PageAt(int n) const;
    // Title and counter without a space: "Анализ G.821(2/5)"; empty outside.
    QString Title(int n) const;
    // Paging with wrap-around: before 1 is the last page, after the last is 1.
    int Previous(int n) const;
    int Next(int n) const;
    // The page numbers the refresh fills, in its order; the event page never.
    std::span<const int> FillOrder() const { return fillOrder_; }

    struct Row {
        TransPage page;
        int titleId;
    };

  private:
    std::span<const Row> pages_;
    std::span<const int> fillOrder_;
};

// 2^6-1, 1111, 0000 and 1010 (codes 4-7): the alarm-seconds page has no
// clock-slip row.
bool TransNoClockSlip(int patternCode);
