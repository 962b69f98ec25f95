"""How the page tests and the page bench start headless Chromium: with a
fresh profile each time and every background service of its own off, so
that nothing but the page may reach the network. (The tests drive it
through engines.py.)"""

CHROMIUM_FLAGS = [
    "--headless=new", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--disable-default-apps", "--disable-extensions", "--no-default-browser-check",
    "--allow-file-access-from-files", "--hide-scrollbars", "--font-render-hinting=none",
]
