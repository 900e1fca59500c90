#!/usr/bin/python3
"""Balance report: plays seeded headless rounds of every map and side with the
--autoplay local player, one process per round on all cores, and reports the
win rate per side and map (with a 95 % Wilson interval), the score spread,
kills by cause, the share of idle combatants per 30-second window and the
trapped combatants. Prints tables on the terminal (with a progress bar while
the rounds run) and writes report.html, report.json and, when matplotlib is
installed, PNG charts into the output folder.

Usage: tools/balance.py [--seeds N] [--first-seed S] [--maps A,B] [--sides Human,Nextbot]
                        [--seconds 205] [--jobs N] [--binary build/release/arena] [--out balance-report]
                        [--assets DIR]
"""
import argparse
import html
import json
import math
import os
import statistics
import subprocess
import sys
import time
from concurrent.futures import ThreadPoolExecutor, as_completed

MAPS = ["Labyrinth", "BigCity", "DeDust2", "Lloydminster", "Backrooms"]
SIDES = ["Human", "Nextbot"]
CAUSES = ["touch", "rifle", "rocketLauncher", "sniperRifle", "grenadeLauncher", "propBlast", "killVolume", "unknown"]
GOAL_WIN = (0.35, 0.65)
GOAL_IDLE = 0.05


def wilson(wins, n, z=1.96):
    if n == 0:
        return (0.0, 0.0, 0.0)
    p = wins / n
    d = 1 + z * z / n
    c = (p + z * z / (2 * n)) / d
    h = z * math.sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / d
    return (p, max(0.0, c - h), min(1.0, c + h))


def play(binary, game_map, side, seed, seconds, assets=None):
    cmd = [binary, "--headless", "--map", game_map, "--side", side, "--autoplay", "--seed", str(seed),
           "--seconds", str(seconds), "--log-level", "error", "--data-dir", f"/tmp/arena-balance-{os.getpid()}-{game_map}-{side}-{seed}"]
    if assets:
        cmd += ["--assets", assets]
    out = subprocess.run(cmd, capture_output=True, text=True, check=False)
    if out.returncode != 0:
        raise RuntimeError(f"{' '.join(cmd)} exited {out.returncode}: {out.stderr.strip()[-400:]}")
    j = json.loads(out.stdout)
    j["seed"] = seed
    return j


def progress(done, total, started):
    width = 40
    filled = int(width * done / total) if total else width
    rate = done / max(time.time() - started, 1e-6)
    eta = (total - done) / rate if rate > 0 else 0
    sys.stderr.write(f"\r[{'#' * filled}{'.' * (width - filled)}] {done}/{total} rounds, {eta:4.0f} s left ")
    sys.stderr.flush()


def summarise(rounds):
    """rounds: list of summaries of one map and side."""
    n = len(rounds)
    human_wins = sum(1 for r in rounds if r.get("winner") == "Human")
    p, lo, hi = wilson(human_wins, n)
    kills = {c: sum(r.get("killsByCause", {}).get(c, 0) for r in rounds) for c in CAUSES}
    idle = []  # per window index: (idle, counted)
    for r in rounds:
        for i, w in enumerate(r.get("idleWindows", [])):
            while len(idle) <= i:
                idle.append([0, 0])
            idle[i][0] += w["idle"]
            idle[i][1] += w["counted"]
    idle_share = [(a / b if b else 0.0) for a, b in idle]
    trapped_h = sum(r.get("trapped", {}).get("humans", 0) for r in rounds)
    trapped_n = sum(r.get("trapped", {}).get("nextbots", 0) for r in rounds)
    longest = max((r.get("trapped", {}).get("longestSeconds", 0) for r in rounds), default=0)
    # Score spread: share of the humans' side score made by its top three, and humans ending on 0.
    top3, zero = [], 0
    hcount = 0
    for r in rounds:
        scores = sorted((h["score"] for h in r.get("humans", [])), reverse=True)
        total = sum(scores)
        if total > 0:
            top3.append(sum(scores[:3]) / total)
        zero += sum(1 for s in scores if s == 0)
        hcount += len(scores)
    return {
        "rounds": n, "humanWins": human_wins, "humanWinRate": p, "ci": [lo, hi],
        "humansScore": statistics.mean(r["humansScore"] for r in rounds) if n else 0,
        "nextbotsScore": statistics.mean(r["nextbotsScore"] for r in rounds) if n else 0,
        "humansScoreSd": statistics.pstdev([r["humansScore"] for r in rounds]) if n else 0,
        "nextbotsScoreSd": statistics.pstdev([r["nextbotsScore"] for r in rounds]) if n else 0,
        "top3Share": statistics.mean(top3) if top3 else 0, "humansOnZero": zero / hcount if hcount else 0,
        "killsByCause": kills, "idleShare": idle_share, "maxIdleShare": max(idle_share, default=0),
        "trappedHumans": trapped_h / n if n else 0, "trappedNextbots": trapped_n / n if n else 0,
        "longestTrap": longest,
        "player": {k: statistics.mean(r["player"][k] for r in rounds if "player" in r) if n else 0
                   for k in ("kills", "deaths")},
    }


