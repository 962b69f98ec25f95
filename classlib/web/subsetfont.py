"""Cuts the design face to what the pages draw in it, and writes its
licence notice, naming the pages that embed it:
subsetfont.py FONT.ttf OUT.ttf LICENSE.txt PAGE.html...

The subset holds Latin (Basic, Latin-1, Extended-A), the common
punctuation and symbols, and the replacement character; page.html's
unicode-range names the same ranges, so any other character is drawn in the
sans face.
"""

import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

RANGES = [(0x20, 0x7E), (0xA0, 0x17F), (0x2010, 0x2027), (0x2030, 0x203A), (0x20AC, 0x20AC),
          (0x2122, 0x2122), (0xFFFD, 0xFFFD)]
LGPL = "/usr/share/common-licenses/LGPL-2.1"


def named(pages):
    """The pages as a sentence names them: "a", "a and b", "a, b and c"."""
    return " and ".join(filter(None, [", ".join(pages[:-1]), pages[-1]]))


def main(source, output, notice, *pages):
    font = TTFont(source)
    options = subset.Options()
    options.name_IDs = ["*"]  # keep the copyright and licence entries
    options.name_languages = ["*"]
    options.hinting = False
    options.layout_features = ["*"]
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[u for first, last in RANGES for u in range(first, last + 1)])
    subsetter.subset(font)
    font.save(output)

    names = {record.nameID: record.toUnicode() for record in font["name"].names
             if record.platformID == 3}
    with open(notice, "w", encoding="utf-8") as out:
        out.write(f"The {'page' if len(pages) == 1 else 'pages'} {named(pages)} "
                  f"{'embeds' if len(pages) == 1 else 'embed'} a subset of the font\n"
                  f"\"{names.get(4, os.path.basename(source))}\" from Wine "
                  f"(Debian's fonts-wine), version {names.get(5, '?')}.\n\n")
        for key in (0, 13, 14):
            if key in names:
                out.write(names[key].strip() + "\n\n")
        with open(LGPL, encoding="utf-8") as licence:
            out.write(licence.read())


if __name__ == "__main__":
    main(*sys.argv[1:])
