#!/usr/bin/python3
"""The performance table of docs/performance.md, computed from Google Benchmark JSON.

Usage: benchtable.py [--keep-unmeasured] [--update-docs PAGE.md] RESULTS.json...

--update-docs writes the table into PAGE.md (docs/performance.md) between its
markers; the rest of the page, the bench's method, stays as it is.
--keep-unmeasured keeps each row of the page's table that these results do
not measure as it stands there, with the paragraphs about it, so that one
measure (the pages', say) can be run and written alone.

The JSON must hold every repetition (not only aggregates), and both sides of
a row must have run interleaved in one process, so that a slow spell of the
shared machine falls on both sides alike. A cell is ours over the other side: the
ratio of the medians of the per-repetition times, and in brackets the lowest
and highest ratio of one repetition to the same-numbered one of the other
side. Several JSON files are merged, so a measurement made by another
program only has to write the same shape (see sample()).

The rows against the standard library are kept for information and as a
guard: a median ratio above GUARD means a slow path has crept in, and the
script then exits with status 1 (and leaves the page as it was).
"""

import json
import os
import re
import statistics
import sys
import textwrap
from dataclasses import dataclass
from datetime import datetime, timezone

# Columns of the table, and the benchmark-name suffix of the input set each
# one is measured on (names are FUNCTION/FORM/INPUTS, see bench/).
COLUMNS = ("full 32-bit range", "short (0-9999)")
INPUTS = ("full_range", "short")

# The most a row against the standard library may take, as a multiple of
# its time. The operations run once a click, so speed buys nothing below
# this; above it something slow has crept in.
GUARD = 2.0


@dataclass
class Ratio:
    """Ours over theirs: 1.18 (1.05-1.30)."""

    ours: str
    theirs: str
    time: str
    medians: str = ""  # "ms" or "MiB": each side's median follows the cell
    guarded: bool = False  # held to GUARD rather than compared with 1.00

    @property
    def lower(self):
        """What a ratio below 1 means: "faster", or "smaller" for memory."""
        return "smaller" if self.time in BYTES else "faster"

    def names(self):
        return [self.ours, self.theirs]

    def paired(self, samples):
        ours, theirs = samples[self.ours], samples[self.theirs]
        return [ours[i] / theirs[i] for i in ours.keys() & theirs.keys()]

    def median(self, samples):
        ours, theirs = samples[self.ours], samples[self.theirs]
        return statistics.median(ours.values()) / statistics.median(theirs.values())

    def verdict(self, samples):
        """A guarded row: "within" or "over" GUARD, by its median as printed.
        Any other: where the range of same-numbered ratios lies against 1.00,
        below, across or above; None without pairs. Only "below" is faster."""
        if self.guarded:
            return "within" if round(self.median(samples), 2) <= GUARD else "over"
        paired = self.paired(samples)
        if not paired:
            return None
        # As printed: a range that shows 1.00 at either end is not below it.
        low, high = round(min(paired), 2), round(max(paired), 2)
        return "below" if high < 1 else "above" if low > 1 else "across"

    def text(self, samples):
        ours, theirs = samples[self.ours], samples[self.theirs]
        paired = self.paired(samples)
        spread = f" ({min(paired):.2f}-{max(paired):.2f})" if paired else ""
        verdict = self.verdict(samples)
        words = VERDICT_WORDS["guard" if self.guarded else self.lower]
        return (f"{self.median(samples):.2f}{spread}" + (f" {words[verdict]}" if verdict else "")
                + self.medians_text(ours, theirs))

    def medians_text(self, ours, theirs):
        """"; 120 ms against 117 ms": each side's median, where asked for."""
        if not self.medians:
            return ""
        scale, digits = {"ms": (1e6, 0), "MiB": (1024 * 1024, 1)}[self.medians]
        a, b = (statistics.median(side.values()) / scale for side in (ours, theirs))
        return f"; {a:.{digits}f} {self.medians} against {b:.{digits}f} {self.medians}"


