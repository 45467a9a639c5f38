"""System information: the report against the system's own tools, and the mixer against pactl."""

import os
import re

from harness import *

ACCENT = (76, 194, 176)


def start(suite, **options):
    return suite.start("daverize-engineering", **options), window(title("Engineering"), active=False)


def report_of(main):
    text = until(lambda: main.find("report").text)
    return dict(reversed(re.findall(r"^(\S+(?: \S+)*)  +(\S.*?) *$", text, re.MULTILINE)))


def test_without_a_sound_server_the_report_still_agrees_with_the_system(suite):
    _, main = start(suite, env={"PULSE_SERVER": "unix:/nowhere"})
    message_box("Couldn't open the mixer").click("OK")
    report = report_of(main)
    number = lambda label: re.sub(r"\D", "", report[label])
    assert run("uname", "-r").startswith(report["Kernel build"])
    assert run("uname", "-n").startswith(report["Computer name"])
    assert report["Processors"] == run("nproc")
    assert number("Physical memory") == run("free", "-k").split()[7]
    assert number("Size") == run("df", "-B1", "--output=size", "/").split()[1]
    assert report["engineering.exe"].startswith("Version 2.0.0.0 20")


def test_the_mixer_sets_and_follows_the_server_and_outlives_it(suite):
    # A relay stands between, so that the server can go away without taking the desktop's sound with it.
    socket = suite.scratch / "relay"
    relay = suite.start("socat", f"UNIX-LISTEN:{socket}", os.environ["PULSE_SERVER"].replace("unix:", "UNIX-CONNECT:"))
    until(socket.exists)
    suite.set_skin("Engineering.skn", "VOLUME", label9=None, Meter03="missing.png")
    (suite.scratch / "client.conf").write_text("enable-shm = no\n")
    env = {"PULSE_SERVER": f"unix:{socket}", "PULSE_CLIENTCONFIG": suite.scratch / "client.conf"}
    program, main = start(suite, env=env)
    assert "Shortname:" in until(lambda: main.find("card").text)
    x, y, width, height = main.find("volume0").rect
    middle = x + width // 2

    for end, volume in ((y + height // 2, "31043"), (y, "65536")):
        drag((middle, y + height - 2), (middle, end))
        until(lambda: run("pactl", "get-sink-volume", "out").count(volume) == 2)
    for mute, device in (("mute0", ("get-sink-mute", "out")), ("mute1", ("get-source-mute", "out.monitor"))):
        for state in ("yes", "no"):
            corner = [edge + 3 for edge in main.find(mute).rect[:2]]
            before = pixel(*corner)
            main.click(mute)
            until(lambda: state in run("pactl", *device) and pixel(*corner) != before)
    for volume, lit in (("10%", False), ("150%", True)):
        run("pactl", "set-sink-volume", "out", volume)
        until(lambda: (pixel(middle, y + 20) == ACCENT) == lit)

    relay.kill()
    relay.wait()
    main.click("mute0")
    main.click("volume0")
    main.click("QUIT")
    program.ends()


def test_every_button_starts_the_running_desktops_tool_or_names_one_to_install(suite):
    tools = suite.scratch / "tools"
    tools.mkdir()
    _, main = start(suite, env={"PATH": tools, "XDG_CURRENT_DESKTOP": "KDE"})
    until(lambda: main.find("report").text)
    for number in range(1, 21):
        main.click(f"CP{number:02}")
        message_box("None of these tools is installed").click("OK")
    for name in ("gnome-control-center", "kcmshell5"):
        (tools / name).write_text(f"#!/bin/sh\necho {name} $* > {suite.scratch}/started\n")
        (tools / name).chmod(0o755)
    main.click("CP11")
    until(lambda: (suite.scratch / "started").read_text() == "kcmshell5 kcm_mouse\n")
    main.click("CP20")
    message_box("linphone")
