#!/usr/bin/env python3
"""Draws Tessarin's application icon and the four tooltip pictures.

Usage: gen_pictures.py OUTPUT_DIR

Writes tessarin.ico, capture.bmp, copy.bmp, clear.bmp and save.bmp into
OUTPUT_DIR. Every picture is described once, as shapes in its own design
space, and rendered at each size by the small anti-aliasing rasteriser
below. Nothing but this script goes into the output, so every run writes
the same bytes.
"""

import math
import os
import struct
import sys

# ---------------------------------------------------------------------------
# Shapes. distance() returns a signed bound on the distance to the outline:
# negative inside, positive outside, and never larger in magnitude than the
# true distance. The rasteriser relies on that to skip supersampling where a
# pixel lies wholly inside or outside a shape.
# ---------------------------------------------------------------------------


class Shape:
    bounds = (0.0, 0.0, 0.0, 0.0)

    def distance(self, x, y):
        raise NotImplementedError

    def __or__(self, other):
        return Union(self, other)

    def __and__(self, other):
        return Intersection(self, other)


class RoundRect(Shape):
    def __init__(self, x0, y0, x1, y1, radius=0.0):
        self.cx, self.cy = (x0 + x1) / 2, (y0 + y1) / 2
        self.hx, self.hy = (x1 - x0) / 2, (y1 - y0) / 2
        self.radius = min(radius, self.hx, self.hy)
        self.bounds = (x0, y0, x1, y1)

    def distance(self, x, y):
        qx = abs(x - self.cx) - self.hx + self.radius
        qy = abs(y - self.cy) - self.hy + self.radius
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - self.radius

    def grown(self, width):
        x0, y0, x1, y1 = self.bounds
        return RoundRect(x0 - width, y0 - width, x1 + width, y1 + width,
                         self.radius + width)


class Ellipse(Shape):
    def __init__(self, cx, cy, rx, ry=None):
        ry = rx if ry is None else ry
        self.cx, self.cy, self.rx, self.ry = cx, cy, rx, ry
        self.bounds = (cx - rx, cy - ry, cx + rx, cy + ry)

    def distance(self, x, y):
        # Distance measured on the unit circle after scaling, shrunk by the
        # smaller semi-axis so that it stays a lower bound.
        u, v = (x - self.cx) / self.rx, (y - self.cy) / self.ry
        return (math.sqrt(u * u + v * v) - 1.0) * min(self.rx, self.ry)

    def grown(self, width):
        return Ellipse(self.cx, self.cy, self.rx + width, self.ry + width)


class Line(Shape):
    """A stroke of the given width with round ends."""

    def __init__(self, x0, y0, x1, y1, width):
        self.ends = (x0, y0, x1, y1)
        self.x0, self.y0, self.dx, self.dy = x0, y0, x1 - x0, y1 - y0
        self.length2 = self.dx * self.dx + self.dy * self.dy
        self.half = width / 2
        h = self.half
        self.bounds = (min(x0, x1) - h, min(y0, y1) - h,
                       max(x0, x1) + h, max(y0, y1) + h)

    def distance(self, x, y):
        px, py = x - self.x0, y - self.y0
        t = 0.0
        if self.length2 > 0:
            t = min(max((px * self.dx + py * self.dy) / self.length2, 0.0), 1.0)
        return math.hypot(px - t * self.dx, py - t * self.dy) - self.half

    def grown(self, width):
        return Line(*self.ends, 2 * (self.half + width))


class Polygon(Shape):
    def __init__(self, *points):
        self.points = points
        self.edges = list(zip(points, points[1:] + points[:1]))
        xs, ys = [p[0] for p in points], [p[1] for p in points]
        self.bounds = (min(xs), min(ys), max(xs), max(ys))

    def distance(self, x, y):
        nearest2 = math.inf
        inside = False
        for (ax, ay), (bx, by) in self.edges:
            ex, ey = bx - ax, by - ay
            px, py = x - ax, y - ay
            t = min(max((px * ex + py * ey) / (ex * ex + ey * ey), 0.0), 1.0)
            qx, qy = px - t * ex, py - t * ey
            nearest2 = min(nearest2, qx * qx + qy * qy)
            if (ay > y) != (by > y) and x < ax + (y - ay) * ex / ey:
                inside = not inside
        d = math.sqrt(nearest2)
        return -d if inside else d

    def grown(self, width):
        # The polygon swept by a disc: itself plus a round stroke on each edge.
        strokes = [Line(a[0], a[1], b[0], b[1], 2 * width) for a, b in self.edges]
        return Union(self, *strokes)