# What a cell says: of a guarded row, its median against GUARD; of any
# other, its range: only a range wholly below 1.00 is faster (or smaller).
VERDICT_WORDS = {
    "guard": {
        "within": f"within {GUARD:.1f}",
        "over": f"over {GUARD:.1f}: a slow path",
    },
    "faster": {
        "below": "below 1: faster",
        "across": "across 1: no clear difference",
        "above": "above 1: slower",
    },
    "smaller": {
        "below": "below 1: smaller",
        "across": "across 1: no clear difference",
        "above": "above 1: larger",
    },
}

# The fields that are sizes in bytes, not times: the resident memory read by
# bench/x11/paintstartup, the working set read by bench/windows/workingset.exe.
BYTES = ("rss_bytes", "working_set_bytes")


@dataclass
class PerItem:
    """One side's time per item: 82 ns a line (80-85)."""

    name: str
    unit: str

    time = "per_item"

    def names(self):
        return [self.name]

    def text(self, samples):
        times = samples[self.name].values()
        return f"{statistics.median(times):.0f} ns {self.unit} ({min(times):.0f}-{max(times):.0f})"


def cell_name(name, suffix):
    return f"{name}/{suffix}" if suffix else name


def against(label, ours, theirs, inputs=INPUTS, time="cpu_time", medians="", guarded=False):
    """A row of ratios ours/theirs. inputs gives each column's name suffix:
    None leaves the cell empty, "" takes the names as they are. time is the
    JSON field compared: cpu_time, or real_time for what runs outside the
    process (the other side's start-up, say), or one of BYTES, a memory
    size. medians ("ms", "MiB") adds each side's median to the cell.
    guarded holds the row to GUARD."""
    return label, [
        None if s is None
        else Ratio(cell_name(ours, s), cell_name(theirs, s), time, medians, guarded)
        for s in inputs
    ]


def standard(label, ours, theirs):
    """A row against the standard library, held to GUARD."""
    return against(label, ours, theirs, guarded=True)


def startup(label, ours, theirs, time="real_time", medians="ms"):
    """A row of one cell: a start-up measured by a program of its own."""
    return against(label, ours, theirs, inputs=("", None), time=time, medians=medians)


def per_item(label, name, unit, inputs=INPUTS):
    """A row of our own time per item, in nanoseconds."""
    return label, [None if s is None else PerItem(cell_name(name, s), unit) for s in inputs]


# One entry a row, in the table's order.
ROWS = [
    standard("`TextToInteger`, decimal, against `from_chars`", "TextToInteger/decimal",
             "from_chars/decimal"),
    standard("`TextToInteger`, `$`-hex, against `from_chars` hex", "TextToInteger/dollar_hex",
             "from_chars/hex"),
    standard("`HexWordToInteger` against `from_chars` hex", "HexWordToInteger/hex",
             "from_chars/hex"),
    standard("`IntegerToDecimalText` against `to_chars`", "IntegerToDecimalText/decimal",
             "to_chars/decimal"),
    standard("`IntegerToHexText` against `to_chars`", "IntegerToHexText/hex", "to_chars/hex"),
    per_item("`PortCodeLine`, a whole code line", "PortCodeLine/line", "a line"),
    # Measured by bench/x11/paintstartup on Linux and under Wine: one cell each.
    startup("`brackwell` start-up on Linux, against a bare Qt window",
            "LinuxPaint/brackwell", "LinuxPaint/bare_brackwell"),
    startup("`tessaly` start-up on Linux, against a bare Qt window",
            "LinuxPaint/tessaly", "LinuxPaint/bare_tessaly"),
    startup("`brackwell` resident memory at the first full paint on Linux, against a bare Qt "
            "window", "LinuxPaint/brackwell", "LinuxPaint/bare_brackwell", time="rss_bytes",
            medians="MiB"),
    startup("`tessaly` resident memory at the first full paint on Linux, against a bare Qt "
            "window", "LinuxPaint/tessaly", "LinuxPaint/bare_tessaly", time="rss_bytes",
            medians="MiB"),
    # Measured by bench/wayland/wlpaintstartup on a headless sway: one cell
    # each.
    startup("`brackwell` start-up on Wayland (sway), against a bare Qt window",
            "WaylandPaint/brackwell", "WaylandPaint/bare_brackwell"),
    startup("`tessaly` start-up on Wayland (sway), against a bare Qt window",
            "WaylandPaint/tessaly", "WaylandPaint/bare_tessaly"),
    startup("`brackwell.exe` start-up under Wine, against a bare Win32 window",
            "WinePaint/brackwell", "WinePaint/bare_brackwell"),
    startup("`tessaly.exe` start-up under Wine, against a bare Win32 window",
            "WinePaint/tessaly", "WinePaint/bare_tessaly"),
    # Read by bench/windows/workingset.exe under Wine: one cell each.
    startup("`brackwell.exe` working set under Wine, against a bare Win32 window",
            "WineWorkingSet/brackwell", "WineWorkingSet/bare_brackwell",
            time="working_set_bytes", medians="MiB"),
    startup("`tessaly.exe` working set under Wine, against a bare Win32 window",
            "WineWorkingSet/tessaly", "WineWorkingSet/bare_tessaly",
            time="working_set_bytes", medians="MiB"),
    # Measured by bench/web/startup.py, in each engine and in Chromium as a
    # phone: one cell each.
] + [
    startup(f"`{program}.html` start-up in {engine}, against a bare HTML page",
            f"{prefix}/{program}", f"{prefix}/bare_{program}")
    for prefix, engine in (("WebStartup", "Chromium"), ("WebPhone", "Chromium as a phone"),
                           ("WebKitGTK", "WebKitGTK"), ("WebFirefox", "Firefox"))
    for program in ("brackwell", "tessaly")
]

