"""Every kind of dialog stays with its window: it offers neither minimising nor maximising, and a request to minimise it
leaves it on screen. The keyboard works in them as in any dialog. This file also runs under the other window managers
that users run."""

import datetime
import shutil

from harness import *
from organiser import record, write_agenda
from test_filemanager import Explorer
from test_launcher import launch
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


def shows_the_keyboard(button, shift):
    """A light line along the fourth pixel from the button's edge."""
    x, y, _, height = button.rect
    return all(value > 200 for value in pixel(x + shift[0] + 3, y + shift[1] + height // 2))


def focus_moves(dialog, *keys_and_buttons):
    """Presses each key, and waits for the keyboard to be on the named button, seen on screen on it alone."""
    # Some window managers leave their frame out of the places that the accessibility tree gives.
    left, top, _, _ = geometry(int(xdo("getactivewindow")))
    shift = (left - dialog.rect[0], top - dialog.rect[1])
    buttons = {button.name: button for button in dialog.all(role="push button")}
    for keys, name in keys_and_buttons:
        press(*keys)
        shown = lambda: buttons[name].has("focused") and shows_the_keyboard(buttons[name], shift)
        until(shown, f"the keyboard on {name}")
        assert not any(shows_the_keyboard(button, shift) for other, button in buttons.items() if other != name)


def test_tab_moves_a_visible_focus_return_and_space_click_and_escape_cancels(suite, launch):
    suite.set_password("right")
    suite.set_skin("daverize.ini", "DEFAULT", **{"02": r"Common\ok.png,B,0,0,96,32,,,True,tavlo.exe"})
    launcher = launch()
    main = launcher_frame(suite)

    main.click("QUIT")
    focus_moves(window(title("Quit")), ((), "QUIT"), (("Tab",), "LOGOFF"), (("shift+Tab", "shift+Tab"), "CANCEL"))
    press("Escape")
    until(lambda: not window_ids(title("Quit")))
    main.click("QUIT")
    focus_moves(window(title("Quit")), (("shift+Tab",), "CANCEL"))
    press("space")
    until(lambda: not window_ids(title("Quit")))
    main.click("ABOUT")
    focus_moves(window(title("About")), ((), "QUIT"))
    press("Return")
    until(lambda: not window_ids(title("About")))

    main.click("tavlo.exe")
    box = window(title("Input"))
    type_text("wrong")
    focus_moves(box, (("Tab",), "QUIT"), (("Tab",), "OK"))
    press("Return")
    message_box("The password is wrong.")
    press("Return")
    main.click("tavlo.exe")
    window(title("Input"))
    type_text("right\n")
    until(lambda: "tavlo" in started(suite))

    assert launcher.poll() is None
    main.click("QUIT")
    window(title("Quit"))
    press("Return")
    launcher.ends()


def test_the_plain_boxes_show_the_keyboard_too(suite, launch):
    shutil.rmtree(suite.home)
    launcher = launch()
    # The first password is asked in the skinned box, as every password is.
    focus_moves(message_box("vortalin"), (("Tab",), "QUIT"), (("Tab",), "OK"))
    press("Return")
    main = launcher_frame(suite)
    assert suite.setting("Default", "Password").startswith("$")
    suite.set_skin("daverize.ini", "DEFAULT", **{"02": r"Common\ok.png,B,0,0,96,32,,,True,tavlo.exe"})
    main.click("tavlo.exe")
    window(title("Input"))
    type_text("wrong\n")
    focus_moves(message_box("The password is wrong."), ((), "OK"))
    press("Escape")
    until(lambda: main.has("active"), "the frame back")
    launcher.terminate()
    launcher.ends()


def test_the_launchers_password_prompts_about_box_and_quit_dialog(suite, launch):
    shutil.rmtree(suite.home)
    launcher = launch()
    stays_with_its_window("vortalin")
    type_text("my own\n")
    main = launcher_frame(suite)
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
    stays_with_its_window("Are you sure to delete 1 item(s) from disk for good?")
    explorer.answer("Are you sure to delete 1 item(s) from disk for good?", "No")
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


def test_the_input_boxes_and_their_answer_stand_centred_on_a_window_away_from_the_screens_centre(suite):
    suite.set_password("right")
    suite.set_setting("General", "Running", "True")
    width, height = map(int, xdo("getdisplaygeometry").split())
    for name, value in dict(Left=8, Top=48, Right=width * 2 // 3, Bottom=height * 3 // 4).items():
        suite.set_setting("Screen", name, value)
    suite.start("daverize-security")
    window(title("Security"), active=False)
    run("wmctrl", "-a", title("Security"))
    main = window(title("Security"))
    centre = lambda id: (lambda x, y, width, height: (x + width / 2, y + height / 2))(*geometry(id))
    expected = centre(window_id(title("Security")))

    def centred(what):
        # The client area counts, which the window manager's frame leaves where the program put it.
        found = centre(int(xdo("getactivewindow")))
        assert max(abs(a - b) for a, b in zip(found, expected)) <= 3, (what, found, expected)

    main.click("PASSWORD")
    window(title("Input"))
    centred("the password gate")
    type_text("right\n")
    for prompt, text in (("new password.", "one"), ("password once more", "two")):
        message_box(prompt)
        centred(prompt)
        type_text(text + "\n")
    message_box("The password is not changed")
    centred("the answer")
    press("Return")
    window(title("Security")).click("QUIT")
