#pragma once
// What the alarm and the error event chart share: the columns of one kind of
// a channel's event log, three on screen with a cursor on one of them, the
// axes with their arrowheads, the column borders with period numbers, the
// cursor with the time span of its column, and the drawing as a picture.
//
// Columns are numbered once, when the chart is built; records the log gains
// later have no column and never show. The window keeps column numbers only:
// each drawing looks its records up again in the log, which hands out copies
// under its own lock, so the timer thread may append meanwhile.
#include "EventLog.h"
#include "chart_picture.h"

#include <QPoint>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

class QPainter;

class CEventChart {
  public:
    static constexpr std::uint16_t kColumnsPerScreen = 3;
    // Records of columns s - 1 to s + 3, s the group's first column.
    static constexpr int kSlots = 5;
    using Window = std::array<std::optional<CEventRecord>, kSlots>;

    virtual ~CEventChart() = default;
    CEventChart(const CEventChart&) = delete;
    CEventChart& operator=(const CEventChart&) = delete;

    void SetOrigin(QPoint origin) { origin_ = origin; }
    void SetSize(int width, int height);
    QPoint Origin() const { return origin_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // One column left or right; they stop at column 1 and at the last one.
    void MovePrev();
    void MoveNext();
    std::uint16_t GetCursor() const { return cursor_; }
    std::uint16_t GetLastColumn() const { return lastColumn_; }
    // s, the first column of the cursor's group of three.
    std::uint16_t GetGroupStart() const;
    // The column numbers of the five slots (0 never has a record).
    std::array<std::uint16_t, kSlots> WindowColumns() const;
    // The records of the slots, looked up now.
    Window LookUpWindow() const;
    // The record of a column, looked up now; none for column 0.
    std::optional<CEventRecord> LookUp(std::uint16_t column) const;

    // The time span under the cursor: the column's start and end, or for an
    // empty column the end of the one before and the start of the one after.
    QString FormatTimeLabel() const;
    QString FormatTimeLabel(const Window& window) const;
    // The x of the cursor's tip.
    int CursorX() const;

    // The whole chart as drawing steps; Draw paints them.
    ChartPicture Picture() const;
    void Draw(QPainter& painter) const;

    // The open arrowhead at T of an axis drawn from S: its two wing points.
    static std::array<QPoint, 2> ArrowWings(QPoint from, QPoint tip);
    // "%y/%m/%d %H:%M" of a record time.
    static QString FormatRecordTime(const RecordDateTime& time);

  protected:
    enum class Kind { Alarm, Error };
    CEventChart(CEventLog& log, Kind kind);

    // The width of one column.
    int ColumnWidth() const { return width_ / kColumnsPerScreen; }
    // The record of the column under the cursor.
    const std::optional<CEventRecord>& CursorRecord(const Window& window) const;

    virtual void DrawVerticalLabels(ChartPicture& picture, const Window& window) const = 0;
    virtual void DrawColumn(ChartPicture& picture, QPoint at, const CEventRecord& record) const = 0;
    virtual ChartRect TimeLabelRect() const = 0;
    virtual void DrawLegend(ChartPicture&, const Window&) const {}
    // The cursor has entered another group of three.
    virtual void OnWindowMoved() {}

    CEventLog& log_;

  private:
    void DrawArrow(ChartPicture& picture, QPoint from, QPoint tip) const;
    void DrawTimeAxis(ChartPicture& picture, const Window& window,
                      const std::optional<CEventRecord>& first) const;
    void DrawCursor(ChartPicture& picture, const Window& window) const;

    Kind kind_;
    std::uint16_t cursor_ = 1;
    std::uint16_t lastColumn_ = 0;
    QPoint origin_;
    int width_ = 0;
    int height_ = 0;
};
