#!/usr/bin/env python3
"""Writes the web build's copy of JSON content without the spaces people read it by.

    minify_json.py SRC OUT [--float32]

SRC is a JSON file (written to the file OUT) or a folder (every file under it written to
the same place under OUT; .json files minified, others copied as they are). Keys keep their
order and every number keeps its value: Python writes a float as the shortest text that
reads back as the same double. With --float32, the reader keeps floats as 32-bit floats
(the font atlas's glyph table), so each float is written as the shortest text that reads
back as the same 32-bit float. A file that is not JSON, or repeats a key (which a reader may
resolve either way), stops the build rather than being changed. Every output is read back
and compared with its source before it is kept, so the same content always comes out.
"""
import json
import os
import shutil
import struct
import sys


def as_float32(value):
    return struct.unpack("<f", struct.pack("<f", value))[0]


def shortest_float32(value):
    target = as_float32(value)
    for digits in range(1, 10):
        text = float(f"{value:.{digits}g}")
        if as_float32(text) == target:
            return text
    return value


def narrowed(value):
    if isinstance(value, dict):
        return {k: narrowed(v) for k, v in value.items()}
    if isinstance(value, list):
        return [narrowed(v) for v in value]
    if isinstance(value, float):
        return shortest_float32(value)
    return value


def same(a, b, float32):
    if isinstance(a, dict):
        return isinstance(b, dict) and list(a) == list(b) and all(same(a[k], b[k], float32) for k in a)
    if isinstance(a, list):
        return isinstance(b, list) and len(a) == len(b) and all(same(x, y, float32) for x, y in zip(a, b))
    if isinstance(a, float) and float32:
        return isinstance(b, float) and as_float32(a) == as_float32(b)
    return type(a) is type(b) and a == b


def unique_keys(pairs):
    keys = [k for k, _ in pairs]
    if len(set(keys)) != len(keys):
        raise ValueError("a key is repeated")
    return dict(pairs)


def minify(text, float32):
    data = json.loads(text, object_pairs_hook=unique_keys)
    out = json.dumps(narrowed(data) if float32 else data, ensure_ascii=False, separators=(",", ":"))
    if not same(data, json.loads(out), float32):
        raise ValueError("the minified text does not read back the same")
    return out.encode("utf-8")


def write_minified(src, dst, float32):
    with open(src, "rb") as f:
        text = f.read().decode("utf-8-sig")
    try:
        out = minify(text, float32)
    except ValueError as e:
        raise SystemExit(f"minify_json: {src}: {e}") from e
    os.makedirs(os.path.dirname(dst) or ".", exist_ok=True)
    with open(dst + ".part", "wb") as f:
        f.write(out)
    os.replace(dst + ".part", dst)
    return len(out)


def main(argv):
    args = [a for a in argv[1:] if a != "--float32"]
    float32 = len(args) != len(argv) - 1
    if len(args) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    src, out = args
    if os.path.isfile(src):
        write_minified(src, out, float32)
        return 0
    before = after = 0
    for folder, _, files in os.walk(src):
        for name in sorted(files):
            path = os.path.join(folder, name)
            dst = os.path.join(out, os.path.relpath(path, src))
            before += os.path.getsize(path)
            if name.endswith(".json"):
                after += write_minified(path, dst, float32)
            else:
                os.makedirs(os.path.dirname(dst), exist_ok=True)
                shutil.copyfile(path, dst)
                after += os.path.getsize(dst)
    print(f"JSON for the web: {before} -> {after} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
