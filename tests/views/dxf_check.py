"""Reads a DXF file with ezdxf and prints what it found as JSON on one line.

Usage: dxf_check.py FILE [FILE ...]

One line per file, in the order given. The answer holds "loaded", the ezdxf version, the DXF version ezdxf took the file for, the
audit's error and fix counts and every entity of the model space with its layer and values.
A file ezdxf cannot read gives "loaded": false with the error, and the exit code is 1 when
any file could not be read.
"""

import json
import sys


def point(vector):
    return [vector.x, vector.y]


def entity_values(entity):
    kind = entity.dxftype()
    dxf = entity.dxf
    values = {"type": kind, "layer": dxf.layer}
    if kind == "LINE":
        values.update(start=point(dxf.start), end=point(dxf.end))
    elif kind == "CIRCLE":
        values.update(center=point(dxf.center), radius=dxf.radius)
    elif kind == "ARC":
        values.update(center=point(dxf.center), radius=dxf.radius,
                      start_angle=dxf.start_angle, end_angle=dxf.end_angle)
    elif kind == "ELLIPSE":
        values.update(center=point(dxf.center), major_axis=point(dxf.major_axis),
                      ratio=dxf.ratio, start_param=dxf.start_param, end_param=dxf.end_param)
    return values


def check(ezdxf, file_name):
    try:
        document = ezdxf.readfile(file_name)
    except Exception as error:
        return {"loaded": False, "file": file_name, "error": "%s: %s" % (type(error).__name__, error)}
    auditor = document.audit()
    return {
        "loaded": True,
        "file": file_name,
        "ezdxf": ezdxf.__version__,
        "dxfversion": document.dxfversion,
        "audit_errors": len(auditor.errors),
        "audit_error_texts": [str(error) for error in auditor.errors],
        "audit_fixes": len(auditor.fixes),
        "entities": [entity_values(entity) for entity in document.modelspace()],
    }


def main():
    if len(sys.argv) < 2:
        print(json.dumps({"loaded": False, "error": "usage: dxf_check.py FILE [FILE ...]"}))
        return 1
    try:
        import ezdxf
    except Exception as error:  # the module is missing or broken
        print(json.dumps({"loaded": False, "error": "ezdxf cannot be imported: %s" % error}))
        return 1
    failed = False
    for file_name in sys.argv[1:]:
        answer = check(ezdxf, file_name)
        failed = failed or not answer["loaded"]
        print(json.dumps(answer))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
