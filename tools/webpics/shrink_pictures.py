#!/usr/bin/env python3
"""Makes the web build's copy of the game's pictures smaller.

    shrink_pictures.py SRC_DIR OUT_DIR [--halve PREFIX]... [--colours PREFIX=N[:Q]]... [--alpha-as-grey PREFIX]...
                       [--covers PREFIX=BOOKGROUPS.json]
    shrink_pictures.py --bought PREFIX ITEMS.json

Every PNG under SRC_DIR is written to the same place under OUT_DIR, re-encoded without
loss in the smallest form that keeps its pixels: grey when every pixel is grey, no alpha
channel when every pixel is opaque, each row with the filter that compresses best, and
zlib at its highest level. Pictures whose path (relative to SRC_DIR) starts with a
--halve prefix are also scaled to half size (2 x 2 averaging) first: book covers drawn
a few dozen CSS pixels wide on a phone. Pictures under a --colours prefix are then
reduced to a palette of at most N colours by pngquant, without dithering (its noise
costs more bytes than the palette saves, and flat art shows no banding at 64 colours),
and the palette form is kept when it is the smaller. With :Q pngquant takes the fewest
colours (up to N) that reach its quality Q (0-100): right for small busy pictures, not
for wide smooth gradients, which band before the measure notices. Pictures under an
--alpha-as-grey prefix keep only their alpha, written as an opaque grey picture: the font
atlas, whose one meaningful channel is its distance field (the renderer reads an opaque
atlas's grey as the distance). Last, every re-encoded picture goes through zopflipng, which
tries more filter choices and a deflate far tighter than zlib's, still without loss (the
bundle's largest single saving: the pictures are already compressed, so the served gzip
of the data package cannot shrink them again). Other files are copied as they are.
With --covers, the pictures under PREFIX are book covers, and only those a book group of
BOOKGROUPS.json shows are written: the covers are drawn for groups of up to ten books, the
data has shorter groups and some covers no group names, and the build ships that data.
The rule is the game's own (CreateMap's SetPicture): "EACH" shows "<textureId>" on every
book, "GROUP" shows "<textureId>_<h>" on book h of groupCount; a textureId of 0 or "NONE"
shows none. A group record this tool cannot read stops the build.
With --bought, the tool prints (";" between them) the content files of the pictures under
PREFIX of the shop's items a player buys (price above 0): no new player owns one, so the
web build fetches them after the title face rather than in its first download.
The engine reads any of these forms through stb_image (any bit depth, palettes with alpha,
non-interlaced); the output is the same for the same input, so builds stay reproducible.
"""
import concurrent.futures
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

PNG_SIG = b"\x89PNG\r\n\x1a\n"
CHANNELS = {0: 1, 2: 3, 4: 2, 6: 4}


def read_png(data):
    if data[:8] != PNG_SIG:
        raise ValueError("not a PNG")
    pos, idat, header = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"PLTE":
            raise ValueError("palette pictures are left as they are")
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or interlace or colour not in CHANNELS:
        raise ValueError("only 8-bit non-interlaced pictures are re-encoded")
    n = CHANNELS[colour]
    raw = zlib.decompress(b"".join(idat))
    stride = width * n
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        unfilter(f, line, prev, n)
        rows.append(line)
        prev = line
    return width, height, to_rgba(rows, n, width)


def unfilter(f, line, prev, n):
    if f == 0:
        return
    for i in range(len(line)):
        a = line[i - n] if i >= n else 0
        b = prev[i]
        if f == 1:
            line[i] = (line[i] + a) & 255
        elif f == 2:
            line[i] = (line[i] + b) & 255
        elif f == 3:
            line[i] = (line[i] + ((a + b) >> 1)) & 255
        elif f == 4:
            c = prev[i - n] if i >= n else 0
            line[i] = (line[i] + paeth(a, b, c)) & 255


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def to_rgba(rows, n, width):
    out = []
    for line in rows:
        px = []
        for x in range(width):
            v = line[x * n:(x + 1) * n]
            if n == 1:
                px.append((v[0], v[0], v[0], 255))
            elif n == 2:
                px.append((v[0], v[0], v[0], v[1]))
            elif n == 3:
                px.append((v[0], v[1], v[2], 255))
            else:
                px.append(tuple(v))
        out.append(px)
    return out


