#pragma once
// The alarm-event chart: one row per alarm kind the log charts, one column per
// statistics period with alarm seconds, and a bar in a row wherever the
// period had at least one second of that alarm.
#include "CEventChart.h"

#include <array>

class CAlarmEventChart : public CEventChart {
  public:
    static constexpr int kKinds = 11;
    // Rows share the plot's height in nine slots; a tenth and eleventh
    // enabled kind lie above it.
    static constexpr std::uint16_t kRowSlots = 9;

    // Numbers the log's alarm columns and reads the kind flags.
    explicit CAlarmEventChart(CEventLog& log);

    // Caption of table row 1 (lowest) to 11.
    void SetRowCaption(int row, const QString& caption);
    QString GetRowCaption(int row) const;
    // Whether table row 1-11 is charted (its kind flag at construction).
    bool IsRowEnabled(int row) const;
    // The y of the k-th enabled row's caption and of its bars' top.
    int RowCaptionY(int slot) const;
    int BarTop(int slot) const;

  protected:
    void DrawVerticalLabels(ChartPicture& picture, const Window& window) const override;
    void DrawColumn(ChartPicture& picture, QPoint at, const CEventRecord& record) const override;
    ChartRect TimeLabelRect() const override;

  private:
    std::array<QString, kKinds> captions_;
    std::array<bool, kKinds> enabled_{};
};
