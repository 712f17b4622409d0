#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Converts the official HTML of the Criminal Code into data/code/<article>.txt.

    codeconvert.py [--source FILE] [--amendments FOLDER] [--out FOLDER]

Reads the whole Code, takes every article of the Special Part that is in force on the
source's date, applies the laws of the amendments folder that amended it later
(amendments.py), and writes one file per article in the format of data/FORMAT.md: its
number, title, the date of its latest amending law, its full text with the notes, its
parts as the Code numbers them, and every sanction paragraph split into one sanction
per kind of punishment. Repealed articles, parts, points and notes are left out;
amendment notes are not wording and only give the date.

A file of the output folder whose "Дата" is later than both the source's date and the
date of the wording the converter has for that article holds a newer wording written by
hand and is kept as it is; every other .txt file of the folder is replaced or, when
there is no such article, removed.
"""

import argparse
import datetime
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import amendments  # noqa: E402
import htmlsource  # noqa: E402
import sanctions  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
REPOSITORY = os.path.normpath(os.path.join(HERE, "..", ".."))
DEFAULT_SOURCE = os.path.join(REPOSITORY, "data", "source", "uk-rf-2023-08-04.html")
DEFAULT_AMENDMENTS = os.path.join(REPOSITORY, "data", "amendments")
DEFAULT_OUT = os.path.join(REPOSITORY, "data", "code")

# The Code came into force on 1 January 1997 (ст. 1 Федерального закона от 13.06.1996
# № 64-ФЗ «О введении в действие Уголовного кодекса Российской Федерации»): the date
# of an article no law has changed since.
IN_FORCE = datetime.date(1997, 1, 1)

# The keys of data/FORMAT.md: a line of a text that began with one would start a field.
FORMAT_KEYS = ("Статья", "Название", "Дата", "Текст", "Пункт", "Текст пункта", "Санкция",
               "Условие", "Наказание", "Без санкций")

# Regular expressions over the plain text of one paragraph.
_LAW = re.compile(r"от (\d\d)\.(\d\d)\.(\d{4}) № (\d+-ФЗ)")
_HEADING = re.compile(r"^Статья (\d+(?:\.\d+)?)\.\s*(.*)$")
_PART = re.compile(r"^(\d+(?:\.\d+)?)\.\s+(.*)$")
_NOTES = re.compile(r"^Примечани[ея]\.")
# A paragraph left with its label alone once its amendment note is taken away: a
# repealed part, point or note.
_LABEL_ONLY = re.compile(
    r"^(?:\d+(?:\.\d+)?\.|[а-я](?:\.\d+)?\)|Примечани[ея]\.(?:\s*\d+(?:\.\d+)?\.)?)$")
# An amendment note the source left unmarked, as a paragraph of its own.
_BARE_NOTE = re.compile(
    r"^\((?:В редакции|Наименование|Дополнение|Статья|Часть|Пункт|Примечани)[^()]*"
    r"от \d\d\.\d\d\.\d{4} № \d+-ФЗ\)$")
_DISPOSITION_END = re.compile(r"\s*,?\s+-$")
_SIGNATURE = "Президент Российской Федерации"


class ConversionError(Exception):
    pass


class Law:
    def __init__(self, date, number):
        self.date = date
        self.number = number

    def __str__(self):
        return f"Федеральный закон от {self.date:%d.%m.%Y} № {self.number}"

    def key(self):
        return (self.date, int(self.number.split("-")[0]))


def laws_in(text):
    return [Law(datetime.date(int(y), int(m), int(d)), n) for d, m, y, n in _LAW.findall(text)]


class Part:
    def __init__(self, number):
        self.number = number
        self.lines = []
        self.sanctions = []


class Article:
    def __init__(self, number, title, line):
        self.number = number
        self.title = title
        self.line = line
        self.laws = []
        self.repeal_noted = False
        self.lines = []  # the text, paragraph by paragraph
        self.preamble = []  # the text before the first part, or of an article without parts
        self.parts = []
        self.sanctions = []  # of an article without parts
        self.added_by = None  # the amendment file of a law that added the article
        self.amended_by = []  # (Law, file name) of the laws applied from data/amendments
        self.checked = []  # where the wording those laws gave was checked

    @property
    def repealed(self):
        # A repealed article keeps its heading, without a title, and the note.
        return self.repeal_noted and not self.title and not self.lines

    @property
    def date(self):
        return max((law.date for law in self.laws), default=IN_FORCE)

    def latest_laws(self):
        latest = self.date
        unique = {}
        for law in self.laws:
            if law.date == latest:
                unique[law.number] = law
        return sorted(unique.values(), key=Law.key)


def _fail(paragraph, why):
    raise ConversionError(f"{paragraph.where}: {why}")


def edition_date(paragraphs):
    """The date of the newest amending law the source lists under the Code's title."""
    for p in paragraphs:
        if p.cls == "C" and "В редакции" in p.note_text + p.text:
            return max(law.date for law in laws_in(p.note_text + " " + p.text))
    raise ConversionError("в источнике нет перечня изменяющих законов")