class Union(Shape):
    def __init__(self, *shapes):
        self.shapes = shapes
        boxes = [s.bounds for s in shapes]
        self.bounds = (min(b[0] for b in boxes), min(b[1] for b in boxes),
                       max(b[2] for b in boxes), max(b[3] for b in boxes))

    def distance(self, x, y):
        return min(s.distance(x, y) for s in self.shapes)

    def grown(self, width):
        return Union(*(s.grown(width) for s in self.shapes))


class Intersection(Shape):
    def __init__(self, a, b):
        self.a, self.b = a, b
        (a0, a1, a2, a3), (b0, b1, b2, b3) = a.bounds, b.bounds
        self.bounds = (max(a0, b0), max(a1, b1), min(a2, b2), min(a3, b3))

    def distance(self, x, y):
        return max(self.a.distance(x, y), self.b.distance(x, y))


# ---------------------------------------------------------------------------
# Paints: a plain (r, g, b) tuple, or a gradient evaluated at pixel centres.
# ---------------------------------------------------------------------------


def mix(c0, c1, t):
    t = min(max(t, 0.0), 1.0)
    return tuple(a + (b - a) * t for a, b in zip(c0, c1))


class LinearGradient:
    def __init__(self, x0, y0, colour0, x1, y1, colour1):
        self.x0, self.y0, self.c0, self.c1 = x0, y0, colour0, colour1
        self.dx, self.dy = x1 - x0, y1 - y0
        self.length2 = self.dx * self.dx + self.dy * self.dy

    def at(self, x, y):
        t = ((x - self.x0) * self.dx + (y - self.y0) * self.dy) / self.length2
        return mix(self.c0, self.c1, t)


class RadialGradient:
    def __init__(self, cx, cy, radius, inner, outer):
        self.cx, self.cy, self.radius = cx, cy, radius
        self.inner, self.outer = inner, outer

    def at(self, x, y):
        return mix(self.inner, self.outer,
                   math.hypot(x - self.cx, y - self.cy) / self.radius)


def vertical(y0, colour0, y1, colour1):
    return LinearGradient(0, y0, colour0, 0, y1, colour1)


# ---------------------------------------------------------------------------
# Canvas: premultiplied floating-point RGBA, composited with "over".
# ---------------------------------------------------------------------------

SUBSAMPLES = 6  # per axis, for pixels that an outline crosses
HALF_DIAGONAL = math.sqrt(0.5)  # in pixels


