"""The settings program, and what its changes do to other programs."""

import os
import shutil
import signal

from harness import *

TRIAL = r"""
[DEFAULT]
BackGround=1,2,3
01=Common\ok.png,B,10,10,96,32,over,click,False,SAY
[SECURITY]
01=01 DEFAULT Say it
"""


def start(suite, *prefix, skin=TRIAL, env=None):
    # Its name puts the skin at the top of the list.
    (suite.theme / "A.skn").write_text(skin)
    program = suite.start(*prefix, BUILD / "bin/daverize-security", env=env)
    main = window(title("Security"))
    main.find("secinfo").row("Say it").click()
    until(lambda: main.find("seclb").node.description == "A - DEFAULT Say it")
    return program, main


def unlock(main, command, password=""):
    main.click(command)
    window(title("Input"))
    type_text(password + "\n")


def answer(prompt, text):
    message_box(prompt)
    type_text(text + "\n")


def test_a_button_is_protected_changed_and_reset(suite):
    (suite.theme / "A.skn").write_text(TRIAL)
    (suite.theme / "a.INI").write_text("; mine\n")
    (suite.folder / "My Tools").mkdir()
    (suite.folder / "My Tools/tool").touch()
    suite.start(BUILD / "tests/stand_in", "A")
    other = window(title("A"))
    _, main = start(suite)
    line = lambda: read_ini(suite.theme / "a.INI", "DEFAULT", "01")

    unlock(main, "CHANGESECURITY")
    main.find("secinfo").row("  True  : DEFAULT Say it")
    run("wmctrl", "-a", title("A"), "-F")
    window(title("A"))
    other.click("SAY")
    window(title("Input")).click("QUIT")
    window(title("A"))
    run("wmctrl", "-a", title("Security"))
    window(title("Security"))

    main.click("CHANGESOUNDOVER")
    answer("name of a sound", "a,b")
    message_box("The button is not changed.").click("OK")
    window(title("Security")).click("CHANGESOUNDCLICK")
    answer("name of a sound", "ding")
    window(title("Security")).click("CHANGEVOCARA")
    answer("what you will say", "speak up")
    until(lambda: main.find("secwd").node.description == "speak up")
    unlock(main, "CHANGECOMMAND")
    chooser = window(title("Select"))
    chooser.find("Dirlist").row("My Tools").click(times=2)
    chooser.find("Filelist").row("tool")
    press("Tab", "Tab")
    until(lambda: chooser.find("InputBox").has("focused"))
    assert chooser.find("InputBox").text == "SAY", "tabbing through the files chooses none"
    chooser.find("Filelist").row("tool").click()
    chooser.find("ArgBox").fill("a,b")
    chooser.click("OK")
    until(lambda: line() == rf'Common\ok.png,B,10,10,96,32,over,ding,true,"{suite.folder}/My Tools/tool" a,b')
    assert read_ini(suite.theme / "vocara.ini", "A", "01") == "speak up"

    stored = line()
    unlock(window(title("Security")), "CHANGECOMMAND")
    chooser = window(title("Select"))
    chooser.find("InputBox").fill('/tmp/odd "name" x')
    chooser.find("ArgBox").fill("arg")
    chooser.click("OK")
    message_box("would be stored as another program").click("OK")
    window(title("Select")).click("QUIT")
    until(lambda: not window_ids(title("Select")))
    assert line() == stored

    unlock(window(title("Security")), "CHANGEDEFAULT")
    main.find("secinfo").row("  False : DEFAULT Say it")
    assert line() is None and read_ini(suite.theme / "vocara.ini", "A", "01") is None


