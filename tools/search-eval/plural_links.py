#!/usr/bin/env python3
"""Candidate links from plurals and duals to their singulars, made from the
stems of a book's words (the output of quran_words.py): a stem that fits a
plural pattern is linked to the stem the pattern gives back, when the book
has that stem too. The candidates are reviewed by hand before they go into
search/ArabicLemmaLinks.cpp (patterns like فعال are singulars too: كتاب).

Usage: plural_links.py WORDS.tsv
"""
import sys
from collections import Counter

L = "[^ا]"


def singulars(s):
    """(pattern, singular) candidates for a stem s (letters folded)."""
    n = len(s)
    out = []
    if n == 4 and s[2] == "و":
        out.append(("فعول", s[:2] + s[3]))
    if n == 4 and s[2] == "ا":
        out.append(("فعال", s[:2] + s[3]))
    if n == 5 and s[0] == "ا" and s[3] == "ا":
        out.append(("افعال", s[1:3] + s[4]))
    if n == 5 and s[0] == "م" and s[2] == "ا":
        out.append(("مفاعل", "م" + s[1] + s[3:]))
    if n == 4 and s[0] == "ا":
        out.append(("افعل", s[1:]))
    if n == 5 and s[2] == "ا" and s[3] == "ی":
        out.append(("فعائل", s[:2] + "ی" + s[4] + "ه"))
    if n == 5 and s[1] == "و" and s[2] == "ا":
        out.append(("فواعل", s[0] + "ا" + s[3:] + "ه"))
    if n == 5 and s[3] == "ا" and s.endswith("ن"):
        out.append(("فعلان", s[:2] + "ا" + s[2]))
    if n >= 5 and s.endswith("اء"):
        root = s[:-2]
        if root.startswith("ا") and len(root) == 4:
            out.append(("افعلاء", root[1:3] + "ی"))
        if len(root) == 3:
            out.append(("فعلاء", root[:2] + "ی" + root[2]))
    if n == 3:
        out.append(("فعل", s[:2] + "و" + s[2]))
        out.append(("فعل", s[:2] + "ی" + s[2]))
    if n == 4 and s[2] == "ا" and s.endswith("ی"):
        out.append(("فعالی", s[:2] + "ی" + s[3:]))
    if n == 4 and s[2] == "ا":
        out.append(("فعال", s[:2] + "ی" + s[3]))
    if s.endswith("ات"):
        out.append(("ات", s[:-2] + "ه"))
    for dual in ("تان", "تین", "ت"):
        if s.endswith(dual) and len(s) - len(dual) >= 2:
            out.append(("مثنی", s[:-len(dual)] + "ه"))
    for ending in ("ان", "ین"):
        if s.endswith(ending) and len(s) - len(ending) >= 3:
            out.append(("مثنی", s[:-len(ending)]))
    if s.endswith("و") and n >= 4:
        out.append(("ات", s[:-1] + "ء"))
    # The hamza after an alef takes the seat of its case before a pronoun
    # (آباؤهم آبائهم: اباو ابای, of آباء).
    if n >= 3 and s[-2] == "ا" and s[-1] in "وی":
        out.append(("همزه", s[:-1] + "ء"))
    return out


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    stems = Counter()
    for line in open(sys.argv[1], encoding="utf-8"):
        count, _, _, terms = line.rstrip("\n").split("\t")
        for stem in terms.split():
            stems[stem] += int(count)
    for stem, count in sorted(stems.items(), key=lambda kv: -kv[1]):
        for pattern, singular in singulars(stem):
            if singular != stem and singular in stems:
                print(f"{stem}\t{singular}\t{pattern}\t{count}\t{stems[singular]}")


if __name__ == "__main__":
    main()
