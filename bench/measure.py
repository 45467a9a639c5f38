"""The measuring tools, and the driver that calls measure(bench) in every bench_*.py."""

import importlib
import statistics
import subprocess
import sys
import tempfile
import time
from contextlib import contextmanager
from pathlib import Path

from harness import BUILD, Suite, family


def median(measure, times=7):
    return statistics.median(measure() for _ in range(times))


def duration(action):
    """In milliseconds."""
    start = time.monotonic()
    action()
    return (time.monotonic() - start) * 1000


def until_painted(action, quiet=300, gaps=False):
    """The milliseconds from the action to the last change of the screen, and the action's result. With `gaps`, the
    milliseconds of the longest time without a change in between come before the result."""
    watcher = subprocess.Popen([BUILD / "bench/last_paint", str(quiet)], stdout=subprocess.PIPE)
    watcher.stdout.readline()
    start = time.monotonic()
    result = action()
    last, longest_gap = map(float, watcher.communicate()[0].split())
    return ((last - start) * 1000, longest_gap * 1000, result) if gaps else ((last - start) * 1000, result)


def _sum_of(paths, *labels):
    lines = [line.split() for path in paths for line in path.read_text().splitlines()]
    return sum(int(words[1]) for words in lines if words[0] in labels)


def memory(pid):
    """The proportional set size, in MB."""
    return _sum_of([Path(f"/proc/{pid}/smaps_rollup")], "Pss:") / 1024


def family_memory(pid):
    """The same with all its descendants."""
    return sum(map(memory, family(pid)))


def activity(pid):
    """The CPU ticks and the wake-ups of all its threads so far."""
    times = Path(f"/proc/{pid}/stat").read_text().rpartition(")")[2].split()[11:13]
    threads = Path(f"/proc/{pid}/task").glob("*/status")
    return sum(map(int, times)), _sum_of(threads, "voluntary_ctxt_switches:", "nonvoluntary_ctxt_switches:")


def stop(program):
    program.kill()
    program.wait()
    time.sleep(0.3)


class Bench:
    @contextmanager
    def suite(self):
        """As in the desktop tests, but with the accessibility bridge off, as it is for most users."""
        with tempfile.TemporaryDirectory() as scratch, Suite(scratch) as suite:
            del suite.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"]
            suite.use_desktop_area()
            yield suite

    def ratio(self, what, ours, reference, budget, unit):
        verdict = "" if ours <= reference * budget else "missed"
        print(f"| {what} | {budget} x | {reference:.1f} {unit} | {ours:.1f} {unit} ({ours / reference:.2f} x) | {verdict} |", flush=True)

    def limit(self, what, ours, most, unit=""):
        print(f"| {what} | at most {most} {unit} | | {ours:.4g} {unit} | {'' if ours <= most else 'missed'} |", flush=True)

    def starts(self, suite, *commands, times=7, quiet=300, memory=memory):
        """The median start-up time and memory of each command. They take turns, so a busy spell hits all alike."""
        samples = [[] for _ in commands]
        for _ in range(times + 1):
            for command, taken in zip(commands, samples):
                milliseconds, program = until_painted(lambda: suite.start(*command), quiet)
                taken.append((milliseconds, memory(program.pid)))
                stop(program)
        return [tuple(map(statistics.median, zip(*taken[1:]))) for taken in samples]

    def idle(self, what, program, settle=2):
        time.sleep(settle)
        before = activity(program.pid)
        time.sleep(10)
        ticks, wake_ups = (after - earlier for after, earlier in zip(activity(program.pid), before))
        self.limit(f"{what}: CPU ticks in 10 idle seconds", ticks, 0)
        self.limit(f"{what}: wake-ups in 10 idle seconds", wake_ups, 10)

    def program(self, what, suite, *command, size=(1008, 680), settle=2):
        """The rows that every program has: start-up, memory and idle."""
        bare = (BUILD / "bench/bare_window", *size, suite.theme / "Common/ok.png")
        reference, ours = self.starts(suite, bare, command)
        self.ratio(f"{what}: start to filled window", ours[0], reference[0], 1.5, "ms")
        self.ratio(f"{what}: memory", ours[1], reference[1], 1.5, "MB")
        program = suite.start(*command)
        self.idle(what, program, settle)
        stop(program)


if __name__ == "__main__":
    names = sys.argv[1:] or sorted(path.stem.removeprefix("bench_") for path in Path(__file__).parent.glob("bench_*.py"))
    print("| what | budget | reference | ours | |\n|---|---|---|---|---|", flush=True)
    for name in names:
        importlib.import_module(f"bench_{name}").measure(Bench())