def test_a_switch_acts_at_once_and_password_and_theme_at_the_next_start(suite):
    shutil.copytree(suite.theme, suite.theme.with_name("Blue"))
    shutil.copy(suite.theme.with_suffix(".bmp"), suite.theme.with_name("Blue.bmp"))
    write_ini(suite.theme.with_name("Blue") / "Security.skn", "DEFAULT", "BackGround", "0,0,99")
    before = (suite.theme / "daverize.skn").read_bytes()
    suite.set_password("old")
    program, main = start(suite)

    main.find("secturn").row("  OFF   : Playbackground").click()
    main.find("secturn").row("  ON    : Playbackground")
    assert (suite.theme / "daverize.skn").read_bytes() == before.replace(b"Playbackground=False", b"Playbackground=True")
    themes = main.find("themes")
    assert [row.name for row in themes.children() if row.has("selected")] == ["Default"]
    themes.row("Blue").click()
    until(lambda: [row.name for row in themes.children() if row.has("selected")] == ["Blue"])
    main.click("CHANGETHEME")
    old = suite.setting("Default", "Password")
    unlock(main, "PASSWORD", "old")
    answer("new password.", "new one")
    answer("password once more", "new one")
    message_box("The password is changed.").click("OK")
    until(lambda: suite.setting("Default", "Password") != old)
    window(title("Security")).click("QUIT")
    program.ends()

    suite.start("daverize-security")
    main = window(title("Security"))
    until(lambda: pixel(8, 300) == (0, 0, 99))
    unlock(main, "PASSWORD", "new one")
    message_box("new password.")


def test_a_new_command_counts_in_an_open_program_where_its_button_is_laid_out_anew_and_a_word_at_the_next_listening(suite):
    skin = TRIAL.replace("\n[SECURITY]", "\n02=Common\\ok.png,B,10,50,96,32,,,False,DIALOG\n[SECURITY]")
    skin += "02=01 Dialog Boxed\n[Dialog]\n01=Common\\ok.png,B,10,10,96,32,,,False,SAY\n"
    (suite.theme / "A.skn").write_text(skin)
    marks = {name: suite.scratch / name for name in ("window", "box")}
    other = suite.start(BUILD / "tests/stand_in", "A")
    window(title("A"))
    voice = suite.start("daverize-vocara")
    words = lambda: window(title("Vocara"), active=False).find("Spoken words").rows()
    until(words, "the phrases listed")
    _, main = start(suite, skin=skin)
    commands = {
        name: choose_command(window(title("Security")), row, "/bin/sh", f'-c "touch {marks[name]}"')
        for row, name in (("Say it", "window"), ("Boxed", "box"))
    }
    main = window(title("Security"))
    main.click("CHANGEVOCARA")
    answer("what you will say", "speak up")
    until(lambda: main.find("secwd").node.description == "speak up")
    main.click("QUIT")

    run("wmctrl", "-a", title("A"), "-F")
    window(title("A")).click("SAY")
    until(lambda: "said" in other.output(), "the command that the open window laid out")
    window(title("A")).click("DIALOG")
    window("Dialog").click(commands["box"])
    until(marks["box"].exists, "the box's new command")
    assert "speak up" not in words()
    suite.set_setting("EXIT", title("Vocara"), "1")
    voice.ends()
    suite.start("daverize-vocara")
    until(lambda: "speak up" in words(), "the new phrase once the listening starts again")
    suite.set_setting("EXIT", title("A"), "1")
    other.ends()
    suite.start(BUILD / "tests/stand_in", "A")
    window(title("A")).click(commands["window"])
    until(marks["window"].exists, "the window's new command at the next start")


def test_a_new_password_counts_at_once_in_the_settings_and_in_another_running_program(suite):
    suite.set_password("tulip42")
    (suite.theme / "B.skn").write_text(TRIAL.replace("False,SAY", "True,SAY"))
    other = suite.start(BUILD / "tests/stand_in", "B")
    window(title("B"))
    _, main = start(suite)
    unlock(main, "PASSWORD", "tulip42")
    answer("new password.", "rose77")
    answer("password once more", "rose77")
    message_box("The password is changed.").click("OK")
    assert suite.setting("Default", "Password").startswith("$")

    for password, taken in (("tulip42", False), ("rose77", True)):
        unlock(window(title("Security")), "PASSWORD", password)
        if taken:
            message_box("new password.")
            press("Escape")
        else:
            message_box("The password is wrong.").click("OK")
        run("wmctrl", "-a", title("B"), "-F")
        unlock(window(title("B")), "SAY", password)
        if taken:
            until(lambda: "said" in other.output(), "the protected button's command")
        else:
            message_box("The password is wrong.").click("OK")
            assert "said" not in other.output()
        run("wmctrl", "-a", title("Security"), "-F")
    window(title("Security")).click("QUIT")


