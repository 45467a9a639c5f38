"""The launcher under a real window manager. Scripts that only note their start stand for the programs it starts."""

import os
import shutil
import signal
import stat

import pytest

from harness import *

SCREEN = (0, 0, 1024, 768)
WINDOWS_AREA = (8, 48, 1008, 680)


@pytest.fixture
def launch(suite):
    launcher = stand_in_launcher(suite)
    return lambda **options: suite.start(launcher, **options)


def quit_by(main, choice):
    main.click("QUIT")
    window(title("Quit")).click(choice)


def test_the_first_run_installs_asks_for_a_password_and_frames_the_desktop(suite, launch):
    shutil.rmtree(suite.home)
    launcher = launch()
    prompt = message_box("vortalin")
    assert prompt.name == title("Input") and "vortalin" not in prompt.find(role="password text").text
    type_text("my own\n")
    main = launcher_frame(suite)
    until(lambda: started(suite) == ["alert", "shell"])
    assert suite.setting("Default", "Password").startswith("$") and "my own" not in suite.store.read_text()
    assert stat.S_IMODE(suite.store.stat().st_mode) == 0o600
    assert [suite.setting("Screen", edge) for edge in ("Left", "Top", "Right", "Bottom")] == ["8", "48", "1016", "728"]
    assert suite.setting("Default", "ProgramDir") == str(suite.folder)
    assert (suite.folder / "desktop.scf").stat().st_size == 83

    until(lambda: work_area() == WINDOWS_AREA)
    suite.start("xterm", "-T", "foreign")
    foreign = window_id("foreign")
    run("wmctrl", "-ir", foreign, "-b", "add,maximized_vert,maximized_horz")
    until(lambda: geometry(foreign)[0] == 8 and geometry(foreign)[2] == 1008, "a window that fills the area")

    suite.set_skin("daverize.ini", "DEFAULT", **{"02": r"Common\ok.png,B,0,0,96,32,,,True,tavlo.exe"})
    main.click("tavlo.exe")
    window(title("Input"))
    assert "ABOVE" in xprop(window_id(title("Input")), "_NET_WM_STATE")
    type_text("my own\n")
    until(lambda: "tavlo" in started(suite))
    click_at(500, 400)
    until(lambda: xdo("getactivewindow") == str(foreign), "a click through the hole")

    launcher.terminate()
    launcher.ends()
    assert suite.setting("General", "Running") == "False"


def test_a_first_run_on_a_full_disk_says_so_and_ends_and_a_run_with_room_finishes_the_copy(suite):
    """What the first run copied onto its small volume is taken out for the next, which another program makes."""
    kept = suite.scratch / "kept"
    command, small = suite.on_small_volume("daverize", f'cp -a . "{kept}"', first_start=True)
    launcher = suite.start(*command, env={"XDG_DATA_HOME": str(small)})
    box = message_box("The disk is full.")
    said = " ".join(label.name for label in box.all(role="label"))
    assert said.startswith("The disk is full.") and "the next start finishes the copy" in said
    box.click("OK")
    until(lambda: launcher.poll() is not None, "the end of the launcher")
    assert launcher.returncode == 1 and not windows(NAME)
    assert (kept / "daverize").is_dir() and not (kept / "daverize/.shipped").exists()

    explorer = suite.start("daverize-filoran", env={"XDG_DATA_HOME": str(kept)})
    window(title("Explorer"))
    assert (kept / "daverize/.shipped").read_bytes() == (BUILD / "share/daverize/.shipped").read_bytes()
    explorer.terminate()
    explorer.ends()


def test_a_screen_smaller_than_the_theme_needs_is_said_to_be_so_at_the_start(suite, launch):
    suite.set_password("x")
    started_on = map(int, xdo("getdisplaygeometry").split())
    set_screen(640, 480)
    launcher = launch()
    box = message_box("is smaller than the theme needs")
    said = " ".join(label.name for label in box.all(role="label"))
    assert "640 x 480 pixels" in said and "Tavlo [Todo]" in said and "daverize [DEFAULT]" in said, said
    box.click("OK")
    launcher.terminate()
    launcher.ends()
    set_screen(*started_on)


def test_minimize_gives_the_work_area_back_and_a_restore_takes_it_again(suite, launch):
    suite.set_password("x")
    launch()
    main = launcher_frame(suite)
    launcher = window_id(NAME)
    program = suite.start(BUILD / "tests/stand_in", "Tavlo")
    window(title("Tavlo"))
    main.click("MINIMIZE")
    program.ends()
    until(lambda: work_area() == SCREEN and "HIDDEN" in xprop(launcher, "_NET_WM_STATE"))
    assert suite.setting("EXIT", title("Alert")) == "1" and suite.setting("General", "Running") == "True"
    assert started(suite) == ["alert", "shell"]

    run("wmctrl", "-ia", launcher)
    until(lambda: work_area() == WINDOWS_AREA and started(suite) == ["alert", "shell", "shell"])
    assert geometry(launcher)[:2] == (0, 0)
    main.click("ABOUT")
    window(title("About")).click("QUIT")
    until(lambda: not window_ids(title("About")))


