"""What a CAD user measures in a saved drawing, as JSON: the header's
$DIMLFAC, every DIMENSION (its own measurement, the text it shows, its two
measured points and the angle it measures along) and every block insertion's
extent (all of it, and that of its SEZIONI layer, the section's outline) with
the section and the view the drawing marked it with; and the extents of the
frame profiles, the base frame and the sections' bodies a user measures the
casing by."""
import json
import math
import sys

import ezdxf
from ezdxf import bbox


def extent(entities):
    b = bbox.extents(entities)
    if not b.has_data:
        return None
    return [b.extmin.x, b.extmax.x, b.extmin.y, b.extmax.y]


def tags_of(e):
    tags = {}
    if e.has_xdata("QUARVELO"):
        xd = list(e.get_xdata("QUARVELO"))
        for i in range(1, len(xd)):
            if xd[i - 1].code == 1000 and xd[i].code != 1000:
                tags[xd[i - 1].value] = xd[i].value
    return tags


def main(path):
    doc = ezdxf.readfile(path)
    msp = doc.modelspace()
    lfac = doc.header.get("$DIMLFAC", 1.0)
    out = {"dimlfac": lfac, "dims": [], "inserts": [], "blocks": sorted(b.name for b in doc.blocks
                                                                         if not b.name.startswith("*"))}
    for e in msp.query("DIMENSION"):
        shown = ""
        for v in e.virtual_entities():
            if v.dxftype() == "TEXT":
                shown = v.dxf.text
            elif v.dxftype() == "MTEXT":
                shown = v.plain_text()
        p1, p2, line = e.dxf.defpoint2, e.dxf.defpoint3, e.dxf.defpoint
        out["dims"].append({"measurement": e.get_measurement(), "override": e.dxf.get("text", ""),
                            "shown": shown, "p1": [p1.x, p1.y], "p2": [p2.x, p2.y],
                            "line": line.y if abs(e.dxf.get("angle", 0.0)) < 1e-9 else line.x,
                            "angle": e.dxf.get("angle", 0.0), "layer": e.dxf.layer})
    for e in msp.query("INSERT"):
        sect = [v for v in e.virtual_entities() if v.dxf.layer.upper() == "SEZIONI"]
        tags = tags_of(e)
        out["inserts"].append({"name": e.dxf.name, "all": extent([e]),
                               "outline": extent(sect) if sect else None,
                               "section": tags.get("IDSECTION", 0), "view": tags.get("LAYOUTVIEW", 0),
                               "x": e.dxf.insert.x, "y": e.dxf.insert.y})
    # The outlines a user measures the unit's casing by: the frame profiles
    # and the base frame, each entity's extent with its layer and kind.
    # The bodies the sections draw (layer "int", marked with their section).
    out["outlines"] = []
    for e in msp.query("LINE LWPOLYLINE POLYLINE INSERT"):
        tags = tags_of(e)
        if e.dxf.layer.upper() in ("PROFILI", "STRUTTURA") or (e.dxf.layer == "int" and "IDSECTION" in tags):
            box = extent([e])
            if box:
                out["outlines"].append({"layer": e.dxf.layer, "kind": e.dxftype(), "extent": box,
                                        "name": e.dxf.name if e.dxftype() == "INSERT" else "",
                                        "section": tags.get("IDSECTION", 0)})
    print(json.dumps(out))


if __name__ == "__main__":
    main(sys.argv[1])
