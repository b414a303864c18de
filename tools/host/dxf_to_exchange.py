#!/usr/bin/python3
"""Writes the figures of a DXF drawing as the CAD host hands a selection to the program.

    dxf_to_exchange.py DRAWING.dxf EXCHANGE.txt [--layers NAME,PATTERN*] [--unit MM]

Lines, circles, arcs, ellipses and elliptic arcs, polylines (their bulges made arcs),
splines (chords within 1 mm) and texts (TEXT, MTEXT, block attributes), with every block
reference exploded (nested and arrayed too). Coordinates go out in millimetres: the drawing's
$INSUNITS gives the factor, or --unit (millimetres per drawing unit) where the drawing has
none or a wrong one. A drawing without a unit is read as millimetres. Every DXF layer gets
one of the host's 16 layers in the order met. --layers keeps the entities of the layers
whose names match one of the names or shell patterns, ignoring case; an entity on layer 0
inside a block is on the layer of its block reference.

Exit status: 0 written, 1 the DXF could not be read, 2 bad arguments, 3 the output could not
be written. What was kept and left out goes to the error stream.
"""
import argparse
import fnmatch
import math
import os
import sys

# Millimetres per drawing unit by $INSUNITS.
MM_PER_INSUNIT = {
    1: 25.4, 2: 304.8, 3: 1609344.0, 4: 1.0, 5: 10.0, 6: 1000.0, 7: 1e6, 8: 25.4e-6,
    9: 0.0254, 10: 914.4, 11: 1e-7, 12: 1e-6, 13: 1e-3, 14: 100.0, 15: 1e4, 16: 1e5,
    17: 1e12, 18: 1.495978707e14, 21: 1200.0 / 3937.0 * 1000.0,
}

TEXT_KINDS = ("TEXT", "MTEXT", "ATTRIB")


def number(value):
    """Shortest text that reads back as the same double, without a trailing '.0'."""
    text = repr(float(value))
    if text.endswith(".0"):
        text = text[:-2]
    return "0" if text == "-0" else text


class ExchangeWriter:
    def __init__(self, mm_per_unit, layer_patterns):
        self.scale = mm_per_unit
        self.patterns = [p.lower() for p in layer_patterns]
        self.body = []
        self.host_layer = {}
        self.current_layer = 0
        self.text_height = None
        self.kept = {}
        self.left_out = {}

    def wants(self, layer):
        if not self.patterns:
            return True
        name = layer.lower()
        return any(fnmatch.fnmatchcase(name, p) for p in self.patterns)

    def count(self, table, what):
        table[what] = table.get(what, 0) + 1

    def emit(self, layer, what, line):
        slot = self.host_layer.setdefault(layer, len(self.host_layer) % 16)
        if slot != self.current_layer:
            self.body.append("ly%x" % slot)
            self.current_layer = slot
        self.body.append(line)
        self.count(self.kept, what)

    def mm(self, *values):
        return " ".join(number(v * self.scale) for v in values)

    # The figures, in drawing units of the world coordinate system.
    def line(self, layer, a, b):
        if a[0] == b[0] and a[1] == b[1]:
            return
        self.emit(layer, "line", self.mm(a[0], a[1], b[0], b[1]))

    def circle(self, layer, centre, radius):
        if radius <= 0:
            return
        self.emit(layer, "circle", "ci " + self.mm(centre[0], centre[1], radius))

    def elliptic_arc(self, layer, what, centre, radius, start_deg, end_deg, ratio, tilt_deg):
        """A circular (ratio 1) or elliptic arc, counter-clockwise from start to end, the
        angles being the ellipse's parameter in degrees; equal angles give the whole curve."""
        if radius <= 0 or ratio <= 0:
            return
        self.emit(layer, what, "ci %s %s %s %s %s" % (
            self.mm(centre[0], centre[1], radius), number(start_deg), number(end_deg),
            number(ratio), number(tilt_deg)))

    def text(self, layer, point, angle_deg, content, height):
        content = " ".join(content.replace("\r", "\n").split("\n")).strip()
        if not content:
            return
        # The text's own height as the host's free text size ("cn0 width height spacing
        # colour"); the first one is also the host's current size, which the answer's texts take.
        if height > 0 and height != self.text_height:
            size = self.mm(height)
            self.emit(layer, "text size", "cn0 %s %s 0 2" % (size, size))
            self.text_height = height
        angle = math.radians(angle_deg)
        self.emit(layer, "text", "ch %s %s %s \"%s" % (
            self.mm(point[0], point[1]), number(round(math.cos(angle), 15)),
            number(round(math.sin(angle), 15)), content))

    def lines(self):
        head = ["hs " + " ".join(["1"] * 16), "lg0", "ly0"]
        return head + self.body


def flat(entity):
    """+1 for an entity drawn in the plan, -1 for one mirrored (extrusion pointing down),
    0 for one tilted out of the plan."""
    extrusion = entity.dxf.get("extrusion", (0.0, 0.0, 1.0))
    if abs(extrusion[0]) > 1e-9 or abs(extrusion[1]) > 1e-9:
        return 0
    return 1 if extrusion[2] > 0 else -1


