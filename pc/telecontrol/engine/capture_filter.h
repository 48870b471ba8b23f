#pragma once
// The live capture console drops the CDT sync words from SC1801 and N4F
// captures while the chunks arrive. A sync word may be split over two chunks,
// so the tail of what came in is held back until the next chunk.
#include <string>
#include <string_view>

namespace qv::tc {

// What the console removes, and how many characters it holds back.
inline constexpr std::string_view CaptureSyncPattern = "EB90EB90EB90";
inline constexpr std::size_t CaptureCarryLength = 12;

class CaptureFilter {
  public:
    // The chunk after what was held back, without every occurrence of the
    // pattern's first patternLength characters; the last 12 characters (more
    // where a pattern would run into them) are held back for the next call.
    // Nothing is released until 12 characters have come.
    std::string FilterCaptureChunk(std::string_view received, std::string_view pattern, int patternLength);
    // Forgets what was held back: when a capture starts, and whenever the
    // protocol is neither SC1801 nor N4F.
    void Clear() { carry_.clear(); }

    const std::string& CaptureCarry() const { return carry_; }

  private:
    std::string carry_;
};

} // namespace qv::tc
