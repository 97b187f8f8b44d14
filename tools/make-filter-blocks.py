#!/usr/bin/python3
# Writes the filter cell blocks into the sample's structure block library
# (data/disegni/cad/BlocchiStruttura.json) from the filter catalogue of the
# sample (INFOFILTRI in data/sample/macchine.sql): for every block name the
# side block ("_L", the cell's depth by its height) and the plan block ("_P",
# its depth by its width), and the same for the turned name the drawing
# gives a half cell laid across ("FP287X592X48" -> "FP592x287X48"), whose
# height and width are exchanged. Blocks of those names already in the
# library are replaced; the others stay.
#
#   tools/make-filter-blocks.py <data/sample/macchine.sql> <data/disegni/cad/BlocchiStruttura.json>
import json
import re
import sys

ROW = re.compile(r"\((\d+), (\d+), (\d+), (\d+), (\d+), (\d+), (-?\d+), \d+, [\d.]+, '[^']*', '([^']*)'")


def turned(name):
    at = name.find('X')
    if at < 0:
        return None
    start = max(0, at - 3)

    def number(text):
        m = re.match(r'\d*', text)
        return int(m.group(0)) if m.group(0) else 0
    return '%s%dx%d%s' % (name[:start], number(name[at + 1:]), number(name[start:at]), name[at + 4:])


def block(name, depth, size):
    return {'name': name, 'base': [0, 0],
            'graphics': [{'kind': 'rectangle', 'layer': 'int', 'from': [0, 0], 'to': [depth, size]},
                         {'kind': 'line', 'layer': 'int', 'from': [0, 0], 'to': [depth, size]}]}


def main(sql, library):
    text = open(sql, encoding='utf-8').read()
    start = text.index('INSERT INTO INFOFILTRI')
    cells = {}
    for m in ROW.finditer(text, start):
        a, b, c, name = int(m.group(4)), int(m.group(5)), int(m.group(6)), m.group(8)
        if name and name not in cells:
            cells[name] = (a, b, c)
    # Block names are told apart without regard to case: a square cell's
    # turned name is its own.
    made = []
    known = {name.lower() for name in cells}
    for name, (a, b, c) in cells.items():
        made += [block(name + '_L', c, a), block(name + '_P', c, b)]
        t = turned(name)
        if t and t.lower() not in known:
            known.add(t.lower())
            made += [block(t + '_L', c, b), block(t + '_P', c, a)]
    data = json.load(open(library, encoding='utf-8'))
    names = {b['name'].lower() for b in made}
    data['blocks'] = [b for b in data['blocks'] if b['name'].lower() not in names] + made
    with open(library, 'w', encoding='utf-8') as f:
        json.dump(data, f, indent=1)
        f.write('\n')


if __name__ == '__main__':
    main(sys.argv[1], sys.argv[2])
