#!/usr/bin/env python3
"""Checks the signature of template files on its own: MD5 of "QV" + the
file's bytes before "[CODING]" + "qz", upper case, against the MD5 key stored
in [CODING] (in any letter case). Prints one line per file; exit 0 when every
file matches."""
import hashlib
import re
import sys


def check(path):
    data = open(path, "rb").read()
    at = data.find(b"[CODING]")
    if at < 0:
        return False, "no [CODING]"
    stored = re.search(rb"^MD5=([0-9A-Fa-f]{32})\s*$", data[at:], re.M)
    if not stored:
        return False, "no MD5 key"
    want = hashlib.md5(b"QV" + data[:at] + b"qz").hexdigest().upper()
    got = stored.group(1).decode().upper()
    return want == got, "computed %s, stored %s" % (want, got)


def main(paths):
    ok = bool(paths)
    for path in paths:
        good, why = check(path)
        print("%s %s: %s" % ("OK" if good else "BAD", path, why))
        ok = ok and good
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
