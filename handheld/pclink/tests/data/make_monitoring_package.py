#!/usr/bin/env python3
"""Writes monitoring_package.bin: the record package that the monitoring record
of package_tests.cpp must give, laid out by hand from the package's offset
table (not by the program's builder). Run it again only when the record in the
test changes."""
import struct
from pathlib import Path

pkg = bytearray(984)


def put(fmt, offset, *values):
    struct.pack_into('<' + fmt, pkg, offset, *values)


CH0 = 288  # the second channel's blocks follow the first channel's

# Header and settings: monitoring (type 1) with the three settings of line 1,
# repeated at 83-85, and 16 at 82.
name = 'Mon-2011 канал'.encode('cp1251')
pkg[0:len(name)] = name
put('B', 32, 1)
put('BBB', 33, 1, 1, 3)
put('B', 60, 1)
put('B', 82, 16)
put('BBB', 83, 1, 1, 3)

# Times: 2011-03-04 05:06:07 to 06:06:07, 3600 s.
put('6B', 372, 11, 3, 4, 5, 6, 7)
put('6B', 378, 11, 3, 4, 6, 6, 7)
put('I', 384, 3600)


def base_block(at, total, efs, basic, avg, eb, bbe, block, avg_b):
    put('5Q', at, *total)
    put('5I', at + 40, *[v & 0xFFFFFFFF for v in efs])
    put('5f', at + 60, *basic)
    put('5f', at + 80, *avg)
    put('Q', at + 104, eb)
    put('Q', at + 112, bbe)
    put('Q', at + 120, block)
    put('f', at + 128, avg_b)


base_block(392, [(1 << 33) | 1, 2, 3, 4, 5], [(1 << 32) + 60, 61, 62, 63, 64],
           [0.5, 0.25, 0.125, 1.0, 0.75], [1.5, 2.5, 3.5, 4.5, 5.5],
           10, 1234567, 7000000000, 0.375)
base_block(392 + CH0, [11, 12, 13, 14, (1 << 40) + 15], [70, 71, 72, 73, 74],
           [0.25, 0.5, 0.75, 1.0, 0.0], [6.5, 7.5, 8.5, 9.5, 10.5],
           20, 30, 40, 0.625)

# G.821 and G.826 (channel 1 only).
put('4I', 524, 21, 22, 23, 24)
put('3I', 540, 31, 32, 33)
put('Q', 552, 5000000000)
put('f', 560, 0.125)
put('4f', 564, 1.5, 2.25, 4.5, 3.75)  # ES, SES, unavailable, DM percent
put('3f', 580, 5.5, 6.25, 7.75)

# M.2100: near end (Rx) first, then far end (Tx).
put('6I', 592, 44, 45, 46, 41, 42, 43)
put('6I', 592 + CH0, 144, 145, 146, 141, 142, 143)

# Alarm seconds: signal loss, clock loss, AIS, pattern loss, clock slip,
# remote alarm, remote MF alarm, frame loss, CRC MF loss, CAS MF loss, octet
# loss (the table's Errors column is not carried).
put('11I', 616, 1, 2, 3, 4, 5, 10, 11, 7, 8, 9, 6)
put('11I', 616 + CH0, 101, 102, 103, 104, 105, 110, 111, 107, 108, 109, 106)

# Signal analysis.
put('IfB', 660, 2048001, -1.25, 7)
put('IfB', 660 + CH0, 2047999, 0.5, 9)

# Event rows per channel.
put('I', 672, 3)
put('I', 672 + CH0, 2)

Path(__file__).with_name('monitoring_package.bin').write_bytes(bytes(pkg))
