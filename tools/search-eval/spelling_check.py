#!/usr/bin/env python3
"""Checks the plain readings of Uthmani spelling against a model of the
rules written apart from the program: for every word form of the book, the
full reading the model gives (letters folded as the index folds them) must
be one of the readings the index holds for the word. Prints the forms where
the two disagree, most frequent first.

Usage: spelling_check.py WORDS.tsv   (the output of quran_words.py)
"""
import re
import sys
from collections import Counter

HARAKAT = "\u064b-\u0652"
VOWEL_KASRA = "\u0650\u064d\u0656"
VOWEL_DAMMA = "\u064f\u064c\u065e"
OTHER_MARKS = re.compile("[\u0610-\u061a\u064b-\u065f\u06d6-\u06ed\u0670\u0640]")
FOLD = str.maketrans({"أ": "ا", "إ": "ا", "آ": "ا", "ٱ": "ا", "ؤ": "و", "ئ": "ی", "ى": "ی", "ي": "ی",
                      "ة": "ه", "ك": "ک"})


def full_reading(word):
    w = word
    # The article's one lam for two before ي, a superscript alef, a tatweel or ذا.
    w = re.sub("ٱل(?=\u064e?\u0651\u064e?(?:[يىۦ]|\u0670|ـ|ذَا))", "ٱلل", w)
    # Small waw and yeh after the pronoun ه only lengthen it.
    w = re.sub("(ه[" + HARAKAT + "]*)[\u06e5\u06e6]", r"\1", w)
    w = w.replace("\u06e5", "و").replace("\u06e6", "ي").replace("\u06e7", "ي")
    # Hamza and fatha before an alef: an alef madda; before an alef with a
    # vowel of its own, the question's hamza (ءَأَنتُمۡ أأنتم); before a
    # tanween's alef, a hamza (سُوٓءَۢا سوءا).
    w = re.sub("ءَ(?=[اأ][\u064b-\u0652])", "أ", w)
    w = re.sub("ءَا", "آ", w)
    # Superscript alef directly on waw: the waw is the alef's seat (no second
    # alef before a written one); on a final alef maksura nothing; on one
    # inside the word an alef.
    w = re.sub("و\u0670(?=ا)", "", w)
    w = re.sub("و\u0670", "ا", w)
    w = re.sub("ى\u0670(?=[\u0653\u064b-\u0652\u06d6-\u06ed]*$)", "ى", w)
    w = re.sub("ى\u0670", "ا", w)
    # A tatweel carrying a hamza: its seat by the vowels about it.
    def tatweel_hamza(m):
        before, marks = w[:m.start(2) - 1], m.group(2)
        after = w[m.end():m.end() + 1]
        if re.search("[يى][\u0652\u06e1\u0653\u0651" + HARAKAT + "]*$", before) and "\u0670" not in marks:
            return m.group(1) + "ئ"
        if "\u0670" in marks or ("\u064e" in marks and after == "ا"):
            return m.group(1) + "آ" + ("\u0000" if after == "ا" and "\u0670" not in marks else "")
        if re.search("[" + VOWEL_KASRA + "]", marks) or re.search("[" + VOWEL_KASRA + "][\u0653]*$", before) or re.search("[يى][\u0652\u06e1\u0653\u0651" + HARAKAT + "]*$", before):
            return m.group(1) + "ئ"
        if re.search("[" + VOWEL_DAMMA + "]", marks) or re.search("[" + VOWEL_DAMMA + "][\u0653]*$", before):
            return m.group(1) + "ؤ"
        return m.group(1) + "أ" + ("\u0000" if after == "ا" else "")
    w = re.sub("(^|.)ـ([" + HARAKAT + "\u0654\u0670\u0653]*\u0654[" + HARAKAT + "\u0670\u0653]*)", tatweel_hamza, w)
    # A hamza on the line inside the word, after a letter and before one.
    def medial(m):
        before, marks = m.group(1), m.group(2)
        if re.search("[" + VOWEL_KASRA + "]", marks) or re.search("[" + VOWEL_KASRA + "][\u0653]*$", before):
            return before + "ئ" + marks
        if re.search("[" + VOWEL_DAMMA + "]", marks) or re.search("[" + VOWEL_DAMMA + "][\u0653]*$", before):
            return before + "ؤ" + marks
        return m.group(0)
    w = re.sub("(?<=[\u0621-\u064a\u0671])([" + HARAKAT + "\u06e1\u0653\u0670]*)ء([" + HARAKAT + "\u06e1]*)(?=[\u0621-\u064a])",
               lambda m: medial(m), w)
    w = w.replace("\u0670", "ا")
    # A madda or a hamza on alef takes the alef written after it (بِـَٔايَٰتِ بآيات, شَيۡـٔٗا شيئا but خَطَـٔٗا خطأ).
    w = re.sub("\u0000ا", "", w).replace("\u0000", "")
    return OTHER_MARKS.sub("", w).translate(FOLD)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    disagreements = Counter()
    forms = 0
    for line in open(sys.argv[1], encoding="utf-8"):
        count, word, readings, _ = line.rstrip("\n").split("\t")
        forms += 1
        model = full_reading(word)
        if model and model not in readings.split():
            disagreements[(word, model, readings)] += int(count)
    print(f"# {len(disagreements)} of {forms} word forms disagree "
          f"({sum(disagreements.values())} occurrences): form, model, index readings")
    for (word, model, readings), count in disagreements.most_common():
        print(f"{count}\t{word}\t{model}\t{readings}")


if __name__ == "__main__":
    main()