def test_a_password_change_that_does_not_happen_says_why_and_the_old_password_stays(suite):
    suite.set_password("tulip42")
    _, main = start(suite)
    stored = suite.setting("Default", "Password")
    for entries, reason in ((("lily11", "lily12"), "the two entries differ"), (("",), "a new password cannot be empty")):
        unlock(window(title("Security")), "PASSWORD", "tulip42")
        for prompt, text in zip(("new password.", "password once more"), entries):
            answer(prompt, text)
        message_box(f"The password is not changed: {reason}").click("OK")
    assert suite.setting("Default", "Password") == stored
    for password in ("lily11", "lily12", ""):
        unlock(window(title("Security")), "PASSWORD", password)
        message_box("The password is wrong.").click("OK")
    # A cancelled change says nothing: the next click is the window's own again.
    for _ in range(2):
        unlock(window(title("Security")), "PASSWORD", "tulip42")
        message_box("new password.")
        press("Escape")
    assert suite.setting("Default", "Password") == stored


def test_every_question_for_the_suites_password_comes_in_the_one_skinned_box(suite):
    suite.set_password("tulip42")
    _, main = start(suite)
    questions = ["This button is protected. Type your password.", "Type the new password.", "Type the new password once more."]
    main.click("PASSWORD")
    for question, text in zip(questions, ("tulip42", "lily11", "lily11")):
        box = message_box(question)
        assert box.name == title("Input") and box.find("InputBox", "password text"), box.name
        type_text(text + "\n")
    message_box("The password is changed.").click("OK")


def test_in_a_read_only_theme_every_change_is_reported_and_the_lists_stay_true(suite):
    (suite.theme / "A.skn").write_text(TRIAL)
    suite.theme.chmod(0o555)
    _, main = start(suite, *(("setpriv", "--bounding-set=-dac_override") if os.getuid() == 0 else ()))
    rows = lambda: main.find("secinfo").rows()[:2] + main.find("secturn").rows()
    before = rows()
    changes = (
        lambda: main.find("secturn").row("Debug").click(),
        lambda: unlock(main, "CHANGESECURITY"),
        lambda: (main.click("CHANGEVOCARA"), answer("what you will say", "speak up")),
    )
    for change, heading in zip(changes, ("The switch is not changed.", "The button is not changed.", "The button is not changed.")):
        change()
        message_box(heading).click("OK")
        window(title("Security"))
    assert rows() == before
    suite.theme.chmod(0o755)


def test_a_change_killed_at_any_step_keeps_a_file_that_the_user_saved_since_and_says_where_the_old_one_is(suite):
    (suite.theme / "A1920.skn").write_text(TRIAL)
    small, wide, old = suite.theme / "a.INI", suite.theme / "a1920.INI", suite.theme / "a.INI.old"

    def change(env, step):
        for name in (small, wide):
            name.write_text("; old\n")
        old.unlink(missing_ok=True)
        program, main = start(suite, env=env)
        main.click("CHANGESOUNDCLICK")
        answer("name of a sound", "ding")
        # Between its files the change leaves nothing hidden for a moment: it ends with the second file changed.
        done = lambda: "ding" in wide.read_text() and not hidden_files(suite.theme)
        until(lambda: program.poll() is not None or done(), "the end of the change")
        if program.poll() is not None:
            return False
        program.terminate()
        program.ends()
        return True

    for step, call in killed_at_each_step(suite.theme, change):
        taken_back = "ding" in small.read_text() and "ding" not in wide.read_text()
        # An editor's save: a new file, which may take an inode that the change freed, renamed over the name.
        (suite.theme / "a.INI.new").write_text("; mine\n")
        os.rename(suite.theme / "a.INI.new", small)
        program = suite.start(BUILD / "bin/daverize-security")
        if taken_back:
            message_box(f"{small} is newer than the change that was taken back, and stays.").click("OK")
        window(title("Security"))
        assert small.read_text() == "; mine\n", f"step {step} ({call})"
        if taken_back:
            assert old.read_text() == "; old\n" and wide.read_text() == "; old\n", f"step {step} ({call})"
        else:
            assert not old.exists(), f"step {step} ({call})"
        program.terminate()
        program.ends()


