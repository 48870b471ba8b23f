#pragma once
// The label groups of the Ethernet test windows (loopback, bit-error, delay
// variation, interruption, loop delay): a group box holding caption/value
// label pairs on a grid of three pairs a row, the labels found by name.
// Only value labels change at run time, except where a window copies one
// caption onto another place.
#include "u_display_records.h"

#include <QString>

#include <span>
#include <vector>

class QGroupBox;
class QGridLayout;
class QLabel;
class QWidget;

namespace qv6620 {

struct LabelPairDef {
    int row;
    int column;          // 0..2
    const char* caption; // caption label's name
    const char* text;    // its design text, in the grid's translation context
    const char* value;   // value label's name
    bool hidden = false; // both hidden at design time
};

class LabelGrid {
  public:
    // `context` translates the group title and the captions of `pairs`. With
    // `common`, the grid starts with the pairs every window shows on rows 0
    // and 1 (record name, function, duration; start, stop), leaving row 1's
    // third place to the window.
    LabelGrid(QWidget* parent, const char* objectName, const char* context, const char* title,
              std::span<const LabelPairDef> pairs, bool common = false);

    QGroupBox* box() const { return box_; }
    // The label of that name; throws when there is none (a slip in a table).
    QLabel* label(const char* name) const;
    void setText(const char* name, const QString& text) const;
    // The caption label of a pair, by its value label's name.
    QLabel* captionOf(const char* value) const;
    // Shows or hides a pair by its value label's name.
    void setPairVisible(const char* value, bool visible) const;
    // The design caption of a pair, by its value label's name, translated.
    QString designCaption(const char* value) const;

    // Title and captions to their design texts.
    void retranslateUi();
    // The common labels from the record's texts.
    void ShowCommon(const dv::TPublicInfo& info, const dv::TStr_6620_result& record) const;

  private:
    struct Pair {
        const char* context;
        LabelPairDef def;
        QLabel* caption;
        QLabel* value;
    };
    void add(const char* context, const LabelPairDef& def);
    const Pair& pair(const char* value) const;

    const char* context_;
    const char* title_;
    QGroupBox* box_ = nullptr;
    QGridLayout* grid_ = nullptr;
    std::vector<Pair> pairs_;
};

} // namespace qv6620
