#!/usr/bin/env bash
# Cross-check of our IEC 60870-5-101 frame verdicts and IEC 60870-5-104
# stream frames with tshark's dissectors.
#
#   tshark_crosscheck.sh TC_VERDICTS
#
# Each frame is written as one TCP payload with text2pcap and decoded with
# tshark, decode-as iec60870_101 on the payload's port (no live capture). For
# every frame we judge correct (0) or wrong sum (1), tshark must see a fixed
# (0x10) or variable (0x68) frame ending in 0x16, and the checksum tshark shows
# must equal the FT1.2 sum computed here exactly where we say 0 (tshark does
# not judge sums). A frame whose second start byte is no 0x68 must be shown as
# an unknown frame format and be our 2. Exits 77 (skipped) only when tshark or
# text2pcap is not installed (scripts/setup installs both).
#
# IEC 104: each stream of APDUs is one TCP payload on port 2404 (tshark's own
# port for it). The APDUs tshark lists (their ApduLen) must be exactly the
# frames CheckIec104Stream marks correct, in order and length; an APDU cut
# short is not listed by tshark and is our invalid.
#
# DNP: each link frame is one TCP payload on port 20000 (tshark's DNP 3.0
# port). A frame whose header and data chunk checksums tshark shows all
# "[correct]" is our correct; a chunk checksum tshark calls incorrect is our
# error; a header checksum so wrong that tshark does not take the payload for
# DNP 3.0 is our error; a frame tshark calls malformed (LEN below 5) is our
# invalid.
set -euo pipefail

tool="${1:?usage: tshark_crosscheck.sh TC_VERDICTS}"
for program in tshark text2pcap; do
  if ! command -v "$program" >/dev/null 2>&1; then
    echo "SKIPPED: $program is not installed (scripts/setup installs tshark and wireshark-common)"
    exit 77
  fi
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# tshark reads no one's own preferences here.
export HOME="$work" XDG_CONFIG_HOME="$work/config"
port=10101

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Our FrameVerdict code of an IEC101/BW frame.
our_verdict() {
  "$tool" IEC101 BW "$1" | awk -F'\t' '$1 == "FrameVerdict" { print $2 }'
}

# The FT1.2 check sum of a frame, as tshark prints a byte (0x..): C + A of a
# fixed frame 10 C A CS 16, the user data of a variable frame 68 L L 68 ... CS 16.
ft12_sum() {
  local hex="$1" first last sum=0 i
  if [ "${hex:0:2}" = 10 ]; then
    first=1 last=2
  else
    first=4 last=$((4 + 16#${hex:2:2} - 1))
  fi
  for ((i = first; i <= last; i++)); do
    sum=$(((sum + 16#${hex:2*i:2}) % 256))
  done
  printf '0x%02x' "$sum"
}

# Writes the frame as one TCP payload and prints tshark's fields of it:
# header(s) <TAB> checksum <TAB> stop character, then its detail lines.
dissect() {
  local hex="$1" pcap="$work/frame.pcap"
  printf '000000 %s\n' "$(sed 's/../& /g' <<<"$hex")" >"$work/frame.txt"
  text2pcap -q -T "$port,$port" "$work/frame.txt" "$pcap" >/dev/null 2>&1 ||
    { echo "text2pcap failed on $hex" >&2; return 1; }
  tshark -n -r "$pcap" -d "tcp.port==$port,iec60870_101" -o "iec60870_101.linkaddr_len:1 octet" \
    -T fields -e iec60870_101.header -e iec60870_101.checksum -e iec60870_101.stopchar 2>"$work/tshark.err"
  tshark -n -r "$pcap" -d "tcp.port==$port,iec60870_101" -o "iec60870_101.linkaddr_len:1 octet" \
    -V -O iec60870_101 2>>"$work/tshark.err"
}

frames=(
  107B017C16                     # fixed, correct
  107B017D16                     # fixed, wrong sum
  10FF020116                     # fixed, C + A past 255
  680909680801640106010000148916 # variable, correct
  680909680801640106010000148A16 # variable, wrong sum
  680909670801640106010000148916 # variable, second start byte 67
)

checked=0
for hex in "${frames[@]}"; do
  ours="$(our_verdict "$hex")"
  out="$(dissect "$hex")" || { fail "$hex: no dissection: $(cat "$work/tshark.err")"; continue; }
  IFS=$'\t' read -r headers checksum stopchar <<<"$(head -1 <<<"$out")"
  case "$ours" in
    0 | 1)
      case "$headers" in
        0x10 | 0x68,0x68) ;;
        *) fail "$hex: our verdict $ours, tshark sees frame format '$headers'" ;;
      esac
      [ "$stopchar" = 0x16 ] || fail "$hex: our verdict $ours, tshark sees stop character '$stopchar'"
      sum="$(ft12_sum "$hex")"
      if [ "$ours" = 0 ] && [ "$checksum" != "$sum" ]; then
        fail "$hex: we say correct, tshark's checksum $checksum is not the sum $sum"
      elif [ "$ours" = 1 ] && [ "$checksum" = "$sum" ]; then
        fail "$hex: we say wrong sum, tshark's checksum $checksum is the sum $sum"
      fi
      ;;
    2)
      grep -q 'Frame Format: Unknown (0x' <<<"$out" ||
        fail "$hex: we say invalid, tshark shows no unknown frame format"
      ;;
    *) fail "$hex: no verdict from $tool" ;;
  esac
  checked=$((checked + 1))
