#pragma once
// The termination result window without its window: which of its eight pages
// each page number shows in the three page sets (unframed, framed review,
// framed live), the titles with their counter, the paging, the order of the
// once-a-second refresh.
#include <QString>

// The window's pages in the order it creates them.
enum class TerminalPage : int { Base, G821, M2100, AlarmSeconds, Signal, Frame, G826, Events, Count };

class TerminalResultPages {
  public:
    // frameType: 0 unframed, 1-4 framed; live: 1 a running test, 0 a record.
    TerminalResultPages(int frameType, int live);

    // 7 for a framed live test, otherwise 6.
    int PageCount() const;
    // The page number n (from 1) shows; Count outside the set.
    TerminalPage PageAt(int n) const;
    // Title and counter without a space: "Базовый анализ(1/6)"; empty outside.
    QString Title(int n) const;
    // Paging with wrap-around: before 1 is the last page, after the last is 1.
    int Previous(int n) const;
    int Next(int n) const;

  private:
    bool framed_;
    bool live_;
};

// The pages the refresh reads, in the order it reads them.
class TerminalPageRefresh {
  public:
    virtual ~TerminalPageRefresh() = default;
    virtual void RefreshBase() = 0;
    virtual void ShowG821(bool stored) = 0;
    virtual void ShowM2100() = 0;
    virtual void ShowAlarmSeconds() = 0;
    virtual void ShowSignal() = 0;
    virtual void ShowG826(bool stored) = 0;
};

// Every page that shows figures, shown or hidden: live the running values,
// otherwise those of the stored record. The frame and event pages open views
// that refresh themselves.
void RefreshTerminalPages(TerminalPageRefresh& pages, bool live);
