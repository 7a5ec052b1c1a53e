#!/usr/bin/env python3
"""The word forms of a book and their stems, as the index analyses them.

Prints one line per distinct word: its count, its readings (the words the
index holds at its position) and its stem terms, tab-separated.

Usage: quran_words.py VESK BOOK.xml
"""
import json
import re
import subprocess
import sys
import xml.etree.ElementTree as ET
from collections import Counter

STEM_MARK = "\u5c3f"


def verses(path):
    root = ET.parse(path).getroot()
    for p in root.iter("p"):
        if p.get("class") != "ayah":
            continue
        text = "".join(p.itertext())
        for f in p.iter("lfootnote"):
            text = text.replace("".join(f.itertext()), " ")
        yield text


def analysed_words(vesk, text):
    """The tokens of the text grouped by position: [(word, readings, stems)]."""
    out = subprocess.run([vesk, "analyze", "--json", text], capture_output=True, text=True, check=True).stdout
    words = []
    for token in json.loads(out):
        if token["positionIncrement"] > 0 or not words:
            words.append((text[token["start"]:token["end"]], [], []))
        word = words[-1]
        (word[2] if token["text"].startswith(STEM_MARK) else word[1]).append(token["text"].lstrip(STEM_MARK))
    return words


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    vesk, book = sys.argv[1:]
    counts = Counter()
    batch = []
    for verse in verses(book):
        batch.extend(re.findall(r"\S+", verse))
    for start in range(0, len(batch), 4000):
        for word, readings, stems in analysed_words(vesk, " ".join(batch[start:start + 4000])):
            counts[(word, " ".join(readings), " ".join(stems))] += 1
    for (word, readings, stems), count in sorted(counts.items(), key=lambda kv: -kv[1]):
        print(f"{count}\t{word}\t{readings}\t{stems}")


if __name__ == "__main__":
    main()
