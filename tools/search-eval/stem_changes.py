#!/usr/bin/env python3
"""What a change of the stemmer joins: the words of a book whose stem
terms changed, each with the words that already had its new stem.

Reads two outputs of quran_words.py (before and after) and prints, per new
stem, the words that moved to it and the words that were there; a moved
word joining no other word is listed apart (it only changes its own term).

Usage: stem_changes.py BEFORE.tsv AFTER.tsv
"""
import sys
from collections import defaultdict


def load(path):
    words = {}
    for line in open(path, encoding="utf-8"):
        count, word, readings, stems = line.rstrip("\n").split("\t")
        words[word] = (int(count), readings, frozenset(stems.split()))
    return words


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    before, after = load(sys.argv[1]), load(sys.argv[2])
    members = defaultdict(list)
    for word, (count, readings, stems) in before.items():
        for stem in stems:
            members[stem].append((count, readings))
    joins = defaultdict(list)
    alone = []
    for word, (count, readings, stems) in after.items():
        old = before[word][2]
        for stem in stems - old:
            (joins[stem] if members.get(stem) else alone).append((count, readings, " ".join(sorted(old))))
    total = sum(c for s in joins.values() for c, _, _ in s)
    print(f"# {total} occurrences of {sum(len(s) for s in joins.values())} words joined {len(joins)} stems")
    for stem, moved in sorted(joins.items(), key=lambda kv: -sum(c for c, _, _ in kv[1])):
        there = sorted(members[stem], reverse=True)[:4]
        print(f"{stem}\t+ {' '.join(f'{r}({c}, was {o})' for c, r, o in sorted(moved, reverse=True)[:6])}"
              f"\t= {' '.join(f'{r}({c})' for c, r in there)}")
    print(f"# {len(alone)} words changed only their own stem")
    for count, readings, old in sorted(alone, reverse=True):
        print(f"{readings}({count}, was {old})")


if __name__ == "__main__":
    main()
