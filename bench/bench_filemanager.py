import os
import random
import statistics
import subprocess
import time

from harness import click_at, drag, press, title, window_id, xdo
from measure import duration, median, memory, stop, until_painted

# Places on the screen in the default theme, at 1024 x 768.
MAIN_PANEL, FAVORITES, RECENT = (90, 160), (90, 196), (90, 232)
SECOND_ITEM, BETWEEN_ITEMS, FIRST_CARGO, COPY = (368, 176), (204, 148), (256, 644), (760, 444)


def start(suite):
    program = suite.start("daverize-filoran")
    window_id(title("Explorer"))
    time.sleep(1)
    return program


def click(place):
    """The milliseconds until the screen has settled."""
    xdo("mousemove", *place, "sleep", 0.2)
    return until_painted(lambda: xdo("mousedown", 1, "mouseup", 1))[0]


def measure_listing(bench, suite):
    folders = {50_000: (suite.folder / "Favorites", FAVORITES), 5_000: (suite.folder / "Recent", RECENT)}
    names = random.Random(1)
    for count, (folder, _) in folders.items():
        folder.mkdir(exist_ok=True)
        for _ in range(count):
            (folder / f"File {names.getrandbits(64):x}.{names.choice(['txt', 'jpg', 'pdf', 'mp3', 'c'])}").touch()

    def listing(count):
        click(MAIN_PANEL)
        return click(folders[count][1])

    ls = median(lambda: duration(lambda: subprocess.run(["ls", "-l", folders[50_000][0]], stdout=subprocess.DEVNULL)))
    program = start(suite)
    empty = memory(program.pid)
    for mode, keys in {"large icons": [], "list": ["l"], "details": ["d"]}.items():
        if keys:
            click_at(*BETWEEN_ITEMS, button=3)
            press(*keys)
        large = median(lambda: listing(50_000), 5)
        bench.ratio(f"files: 50,000 listed as {mode}, against ls -l", large, ls, 1.5, "ms")
        bench.limit(f"files: memory for 50,000 as {mode}", memory(program.pid) - empty, 30, "MB")
        click(MAIN_PANEL)
    bench.ratio("files: 50,000 against 5,000", large, median(lambda: listing(5_000), 5), 12, "ms")
    stop(program)


def measure_copy(bench, suite):
    source, target = suite.folder / "Favorites/large.bin", suite.folder / "Recent/large.bin"
    for folder in (source.parent, target.parent):
        folder.mkdir(exist_ok=True)
    source.write_bytes(os.urandom(1 << 20) * 1024)
    start(suite)

    def by_cp():
        subprocess.run(["cp", source, target], check=True)
        subprocess.run(["sync", target], check=True)

    def by_us():
        xdo("mousedown", 1, "mouseup", 1)
        deadline = time.monotonic() + 120
        while not target.exists():
            assert time.monotonic() < deadline
            time.sleep(0.005)

    samples = {by_us: [], by_cp: []}
    for turn in range(8):
        click(FAVORITES)
        drag(SECOND_ITEM, FIRST_CARGO)
        click(RECENT)
        drag(FIRST_CARGO, SECOND_ITEM)
        window_id(title("File"))
        xdo("mousemove", *COPY, "sleep", 0.3)
        # The second copy of a turn profits from the memory that the first has just freed.
        for copy in (by_us, by_cp) if turn % 2 else (by_cp, by_us):
            os.sync()
            samples[copy].append(duration(copy))
            time.sleep(0.3)
            target.unlink()
    bench.ratio("files: a copy of 1 GB, against cp and sync", *map(statistics.median, samples.values()), 1.1, "ms")


def measure(bench):
    with bench.suite() as suite:
        bench.program("files", suite, "daverize-filoran")
        measure_listing(bench, suite)
    with bench.suite() as suite:
        measure_copy(bench, suite)
