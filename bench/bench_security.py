def measure(bench):
    with bench.suite() as suite:
        bench.program("settings", suite, "daverize-security")
