#!/usr/bin/env python3
"""Writes the stage table: the authored first stages unchanged, then generated stages up to
--count, with a difficulty curve measured by the solver's strategy.

    python3 tools/stagegen/stagegen.py            # rewrites content/data/stages.json
    python3 tools/stagegen/stagegen.py --check    # exits 1 when the file is not what it would write
    python3 tools/stagegen/stagegen.py --table    # the bands table (stages, books, moves, times)

The curve: generated stages come in bands of 12. Within a band the book count climbs and
falls back at the next band's start (a gentle saw-tooth of the solver's moves); each band
brings in one new element, in this order: two rows with groups of up to five, a third row,
groups of six, look-alike colours side by side, per-book pictures, and then every element
at once; every second band the rows grow by a book. The largest board holds three rows of
twelve, so from there on the bands repeat the same saw-tooth. Times follow the moves: the clear time is a fixed margin plus seconds
per expected move (fitted to the authored stages), the star times its fifths.
"""
import argparse
import hashlib
import json
import os
import random
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
STAGES = os.path.join(ROOT, "content", "data", "stages.json")
GROUPS = os.path.join(ROOT, "content", "data", "bookgroups.json")
AUTHORED = 26
BAND = 12
SEED = 20261225
# The authored stages as they were written by hand; the generator never changes them.
AUTHORED_SHA256 = "77d43c34480b405c20dfa7f708c5ba4db93287596e28ae6a885d26a2195d9fcd"
MOVES_SLACK = 1.0  # how far a band's mean moves may sit below the band before it
MAX_ROW = 12  # books a row's case is built for at most


def load_groups():
    with open(GROUPS, encoding="utf-8") as f:
        return json.load(f)["bookData"]


def solver_moves(row_sizes, rng, trials=64):
    """Mean drags the solver needs for shuffled rows: per row, the tail already in order
    stays and the run holding the next book goes to the row's end."""
    total = 0
    for _ in range(trials):
        for sizes in row_sizes:
            order = [(g, i) for g, n in enumerate(sizes) for i in range(n)]
            row = order[:]
            rng.shuffle(row)
            drags = 0
            while True:
                tail = 0
                for t in range(len(row), 0, -1):
                    if row[len(row) - t:] == order[:t]:
                        tail = t
                        break
                if tail == len(order):
                    break
                nxt = order[tail]
                k = row.index(nxt)
                end = k
                while end + 1 < len(row) and row[end + 1] == (row[end][0], row[end][1] + 1):
                    end += 1
                start = k
                while start > 0 and row[start - 1] == (row[start][0], row[start][1] - 1):
                    start -= 1
                run = row[start:end + 1]
                row = row[:start] + row[end + 1:] + run
                drags += 1
            total += drags
    return total / trials


def colour_distance(a, b):
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return sum((x - y) ** 2 for x, y in zip(ca, cb)) ** 0.5


def closest_pair(pool):
    best = None
    for i, a in enumerate(pool):
        for b in pool[i + 1:]:
            d = colour_distance(a["bookColor"], b["bookColor"])
            if best is None or d < best[0]:
                best = (d, a, b)
    return (best[1], best[2]) if best else None


