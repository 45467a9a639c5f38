"""Every kind of dialog stays with its window: it offers neither minimising nor maximising, and a request to minimise it
leaves it on screen. This file also runs under the other window managers that users run."""

import datetime
import shutil

from harness import *
from organiser import record, write_agenda
from test_filemanager import Explorer
from test_launcher import frame, launch, started
from test_science_faults import category


def stays_with_its_window(part=None, caption=None):
    """Checks the box that says `part`, or else the window of that caption, once it has the keyboard."""
    message_box(part) if part else window(caption)
    dialog = int(xdo("getactivewindow"))
    types = xprop(dialog, "_NET_WM_WINDOW_TYPE").split(", ")
    assert types[:2] == ["_NET_WM_WINDOW_TYPE_TOOLBAR", "_NET_WM_WINDOW_TYPE_DIALOG"], types
    actions = xprop(dialog, "_NET_WM_ALLOWED_ACTIONS")
    assert "CLOSE" in actions and "MINIMIZE" not in actions and "MAXIMIZE" not in actions, actions
    x, y, _, _ = geometry(dialog)
    xdo("windowminimize", dialog)
    # The window manager takes its requests in turn: once the dialog has moved, the minimising was dealt with.
    xdo("windowmove", dialog, x + 8, y + 8)
    until(lambda: geometry(dialog)[:2] != (x, y), "the dialog moved")
    assert "IsViewable" in run("xwininfo", "-id", dialog) and "HIDDEN" not in xprop(dialog, "_NET_WM_STATE")


def test_the_launchers_password_prompts_about_box_and_quit_dialog(suite, launch):
    shutil.rmtree(suite.home)
    launcher = launch()
    stays_with_its_window("vortalin")
    type_text("my own\n")
    main = frame(suite)
    suite.set_skin("daverize.ini", "DEFAULT", **{"02": r"Common\ok.png,B,0,0,96,32,,,True,tavlo.exe"})
    main.click("tavlo.exe")
    stays_with_its_window(caption=title("Input"))
    type_text("my own\n")
    until(lambda: "tavlo" in started(suite))
    for command, caption in (("ABOUT", "About"), ("QUIT", "Quit")):
        main.click(command)
        stays_with_its_window(caption=title(caption))
        press("Escape")
        until(lambda: not window_ids(title(caption)))
    launcher.terminate()
    launcher.ends()


def test_the_cargo_bays_question(suite):
    explorer = Explorer(suite, "gone.txt")
    explorer.item_entry("gone", "Put into CargoBay")
    explorer.cargo.row("gone")
    explorer.main.click("CARGOEMPTY")
    stays_with_its_window("Are you sure to delete 1 item(s)?")
    explorer.answer("Are you sure to delete 1 item(s)?", "No")
    explorer.cargo.row("gone")
    suite.set_setting("EXIT", title("Explorer"), "1")
    explorer.program.ends()


def test_the_agendas_question(suite):
    today = datetime.date.today()
    write_agenda(suite, record(f"{today:%Y%m%d}0905", f"{today:%Y%m%d}1000", "Dentist"))
    suite.use_desktop_area()
    program = suite.start("daverize-tavlo")
    main = window(title("Tavlo"))
    main.find("overview").row("Dentist").click()
    until(lambda: main.find("About").text == "Dentist")
    main.click("AGENDADELETE")
    stays_with_its_window("Are you sure")
    message_box("Are you sure").click("No")
    main.click("QUIT")
    program.ends()


def test_the_item_databases_prompt_editor_and_question(suite):
    category(suite, "Places")
    suite.use_desktop_area()
    program = suite.start("daverize-science", cwd=suite.home)
    main = window(title("Science"))
    main.click("LOADPlaces")
    main.click("ITEMNEW")
    stays_with_its_window("Enter name for the item:")
    type_text("Mars\n")
    stays_with_its_window(caption=title("Add/Edit Entry"))
    window(title("Add/Edit Entry")).click("Exit")
    stays_with_its_window("Are you sure to exit without saving?")
    message_box("Are you sure to exit without saving?").click("OK")
    until(lambda: not window_ids(title("Add/Edit Entry")))
    main.click("QUIT")
    program.ends()