done

# The byte-4 frame is the one tshark calls unknown, and it is our 2.
grep -q 'Frame Format: Unknown (0x67)' <<<"$(dissect 680909670801640106010000148916)" ||
  fail "tshark does not show the 0x67 frame format as unknown"
[ "$(our_verdict 680909670801640106010000148916)" = 2 ] || fail "the 0x67 frame is not our 2"
# Not hex: no pcap of it, but our verdict is 2 and nothing is raised.
[ "$(our_verdict 107G017C16)" = 2 ] || fail "107G017C16 is not our 2"

# IEC 104 streams: ApduLen of every APDU tshark finds in the payload, comma separated.
apdu_lengths() {
  local hex="$1" pcap="$work/stream.pcap"
  printf '000000 %s\n' "$(sed 's/../& /g' <<<"$hex")" >"$work/stream.txt"
  text2pcap -q -T 2404,2404 "$work/stream.txt" "$pcap" >/dev/null 2>&1 ||
    { echo "text2pcap failed on $hex" >&2; return 1; }
  tshark -n -r "$pcap" -T fields -e iec60870_104.apdulen 2>"$work/tshark.err"
}

# Our stream lines: "frame<TAB>verdict" per frame, the frame spaced as we show it.
our_stream() {
  "$tool" IEC104 BW "$1" | awk -F'\t' '$1 == "CheckIec104Stream" { print $2 }' | paste - -
}

# The ApduLen (bytes after start and length byte) of our correct frames, comma separated.
our_correct_lengths() {
  awk -F'\t' '$2 == "结果：报文正确" { n = split($1, b, " "); out = out (out == "" ? "" : ",") (n - 2) }
    END { print out }' <<<"$1"
}

apdus=680407000000680E0000000064010600010000000014 # STARTDT act, interrogation command
streams=("$apdus" "0011$apdus" "${apdus:0:28}") # as sent, after two stray bytes, cut after 64 01
expected_lengths=("4,14" "4,14" "4")
streams_checked=0
for i in "${!streams[@]}"; do
  hex="${streams[$i]}"
  ours="$(our_stream "$hex")"
  theirs="$(apdu_lengths "$hex")" || { fail "$hex: no dissection: $(cat "$work/tshark.err")"; continue; }
  [ "$theirs" = "${expected_lengths[$i]}" ] ||
    fail "$hex: tshark lists ApduLen '$theirs', expected '${expected_lengths[$i]}'"
  correct="$(our_correct_lengths "$ours")"
  [ "$correct" = "$theirs" ] || fail "$hex: our correct frames have lengths '$correct', tshark's APDUs '$theirs'"
  streams_checked=$((streams_checked + 1))
done
# The cut APDU: tshark leaves it out, we show it as invalid.
cut="$(our_stream "${streams[2]}")"
[ "$(tail -1 <<<"$cut")" = "$(printf '68 0E 00 00 00 00 64 01 \t结果：报文无效')" ] ||
  fail "the cut APDU is not our last line, invalid: $(tail -1 <<<"$cut")"
# The leading stray bytes are dropped, not a line of their own.
[ "$(head -1 <<<"$(our_stream "${streams[1]}")")" = "$(printf '68 04 07 00 00 00 \t结果：报文正确')" ] ||
  fail "the stream after two stray bytes does not start with its first APDU"

