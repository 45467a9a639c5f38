from harness import BUILD
from measure import family_memory, stop


def measure(bench):
    with bench.suite() as suite:
        page = suite.folder / "Kartevo/index.htm"
        suite.set_setting("Browser", "Home", page)
        commands = {"browser": ["daverize-browser"], "viewer": ["daverize-kartevo"]}
        bare = [BUILD / "bench/bare_web_view", page]
        reference, *results = bench.starts(suite, bare, *commands.values(), quiet=1000, memory=family_memory)
        for (what, command), ours in zip(commands.items(), results):
            bench.ratio(f"{what}: start to loaded page", ours[0], reference[0], 1.25, "ms")
            bench.ratio(f"{what}: memory, with the engine's processes", ours[1], reference[1], 1.25, "MB")
            program = suite.start(*command)
            bench.idle(what, program, settle=12)
            stop(program)
