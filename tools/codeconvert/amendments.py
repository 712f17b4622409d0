# SPDX-License-Identifier: GPL-3.0-or-later
"""Laws that amended the Code after the source's edition, read from data/amendments/.

One file per amending law, named <yyyy-mm-dd>-<number>-FZ.txt after the law's date and
number (data/FORMAT.md, "Amendments", gives the format). It names the law and where its
wording comes from, then, article by article, the operations that bring the source's
wording to the law's: a run of paragraphs replaced by others, paragraphs added after
one, a new title, a new article, a repealed article. Each paragraph is one line, written
as the official text writes it, its amendment note included: the converter takes the
note apart from the wording exactly as it does with the source's own notes, and the
notes date the article.

This module only reads the files; codeconvert applies them to the source's articles.
"""

import datetime
import os
import re

KEYS = ("Закон", "Источник", "Статья", "Новая статья", "Сверено", "Название", "Заменить",
        "На", "После", "Добавить", "Текст", "Утратила силу")
_KEY = re.compile(r"^(" + "|".join(re.escape(k) for k in KEYS) + r"):\s*(.*)$")
_LAW = re.compile(r"^Федеральный закон от (\d\d)\.(\d\d)\.(\d{4}) № (\d+)-ФЗ$")
_NAME = re.compile(r"^(\d{4})-(\d\d)-(\d\d)-(\d+)-FZ\.txt$")
_NUMBER = re.compile(r"^\d+(?:\.\d+)?$")
# An amendment note at the end of a paragraph, as the official text words them:
# "(В редакции Федерального закона от 23.07.2025 № 218-ФЗ)", "(Дополнение частью - ...)".
_TRAILING_NOTE = re.compile(
    r"\s*\((?:В редакции|Дополнение|Наименование|Статья|Часть|Пункт|Примечани|Абзац|"
    r"Утратил)[^()]*от \d\d\.\d\d\.\d{4} № \d+-ФЗ[^()]*\)$")


class AmendmentError(Exception):
    pass


class Paragraph:
    """One line of an amendment file: the law's wording and its amendment notes."""

    def __init__(self, where, line):
        self.where = where
        notes = []
        while True:
            m = _TRAILING_NOTE.search(line)
            if not m:
                break
            notes.insert(0, m.group(0).strip())
            line = line[:m.start()]
        self.text = line.strip()
        self.note_text = " ".join(notes)

    def __repr__(self):
        return f"Paragraph({self.text[:40]!r}, {self.note_text[:40]!r})"


class Operation:
    """kind: "replace" (old paragraphs -> new ones), "after" (anchor, new paragraphs),
    "title" (new), "repeal" (new holds the note)."""

    def __init__(self, kind, where):
        self.kind = kind
        self.where = where
        self.old = []  # texts to find, as the converted article has them
        self.new = []  # Paragraphs


class Block:
    """What one law does to one article."""

    def __init__(self, number, new_article, where):
        self.number = number
        self.new_article = new_article
        self.where = where
        self.checked = ""
        self.title = None  # Paragraph, for a new article
        self.text = []  # Paragraphs, for a new article
        self.operations = []

    def notes(self):
        paragraphs = list(self.text) + ([self.title] if self.title else [])
        for op in self.operations:
            paragraphs += op.new
        return " ".join(p.note_text for p in paragraphs)


class LawFile:
    def __init__(self, name):
        self.name = name
        self.date = None
        self.number = ""
        self.source = ""
        self.blocks = []

    @property
    def law(self):
        return f"Федеральный закон от {self.date:%d.%m.%Y} № {self.number}"

    def key(self):
        return (self.date, int(self.number.split("-")[0]))


def _fail(where, why):
    raise AmendmentError(f"{where}: {why}")


