#!/usr/bin/python3
# Writes the gas burner blocks into the sample's structure block library
# (data/disegni/cad/BlocchiStruttura.json) from the burner table of the
# sample ([BRUCIATORI RIELLO] in data/sample/commoninfo.sql): for every burner
# size n the two side-view blocks "GGn_LDX" and "GGn_LSX" (the burner body,
# LENCADBLOCK long by ALTEZZA high, with its flue outlet of DIAMFUMICAD at
# POSXFUMICAD along the body and YSCARICOFUMI up it), the two plan-view
# blocks "GGn_PDX" and "GGn_PSX" (the mounting plate of SPESSPIASTRA on the
# casing wall and the body across BASECADBLOCK, into the casing from the
# wall it is fixed to), and the base omega profile "OMEGABAS70" the burner
# stands on (70 by 70). Every block ends at its insertion point: the drawing
# puts the burner's end 200 mm before its section's end. Blocks of those
# names already in the library are replaced; the others stay.
#
#   tools/make-burner-blocks.py <data/sample/commoninfo.sql> <data/disegni/cad/BlocchiStruttura.json>
import json
import re
import sys

COLUMNS = ['IDBRUCIATORE', 'MODELLO', 'POTENZA', 'BASE', 'ALTEZZA', 'LUNGHEZZA', 'SCARICOFUMI', 'PESO',
           'MONOSTADIO', 'BISTADIO', 'MODULANTE', 'TAGLIABRUCIATORE', 'TELAIO', 'XSCARICOFUMI', 'YSCARICOFUMI',
           'BASX1', 'BASX2', 'LENCADBLOCK', 'SPESSPIASTRA', 'POSXFUMICAD', 'POSYFUMICAD', 'DIAMFUMICAD',
           'BASECADBLOCK', 'PDNOM', 'PORTNOM']
ROW = re.compile(r"^\((.*)\)[,;]\s*$")


def rect(x1, y1, x2, y2, layer='int'):
    return {'kind': 'rectangle', 'layer': layer, 'from': [x1, y1], 'to': [x2, y2]}


def side(name, b):
    length = b['LENCADBLOCK'] if b['LENCADBLOCK'] > 0 else b['ALTEZZA']
    r = b['DIAMFUMICAD'] / 2
    graphics = [rect(-length, 0, 0, b['ALTEZZA'])]
    if r > 0:
        graphics.append({'kind': 'circle', 'layer': 'int',
                         'centre': [-length + b['POSXFUMICAD'], min(b['YSCARICOFUMI'], b['ALTEZZA'] - r)],
                         'radius': r})
    return {'name': name, 'base': [0, 0], 'graphics': graphics}


def plan(name, b, up):
    length = b['LENCADBLOCK'] if b['LENCADBLOCK'] > 0 else b['ALTEZZA']
    s = 1 if up else -1
    plate, body = b['SPESSPIASTRA'], b['BASECADBLOCK']
    graphics = [rect(-length, 0, 0, s * plate), rect(-length, s * plate, 0, s * body)]
    return {'name': name, 'base': [0, 0], 'graphics': graphics}


def omega():
    points = [[0, 0], [70, 0], [70, 70], [55, 70], [55, 15], [15, 15], [15, 70], [0, 70]]
    return {'name': 'OMEGABAS70', 'base': [0, 0],
            'graphics': [{'kind': 'polyline', 'layer': 'OMEGA', 'points': points, 'closed': True}]}


def number(text):
    text = text.strip()
    return float(text) if re.fullmatch(r'-?[\d.]+', text) else text.strip("'")


def main(sql, library):
    text = open(sql, encoding='utf-8').read()
    start = text.index('INSERT INTO [BRUCIATORI RIELLO]')
    end = text.index(';', start)
    sizes = {}
    for line in text[start:end + 1].splitlines():
        m = ROW.match(line.strip())
        if not m:
            continue
        b = dict(zip(COLUMNS, [number(v) for v in m.group(1).split(',')]))
        n = int(b['TAGLIABRUCIATORE'])
        if n > 0 and n not in sizes:
            sizes[n] = b
    made = [omega()]
    for n, b in sorted(sizes.items()):
        made += [side('GG%d_LDX' % n, b), side('GG%d_LSX' % n, b),
                 plan('GG%d_PDX' % n, b, True), plan('GG%d_PSX' % n, b, False)]
    data = json.load(open(library, encoding='utf-8'))
    names = {b['name'].lower() for b in made}
    data['blocks'] = [b for b in data['blocks'] if b['name'].lower() not in names] + made
    with open(library, 'w', encoding='utf-8') as f:
        json.dump(data, f, indent=1)
        f.write('\n')


if __name__ == '__main__':
    main(sys.argv[1], sys.argv[2])