# The names of what bench/x11/paintstartup measured on Linux and under
# Wine, bench/windows/workingset.exe read under Wine, and bench/web/startup.py
# measured in Chromium.
LINUX_STARTUP = "LinuxPaint/"
WAYLAND_STARTUP = "WaylandPaint/"
STARTUP = "WinePaint/"
WORKING_SET = "WineWorkingSet/"
WEB_STARTUP = ("WebStartup/", "WebPhone/", "WebKitGTK/", "WebFirefox/")
# What each page may take against its bare page, in every engine, and each
# program on Wayland against its bare window (as on X11).
WEB_GOAL = 1.25
WAYLAND_GOAL = 1.05

NANOSECONDS = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}


def sample(entry, field):
    """One repetition's time in nanoseconds. An entry needs name (or
    run_name), time_unit and the field, and should have repetition_index
    (otherwise its place in the file counts); per_item comes from
    items_per_second; a memory size is in bytes, as it is."""
    if field == "per_item":
        return 1e9 / entry["items_per_second"]
    if field in BYTES:
        return entry[field]
    return entry[field] * NANOSECONDS[entry["time_unit"]]


def load(paths):
    """Every repetition of every benchmark: name -> [JSON entry]."""
    entries, context = {}, {}
    for path in paths:
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
        context = context or data.get("context", {})
        for entry in data["benchmarks"]:
            if entry.get("run_type", "iteration") == "iteration" and not entry.get("error_occurred"):
                entries.setdefault(entry.get("run_name", entry["name"]), []).append(entry)
    return entries, context


def samples_for(cell, entries):
    """name -> {repetition index: nanoseconds} for the names of one cell, or
    None when a side did not run (filtered out)."""
    if not all(n in entries for n in cell.names()):
        return None
    return {
        n: {e.get("repetition_index", k): sample(e, cell.time) for k, e in enumerate(entries[n])}
        for n in cell.names()
    }


def table(entries):
    """The Markdown table, and whether every cell could be filled."""
    lines = ["| | " + " | ".join(COLUMNS) + " |", "|---" * (len(COLUMNS) + 1) + "|"]
    complete = True
    for label, cells in ROWS:
        texts = []
        for cell in cells:
            samples = cell and samples_for(cell, entries)
            complete &= cell is None or samples is not None
            texts.append("" if cell is None else cell.text(samples) if samples else "-")
        lines.append(f"| {label} | " + " | ".join(texts) + " |")
    return lines, complete


def machine():
    try:
        with open("/proc/cpuinfo", encoding="utf-8") as f:
            found = re.search(r"^model name\s*:\s*(.+)$", f.read(), re.M)
        model = found.group(1).strip() if found else "unknown CPU"
    except OSError:
        model = "unknown CPU"
    return f"{model}, {len(os.sched_getaffinity(0))} cores"


