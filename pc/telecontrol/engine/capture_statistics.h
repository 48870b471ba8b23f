#pragma once
// The frame statistics of a rendered capture, counted from its verdict lines:
// the monitoring windows recount the records the live console saved, since the
// console stores no counts of its own. Texts are GBK bytes.
#include <string_view>

namespace qv::tc {

struct CaptureVerdictCount {
    int correct = 0;
    int error = 0;
    int invalid = 0;
    int shortAcks = 0; // "连接短帧" lines
    int total() const { return correct + error + invalid + shortAcks; }
    bool operator==(const CaptureVerdictCount&) const = default;
};

// Every verdict line ("结果：" followed by one of the three verdicts, or their
// spaced form) and every short acknowledgement of the text.
CaptureVerdictCount CountCaptureVerdicts(std::string_view text);

} // namespace qv::tc
