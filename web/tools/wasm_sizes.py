#!/usr/bin/env python3
"""What the page's wasm holds: its functions summed per library, largest first.

usage: wasm_sizes.py WASM LINK_RSP [--top N]
WASM is a build with its name section (the twinhand_names target: the page linked with
--profiling-funcs); LINK_RSP is the response file CMake wrote with that link's archives. A function
goes to the first archive whose objects define it (by llvm-nm), then to emscripten's own libraries
(libc, libc++, malloc...), then by its name's namespace (templates are instantiated where they are
used, so libc++ and JSON templates get their own rows); the rest is "other". The gzip column
compresses each library's bodies on their own, so it adds up to more than the whole file's gzip;
it is for comparing libraries, and the raw bytes for comparing builds. --top N also lists the N
largest functions.
"""
import collections
import gzip
import os
import re
import shlex
import subprocess
import sys

EMSCRIPTEN_LIBRARIES = ["libc.a", "libc++-except.a", "libc++abi-except.a", "libc++.a", "libc++abi.a",
                        "libdlmalloc.a", "libcompiler_rt.a", "libGL-webgl2.a", "libhtml5.a", "libstubs.a"]
# Namespaces of code made in whichever object uses it (templates, header-only libraries).
NAMESPACES = [("nlohmann::", "nlohmann JSON (templates)"), ("std::", "libc++ (templates)"),
              ("glm::", "glm"), ("bt", "Bullet (templates, inline)"), ("twinhand::", "twinhand (templates, inline)")]


def leb(data, i):
    result = shift = 0
    while True:
        byte = data[i]
        i += 1
        result |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return result, i


def sections(data):
    i = 8
    while i < len(data):
        kind = data[i]
        size, i = leb(data, i + 1)
        name = None
        if kind == 0:
            length, j = leb(data, i)
            name = data[j:j + length].decode()
        yield kind, name, i, size
        i += size


def imported_functions(data, i):
    count, i = leb(data, i)
    functions = 0
    for _ in range(count):
        for _ in range(2):  # module and field names
            length, i = leb(data, i)
            i += length
        kind = data[i]
        i += 1
        if kind == 0:  # function: type index
            functions += 1
            _, i = leb(data, i)
        elif kind in (1, 2):  # table (element type first) or memory: limits
            i += kind == 1
            flags, i = leb(data, i)
            _, i = leb(data, i)
            if flags & 1:
                _, i = leb(data, i)
        elif kind == 3:  # global: value type, mutability
            i += 2
        elif kind == 4:  # tag: attribute, type index
            i += 1
            _, i = leb(data, i)
    return functions


def function_names(data, i, size):
    length, j = leb(data, i)
    j += length
    names = {}
    while j < i + size:
        kind = data[j]
        length, j = leb(data, j + 1)
        if kind == 1:
            k = j
            count, k = leb(data, k)
            for _ in range(count):
                index, k = leb(data, k)
                name_length, k = leb(data, k)
                names[index] = data[k:k + name_length].decode(errors="replace")
                k += name_length
        j += length
    return names


def read_wasm(path):
    data = open(path, "rb").read()
    imports, bodies, names, totals = 0, [], {}, collections.Counter()
    for kind, name, i, size in sections(data):
        if kind == 2:
            imports = imported_functions(data, i)
        elif kind == 10:
            count, k = leb(data, i)
            for _ in range(count):
                length, k = leb(data, k)
                bodies.append(data[k:k + length])
                k += length
        elif kind == 0 and name == "name":
            names = function_names(data, i, size)
            continue
        label = {1: "types", 2: "imports", 9: "table entries", 10: "code", 11: "data"}.get(kind, "other sections")
        totals[label] += size
    if not names:
        sys.exit(f"{path}: no function names; link with --profiling-funcs (the twinhand_names target)")
    return [(names.get(imports + n, "?"), body) for n, body in enumerate(bodies)], totals


def archives_of(link_rsp):
    folder = os.path.dirname(os.path.abspath(link_rsp))
    # The response file's paths are relative to the build folder, two levels above it.
    build = os.path.dirname(os.path.dirname(folder))
    paths = [p if os.path.isabs(p) else os.path.join(build, p) for p in shlex.split(open(link_rsp).read())]
    objects = os.path.join(folder, "objects1")
    if os.path.exists(objects):
        paths = [os.path.join(build, p) for p in shlex.split(open(objects).read())] + paths
    cache = os.environ.get("EM_CACHE", "/usr/share/emscripten/cache")
    system = os.path.join(cache, "sysroot", "lib", "wasm32-emscripten")
    return paths + [os.path.join(system, name) for name in EMSCRIPTEN_LIBRARIES]


def owners(paths):
    owner = {}
    for path in paths:
        if not os.path.exists(path):
            continue
        listing = subprocess.run(["llvm-nm", "-C", "--defined-only", path], capture_output=True, text=True).stdout
        label = os.path.basename(path)
        for line in listing.splitlines():
            parts = line.split(None, 2)
            if len(parts) == 3 and parts[1] in "Tt":
                owner.setdefault(parts[2], label)
    return owner


def library_of(name, owner):
    if name in owner:
        return owner[name]
    # A demangled template's name may start with its return type: "bool nlohmann::...".
    bare = re.sub(r"^(?:[\w:]+\s+)+?(?=[\w]+::)", "", name)
    for prefix, label in NAMESPACES:
        if name.startswith(prefix) or bare.startswith(prefix):
            return label
    return "other"


def main():
    args = sys.argv[1:]
    top = 0
    if "--top" in args:
        at = args.index("--top")
        top = int(args[at + 1])
        del args[at:at + 2]
    if len(args) != 2:
        sys.exit(__doc__)
    functions, totals = read_wasm(args[0])
    owner = owners(archives_of(args[1]))
    by_library = collections.defaultdict(list)
    for name, body in functions:
        by_library[library_of(name, owner)].append((name, body))
    print(f"{'library':36} {'functions':>9} {'bytes':>9} {'gzip -9':>9}")
    for label, members in sorted(by_library.items(), key=lambda item: -sum(len(b) for _, b in item[1])):
        raw = sum(len(body) for _, body in members)
        packed = len(gzip.compress(b"".join(body for _, body in members), 9))
        print(f"{label:36} {len(members):9} {raw:9} {packed:9}")
    print()
    for label, size in totals.most_common():
        print(f"{label:36} {'':9} {size:9}")
    if top:
        print()
        largest = sorted(functions, key=lambda f: -len(f[1]))[:top]
        for name, body in largest:
            print(f"{len(body):9}  {library_of(name, owner):28} {name[:110]}")


main()