def counts(names, entries):
    """How many repetitions the names have: "45", or "40-45"."""
    used = [len(entries[n]) for n in names if n in entries]
    least, most = min(used, default=0), max(used, default=0)
    return str(least) if least == most else f"{least}-{most}"


def startup_cells(entries, prefix=STARTUP, time="real_time"):
    """The cells of one measure that were measured (the start-ups unless
    another field is named)."""
    return [c for _, cells in ROWS for c in cells
            if isinstance(c, Ratio) and c.ours.startswith(prefix) and c.time == time
            and all(n in entries for n in c.names())]


def web_startup_note(entries):
    """How the page start-up rows were measured, in each engine, whether
    each page kept to the goal, and the pages' sizes."""
    cells = startup_cells(entries, WEB_STARTUP)
    if not cells:
        return []
    lines = []
    for prefix, text in (("WebStartup/", chromium_note), ("WebPhone/", phone_note),
                         (("WebKitGTK/", "WebFirefox/"), screen_note)):
        engine_cells = [c for c in cells if c.ours.startswith(prefix)]
        if engine_cells:
            names = [n for c in engine_cells for n in c.names()]
            first = {n: entries[n][0] for n in names}
            lines += ["", text(engine_cells, entries, first, counts(names, entries))]
    lines += ["", where_note(cells, entries) + goal_note(
        cells, entries, WEB_GOAL, "The goal of the page rows: each page at most {goal} times its "
        "bare page, by the ratio of the medians.")]
    first = {c.ours: entries[c.ours][0] for c in cells}
    sizes = {first[c.ours]["executable"]: first[c.ours]["executable_bytes"] for c in cells}
    size_text = ", ".join(f"`{name}` {size / 1024:.0f} KiB" for name, size in sizes.items())
    return lines + ["", f"Sizes of the pages (the goal: each at most 512 KiB, 256 KiB the aim): "
                    f"{size_text}."]


def chromium_note(cells, entries, first, runs):
    return (
        f"The Chromium page rows: {runs} start-ups of each side in one headless "
        f"{first[cells[0].ours].get('host', 'Chromium')}, opened from disk in turn by "
        "`bench/web/startup.py` (A B, B A, A B, ... after a warm-up of each); from navigation "
        "start to the first frame in which every control is drawn and the focus is in the first "
        "control: the first frame the browser drew that equals the settled page's last one "
        "(or either of the last two, where a caret blinks), "
        "read from its own trace of the frames it draws, with nothing added to the page; "
        "each cell is the ratio of the median start-ups, in brackets the range of the ratios of "
        "same-numbered start-ups, then each side's median. The bare page is "
        "`bench/web/bare.html`: the same controls by hand in plain HTML, with the same font and "
        "style sheet.")


def phone_note(cells, entries, first, runs):
    return (
        f"The phone rows: {runs} start-ups of each side in the same Chromium as a phone, "
        "measured as the Chromium rows, each page served over HTTP from loopback by the bench's "
        "own server (compressed with gzip, as static hosts serve pages), with the CPU slowed 4 "
        "times (`Emulation.setCPUThrottlingRate`), 1.6 Mbit/s down, 750 kbit/s up and a 150 ms "
        "round trip (`Network.emulateNetworkConditions`), no cache, on a 360 x 740 screen at "
        "3 device pixels a pixel with touch.")


def screen_note(cells, entries, first, runs):
    hosts = "; ".join(dict.fromkeys(first[c.ours].get("host", "") for c in cells))
    return (
        f"The WebKitGTK and Firefox rows: {runs} start-ups of each side ({hosts}), WebKitGTK's "
        "MiniBrowser driven by WebKitWebDriver through Selenium and Firefox in kiosk mode "
        "through WebDriver BiDi, each on an Xvfb of its own managed by openbox, the pages "
        "opened from disk in turn as for Chromium. Neither engine's automation gives a trace "
        "of the frames it draws, so the nearest measure is the X screen: "
        "`bench/x11/framewatch` reads the pixels of the page's view at each change the Damage "
        "extension reports, and the first full paint is the first frame from which on the view "
        "shows only its final frames (one, or two that alternate, a caret on and off, over "
        "1500 ms: a page drawn in two steps, its background and then its window, is not taken "
        "for a blinking caret), counted "
        "from the page's own navigation start (`performance.timeOrigin`). This includes the "
        "browser's time to put a frame on the X screen, which Chromium's own trace leaves "
        "out. Firefox takes its window for focused only after a first click in it, which the "
        "bench gives once before the runs.")


