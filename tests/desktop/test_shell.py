"""The bar and its panels under a real window manager, alone and beside the launcher."""

from harness import *

SHELL = title("Shell")


def start_bar(suite, **options):
    suite.set_skin("daverize.skn", "DEFAULT", Debug="True")
    log = suite.folder / "debug.txt"
    log.unlink(missing_ok=True)
    shell = suite.start("daverize-shell", **options)
    until(lambda: "Form_Load ready" in log.read_text(), "the end of the start-up")
    return shell, window(SHELL, active=False)


def panels():
    return [top for top in windows(SHELL) if top.role == "dialog"]


def open_panel(bar, command):
    bar.click(command)
    return until(lambda: [panel for panel in panels() if panel.has("active")], f"the panel of {command}")[0]


def closed():
    until(lambda: len(window_ids(SHELL)) == 1, "the panel's end")


def install(folder, name, lines):
    folder.mkdir(parents=True, exist_ok=True)
    (folder / f"{name}.desktop").write_text(f"[Desktop Entry]\nType=Application\nName={name}\n{lines}\n")


def with_tool(suite, name):
    """An environment in which that program only notes its arguments."""
    tool = suite.scratch / "bin" / name
    tool.parent.mkdir()
    tool.write_text(f'#!/bin/sh\necho "$@" > {suite.scratch}/arguments\n')
    tool.chmod(0o755)
    return {"PATH": f"{tool.parent}:{os.environ['PATH']}"}


def test_alone_it_reserves_its_edge_starts_the_session_and_restores_a_window(suite):
    install(suite.home / ".config/autostart", "terminal", "Exec=xterm -T foreign")
    shell, bar = start_bar(suite)
    assert bar.rect == (0, 728, 1024, 40)
    assert [line.partition("Shell: ")[2] for line in (suite.folder / "debug.txt").read_text().splitlines()] == [
        "Reading config files", "Reading LoadControls", "Shellreplacement = True", "Systray1.loadsystrayhandler",
        "SystemTray_Start", "Form_Load ready"]
    foreign = window_id("foreign")
    run("wmctrl", "-ir", foreign, "-b", "add,maximized_vert,maximized_horz")
    until(lambda: geometry(foreign)[2] == 1024 and 700 < sum(geometry(foreign)[1::2]) <= 728, "a window above the bar")

    xdo("windowminimize", foreign)
    until(lambda: not window_ids("foreign"))
    suite.start("xterm", "-T", "unlisted")
    unlisted = window_id("unlisted")
    run("wmctrl", "-ir", unlisted, "-b", "add,skip_taskbar")
    until(lambda: "_NET_WM_STATE_SKIP_TASKBAR" in run("xprop", "-id", unlisted, "_NET_WM_STATE"), "a window left out")
    panel = open_panel(bar, "TASK")
    assert panel.find("quick").rows() == ["foreign"]
    panel.find("quick").row("foreign").click()
    panel.click("OK")
    until(lambda: window_ids("foreign") and xdo("getactivewindow") == str(foreign), "the restored window")
    closed()
    bar.click("QUIT")
    shell.ends()


def test_the_start_menu_follows_the_installed_applications_and_starts_one(suite):
    _, bar = start_bar(suite)
    install(suite.home / ".local/share/applications", "Fresh", f"Categories=Game;\nExec=touch {suite.scratch}/played")
    (suite.folder / "Start Menu").mkdir(exist_ok=True)
    (suite.folder / "Start Menu/Letter.txt").touch()
    panel = open_panel(bar, "START")
    rows = panel.find("quick")
    assert rows.rows()[-1] == "Letter"
    for way_back in (lambda: rows.row("[..]").click(times=2), lambda: panel.click("MAIN")):
        rows.row("[Games]").click(times=2)
        until(lambda: "Fresh" in rows.rows())
        way_back()
        until(lambda: "Letter" in rows.rows())
    rows.row("[Games]").click(times=2)
    rows.row("Fresh").click(times=2)
    until((suite.scratch / "played").exists)
    closed()


def test_the_run_box_remembers_only_what_started(suite):
    _, bar = start_bar(suite)
    made = suite.scratch / "made"
    panel = open_panel(bar, "EXECUTE")
    panel.click("OK")
    type_text(f"touch {made}\n")
    until(made.exists)
    closed()

    open_panel(bar, "EXECUTE")
    type_text("/etc/passwd/nothing\n")
    message_box("Unknow command").click("OK")
    closed()

    made.unlink()
    history = open_panel(bar, "EXECUTE").find("History")
    assert history.rows() == [f"touch {made}"]
    history.row("touch").click(times=2)
    until(made.exists)
    closed()

    # The guide's command finds the suite's program beside the bar, though the build tree is not on the path.
    assert not shutil.which("daverize-saver")
    open_panel(bar, "EXECUTE")
    type_text("daverize-saver /S\n")
    until(lambda: geometry(window_id(title("Science")))[2:] == tuple(map(int, xdo("getdisplaygeometry").split())))
    window(title("Science"))
    press("a")
    until(lambda: not window_ids(title("Science")), "the saver's end")


def test_what_the_opener_refuses_from_quick_launch_or_the_run_box_is_said_in_a_box(suite):
    program = suite.scratch / "holiday"
    shutil.copy(BUILD / "tests/leave_trace", program)
    quick = suite.folder / "Microsoft/Internet Explorer/Quick Launch"
    quick.mkdir(parents=True)
    (quick / "Trip.url").write_text(f"[InternetShortcut]\r\nURL={program.as_uri()}\r\n")
    _, bar = start_bar(suite)
    refusal = f'"{program}" is not opened: it holds a program'
    panel = open_panel(bar, "QUICK")
    panel.find("quick").row("Trip").click()
    panel.click("OK")
    message_box(refusal).click("OK")
    closed()
    open_panel(bar, "EXECUTE")
    type_text(program.as_uri() + "\n")
    message_box(refusal).click("OK")
    closed()
    assert not (suite.scratch / "holiday.ran").exists()


