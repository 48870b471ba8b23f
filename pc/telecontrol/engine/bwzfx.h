#pragma once
// The telecontrol message engine: the checks that judge one frame of a
// capture. A frame is an 8-bit text of hex digits, two per byte; protocols are
// named by their ProtocolNames entry and views by "BW" (monitoring rules) or
// "FZ" (master-station simulation rules).
//
// Wrong, incomplete or unreadable frames are never errors: every check ends in
// a verdict. Characters that are no hex digits where a byte or length is read
// make the frame invalid (code 2, "结果：报文无效"), and a Boolean check false.
//
// The engine keeps no state; every caller reaches it through GetBWZFX().
#include "check_codes.h"
#include "tc_texts.h"
#include "u_104Parse.h"

#include <optional>
#include <string>
#include <string_view>

class TBWZFX {
  public:
    // CDT check code of a word (bytes, then the check byte): the complement of
    // CRC-8 over the bytes. A word of fewer than three characters checks no byte.
    bool CheckCdtWord(std::string_view word) const;
    // Information words the control word announces (its byte 3) against the
    // trimmed info text: 0 as many, 1 fewer, 12 x n + 2 more characters.
    // Nothing when byte 3 is unreadable.
    std::optional<int> CdtInfoState(std::string_view control, std::string_view info) const;
    // A CDT frame (sync word, control word, information words): 0 correct, 1
    // control word check wrong, 2 invalid. The information words' own check
    // codes are not examined; surplus characters after them are allowed.
    int CdtFrameVerdict(std::string_view frame) const;
    // Correct or error by CheckCdtWord (invalid when unreadable).
    void CdtWordVerdictText(std::string_view word, std::string& out) const;

    // CDT/"BW": CheckCdtWord. IEC101/"BW" and IEC102/"FZ": the sum modulo 256
    // of all bytes but the last equals the last. Any other pair: false.
    bool CheckFrameCode(std::string_view protocol, std::string_view view, std::string_view text) const;
    // The IEC 101 fixed frame 10 C A CS 16 of exactly 10 characters.
    void FixedFrameVerdictText(std::string_view frame, std::string& out) const;
    // SC1801/"FZ" and IEC101/"BW" frames: 0 correct, 1 error, 2 invalid. Any
    // other pair: 0.
    int FrameVerdict(std::string_view protocol, std::string_view view, std::string_view frame) const;
    // An IEC 101 frame as text; a frame ending in "E5" is the short ack.
    void Iec101VerdictText(std::string_view frame, std::string& out) const;
    // The simulation view's checks of 华东101 (fixed frames) and IEC102 (fixed
    // frames of 12 characters and variable frames). Other protocols leave out.
    void SimulationVerdictText(std::string_view protocol, std::string_view frame, std::string& out) const;

    // Characters an SC1801 frame announces (2 x characters 5-8 + 10); nothing
    // when they are unreadable.
    std::optional<int> Sc1801FrameLength(std::string_view frame) const;
    // The last byte is the complement of the XOR of all bytes before it.
    bool CheckSc1801Xor(std::string_view frame) const;

    // The CRC-16 (polynomial 0x8005, initial 0) of the trimmed frame without
    // its last four characters, as four upper-case hex digits. False (and out
    // empty) when a byte is unreadable.
    bool Crc16Text(std::string_view frame, std::string& out) const;
    // An N4F frame: ack types 06/15 of 6 characters, 05 and 1A with a CDT check
    // byte, and frames of 2L + 10 characters with a CRC-16 sent low byte first.
    void N4fVerdictText(std::string_view frame, std::string& out) const;

    // Cutting a capture into lines (frame_split.cpp). Lines end in CR LF; " \r\n "
    // separates a frame from what follows where a rule says so. A simulation
    // record's command comes as its hex text and its length in characters; a
    // command of length 0 or an empty text matches nothing. Incomplete frames
    // and unreadable lengths never stop a cut: the unsplit rest becomes the
    // last line, or the text stays as it was. Operations that serve only some
    // protocol and view pairs answer nothing for the others (the caller keeps
    // its text). Progress goes to the progress window's bar as positions 0-100
    // to be set as they come (a wrap goes back to 0; no events need to run).

    // A CDT frame with characters past its announced information words: CR LF,
    // the frame (spaced), CR LF, the surplus (spaced). Anything else unchanged.
    std::string SplitCdtFrame(std::string_view text) const;
    // SC1801 and N4F (any view): one line per frame of its announced length.
    // IEC101/"BW": the first frame of the text taken apart, the rest through
    // SplitIec101Command.
    std::optional<std::string> SplitFrames(std::string_view protocol, std::string_view view,
                                           std::string_view text, std::string_view command = {},
                                           int commandLength = 0,
                                           const qv::tc::SearchProgress& progress = {}) const;
    // The simulation view's layout: the station's frames, the master station's
    // command copies and the acknowledgements on lines of their own (CDT,
    // CDT-D709, 华东101, IEC102, IEC101 with "FZ"; CDT also with "BW").
    std::optional<std::string> SplitSimulationFrames(std::string_view protocol, std::string_view view,
                                                     int commandLength, std::string_view command,
                                                     std::string_view text) const;
    // The leading copies of the command, then the rest, each through BreakAtE5.
    std::string SplitCommandEchoes(std::string_view text, std::string_view command, int commandLength) const;
    // The leading copies of the command, then the rest on a line of its own.
    std::string SplitRepeatedCommand(std::string_view text, std::string_view command,
                                     int commandLength) const;
    // Every acknowledgement "E5" ends a line of its own.
    std::string BreakAtE5(std::string_view text) const;
    // SplitSimulationFrames ("IEC101", "FZ") with the record's command.
    std::string SplitIec101Command(std::string_view text, std::string_view command, int commandLength) const;
    // 1-based position of the first "10" with "16" 8 characters after it; -1 when none.
    int FindFixedFrame(std::string_view text) const;
    // 1-based position of the first "68" with another "68" 6 characters after it; -1 when none.
    int FindVariableFrame(std::string_view text) const;
    // The first variable frame spaced on a line between what precedes and what follows it.
    std::string SplitVariableFrames(std::string_view text) const;
    // Every "10" written "1 0"; where "16" follows 8 characters later, that
    // "16" is written "1 6" and the frame starts a line. The bar (at `position`
    // before the call) steps once per "10" and wraps to 0 at 100.
    std::string BreakAtFixedFrames(std::string_view text, const qv::tc::SearchProgress& progress = {},
                                   int position = 0) const;
    // The same with "68" and the second "68" 6 characters later.
    std::string BreakAtVariableFrames(std::string_view text, const qv::tc::SearchProgress& progress = {},
                                      int position = 0) const;
    // Monitoring view of 南方103 (IEC 104 stream), IEC103 and DNP: each frame
    // spaced, CR LF, its verdict line; frames joined by CR LF.
    std::optional<std::string> CheckedFrameList(std::string_view protocol, std::string_view view,
                                                std::string_view text) const;
};

TBWZFX& GetBWZFX();
