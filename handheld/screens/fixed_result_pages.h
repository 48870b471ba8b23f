#pragma once
// The pages of a result window whose set never changes (the VF-channel and
// drop/insert windows): the title of page n, its string followed directly by
// "(n/N)", and paging that wraps at both ends.
#include <QString>

#include <span>

class FixedResultPages {
  public:
    // The title strings' ids in page order; the caller keeps them alive.
    explicit FixedResultPages(std::span<const int> titleIds) : titleIds_(titleIds) {}

    int PageCount() const { return static_cast<int>(titleIds_.size()); }
    // Empty outside 1 to PageCount.
    QString Title(int n) const;
    // Before 1 is the last page, after the last is 1.
    int Previous(int n) const;
    int Next(int n) const;

  private:
    std::span<const int> titleIds_;
};