class Canvas:
    def __init__(self, size, design_size):
        self.size = size
        self.scale = size / design_size
        count = size * size
        self.red, self.green, self.blue = [0.0] * count, [0.0] * count, [0.0] * count
        self.alpha = [0.0] * count

    def pixels(self, count):
        """Design length of count pixels at this size: keeps thin strokes visible."""
        return count / self.scale

    def coverage(self, shape, px, py):
        s = self.scale
        d = shape.distance((px + 0.5) / s, (py + 0.5) / s) * s
        if d >= HALF_DIAGONAL:
            return 0.0
        if d <= -HALF_DIAGONAL:
            return 1.0
        hits = 0
        for j in range(SUBSAMPLES):
            y = (py + (j + 0.5) / SUBSAMPLES) / s
            for i in range(SUBSAMPLES):
                if shape.distance((px + (i + 0.5) / SUBSAMPLES) / s, y) < 0:
                    hits += 1
        return hits / (SUBSAMPLES * SUBSAMPLES)

    def fill(self, shape, paint, opacity=1.0):
        s, n = self.scale, self.size
        x0, y0, x1, y1 = shape.bounds
        for py in range(max(0, int(y0 * s) - 1), min(n, int(y1 * s) + 2)):
            for px in range(max(0, int(x0 * s) - 1), min(n, int(x1 * s) + 2)):
                a = self.coverage(shape, px, py) * opacity
                if a <= 0.0:
                    continue
                if isinstance(paint, tuple):
                    r, g, b = paint
                else:
                    r, g, b = paint.at((px + 0.5) / s, (py + 0.5) / s)
                i = py * n + px
                keep = 1.0 - a
                self.red[i] = r / 255 * a + self.red[i] * keep
                self.green[i] = g / 255 * a + self.green[i] * keep
                self.blue[i] = b / 255 * a + self.blue[i] * keep
                self.alpha[i] = a + self.alpha[i] * keep

    def outlined(self, shape, paint, outline_colour, width):
        """Cartoon style: the shape grown by width in the outline colour, then the shape."""
        self.fill(shape.grown(width), outline_colour)
        self.fill(shape, paint)

    def add_shadow(self, dx, dy, peak_alpha):
        """Puts a blurred black copy of the silhouette, offset by (dx, dy)
        pixels, beneath the drawing."""
        n = self.size
        shifted = [0.0] * (n * n)
        for y in range(n):
            for x in range(n):
                sx, sy = x - dx, y - dy
                if 0 <= sx < n and 0 <= sy < n:
                    shifted[y * n + x] = self.alpha[sy * n + sx]
        shadow = box_blur(box_blur(shifted, n), n)
        for i, s in enumerate(shadow):
            # Whole 8-bit steps, so the stored shadow never exceeds peak_alpha.
            s = math.floor(s * peak_alpha + 0.5) / 255
            self.alpha[i] += s * (1.0 - self.alpha[i])  # black adds no colour

    def rgba(self):
        """Straight (not premultiplied) 8-bit pixels, top row first."""
        out = []
        for r, g, b, a in zip(self.red, self.green, self.blue, self.alpha):
            if byte(a) == 0:
                out.append((0, 0, 0, 0))  # empty pixels are black, whatever brushed them
            else:
                out.append((byte(r / a), byte(g / a), byte(b / a), byte(a)))
        return out


def byte(value):
    return min(255, max(0, int(value * 255 + 0.5)))


def box_blur(values, n):
    """3x3 box blur, edges clamped."""
    out = [0.0] * (n * n)
    for y in range(n):
        for x in range(n):
            total = 0.0
            for yy in range(max(0, y - 1), min(n, y + 2)):
                for xx in range(max(0, x - 1), min(n, x + 2)):
                    total += values[yy * n + xx]
            out[y * n + x] = total / 9
    return out


# ---------------------------------------------------------------------------
# The application icon: a blue cartoon camera with a large black lens, seen
# from the front left. Design space 256 x 256.
# ---------------------------------------------------------------------------

ICON_DESIGN = 256
NAVY = (16, 34, 84)


def draw_icon(c):
    line = max(7.0, c.pixels(1))

    # Left side of the body, receding away from the viewer.
    side = Polygon((86, 84), (86, 212), (34, 192), (34, 104))
    c.outlined(side, vertical(100, (46, 104, 196), 200, (24, 62, 150)), NAVY, line)

    # Viewfinder hump on top, with its own small side face.
    hump_side = Polygon((102, 54), (102, 96), (82, 100), (82, 62))
    c.outlined(hump_side, (32, 84, 176), NAVY, line)
    hump = RoundRect(98, 50, 170, 96, 12)
    c.outlined(hump, vertical(50, (132, 196, 255), 96, (70, 146, 236)), NAVY, line)

    # Shutter button.
    button = RoundRect(190, 62, 222, 90, 7)
    c.outlined(button, vertical(62, (255, 120, 110), 90, (206, 40, 40)), NAVY, line)

    # Front face.
    front = RoundRect(84, 78, 238, 216, 22)
    c.outlined(front, vertical(78, (110, 180, 255), 216, (34, 104, 214)), NAVY, line)
    gloss = front & Ellipse(150, 62, 110, 58)
    c.fill(gloss, (255, 255, 255), 0.28)

    # Flash window.
    flash = RoundRect(204, 88, 228, 106, 5)
    c.outlined(flash, vertical(88, (255, 255, 236), 106, (250, 214, 120)), NAVY, line * 0.7)

    # Lens: a barrel standing out of the front face. Seen from the left, its
    # front rim sits further right than its base and its left flank shows.
    base = Ellipse(146, 152, 50, 56)
    rim = Ellipse(166, 152, 50, 56)
    barrel = base | RoundRect(146, 96, 166, 208) | rim
    c.outlined(barrel, LinearGradient(96, 0, (104, 108, 120), 170, 0, (40, 42, 50)), NAVY, line)
    c.outlined(rim, RadialGradient(150, 132, 76, (136, 142, 156), (56, 60, 70)), NAVY, line * 0.6)
    glass = Ellipse(166, 152, 39, 45)
    c.fill(glass, RadialGradient(154, 138, 52, (46, 50, 62), (4, 4, 8)))
    c.fill(Ellipse(166, 152, 19, 22), (0, 0, 0))
    c.fill(Ellipse(151, 130, 10, 13), (255, 255, 255), 0.92)
    c.fill(Ellipse(181, 175, 5, 6), (255, 255, 255), 0.75)