def test_the_frame_keeps_its_place_when_it_is_activated_chosen_in_the_bar_or_switched_to(suite, launch):
    suite.set_password("x")
    launch()
    main = launcher_frame(suite)
    launcher = window_id(NAME)
    bar = suite.start("daverize-shell")
    window(title("Shell"), active=False)
    suite.start("xterm", "-T", "foreign")
    foreign = window_id("foreign")

    def brought_back(way):
        run("wmctrl", "-ia", foreign)
        until(lambda: xdo("getactivewindow") == str(foreign), "the other window active")
        way()
        until(lambda: xdo("getactivewindow") == str(launcher), "the frame active")
        until(lambda: geometry(launcher) == (0, 0, 1024, 767), "the frame back in its place")
        assert main.find("QUIT").rect[0] + main.find("QUIT").rect[2] <= 1024

    def chosen_in_the_bar():
        bar_window = window(title("Shell"), active=False)
        bar_window.click("TASK")
        panel = until(lambda: [top for top in windows(title("Shell")) if top.role == "dialog"], "the panel")[0]
        panel.find("quick").row(NAME).click()
        panel.click("OK")

    brought_back(lambda: run("wmctrl", "-ia", launcher))
    brought_back(chosen_in_the_bar)
    brought_back(lambda: press("alt+Tab"))
    bar.terminate()


def test_quit_closes_the_suite_one_program_at_a_time_from_the_top(suite, launch):
    suite.set_password("1")
    launcher = launch()
    main = launcher_frame(suite)
    programs = {}
    for word in ("Kartevo", "Browser", "Science"):
        programs[word] = suite.start(BUILD / "tests/stand_in", word)
        window(title(word))
    main.click("QUIT")
    window(title("Quit"))
    run("wmctrl", "-ic", window_id(title("Quit")))
    until(lambda: not window_ids(title("Quit")))

    programs["Science"].send_signal(signal.SIGSTOP)
    quit_by(main, "QUIT")
    until(lambda: suite.setting("EXIT", title("Science")) == "1")
    # The frame goes on taking clicks while it waits.
    main.click("tavlo.exe")
    until(lambda: "tavlo" in started(suite), "the click taken")
    assert suite.setting("EXIT", title("Browser")) == "0" and work_area() == WINDOWS_AREA
    programs["Science"].send_signal(signal.SIGCONT)
    for program in (programs["Science"], programs["Browser"], launcher):
        program.ends()
    assert programs["Kartevo"].poll() is None and work_area() == SCREEN
    assert suite.setting("General", "Running") == "False"


def mock_service(suite, bus, name, *arguments):
    """Starts a mock, makes sure that it is the mock that answers, and returns its process."""
    path = "/" + name.replace(".", "/")
    mock = suite.start("/usr/bin/python3", "-u", "-m", "dbusmock", f"--{bus}", *(arguments or (name, path, name)))
    mock.call = lambda *words: run("dbus-send", f"--{bus}", "--print-reply", f"--dest={name}", path, *words)
    until(lambda: "method return" in mock.call("org.freedesktop.DBus.Mock.GetCalls"), "the mock")
    return mock


@pytest.mark.parametrize("choice, call", [("SHUTDOWN", "PowerOff"), ("REBOOT", "Reboot"), ("LOGOFF", "TerminateSession")])
def test_each_system_exit_reaches_logind(suite, launch, choice, call):
    address = os.environ["DBUS_SYSTEM_BUS_ADDRESS"]
    assert address.startswith("unix:path=" + os.environ["DAVERIZE_PRIVATE_DESKTOP"])
    suite.start("dbus-daemon", "--session", "--nofork", "--print-address", f"--address={address}")
    until(lambda: suite.programs[-1].output())
    logind = mock_service(suite, "system", "org.freedesktop.login1", "--template", "logind")
    suite.set_password("x")
    launcher = launch()
    quit_by(launcher_frame(suite), choice)
    launcher.ends()
    assert f'"{call}"' in logind.call("org.freedesktop.DBus.Mock.GetCalls")


def test_lock_the_background_switch_and_a_refused_shutdown(suite, launch):
    saver = mock_service(suite, "session", "org.freedesktop.ScreenSaver")
    method = ("string:", "string:Lock", "string:", "string:", "string:")
    saver.call("org.freedesktop.DBus.Mock.AddMethod", *method)
    suite.set_password("x")
    suite.set_skin("daverize.skn", "DEFAULT", Sound="False", Shell="true", Vocara="True", windows=None)
    (suite.folder / "desktop.scf").mkdir()
    launcher = launch()
    main = launcher_frame(suite)
    until(lambda: started(suite) == ["alert", "vocara"])
    assert work_area() == SCREEN and suite.setting("Screen", "Left") is None

    for switch, playing in (("True", True), (None, False)):
        suite.set_skin("daverize.skn", "DEFAULT", Playbackground=switch)
        until(lambda: bool(run("pactl", "list", "short", "sink-inputs")) == playing)
    main.click("LOCK")
    until(lambda: "Lock" in saver.call("org.freedesktop.DBus.Mock.GetCalls"))

    quit_by(main, "SHUTDOWN")
    message_box("could not be shut down").click("OK")
    launcher.ends()


@pytest.mark.parametrize("locker", ["xscreensaver", None])
def test_lock_takes_a_locker_that_the_desktop_tool_knows_or_says_that_nothing_was_locked(suite, launch, locker):
    tools = suite.scratch / "tools"
    tools.mkdir()
    calls = suite.scratch / "calls"
    if locker:
        command = tools / "xscreensaver-command"
        command.write_text(f'#!/bin/sh\necho "$@" >> {calls}\n[ "$1" != -version ] || echo "XScreenSaver 6.06"\n')
        command.chmod(0o755)
    suite.set_password("x")
    launcher = launch(env={"PATH": f"{tools}:{os.environ['PATH']}"})
    main = launcher_frame(suite)
    main.click("LOCK")
    if locker:
        until(lambda: "-lock" in calls.read_text().split())
        # No box stands in the way.
        main.click("ABOUT")
        window(title("About")).click("QUIT")
    else:
        box = message_box("Nothing was locked.")
        assert any("install one, such as xscreensaver" in label.name.lower() for label in box.all(role="label"))
        press("Return")
        until(lambda: "Nothing was locked." in launcher.output())
    launcher.terminate()
    launcher.ends()
