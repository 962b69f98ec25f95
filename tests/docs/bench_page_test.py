#!/usr/bin/python3
"""What tools/bench --update-docs does to docs/performance.md, without a
bench run: bench/benchtable.py is given a few repetitions of the benchmark
program's rows alone, as --repetitions N with --linux-runs 0 --wayland-runs 0
--wine-runs 0 --web-runs 0 would make them, and writes a copy of the page.

Usage: bench_page_test.py SOURCE_DIR WORK_DIR
"""

import json
import subprocess
import sys
from pathlib import Path

BEGIN, END = "<!-- bench-table:begin -->", "<!-- bench-table:end -->"
# The benchmark program's sides, each against the other side of its row.
PAIRS = [("TextToInteger/decimal", "from_chars/decimal"),
         ("TextToInteger/dollar_hex", "from_chars/hex"),
         ("HexWordToInteger/hex", "from_chars/hex"),
         ("IntegerToDecimalText/decimal", "to_chars/decimal"),
         ("IntegerToHexText/hex", "to_chars/hex")]


# The rows those sides fill, by the start of their label, and what each
# cell of them then says.
MEASURED = [(start, "1.10 (1.10-1.10) within 2.0") for start in
            ("| `TextToInteger`", "| `HexWordToInteger`", "| `IntegerTo")] + [
            ("| `PortCodeLine`", "200 ns a line (200-200)")]


def results(ratio):
    """Three repetitions of every side of the benchmark program's rows, ours
    taking ratio times the standard library's time."""
    entries = []
    for index in range(3):
        for inputs in ("full_range", "short"):
            times = {f"{theirs}/{inputs}": 10.0 + index for _, theirs in PAIRS}
            times.update({f"{ours}/{inputs}": ratio * (10.0 + index) for ours, _ in PAIRS})
            entries += [{"name": name, "run_name": name, "run_type": "iteration",
                         "repetition_index": index, "cpu_time": time, "real_time": time,
                         "time_unit": "ns"} for name, time in times.items()]
            entries.append({"name": f"PortCodeLine/line/{inputs}", "run_type": "iteration",
                            "repetition_index": index, "items_per_second": 5e6,
                            "cpu_time": 200.0, "real_time": 200.0, "time_unit": "ns"})
    return {"context": {"date": "2026-01-02T03:04:05+00:00"}, "benchmarks": entries}


def parts(text):
    """The page before the table, the table's block, and the page after it."""
    start, end = text.index(BEGIN) + len(BEGIN), text.index(END)
    return text[:start], text[start:end], text[end:]


def update(source, work, name, ratio):
    """Runs benchtable.py on a copy of the page; its status and the page's
    text before and after."""
    page, json_file = work / f"{name}.md", work / f"{name}.json"
    before = (source / "docs" / "performance.md").read_text(encoding="utf-8")
    page.write_text(before, encoding="utf-8")
    json_file.write_text(json.dumps(results(ratio)), encoding="utf-8")
    run = subprocess.run([sys.executable, str(source / "bench" / "benchtable.py"),
                          "--keep-unmeasured", "--update-docs", str(page), str(json_file)],
                         capture_output=True, text=True, check=False)
    return run, before, page.read_text(encoding="utf-8")


def rows(block):
    return {line.split(" | ")[0]: line for line in block.splitlines() if line.startswith("| `")}


def main(source, work):
    work.mkdir(parents=True, exist_ok=True)
    faults = []

    # The benchmark program's rows alone: they are written, every other row
    # and the paragraphs about it stay as they stood, and so does the page
    # around the table.
    run, before, after = update(source, work, "measured", 1.1)
    if run.returncode != 0:
        faults.append(f"benchtable.py ended with {run.returncode}: {run.stderr.strip()}")
    else:
        (head, old, tail), (new_head, new, new_tail) = parts(before), parts(after)
        if (new_head, new_tail) != (head, tail):
            faults.append("the page around the table changed")
        old_rows, new_rows = rows(old), rows(new)
        for label, line in old_rows.items():
            written = next((cell for start, cell in MEASURED if label.startswith(start)), None)
            if written and written not in new_rows.get(label, ""):
                faults.append(f"not written: {new_rows.get(label, label)}")
            if not written and new_rows.get(label) != line:
                faults.append(f"not kept: {line}")
        for words in ("The Linux start-up rows:", "The Wayland start-up rows:",
                      "The Wine start-up rows:",
                      "The Chromium page rows:", "Sizes of the pages"):
            kept = [p for p in old.split("\n\n") if p.strip().startswith(words)]
            if not kept or kept[0].strip() not in new:
                faults.append(f"the paragraph '{words}' was not kept")
        if "2026-01-02 03:04 UTC" not in new:
            faults.append("the new run's date is not in the notes")

    # A row over the guard: the bench fails and the page stays as it was.
    run, before, after = update(source, work, "over_guard", 3.0)
    if run.returncode == 0 or "over the guard" not in run.stderr:
        faults.append(f"a row over the guard ended with {run.returncode}: {run.stderr.strip()}")
    if after != before:
        faults.append("a row over the guard changed the page")

    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(Path(sys.argv[1]), Path(sys.argv[2])))
