"""Joins the page's drawing code from its parts (classlib/web/draw/), in the
order given, after a head that makes the `web` object with the control
kinds of dom.h, so that the page's kinds are the program's by construction.
The output depends on nothing but the inputs' contents: a release stays
reproducible.

joindraw.py --kinds dom.h --output draw.js PART.js...
"""

import argparse
import json
import os
import re


def kinds(path):
    """The names of dom.h's `enum class Kind`, by their numbers, which must
    run 0, 1, 2... (the page keeps them in a list)."""
    with open(path, encoding="utf-8") as header:
        found = re.search(r"enum class Kind\s*\{([^}]*)\}", header.read())
    if not found:
        raise SystemExit(f"joindraw: {path}: no enum class Kind")
    names = []
    for entry in filter(None, (part.strip() for part in found.group(1).split(","))):
        named = re.fullmatch(r"([A-Za-z_]\w*)(?:\s*=\s*(\d+))?", entry)
        if not named:
            raise SystemExit(f"joindraw: {path}: a Kind the page cannot read: {entry!r}")
        if named.group(2) is not None and int(named.group(2)) != len(names):
            raise SystemExit(f"joindraw: {path}: Kind::{named.group(1)} is not {len(names)}")
        names.append(named.group(1))
    return names


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--kinds", required=True)
    parser.add_argument("--output", required=True)
    parser.add_argument("parts", nargs="+")
    arguments = parser.parse_args()
    code = ["// The page's drawing code, joined from classlib/web/draw/ by joindraw.py.\n"
            "var web = {\n"
            "  // The kinds of control by number, as classlib/web/dom.h has them.\n"
            f"  kinds: {json.dumps(kinds(arguments.kinds))},\n"
            "};\n"]
    for part in arguments.parts:
        with open(part, encoding="utf-8") as text:
            code.append(f"\n// draw/{os.path.basename(part)}\n" + text.read())
    with open(arguments.output, "w", encoding="utf-8", newline="\n") as out:
        out.write("".join(code))


if __name__ == "__main__":
    main()
