#!/usr/bin/env python3
"""Checks the include rules of the source folders (see "Layout" in README.md).

    python3 tools/check-layout.py [TOP]

Reads every #include "..." of the program's sources under TOP (default: the
folder above this script) and fails, naming the file and the line, when
- a file outside app/ includes app/;
- base/ includes anything of ours outside base/ (base/window/ may include base/);
- a logic folder includes a window folder (logic goes into vesk_core, which
  holds no windows);
- folders include each other in a circle (the graph of folder to folder).
Tests, benchmarks and fuzz targets may include any folder; they are not read.
"""
import os
import re
import sys

TOP = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..'))
SOURCE_FOLDERS = ['base', 'lists', 'textutil', 'store', 'search', 'render', 'styles', 'app', 'cli']
# Window code: the window/ folder of a subsystem, the book window and its
# engine, and the shell's own windows.
WINDOW_FOLDERS = {'render/engine', 'render/view'}
# The folders of the programs' own main files, which put everything together.
PROGRAM_FOLDERS = {'app', 'cli'}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+/[^"]+)"')


def is_window(folder):
    return folder in WINDOW_FOLDERS or folder.split('/')[-1] == 'window'


def read_includes():
    """(file, line number, including folder, included path) of every include of another folder."""
    found = []
    for top in SOURCE_FOLDERS:
        for folder, _, files in os.walk(os.path.join(TOP, top)):
            here = os.path.relpath(folder, TOP)
            for name in sorted(files):
                if not name.endswith(('.h', '.cpp', '.y', '.l')):
                    continue
                path = os.path.join(here, name)
                with open(os.path.join(TOP, path), encoding='utf-8', errors='replace') as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if m and os.path.dirname(m.group(1)) != here:
                            found.append((path, number, here, m.group(1)))
    return found


def rule_failures(includes):
    failures = []
    for path, number, here, target in includes:
        to = os.path.dirname(target)
        where = '%s:%d: includes %s' % (path, number, target)
        if to.split('/')[0] == 'app' and here.split('/')[0] != 'app':
            failures.append(where + ' (only app/ includes app/)')
        if here == 'base':
            failures.append(where + ' (base/ includes nothing of ours)')
        elif here == 'base/window' and to != 'base':
            failures.append(where + ' (base/window/ includes base/ only)')
        if here not in PROGRAM_FOLDERS and not is_window(here) and is_window(to):
            failures.append(where + ' (a logic folder includes a window folder)')
    return failures


def circles(includes):
    """Folders that reach themselves again, with the includes that close each circle."""
    edges = {}
    for path, number, here, target in includes:
        edges.setdefault(here, {}).setdefault(os.path.dirname(target), []).append('%s:%d' % (path, number))
    # Tarjan's strongly connected components, iteratively.
    index, low, stack, on_stack, found = {}, {}, [], set(), []
    for start in sorted(edges):
        if start in index:
            continue
        work = [(start, iter(sorted(edges.get(start, {}))))]
        index[start] = low[start] = len(index)
        stack.append(start)
        on_stack.add(start)
        while work:
            node, children = work[-1]
            child = next(children, None)
            if child is not None:
                if child not in index:
                    index[child] = low[child] = len(index)
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(edges.get(child, {})))))
                elif child in on_stack:
                    low[node] = min(low[node], index[child])
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                part = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    part.append(member)
                    if member == node:
                        break
                if len(part) > 1:
                    members = set(part)
                    lines = ['%s -> %s (%s)' % (a, b, ', '.join(edges[a][b]))
                             for a in sorted(members) for b in sorted(edges.get(a, {})) if b in members]
                    found.append((sorted(part), lines))
    return found


def main():
    includes = read_includes()
    failures = rule_failures(includes)
    for members, lines in circles(includes):
        failures.append('folders include each other in a circle: ' + ' '.join(members) +
                        ''.join('\n    ' + line for line in lines))
    for failure in failures:
        print('FAIL: ' + failure)
    if failures:
        print('layout check: %d failure(s)' % len(failures))
        return 1
    print('layout check: all good')
    return 0


if __name__ == '__main__':
    sys.exit(main())
