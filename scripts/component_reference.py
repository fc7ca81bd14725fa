#!/usr/bin/env python3
"""Prints the reference table of every component and record type that content can use, read from
the registration code (src/*/*_types.cpp, src/platform/*/*_types.cpp) and the headers beside it:
each type's fields with the value they take in content and the default when a file leaves them out,
and its bindable operations (for button bindings and animator events).

Usage: scripts/component_reference.py > table.md   (the README's "Component reference" is this output)
"""
import glob
import os
import re

SRC = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")

# Registration order of the folders, as the game registers them.
FOLDERS = ["platform/core", "platform/physics", "platform/services", "platform/render", "platform/ui",
           "flow", "audio", "player", "shooting", "enemies", "ui"]


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


HEADERS = {p: read(p) for p in glob.glob(os.path.join(SRC, "**", "*.h"), recursive=True)}
ALL_HEADERS = "\n".join(HEADERS.values())


def class_body(name):
    """The text of class/struct `name` (the first definition with a body) and its base class."""
    m = re.search(r"\b(?:class|struct)\s+" + re.escape(name) + r"\b(?:\s+final)?\s*(?::\s*public\s+([\w:]+)[^{;]*)?\{",
                  ALL_HEADERS)
    if not m:
        return "", None
    depth, i = 1, m.end()
    while depth and i < len(ALL_HEADERS):
        depth += {"{": 1, "}": -1}.get(ALL_HEADERS[i], 0)
        i += 1
    return ALL_HEADERS[m.end():i - 1], m.group(1)


def member(cls, name):
    """(C++ type, initializer) of a data member, looked up through the base classes."""
    while cls:
        body, base = class_body(cls.split("::")[-1])
        m = re.search(r"^\s*(?:static\s+inline\s+)?([\w:<>, ]+?)\s+" + re.escape(name) +
                      r"\s*(\{[^;]*\}|=\s*[^;]+)?;", body, re.M)
        if m:
            return m.group(1).strip(), (m.group(2) or "").strip()
        cls = base
    return None, ""


def accessor_type(cls, fn):
    """The value type of a FieldRef accessor `static F& fn(...)`."""
    body, _ = class_body(cls.split("::")[-1])
    m = re.search(r"static\s+([\w:<>]+)&\s*" + re.escape(fn) + r"\s*\(", body)
    return m.group(1) if m else None


def cpp_enum(name):
    m = re.search(r"enum\s+class\s+" + re.escape(name) + r"\s*(?::\s*\w+\s*)?\{([^}]*)\}", ALL_HEADERS)
    body = re.sub(r"//[^\n]*", "", m.group(1)) if m else ""
    return [e.split("=")[0].strip() for e in body.split(",") if e.strip()]


ENUMS = {}  # C++ enum name -> content names


def kind(t):
    """How a field of C++ type t is written in content."""
    t = t.replace("std::", "")
    simple = {"bool": "bool", "int": "integer", "float": "number", "string": "string", "Vec2": "[x, y]",
              "Vec3": "[x, y, z]", "Color": "colour", "TemplateRef": "template", "LayerMask": "layer mask",
              "Sprite": "sprite", "BindingArgument": "argument"}
    if t in simple:
        return simple[t]
    m = re.fullmatch(r"vector<(.+)>", t)
    if m:
        return "list of " + kind(m.group(1))
    m = re.fullmatch(r"Weak<(\w+)>", t)
    if m:
        return "@object" if m.group(1) == "GameObject" else "@" + m.group(1)
    short = t.split("::")[-1]
    if short in ENUMS:
        return " \\| ".join(ENUMS[short])
    return short  # a record type, listed in the table too