def special_part(paragraphs):
    start = next((i for i, p in enumerate(paragraphs)
                  if p.cls == "T" and p.text == "ОСОБЕННАЯ ЧАСТЬ"), None)
    if start is None:
        raise ConversionError("в источнике нет Особенной части")
    out = []
    for p in paragraphs[start + 1:]:
        if p.text.startswith(_SIGNATURE):
            break
        out.append(p)
    return out


def read_articles(paragraphs):
    """The articles of the Special Part in the Code's order, repealed ones included."""
    articles = []
    article = None
    for p in special_part(paragraphs):
        text = p.text
        if p.cls == "T" or (p.cls == "H" and text.startswith("ГЛАВА")):
            article = None  # a section or chapter; its notes belong to no article
            continue
        if p.cls == "H" and text:
            m = _HEADING.match(text)
            if not m:
                _fail(p, f"заголовок не похож на заголовок статьи: «{text}»")
            article = Article(m.group(1), m.group(2).strip(), p.line)
            articles.append(article)
            article.laws += laws_in(p.note_text)
            if "утратила силу" in p.note_text.lower():
                article.repeal_noted = True
            continue
        if article is None:
            continue
        if _BARE_NOTE.match(text):
            article.laws += laws_in(text)
            continue
        article.laws += laws_in(p.note_text)
        if "утратила силу" in p.note_text.lower():
            article.repeal_noted = True
        if text:
            article.lines.append((p, text))
    return articles


def structure(article):
    """Parts, points, sanctions and notes of an article's paragraphs."""
    in_notes = False
    part = None
    kept = []
    for p, text in article.lines:
        if _LABEL_ONLY.match(text):
            in_notes = in_notes or _NOTES.match(text) is not None
            continue  # repealed: its note gave the date, its label alone is no wording
        kept.append(text)
        if _NOTES.match(text):
            in_notes = True
        if in_notes:
            continue
        if sanctions.is_sanction(text):
            try:
                split = sanctions.split(text)
            except sanctions.SanctionError as e:
                _fail(p, f"ст. {article.number}: {e}")
            owner = part if part else article
            if owner.sanctions:
                _fail(p, f"ст. {article.number}: вторая санкция у одной части")
            owner.sanctions = split
            continue
        m = _PART.match(text)
        if m:
            part = Part(m.group(1))
            if article.parts and not _later(part.number, article.parts[-1].number):
                _fail(p, f"ст. {article.number}: часть {part.number} после части "
                         f"{article.parts[-1].number}")
            if article.preamble:
                _fail(p, f"ст. {article.number}: текст до первой части")
            article.parts.append(part)
            part.lines.append(m.group(2))
        elif part:
            if part.sanctions:
                _fail(p, f"ст. {article.number}: текст после санкции части {part.number}")
            part.lines.append(text)
        else:
            if article.sanctions:
                _fail(p, f"ст. {article.number}: текст после санкции статьи")
            article.preamble.append(text)
    article.lines = kept
    if not article.sanctions and not any(part.sanctions for part in article.parts):
        # Nothing here is punished (ст. 331 defines the crimes of its chapter): its
        # text stands alone, and no part offers itself to a calculator as a crime.
        article.parts = []
        return
    for part in article.parts:
        if not part.sanctions:
            raise ConversionError(f"ст. {article.number}: у части {part.number} нет санкции")
        part.lines[-1] = _DISPOSITION_END.sub("", part.lines[-1])


