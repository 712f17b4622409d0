# SPDX-License-Identifier: GPL-3.0-or-later
"""The official HTML of the Code read into paragraphs.

Each <p> of the page becomes a Paragraph: its class ("H" for a heading, "T" for a
section, "" for the body) and its runs of text. A raised number (<span class="W9">)
is written after a point, as the program writes article numbers: "159<W9>3</W9>" is
"159.3". An amendment note (<span class="mark">) is kept apart from the wording.
"""

import html.parser
import re

# Classes of <span> whose text is an amendment note, not the law's wording.
NOTE_CLASSES = {"mark", "markx"}
RAISED_CLASS = "W9"

_SPACES = re.compile(r"\s+")


class Paragraph:
    def __init__(self, cls, line):
        self.cls = cls
        self.line = line  # of the <p> in the source, for messages
        self.wording = ""  # the law's own text
        self.notes = ""  # the amendment notes, joined

    @property
    def text(self):
        return _SPACES.sub(" ", self.wording).strip()

    @property
    def note_text(self):
        return _SPACES.sub(" ", self.notes).strip()

    @property
    def where(self):
        return f"строка {self.line} источника"

    def __repr__(self):
        return f"Paragraph({self.cls!r}, {self.text[:40]!r})"


class _Reader(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.paragraphs = []
        self._current = None
        self._spans = []  # classes of the open <span>s inside the paragraph

    def handle_starttag(self, tag, attrs):
        if tag == "p":
            self._finish()
            self._current = Paragraph(dict(attrs).get("class") or "", self.getpos()[0])
            self._spans = []
        elif self._current is None:
            return
        elif tag == "span":
            self._spans.append(dict(attrs).get("class") or "")
        elif tag == "br":
            self._add(" ")

    def handle_endtag(self, tag):
        if tag == "p":
            self._finish()
        elif tag == "span" and self._current is not None and self._spans:
            self._spans.pop()

    def handle_data(self, data):
        if self._current is None:
            return
        data = data.replace("\xa0", " ")
        if self._spans and self._spans[-1] == RAISED_CLASS and not self._in_note():
            # A raised number: "159" + "3" is 159.3.
            self._add("." + data.strip() + (" " if data.endswith(" ") else ""))
        else:
            self._add(data)

    def _in_note(self):
        return any(c in NOTE_CLASSES for c in self._spans)

    def _add(self, data):
        if self._in_note():
            self._current.notes += data
        else:
            self._current.wording += data

    def _finish(self):
        if self._current is not None:
            self.paragraphs.append(self._current)
        self._current = None
        self._spans = []


def read_paragraphs(path):
    with open(path, encoding="utf-8") as f:
        reader = _Reader()
        reader.feed(f.read())
        reader.close()
    reader._finish()
    return reader.paragraphs
