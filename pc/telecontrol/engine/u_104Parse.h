#pragma once
// IEC 60870-5-104 captures: the instrument stores each captured TCP message as
// a record between the markers "7b7b7b" and "b7b7b7"; these routines cut a
// capture into records and frames (APDUs: 68 L and L bytes), check a frame's
// length byte, classify a record line by verdict and direction, cut a bare
// stream of APDUs into frames with verdict lines, and find the spans of a text
// that the detail windows colour (the start byte "68" in red).
//
// Texts are the engine's 8-bit texts. Nothing here raises: a length whose
// characters are no hex digits makes its frame one that does not fit.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::tc {

// A record line of a capture: "7b7b7b", the type ("02" with a direction byte,
// "03" without), two bytes, [the direction byte], the payload, two bytes and
// "b7b7b7".
inline constexpr std::string_view RecordStart = "7b7b7b";
inline constexpr std::string_view RecordEnd = "b7b7b7";
inline constexpr std::string_view RecordWithDirection = "02";
inline constexpr std::string_view RecordWithoutDirection = "03";
// The direction byte of a message of the outstation; any other is the master station's.
inline constexpr std::string_view DirectionOutstation = "01";

// What ClassifyIec104Line finds in a line, and the texts the callers show for it.
enum Iec104LineClass : int {
    LineLengthWrong = 0,           // "结果：报文错误"
    LineLengthRight = 1,           // "结果：报文正确" (also plain text without markers and "68")
    LineOutstationLengthWrong = 2, // "从站：报文错误" (also a record part without a frame)
    LineMasterLengthWrong = 3,     // "主站：报文错误"
    LineOutstationLengthRight = 4, // "从站：报文正确"
    LineMasterLengthRight = 5,     // "主站：报文正确"
};

// Progress as a position of the progress window's bar (a search reports 60 to
// 100; the frame cuts 0 to 100).
using SearchProgress = std::function<void(int position)>;

// 1-based start of the last occurrence of pattern that ends at or before
// position `pos` (a start beyond the text counts from its end); 0 when there
// is none, when the pattern is empty or longer than pos or the text. Without
// matchCase ASCII letters are folded (captures are hex and GBK bytes, which
// other folding would spoil). With wholeWord a match next to an ASCII letter
// or digit does not count. While it moves towards the start the search
// reports 60 + 40 x (total - end position) / total, rounded, each value once.
int FindTextBackward(std::string_view pattern, std::string_view text, int pos, bool wholeWord, bool matchCase,
                     int total, const SearchProgress& progress = {});
// The same over UTF-16 text (what a rich-text document holds).
int FindTextBackward(std::u16string_view pattern, std::u16string_view text, int pos, bool wholeWord,
                     bool matchCase, int total, const SearchProgress& progress = {});

// A span of text to colour: 0-based start, length in characters.
struct TextSpan {
    int start = 0;
    int length = 0;
    bool operator==(const TextSpan&) const = default;
};

// Every occurrence that HighlightAllMatches colours, last first: each found
// with FindTextBackward from the start of the one found before (from `start`
// for the first), so overlapping occurrences are not both taken.
std::vector<TextSpan> FindAllMatchesBackward(std::u16string_view pattern, std::u16string_view text, int start,
                                             bool wholeWord, bool matchCase, int total,
                                             const SearchProgress& progress = {});

// Two characters and one blank at a time; a lone last character is dropped and
// trailing blanks are removed ("68123" -> "68 12").
void SpaceHexText(std::string_view text, std::string& out);
// Every two characters followed by one blank; a lone last character is dropped.
void SpaceCharPairs(std::string_view text, std::string& out);

// True when the length byte after the first "68" (0 when it is no hex number)
// plus 2 is the text's length in bytes. The text becomes its SpaceHexText form.
bool CheckIec104Length(std::string& frame);

// The class of one line (a record line of SplitIec104Records, or any text):
// out receives the spaced frame text. directionFlag: the line is a type "02"
// record whose direction byte counts.
int ClassifyIec104Line(std::string_view record, std::string& out, bool directionFlag);

// Replaces every record line by one line per frame of its payload: header +
// frame + trailer. A frame that does not fit takes the rest of the payload; a
// payload that does not start with "68", and a record of another type, give
// no line.
void SplitIec104Records(std::vector<std::string>& list);

// Appends the records of a capture (turned to lower case, from its first
// "7b7b7b" to its last "b7b7b7"), then splits the list into frame lines.
void ExtractIec104Records(std::string_view capture, std::vector<std::string>& list);

// A bare stream of APDUs (turned to upper case) as spaced frames, each
// followed by "结果：报文正确", or by "结果：报文无效" for what is not a whole
// frame. The list is cleared first.
void CheckIec104Stream(std::string_view text, std::vector<std::string>& list);
// CheckIec104Stream's lines, each followed by CR LF.
void Iec104StreamText(std::string_view text, std::string& out);

} // namespace qv::tc
