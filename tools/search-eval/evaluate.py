#!/usr/bin/env python3
"""Recall and precision of `vesk search` on the sample Quran, per concept.

For every concept of concepts.tsv the Arabic query is searched in the Text
field of the Arabic Quran book (word forms, and --exact), and its hits are
compared with two references made here, independently of the program:
- T: the verses whose English translation (the book's footnotes) names the
  concept;
- F: the verses whose Arabic holds one of the judged forms of the word.
Columns: hits; recall of T; recall of F; precision (hits holding a form).
Exact mode's precision counts the hits that hold the typed word itself
(behind the particles و ف ب ل ك and the article, which plain text joins).

Usage: evaluate.py VESK LIBRARY BOOK.xml [concepts.tsv]
  VESK     the vesk command (build/bin/vesk)
  LIBRARY  a library folder holding the sample library, indexed
  BOOK.xml the Arabic Quran book file (build/share/vesk-library/sample/books/quran-ar.xml)
"""
import json
import re
import subprocess
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

from spelling_check import full_reading

# Letters folded as a reader compares them: the alef forms, the hamza seats
# on waw and yeh, alef maksura and teh marbuta. The hamza on the line stays
# a letter (ماء is not ما).
FOLD = str.maketrans({"ٱ": "ا", "أ": "ا", "إ": "ا", "آ": "ا", "ؤ": "و", "ئ": "ي", "ى": "ي", "ة": "ه",
                      "ك": "ك", "ی": "ي", "ک": "ك"})
MARKS = re.compile("[\u0610-\u061a\u064b-\u0653\u0655-\u065f\u06d6-\u06e4\u06e8-\u06ed\u0640]")
# The vocative and ها are joined in the full reading (ياموسي); a lone ي
# before a form would count the verbs of its root (يرسل, ينبئكم).
PREFIX = "(?:[وف])?(?:يا|ها)?(?:[بلك])?(?:ال|ل)?"
SUFFIX = "(?:ه|ها|هم|هما|هن|ك|كم|كما|كن|نا|ي|ني|ا)?"
PRONOUN = "(?:ه|ها|هم|هما|هن|ك|كم|كما|كن|نا|ي|ني)"
# A hamza after an alef sits on waw or yeh by its case before a pronoun
# (نسائهم آباؤهم): the word is still the one in اء. Not before a ة
# (مائة "hundred" is no ماء).
HAMZA_SEAT = re.compile("([اآ][\u0653\u064b-\u0652]*)[ئؤ](?![\u064b-\u0652]*ة)")


def readings(word):
    """The plain readings of an Uthmani word: superscript alef and small
    waw/yeh dropped, or read as the letters they stand for."""
    seated = HAMZA_SEAT.sub("\\1ء", word)
    return seat_readings(word) | (seat_readings(seated) if seated != word else set())


def seat_readings(word):
    word = word.replace("\u0654", "ء")
    dropped = MARKS.sub("", re.sub("[\u0670\u06e5\u06e6\u06e7]", "", word)).translate(FOLD)
    full = MARKS.sub("", word.replace("\u0670", "ا").replace("\u06e5", "و")
                     .replace("\u06e6", "ي").replace("\u06e7", "ي")).translate(FOLD)
    # Plain spelling writes a long a on waw or yeh, and a hamza before an
    # alef, as an alef (ٱلصَّلَوٰةَ الصلاة, ءَادَمَ آدم).
    plain = re.sub("[وي]\u0670", "ا", word.replace("ى\u0670", "ى"))
    plain = MARKS.sub("", plain.replace("\u0670", "ا")).translate(FOLD).replace("ءا", "ا")
    # The seats of hamza, the article's one lam and the rest, by the model
    # of spelling_check.py.
    modern = full_reading(word).replace("ی", "ي").replace("ک", "ك")
    return {dropped, full, plain, dropped.replace("ءا", "ا"), modern}


def verse_words(text):
    words = set()
    for word in re.findall(r"[\u0600-\u06ff]+", text):
        words |= readings(word)
    return words