def two_widths(suite):
    """The trial skin also at the width of 1920, each with an override file of the user's: the two files."""
    (suite.theme / "A1920.skn").write_text(TRIAL)
    widths = (suite.theme / "a.INI", suite.theme / "a1920.INI")
    for name in widths:
        name.write_text("; mine\n")
    return widths


def protected(override):
    return ",true," in (read_ini(override, "DEFAULT", "01") or "").lower()


def test_a_change_killed_and_its_taking_back_killed_too_leave_both_widths_old_or_new_and_the_button_protected(suite):
    widths = two_widths(suite)
    program, main = start(suite)
    unlock(main, "CHANGESECURITY")
    until(lambda: all(map(protected, widths)), "the button protected in both widths")
    program.terminate()
    program.ends()
    old = [name.read_bytes() for name in widths]

    # The change dies with the first width changed, and the start that takes it back dies half way.
    program, main = start(suite, env=killed_at(suite.theme, 4))
    main.click("CHANGESOUNDCLICK")
    answer("name of a sound", "ding")
    until(lambda: program.poll() is not None, "the change killed")
    assert program.returncode == -signal.SIGKILL
    program = suite.start("daverize-security", env=killed_at(suite.theme, 2))
    until(lambda: program.poll() is not None, "the start killed")
    assert program.returncode == -signal.SIGKILL

    other = suite.start(BUILD / "tests/stand_in", "A")
    window(title("A")).click("SAY")
    window(title("Input")).click("QUIT")
    now = [name.read_bytes() for name in widths]
    assert now == old or all(b"ding" in data for data in now), now
    assert all(map(protected, widths)) and not hidden_files(suite.theme)
    assert not list((suite.home / ".local/state/daverize/changes").iterdir())
    assert "said" not in other.output()


def test_the_mark_stays_on_the_chosen_button_and_a_long_command_is_shortened_in_the_middle(suite):
    command = "/usr/local/share/a/rather/deep/folder/of/programs/and/tools/bin/a-program-with-a-long-name --last"
    skin = TRIAL.replace("[SECURITY]", rf"02=Common\ok.png,B,10,50,96,32,over,click,False,{command}" + "\n[SECURITY]")
    _, main = start(suite, skin=skin + "02=02 DEFAULT Long one\n")
    buttons = main.find("secinfo")
    buttons.row("Long one").click()
    label = main.find("secsc")
    until(lambda: label.node.description == "Command: " + command)
    # Only a shortened text has a tool tip.
    label.hover()
    desktop = Element(pyatspi.Registry.getDesktop(0))
    tips = lambda: [top.name for program in desktop.children() for top in program.children() if top.role == "tool tip"]
    until(lambda: "Command: " + command in tips(), "the whole command in the tool tip")

    marked = lambda: [row.name for row in buttons.children() if row.has("selected")]
    for heading in ("A", "BROWSER"):
        buttons.row(heading).click()
        until(lambda: marked() == ["  False : DEFAULT Long one"], f"the mark kept after a click on {heading}")
    unlock(main, "CHANGESECURITY")
    until(lambda: marked() == ["  True  : DEFAULT Long one"], "the chosen button protected, and still marked")
    assert buttons.row("Say it").name == "  False : DEFAULT Say it"


