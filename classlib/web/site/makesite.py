"""Makes the hosted form of the pages: a folder any static host serves as it
is, from which a browser installs each program as an app that works offline.

makesite.py site --output DIR --version VERSION --template page.html
    --font FACE.woff2 --error-icon error.svg --licence LICENCE.txt
    --rsvg-convert PATH
    --program NAME TITLE DESCRIPTION NAME.js NAME.wasm NAME.svg NAMEform.ui [--program ...]
makesite.py zip --site DIR --root FOLDER --output FILE.zip

The folder holds each program's page, its web app manifest and icons, an
index naming both, the font's licence, and a service worker that keeps every
one of these files in a cache named after the build. Everything is fetched
from the site's own origin and the pages' policy allows nothing else.
"""

import argparse
import hashlib
import html
import json
import os
import re
import shutil
import subprocess
import sys
import time
import xml.etree.ElementTree as ElementTree
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
import makepage  # noqa: E402  (the single-file page's maker, one folder up)

WORKER = "service-worker.js"
CACHE_PREFIX = "brackwell-tessaly-"
SVG = "http://www.w3.org/2000/svg"

# Registers the worker once the page has loaded, so that it never delays the
# first picture. Where it cannot (a private window, say) the page still works
# online, and says why in the console. Every start then asks for a newer
# build, and where that fails (offline), asks again once the browser is back
# online: a browser checks on its own only when it sees fit (WebKitGTK and
# Chromium kept an old build after an offline spell).
REGISTRATION = ('addEventListener("load",function(){if("serviceWorker"in navigator)'
                f'navigator.serviceWorker.register("{WORKER}").then(function check(r){{'
                'r.update().catch(function(){addEventListener("online",function(){check(r)},'
                '{once:true})})})'
                '.catch(function(e){console.warn("No offline copy:",e)})});')

# The directives that also allow the site's own origin: its manifests, their
# icons and the worker. Nothing else may be fetched.
SAME_ORIGIN = ("img-src", "manifest-src", "worker-src")


def page_style():
    with open(os.path.join(os.path.dirname(HERE), "page.css"), encoding="utf-8") as css:
        return css.read()


def palette_colour(name, dark=False):
    """A colour of the windows' palette (page.css) as #rrggbb: the light
    palette's, the first the style sheet gives, or the dark one's."""
    style = page_style()
    if dark:
        style = style[style.index("prefers-color-scheme: dark"):]
    found = re.search(name + r":\s*rgb\((\d+),\s*(\d+),\s*(\d+)\)", style)
    if not found:
        sys.exit(f"makesite.py: page.css gives no rgb() colour for {name}")
    return "#" + "".join(f"{int(part):02x}" for part in found.groups())


def design_colours():
    """The theme colour (the title bar's) and the background colour (around
    the window): the light palette's `--bar` and `--desk`."""
    return [palette_colour("--bar"), palette_colour("--desk")]


def theme_colours():
    """The theme colour for each colour scheme, as the head of a page names
    it: the title bar's, light and dark."""
    return "".join(f'\n<meta name="theme-color" media="(prefers-color-scheme: {scheme})"'
                   f' content="{palette_colour("--bar", scheme == "dark")}">'
                   for scheme in ("light", "dark"))


# The index's colours, the windows' own, in each scheme.
INDEX_COLOURS = ("--desk", "--face", "--text", "--frame", "--button-hot")


def index_palette():
    light = "; ".join(f"{name}: {palette_colour(name)}" for name in INDEX_COLOURS)
    dark = "; ".join(f"{name}: {palette_colour(name, True)}" for name in INDEX_COLOURS)
    return (f":root {{ color-scheme: light dark; {light}; }}\n"
            f"@media (prefers-color-scheme: dark) {{ :root {{ {dark}; }} }}")


def font_face(font, family):
    """The windows' own @font-face rule (page.css), with the page's copy of
    the face."""
    rule = re.search(r"@font-face \{.*?\}", page_style(), re.S).group(0)
    rule = rule.replace("@FACENAME@", makepage.css_string(family))
    return rule.replace("@FONT@", makepage.data_url(font, "font/woff2"))