def where_note(cells, entries):
    """Where and when the page rows were measured, and how busy the machine
    was meanwhile, where the runs say so."""
    runs = [e for c in cells for n in c.names() for e in entries[n]]
    if not all("date" in e and "load_average" in e for e in runs):
        return ""
    dates = sorted(datetime.fromisoformat(e["date"]).astimezone(timezone.utc) for e in runs)
    loads = [e["load_average"] for e in runs]
    return (f"The page rows were measured on {machine()}, {dates[0]:%Y-%m-%d %H:%M} to "
            f"{dates[-1]:%H:%M} UTC, with a load average of {min(loads):.0f} to "
            f"{max(loads):.0f} over the runs. ")


def goal_note(cells, entries, goal, text):
    """Which cells kept to the goal (a ratio of the medians), after the
    text that states it."""
    within, over = [], []
    for cell in cells:
        samples = samples_for(cell, entries)
        ratio = (statistics.median(samples[cell.ours].values())
                 / statistics.median(samples[cell.theirs].values()))
        label = next(label for label, row in ROWS if cell in row)
        # As printed: a ratio shown as 1.25 is within it.
        (within if round(ratio, 2) <= goal else over).append(f"{label} ({ratio:.2f})")
    return " ".join(
        [text.format(goal=f"{goal:.2f}")]
        + [f"{words}: {'; '.join(names)}." for words, names in
           (("Within it", within), ("Over it", over)) if names])


def median_ms(runs):
    return statistics.median(sample(e, "real_time") for e in runs) / 1e6


def medians_text(cells, entries, first):
    """Each program's median start-up against its bare reference's."""
    return "; ".join(
        f"`{first[c.ours]['executable']}` {median_ms(entries[c.ours]):.0f} ms against "
        f"{median_ms(entries[c.theirs]):.0f} ms" for c in cells)


# How bench/x11/paintstartup tells the first full paint, for the notes.
PAINT_MEASURE = (
    "wall clock from just before the program is started until its first full paint: the "
    "screen's pixels are read (a shared-memory copy of the whole screen) at each change the "
    "Damage extension reports, until they have settled (one frame, or two that alternate, a "
    "caret on and off, over {settle}); the first full paint is the first frame from which on "
    "the screen shows only those final frames, so every control is drawn and the focus, caret and "
    "selection are in the first control. Nothing in the program is instrumented")


def paint_note(entries, cells, where, reference):
    """How a platform's start-up rows were measured by paintstartup."""
    names = [n for c in cells for n in c.names()]
    first = {n: entries[n][0] for n in names}
    settle = first[names[0]].get("settle_ms")
    measure = PAINT_MEASURE.format(settle=f"{settle:.0f} ms" if settle else "a settle time")
    return (f"{counts(names, entries)} start-ups of each side {where} "
            f"({first[names[0]].get('host', 'X')}), started in turn by `bench/x11/paintstartup` "
            f"(A B, B A, A B, ... after a warm-up of each); {measure}; each cell is the ratio of "
            f"the median start-ups ({medians_text(cells, entries, first)}), in brackets the range "
            f"of the ratios of same-numbered start-ups. {reference}"), first


def main_thread_text(cells, entries, first):
    """Each side's median time on the CPU of its main thread by the first
    full paint, where paintstartup read it: less troubled by the load of a
    shared machine than the wall clock."""
    def median(runs):
        return statistics.median(e["main_thread_ms"] for e in runs)
    if not all("main_thread_ms" in e for c in cells for n in c.names() for e in entries[n]):
        return ""
    return " The main thread's own time on the CPU by then, medians: " + "; ".join(
        f"`{first[c.ours]['executable']}` {median(entries[c.ours]):.1f} ms against "
        f"{median(entries[c.theirs]):.1f} ms, {median(entries[c.ours]) / median(entries[c.theirs]):.2f}"
        for c in cells) + "."


