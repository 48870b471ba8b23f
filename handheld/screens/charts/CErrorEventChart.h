#pragma once
// The error-event chart: one column per statistics period with errors, one
// bar per error kind the log charts, whose height is the period's count on a
// logarithmic axis of D decades (ten units a decade, linear inside one), and
// a legend with the counts of the column under the cursor.
#include "CEventChart.h"

#include <array>

class CErrorEventChart : public CEventChart {
  public:
    // Kinds in column order: bit, code, FAS, CRC-4, E-bit errors.
    static constexpr int kKinds = 5;

    // Numbers the log's error columns, reads the kind flags and computes the
    // decades of the first three columns.
    explicit CErrorEventChart(CEventLog& log);

    // D: the digits of the largest count of the three columns on screen,
    // every kind counted; 0 when there is none.
    void ComputeDecades();
    std::uint16_t GetDecades() const { return decades_; }
    // The bar height of a count in tenths of a decade, on an axis of D decades.
    static std::uint16_t ScaleCount(std::uint32_t count, std::uint16_t decades);
    std::uint16_t ScaleCount(std::uint32_t count) const { return ScaleCount(count, decades_); }
    // The legend's count of kind j: that of the column under the cursor.
    QString FormatCount(int kind) const;
    bool IsKindEnabled(int kind) const;

    // The device's "%2.0e" of a decade's value, 10 to the power k.
    static QString FormatDecade(int k);

  protected:
    void DrawVerticalLabels(ChartPicture& picture, const Window& window) const override;
    void DrawColumn(ChartPicture& picture, QPoint at, const CEventRecord& record) const override;
    ChartRect TimeLabelRect() const override;
    void DrawLegend(ChartPicture& picture, const Window& window) const override;
    void OnWindowMoved() override { ComputeDecades(); }

  private:
    QString FormatCount(int kind, const Window& window) const;

    std::array<bool, kKinds> enabled_{};
    std::uint16_t decades_ = 0;
};
