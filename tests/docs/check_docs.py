#!/usr/bin/python3
"""Checks that the README and docs/ say nothing that has gone stale.

Usage: check_docs.py links|commands [SOURCE_DIR]

links     every relative link in README.md and docs/*.md names a file or
          folder that exists, and its #anchor, if any, a heading of that
          page (as GitHub makes anchors of headings).
commands  every command shown in a code block of README.md names a script
          that exists in tools/ or a preset of CMakePresets.json that is
          listed (not hidden), and every script and preset it names exists.

Each fault is printed as FILE:LINE: what is wrong; the status is 1 if there
is one.
"""

import json
import re
import shlex
import sys
from pathlib import Path
from urllib.parse import unquote

FENCE = re.compile(r"^\s*(```|~~~)\s*([\w+-]*)")
# [text](target "title") and ![alt](target); [label]: target; src= and href=.
INLINE_LINK = re.compile(r"!?\[[^\]]*\]\(\s*<?([^)\s>]+)>?(?:\s+\"[^\"]*\")?\s*\)")
REFERENCE = re.compile(r"^\s*\[[^\]]+\]:\s*<?(\S+?)>?(?:\s|$)")
HTML_LINK = re.compile(r"\b(?:href|src)\s*=\s*\"([^\"]+)\"")
HTML_ANCHOR = re.compile(r"<a\s+(?:name|id)\s*=\s*\"([^\"]+)\"")
SCHEME = re.compile(r"^[a-zA-Z][a-zA-Z0-9+.-]*:|^//")
SHELLS = {"", "sh", "shell", "bash", "console"}


def prose_lines(text):
    """(line number, line) of the lines outside fenced code blocks, with
    inline code spans blanked out, so that what a code span shows is not
    taken for a link or a heading."""
    fenced = None
    for number, line in enumerate(text.splitlines(), 1):
        fence = FENCE.match(line)
        if fence and (fenced is None or fence.group(1) == fenced):
            fenced = fence.group(1) if fenced is None else None
            continue
        if fenced is None:
            yield number, re.sub(r"(`+)(.+?)\1", lambda m: " " * len(m.group(0)), line)


def anchor(heading, seen):
    """GitHub's anchor of a heading: its text as shown, lower case, with
    everything but letters, digits, blanks, hyphens and underscores dropped
    and each blank a hyphen; a repeated one gets -1, -2, ..."""
    text = re.sub(r"!?\[([^\]]*)\]\([^)]*\)", r"\1", heading)  # a link shows its text
    text = re.sub(r"<[^>]+>", "", text)
    text = re.sub(r"[`*]|(?<!\w)_|_(?!\w)", "", text)
    slug = re.sub(r"[^\w\- ]", "", text.strip().lower()).replace(" ", "-")
    count = seen.get(slug, 0)
    seen[slug] = count + 1
    return slug if count == 0 else f"{slug}-{count}"


def anchors(path):
    """Every anchor a Markdown page offers: its headings' and its own <a>s."""
    text = path.read_text(encoding="utf-8")
    found, seen = set(HTML_ANCHOR.findall(text)), {}
    fenced = None
    for line in text.splitlines():
        fence = FENCE.match(line)
        if fence and (fenced is None or fence.group(1) == fenced):
            fenced = fence.group(1) if fenced is None else None
            continue
        heading = fenced is None and re.match(r"^ {0,3}#{1,6}\s+(.*?)\s*#*\s*$", line)
        if heading:
            found.add(anchor(heading.group(1), seen))
    return found