def linux_startup_note(entries):
    """How the Linux start-up and memory rows were measured."""
    cells = startup_cells(entries, LINUX_STARTUP)
    if not cells:
        return []
    text, first = paint_note(
        entries, cells, "on Linux, on an Xvfb of their own managed by openbox",
        "The memory rows are the resident memory (`/proc/PID/statm`) read at the frame that "
        "counted, the ratio of the medians. The bare window is `bench/x11/barewindow`: the "
        "same controls by hand in plain Qt Widgets, with the same face, colours and sizes, the "
        "focus in the first control with its text selected, and the program's icon set from its "
        "scalable file, built with the same options.")
    return ["", "The Linux start-up rows: " + text + main_thread_text(cells, entries, first)]


def wayland_startup_note(entries):
    """How the Wayland start-up rows were measured, and whether each program
    kept to the goal."""
    cells = startup_cells(entries, WAYLAND_STARTUP)
    if not cells:
        return []
    names = [n for c in cells for n in c.names()]
    first = {n: entries[n][0] for n in names}
    settle = first[names[0]].get("settle_ms")
    settle = f"{settle:.0f} ms" if settle else "a settle time"
    return ["", (
        f"The Wayland start-up rows: {counts(names, entries)} start-ups of each side on a "
        f"headless sway of their own, `tools/with-wayland` ({first[names[0]].get('host', 'sway')}, "
        "Qt's Wayland platform, no X server), started in turn by "
        "`bench/wayland/wlpaintstartup` (A B, B A, A B, ... after a warm-up of each); the rule "
        "of the Linux rows (the first frame from which on the screen shows only its final "
        f"frames, one or two that alternate over {settle}), on copies of sway's output: each "
        "copy asked for with damage (`zwlr_screencopy_frame_v1.copy_with_damage`), so that sway "
        "sends it once the output has changed, and each frame counted from the moment sway "
        "says it showed it, since just before the program was started. The pointer is in the "
        "screen's corner, away from the windows, and left out of the copies. The bare window "
        f"is `bench/x11/barewindow` as on X11. Each cell is the ratio of the median start-ups "
        f"({medians_text(cells, entries, first)}), in brackets the range of the ratios of "
        "same-numbered start-ups." + main_thread_text(cells, entries, first) + " "
        + goal_note(cells, entries, WAYLAND_GOAL, "The goal: each program at most {goal} times "
                    "its bare window, by the ratio of the medians, as on X11."))]


def startup_note(entries):
    """How the Wine start-up rows were measured, each side's median, and the
    sizes of the programs; nothing if they did not run."""
    cells = startup_cells(entries)
    if not cells:
        return []
    text, first = paint_note(
        entries, cells, "under Wine, in `tools/with-wine`'s fresh prefix on Xvfb without a "
        "virtual desktop, so that each window is an X window of its own, managed by openbox",
        "The bare window is `barewindow.exe`, plain Win32 with the same controls, manifest, "
        "icon (in its window class) and static run-time, started by `wine64` as the programs "
        "are.")
    sizes = {e["executable"]: e["executable_bytes"] for e in first.values()}
    size_text = ", ".join(f"`{name}` {size / 1024:.0f} KiB" for name, size in sizes.items())
    return [
        "",
        "The Wine start-up rows: " + text,
        "",
        f"Sizes of the Windows programs (the goal: each under 1 MB): {size_text}.",
    ]


def working_set_note(entries):
    """How the working-set rows were read."""
    cells = startup_cells(entries, WORKING_SET, "working_set_bytes")
    if not cells:
        return []
    names = [n for c in cells for n in c.names()]
    return [
        "",
        f"The working-set rows: {counts(names, entries)} start-ups of each side under "
        f"{entries[names[0]][0].get('host', 'Wine')}, in turn as for the start-up rows, by "
        "`bench/windows/workingset.exe`; each program's working set "
        "(`GetProcessMemoryInfo`, read from outside it) once its window is visible, it waits "
        "for input and half a second has passed, when its first full paint is done and "
        "nothing more is loaded before the user acts; each cell is the ratio of the median "
        "working sets, in brackets the range of the ratios of same-numbered start-ups. Under "
        "Wine the working set is the whole process's resident memory, Wine's own libraries "
        "included.",
    ]


