#!/usr/bin/env python3
"""Writes the seed inputs of each fuzz target (fuzz/corpus/<target>/seed-*):
the table cases of the unit tests, in the byte layout each target reads
(see the comment at the top of each *_fuzz.cpp). Run it again after changing
a layout; the inputs that fuzzing adds sit beside the seeds."""

import pathlib
import struct

CORPUS = pathlib.Path(__file__).resolve().parent / "corpus"


def units(text):
    return text.encode("utf-16-le", "surrogatepass")


def text(value):  # one byte of length in units, then the units
    encoded = units(value)
    assert len(encoded) // 2 < 256, value
    return bytes([len(encoded) // 2]) + encoded


def u8(value):
    return bytes([value & 0xFF])


def u16(value):
    return struct.pack("<H", value & 0xFFFF)


def i32(value):
    return struct.pack("<I", value & 0xFFFFFFFF)


def write(target, cases):
    folder = CORPUS / target
    folder.mkdir(parents=True, exist_ok=True)
    for old in folder.glob("seed-*"):
        old.unlink()
    for name, data in cases.items():
        (folder / f"seed-{name}").write_bytes(data)


def debug_switch():
    arguments = {
        "switch": "-K582", "lower_case": "-k582", "slash": "/K582", "longer": "-K5821",
        "no_dash": "K582", "two_dashes": "--K582", "shorter": "-K58", "blank_before": " -K582",
        "blank_after": "-K582 ", "empty": "", "full_width_k": "-\uff2b582", "quoted": '"-K582"',
    }
    write("debug_switch", {name: units(a) for name, a in arguments.items()})


def version_line():
    cases = {}
    lines = ["Ver.:1.0.1.102", "Ver.:1, 0, 1, 102", "Ver.:1.0%beta", "Ver.:%%", "Ver.:1.:2",
             "Ver.:1..:2", "Ver.:.:", "Ver.:ver.2", "Ver.:1,2.3", "Ver.:1.0 \u30d9\u30fc\u30bf", ""]
    for i, line in enumerate(lines):
        cases[f"line_{i}"] = u8(0) + units(line)
    replacements = [("a.b.c", ".", "-"), ("...", "..", "x"), ("aaa", "a", "aa"), ("A.a", "a", "b"),
                    ("abc", "", "x"), ("", ".", "-"), ("%%", "%", ".:")]
    for i, (t, f, to) in enumerate(replacements):
        cases[f"replace_{i}"] = u8(1) + text(t) + text(f) + text(to)
    camera = "\ud83d\udcf7"
    stores = [("1.0.1.102", 256), ("", 256), ("7" * 250, 256), ("7" * 250 + "89", 256),
              ("1.2", 4), ("1.2", 1), ("1" * 249 + camera, 256), ("1" * 248 + camera, 256),
              ("1.0", 0)]
    for i, (version, size) in enumerate(stores):
        cases[f"store_{i}"] = u8(2) + u16(size) + units(version)
    write("version_line", cases)


SYSTEM_ENCODERS = ["*.BMP;*.DIB;*.RLE", "*.JPG;*.JPEG;*.JPE;*.JFIF", "*.GIF", "*.TIF;*.TIFF",
                   "*.PNG"]


def encoder_match():
    extension_cases = {
        "plain": ("C:\\pictures\\shot.png", ".png"),
        "capitals_kept": ("C:\\pictures\\shot.PNG", ".PNG"),
        "no_dot": ("C:\\pictures\\shot", ""),
        "several_dots": ("C:\\pictures\\shot.2024.01.jpg", ".jpg"),
        "dot_in_folder_only": ("C:\\my.pictures\\shot", ""),
        "dot_in_folder_and_name": ("C:\\my.pictures\\shot.gif", ".gif"),
        "name_ends_in_dot": ("C:\\pictures\\shot.", "."),
        "name_is_only_an_extension": ("C:\\pictures\\.bmp", ".bmp"),
        "space_after_the_dot": ("C:\\pictures\\shot.png copy", ""),
        "space_before_the_dot": ("C:\\my pictures\\shot 1.bmp", ".bmp"),
        "japanese_name": ("C:\\\u5199\u771f\\\u7121\u984c.bmp", ".bmp"),
        "bare_name": ("\u7121\u984c", ""),
        "empty": ("", ""),
        "pattern": ("*.JPEG", ".JPEG"),
    }
    cases = {}
    for name, (path, extension) in extension_cases.items():
        cases[f"path_{name}"] = text(path) + text(extension) + b"".join(map(text, SYSTEM_ENCODERS))
    with_empty_pieces = [";;*.AAA;;", ";*.BBB;;*.CCC;"]
    two_declare_one = ["*.ONE", "*.TWO;*.SHARED", "*.SHARED"]
    odd_pieces = ["BMP;*", "*.tar.gz", "*.", ""]
    choices = {
        "mixed_case": ("C:\\a\\shot.JpEg", SYSTEM_ENCODERS),
        "second_piece": ("C:\\a\\shot.dib", SYSTEM_ENCODERS),
        "last_piece": ("C:\\a\\shot.jfif", SYSTEM_ENCODERS),
        "several_dots": ("C:\\a\\shot.png.gif", SYSTEM_ENCODERS),
        "undeclared": ("C:\\a\\shot.txt", SYSTEM_ENCODERS),
        "dot_only_in_folder": ("C:\\a.png\\shot", SYSTEM_ENCODERS),
        "prefix_of_declared": ("C:\\a\\shot.jp", SYSTEM_ENCODERS),
        "declared_extended": ("C:\\a\\shot.pngx", SYSTEM_ENCODERS),
        "empty_pieces_skipped": ("x.ccc", with_empty_pieces),
        "empty_pieces_first": ("x.aaa", with_empty_pieces),
        "empty_extension_never": ("x", with_empty_pieces),
        "first_match_wins": ("x.shared", two_declare_one),
        "piece_without_dot": ("x.bmp", odd_pieces),
        "piece_last_dot": ("x.gz", odd_pieces),
        "piece_double_extension": ("x.tar.gz", odd_pieces),
        "piece_bare_dot": ("x.", odd_pieces),
        "no_encoders": ("x.png", []),
    }
    for name, (path, lists) in choices.items():
        extension = path[path.rfind("."):] if "." in path.rsplit("\\", 1)[-1] else ""
        cases[f"choice_{name}"] = text(path) + text(extension) + b"".join(map(text, lists))
    write("encoder_match", cases)


def file_filter():
    filters = {
        "program_types": "BMP(*.bmp)|*.bmp|GIF(*.gif)|*.gif|JPG(*.jpg)|*.jpg|PNG(*.png)|*.png||",
        "several_patterns": "Pictures|*.png;*.gif||",
        "empty": "", "only_bars": "||", "no_end_mark": "A|*.a|B|*.b", "one_bar_at_end": "A|*.a|",
        "label_without_pattern": "A|*.a|B", "label_with_empty_pattern": "A|*.a|B||C|*.c||",
        "empty_label_ends": "|*.a|B|*.b||", "stops_at_end_mark": "A|*.a||B|*.b||",
        "lone_label": "A", "japanese_label": "\u753b\u50cf|*.png||",
    }
    write("file_filter", {name: units(f) for name, f in filters.items()})


def placement():
    rects = {
        "shadow_left_right_bottom": ((100, 100, 500, 400), (7, 0, 88, 183), (0, 0, 95, 190)),
        "even_inset": ((100, 100, 500, 400), (4, 4, 91, 186), (0, 0, 95, 190)),
        "no_window_manager": ((100, 100, 500, 400), (0, 0, 95, 190), (0, 0, 95, 190)),
        "panel_elsewhere_on_screen": ((-300, 50, -10, 260), (1007, 803, 1088, 986),
                                      (1000, 800, 1095, 990)),
        "extreme_no_wrap": ((2147483000, 0, 2147483600, 100), (0, 0, 95, 190), (0, 0, 95, 190)),
        "extreme_wrap": ((0, 0, 2147483647, 10), (-10, 0, 85, 190), (0, 0, 95, 190)),
    }
    cases = {}
    for name, three in rects.items():
        data = b"".join(i32(v) for rect in three for v in rect)
        cases[f"{name}_right"] = data + u8(1)
        cases[f"{name}_left"] = data + u8(0)
    write("placement", cases)


def colour_quantiser():
    def generated(seed, count, r, g, b):
        return u8(0x80) + i32(seed) + u16(count) + u8(r) + u8(g) + u8(b)

    def raw(pixels):
        return u8(0) + b"".join(i32(p) for p in pixels)

    cases = {
        "one_colour": generated(1, 1000, 0, 0, 0),
        "two_colours": generated(2, 5000, 0x80, 0, 0),
        "a_hundred_or_so": generated(100, 20000, 0x03, 0x03, 0x07),
        "exactly_256": generated(256, 60000, 0x0F, 0x00, 0xF0),
        "thousands_exact": generated(7, 30000, 0x0F, 0x0F, 0x0F),
        "whole_cube_histogram": generated(9, 65535, 0xFF, 0xFF, 0xFF),
        "few_histogram_cells": generated(11, 65535, 0x3F, 0x3F, 0x0F),
        "empty": raw([]),
        # One colour more than fits: a grey ramp of 256 levels and one red pixel.
        "grey_ramp_and_red": raw([i * 0x010101 for i in range(256)] + [0xFF0000]),
        # As the tests' backdrop paints the screen, a corner of it.
        "backdrop_corner": raw([(((x * 3 + 101) & 0xFF) << 16) | (((y * 5 + 37) & 0xFF) << 8)
                                | (((x + y) * 7 + 106) & 0xFF)
                                for y in range(12) for x in range(24)]),
        # Flat areas with a few odd pixels; the top byte varies.
        "flat_areas": raw([(0xFFFFFF if i < 100 else 0x3366CC) | ((i * 37) & 0xFF) << 24
                           for i in range(200)] + [0x123456]),
    }
    write("colour_quantiser", cases)


def background_layout():
    def case(anchor, area, picture):
        return u8(anchor) + b"".join(i32(v) for v in (*area, *picture))

    tiled, top_left, top_right, bottom_left, bottom_right = range(5)
    cases = {
        "tiled": case(tiled, (100, 50), (40, 30)),
        "top_left": case(top_left, (100, 50), (40, 30)),
        "top_right": case(top_right, (100, 50), (40, 30)),
        "bottom_left": case(bottom_left, (100, 50), (40, 30)),
        "bottom_right": case(bottom_right, (100, 50), (40, 30)),
        "empty_picture": case(tiled, (100, 50), (0, 30)),
        "empty_area": case(top_left, (0, 0), (40, 30)),
        "picture_larger_than_area": case(bottom_right, (10, 10), (40, 30)),
        # Stepping past the last tile went beyond a 32-bit long.
        "step_past_32_bits": case(tiled, (1529165570, 873465381), (1526727418, 402725)),
    }
    write("background_layout", cases)


def tooltip_layout():
    def layout(icon, label, description, separator, rounded):
        return u8(0) + b"".join(u16(v) for v in (*icon, *label, *description)) + \
            u8(separator) + u8(rounded)

    def place(pointer, tip, work):
        left, top, right, bottom = work
        return u8(1) + i32(pointer[0]) + i32(pointer[1]) + u16(21) + u16(tip[0]) + u16(tip[1]) + \
            i32(left) + i32(top) + u16(right - left) + u16(bottom - top)

    def gradient(angle, start, end, index, steps):
        return u8(3) + i32(angle) + i32(start) + i32(end) + u16(steps) + u16(index)

    def colours(fill, gradient_colour, text_colour, border):
        setting = lambda c: i32(0x80000000 if c < 0 else c)
        return u8(4) + b"".join(setting(c) for c in (fill, gradient_colour, text_colour, border)) + \
            i32(0xE1FFFF) + i32(0)

    cases = {
        "layout_rounded_icon_description": layout((32, 32), (80, 13), (90, 13), 0, 1),
        "layout_text_taller_than_icon": layout((32, 32), (80, 13), (200, 39), 0, 1),
        "layout_square_margins": layout((16, 16), (50, 13), (40, 13), 0, 0),
        "layout_separator": layout((0, 0), (50, 13), (60, 13), 1, 1),
        "layout_no_icon_no_description": layout((0, 0), (50, 13), (0, 0), 1, 0),
        "layout_label_wider": layout((32, 32), (120, 13), (30, 13), 0, 1),
        "place_below": place((100, 100), (150, 40), (0, 0, 1280, 1024)),
        "place_touching_bottom": place((100, 963), (150, 40), (0, 0, 1280, 1024)),
        "place_past_bottom": place((100, 964), (150, 40), (0, 0, 1280, 1024)),
        "place_touching_right": place((1130, 100), (150, 40), (0, 0, 1280, 1024)),
        "place_past_right": place((1131, 100), (150, 40), (0, 0, 1280, 1024)),
        "place_bottom_right": place((1270, 1020), (150, 40), (0, 0, 1280, 1024)),
        "place_above_taskbar": place((500, 950), (150, 40), (0, 0, 1280, 984)),
        "place_second_monitor": place((-100, -50), (150, 40), (-1024, -300, 0, 468)),
        "place_wider_than_work_area": place((10, 10), (300, 40), (0, 0, 200, 400)),
        "place_taller_than_room_above": place((10, 30), (100, 500), (0, 0, 400, 400)),
        "tabs_between": u8(2) + units("a\tb"),
        "tabs_only": u8(2) + units("\t\t"),
        "tabs_after_katakana": u8(2) + units("\u30c6\t"),
        "gradient_aqua": gradient(-1, 0xFFFFFF, 0xE1D4CE, 17, 34),
        "gradient_half_up": gradient(46, 0x000000, 0x0000FF, 1, 3),
        "gradient_half_down": gradient(-90, 0x0000FF, 0x000000, 1, 3),
        "gradient_past_end": gradient(450, 0xFFFFFF, 0xE1D4CE, 99, 34),
        "gradient_before_start": gradient(44, 0xFFFFFF, 0xE1D4CE, -5, 34),
        "colours_all_system": colours(-1, -1, -1, -1),
        "colours_aqua": colours(0xFFFFFF, 0xE1D4CE, 0x4C4C4C, 0x767676),
        "colours_solid_fill": colours(0x123456, -1, -1, 0x0000FF),
        "colours_gradient_without_fill": colours(-1, 0x00FF00, 0x111111, -1),
        "colours_black": colours(0, 0, 0, 0),
    }
    for angle in (90, 0, 180, 270, 360):
        cases[f"gradient_angle_{angle}"] = gradient(angle, 0x000000, 0xFFFFFF, 5, 10)
    for pixel in (0xFFEE0A0A, 0x00EE0A0A, 0x80FF8040, 0x37000000, 0x01FFFFFF):
        cases[f"premultiply_{pixel:08x}"] = u8(5) + i32(pixel)
    write("tooltip_layout", cases)


def grab_rules():
    def command_line(*arguments):
        return u8(0) + u8(len(arguments)) + b"".join(text(a) for a in arguments)

    # Signed 16-bit fields too go through u16: its mask gives the two's complement.
    def plan(window, client, least, greatest, sizeable, wanted):
        data = u8(1)
        for value in window + client + least + greatest:
            data += u16(value)
        data += u8(1 if sizeable else 0)
        x, y, width, height = wanted
        return data + u16(x) + u16(y) + u16(width - 1) + u16(height - 1)

    frame = ((196, 124, 544, 394), (200, 150, 540, 390))
    cases = {
        "nothing": command_line(),
        "help": command_line("--help"),
        "output": command_line("--output", "C:\\shots\\a.png"),
        "output_dash": command_line("--output", "-"),
        "output_no_wait": command_line("--output=a.png", "--no-wait"),
        "quiet": command_line("--quiet", "--no-wait"),
        "rect": command_line("--rect", "100,50,800,600"),
        "rect_negative": command_line("--rect=-1920,-200,640,480"),
        "rect_extremes": command_line("--rect", "-32768,32767,32767,1"),
        "rect_bad": command_line("--rect", "1,2,3"),
        "all": command_line("--pid", "7", "--rect", "1,2,3,4", "--output", "o.gif", "--quiet",
                            "--timeout", "1"),
        "plan_on_screen": plan(*frame, (112, 40), (1290, 1034), True, (100, 80, 400, 300)),
        "plan_move_only": plan(*frame, (112, 40), (1290, 1034), False, (-50, 700, 340, 240)),
        "plan_held_resize": plan(*frame, (112, 40), (1290, 1034), False, (0, 0, 341, 240)),
        "plan_below_least": plan(*frame, (112, 40), (1290, 1034), True, (0, 0, 103, 100)),
        "plan_above_greatest": plan(*frame, (112, 40), (1290, 1034), True, (0, 0, 1283, 100)),
        "over_window": command_line("--over-window", "Untitled - Notepad", "--output",
                                    "shot-###.png"),
        "over_window_handle": command_line("--over-window-handle", "0x1a2b"),
        "over_window_and_rect": command_line("--over-window", "a", "--rect", "1,2,3,4"),
        "output_two_runs": command_line("--output", "a-##-##.png"),
    }
    write("grab_rules", cases)


def numbered_name():
    def case(path, taken, *names):
        return text(path) + struct.pack("<I", taken) + u8(0) + b"".join(text(n) for n in names)

    cases = {
        "empty_folder": case("shot-###.png", 0),
        "gaps": case("shot-###.png", 0, "shot-001.png", "shot-007.png"),
        "past_width": case("shot-###.png", 0, "shot-999.png", "shot-1000.png"),
        "look_alike": case("shot-###.png", 0, "shot-01a.png", "shot-0005.png", "shot-5.png"),
        "extension_case": case("shot-###.PNG", 0, "shot-003.png"),
        "taken": case("shot-###.png", 4, "shot-003.png"),
        "folder_hash": case("C:\\docs #1\\shot-##.png", 0, "shot-03.png"),
        "two_runs": case("a-##-##.png", 0),
        "used_up": case("n-#.png", 0, "n-999999999999999999.png"),
        "plain": case("C:\\shots\\a.png", 0, "a.png"),
    }
    write("numbered_name", cases)


if __name__ == "__main__":
    debug_switch()
    version_line()
    encoder_match()
    file_filter()
    placement()
    colour_quantiser()
    background_layout()
    tooltip_layout()
    grab_rules()
    numbered_name()