def default(t, init):
    """The default value in content syntax, or "" when it is not a plain literal."""
    if t is None:
        return ""
    t = t.replace("std::", "")
    if not init:
        return {"bool": "false", "int": "0", "float": "0", "string": '""', "Color": '"#ffffff"'}.get(t, "")
    v = init[1:].strip() if init.startswith("=") else init.strip("{}").strip()
    short = t.split("::")[-1]
    if short in ENUMS:
        names = cpp_enum(short)
        e = v.split("::")[-1]
        return ENUMS[short][names.index(e)] if e in names and names.index(e) < len(ENUMS[short]) else ""
    nums = [re.sub(r"(?<=\d)f$", "", x.strip()) for x in v.split(",")] if v else []
    if not all(re.fullmatch(r"-?\d+(\.\d+)?", x) for x in nums):
        return v if t in ("bool", "string") else ""
    if t in ("Vec2", "Vec3", "Color"):
        n = {"Vec2": 2, "Vec3": 3, "Color": 4}[t]
        if len(nums) == 1:
            nums = nums * n
        elif t == "Color" and not nums:
            return ""
        return "[" + ", ".join(nums) + "]"
    return nums[0] if len(nums) == 1 else ""


def rule(text, name, args):
    """How a field rule (field_rules.h) reads in the table: " 1..5000", " above 0", or ""."""
    if not name:
        return ""

    def value(arg):
        arg = arg.strip()
        m = re.search(r"constexpr\s+\w+\s+" + re.escape(arg) + r"\s*=\s*([\d.]+)", text)
        return m.group(1) if m else arg

    values = [value(a) for a in args.split(",")]
    if name == "IntegerIn":
        return " %s..%s" % tuple(values)
    if name == "IntegerAtLeast":
        return " %s or more" % values[0]
    if name == "NumberAbove":
        return " above %s" % values[0]
    return ""


def registrations():
    """(type name, C++ class, is record, [(field, C++ type, initializer)], [operations]) in order."""
    out = []
    for folder in FOLDERS:
        for path in sorted(glob.glob(os.path.join(SRC, folder, "*_types.cpp"))):
            text = read(path)
            for m in re.finditer(r"registry\.Enum<(\w+)>\(\{([^}]*)\}\)", text):
                ENUMS[m.group(1)] = re.findall(r'"(\w+)"', m.group(2))
            # Shared collider fields registered by a helper template.
            helper = re.search(r"ColliderType\(TypeRegistry& registry.*?\{(.*?)return builder;", text, re.S)
            shared = re.findall(r'\.Field\("(\w+)", static_cast<[^>]*>\(&(\w+)::(\w+)\)', helper.group(1)) if helper else []
            starts = list(re.finditer(
                r'(?:registry\.(Component|Record)<([\w:]+)>\(|ColliderType<([\w:]+)>\(registry,\s*)"(\w+)"\)', text))
            for i, s in enumerate(starts):
                end = text.find(";", s.end())
                chain = text[s.end():end]
                cls = s.group(2) or s.group(3)
                fields = []
                if s.group(3):
                    fields += [(f, *member(c, mem), "") for f, c, mem in shared]
                for f in re.finditer(r'\.Field(Ref)?\("(\w+)",\s*&([\w:]+)::(\w+)(?:,\s*(\w+)\(([^()]*)\))?\)', chain):
                    if f.group(1):
                        field = (f.group(2), accessor_type(f.group(3), f.group(4)), member(cls, f.group(2))[1])
                    else:
                        field = (f.group(2), *member(cls, f.group(4)))
                    fields.append(field + (rule(text, f.group(5), f.group(6)),))
                ops = re.findall(r'\.Operation\("(\w+)"', chain)
                out.append((s.group(4), cls, s.group(1) == "Record", fields, ops))
    return out


def main():
    regs = registrations()
    print("| type | fields: content value (default) | operations |")
    print("|---|---|---|")
    for name, cls, record, fields, ops in regs:
        cells = []
        for f, t, init, limits in fields:
            k = kind(t) if t else "?"
            d = default(t, init)
            cells.append("`%s` %s%s%s" % (f, k, limits, " (%s)" % d if d else ""))
        label = "`%s`%s" % (name, " (record)" if record else "")
        print("| %s | %s | %s |" % (label, "; ".join(cells) or "none", ", ".join(ops)))


if __name__ == "__main__":
    main()
