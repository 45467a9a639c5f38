import os
import random
import shutil
import statistics
import subprocess
import time

from harness import BUILD, click_at, drag, message_box, press, title, window, window_id, write_ini, xdo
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


def measure_trusted_click(bench, suite):
    """A click of a theme's program of 15 MiB that the user allowed, against one of a command that the package ships,
    both in the file manager of a package of its own. Each command leaves a file once it runs."""
    package = suite.scratch / "package"
    shutil.copytree(BUILD / "share", package / "share")
    (package / "bin").mkdir()
    shutil.copy(BUILD / "bin/daverize-filoran", package / "bin")
    theme = suite.theme.with_name("Fancy")
    shutil.copytree(suite.theme, theme)
    suite.set_setting("Default", "ThemeDir", "\\Themes\\Fancy\\")
    big = theme / "big"
    big.write_bytes(b'#!/bin/sh\ntouch "$0.ran"\nexit\n' + b"#" * (15 << 20))
    big.chmod(0o755)
    marks = {"shipped": suite.scratch / "shipped.ran", "big": suite.scratch / "big.ran"}
    commands = {"shipped": f'/bin/sh -c "touch {marks["shipped"]}"', "big": r"Themes\Fancy\big"}
    for number, (name, command) in enumerate(commands.items()):
        button = rf"Common\close.png,B,-88,{8 + 40 * number},72,32,,,False,{command}"
        write_ini(theme / "Explorer.skn", "DEFAULT", f"{6 + number:02}", button)
        if name == "shipped":
            write_ini(package / "share/daverize/Themes/Default/Explorer.skn", "DEFAULT", "06", button)
    suite.start(package / "bin/daverize-filoran", env={"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})
    main = window(title("Explorer"))
    places = {name: main.find(command).centre for name, command in commands.items()}
    main.click(commands["big"])
    message_box("not part of the suite").click("Run")
    marks["big"] = big.with_name("big.ran")

    def click(name):
        marks[name].unlink(missing_ok=True)
        xdo("mousemove", *places[name], "sleep", 0.2)
        start = time.monotonic()
        xdo("click", 1)
        while not marks[name].exists():
            time.sleep(0.0005)
        return (time.monotonic() - start) * 1000

    # Until what was allowed is old enough to be known by its identity.
    for name in ("big", "shipped", "big"):
        click(name)
    time.sleep(4)
    samples = {"big": [], "shipped": []}
    for turn in range(9):
        for name in ("big", "shipped") if turn % 2 else ("shipped", "big"):
            samples[name].append(click(name))
            time.sleep(0.3)
    bench.ratio("files: a click of a trusted theme program of 15 MiB, against a shipped command",
                *map(statistics.median, samples.values()), 1.2, "ms")


def measure(bench):
    with bench.suite() as suite:
        bench.program("files", suite, "daverize-filoran")
        measure_listing(bench, suite)
    with bench.suite() as suite:
        measure_copy(bench, suite)
    with bench.suite() as suite:
        measure_trusted_click(bench, suite)