def test_protection_taken_off_killed_between_its_widths_then_the_theme_moved_and_linked_stays_on_at_both(suite):
    widths = two_widths(suite)
    moved = suite.home / "Elsewhere/Default"
    moved.parent.mkdir()
    steps = suite.theme.parent / "steps.log"
    records = suite.home / ".local/state/daverize/changes"

    def toggle(step, done):
        """Protects the button, or takes its protection off, at both widths; gives the steps that it took."""
        steps.unlink(missing_ok=True)
        program, main = start(suite, env=killed_at(suite.theme, step))
        unlock(main, "CHANGESECURITY")
        until(lambda: program.poll() is not None or done(), "the change")
        if program.poll() is None:
            until(lambda: not hidden_files(suite.theme), "the change's last step")
            program.terminate()
            program.ends()
        return [line.split() for line in steps.read_text().splitlines()]

    toggle(0, lambda: all(map(protected, widths)))
    # The step after the one that renamed the first width's new file into place, once more on a whole change.
    taken_off = toggle(0, lambda: not any(map(protected, widths)))
    first = next(int(step[0]) for step in taken_off if step[1].startswith("rename") and step[-1] == str(widths[0]))

    def copy_away():
        shutil.copytree(suite.theme, moved, symlinks=True)
        shutil.rmtree(suite.theme)

    # Moved with a link left in its place, the theme is settled through the link. Copied there and removed, it cannot
    # be: the change waits for the folder that it was made in, and meanwhile the button asks at every width.
    for name, away in (("moved", lambda: suite.theme.rename(moved)), ("copied", copy_away)):
        if suite.theme.is_symlink():
            suite.theme.unlink()
            moved.rename(suite.theme)
        if not all(map(protected, widths)):
            toggle(0, lambda: all(map(protected, widths)))
        old = [file.read_bytes() for file in widths]
        toggle(first + 1, lambda: False)
        assert not protected(widths[0]) and protected(widths[1]) and hidden_files(suite.theme), name
        away()
        suite.theme.symlink_to(moved)

        other = suite.start(BUILD / "tests/stand_in", "A")
        if name == "copied":
            message_box(f"A change to the files in {suite.theme} was cut short").click("Wait")
        window(title("A")).click("SAY")
        window(title("Input")).click("QUIT")
        until(lambda: not windows(title("Input")), "the password box closed")
        assert "said" not in other.output(), name
        if name == "moved":
            assert [file.read_bytes() for file in widths] == old
            assert not hidden_files(moved) and not list(records.iterdir())
        else:
            assert hidden_files(moved) and list(records.iterdir())
        other.terminate()
        other.ends()


def test_the_keyboard_reaches_every_list_and_button_with_tab_and_the_arrows_move_the_lists(suite):
    skin = TRIAL.replace("[SECURITY]", "02=Common\\ok.png,B,10,50,96,32,over,click,False,SHOUT\n[SECURITY]")
    (suite.theme / "A.skn").write_text(skin + "02=02 DEFAULT Shout it\n")
    suite.start(BUILD / "bin/daverize-security")
    main = window(title("Security"))
    buttons, switches = main.find("secinfo"), main.find("secturn")
    until(lambda: buttons.has("focused"), "the keyboard on the list of buttons")
    chosen = lambda: main.find("seclb").node.description
    # The heading of the next skin is passed over either way.
    for key, shown in (("Down", "A - DEFAULT Say it"), ("Down", "A - DEFAULT Shout it"), ("Down", None), ("Up", "A - DEFAULT Shout it")):
        press(key)
        until(lambda: chosen() == shown if shown else not chosen().startswith("A - "), f"{key} to {shown}")
    buttons.row("Say it").click()
    press("Down")
    until(lambda: chosen() == "A - DEFAULT Shout it", "Down after a click")

    order = ["CHANGEDEFAULT", "CHANGESECURITY", "CHANGECOMMAND", "CHANGESOUNDOVER", "CHANGESOUNDCLICK", "CHANGEVOCARA",
             "secturn", "themes", "CHANGETHEME", "PASSWORD", "QUIT", "secinfo"]
    for name in order:
        press("Tab")
        until(lambda: main.find(name).has("focused"), f"the keyboard on {name}")
    for name in reversed(order[6:-1]):
        press("shift+Tab")
        until(lambda: main.find(name).has("focused"), f"the keyboard back on {name}")
    before = switches.rows()
    press("Down", "space")
    until(lambda: switches.rows() != before, "a switch turned")
    press("Return")
    until(lambda: switches.rows() == before, "the switch turned back")
