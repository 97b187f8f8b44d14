# What a sheet-metal part file holds, on one line: the outline (the lines
# joined to the first line) as "closed <lines>" when every corner joins two
# lines (else "open <lines>"), its extents, the number of circles, the layers
# and the entity kinds of the model space.
import sys
import ezdxf

doc = ezdxf.readfile(sys.argv[1])
msp = doc.modelspace()
lines = list(msp.query('LINE'))
key = lambda p: (round(p[0], 3), round(p[1], 3))
ends = [(key(l.dxf.start), key(l.dxf.end)) for l in lines]
outline = set()
if ends:
    todo = [0]
    while todo:
        i = todo.pop()
        if i in outline:
            continue
        outline.add(i)
        for j, e in enumerate(ends):
            if j not in outline and (set(e) & set(ends[i])):
                todo.append(j)
degree = {}
for i in outline:
    for p in ends[i]:
        degree[p] = degree.get(p, 0) + 1
closed = bool(outline) and all(d == 2 for d in degree.values())
xs = [p[0] for i in outline for p in ends[i]]
ys = [p[1] for i in outline for p in ends[i]]
w = max(xs) - min(xs) if xs else 0
h = max(ys) - min(ys) if ys else 0
print('%s %d extents %.3f %.3f circles %d layers %s kinds %s' % (
    'closed' if closed else 'open', len(outline), w, h, len(msp.query('CIRCLE')),
    ' '.join(sorted({e.dxf.layer for e in msp})), ' '.join(sorted({e.dxftype() for e in msp}))))