def table(results, maps, sides):
    lines = []
    head = f"{'map':<13}{'side':<8}{'n':>4} {'human win':>9} {'95% CI':>13} {'H score':>8} {'N score':>8} {'top3':>5} {'H on 0':>6} {'idle max':>8} {'trap H/N per round':>19} {'longest':>7}"
    lines.append(head)
    lines.append("-" * len(head))
    for m in maps:
        for s in sides:
            r = results.get((m, s))
            if not r:
                continue
            ok_win = GOAL_WIN[0] <= r["humanWinRate"] <= GOAL_WIN[1]
            ok_idle = r["maxIdleShare"] <= GOAL_IDLE
            lines.append(
                f"{m:<13}{s:<8}{r['rounds']:>4} {100 * r['humanWinRate']:>8.0f}%{'' if ok_win else '!'}"
                f" {100 * r['ci'][0]:>5.0f}-{100 * r['ci'][1]:<4.0f}%  {r['humansScore']:>7.1f} {r['nextbotsScore']:>8.1f}"
                f" {100 * r['top3Share']:>4.0f}% {100 * r['humansOnZero']:>5.0f}% {100 * r['maxIdleShare']:>7.1f}%{'' if ok_idle else '!'}"
                f" {r['trappedHumans']:>9.2f}/{r['trappedNextbots']:<9.2f} {r['longestTrap']:>6.1f}s")
    lines.append("")
    lines.append(f"{'map':<13}{'side':<8}" + "".join(f"{c:>16}" for c in CAUSES))
    for m in maps:
        for s in sides:
            r = results.get((m, s))
            if r:
                total = sum(r["killsByCause"].values()) or 1
                lines.append(f"{m:<13}{s:<8}" + "".join(f"{r['killsByCause'][c]:>9} ({100 * r['killsByCause'][c] / total:>3.0f}%)" for c in CAUSES))
    lines.append("")
    lines.append("idle share per 30-second window after the start delay:")
    for m in maps:
        for s in sides:
            r = results.get((m, s))
            if r:
                lines.append(f"{m:<13}{s:<8}" + " ".join(f"{100 * v:5.1f}%" for v in r["idleShare"]))
    lines.append("('!' marks a figure outside the goal: human win rate 35-65 %, idle at most 5 % in any window)")
    return "\n".join(lines)