def footnote(entries, context):
    """Where, when and how often. A row measured another way (wall-clock
    time, its own program) says so in a paragraph of its own."""
    native = [n for _, cells in ROWS for c in cells if c for n in c.names()
              if not n.startswith((LINUX_STARTUP, WAYLAND_STARTUP, STARTUP, WORKING_SET)
                                  + WEB_STARTUP)]
    try:
        run = datetime.fromisoformat(context["date"]).astimezone(timezone.utc)
        when = run.strftime("%Y-%m-%d %H:%M UTC")
    except (KeyError, ValueError):
        when = "at an unknown time"
    startup = (linux_startup_note(entries) + wayland_startup_note(entries) + startup_note(entries)
               + working_set_note(entries) + web_startup_note(entries))
    sides = "each side of the other rows" if startup else "each side"
    others = (" A start-up or memory row is called faster (or smaller) only where its whole "
              "range lies below 1.00." if startup else "")
    return "\n".join([
        f"Printed by `tools/bench` on {machine()}, {when}: {counts(native, entries)} repetitions "
        f"of {sides}, randomly interleaved in one process; CPU time; each cell is the ratio of "
        "the medians, in brackets the range of the ratios of same-numbered repetitions. The "
        "rows against the standard library are kept for information and as a guard against a "
        f"slow path crept in: none may take more than {GUARD:.1f} times the standard library's "
        "time." + others
    ] + startup + verdicts(entries))


def verdicts(entries):
    """One sentence a verdict, naming the cells whose range lies there."""
    named = {}
    for label, cells in ROWS:
        for column, cell in zip(COLUMNS, cells):
            samples = isinstance(cell, Ratio) and samples_for(cell, entries)
            verdict = samples and cell.verdict(samples)
            if verdict:
                where = f", {column}" if cells[1] is not None else ""
                kind = "guard" if cell.guarded else cell.lower
                key = "across" if verdict == "across" else (kind, verdict)
                named.setdefault(key, []).append(label + where)
    return verdict_sentence(named)


VERDICT_SENTENCES = {
    ("guard", "over"):
        f"Over {GUARD:.1f} times the standard library's time, a slow path crept in",
    ("guard", "within"): f"Within {GUARD:.1f} times the standard library's time",
    ("faster", "below"): "Faster in every pairing of repetitions",
    ("smaller", "below"): "Smaller in every pairing of repetitions",
    "across": "Not told apart, the range reaching 1.00",
    ("faster", "above"): "Slower in every pairing of repetitions",
    ("smaller", "above"): "Larger in every pairing of repetitions",
}


def verdict_sentence(named):
    """The paragraph of verdicts: {verdict key: [row and column]}."""
    return ["", " ".join(f"{VERDICT_SENTENCES[v]}: {'; '.join(named[v])}."
                         for v in VERDICT_SENTENCES if v in named)] if named else []


BEGIN, END = "<!-- bench-table:begin -->", "<!-- bench-table:end -->"


def update_page(path, block):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    start, end = text.find(BEGIN), text.find(END)
    if start < 0 or end < start:
        sys.exit(f"{path}: no {BEGIN} ... {END} markers")
    start += len(BEGIN)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text[:start] + "\n" + block + "\n" + text[end:])


def over_guard(entries):
    """The guarded cells whose median is over GUARD, by label and column."""
    over = []
    for label, cells in ROWS:
        for column, cell in zip(COLUMNS, cells):
            samples = isinstance(cell, Ratio) and cell.guarded and samples_for(cell, entries)
            if samples and cell.verdict(samples) == "over":
                over.append(f"{label}, {column}")
    return over


