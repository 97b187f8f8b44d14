#!/usr/bin/python3
# Writes the JSON sources of the sample's section block libraries
# (data/disegni/cad/GR<size>.json, one per size key of the catalogue lines) and
# of the closing and opening pieces of the layout drawing (chiudevuotosm,
# apreSM). The layout drawing is drawn at 1:10: one drawing unit is 10 mm.
#
#   tools/make-section-blocks.py <data/disegni/cad>
#
# A side block is the section's outline (layer SEZIONI) as long as its
# position chain (POSQUOTE) and as high as the size's casing, standing on two
# feet (layer PIEDINI); its plan block ("_P") is as deep as the casing is
# wide, its front block ("_F") as wide as that and as high as the side block.
import json
import os
import sys

# Size key: casing height and width (mm) of the compact lines' sizes.
SIZES = {1: (400, 600), 2: (450, 700), 3: (550, 800), 4: (650, 900), 5: (750, 1050), 6: (900, 1200),
         7: (1050, 1450), 8: (1200, 1700)}
PANELS = 70  # the casing over the air way, mm

# Block name: length in drawing units.
PRADEL = {'PRA_SFC5': 45, 'PRA_SFT5': 55, 'PRA_VEN5': 90, 'PRA_PLE5': 50, 'PRA_BF5': 40, 'PRA_BC5': 40,
          'PRA_BEL5': 35, 'PRA_1S5': 60, 'PRA_2S5': 80, 'PRA_3S5': 100, 'PRA_SUDV5': 70, 'PRA_SUD5': 70,
          'PRA_SXS5': 60, 'PRA_CUS5': 60}
KORVIN = {n: 60 for n in ('sintetico', 'floscia', 'Vent1A', 'vuota500', 'battFredda', 'battCalda', 'battElettrica',
                          '1serr', '2serr', '3serr', 'RecStatico', 'silenziatore', 'custom')}
# The Brenvik Duo's blocks (series 8), supply and return side by side: the
# outline of each section kind as long as its position chain.
DUO = {'BRD_SFC': 30, 'BRD_SFT': 60, 'BRD_VEN': 80, 'BRD_PLE': 50, 'BRD_BF': 45, 'BRD_BC': 45, 'BRD_BEL': 35,
       'BRD_1S': 50, 'BRD_2S': 70, 'BRD_3S': 90, 'BRD_RR': 55, 'BRD_SXS': 100, 'BRD_CUS': 60}
# The joint a Pradel block reaches over beyond its section's start: none,
# the blocks of the layout drawing are as long as their sections and abut.
PRADEL_JOINT = 0.0
# The upright variants of the Korvin's fans and heating coils.
KORVIN_V = ('Vent1A', 'battCalda')


def rect(x0, y0, x1, y1, layer):
    return {'kind': 'rectangle', 'from': [x0, y0], 'to': [x1, y1], 'layer': layer}


def line(x0, y0, x1, y1, layer):
    return {'kind': 'line', 'from': [x0, y0], 'to': [x1, y1], 'layer': layer}


def outline(name, w, h, feet=True, joint=0.0):
    # A block of the compact line reaches `joint` beyond its section's start
    # (downstream, to its left): the joint the next section covers, drawn as
    # the casing's floor line only.
    g = [rect(joint, 0, joint + w, h, 'SEZIONI'), line(joint, 0, joint + w, h, 'SEZIONI')]
    if joint > 0:
        g.append(line(0, 0, joint, 0, 'SEZIONI'))
    if feet:
        g += [rect(joint + 1, -3, joint + 4, 0, 'PIEDINI'), rect(joint + w - 4, -3, joint + w - 1, 0, 'PIEDINI')]
    return {'name': name, 'base': [0, 0], 'graphics': g}


def library(size):
    height, width = SIZES[size]
    h = round((height + PANELS) / 10.0, 1)
    d = round((width + PANELS) / 10.0, 1)
    blocks = []
    for name, w in PRADEL.items():
        blocks.append(outline(name, w, h, joint=PRADEL_JOINT))
        blocks.append(outline(name + '_P', w, d, False, joint=PRADEL_JOINT))
    for name, w in KORVIN.items():
        blocks.append(outline(name, w, h))
        blocks.append(outline(name + '_P', w, d, False))
        blocks.append(outline(name + '_F', d, h))
    for name, w in DUO.items():
        blocks.append(outline(name, w, h))
        blocks.append(outline(name + '_P', w, d, False))
    for name in KORVIN_V:
        blocks.append(outline(name + 'V', KORVIN[name], h))
    # The Korvin mixing box's dampers and grilles: on the roof (side and
    # front view) and on the front (side and plan view).
    for name, w, bh in (('SERRSUP_L', 30, 4), ('SERRSUP_F', d - 10, 4), ('SERRFRONT_L', 4, h - 10),
                        ('SERRFRONT_P', 4, d - 10), ('GRIGLIAFRONT_L', 5, h - 10), ('GRIGLIAFRONT_P', 5, d - 10)):
        blocks.append({'name': name, 'base': [0, 0],
                       'graphics': [rect(0, 0, w, bh, 'SERRANDE'), line(0, 0, w, bh, 'SERRANDE')]})
    return {'layers': [{'name': '0'}, {'name': 'SEZIONI', 'color': 7}, {'name': 'PIEDINI', 'color': 8},
                       {'name': 'SERRANDE', 'color': 3}],
            'blocks': blocks, 'graphics': []}


def piece(w, h):
    # A drawing made into a block: the piece and its foot.
    return {'layers': [{'name': '0'}, {'name': 'SEZIONI', 'color': 7}, {'name': 'PIEDINI', 'color': 8}],
            'graphics': [rect(0, 0, w, h, 'SEZIONI'), rect(0, -3, w, 0, 'PIEDINI')]}


def write(folder, name, content):
    with open(os.path.join(folder, name + '.json'), 'w') as f:
        json.dump(content, f, indent=1)
        f.write('\n')


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else 'data/disegni/cad'
    for size in SIZES:
        write(folder, 'GR%d' % size, library(size))
    write(folder, 'chiudevuotosm', piece(5, 52))
    write(folder, 'apreSM', piece(5, 52))


main()
