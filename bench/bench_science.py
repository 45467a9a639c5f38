import os

from harness import *
from measure import duration, median, stop, until_painted

BRIDGE = {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}


def fill(folder, count):
    folder.mkdir(parents=True, exist_ok=True)
    for number in range(count):
        (folder / f"Item{number}.txt").write_text(f"Item {number} word{number % 1000}x " + "some plain words " * 40)


def measure(bench):
    with bench.suite() as suite:
        bench.program("item database", suite, "daverize-science")
        books, films = suite.folder / "database/Books", suite.folder / "database/Films"
        fill(books, 9500)
        fill(films, 500)
        for number in range(500):
            (films / f"Item{number}.jpg").write_bytes(os.urandom(50_000))
        program = suite.start("daverize-science", env=BRIDGE, cwd=suite.home)
        main = window(title("Science"))
        main.find("Search").fill("word77x")
        search = median(lambda: until_painted(lambda: press("Return"))[0])
        grep = median(lambda: duration(lambda: run("grep", "-ril", "--include=*.txt", "word77x", books.parent)))
        bench.ratio("item database: search of 10,000 items, against grep", search, grep, 2, "ms")

        main.click("EXPORT")
        dialog = window(title("Export"))
        dialog.find("Categories").row("Films").click()
        for button in ("Continue", "Select All", "Export"):
            dialog.click(button)
        message_box("Name of the zip archive")
        ours = duration(lambda: (press("Return"), until((suite.home / "Films.zip").exists)))
        zipped = duration(lambda: run("zip", "-9qrj", suite.scratch / "reference.zip", films))
        bench.ratio("item database: export of 500 items, against zip", ours, zipped, 1.2, "ms")
        until(lambda: window(title("Export")).find("Close").has("enabled"))
        window(title("Export")).click("Close")

        # Into the emptied category, so that no member asks to replace a file.
        for file in films.iterdir():
            file.unlink()
        last = films / "Item499.jpg"
        ours = import_archive(main, "Films.zip", "Films", then=lambda: until(last.exists)).took
        unzipped = duration(lambda: run("unzip", "-qo", suite.home / "Films.zip", "-d", suite.scratch / "unzipped"))
        bench.ratio("item database: import of 500 items, against unzip", ours, unzipped, 1.5, "ms")
        stop(program)