def write_entity(writer, entity, layer):
    kind = entity.dxftype()
    if kind == "LINE":
        writer.line(layer, entity.dxf.start, entity.dxf.end)
    elif kind in ("CIRCLE", "ARC"):
        side = flat(entity)
        if side == 0:
            return writer.count(writer.left_out, "tilted " + kind)
        centre = entity.dxf.center  # object coordinates: x turns over when mirrored
        centre = (centre[0] * side, centre[1])
        if kind == "CIRCLE":
            return writer.circle(layer, centre, entity.dxf.radius)
        start, end = entity.dxf.start_angle, entity.dxf.end_angle
        if side < 0:
            start, end = 180.0 - end, 180.0 - start
        writer.elliptic_arc(layer, "arc", centre, entity.dxf.radius, start % 360.0, end % 360.0,
                            1.0, 0.0)
    elif kind == "ELLIPSE":
        side = flat(entity)
        if side == 0:
            return writer.count(writer.left_out, "tilted ELLIPSE")
        centre, major = entity.dxf.center, entity.dxf.major_axis
        start = math.degrees(entity.dxf.start_param)
        end = math.degrees(entity.dxf.end_param)
        if side < 0:  # the minor axis points the other way: the parameter runs backwards
            start, end = -end, -start
        whole = abs(entity.dxf.end_param - entity.dxf.start_param) >= 2 * math.pi - 1e-12
        writer.elliptic_arc(layer, "ellipse", centre, math.hypot(major[0], major[1]),
                            0.0 if whole else start % 360.0, 360.0 if whole else end % 360.0,
                            entity.dxf.ratio, math.degrees(math.atan2(major[1], major[0])))
    elif kind in ("LWPOLYLINE", "POLYLINE"):
        if kind == "POLYLINE" and not (entity.is_2d_polyline or entity.is_3d_polyline):
            return writer.count(writer.left_out, "POLYLINE mesh")
        for part in entity.virtual_entities():  # lines and arcs of the bulges, in world space
            write_entity(writer, part, layer)
    elif kind == "SPLINE":
        points = list(entity.flattening(1.0 / writer.scale))
        for a, b in zip(points, points[1:]):
            writer.line(layer, a, b)
    elif kind == "TEXT" or kind == "ATTRIB":
        side = flat(entity)
        if side == 0:
            return writer.count(writer.left_out, "tilted " + kind)
        point = entity.dxf.insert  # object coordinates, as for circles
        rotation = entity.dxf.get("rotation", 0.0)
        if side < 0:
            point, rotation = (-point[0], point[1]), 180.0 - rotation
        writer.text(layer, point, rotation, entity.dxf.text, entity.dxf.get("height", 0.0))
    elif kind == "MTEXT":
        writer.text(layer, entity.dxf.insert, entity.get_rotation(), entity.plain_text(),
                    entity.dxf.get("char_height", 0.0))
    else:
        writer.count(writer.left_out, kind)


def walk(writer, entities, inherited_layer=None):
    """Every entity, block references exploded; layer 0 in a block takes the reference's."""
    for entity in entities:
        layer = entity.dxf.get("layer", "0")
        if inherited_layer is not None and layer == "0":
            layer = inherited_layer
        if entity.dxftype() == "INSERT":
            for one in entity.multi_insert():
                walk(writer, one.virtual_entities(), layer)
                if writer.wants(layer):
                    for attribute in one.attribs:
                        write_entity(writer, attribute, layer)
        elif writer.wants(layer):
            write_entity(writer, entity, layer)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("dxf")
    parser.add_argument("exchange")
    parser.add_argument("--layers", default="")
    parser.add_argument("--unit", type=float, help="millimetres per drawing unit")
    args = parser.parse_args(argv)
    if args.unit is not None and not (args.unit > 0 and math.isfinite(args.unit)):
        parser.error("--unit takes a positive number of millimetres")

    try:
        import ezdxf
        from ezdxf import recover
    except ImportError:
        print("the DXF reader (Debian's python3-ezdxf) is not installed", file=sys.stderr)
        return 1
    # The plain reader first: it takes the text encoding from the DXF version where the
    # drawing names no code page. A damaged drawing is read again by the repairing reader.
    try:
        document = ezdxf.readfile(args.dxf)
    except IOError as error:
        print("cannot read the DXF drawing %s: %s" % (args.dxf, error), file=sys.stderr)
        return 1
    except (ezdxf.DXFError, UnicodeDecodeError, ValueError):
        try:
            document, auditor = recover.readfile(args.dxf)
        except (IOError, ezdxf.DXFError, UnicodeDecodeError, ValueError) as error:
            print("cannot read the DXF drawing %s: %s" % (args.dxf, error), file=sys.stderr)
            return 1
        if auditor.has_errors:
            print("%s: %d errors in the DXF, read what could be read" %
                  (args.dxf, len(auditor.errors)), file=sys.stderr)

    insunits = document.header.get("$INSUNITS", 0)
    if args.unit is not None:
        mm_per_unit, source = args.unit, "given"
    elif insunits in MM_PER_INSUNIT:
        mm_per_unit, source = MM_PER_INSUNIT[insunits], "$INSUNITS %d" % insunits
    else:
        mm_per_unit, source = 1.0, "no unit in the drawing, read as millimetres"

    patterns = [p.strip() for p in args.layers.split(",") if p.strip()]
    writer = ExchangeWriter(mm_per_unit, patterns)
    walk(writer, document.modelspace())

    text = "\r\n".join(writer.lines()) + "\r\n"
    partial = args.exchange + ".part"
    try:
        with open(partial, "wb") as out:
            out.write(b"\xef\xbb\xbf" + text.encode("utf-8", errors="replace"))
        os.replace(partial, args.exchange)
    except OSError as error:
        print("cannot write %s: %s" % (args.exchange, error), file=sys.stderr)
        return 3
    layers = ", ".join("%s=ly%x" % item for item in writer.host_layer.items())
    print("%s: %g mm per unit (%s); kept %s; left out %s; layers %s" % (
        args.dxf, mm_per_unit, source, writer.kept or "nothing", writer.left_out or "nothing",
        layers or "none"), file=sys.stderr)
    if not writer.kept:
        print("%s: no figure selected%s" % (
            args.dxf, " on the layers " + args.layers if patterns else ""), file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
