#!/usr/bin/env bash
# Cross-check of our IEC 60870-5-101 frame verdicts with tshark's dissector.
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

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s) over $checked frames"
  exit 1
fi
echo "tshark agrees on $checked IEC 60870-5-101 frames"
