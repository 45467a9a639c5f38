def measure(bench):
    with bench.suite() as suite:
        suite.set_password("x")
        # The start-up screen's pause is deliberate, and the Shell has rows of its own.
        suite.set_skin("daverize.skn", "STARTUP", AnimDelay=0)
        suite.set_skin("daverize.skn", "DEFAULT", Shell="False")
        bench.program("launcher", suite, "daverize", size=(1024, 767), settle=6)
