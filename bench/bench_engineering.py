def measure(bench):
    with bench.suite() as suite:
        bench.program("system information", suite, "daverize-engineering")