def _later(number, previous):
    def key(n):
        return tuple(int(x) for x in n.split("."))
    return key(number) > key(previous)


def _check_lines(article, text):
    for line in text.split("\n"):
        if line.startswith("#") or any(line.startswith(k + ":") for k in FORMAT_KEYS):
            raise ConversionError(f"ст. {article.number}: строка текста читалась бы как поле: "
                                  f"«{line[:60]}»")
    return text


def _sanction_lines(sanction_list):
    out = []
    for s in sanction_list:
        for line in _wrap(s.comment):
            out.append("# " + line)
        out.append(f"Санкция: {s.kind}")
        out.append(f"Условие: {s.condition}")
        out.append(f"Наказание: {s.punishment}")
    return out


def _wrap(text, width=86):
    lines, line = [], ""
    for word in text.split():
        if line and len(line) + 1 + len(word) > width:
            lines.append(line)
            line = word
        else:
            line = f"{line} {word}" if line else word
    if line:
        lines.append(line)
    return lines


NO_SANCTIONS = "статья определяет понятие и сама наказания не устанавливает"


def render(article, source_name, edition):
    laws = article.latest_laws()
    if laws:
        # One line, never wrapped, so that a search for a law's number finds it.
        latest = ("Последнее изменение: " if len(laws) == 1 else "Последние изменения: ") + \
            ", ".join(str(law) for law in laws) + "."
    else:
        latest = ("Изменений нет: первоначальная редакция Кодекса, в силе с 01.01.1997 "
                  "(ст. 1 Федерального закона от 13.06.1996 № 64-ФЗ).")
    if article.added_by:
        source = (f"Статьи нет в официальном тексте Кодекса по состоянию на {edition:%d.%m.%Y} "
                  f"({source_name}): её текст взят из data/amendments/{article.added_by}, "
                  f"преобразованный tools/codeconvert.")
    else:
        source = (f"Официальный текст Кодекса по состоянию на {edition:%d.%m.%Y} "
                  f"({source_name}), преобразованный tools/codeconvert.")
    out = [f"Статья: {article.number}", f"Название: {article.title}",
           f"Дата: {article.date:%d.%m.%Y}"]
    out += ["# " + line for line in _wrap(source)]
    # One line a law, never wrapped, as the latest change below.
    for law, name in article.amended_by:
        out.append(f"# Применён {law}: data/amendments/{name}.")
    if article.checked:
        out += ["# " + line for line in _wrap("Сверено: " + "; ".join(article.checked) + ".")]
    out.append("# " + latest)
    out.append("Текст:")
    out.append(_check_lines(article, "\n".join(article.lines)))
    if not article.parts and not article.sanctions:
        out.append(f"Без санкций: {NO_SANCTIONS}")
    out += _sanction_lines(article.sanctions)
    for part in article.parts:
        out.append("")
        out.append(f"Пункт: {part.number}")
        out.append("Текст пункта:")
        out.append(_check_lines(article, "\n".join(part.lines)))
        out += _sanction_lines(part.sanctions)
    return "\n".join(out) + "\n"


def _number_key(number):
    return tuple(int(x) for x in number.split("."))


def _find_run(article, texts, op):
    """The index of the one run of the article's paragraphs that reads texts."""
    lines = [text for _, text in article.lines]
    found = [i for i in range(len(lines) - len(texts) + 1) if lines[i:i + len(texts)] == texts]
    if len(found) != 1:
        what = "нет таких абзацев" if not found else "такие абзацы встречаются не раз"
        raise ConversionError(f"{op.where}: ст. {article.number}: {what}: «{texts[0][:60]}»")
    return found[0]


def _take(article, paragraphs):
    """(paragraph, text) of the wording among paragraphs; their notes date the article."""
    out = []
    for p in paragraphs:
        article.laws += laws_in(p.note_text)
        if p.text:
            out.append((p, p.text))
    return out


