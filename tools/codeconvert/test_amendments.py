# SPDX-License-Identifier: GPL-3.0-or-later
"""Laws of an amendments folder applied to the small page of test_codeconvert."""

import datetime
import io
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import amendments  # noqa: E402
import codeconvert  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURE = os.path.join(HERE, "testdata", "structure.html")
LAWS = os.path.join(HERE, "testdata", "amendments")


def field(text, key):
    for line in text.split("\n"):
        if line.startswith(key + ": "):
            return line[len(key) + 2:]
    return None


class AmendedConversionTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.edition, plain = codeconvert.convert(FIXTURE)
        cls.plain = {a.number: a for a in plain}
        _, amended = codeconvert.convert(FIXTURE, LAWS)
        cls.amended = {a.number: a for a in amended}

    def test_the_later_law_rewrites_the_wording_the_earlier_one_gave(self):
        a = self.amended["900"]
        self.assertEqual(a.lines[1], "наказывается штрафом в размере до двухсот тысяч рублей, либо "
                                     "принудительными работами на срок до двух лет, либо "
                                     "лишением свободы на тот же срок.")
        self.assertEqual([s.kind for s in a.parts[0].sanctions],
                         ["штраф", "принудительные работы", "лишение свободы на определенный срок"])
        self.assertEqual(a.date, datetime.date(2022, 6, 1))
        self.assertEqual([str(x) for x in a.latest_laws()],
                         ["Федеральный закон от 01.06.2022 № 7-ФЗ"])

    def test_an_added_part_and_a_new_title(self):
        a = self.amended["900"]
        self.assertEqual(a.title, "Пробное деяние в новой редакции")
        self.assertEqual([p.number for p in a.parts], ["1", "1.1", "3", "4"])
        self.assertEqual(a.parts[3].lines,
                         ["Деяние, предусмотренное частью третьей настоящей статьи, повлекшее "
                          "смерть человека"])
        self.assertEqual([s.punishment for s in a.parts[3].sanctions],
                         ["лишение свободы на срок от восьми до двенадцати лет"])
        # The note that added the part is no wording: the notes stay where they were.
        self.assertEqual(a.lines[-2:], ["Примечания. 1. Первое примечание.",
                                        "2. Второе примечание, не часть статьи."])

    def test_what_no_law_touched_stays_as_the_source_has_it(self):
        before, after = self.plain["900"], self.amended["900"]
        changed = {1}  # the sanction of ч. 1
        kept = [line for i, line in enumerate(before.lines) if i not in changed]
        self.assertEqual([line for line in after.lines if line in kept], kept)
        self.assertEqual(len(after.lines), len(before.lines) + 2)  # ч. 4 and its sanction
        self.assertEqual(codeconvert.render(self.amended["902"], "x", self.edition),
                         codeconvert.render(self.plain["902"], "x", self.edition))

    def test_a_new_article_and_a_repealed_one(self):
        self.assertNotIn("900.1", self.amended)
        a = self.amended["900.2"]
        self.assertEqual(a.title, "Новое пробное деяние")
        self.assertEqual([p.number for p in a.parts], ["1", "2"])
        self.assertEqual(a.date, datetime.date(2021, 3, 1))
        self.assertEqual(list(self.amended), ["900", "900.2", "902"])

    def test_the_comment_names_each_law_applied_and_where_it_was_checked(self):
        text = codeconvert.render(self.amended["900"], "data/source/structure.html",
                                  self.edition)
        self.assertEqual(field(text, "Дата"), "01.06.2022")
        self.assertIn("# Применён Федеральный закон от 01.03.2021 № 40-ФЗ: "
                      "data/amendments/2021-03-01-40-FZ.txt.\n"
                      "# Применён Федеральный закон от 01.06.2022 № 7-ФЗ: "
                      "data/amendments/2022-06-01-7-FZ.txt.\n", text)
        self.assertIn("# Сверено: пробная копия ст. 900.", text)
        new = codeconvert.render(self.amended["900.2"], "data/source/structure.html",
                                 self.edition)
        self.assertIn("Статьи нет в официальном тексте Кодекса", new)
        self.assertIn("data/amendments/2021-03-01-40-FZ.txt", new)


HEADER = "Закон: Федеральный закон от 01.03.2021 № 40-ФЗ\nИсточник: пробный текст\n"
NOTE = "(В редакции Федерального закона от 01.03.2021 № 40-ФЗ)"
SANCTION_1 = ("наказывается штрафом в размере до ста тысяч рублей, либо лишением свободы на "
              "срок до двух лет.")