def parse(name, text):
    """The LawFile of one amendment file's text; name is its file name."""
    f = LawFile(name)
    block = None
    op = None
    target = None  # the list the next plain lines go to
    for n, line in enumerate(text.split("\n"), 1):
        where = f"{name}, строка {n}"
        line = line.rstrip()
        if not line or line.startswith("#"):
            continue
        m = _KEY.match(line)
        if not m:
            if target is None:
                _fail(where, f"строка вне поля: «{line[:60]}»")
            target.append(line)
            continue
        key, value = m.group(1), m.group(2)
        target = None
        if key == "Закон":
            lm = _LAW.match(value)
            if not lm:
                _fail(where, f"закон назван не как «Федеральный закон от дд.мм.гггг № N-ФЗ»: "
                             f"«{value}»")
            f.date = datetime.date(int(lm.group(3)), int(lm.group(2)), int(lm.group(1)))
            f.number = lm.group(4) + "-ФЗ"
        elif key == "Источник":
            f.source = value
        elif key in ("Статья", "Новая статья"):
            if not _NUMBER.match(value):
                _fail(where, f"номер статьи «{value}»")
            block = Block(value, key == "Новая статья", where)
            f.blocks.append(block)
            op = None
        elif block is None:
            _fail(where, f"«{key}» до «Статья»")
        elif key == "Сверено":
            block.checked = value
        elif key == "Название":
            if block.new_article:
                block.title = Paragraph(where, value)
            else:
                op = Operation("title", where)
                op.new.append(Paragraph(where, value))
                block.operations.append(op)
        elif key == "Текст":
            if not block.new_article:
                _fail(where, "«Текст» бывает только у новой статьи")
            target = block.text
        elif key == "Утратила силу":
            op = Operation("repeal", where)
            op.new.append(Paragraph(where, value))
            block.operations.append(op)
        elif key in ("Заменить", "После"):
            op = Operation("replace" if key == "Заменить" else "after", where)
            block.operations.append(op)
            target = op.old
        elif key in ("На", "Добавить"):
            expected = "replace" if key == "На" else "after"
            if op is None or op.kind != expected or op.new:
                _fail(where, f"«{key}» без «{'Заменить' if key == 'На' else 'После'}»")
            target = op.new
        if value and target is not None:
            target.append(value)
    # Lines of new wording become Paragraphs; the block's "Текст" as well.
    for b in f.blocks:
        b.text = [x if isinstance(x, Paragraph) else Paragraph(b.where, x) for x in b.text]
        for o in b.operations:
            o.new = [x if isinstance(x, Paragraph) else Paragraph(o.where, x) for x in o.new]
    _check(f)
    return f


def _check(f):
    if f.date is None:
        _fail(f.name, "нет строки «Закон»")
    if not f.source:
        _fail(f.name, "не сказано, откуда текст (строка «Источник»)")
    m = _NAME.match(f.name)
    if not m or (datetime.date(int(m.group(1)), int(m.group(2)), int(m.group(3))),
                 m.group(4) + "-ФЗ") != (f.date, f.number):
        _fail(f.name, f"имя файла не «{f.date:%Y-%m-%d}-{f.number[:-3]}-FZ.txt»")
    if not f.blocks:
        _fail(f.name, "закон не меняет ни одной статьи")
    law = f"от {f.date:%d.%m.%Y} № {f.number}"
    for b in f.blocks:
        if not b.checked:
            _fail(b.where, f"ст. {b.number}: не сказано, где сверен текст (строка «Сверено»)")
        if b.new_article:
            if b.title is None or not b.title.text or not b.text:
                _fail(b.where, f"ст. {b.number}: у новой статьи нет названия или текста")
        elif not b.operations:
            _fail(b.where, f"ст. {b.number}: нет ни одного изменения")
        for o in b.operations:
            if o.kind == "replace" and not o.old:
                _fail(o.where, "«Заменить» без заменяемых абзацев")
            if o.kind == "after" and (len(o.old) != 1 or not o.new):
                _fail(o.where, "«После» называет один абзац, «Добавить» — хотя бы один")
        # The notes of the new wording name the law the file holds: a block filed under
        # the wrong law shows.
        if law not in b.notes():
            _fail(b.where, f"ст. {b.number}: ни одна отметка об изменении не называет закон "
                           f"{law}")


def read(folder):
    """The amendment files of folder, oldest law first; none when there is no folder."""
    if not folder or not os.path.isdir(folder):
        return []
    files = []
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".txt"):
            continue
        with open(os.path.join(folder, name), encoding="utf-8") as fh:
            files.append(parse(name, fh.read()))
    files.sort(key=LawFile.key)
    return files
