#pragma once
// The datacom result window without its window: which of its five pages each
// page number shows in the three layouts, the titles with their counter, the
// paging, and which patterns count no clock slips.
#include <QString>

#include <span>

// The window's pages in the order it builds them.
enum class DatacomPage : int { Base, G821, AlarmSeconds, Signal, Events, Count };

class DatacomResultPages {
  public:
    // characterPattern: 1 for the character patterns (QBF1-4); transmission:
    // 0 synchronous, 1 asynchronous. Asynchronous with a bit pattern: four
    // pages (no signal page); a character pattern: three (no G.821 either);
    // otherwise all five.
    DatacomResultPages(int characterPattern, int transmission);

    int PageCount() const { return static_cast<int>(pages_.size()); }
    // The page number n (from 1) shows; Count outside the layout.
    DatacomPage PageAt(int n) const;
    // Title and counter without a space: "Базовый анализ(1/5)"; empty outside.
    QString Title(int n) const;
    // Paging with wrap-around: before 1 is the last page, after the last is 1.
    int Previous(int n) const;
    int Next(int n) const;

  private:
    std::span<const DatacomPage> pages_;
};

// Synchronous with 2^6-1, 1111, 0000 or 1010 (codes 4-7): no clock-slip row.
bool DatacomNoClockSlip(int transmission, int patternCode);