def icon_on_ground(svg_path, size, share, ground):
    """The program's SVG centred on a square of the ground colour, at `share`
    of its width: a maskable icon keeps everything inside the middle circle
    that every mask leaves."""
    ElementTree.register_namespace("", SVG)
    icon = ElementTree.parse(svg_path).getroot()
    inner = round(size * share)
    for name, value in (("x", (size - inner) // 2), ("y", (size - inner) // 2),
                        ("width", inner), ("height", inner)):
        icon.set(name, str(value))
    inside = ElementTree.tostring(icon, encoding="unicode")
    return (f'<svg xmlns="{SVG}" width="{size}" height="{size}" viewBox="0 0 {size} {size}">'
            f'<rect width="{size}" height="{size}" fill="{ground}"/>{inside}</svg>')


def render(rsvg_convert, svg, size, output):
    """Draws an SVG (its text, read from standard input) as a square PNG."""
    subprocess.run([rsvg_convert, "-w", str(size), "-h", str(size), "-o", output],
                   input=svg.encode("utf-8"), check=True)


def program_files(arguments, program, theme, background):
    """One program's page, manifest and icons in the site."""
    name, title, description, script, wasm, svg, ui = program
    out = arguments.output
    with open(svg, encoding="utf-8") as file:
        drawing = file.read()
    icons = []
    for size in (192, 512):
        render(arguments.rsvg_convert, drawing, size, os.path.join(out, f"{name}-{size}.png"))
        icons.append({"src": f"{name}-{size}.png", "sizes": f"{size}x{size}",
                      "type": "image/png", "purpose": "any"})
    for size in (192, 512):
        render(arguments.rsvg_convert, icon_on_ground(svg, size, 0.56, theme), size,
               os.path.join(out, f"{name}-maskable-{size}.png"))
        icons.append({"src": f"{name}-maskable-{size}.png", "sizes": f"{size}x{size}",
                      "type": "image/png", "purpose": "maskable"})
    # Home screens of iPhones and iPads round the corners of a square.
    render(arguments.rsvg_convert, icon_on_ground(svg, 180, 0.8, theme), 180,
           os.path.join(out, f"{name}-apple-touch-icon.png"))

    manifest = {"id": f"{name}.html", "name": title, "short_name": title,
                "description": description, "start_url": f"{name}.html",
                "scope": f"{name}.html", "display": "standalone",
                "theme_color": theme, "background_color": background, "icons": icons}
    with open(os.path.join(out, f"{name}.webmanifest"), "w", encoding="utf-8") as file:
        file.write(json.dumps(manifest, indent=2) + "\n")

    links = (f'\n<link rel="manifest" href="{name}.webmanifest">'
             f'\n<link rel="apple-touch-icon" href="{name}-apple-touch-icon.png">'
             + theme_colours() +
             '\n<meta name="apple-mobile-web-app-capable" content="yes">'
             f'\n<meta name="apple-mobile-web-app-title" content="{html.escape(title)}">')
    page_arguments = argparse.Namespace(template=arguments.template, node=arguments.node,
                                        draw=arguments.draw, loader=arguments.loader,
                                        script=script, wasm=wasm,
                                        description=ui, font=arguments.font, icon=svg,
                                        error_icon=arguments.error_icon, title=title)
    page = makepage.make_page(page_arguments, links, "\n" + REGISTRATION, SAME_ORIGIN)
    with open(os.path.join(out, f"{name}.html"), "w", encoding="utf-8") as file:
        file.write(page)


def index_page(programs, font, output):
    with open(os.path.join(HERE, "index.html"), encoding="utf-8") as template:
        page = template.read()
    with open(os.path.join(HERE, "index.css"), encoding="utf-8") as css:
        # In the face of the first program's window.
        family = makepage.described(programs[0][6])[0]
        style = css.read().replace("@FONTFACE@", font_face(font, family), 1)
        style = style.replace("@FACE@", makepage.css_family(family))
        style = style.replace("@PALETTE@", index_palette(), 1)
    items = "".join(
        f'\n<li><a href="{name}.html"><img src="{name}-192.png" alt="" width="48" height="48">'
        f'<span><strong>{html.escape(title)}</strong>{html.escape(description)}</span></a></li>'
        for name, title, description, *_ in programs)
    policy = ("default-src 'none'; "
              f"script-src {makepage.source_hash(REGISTRATION)}; "
              f"style-src {makepage.source_hash(style)}; font-src data:; img-src 'self'; "
              "worker-src 'self'; "
              "base-uri 'none'; form-action 'none'")
    for key, value in (("@CSP@", html.escape(policy)), ("@ICON@", f"{programs[0][0]}-192.png"),
                       ("@THEME@", theme_colours()), ("@ITEMS@", items), ("@STYLE@", style),
                       ("@SCRIPT@", REGISTRATION)):
        page = page.replace(key, value, 1)
    with open(os.path.join(output, "index.html"), "w", encoding="utf-8") as file:
        file.write(page)


def site_files(folder):
    """Every file the site serves but the worker itself, in a fixed order."""
    return sorted(name for name in os.listdir(folder)
                  if name != WORKER and os.path.isfile(os.path.join(folder, name)))


def write_worker(folder, version):
    """The service worker, written last: its cache is named after the build,
    a digest of every other file, so that any change to the site gives the
    browser a new worker, which replaces the old cache."""
    digest = hashlib.sha256()
    files = site_files(folder)
    for name in files:
        with open(os.path.join(folder, name), "rb") as file:
            content = file.read()
        digest.update(f"{name}\0{len(content)}\0".encode("utf-8") + content)
    cache = f"{CACHE_PREFIX}{version}-{digest.hexdigest()[:16]}"
    with open(os.path.join(HERE, WORKER), encoding="utf-8") as template:
        worker = template.read()
    # "./" is the folder itself, which a host answers with the index.
    worker = worker.replace("@CACHE@", json.dumps(cache), 1)
    worker = worker.replace("@PREFIX@", json.dumps(CACHE_PREFIX), 1)
    worker = worker.replace("@FILES@", json.dumps(["./"] + files), 1)
    with open(os.path.join(folder, WORKER), "w", encoding="utf-8") as file:
        file.write(worker)
    return cache


def make_site(arguments):
    theme, background = design_colours()
    shutil.rmtree(arguments.output, ignore_errors=True)
    os.makedirs(arguments.output)
    for program in arguments.program:
        program_files(arguments, program, theme, background)
    index_page(arguments.program, arguments.font, arguments.output)
    shutil.copyfile(arguments.licence, os.path.join(arguments.output,
                                                    os.path.basename(arguments.licence)))
    write_worker(arguments.output, arguments.version)


def make_zip(arguments):
    """The site in one folder of a zip, the same bytes for the same files:
    names in order, every time the commit's (SOURCE_DATE_EPOCH), fixed
    permissions and compression."""
    epoch = int(os.environ.get("SOURCE_DATE_EPOCH", "315532800"))
    stamp = max(time.gmtime(epoch)[:6], (1980, 1, 1, 0, 0, 0))
    partial = arguments.output + ".part"
    with zipfile.ZipFile(partial, "w") as archive:
        folder = zipfile.ZipInfo(arguments.root + "/", stamp)
        folder.external_attr = (0o40755 << 16) | 0x10
        folder.create_system = 3
        archive.writestr(folder, b"")
        for name in site_files(arguments.site) + [WORKER]:
            entry = zipfile.ZipInfo(f"{arguments.root}/{name}", stamp)
            entry.external_attr = 0o100644 << 16
            entry.compress_type = zipfile.ZIP_DEFLATED
            entry.create_system = 3
            with open(os.path.join(arguments.site, name), "rb") as file:
                archive.writestr(entry, file.read(), compresslevel=9)
    os.replace(partial, arguments.output)


def main():
    parser = argparse.ArgumentParser()
    commands = parser.add_subparsers(dest="command", required=True)
    site = commands.add_parser("site")
    for option in ("output", "version", "template", "node", "draw", "loader", "font",
                   "error-icon", "licence", "rsvg-convert"):
        site.add_argument("--" + option, required=True)
    site.add_argument("--program", nargs=7, action="append", required=True,
                      metavar=("NAME", "TITLE", "DESCRIPTION", "SCRIPT", "WASM", "SVG", "UI"))
    pack = commands.add_parser("zip")
    for option in ("site", "root", "output"):
        pack.add_argument("--" + option, required=True)
    arguments = parser.parse_args()
    if arguments.command == "site":
        make_site(arguments)
    else:
        make_zip(arguments)


if __name__ == "__main__":
    main()
