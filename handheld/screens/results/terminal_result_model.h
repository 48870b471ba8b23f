#pragma once
// The termination result window without its window: which of its eight pages
// each page number shows in the three page sets (unframed, framed review,
// framed live), the titles with their counter, the paging, the order of the
// once-a-second refresh, and the pixel rectangles of the bottom row in the
// error-insertion and review layouts.
#include <QRect>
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

// Rectangles of the bottom row in window pixels (left, top, right, bottom).
struct TerminalResultLayout {
    static QRect FromEdges(int left, int top, int right, int bottom)
    {
        return {left, top, right - left, bottom - top};
    }
    // Errors inserted by rate or not at all: no single-error button, three
    // equal buttons.
    static QRect ErrorModeSettings() { return FromEdges(2, 303, 90, 345); }
    static QRect ErrorModeSave() { return FromEdges(92, 303, 180, 345); }
    static QRect ErrorModeStop() { return FromEdges(182, 303, 270, 345); }
    // A stored record: settings information and time information.
    static QRect ReviewSettings() { return FromEdges(2, 301, 134, 348); }
    static QRect ReviewTime() { return FromEdges(136, 301, 268, 348); }
};
