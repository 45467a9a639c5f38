import statistics
import time

from harness import BUILD, run, until
from measure import duration


def background_switch_offs(bench, times=6):
    """Milliseconds from the switch turned off to the background sound's stream gone from the sound server: the first
    after the start, and the median of the later ones."""
    with bench.suite() as suite:
        suite.set_password("x")
        suite.set_skin("daverize.skn", "STARTUP", AnimDelay=0)
        suite.set_skin("daverize.skn", "DEFAULT", Shell="False", Sound="False", Playbackground="True")
        suite.start(BUILD / "bin/daverize")
        playing = lambda: bool(run("pactl", "list", "short", "sink-inputs"))
        until(playing, "the background sound")
        taken = []
        for _ in range(times):
            time.sleep(1)
            switch_off = lambda: suite.set_skin("daverize.skn", "DEFAULT", Playbackground="False")
            taken.append(duration(lambda: (switch_off(), until(lambda: not playing(), "silence"))))
            suite.set_skin("daverize.skn", "DEFAULT", Playbackground="True")
            until(playing, "the background sound")
        return taken[0], statistics.median(taken[1:])


def measure(bench):
    with bench.suite() as suite:
        suite.set_password("x")
        # The start-up screen's pause is deliberate, and the Shell has rows of its own.
        suite.set_skin("daverize.skn", "STARTUP", AnimDelay=0)
        suite.set_skin("daverize.skn", "DEFAULT", Shell="False")
        bench.program("launcher", suite, "daverize", size=(1024, 767), settle=6)
    first, later = background_switch_offs(bench)
    bench.ratio("launcher: the first background sound switch-off, against later ones", first, later, 2, "ms")