# DNP: tshark's detail of the frame sent as one TCP payload on port 20000
# (its "Protocols in frame" line names dnp3 when tshark takes it for DNP 3.0).
dnp_detail() {
  local hex="$1" pcap="$work/dnp.pcap"
  printf '000000 %s\n' "$(sed 's/../& /g' <<<"$hex")" >"$work/dnp.txt"
  text2pcap -q -T 20000,20000 "$work/dnp.txt" "$pcap" >/dev/null 2>&1 ||
    { echo "text2pcap failed on $hex" >&2; return 1; }
  tshark -n -r "$pcap" -V 2>"$work/tshark.err"
}

# Our verdict of a text holding one DNP frame: the line after the spaced frame.
our_dnp_verdict() {
  "$tool" DNP BW "$1" | awk -F'\t' '$1 == "CheckedFrameList" { print $2 }' | sed -n 2p
}

with_last_byte() { printf '%s%s' "${1:0:${#1}-2}" "$2"; }

dnp_good=(
  056405C001000004E921                                                 # header only
  05640BC401000004F45CC0C1013C020652C3                                 # one 6-byte block
  056419C4010000048202101112131415161718191A1B1C1D1E1F2703202122237A9E # 16- and 4-byte blocks
)
dnp_chunks=(0 1 2)
dnp_checked=0
for i in "${!dnp_good[@]}"; do
  hex="${dnp_good[$i]}"
  out="$(dnp_detail "$hex")" || { fail "$hex: no dissection: $(cat "$work/tshark.err")"; continue; }
  grep -q 'Protocols in frame: .*:dnp3' <<<"$out" || fail "$hex: tshark does not decode it as DNP 3.0"
  grep -q 'Data Link Header checksum: 0x[0-9a-f]* \[correct\]' <<<"$out" ||
    fail "$hex: tshark's header checksum is not [correct]"
  correct="$(grep -c 'Data Chunk checksum: 0x[0-9a-f]* \[correct\]' <<<"$out" || true)"
  [ "$correct" = "${dnp_chunks[$i]}" ] ||
    fail "$hex: tshark shows $correct correct chunk checksums, expected ${dnp_chunks[$i]}"
  ! grep -q 'incorrect' <<<"$out" || fail "$hex: tshark finds an incorrect checksum"
  [ "$(our_dnp_verdict "$hex")" = "结果：报文正确" ] || fail "$hex: not our correct: $(our_dnp_verdict "$hex")"
  dnp_checked=$((dnp_checked + 1))
done
# The frames with data, their last byte (the last chunk's CRC) changed.
for hex in "${dnp_good[@]:1}"; do
  bad="$(with_last_byte "$hex" 00)"
  out="$(dnp_detail "$bad")" || { fail "$bad: no dissection: $(cat "$work/tshark.err")"; continue; }
  grep -q 'Data Chunk checksum: 0x[0-9a-f]* incorrect' <<<"$out" ||
    fail "$bad: tshark shows no incorrect chunk checksum"
  [ "$(our_dnp_verdict "$bad")" = "结果：报文错误" ] || fail "$bad: not our error: $(our_dnp_verdict "$bad")"
  dnp_checked=$((dnp_checked + 1))
done
# The header CRC changed: not DNP 3.0 to tshark, our error.
bad="$(with_last_byte "${dnp_good[0]}" 22)"
out="$(dnp_detail "$bad")" || fail "$bad: no dissection: $(cat "$work/tshark.err")"
! grep -q 'Protocols in frame: .*:dnp3' <<<"$out" || fail "$bad: tshark still decodes it as DNP 3.0"
[ "$(our_dnp_verdict "$bad")" = "结果：报文错误" ] || fail "$bad: not our error: $(our_dnp_verdict "$bad")"
dnp_checked=$((dnp_checked + 1))
# LEN 2 with its header CRC right: malformed to tshark, our invalid.
hex=056402C401000004CF73
out="$(dnp_detail "$hex")" || fail "$hex: no dissection: $(cat "$work/tshark.err")"
grep -q 'Malformed Packet: DNP 3.0' <<<"$out" || fail "$hex: tshark does not call it malformed"
[ "$(our_dnp_verdict "$hex")" = "结果：报文无效" ] || fail "$hex: not our invalid: $(our_dnp_verdict "$hex")"
dnp_checked=$((dnp_checked + 1))

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s) over $checked IEC 101 frames, $streams_checked IEC 104 streams and $dnp_checked DNP frames"
  exit 1
fi
echo "tshark agrees on $checked IEC 60870-5-101 frames, $streams_checked IEC 60870-5-104 streams and $dnp_checked DNP frames"