def halve(width, height, pixels):
    w, h = max(1, width // 2), max(1, height // 2)
    out = []
    for y in range(h):
        row = []
        for x in range(w):
            quad = [pixels[min(2 * y + dy, height - 1)][min(2 * x + dx, width - 1)] for dy in (0, 1) for dx in (0, 1)]
            row.append(tuple((sum(p[c] for p in quad) + 2) // 4 for c in range(4)))
        out.append(row)
    return w, h, out


def filtered(line, prev, n, f):
    out = bytearray(len(line))
    for i in range(len(line)):
        a = line[i - n] if i >= n else 0
        b = prev[i]
        c = prev[i - n] if i >= n else 0
        pred = (0, a, b, (a + b) >> 1, paeth(a, b, c))[f]
        out[i] = (line[i] - pred) & 255
    return out


def encode_png(width, height, pixels):
    grey = all(p[0] == p[1] == p[2] for row in pixels for p in row)
    opaque = all(p[3] == 255 for row in pixels for p in row)
    colour, n = {(True, True): (0, 1), (True, False): (4, 2), (False, True): (2, 3), (False, False): (6, 4)}[(grey, opaque)]
    pick = {0: lambda p: p[:1], 4: lambda p: (p[0], p[3]), 2: lambda p: p[:3], 6: lambda p: p}[colour]
    raw, prev = bytearray(), bytearray(width * n)
    for row in pixels:
        line = bytearray(v for p in row for v in pick(p))
        # The filter whose output has the smallest sum of absolute values (the usual heuristic).
        candidates = [filtered(line, prev, n, f) for f in range(5)]
        costs = [sum(v if v < 128 else 256 - v for v in o) for o in candidates]
        f = costs.index(min(costs))
        raw.append(f)
        raw += candidates[f]
        prev = line

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    ihdr = struct.pack(">IIBBBBB", width, height, 8, colour, 0, 0, 0)
    return PNG_SIG + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")


def run_png_tool(tool, package, png, args):
    """`tool` with `args(src, dst)` on a copy of `png` in a temporary folder: what it wrote."""
    if shutil.which(tool) is None:
        raise SystemExit(f"shrink_pictures: {tool} is missing (scripts/setup.sh installs {package})")
    with tempfile.TemporaryDirectory() as tmp:
        src, dst = os.path.join(tmp, "in.png"), os.path.join(tmp, "out.png")
        with open(src, "wb") as f:
            f.write(png)
        subprocess.run([tool, *args(src, dst)], check=True, stdout=subprocess.DEVNULL)
        with open(dst, "rb") as f:
            return f.read()


def quantise(png, colours, quality):
    fewest = ["--quality", f"0-{quality}"] if quality is not None else []
    return run_png_tool("pngquant", "it", png, lambda src, dst: [
        "--nofs", "--speed", "1", "--strip", "--force", *fewest, "--output", dst, str(colours), src])


def deflate_harder(png):
    # Lossless: colours under transparent pixels are kept (the renderer filters across them).
    out = run_png_tool("zopflipng", "zopfli", png, lambda src, dst: ["-y", src, dst])
    return out if len(out) < len(png) else png


def shrink(src, rel, halve_prefixes, colour_limits, grey_prefixes):
    data = open(src, "rb").read()
    try:
        width, height, pixels = read_png(data)
    except ValueError:
        return data
    if any(rel.startswith(p) for p in grey_prefixes):
        pixels = [[(p[3], p[3], p[3], 255) for p in row] for row in pixels]
        return deflate_harder(encode_png(width, height, pixels))
    halved = any(rel.startswith(p) for p in halve_prefixes)
    if halved:
        width, height, pixels = halve(width, height, pixels)
    smaller = encode_png(width, height, pixels)
    if not halved and len(smaller) >= len(data):
        smaller = data
    limits = [(n, q) for prefix, n, q in colour_limits if rel.startswith(prefix)]
    if limits:
        paletted = quantise(smaller, *limits[0])
        if len(paletted) < len(smaller):
            smaller = paletted
    return deflate_harder(smaller)


def covers_shown(groups_file):
    with open(groups_file, encoding="utf-8") as f:
        groups = json.load(f).get("bookData")
    if not isinstance(groups, list):
        raise SystemExit(f"shrink_pictures: {groups_file} has no bookData list")
    shown = set()
    for g in groups:
        kind, texture, count = g.get("textureType"), g.get("textureId"), g.get("groupCount")
        if kind not in ("NONE", "EACH", "GROUP") or not isinstance(texture, int) or not isinstance(count, int):
            raise SystemExit(f"shrink_pictures: {groups_file}: cannot tell the covers of group {g.get('groupId')}")
        if texture == 0 or kind == "NONE":
            continue
        if kind == "EACH":
            shown.add(f"{texture}.png")
        else:
            shown.update(f"{texture}_{h}.png" for h in range(count))
    return shown


def bought_pictures(prefix, items_file):
    with open(items_file, encoding="utf-8") as f:
        items = json.load(f).get("items")
    if not isinstance(items, list):
        raise SystemExit(f"shrink_pictures: {items_file} has no items list")
    names = []
    for item in items:
        name, price = item.get("imageName"), item.get("price")
        if not isinstance(name, str) or not name or not isinstance(price, int):
            raise SystemExit(f"shrink_pictures: {items_file}: cannot tell the picture of item {item.get('id')}")
        if price > 0:
            names.append(f"pictures/{prefix}{name}.png")
    return sorted(names)


def parse_options(rest):
    halve_prefixes, colour_limits, grey_prefixes, covers = [], [], [], []
    for flag, value in zip(rest[::2], rest[1::2]):
        if flag == "--halve":
            halve_prefixes.append(value)
        elif flag == "--covers":
            prefix, _, groups_file = value.partition("=")
            if not prefix or not groups_file:
                raise SystemExit(f"shrink_pictures: --covers wants PREFIX=BOOKGROUPS.json, not {value}")
            covers.append((prefix, covers_shown(groups_file)))
        elif flag == "--alpha-as-grey":
            grey_prefixes.append(value)
        elif flag == "--colours":
            prefix, _, limit = value.rpartition("=")
            n, _, q = limit.partition(":")
            if not n.isdigit() or not 2 <= int(n) <= 256 or (q and (not q.isdigit() or int(q) > 100)):
                raise SystemExit(f"shrink_pictures: --colours wants PREFIX=N[:Q], N in 2..256, Q in 0..100, not {value}")
            colour_limits.append((prefix, int(n), int(q) if q else None))
        else:
            raise SystemExit(f"shrink_pictures: unknown option {flag}")
    return halve_prefixes, colour_limits, grey_prefixes, covers


def left_out(rel, covers):
    return any(rel.startswith(prefix) and rel[len(prefix):] not in shown for prefix, shown in covers)


def main(argv):
    if len(argv) == 4 and argv[1] == "--bought":
        print(";".join(bought_pictures(argv[2], argv[3])), end="")
        return 0
    if len(argv) < 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    src_dir, out_dir, rest = argv[1], argv[2], argv[3:]
    if len(rest) % 2:
        raise SystemExit(f"shrink_pictures: {rest[-1]} wants a value")
    halve_prefixes, colour_limits, grey_prefixes, covers = parse_options(rest)
    before = after = 0
    pictures, unshown = [], []
    for folder, _, files in os.walk(src_dir):
        for name in sorted(files):
            src = os.path.join(folder, name)
            rel = os.path.relpath(src, src_dir).replace(os.sep, "/")
            dst = os.path.join(out_dir, rel)
            if left_out(rel, covers):
                unshown.append(rel)
                continue
            os.makedirs(os.path.dirname(dst), exist_ok=True)
            if name.lower().endswith(".png"):
                pictures.append((src, rel, dst))
            else:
                shutil.copyfile(src, dst)
                before += os.path.getsize(src)
                after += os.path.getsize(dst)
    # One picture a process: zopflipng takes a few hundred milliseconds a picture. Four at
    # most, as the build itself runs beside this step.
    with concurrent.futures.ProcessPoolExecutor(max_workers=min(4, os.cpu_count() or 1)) as pool:
        jobs = [(pool.submit(shrink, src, rel, halve_prefixes, colour_limits, grey_prefixes), src, dst)
                for src, rel, dst in pictures]
        for job, src, dst in jobs:
            out = job.result()
            with open(dst + ".part", "wb") as f:
                f.write(out)
            os.replace(dst + ".part", dst)
            before += os.path.getsize(src)
            after += len(out)
    print(f"pictures for the web: {before} -> {after} bytes" +
          (f" ({len(unshown)} covers no book group shows left out)" if unshown else ""))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
