# SPDX-License-Identifier: GPL-3.0-or-later
"""The converter on a small page marked up as the official one is."""

import datetime
import io
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import codeconvert  # noqa: E402

FIXTURE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "testdata", "structure.html")


def field(text, key):
    for line in text.split("\n"):
        if line.startswith(key + ": "):
            return line[len(key) + 2:]
    return None


class StructureTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.edition, articles = codeconvert.convert(FIXTURE)
        cls.articles = {a.number: a for a in articles}

    def test_edition_is_the_newest_law_under_the_title(self):
        self.assertEqual(self.edition, datetime.date(2020, 4, 3))

    def test_articles_of_the_special_part_in_force(self):
        # The General Part's article, the repealed one and what follows the signature
        # are no articles of the Special Part in force.
        self.assertEqual(list(self.articles), ["900", "900.1", "902"])

    def test_parts_as_the_code_numbers_them(self):
        a = self.articles["900"]
        self.assertEqual([p.number for p in a.parts], ["1", "1.1", "3"])
        self.assertEqual(a.parts[2].lines,
                         ["Деяние, предусмотренное частью первой.1 настоящей статьи, совершенное:",
                          "а) группой лиц;", "б.1) с применением оружия"])

    def test_notes_stay_in_the_text_and_are_no_parts(self):
        a = self.articles["900"]
        self.assertIn("Примечания. 1. Первое примечание.", a.lines)
        self.assertIn("2. Второе примечание, не часть статьи.", a.lines)
        self.assertNotIn("2.", a.lines)  # the repealed part
        self.assertNotIn("б)", a.lines)  # the repealed point
        self.assertEqual(a.lines[0], "1. Пробное деяние, совершенное в отношении статьи 900.1 "
                                     "настоящего Кодекса, -")

    def test_date_is_the_latest_law_anywhere_in_the_article(self):
        # The repeal of ч. 2 is the article's latest change; the chapter's own note
        # of 2020 belongs to no article.
        self.assertEqual(self.articles["900"].date, datetime.date(2016, 8, 7))
        self.assertEqual([str(x) for x in self.articles["900"].latest_laws()],
                         ["Федеральный закон от 07.08.2016 № 30-ФЗ"])
        self.assertEqual(self.articles["900.1"].date, datetime.date(1997, 1, 1))
        # An unmarked note paragraph dates its article too.
        self.assertEqual(self.articles["902"].date, datetime.date(2020, 4, 3))

    def test_rendered_file(self):
        text = codeconvert.render(self.articles["900"], "data/source/structure.html",
                                  self.edition)
        self.assertEqual(field(text, "Статья"), "900")
        self.assertEqual(field(text, "Название"), "Пробное деяние")
        self.assertEqual(field(text, "Дата"), "07.08.2016")
        self.assertIn("Федеральный закон от 07.08.2016 № 30-ФЗ", text)
        part3 = text.split("Пункт: 3\n")[1]
        self.assertIn("Наказание: лишение свободы на срок до пяти лет", part3)
        self.assertIn('# Кодекс: "лишением свободы на тот же срок"', part3)

        alone = codeconvert.render(self.articles["900.1"], "x", self.edition)
        self.assertNotIn("Пункт:", alone)
        self.assertEqual(field(alone, "Наказание"), "арест на срок до трех месяцев")
        self.assertIn("первоначальная редакция", alone)

    def test_an_article_that_punishes_nothing(self):
        a = self.articles["902"]
        self.assertEqual(a.parts, [])
        text = codeconvert.render(a, "x", self.edition)
        self.assertEqual(field(text, "Без санкций"), codeconvert.NO_SANCTIONS)
        self.assertIn("1. Пробным деянием признается деяние, описанное в настоящей главе.", text)


class WriteTest(unittest.TestCase):
    def test_newer_files_are_kept_and_stale_ones_removed(self):
        with tempfile.TemporaryDirectory() as out:
            newer = "Статья: 900\nНазвание: Новее\nДата: 01.01.2030\n"
            stale = "Статья: 777\nНазвание: Нет в источнике\nДата: 01.01.2001\n"
            added_later = "Статья: 903\nНазвание: Введена позже\nДата: 01.01.2030\n"
            for name, text in [("900.txt", newer), ("777.txt", stale), ("903.txt", added_later)]:
                with open(os.path.join(out, name), "w", encoding="utf-8") as f:
                    f.write(text)
            log = io.StringIO()
            codeconvert.write(FIXTURE, out, log)
            self.assertEqual(sorted(os.listdir(out)), ["900.1.txt", "900.txt", "902.txt", "903.txt"])
            with open(os.path.join(out, "900.txt"), encoding="utf-8") as f:
                self.assertEqual(f.read(), newer)
            self.assertIn("ст. 900 оставлена", log.getvalue())
            self.assertIn("ст. 903 оставлена", log.getvalue())

    def test_an_article_without_text_that_no_note_repeals_is_refused(self):
        with open(FIXTURE, encoding="utf-8") as f:
            page = f.read()
        # Article 901 loses the note that repeals it: its heading alone is no article.
        page = page.replace("(Статья утратила силу", "(Статья изменена")
        with tempfile.TemporaryDirectory() as folder:
            source = os.path.join(folder, "source.html")
            with open(source, "w", encoding="utf-8") as f:
                f.write(page)
            with self.assertRaises(codeconvert.ConversionError):
                codeconvert.convert(source)

    def test_a_text_line_that_would_read_as_a_field_is_refused(self):
        edition, articles = codeconvert.convert(FIXTURE)
        a = articles[0]
        a.lines.append("Пункт: строка текста")
        with self.assertRaises(codeconvert.ConversionError):
            codeconvert.render(a, "x", edition)


if __name__ == "__main__":
    unittest.main()
