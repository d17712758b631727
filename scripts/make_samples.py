#!/usr/bin/env python3
"""Writes the sample rasters of samples/: a made-up terrain of hills and a valley, as a DEM
in each of the four DEM forms and as a gray image in the three image forms.

The terrain is computed here, so the samples carry no third-party data. Run it again to
remake them; the output is the same every time."""

import math
import os
import struct

LINES, COLUMNS = 240, 320
PIXEL_SIZE = 25.0
XLL, YLL = 500000.0, 4100000.0

here = os.path.dirname(os.path.abspath(__file__))
out = os.path.join(os.path.dirname(here), "samples")


def altitude(line, column):
    """Meters: two hills, a ridge and a valley running across."""
    x, y = column / COLUMNS, line / LINES
    hill1 = 520.0 * math.exp(-((x - 0.30) ** 2 + (y - 0.35) ** 2) / 0.02)
    hill2 = 380.0 * math.exp(-((x - 0.72) ** 2 + (y - 0.62) ** 2) / 0.035)
    ridge = 140.0 * math.exp(-((y - 0.8 + 0.3 * x) ** 2) / 0.004)
    valley = -90.0 * math.exp(-((x - 0.5 - 0.1 * math.sin(6 * y)) ** 2) / 0.003)
    ripple = 12.0 * math.sin(23 * x) * math.cos(17 * y)
    return round(420.0 + hill1 + hill2 + ridge + valley + ripple, 2)


dem = [[altitude(i, j) for j in range(COLUMNS)] for i in range(LINES)]
low = min(min(row) for row in dem)
high = max(max(row) for row in dem)
gray = [[int((v - low) * 255 / (high - low)) for v in row] for row in dem]


def write(name, data, text=False):
    mode = "w" if text else "wb"
    kwargs = {"newline": "\r\n"} if text else {}
    with open(os.path.join(out, name), mode, **kwargs) as f:
        f.write(data)


def descriptive(name):
    write(name, "%d\n%d\n" % (LINES, COLUMNS), text=True)


def raw(name, fmt, scale):
    write(name, b"".join(struct.pack("<%d%s" % (COLUMNS, fmt),
                                     *[int(round(v * scale)) for v in row]) for row in dem))


def ascii_grid(name, rows, fmt):
    header = ("ncols %d\nnrows %d\nxllcorner %.6f\nyllcorner %.6f\ncellsize %.6f\n"
              "nodata_value -9999.9999\n") % (COLUMNS, LINES, XLL, YLL, PIXEL_SIZE)
    body = "".join(fmt % v for row in rows for v in row)
    write(name, header + body, text=True)


def bmp(name, rows):
    stride = (COLUMNS + 3) // 4 * 4
    size = 1078 + stride * LINES
    header = struct.pack("<2sIHHIIiiHHIIiiII", b"BM", size, 0, 0, 1078, 40, COLUMNS, LINES,
                         1, 8, 0, stride * LINES, 10000, 10000, 0, 0)
    palette = b"".join(bytes((i, i, i, 0)) for i in range(256))
    pixels = b"".join(bytes(row) + b"\0" * (stride - COLUMNS) for row in reversed(rows))
    write(name, header + palette + pixels)


os.makedirs(out, exist_ok=True)
raw("hills_dm_m2.raw", "H", 10)      # decimeters, 2 bytes
descriptive("hills_dm_m2.txt")
raw("hills_cm_m4.raw", "i", 100)     # centimeters, 4 bytes
descriptive("hills_cm_m4.txt")
raw("hills_m_raster.raw", "H", 1)    # meters, 2 bytes: open as "DEM Raster", 2 bytes
descriptive("hills_m_raster.txt")
ascii_grid("hills_dem.asc", dem, "%.2f\t")
write("hills_gray.raw", b"".join(bytes(row) for row in gray))
descriptive("hills_gray.txt")
bmp("hills_gray.bmp", gray)
ascii_grid("hills_gray.asc", gray, "%d\t")