def band_shape(band):
    """Rows, books per row and what the band asks of its groups."""
    return {
        "rows": 2 if band == 0 else 3,
        "min_books": min(7 + band // 2, MAX_ROW - 2),
        "max_books": min(9 + band // 2, MAX_ROW),
        "longest": 5 if band < 2 else 6,
        "lookalike": band >= 3,
        "pictures": band >= 4,
    }


def pick_row(groups, books, shape, rng, used):
    """Groups whose counts fill `books` places, ids not yet on this stage."""
    pool = [g for g in groups if g["groupId"] not in used and g["groupCount"] <= shape["longest"]]
    if shape["pictures"]:
        pool.sort(key=lambda g: (g["textureType"] != "GROUP", rng.random()))
    else:
        rng.shuffle(pool)
    for _ in range(200):
        chosen, left = [], books
        if shape["lookalike"]:
            pair = closest_pair([g for g in pool if g["groupCount"] <= books // 2])
            if pair:
                chosen, left = list(pair), books - pair[0]["groupCount"] - pair[1]["groupCount"]
        for g in pool:
            if g in chosen:
                continue
            if g["groupCount"] <= left and (left - g["groupCount"] == 0 or left - g["groupCount"] >= 2):
                chosen.append(g)
                left -= g["groupCount"]
            if left == 0:
                break
        if left == 0 and len(chosen) >= 2:
            return chosen
        rng.shuffle(pool)
    return None


def generate(authored, groups, count):
    rng = random.Random(SEED)
    stages = list(authored)
    n = len(stages)
    while len(stages) < count:
        k = len(stages) - AUTHORED
        band, step = divmod(k, BAND)
        shape = band_shape(band)
        span = shape["max_books"] - shape["min_books"]
        books = shape["min_books"] + (step * (span + 1)) // BAND
        used, rows = set(), []
        for _ in range(shape["rows"]):
            row = pick_row(groups, books, shape, rng, used)
            if row is None:
                row = pick_row(groups, books, shape, rng, set())
            used.update(g["groupId"] for g in row)
            rows.append(row)
        moves = solver_moves([[g["groupCount"] for g in row] for row in rows], rng)
        clear = int(round((40 + 5.5 * moves) / 5.0)) * 5
        n += 1
        stages.append({
            "idx": n,
            "stageLevel": min(20, 9 + band),
            "bookShelfStep": [{"stepGroupId": [g["groupId"] for g in row],
                               "stepCount": sum(g["groupCount"] for g in row)} for row in rows],
            "clearTime": clear,
            "star1Time": clear // 5,
            "star2Time": 2 * clear // 5,
            "star3Time": 3 * clear // 5,
            "background": 0,
            "_moves": moves,
        })
    return stages


def table(stages):
    lines = ["| Stages | Rows | Books | Solver moves (mean) | Clear time s | 3-star time s |",
             "|---|---|---|---|---|---|"]
    rng = random.Random(SEED)
    groups = {g["groupId"]: g for g in load_groups()}
    def stats(chunk):
        books = [sum(r["stepCount"] for r in s["bookShelfStep"]) for s in chunk]
        moves = [s.get("_moves") or solver_moves(
            [[groups[i]["groupCount"] for i in r["stepGroupId"]] for r in s["bookShelfStep"]], rng)
            for s in chunk]
        return books, moves
    bounds = [(0, AUTHORED)] + [(a, min(a + BAND, len(stages))) for a in range(AUTHORED, len(stages), BAND)]
    for a, b in bounds:
        chunk = stages[a:b]
        books, moves = stats(chunk)
        rows = sorted({len(s["bookShelfStep"]) for s in chunk})
        lines.append("| %d-%d%s | %s | %d-%d | %.1f-%.1f | %d-%d | %d-%d |" % (
            a + 1, b, " (authored)" if a == 0 else "", "/".join(map(str, rows)), min(books), max(books),
            min(moves), max(moves), min(s["clearTime"] for s in chunk), max(s["clearTime"] for s in chunk),
            min(s["star3Time"] for s in chunk), max(s["star3Time"] for s in chunk)))
    return "\n".join(lines)


def band_means(stages):
    return [sum(s["_moves"] for s in stages[a:a + BAND]) / len(stages[a:a + BAND])
            for a in range(AUTHORED, len(stages), BAND)]


def verify(text, stages):
    """The problems of the stored table, none when it is what the generator writes."""
    problems = []
    authored = json.loads(text)["stageData"][:AUTHORED]
    digest = hashlib.sha256(json.dumps(authored, sort_keys=True).encode()).hexdigest()
    if digest != AUTHORED_SHA256:
        problems.append("the authored first %d stages changed" % AUTHORED)
    if len(stages) < 200:
        problems.append("fewer than 200 stages")
    means = band_means(stages)
    for i in range(1, len(means)):
        if means[i] < means[i - 1] - MOVES_SLACK:
            problems.append("band %d: mean solver moves %.1f fall below band %d's %.1f" % (
                i, means[i], i - 1, means[i - 1]))
    for s in stages[AUTHORED:]:
        if not s["star1Time"] < s["star2Time"] < s["star3Time"] < s["clearTime"]:
            problems.append("stage %d: star times out of order" % s["idx"])
    if text != render(stages):
        problems.append("content/data/stages.json is not the generator's output: run tools/stagegen/stagegen.py")
    return problems


def render(stages):
    out = ['{', '  "stageData": [']
    body = []
    for s in stages:
        s = {k: v for k, v in s.items() if not k.startswith("_")}
        body.append("    " + json.dumps(s, ensure_ascii=False))
    out.append(",\n".join(body))
    out.append("  ]")
    out.append("}")
    return "\n".join(out) + "\n"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--count", type=int, default=218)
    ap.add_argument("--check", action="store_true")
    ap.add_argument("--table", action="store_true")
    args = ap.parse_args()
    with open(STAGES, encoding="utf-8") as f:
        text = f.read()
    authored = json.loads(text)["stageData"][:AUTHORED]
    stages = generate(authored, load_groups(), args.count)
    if args.table:
        print(table(stages))
        return 0
    if args.check:
        problems = verify(text, stages)
        for p in problems:
            print("stagegen: " + p, file=sys.stderr)
        return 1 if problems else 0
    with open(STAGES, "w", encoding="utf-8") as f:
        f.write(render(stages))
    return 0


if __name__ == "__main__":
    sys.exit(main())