# ---------------------------------------------------------------------------
# Tooltip pictures, 32 x 32 pixels, design space 32 x 32.
# ---------------------------------------------------------------------------

TIP_SIZE = 32
SHADOW_PEAK_ALPHA = 55
CAPTURE_KEY_COLOUR = (238, 10, 10)


def draw_compact_camera(c):
    """130: a silver compact camera from the front, with a blue lens."""
    edge = (66, 70, 80)
    shutter_button = RoundRect(20, 5, 27, 9, 1.2)
    c.outlined(shutter_button, vertical(5, (214, 218, 226), 9, (150, 156, 166)), edge, 1)
    body = RoundRect(3, 8, 29, 26, 3)
    c.outlined(body, vertical(8, (244, 246, 250), 26, (150, 156, 168)), edge, 1)
    c.fill(RoundRect(3, 21, 29, 26, 3) & body, (128, 134, 146), 0.6)  # grip band
    flash = RoundRect(5.5, 10.5, 10.5, 13.5, 0.8)
    c.outlined(flash, vertical(10.5, (255, 255, 255), 13.5, (222, 226, 232)), edge, 0.8)
    c.fill(RoundRect(22, 10.5, 26.5, 13.5, 0.8), (48, 58, 80))  # viewfinder
    ring = Ellipse(16, 17.5, 7.5)
    c.outlined(ring, LinearGradient(10, 11, (250, 252, 255), 22, 24, (138, 144, 156)), edge, 1)
    c.fill(Ellipse(16, 17.5, 5.4), (70, 76, 90))
    c.fill(Ellipse(16, 17.5, 4.6), RadialGradient(14.5, 16, 6, (120, 196, 255), (18, 66, 178)))
    c.fill(Ellipse(16, 17.5, 1.8), (14, 30, 90))
    c.fill(Ellipse(14.2, 15.6, 1.3), (255, 255, 255), 0.95)


def draw_sheets(c):
    """131: two overlapping sheets, each with a small picture and text lines."""
    for x, y in ((3, 2), (11, 9)):
        sheet = RoundRect(x, y, x + 17, y + 21, 1)
        paper = vertical(y, (255, 255, 255), y + 21, (234, 238, 244))
        c.outlined(sheet, paper, (112, 118, 130), 1)
        picture = RoundRect(x + 2, y + 2, x + 9, y + 8)
        c.fill(picture, vertical(y + 2, (112, 184, 250), y + 8, (196, 228, 255)))
        c.fill(picture & Ellipse(x + 6.5, y + 10, 5, 4), (70, 168, 70))
        c.fill(Ellipse(x + 3.8, y + 3.8, 1.1), (255, 214, 60))
        ink = (150, 156, 168)
        for row in (3.5, 6.5):
            c.fill(Line(x + 11, y + row, x + 15, y + row, 1), ink)
        for row, end in ((11.5, 15), (14.5, 15), (17.5, 11)):
            c.fill(Line(x + 2.5, y + row, x + end, y + row, 1), ink)
    c.add_shadow(1, 1, SHADOW_PEAK_ALPHA)


def draw_struck_grid(c):
    """132: a grid of cells struck through by a red cross."""
    frame = (76, 96, 128)
    table = RoundRect(3, 4, 28, 26, 1.5)
    c.outlined(table, (252, 253, 255), frame, 1)
    c.fill(RoundRect(3, 4, 28, 9, 1.5) & table, (190, 212, 240))
    for x in (9.5, 15.5, 21.5):
        c.fill(Line(x, 4, x, 26, 1), frame)
    for y in (9.5, 15, 20.5):
        c.fill(Line(3, y, 28, y, 1), frame)
    cross = Line(7, 8, 25, 26, 4.6) | Line(25, 8, 7, 26, 4.6)
    red = LinearGradient(7, 8, (255, 96, 84), 25, 26, (210, 20, 20))
    c.outlined(cross, red, (132, 10, 10), 1)
    c.add_shadow(1, 1, SHADOW_PEAK_ALPHA)


