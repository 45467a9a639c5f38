import subprocess
import time

from measure import duration, median, stop, until_painted
from organiser import *


def fill(suite, count):
    """Appointments over ten years, half of them past."""
    starts = [datetime.datetime.now() + datetime.timedelta(days=3650 * (n / count - 0.5)) for n in range(count)]
    write_agenda(suite, *(record(f"{at:%Y%m%d%H%M}", f"{at:%Y%m%d%H%M}", f"Meeting {n} about the plans") for n, at in enumerate(starts)))
    for n in range(count):
        name = f"Person {n * 7919 % count}"
        write_data(suite, f"Addressbook/{n}.dat", name + "\r\nSome field" * 15 + f"\r\n{codes('A memo')}\r\n")
        write_data(suite, f"Notes/{20200101000000 + n}.not", f"{name}\r\n" + "A line of the note.\r\n" * 10)


def click_time(suite, section, command):
    """From the release of a skin button to the last change of the screen."""
    entries = (read_ini(suite.theme / "Tavlo.skn", section, f"{number:02}") for number in range(1, 100))
    x, y = map(int, next(entry for entry in entries if entry.endswith("," + command)).split(",")[2:4])
    left, top, width, _ = geometry(window_id(title("Tavlo")))
    xdo("mousemove", left + x % width + 8, top + y + 8, "mousedown", 1)
    time.sleep(0.3)
    return until_painted(lambda: xdo("mouseup", 1), quiet=600)[0] - median(lambda: duration(lambda: xdo("version")), 3)


def open_time(suite, command):
    click_time(suite, "DEFAULT", "LOGBOOK")
    return click_time(suite, "DEFAULT", command)


def cat_time(files):
    command = ["cat", *(file.name for file in files)]
    return duration(lambda: subprocess.run(command, cwd=files[0].parent, stdout=subprocess.DEVNULL))


def measure(bench):
    with bench.suite() as suite:
        bench.program("organiser", suite, "daverize-tavlo")
        alarm = suite.start("daverize-alert")
        bench.idle("alarm", alarm)
        stop(alarm)

    for count in (1000, 10000):
        with bench.suite() as suite, bench.suite() as empty:
            fill(suite, count)
            what = f"organiser, {count} of each"
            program = BUILD / "bin/daverize-tavlo"
            (bare, _), (full, _) = bench.starts(suite, ("env", f"HOME={empty.home}", program), ("env", program))
            bench.ratio(f"{what}: start, against an empty one", full, bare, 2, "ms")

            suite.start("daverize-tavlo")
            for command, pattern in (("ADDRESS", "Addressbook/*"), ("NOTES", "Notes/*"), ("AGENDA", "agenda.ini")):
                files = list((suite.folder / "Tavlo").glob(pattern))
                ours, cat = median(lambda: open_time(suite, command), 5), median(lambda: cat_time(files), 5)
                bench.ratio(f"{what}: opening {command}, against cat", ours, cat, 3, "ms")
            ours = median(lambda: click_time(suite, "Agenda", "AGENDASAVE"), 5)
            bench.ratio(f"{what}: saving an agenda item, against an empty start", ours, bare, 1, "ms")