def link_faults(page, root):
    faults = []
    for number, line in prose_lines(page.read_text(encoding="utf-8")):
        targets = (INLINE_LINK.findall(line) + REFERENCE.findall(line)
                   + HTML_LINK.findall(line))
        for target in targets:
            if SCHEME.match(target):
                continue
            path, _, fragment = unquote(target).partition("#")
            named = (page.parent / path).resolve() if path else page
            where = f"{page.relative_to(root)}:{number}: {target}"
            if not named.exists():
                faults.append(f"{where}: no such file")
            elif fragment and named.suffix != ".md":
                faults.append(f"{where}: an anchor in a file that is not a page")
            elif fragment and fragment not in anchors(named):
                faults.append(f"{where}: no heading '#{fragment}' in {named.name}")
    return faults


def check_links(root):
    pages = [root / "README.md"] + sorted((root / "docs").glob("*.md"))
    return [fault for page in pages for fault in link_faults(page, root)]


def shell_commands(text):
    """(line number, command) of each command in the shell code blocks:
    continued lines joined, comments dropped, split at &&, ||, ; and |."""
    fenced, pending, start = None, "", 0
    for number, line in enumerate(text.splitlines(), 1):
        fence = FENCE.match(line)
        if fence and (fenced is None or fence.group(1) == fenced):
            fenced = (fence.group(1), fence.group(2).lower()) if fenced is None else None
            fenced = fenced[0] if fenced and fenced[1] in SHELLS else ("skip" if fenced else None)
            continue
        if fenced is None or fenced == "skip":
            continue
        line = re.sub(r"(^|\s)#.*$", "", line).rstrip()
        start = start or number
        if line.endswith("\\"):
            pending += line[:-1] + " "
            continue
        whole, pending = (pending + line).strip(), ""
        whole = re.sub(r"^\$\s+", "", whole)
        for command in re.split(r"\s*(?:&&|\|\||;|\s\|\s)\s*", whole):
            if command:
                yield start, command
        start = 0


def presets(root):
    """{kind: {name}} of the presets listed by cmake --list-presets."""
    with open(root / "CMakePresets.json", encoding="utf-8") as f:
        data = json.load(f)
    return {kind[:-len("Presets")]: {p["name"] for p in data.get(kind, []) if not p.get("hidden")}
            for kind in ("configurePresets", "buildPresets", "testPresets", "packagePresets",
                         "workflowPresets")}


def preset_kind(words):
    """What kind of preset the command's --preset names."""
    program = Path(next((w for w in words if w in ("cmake", "ctest", "cpack")), "")).name
    if program == "ctest":
        return "test"
    if program == "cpack":
        return "package"
    return "workflow" if "--workflow" in words else "build" if "--build" in words else "configure"


def command_faults(command, root, listed):
    """What is wrong with one command: a script or preset it names that does
    not exist, or naming neither."""
    try:
        words = shlex.split(command)
    except ValueError as error:
        return [f"cannot be read: {error}"]
    faults, named = [], 0
    for i, word in enumerate(words):
        word = word.removeprefix("./")
        if word.startswith("tools/"):
            named += 1
            script = root / word
            if script.parent != root / "tools" or not script.is_file():
                faults.append(f"no script {word}")
            elif not script.stat().st_mode & 0o111:
                faults.append(f"{word} is not executable")
        preset = (words[i + 1] if word == "--preset" and i + 1 < len(words)
                  else word.partition("=")[2] if word.startswith("--preset=") else None)
        if preset is not None:
            named += 1
            kind = preset_kind(words[:i])
            if preset not in listed[kind]:
                faults.append(f"no {kind} preset '{preset}' in CMakePresets.json")
    if not named:
        faults.append("names no script of tools/ and no preset")
    return faults


def check_commands(root):
    listed = presets(root)
    readme = root / "README.md"
    return [f"README.md:{number}: {command}: {fault}"
            for number, command in shell_commands(readme.read_text(encoding="utf-8"))
            for fault in command_faults(command, root, listed)]


def main(args):
    if not args or args[0] not in ("links", "commands"):
        sys.exit(__doc__)
    root = Path(args[1] if len(args) > 1 else ".").resolve()
    faults = (check_links if args[0] == "links" else check_commands)(root)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