def draw_floppy(c):
    """133: a purple floppy disk."""
    dark = (62, 24, 98)
    disk = Polygon((4, 3), (24.5, 3), (29, 7.5), (29, 28), (4, 28))
    c.outlined(disk, LinearGradient(4, 3, (176, 112, 232), 29, 28, (104, 48, 164)), dark, 1)
    shutter = RoundRect(9, 3, 23, 12, 0.8)
    c.outlined(shutter, vertical(3, (238, 240, 246), 12, (170, 176, 190)), dark, 0.8)
    c.fill(RoundRect(18, 5, 21, 10, 0.5), (78, 56, 108))  # window onto the disk
    label = RoundRect(7, 16, 26, 28, 1)
    c.outlined(label, (250, 250, 253), dark, 0.8)
    for y in (19.5, 22.5, 25.5):
        c.fill(Line(9.5, y, 23.5, y, 1), (176, 160, 206))
    c.add_shadow(1, 1, SHADOW_PEAK_ALPHA)


# ---------------------------------------------------------------------------
# Bitmap files: 32 bpp, BITMAPINFOHEADER, no colour table, bottom-up.
# ---------------------------------------------------------------------------

PELS_PER_METRE_96_DPI = 2835


def keyed_opaque(pixels, key):
    """Every pixel either opaque or fully transparent in the key colour."""
    return [(r, g, b, 255) if a >= 128 else key + (0,) for r, g, b, a in pixels]


def bmp_bytes(pixels, size, pels_per_metre):
    rows = [pixels[y * size:(y + 1) * size] for y in reversed(range(size))]
    bits = b"".join(bytes((b, g, r, a)) for row in rows for r, g, b, a in row)
    info = struct.pack("<IiiHHIIiiII", 40, size, size, 1, 32, 0, len(bits),
                       pels_per_metre, pels_per_metre, 0, 0)
    offset = 14 + len(info)
    header = struct.pack("<2sIHHI", b"BM", offset + len(bits), 0, 0, offset)
    return header + info + bits


def tooltip_bitmaps():
    """File name -> bytes for the four tooltip pictures."""
    out = {}
    camera = Canvas(TIP_SIZE, TIP_SIZE)
    draw_compact_camera(camera)
    pixels = keyed_opaque(camera.rgba(), CAPTURE_KEY_COLOUR)
    out["capture.bmp"] = bmp_bytes(pixels, TIP_SIZE, PELS_PER_METRE_96_DPI)
    for name, draw in (("copy.bmp", draw_sheets), ("clear.bmp", draw_struck_grid),
                       ("save.bmp", draw_floppy)):
        canvas = Canvas(TIP_SIZE, TIP_SIZE)
        draw(canvas)
        pixels = canvas.rgba()
        check_shadowed(name, pixels)
        out[name] = bmp_bytes(pixels, TIP_SIZE, 0)
    return out


def check_shadowed(name, pixels):
    # The drawings use no black, so black pixels can only be shadow or empty.
    for r, g, b, a in pixels:
        if (r, g, b) == (0, 0, 0) and a > SHADOW_PEAK_ALPHA:
            sys.exit(f"{name}: black pixel with alpha {a}")


# ---------------------------------------------------------------------------
# The icon file: fifteen BMP-style images, each with an AND mask; none is
# PNG-compressed, so every Windows version can read all of them.
# ---------------------------------------------------------------------------

ICON_IMAGES = [  # (size, bits per pixel)
    (32, 4), (16, 4),
    (48, 8), (32, 8), (24, 8), (16, 8),
    (48, 24), (32, 24), (24, 24), (16, 24),
    (256, 32), (48, 32), (32, 32), (24, 32), (16, 32),
]

STANDARD_16_COLOURS = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]


def colour_cube_palette():
    """A 6x6x6 colour cube plus 40 greys that the cube lacks: 256 entries, black first."""
    levels = [0, 51, 102, 153, 204, 255]
    cube = [(r, g, b) for r in levels for g in levels for b in levels]
    greys = [v for v in range(0, 256, 6) if v not in levels][:40]
    return cube + [(v, v, v) for v in greys]