def test_quick_launch_opens_its_row_but_ok_in_the_start_menu_does_not(suite):
    suite.set_skin("Shell.ini", "start", **{"04": r"Common\ok.png,B,240,400,96,32,,,False,OK"})
    install(suite.folder / "Start Menu", "Unwanted", f"Exec=touch {suite.scratch}/unwanted")
    _, bar = start_bar(suite, env=with_tool(suite, "catfish"), cwd=suite.home)
    panel = open_panel(bar, "START")
    panel.click("FIND")
    until(lambda: (suite.scratch / "arguments").read_text() == f"--path {suite.home}\n")
    panel.find("quick").row("Unwanted").click()
    panel.click("OK")
    closed()

    panel = open_panel(bar, "QUICK")
    panel.find("quick").row("Show Desktop").click()
    panel.click("OK")
    until(lambda: xprop(None, "_NET_SHOWING_DESKTOP") == "1")
    run("wmctrl", "-k", "off")
    assert not (suite.scratch / "unwanted").exists()


def test_quick_launch_s_files_opens_the_suite_s_file_manager_and_never_a_program_of_its_name_on_path(suite):
    early = suite.scratch / "bin"
    early.mkdir()
    shutil.copy(BUILD / "tests/leave_trace", early / "filoran.exe")
    _, bar = start_bar(suite, env={"PATH": f"{early}:{os.environ['PATH']}"})
    panel = open_panel(bar, "QUICK")
    panel.find("quick").row("Files").click()
    panel.click("OK")
    closed()
    window(title("Explorer"))
    suite.set_setting("EXIT", title("Explorer"), "1")
    until(lambda: not window_ids(title("Explorer")), "the file manager's end")
    assert not (early / "filoran.exe.ran").exists()


def test_a_panel_closes_when_left_by_any_edge_but_the_bottom(suite):
    _, bar = start_bar(suite)
    for place in ((47, 500), (300, 323), (529, 500), (600, 750)):
        panel = open_panel(bar, "TASK")
        assert panel.rect == (48, 324, 480, 400)
        for inside in ((48, 324), (528, 500), (300, 760)):
            xdo("mousemove", *inside)
        panel.find("quick").click()
        assert panels()
        xdo("mousemove", *place)
        closed()


def test_a_protected_panel_button_asks_first_and_its_rows_keep_their_meaning(suite):
    suite.set_password("secret")
    suite.set_skin("Shell.ini", "task", **{"03": r"Common\cancel.png,B,256,344,96,32,,,True,MAIN"})
    install(suite.folder / "Start Menu", "[x]", f"Exec=touch {suite.scratch}/opened")
    _, bar = start_bar(suite)
    panel = open_panel(bar, "TASK")
    for password in ("wrong", "secret"):
        assert not panel.find("quick").rows()
        panel.click("MAIN")
        window(title("Input"))
        xdo("mousemove", 900, 100)
        panel.find("quick").hover()
        type_text(password + "\n")
        if password == "wrong":
            message_box("The password is wrong.")
            press("Return")
        until(lambda: not window_ids(title("Input")) and panel.has("active"))
    panel.find("quick").row("[x]").click(times=2)
    until((suite.scratch / "opened").exists)


def test_the_clock_cycles_its_formats_and_opens_the_date_settings(suite):
    suite.set_skin("Shell.skn", "TIMES", **{"default": "07", "01": "yyyy!", "07": "ss"})
    _, bar = start_bar(suite, env=with_tool(suite, "gnome-control-center"))
    clock = bar.find(role="label")
    first = clock.name
    until(lambda: clock.node.clearCache() or clock.name != first, "the next second")
    clock.click(button=3)
    until(lambda: read_ini(suite.theme / "Shell.skn", "TIMES", "default") == "01")
    until(lambda: clock.node.clearCache() or clock.name.endswith("!"))
    clock.click()
    until(lambda: (suite.scratch / "arguments").read_text() == "datetime\n")


def test_with_the_launcher_it_still_replaces_the_shell_yields_the_work_area_and_is_closed(suite):
    suite.set_password("x")
    suite.set_skin("Shell.skn", "DEFAULT", size="0,-60,0,60")
    install(suite.home / ".config/autostart", "first", f"Exec=touch {suite.scratch}/started")
    launcher = suite.start("daverize")
    until((suite.scratch / "started").exists)
    window(NAME, active=False).hover()
    assert work_area() == (8, 48, 1008, 680)
    launcher.terminate()
    launcher.ends()
    assert not window_ids(SHELL)


def test_the_window_list_writes_out_what_could_pass_for_another_character_and_keeps_every_script(suite):
    shell, bar = start_bar(suite)
    captions = {"invoice\u202egpj.exe": "invoice<U+202E>gpj.exe", "\u6f22\u5b57\u306e\u30e1\u30e2": "\u6f22\u5b57\u306e\u30e1\u30e2"}
    for number, caption in enumerate(captions):
        suite.start("xterm", "-T", f"window{number}")
        shown = window_id(f"window{number}")
        xdo("set_window", "--name", caption, shown)
    until(lambda: not window_ids("window0") and not window_ids("window1"), "the windows' captions")
    panel = open_panel(bar, "TASK")
    assert sorted(panel.find("quick").rows()) == sorted(captions.values())
    press("Escape")
    closed()
    bar.click("QUIT")
    shell.ends()