# (row name, file name, text after the header): each is refused, naming the file.
BAD = [
    ("A paragraph to replace that the article does not have", "2021-03-01-40-FZ.txt",
     f"Статья: 900\nСверено: x\nЗаменить:\nнаказывается арестом.\nНа:\nновый абзац {NOTE}\n"),
    ("A paragraph to replace that the article has twice", "2021-03-01-40-FZ.txt",
     f"Статья: 900\nСверено: x\nПосле:\nа) группой лиц;\nДобавить:\n{SANCTION_1} {NOTE}\n"
     f"Заменить:\n{SANCTION_1}\nНа:\nнаказывается арестом. {NOTE}\n"),
    ("A file named after another law", "2021-03-01-41-FZ.txt",
     f"Статья: 900\nСверено: x\nЗаменить:\n{SANCTION_1}\nНа:\nнаказывается арестом. {NOTE}\n"),
    ("A change whose notes do not name the file's law", "2021-03-01-40-FZ.txt",
     f"Статья: 900\nСверено: x\nЗаменить:\n{SANCTION_1}\nНа:\nнаказывается арестом. "
     f"(В редакции Федерального закона от 05.06.2015 № 20-ФЗ)\n"),
    ("A change that does not say where it was checked", "2021-03-01-40-FZ.txt",
     f"Статья: 900\nЗаменить:\n{SANCTION_1}\nНа:\nнаказывается арестом. {NOTE}\n"),
    ("A replacement with nothing to replace", "2021-03-01-40-FZ.txt",
     f"Статья: 900\nСверено: x\nНа:\nнаказывается арестом. {NOTE}\n"),
    ("A new article under a number the Code has", "2021-03-01-40-FZ.txt",
     f"Новая статья: 902\nСверено: x\nНазвание: Другое\nТекст:\nДеяние -\n"
     f"наказывается арестом. {NOTE}\n"),
    ("An article the Code does not have", "2021-03-01-40-FZ.txt",
     f"Статья: 950\nСверено: x\nЗаменить:\n{SANCTION_1}\nНа:\nнаказывается арестом. {NOTE}\n"),
    ("A repealed article amended", "2021-03-01-40-FZ.txt",
     f"Статья: 901\nСверено: x\nНазвание: Снова {NOTE}\n"),
    ("A line outside any field", "2021-03-01-40-FZ.txt",
     f"Статья: 900\nСверено: x\nлишняя строка\n"),
]


class BadAmendmentTest(unittest.TestCase):
    def test_refused(self):
        for row, name, text in BAD:
            with self.subTest(row), tempfile.TemporaryDirectory() as folder:
                with open(os.path.join(folder, name), "w", encoding="utf-8") as f:
                    f.write(HEADER + "\n" + text)
                with self.assertRaises(codeconvert.ConversionError) as caught:
                    codeconvert.convert(FIXTURE, folder)
                self.assertIn(name, str(caught.exception))


# (row name, line, wording, notes)
NOTES = [
    ("Two notes at the end are both notes",
     "з) с оружием; (Дополнение пунктом - Федеральный закон от 21.07.2014 № 227-ФЗ) "
     "(В редакции Федерального закона от 08.08.2024 № 218-ФЗ)",
     "з) с оружием;",
     "(Дополнение пунктом - Федеральный закон от 21.07.2014 № 227-ФЗ) "
     "(В редакции Федерального закона от 08.08.2024 № 218-ФЗ)"),
    ("A parenthesis of the wording stays wording",
     'в) с использованием сетей (включая сеть "Интернет"), -',
     'в) с использованием сетей (включая сеть "Интернет"), -', ""),
    ("A law named in the wording is no note",
     'созданных в соответствии с Федеральным законом от 31 мая 1996 года № 61-ФЗ "Об обороне".',
     'созданных в соответствии с Федеральным законом от 31 мая 1996 года № 61-ФЗ "Об обороне".',
     ""),
    ("A line that is a note alone has no wording",
     "(Часть в редакции Федерального закона от 28.12.2024 № 514-ФЗ)", "",
     "(Часть в редакции Федерального закона от 28.12.2024 № 514-ФЗ)"),
    ("A repealed note keeps its label alone",
     "Примечание. (Утратило силу - Федеральный закон от 28.12.2024 № 510-ФЗ)", "Примечание.",
     "(Утратило силу - Федеральный закон от 28.12.2024 № 510-ФЗ)"),
]


class NoteTest(unittest.TestCase):
    def test_notes_are_taken_apart_from_the_wording(self):
        for row, line, wording, notes in NOTES:
            with self.subTest(row):
                p = amendments.Paragraph("x", line)
                self.assertEqual((p.text, p.note_text), (wording, notes))


class WriteAmendedTest(unittest.TestCase):
    def test_files_of_amended_articles_are_rewritten_and_newer_ones_kept(self):
        with tempfile.TemporaryDirectory() as out:
            # Later than the source's edition, earlier than the amendments: the converter's
            # wording is newer and replaces it. The repealed article's file goes.
            older = "Статья: 900\nНазвание: Старее поправок\nДата: 01.01.2021\n"
            newer = "Статья: 900.2\nНазвание: Новее поправок\nДата: 01.01.2030\n"
            repealed = "Статья: 900.1\nНазвание: Отменена\nДата: 01.01.1997\n"
            for name, text in [("900.txt", older), ("900.2.txt", newer),
                               ("900.1.txt", repealed)]:
                with open(os.path.join(out, name), "w", encoding="utf-8") as f:
                    f.write(text)
            log = io.StringIO()
            codeconvert.write(FIXTURE, out, log, amendment_folder=LAWS)
            self.assertEqual(sorted(os.listdir(out)), ["900.2.txt", "900.txt", "902.txt"])
            with open(os.path.join(out, "900.txt"), encoding="utf-8") as f:
                self.assertEqual(field(f.read(), "Дата"), "01.06.2022")
            with open(os.path.join(out, "900.2.txt"), encoding="utf-8") as f:
                self.assertEqual(f.read(), newer)
            self.assertIn("ст. 900.2 оставлена", log.getvalue())


if __name__ == "__main__":
    unittest.main()