PALETTE_256 = colour_cube_palette()


def linear_light(colour):
    """sRGB 8-bit components to linear light, 0..1."""
    out = []
    for v in colour:
        v /= 255
        out.append(v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4)
    return out


class NearestColour:
    """Palette lookup by distance in linear light. Compared that way, the mid
    blues of the camera stay blue in the 16-colour palette instead of
    turning teal or grey."""

    def __init__(self, palette):
        self.palette = [linear_light(p) for p in palette]
        self.cache = {}

    def __call__(self, colour):
        index = self.cache.get(colour)
        if index is None:
            target = linear_light(colour)
            index = min(range(len(self.palette)), key=lambda k: (
                sum((a - b) ** 2 for a, b in zip(target, self.palette[k])), k))
            self.cache[colour] = index
        return index


def row_stride(bits):
    return (bits + 31) // 32 * 4


def pack_row(values, bits_per_value):
    """Packs small integers MSB-first and pads the row to 32 bits."""
    out = bytearray(row_stride(len(values) * bits_per_value))
    per_byte = 8 // bits_per_value
    for i, v in enumerate(values):
        shift = 8 - bits_per_value * (i % per_byte + 1)
        out[i // per_byte] |= v << shift
    return bytes(out)


def palette_indices(pixels, transparent, size, palette):
    """Palette index per pixel, bottom row first; transparent pixels get 0 (black)."""
    nearest = NearestColour(palette)
    return [0 if transparent[y * size + x] else nearest(pixels[y * size + x][:3])
            for y in reversed(range(size)) for x in range(size)]


def icon_xor_rows(pixels, transparent, size, bpp):
    """Colour table and colour bits, bottom row first."""
    if bpp in (4, 8):
        palette = STANDARD_16_COLOURS if bpp == 4 else PALETTE_256
        indices = palette_indices(pixels, transparent, size, palette)
        rows = [pack_row(indices[y * size:(y + 1) * size], bpp) for y in range(size)]
        table = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
        return table, b"".join(rows)
    rows = []
    for y in reversed(range(size)):
        row = bytearray()
        for x in range(size):
            r, g, b, a = pixels[y * size + x]
            if transparent[y * size + x]:
                r = g = b = a = 0
            row += bytes((b, g, r, a)) if bpp == 32 else bytes((b, g, r))
        row += bytes(row_stride(size * bpp) - len(row))
        rows.append(bytes(row))
    return b"", b"".join(rows)


def icon_entry_bytes(pixels, size, bpp):
    if bpp == 32:
        transparent = [p[3] == 0 for p in pixels]
    else:
        # No alpha at these depths: the mask alone decides, at half coverage.
        transparent = [p[3] < 128 for p in pixels]
    table, xor = icon_xor_rows(pixels, transparent, size, bpp)
    mask = b"".join(pack_row([int(t) for t in transparent[y * size:(y + 1) * size]], 1)
                    for y in reversed(range(size)))
    info = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, bpp, 0,
                       len(xor) + len(mask), 0, 0, 0, 0)
    return info + table + xor + mask


def ico_bytes():
    renders = {}
    images = []
    for size, bpp in ICON_IMAGES:
        if size not in renders:
            canvas = Canvas(size, ICON_DESIGN)
            draw_icon(canvas)
            renders[size] = canvas.rgba()
        images.append(icon_entry_bytes(renders[size], size, bpp))
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = len(out) + 16 * len(images)
    for (size, bpp), data in zip(ICON_IMAGES, images):
        side = size % 256  # 0 stands for 256
        colour_count = 16 if bpp == 4 else 0
        out += struct.pack("<BBBBHHII", side, side, colour_count, 0, 1, bpp,
                           len(data), offset)
        offset += len(data)
    return out + b"".join(images)


def main(argv):
    if len(argv) != 2:
        sys.exit("usage: gen_pictures.py OUTPUT_DIR")
    out_dir = argv[1]
    os.makedirs(out_dir, exist_ok=True)
    files = tooltip_bitmaps()
    files["tessarin.ico"] = ico_bytes()
    for name, data in sorted(files.items()):
        with open(os.path.join(out_dir, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main(sys.argv)