def charts(results, maps, sides, out):
    try:
        import matplotlib
        matplotlib.use("Agg")
        import matplotlib.pyplot as plt
    except ImportError:
        return []
    files = []
    fig, ax = plt.subplots(figsize=(8, 4))
    width = 0.38
    for k, s in enumerate(sides):
        xs = [i + (k - 0.5) * width for i in range(len(maps))]
        rates = [100 * results[(m, s)]["humanWinRate"] if (m, s) in results else 0 for m in maps]
        err_lo = [rates[i] - 100 * results[(m, s)]["ci"][0] if (m, s) in results else 0 for i, m in enumerate(maps)]
        err_hi = [100 * results[(m, s)]["ci"][1] - rates[i] if (m, s) in results else 0 for i, m in enumerate(maps)]
        ax.bar(xs, rates, width, yerr=[err_lo, err_hi], capsize=3, label=f"local player on the {s} side")
    ax.axhspan(100 * GOAL_WIN[0], 100 * GOAL_WIN[1], color="green", alpha=0.12, label="goal")
    ax.set_xticks(range(len(maps)), maps)
    ax.set_ylabel("Human side win rate (%)")
    ax.set_ylim(0, 100)
    ax.legend(fontsize=8)
    ax.set_title("Human side win rate per map (95 % interval)")
    fig.tight_layout()
    path = os.path.join(out, "win-rate.png")
    fig.savefig(path, dpi=100)
    plt.close(fig)
    files.append(path)

    fig, ax = plt.subplots(figsize=(8, 4))
    for m in maps:
        for s in sides:
            r = results.get((m, s))
            if r and r["idleShare"]:
                ax.plot([30 * (i + 1) for i in range(len(r["idleShare"]))], [100 * v for v in r["idleShare"]],
                        marker="o", label=f"{m} / {s}", linestyle="-" if s == "Human" else "--")
    ax.axhline(100 * GOAL_IDLE, color="red", linewidth=1, label="goal")
    ax.set_xlabel("seconds after the start delay (end of window)")
    ax.set_ylabel("idle combatants (%)")
    ax.set_title("Idle combatants per 30-second window")
    ax.legend(fontsize=6, ncol=2)
    fig.tight_layout()
    path = os.path.join(out, "idle-share.png")
    fig.savefig(path, dpi=100)
    plt.close(fig)
    files.append(path)
    return files


def write_html(text, pictures, out):
    body = "".join(f'<p><img src="{html.escape(os.path.basename(p))}"></p>' for p in pictures)
    if not pictures:
        body = "<p>(no charts: python3-matplotlib is not installed)</p>"
    with open(os.path.join(out, "report.html"), "w", encoding="utf-8") as f:
        f.write(f"<!doctype html><meta charset=utf-8><title>Balance report</title><h1>Balance report</h1>{body}<pre>{html.escape(text)}</pre>")


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--seeds", type=int, default=30)
    ap.add_argument("--first-seed", type=int, default=1)
    ap.add_argument("--maps", default=",".join(MAPS))
    ap.add_argument("--sides", default=",".join(SIDES))
    ap.add_argument("--seconds", type=float, default=205)
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    ap.add_argument("--binary", default=os.path.join(root, "build", "release", "arena"))
    ap.add_argument("--out", default="balance-report")
    ap.add_argument("--assets", default=None, help="play with the data of this assets folder")
    a = ap.parse_args()
    maps = [m for m in a.maps.split(",") if m]
    sides = [s for s in a.sides.split(",") if s]
    for m in maps:
        if m not in MAPS:
            ap.error(f"unknown map {m}")
    for s in sides:
        if s not in SIDES:
            ap.error(f"unknown side {s}")
    if not os.access(a.binary, os.X_OK):
        ap.error(f"no game binary at {a.binary} (build it with ./dev build)")
    os.makedirs(a.out, exist_ok=True)

    jobs = [(m, s, a.first_seed + k) for m in maps for s in sides for k in range(a.seeds)]
    rounds = {}
    started = time.time()
    with ThreadPoolExecutor(max_workers=a.jobs) as pool:
        futures = {pool.submit(play, a.binary, m, s, seed, a.seconds, a.assets): (m, s) for m, s, seed in jobs}
        done = 0
        for f in as_completed(futures):
            rounds.setdefault(futures[f], []).append(f.result())
            done += 1
            progress(done, len(jobs), started)
    sys.stderr.write(f"\n{len(jobs)} rounds in {time.time() - started:.1f} s on {a.jobs} workers\n")
    results = {k: summarise(sorted(v, key=lambda r: r["seed"])) for k, v in rounds.items()}
    text = table(results, maps, sides)
    print(text)
    pictures = charts(results, maps, sides, a.out)
    write_html(text, pictures, a.out)
    with open(os.path.join(a.out, "report.json"), "w", encoding="utf-8") as f:
        json.dump({f"{m}/{s}": r for (m, s), r in results.items()}, f, indent=1)
    print(f"report written to {os.path.join(a.out, 'report.html')}")


if __name__ == "__main__":
    main()
