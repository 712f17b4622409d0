#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Every file of the program's own source names its licence on its first lines, as
`// SPDX-License-Identifier: GPL-3.0-or-later` in the comment form of its language.
Texts that are not the program's (the Code's own words in data/, the fuzzers' seeds, the
settings files other installations read) carry none.

    tools/licenseheaders.py            # lists every file without the line; exit 1 if any
    tools/licenseheaders.py --add      # writes the line into each of them
"""

import os
import re
import sys

TAG = "SPDX-License-Identifier: GPL-3.0-or-later"
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FOLDERS = ["src", "tests", "tools", "fuzz", "bench", "scripts", "help", "packaging", ".ci"]
NOT_OURS = ("data/", "fuzz/corpus/", "fuzz/dict/", "tools/codeconvert/handchecked/",
            "tools/codeconvert/testdata/", "settings/")
SCRIPTS = ("scripts/", ".ci/run", "tools/deliveredrecord/record-from-git")


def comment_form(path):
    """How a file of this kind says its licence, or None for one that carries none."""
    if path.startswith(NOT_OURS):
        return None
    name = os.path.basename(path)
    if path.endswith((".cpp", ".h")):
        return "cpp"
    if name == "CMakeLists.txt" or path.endswith((".cmake", ".py")) or path.startswith(SCRIPTS):
        return "hash"
    if path.endswith(".css"):
        return "css"
    if path.endswith(".html"):
        return "html"
    return None


def files():
    yield "CMakeLists.txt"
    for folder in FOLDERS:
        for top, dirs, names in os.walk(os.path.join(ROOT, folder)):
            dirs[:] = sorted(d for d in dirs if d != "__pycache__")
            for name in sorted(names):
                yield os.path.relpath(os.path.join(top, name), ROOT)


def with_line(text, form):
    if form == "cpp":
        return "// %s\n%s" % (TAG, text)
    if form == "css":
        return "/* %s */\n%s" % (TAG, text)
    if form == "html":
        doctype = re.match(r"<!DOCTYPE[^>]*>\n?", text, re.I)
        at = doctype.end() if doctype else 0
        return "%s<!-- %s -->\n%s" % (text[:at], TAG, text[at:])
    if text.startswith("#!"):
        at = text.index("\n") + 1
        return "%s# %s\n%s" % (text[:at], TAG, text[at:])
    return "# %s\n%s" % (TAG, text)


def main():
    add = "--add" in sys.argv[1:]
    missing = []
    for path in files():
        form = comment_form(path)
        if not form:
            continue
        full = os.path.join(ROOT, path)
        with open(full, encoding="utf-8") as f:
            text = f.read()
        if TAG in text[:300]:
            continue
        missing.append(path)
        if add:
            with open(full, "w", encoding="utf-8") as f:
                f.write(with_line(text, form))
    for path in missing:
        print(("added: " if add else "no licence line: ") + path)
    return 0 if add or not missing else 1


if __name__ == "__main__":
    sys.exit(main())
