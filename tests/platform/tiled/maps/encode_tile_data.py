#!/usr/bin/env python3
"""Prints the base64 tile data of the fixture maps' 4 x 3 "Ground" layer.

The base64_*.tmj fixtures hold the same tiles as csv.tmj, written the way
Tiled writes them: each tile a little-endian 32-bit gid with its flip bits,
then optionally compressed, then base64. Run it once and paste each line into
the "data" field of the matching fixture:

    python3 tests/platform/tiled/maps/encode_tile_data.py

gzip is written with mtime 0 so that the output is the same on every run.
"""
import base64
import gzip
import struct
import zlib

H, V, D, HEX = 0x80000000, 0x40000000, 0x20000000, 0x10000000

# The same tiles as the "data" array of csv.tmj.
TILES = [
    0, 1, 2 | H, 3 | V,
    4 | D, 5 | H | V | D, 6 | HEX, 7,
    8, 8, 8, 8,
]


def main():
    raw = struct.pack("<%dI" % len(TILES), *TILES)
    print("none:", base64.b64encode(raw).decode())
    print("zlib:", base64.b64encode(zlib.compress(raw, 9)).decode())
    print("gzip:", base64.b64encode(gzip.compress(raw, 9, mtime=0)).decode())
    print("csv: ", TILES)


if __name__ == "__main__":
    main()
