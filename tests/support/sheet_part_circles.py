# The circles of a sheet-metal part file, one a line, sorted: "x y d" with
# the centre and the diameter, three decimals each.
import sys
import ezdxf

doc = ezdxf.readfile(sys.argv[1])
rows = sorted((round(c.dxf.center[0], 3), round(c.dxf.center[1], 3), round(2 * c.dxf.radius, 3))
              for c in doc.modelspace().query('CIRCLE'))
for x, y, d in rows:
    print('%.3f %.3f %.3f' % (x, y, d))
