// An IEC 104 capture through the routines of the monitoring windows: its
// records cut into frame lines, each line classified with and without the
// direction byte, the capture as a bare APDU stream, and the backward search
// for the start byte. Classes are 0-5; every stream line is a verdict text or
// character pairs each followed by one blank; nothing is raised.
#include "fuzz_support.h"

#include "tc_texts.h"
#include "u_104Parse.h"

#include <string>
#include <vector>

using namespace qv::tc;
using qvfuzz::require;

namespace {

bool isPairsLine(const std::string& line)
{
    if (line.size() % 3 != 0)
        return false;
    for (std::size_t i = 2; i < line.size(); i += 3)
        if (line[i] != ' ')
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string capture(reinterpret_cast<const char*>(data), size);

    std::vector<std::string> lines;
    ExtractIec104Records(capture, lines);
    std::string out;
    for (const std::string& line : lines) {
        // Only the first record surely starts with its marker: what stands
        // between two records opens the second.
        require(line.ends_with(RecordEnd), "a frame line keeps its end marker");
        for (const bool direction : {true, false}) {
            const int lineClass = ClassifyIec104Line(line, out, direction);
            require(lineClass >= 0 && lineClass <= 5, "ClassifyIec104Line is a class 0-5");
            if (line.starts_with(RecordStart))
                require(direction || lineClass <= 1, "without the direction flag a whole record is 0 or 1");
        }
    }
    const int plain = ClassifyIec104Line(capture, out, true);
    require(plain >= 0 && plain <= 5, "ClassifyIec104Line of any text is a class 0-5");

    std::vector<std::string> stream;
    CheckIec104Stream(capture, stream);
    require(!stream.empty() && stream.size() % 2 == 0, "the stream is lines with their verdicts");
    for (std::size_t i = 0; i < stream.size(); ++i) {
        if (i % 2 == 1)
            require(stream[i] == VerdictTexts[VerdictCorrect] || stream[i] == VerdictTexts[VerdictInvalid],
                    "every second stream line is a verdict text");
        else
            require(isPairsLine(stream[i]), "a frame line is character pairs each followed by a blank");
    }
    std::string text;
    Iec104StreamText(capture, text);
    std::string joined;
    for (const std::string& line : stream)
        joined.append(line).append("\r\n");
    require(text == joined, "the stream text is the stream's lines with CR LF");

    const int length = static_cast<int>(capture.size());
    const int found = FindTextBackward(MarkVariable, capture, length, false, false, length);
    require(found == 0 || (found >= 1 && found + 1 <= length), "a match lies inside the text");
    if (found > 0)
        require(capture.substr(static_cast<std::size_t>(found - 1), 2) == MarkVariable,
                "the match is the start byte");
    return 0;
}
