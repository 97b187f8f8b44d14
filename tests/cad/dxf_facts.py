"""What ezdxf reads in a DXF file, as JSON: the model space's entity kinds,
texts, dimensions, insertions with their attributes, the QUARVELO XDATA,
the layers, the groups, the blocks and a few header variables."""
import json
import sys

import ezdxf


def xdata(entity):
    if not entity.has_xdata("QUARVELO"):
        return []
    return [[code, value] for code, value in entity.get_xdata("QUARVELO")]


def main(path):
    doc = ezdxf.readfile(path)
    msp = doc.modelspace()
    out = {"types": {}, "texts": [], "dims": [], "inserts": [], "xdata": [],
           "layers": {}, "groups": [], "blocks": {}, "header": {}}
    for e in msp:
        t = e.dxftype()
        out["types"][t] = out["types"].get(t, 0) + 1
        if t in ("TEXT", "ATTDEF"):
            out["texts"].append({"type": t, "text": e.dxf.text, "layer": e.dxf.layer,
                                 "tag": e.dxf.tag if t == "ATTDEF" else ""})
        if t == "DIMENSION":
            out["dims"].append({"measurement": e.get_measurement(), "text": e.dxf.text,
                                "layer": e.dxf.layer, "block": e.dxf.geometry,
                                "dimtype": e.dimtype})
        if t == "INSERT":
            out["inserts"].append({"name": e.dxf.name,
                                   "attribs": {a.dxf.tag: a.dxf.text for a in e.attribs}})
        x = xdata(e)
        if x:
            out["xdata"].append({"type": t, "layer": e.dxf.layer, "xdata": x})
    for layer in doc.layers:
        out["layers"][layer.dxf.name] = {"color": layer.dxf.color, "off": layer.is_off(),
                                         "xdata": xdata(layer)}
    for name, group in doc.groups:
        out["groups"].append({"name": name, "count": len(group)})
    for block in doc.blocks:
        out["blocks"][block.name] = [e.dxftype() for e in block]
    for key in ("$ACADVER", "$INSUNITS", "$DIMTXT", "$DIMASZ", "$DIMLFAC"):
        out["header"][key] = doc.header.get(key)
    print(json.dumps(out, ensure_ascii=False))


if __name__ == "__main__":
    main(sys.argv[1])
