# SPDX-License-Identifier: GPL-3.0-or-later
"""A sanction paragraph of the Code split into one sanction per kind of punishment.

"наказывается штрафом ..., либо принудительными работами на срок до пяти лет, либо
лишением свободы на тот же срок со штрафом ... либо без такового" is a list of main
punishments joined by "либо" or "или"; a main punishment may carry additional ones
joined by "с" / "со" (and "и с"), each perhaps followed by "либо без такового" or "или
без такового", which leaves it to the court. Every punishment becomes one sanction:
its kind as named in sankc_type.txt, its condition, and its own words with the kind
turned from the instrumental case into the nominative ("лишением свободы на срок до
двух лет" is "лишение свободы на срок до двух лет"). An additional punishment never
stays inside the text of its main one, so the term of imprisonment stands alone and
the severity rule reads that term only.
"""

import re


class SanctionError(Exception):
    pass


class Sanction:
    def __init__(self, kind, condition, punishment, comment=""):
        self.kind = kind
        self.condition = condition
        self.punishment = punishment
        self.comment = comment  # why the words differ from the Code's, if they do

    def __eq__(self, other):
        return (self.kind, self.condition, self.punishment) == (
            other.kind, other.condition, other.punishment)

    def __repr__(self):
        return f"Sanction({self.kind!r}, {self.condition!r}, {self.punishment!r})"


# Each kind of punishment as the Code names it in a sanction (instrumental case), in
# the nominative, in the dative (for "дополнительное к ..."), and its name in
# sankc_type.txt. Longer names first: "пожизненным лишением свободы" holds
# "лишением свободы".
KINDS = [
    ("пожизненным лишением свободы", "пожизненное лишение свободы",
     "пожизненному лишению свободы", "пожизненное лишение свободы"),
    ("смертной казнью", "смертная казнь", "смертной казни", "смертная казнь"),
    ("лишением свободы", "лишение свободы", "лишению свободы",
     "лишение свободы на определенный срок"),
    ("лишением права", "лишение права", "лишению права",
     "лишение права занимать определенные должности или заниматься определенной деятельностью"),
    ("штрафом", "штраф", "штрафу", "штраф"),
    ("обязательными работами", "обязательные работы", "обязательным работам",
     "обязательные работы"),
    ("исправительными работами", "исправительные работы", "исправительным работам",
     "исправительные работы"),
    ("ограничением по военной службе", "ограничение по военной службе",
     "ограничению по военной службе", "ограничение по военной службе"),
    ("ограничением свободы", "ограничение свободы", "ограничению свободы",
     "ограничение свободы"),
    ("принудительными работами", "принудительные работы", "принудительным работам",
     "принудительные работы"),
    ("арестом", "арест", "аресту", "арест"),
    ("содержанием в дисциплинарной воинской части", "содержание в дисциплинарной воинской части",
     "содержанию в дисциплинарной воинской части", "содержание в дисциплинарной воинской части"),
]
_BY_INSTRUMENTAL = {k[0]: k for k in KINDS}

_KIND = re.compile(r"(?<![а-яё])(" + "|".join(re.escape(k[0]) for k in KINDS) + r")(?![а-яё])")
_OPENING = re.compile(r"^наказыва(?:ется|ются)\s+")
# What stands between two punishments: another main one, or an additional one.
# Each word of a join stands alone: the "и" that ends "взятки" joins nothing.
_MAIN_JOIN = re.compile(r"(?:,\s*)?(?<![а-яё])(?:либо|или)\s+$")
_ADDITIONAL_JOIN = re.compile(r"(?:,\s*)?(?:(?<![а-яё])(?:и|а также)\s+)?(?<![а-яё])(?:с|со)\s+$")
_WITHOUT = re.compile(r"\s*,?\s+(либо|или)\s+без\s+такового$")
_SAME_TERM = re.compile(r"\bна тот же срок\b")
_TERM = re.compile(r"\bна срок\b.*$")


def is_sanction(text):
    return _OPENING.match(text) is not None


def _nominative(instrumental_text):
    for instrumental, nominative, _, _ in KINDS:
        if instrumental_text.startswith(instrumental):
            return nominative + instrumental_text[len(instrumental):]
    raise SanctionError(f"нет вида наказания в начале «{instrumental_text}»")


def split(text):
    """The sanctions of one paragraph "наказывается ...", in the Code's order: each main
    punishment followed by its additional ones."""
    opening = _OPENING.match(text)
    if not opening:
        raise SanctionError(f"санкция начинается не со слова «наказывается»: «{text}»")
    body = text[opening.end():].rstrip()
    if body.endswith("."):
        body = body[:-1].rstrip()

    # Every named kind, and the words that join it to the one before.
    found = list(_KIND.finditer(body))
    if not found or found[0].start() != 0:
        raise SanctionError(f"санкция начинается не с вида наказания: «{body}»")
    pieces = []  # (is_main, words of the punishment, instrumental)
    for i, m in enumerate(found):
        end = found[i + 1].start() if i + 1 < len(found) else len(body)
        words = body[m.start():end]
        if i + 1 < len(found):
            join = _MAIN_JOIN.search(words)
            next_main = join is not None
            if not join:
                join = _ADDITIONAL_JOIN.search(words)
            if not join:
                raise SanctionError(
                    f"непонятно, как «{found[i + 1].group(1)}» связано с предыдущим: «{words}»")
            words = words[:join.start()]
            joins_next = "main" if next_main else "additional"
        else:
            joins_next = None
        pieces.append([m.group(1), words.strip().rstrip(","), joins_next])

    # Group: a main punishment and the additional ones after it.
    groups = []
    is_main = True
    for instrumental, words, joins_next in pieces:
        if is_main:
            groups.append((instrumental, words, []))
        else:
            groups[-1][2].append((instrumental, words))
        is_main = joins_next == "main"

    several_mains = len(groups) > 1
    out = []
    previous_term = None
    for instrumental, words, additional in groups:
        main_kind = _BY_INSTRUMENTAL[instrumental]
        comment = ""
        if _SAME_TERM.search(words):
            if previous_term is None:
                raise SanctionError(f"«на тот же срок» без срока перед ним: «{words}»")
            resolved = _SAME_TERM.sub(previous_term, words)
            comment = f'Кодекс: "{words}", то есть {previous_term}; срок назван словами'
            comment += (", чтобы по нему определялась тяжесть." if main_kind[0] == "лишением свободы"
                        else ".")
            words = resolved
        term = _TERM.search(words)
        previous_term = term.group(0) if term else None
        out.append(Sanction(main_kind[3], "основное", _nominative(words), comment))
        for extra_instrumental, extra_words in additional:
            kind = _BY_INSTRUMENTAL[extra_instrumental]
            condition = "дополнительное"
            if several_mains:
                condition += " к " + main_kind[2]
            without = _WITHOUT.search(extra_words)
            if without:
                condition += f", {without.group(1)} без такового"
                extra_words = extra_words[:without.start()]
            extra_comment = ""
            if _SAME_TERM.search(extra_words):
                if previous_term is None:
                    raise SanctionError(f"«на тот же срок» без срока перед ним: «{extra_words}»")
                extra_comment = (f'Кодекс: "{extra_words}", то есть {previous_term}, срок '
                                 f"основного наказания.")
                extra_words = _SAME_TERM.sub(previous_term, extra_words)
            out.append(Sanction(kind[3], condition, _nominative(extra_words), extra_comment))
    return out
