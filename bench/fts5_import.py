#!/usr/bin/env python3
"""The import contender: parses book XML files into one SQLite FTS5 table.

Each item (<p> element) becomes a row of its plain text, folded as a plain
search would want it (combining marks removed, alef forms made one), with its
book number and item number. Prints items, megabytes, seconds, items/s and
MB/s, like the import row of the library benchmark.

Usage: bench/fts5_import.py DATABASE BOOK.xml...
"""
import os
import sqlite3
import sys
import time
import unicodedata
import xml.etree.ElementTree as ElementTree

ALEFS = str.maketrans({"ٱ": "ا", "أ": "ا", "إ": "ا", "آ": "ا", "ى": "ي", "ة": "ه", "ـ": None})


def fold(text):
    kept = "".join(c for c in unicodedata.normalize("NFD", text) if not unicodedata.category(c).startswith("M"))
    return kept.translate(ALEFS)


def main(arguments):
    if len(arguments) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    database, files = arguments[0], arguments[1:]
    if os.path.exists(database):
        os.remove(database)
    connection = sqlite3.connect(database)
    connection.execute("CREATE VIRTUAL TABLE items USING fts5(text, bookId UNINDEXED, itemNo UNINDEXED)")
    started = time.perf_counter()
    items = 0
    size = 0
    with connection:
        for book, path in enumerate(files, start=1):
            size += os.path.getsize(path)
            rows = []
            item = 0
            for _, element in ElementTree.iterparse(path):
                if element.tag == "p":
                    rows.append((fold("".join(element.itertext())), book, item))
                    item += 1
                    element.clear()
            connection.executemany("INSERT INTO items (text, bookId, itemNo) VALUES (?, ?, ?)", rows)
            items += item
    seconds = time.perf_counter() - started
    connection.close()
    print(f"items={items} MB={size / 1e6:.1f} seconds={seconds:.2f} items_per_s={items / seconds:.0f} "
          f"MB_per_s={size / 1e6 / seconds:.2f}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