def load_book(path):
    """Items in book order (their index is the index's item number), and
    each item's English footnote."""
    root = ET.parse(path).getroot()
    notes = {n.get("noteId"): "".join(n.itertext()) for n in root.iter("footnote")}
    items = []
    for section in root.iter("section"):
        if section.find("p") is None:
            continue
        for p in section.iter("p"):
            arabic = "".join(t for t in p.itertext())
            note_ids = [f.get("noteId") for f in p.iter("lfootnote")]
            english = " ".join(notes.get(i, "") for i in note_ids)
            for f in p.iter("lfootnote"):
                arabic = arabic.replace("".join(f.itertext()), " ")
            items.append({"ayah": p.get("class") == "ayah", "words": verse_words(arabic), "english": english})
    return root.find("book").get("title"), items


def search(vesk, library, query, exact):
    args = [vesk, "--data", library, "search", "--json", "--fields", "Text", "--limit", "1000", query]
    if exact:
        args.insert(5, "--exact")
    out = subprocess.run(args, capture_output=True, text=True, check=True).stdout
    return json.loads(out)["hits"]


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    vesk, library, book = sys.argv[1:4]
    concepts_file = Path(sys.argv[4] if len(sys.argv) > 4 else Path(__file__).with_name("concepts.tsv"))
    title, items = load_book(book)
    rows = []
    for line in concepts_file.read_text(encoding="utf-8").splitlines():
        if not line.strip() or line.startswith("#"):
            continue
        group, query, english, forms = line.split("\t")
        form = form_pattern(forms)
        named = re.compile(rf"\b(?:{english})\b", re.IGNORECASE)
        typed = {w for q in query.split() for w in readings(q)}
        exact_word = re.compile(f"^{PREFIX}(?:{'|'.join(sorted(typed))})$")
        ref_t = {i for i, it in enumerate(items) if it["ayah"] and named.search(it["english"])}
        ref_f = {i for i, it in enumerate(items) if it["ayah"] and any(form.match(w) for w in it["words"])}
        row = [group, query, len(ref_t), len(ref_f)]
        for exact in (False, True):
            hits = {h["itemNo"] for h in search(vesk, library, query, exact) if h["book"] == title}
            good = form if not exact else exact_word
            holding = {i for i in hits if any(good.match(w) for w in items[i]["words"])}
            row += [len(hits), ratio(hits & ref_t, ref_t), ratio(hits & ref_f, ref_f), ratio(holding, hits)]
        rows.append(row)
    print_table(rows)


def form_pattern(forms):
    """The judged forms behind the particles and before the pronouns; a form
    in ة (folded ه) also with its ت before a pronoun (صلاتهم)."""
    open_ta = "|".join(f[:-1] + "ت" for f in forms.split("|") if f.endswith("ه"))
    before_pronoun = f"|^{PREFIX}(?:{open_ta}){PRONOUN}$" if open_ta else ""
    return re.compile(f"^{PREFIX}(?:{forms}){SUFFIX}${before_pronoun}")


def ratio(part, whole):
    return (len(part), len(whole))


def pct(r):
    return "-" if r[1] == 0 else f"{100.0 * r[0] / r[1]:.0f}"


def print_table(rows):
    print("| group | query | T | F | hits | R(T) % | R(F) % | P % | exact hits | R(T) % | R(F) % | P % |")
    print("|---|---|---|---|---|---|---|---|---|---|---|---|")
    for r in rows:
        cells = r[:5] + [pct(r[5]), pct(r[6]), pct(r[7]), r[8], pct(r[9]), pct(r[10]), pct(r[11])]
        print("| " + " | ".join(str(c) for c in cells) + " |")
    groups = sorted({r[0] for r in rows})
    for name, part in [(g, [r for r in rows if r[0] == g]) for g in groups] + [("all", rows)]:
        totals = [(sum(r[col][0] for r in part), sum(r[col][1] for r in part)) for col in (5, 6, 7, 9, 10, 11)]
        print(f"| {name} | {len(part)} concepts | | | | {pct(totals[0])} | {pct(totals[1])} | {pct(totals[2])} | "
              f"| {pct(totals[3])} | {pct(totals[4])} | {pct(totals[5])} |")


if __name__ == "__main__":
    main()
