import select
import statistics
import subprocess
import time

from harness import BUILD, click_at, run, title, until, window


def _removal(events, stream, timeout=40):
    """Waits for the sound server to tell that the stream is gone. The events are read unbuffered, a byte at a time, so
    that select() sees every line that is still to come."""
    deadline = time.monotonic() + timeout
    while True:
        if not select.select([events], [], [], max(0, deadline - time.monotonic()))[0]:
            raise AssertionError(f"the stream {stream} never ended")
        if events.readline() == f"Event 'remove' on sink-input #{stream}\n".encode():
            return


def background_switch_offs(bench, times=6):
    """Milliseconds from a click on Playbackground in the settings program's list of theme switches to the background
    sound's stream gone from the sound server: the first soon after the launcher has started the suite, and the median
    of the later ones."""
    with bench.suite() as suite:
        # Ended with the suite's programs.
        events = subprocess.Popen(["pactl", "subscribe"], stdout=subprocess.PIPE, bufsize=0)
        suite.set_password("x")
        suite.set_skin("daverize.skn", "DEFAULT", Playbackground="True")
        suite.start(BUILD / "bin/daverize")
        streams = lambda: [line.split()[0] for line in run("pactl", "list", "short", "sink-inputs").splitlines()]
        # The desktop set-up starts the background sound before the alarm.
        until(lambda: any("(daverize-alert)" in program for program in suite.running()), "the desktop set-up")
        # Only the settings program, whose list is read from outside, keeps the accessibility bridge.
        suite.start("daverize-security", env={"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})
        switches = window(title("Security")).find("secturn")
        taken = []
        for _ in range(times):
            # The start-up sound has ended.
            background = until(lambda: len(streams()) == 1 and streams()[0], "the background sound alone")
            row = switches.row("  ON    : Playbackground").centre
            start = time.monotonic()
            click_at(*row)
            _removal(events.stdout, background)
            taken.append((time.monotonic() - start) * 1000)
            # Two clicks on one row in quick succession would be a double click.
            time.sleep(1)
            switches.row("  OFF   : Playbackground").click()
            until(streams, "the background sound")
            time.sleep(1)
        return taken[0], statistics.median(taken[1:])


def measure(bench):
    with bench.suite() as suite:
        suite.set_password("x")
        # The start-up screen's pause is deliberate, and the Shell has rows of its own.
        suite.set_skin("daverize.skn", "STARTUP", AnimDelay=0)
        suite.set_skin("daverize.skn", "DEFAULT", Shell="False")
        bench.program("launcher", suite, "daverize", size=(1024, 767), settle=6)
    first, later = background_switch_offs(bench)
    what = "launcher: a click that turns the background sound off, to silence: the first against later ones"
    bench.ratio(what, first, later, 2, "ms")
