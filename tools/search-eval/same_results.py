#!/usr/bin/env python3
"""Checks that two builds of vesk give the same search results.

Makes a list of queries from the words of the sample books (frequent, middling
and rare words of each book, word pairs, phrases, prefixes, fuzzy and
required/prohibited queries), runs each through both programs in four modes
(word forms and exact, over Title,Text and over Title,Text,Footnote) with
`vesk search --json --limit 1000`, and prints the queries whose output differs.
Exit code 1 when any differs.

    same_results.py [--fuzzy] BOOKS_DIR VESK_A LIBRARY_A VESK_B LIBRARY_B

--fuzzy searches fuzzy terms only instead: words of every length from each
book, each at several similarities.

BOOKS_DIR holds the sample's book files (build/share/vesk-library/sample/books);
each program searches its own library (an index of its own analysis version).
"""
import collections
import concurrent.futures
import html
import json
import pathlib
import random
import re
import subprocess
import sys

MODES = [[], ['--exact'], ['--fields', 'Title,Text,Footnote'], ['--fields', 'Title,Text,Footnote', '--exact']]


def book_texts(books):
    """The text of each book file, without its markup."""
    for path in sorted(pathlib.Path(books).glob('*.xml')):
        yield html.unescape(re.sub(r'<[^>]+>', ' ', path.read_text(encoding='utf-8')))


def queries(books):
    random.seed(29)
    found = []
    for text in book_texts(books):
        words = [w for w in re.findall(r'\w+', text) if not w.isdigit() and len(w) > 1]
        counts = collections.Counter(w.lower() if w.isascii() else w for w in words)
        common = [w for w, _ in counts.most_common(300)]
        middling = [w for w, c in counts.items() if 4 <= c <= 60]
        rare = [w for w, c in counts.items() if c <= 3]
        found += random.sample(common, 15) + random.sample(middling, 25) + random.sample(rare, 15)
        lines = [line.split() for line in text.split('\n') if len(line.split()) > 4]
        for _ in range(8):
            line = random.choice(lines)
            i = random.randrange(len(line) - 2)
            found += [line[i] + ' ' + line[i + 1], '"' + line[i] + ' ' + line[i + 1] + '"']
        found += [w[:4] + '*' for w in random.sample(middling, 4) if len(w) > 4]
        found += [w + '~' for w in random.sample(middling, 2)]
        a, b = random.sample(common[:40], 2)
        found.append('+' + a + ' -' + b)
    found = [re.sub(r'[\[\](){}:^!&|\\/]', '', q) for q in found]
    return [q for q in found if q.strip('"* ~+-')]


def fuzzy_queries(books):
    random.seed(29)
    found = []
    for text in book_texts(books):
        words = sorted({w for w in re.findall(r'\w+', text) if not w.isdigit()})
        for word in random.sample(words, min(40, len(words))):
            found += [f'{word}~{similarity}' for similarity in ('0.3', '0.5', '0.6', '0.75', '0.85')]
    return found


def search(vesk, library, query, mode):
    run = subprocess.run([vesk, '--data', library, 'search', '--json', '--limit', '1000'] + mode + ['--', query],
                         capture_output=True, text=True)
    return run.returncode, run.stdout


def main():
    fuzzy = sys.argv[1:2] == ['--fuzzy']
    arguments = sys.argv[2:] if fuzzy else sys.argv[1:]
    if len(arguments) != 5:
        sys.exit(__doc__)
    books, vesk_a, library_a, vesk_b, library_b = arguments
    jobs = [(q, m) for q in (fuzzy_queries(books) if fuzzy else queries(books)) for m in MODES]
    with concurrent.futures.ThreadPoolExecutor(4) as pool:
        a = list(pool.map(lambda job: search(vesk_a, library_a, *job), jobs))
        b = list(pool.map(lambda job: search(vesk_b, library_b, *job), jobs))
    differing = [job for job, x, y in zip(jobs, a, b) if x != y]
    for query, mode in differing:
        print('differs:', query, ' '.join(mode))
    print(f'{len(jobs) - len(differing)} of {len(jobs)} searches the same')
    return 1 if differing else 0


if __name__ == '__main__':
    sys.exit(main())