def apply_amendments(articles, files):
    """Applies the amendment files, oldest law first, to the articles of the source."""
    by_number = {a.number: a for a in articles}
    for f in files:
        law = Law(f.date, f.number)
        for block in f.blocks:
            a = by_number.get(block.number)
            if block.new_article:
                if a is not None and not a.repealed:
                    raise ConversionError(f"{block.where}: ст. {block.number} уже есть в Кодексе")
                a = Article(block.number, block.title.text, block.where)
                a.laws += laws_in(block.title.note_text)
                a.lines = _take(a, block.text)
                a.added_by = f.name
                by_number[a.number] = a
            elif a is None or a.repealed:
                raise ConversionError(f"{block.where}: ст. {block.number} нет в Кодексе")
            for op in block.operations:
                if op.kind == "title":
                    a.title = op.new[0].text
                    a.laws += laws_in(op.new[0].note_text)
                elif op.kind == "repeal":
                    a.laws += laws_in(op.new[0].note_text)
                    a.title, a.lines, a.repeal_noted = "", [], True
                elif op.kind == "replace":
                    i = _find_run(a, op.old, op)
                    a.lines[i:i + len(op.old)] = _take(a, op.new)
                else:
                    i = _find_run(a, op.old, op) + 1
                    a.lines[i:i] = _take(a, op.new)
            if f.name not in [name for _, name in a.amended_by]:
                a.amended_by.append((law, f.name))
            if block.checked not in a.checked:
                a.checked.append(block.checked)
    return sorted(by_number.values(), key=lambda a: _number_key(a.number))


def convert(source, amendment_folder=None):
    """(edition date, articles in force with their structure) of the source file, with
    the laws of amendment_folder applied."""
    paragraphs = htmlsource.read_paragraphs(source)
    edition = edition_date(paragraphs)
    try:
        files = amendments.read(amendment_folder)
    except amendments.AmendmentError as e:
        raise ConversionError(str(e)) from e
    articles = apply_amendments(read_articles(paragraphs), files)
    articles = [a for a in articles if not a.repealed]
    for a in articles:
        if not a.title or not a.lines:
            # Not repealed, yet no title or no text: the markup is not what it was.
            raise ConversionError(f"ст. {a.number}: нет названия или текста")
        structure(a)
    return edition, articles


_DATE_LINE = re.compile(r"^Дата:\s*(\d\d)\.(\d\d)\.(\d{4})\s*$", re.MULTILINE)


def date_of_file(path):
    with open(path, encoding="utf-8") as f:
        m = _DATE_LINE.search(f.read())
    return datetime.date(int(m.group(3)), int(m.group(2)), int(m.group(1))) if m else None


def write(source, out_folder, log=sys.stdout, amendment_folder=None):
    edition, articles = convert(source, amendment_folder)
    os.makedirs(out_folder, exist_ok=True)
    source_name = "data/source/" + os.path.basename(source)
    wanted = set()
    kept = []
    for a in articles:
        name = a.number + ".txt"
        wanted.add(name)
        path = os.path.join(out_folder, name)
        if os.path.exists(path) and (date_of_file(path) or IN_FORCE) > max(edition, a.date):
            kept.append(a.number)
            continue
        text = render(a, source_name, edition)
        with open(path + ".part", "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
        os.replace(path + ".part", path)
    for name in sorted(os.listdir(out_folder)):
        path = os.path.join(out_folder, name)
        if name.endswith(".txt") and name not in wanted:
            if (date_of_file(path) or IN_FORCE) > edition:
                kept.append(name[:-4])
            else:
                os.remove(path)
    parts = sum(len(a.parts) for a in articles)
    count = sum(len(a.sanctions) + sum(len(p.sanctions) for p in a.parts) for a in articles)
    amended = sum(1 for a in articles if a.amended_by)
    print(f"codeconvert: {len(articles)} статей, {parts} частей, {count} санкций; "
          f"редакция на {edition:%d.%m.%Y}, изменены после нее {amended}", file=log)
    for a in articles:
        if not a.parts and not a.sanctions:
            print(f"codeconvert: ст. {a.number} ничего не наказывает", file=log)
    for number in kept:
        print(f"codeconvert: ст. {number} оставлена в более новой редакции", file=log)
    return edition, articles


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--source", default=DEFAULT_SOURCE)
    parser.add_argument("--amendments", default=DEFAULT_AMENDMENTS,
                        help="folder of amendment files; an empty value applies none")
    parser.add_argument("--out", default=DEFAULT_OUT)
    args = parser.parse_args(argv)
    try:
        write(args.source, args.out, amendment_folder=args.amendments)
    except (ConversionError, OSError) as e:
        print(f"codeconvert: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
