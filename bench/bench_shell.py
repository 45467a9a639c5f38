import re
import subprocess
import time
from pathlib import Path

from harness import BUILD, press, title, window_id, xdo
from measure import median, until_painted


def start_menu_time(bench, applications):
    with bench.suite() as suite:
        folder = suite.scratch / "data/applications"
        folder.mkdir(parents=True)
        categories = ("Game", "Office", "Network", "Utility", "System", "Graphics", "AudioVideo", "Development")
        translations = "".join(f"Name[l{language}]=Name\nComment[l{language}]=A few words\n" for language in range(60))
        for number in range(applications):
            entry = f"Type=Application\nName=Program {number}\nExec=true\nCategories={categories[number % 8]};\n"
            (folder / f"{number}.desktop").write_text(f"[Desktop Entry]\n{entry}{translations}")
        suite.start("daverize-shell", env={"XDG_DATA_DIRS": str(folder.parent)})
        window_id(title("Shell"))
        xdo("mousemove", 44, 748)
        time.sleep(1)

        def open_and_close():
            milliseconds, _ = until_painted(lambda: xdo("click", "--delay", 0, 1))
            press("Escape")
            time.sleep(0.3)
            return milliseconds

        return median(open_and_close, 11)


def growth_over_icon_changes(bench):
    with bench.suite() as suite:
        shell = suite.start("daverize-shell")
        window_id(title("Shell"))
        time.sleep(1)
        client = suite.start(BUILD / "tests/tray_client", "icon", "red", stdin=subprocess.PIPE, bufsize=0)

        def memory_after(changes):
            for change in range(changes):
                client.stdin.write(b"#%06x\n" % (change * 4099))
                time.sleep(0.005)
            time.sleep(1)
            # Its own pages only: its share of the libraries changes with whatever else runs.
            return int(re.search(r"RssAnon:\s+(\d+)", Path(f"/proc/{shell.pid}/status").read_text())[1]) / 1024

        settled = memory_after(100)
        return memory_after(1000) - settled


def measure(bench):
    with bench.suite() as suite:
        bench.program("shell", suite, "daverize-shell", size=(1024, 40))
    empty, some, many = (start_menu_time(bench, count) for count in (0, 500, 5000))
    bench.ratio("shell: start menu with 500 applications, against none", some, empty, 1.5, "ms")
    bench.ratio("shell: start menu with 5,000 applications, against 500", many, some, 12, "ms")
    bench.limit("shell: memory growth over 1,000 icon changes", growth_over_icon_changes(bench), 0.25, "MB")