# The first words of each paragraph under the table that tells how one
# measure was taken, and the names of the runs that measure makes.
PARAGRAPHS = {
    "Printed by": None,  # the rows of the benchmark program
    "The Linux start-up rows:": (LINUX_STARTUP,),
    "The Wayland start-up rows:": (WAYLAND_STARTUP,),
    "The Wine start-up rows:": (STARTUP,),
    "Sizes of the Windows programs": (STARTUP,),
    "The working-set rows:": (WORKING_SET,),
    "The Chromium page rows:": WEB_STARTUP[:1],
    "The phone rows:": WEB_STARTUP[1:2],
    "The WebKitGTK and Firefox rows:": WEB_STARTUP[2:],
    "The page rows were measured": WEB_STARTUP,
    "Sizes of the pages": WEB_STARTUP,
}


def keep_unmeasured(block, old, entries):
    """The new block with each row that was not measured this time, and the
    paragraphs about it, as they stand in the old block; the verdicts then
    over every row."""
    old_rows = {line.split(" | ")[0]: line for line in old.splitlines() if line.startswith("| `")}
    paragraphs = block.split("\n\n")
    rows = [old_rows.get(line.split(" | ")[0], line)
            if line.startswith("| `") and not re.search(r"\d", line.split(" | ", 1)[1]) else line
            for line in paragraphs[0].splitlines()]
    measured = {name for name in entries}
    native = any(not n.startswith(tuple(p for ps in PARAGRAPHS.values() if ps for p in ps)
                                  + WEB_STARTUP) for n in measured)
    kept = []
    for paragraph in old.split("\n\n")[1:]:
        for words, prefixes in PARAGRAPHS.items():
            taken = native if prefixes is None else any(
                n.startswith(prefixes) for n in measured)
            if paragraph.startswith(words) and not taken:
                kept.append(paragraph.strip())
    new = [p for p in paragraphs[1:] if not p.startswith(tuple(VERDICT_SENTENCES.values()))
           and not (p.startswith("Printed by") and not native)]
    return "\n\n".join(["\n".join(rows)] + kept + new + verdict_sentence(row_verdicts(rows))[1:])


def row_verdicts(rows):
    """{verdict key: [row and column]}, read back from the words of each
    cell of the table's rows."""
    words = {text: (lower, verdict) for lower, texts in VERDICT_WORDS.items()
             for verdict, text in texts.items()}
    named = {}
    for line in rows:
        if not line.startswith("| `"):
            continue
        label, *cells = [cell.strip() for cell in line.strip("| ").split(" | ")]
        for column, cell in zip(COLUMNS, cells):
            for text, (lower, verdict) in words.items():
                if text in cell:
                    where = f", {column}" if len(cells) > 1 and cells[1] else ""
                    key = "across" if verdict == "across" else (lower, verdict)
                    named.setdefault(key, []).append(label + where)
    return named


def wrapped(block):
    """The block with each paragraph under the table folded at 100 columns,
    as the rest of the page is; the table's rows stay one line each."""
    paragraphs = []
    for paragraph in block.split("\n\n"):
        if paragraph.startswith("|"):
            paragraphs.append(paragraph)
        else:
            paragraphs.append(textwrap.fill(" ".join(paragraph.split()), width=100,
                                            break_long_words=False, break_on_hyphens=False))
    return "\n\n".join(paragraphs)


def main(args):
    page = None
    keep = args[:1] == ["--keep-unmeasured"]
    args = args[1:] if keep else args
    if args[:1] == ["--update-docs"]:
        page, args = args[1], args[2:]
    if not args:
        sys.exit(__doc__)
    entries, context = load(args)
    lines, complete = table(entries)
    block = "\n".join(lines + ["", footnote(entries, context)])
    if page and keep:
        with open(page, encoding="utf-8") as f:
            text = f.read()
        old = text[text.find(BEGIN) + len(BEGIN):text.find(END)].strip()
        block = keep_unmeasured(block, old, entries)
        complete = "| -" not in block and " - |" not in block
    block = wrapped(block)
    print(block)
    over = over_guard(entries)
    if over:
        sys.exit(f"over the guard of {GUARD:.1f}: " + "; ".join(over)
                 + (f": {page} left as it was" if page else ""))
    if page:
        if not complete:
            sys.exit(f"not every cell was measured; {page} left as it was")
        update_page(page, block)
        print(f"\nwritten to {page}")


if __name__ == "__main__":
    main(sys.argv[1:])
