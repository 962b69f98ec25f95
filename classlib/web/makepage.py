"""Puts a program's page together: the drawing code with the calls that
draw its window ahead of the program, its script with the WebAssembly
inside, the style sheet with the font, the icon, and a
Content-Security-Policy that allows exactly these and nothing from anywhere
else.

makepage.py --template page.html --node NODE --draw DRAW.js --loader LOADER.js
    --script NAME.js --wasm NAME.wasm --description NAMEform.ui --font FACE.woff2
    --icon NAME.svg --error-icon error.svg --title TITLE --output NAME.html

The window's face and the sample of its texts the page fits the window by
come from its description (NAMEform.ui).
"""

import argparse
import base64
import hashlib
import html
import json
import os
import re
import subprocess
import xml.etree.ElementTree as ElementTree
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def data_url(path, kind):
    with open(path, "rb") as data:
        return f"data:{kind};base64,{base64.b64encode(data.read()).decode('ascii')}"


def described(path):
    """What the page takes from the window's description: the face the
    window is designed in (its font's family), and a sample of the texts it
    shows (its controls' captions and items, each once), which the page
    measures the face by when it fits the window (draw/measure.js). No
    family: the platform's sans face, as on the desktop."""
    window = ElementTree.parse(path).getroot().find("widget")
    family = window.findtext("property[@name='font']/font/family", "").strip()
    texts = []
    for control in window.iter("widget"):
        for kind in ("text", "Items"):
            for text in control.findall(f"property[@name='{kind}']//string"):
                if text.text and text.text not in texts:
                    texts.append(text.text)
    return family, " ".join(texts)


def css_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def css_family(family):
    """The family as CSS names it in a font list: bare where it is one plain
    word, else quoted; the sans face where none is named."""
    if not family:
        return "sans-serif"
    return family if re.fullmatch(r"[A-Za-z][A-Za-z0-9-]*", family) else css_string(family)


def source_hash(text):
    digest = hashlib.sha256(text.encode("utf-8")).digest()
    return "'sha256-" + base64.b64encode(digest).decode("ascii") + "'"


def packed(path):
    """The WebAssembly as raw deflate, a third of its size, for the page to
    inflate natively; zlib's output is fixed by its input, so a release
    stays reproducible."""
    with open(path, "rb") as wasm:
        packer = zlib.compressobj(9, zlib.DEFLATED, -15, 9)
        data = packer.compress(wasm.read()) + packer.flush()
    return base64.b64encode(data).decode("ascii")


def inline(code):
    """Code as it may stand in a <script> element."""
    return code.replace("</script", "<\\/script").replace("<!--", "<\\!--")


def drawing(arguments, family, sample):
    """The drawing code, told the window's face and its sample text, and the
    calls the program draws its window with, recorded by running its
    start-up under Node: run first, the page shows the window while the
    program is still arriving."""
    recorder = os.path.join(HERE, "recordwindow.js")
    calls = subprocess.run([arguments.node, recorder, arguments.draw, arguments.script,
                            arguments.wasm], check=True, capture_output=True, text=True,
                           timeout=120).stdout
    with open(arguments.draw, encoding="utf-8") as code:
        return inline(code.read() + "web.state.face=" + json.dumps(css_family(family)) +
                      ";web.state.sample=" + json.dumps(sample) + ";web.drawAhead(" + calls +
                      ");\n")


def script(arguments, family):
    """The program's script, run once the window drawn ahead is on the screen
    (web.later): the loader (loader.js) given the WebAssembly and the design
    face, then the script Emscripten emitted, in the loader's scope."""
    binary = packed(arguments.wasm)
    with open(arguments.script, encoding="utf-8") as program:
        emitted = program.read()
    with open(arguments.loader, encoding="utf-8") as code:
        loader = code.read()
    start = ("var Module=loadProgram(" + json.dumps(binary) + "," +
             json.dumps("11px " + css_family(family)) + ");\n")
    return inline("web.later(function(){" + loader + start + emitted + "});\n")


def make_page(arguments, links="", extra_code="", same_origin=()):
    """The page as text. The hosted site adds its head links, code run after
    the program's, and the directives that also allow the page's own origin."""
    with open(os.path.join(HERE, "page.css"), encoding="utf-8") as css:
        style = css.read()
    family, sample = described(arguments.description)
    if family:
        style = style.replace("@FACENAME@", css_string(family))
    else:
        style = re.sub(r"@font-face \{.*?\}\n", "", style, count=1, flags=re.S)
    style = style.replace("@FACE@", css_family(family))
    style = style.replace("@FONT@", data_url(arguments.font, "font/woff2"))
    style = style.replace("@ERRORICON@", data_url(arguments.error_icon, "image/svg+xml"))
    draw = drawing(arguments, family, sample)
    code = script(arguments, family) + extra_code
    directives = {"default-src": ["'none'"],
                  "script-src": [source_hash(draw), source_hash(code), "'wasm-unsafe-eval'"],
                  "style-src": [source_hash(style)], "font-src": ["data:"], "img-src": ["data:"],
                  "base-uri": ["'none'"], "form-action": ["'none'"]}
    for directive in same_origin:
        directives.setdefault(directive, []).insert(0, "'self'")
    policy = "; ".join(" ".join([name] + sources) for name, sources in directives.items())

    with open(arguments.template, encoding="utf-8") as template:
        page = template.read()
    for key, value in (("@CSP@", html.escape(policy)), ("@TITLE@", html.escape(arguments.title)),
                       ("@ICON@", data_url(arguments.icon, "image/svg+xml")), ("@LINKS@", links),
                       ("@STYLE@", style), ("@DRAW@", draw), ("@SCRIPT@", code)):
        page = page.replace(key, value, 1)
    return page


def main():
    parser = argparse.ArgumentParser()
    for option in ("template", "node", "draw", "loader", "script", "wasm", "description",
                   "font", "icon", "error-icon", "title", "output"):
        parser.add_argument("--" + option, required=True)
    arguments = parser.parse_args()
    page = make_page(arguments)
    with open(arguments.output, "w", encoding="utf-8") as out:
        out.write(page)


if __name__ == "__main__":
    main()
