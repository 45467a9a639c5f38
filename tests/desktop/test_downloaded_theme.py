"""A theme that was downloaded and copied in, as the guide for theme authors tells: its buttons' commands and its
categories are outside input."""

import shutil
import zipfile

from harness import *

EXPLORER = title("Explorer")
SCIENCE = title("Science")


def downloaded(suite, name="Fancy"):
    """A copy of the shipped theme, chosen for the next start."""
    theme = suite.theme.with_name(name)
    shutil.copytree(suite.theme, theme)
    shutil.copy(suite.theme.with_suffix(".bmp"), theme.with_suffix(".bmp"))
    suite.set_setting("Default", "ThemeDir", f"\\Themes\\{name}\\")
    return theme


def button(command, y=8):
    return rf"Common\close.png,B,-88,{y},72,32,,,False,{command}"


def asked(command):
    """The question that names the command, whole and as plain text."""
    box = message_box("not part of the suite")
    assert any(command in label.name for label in box.all(role="label"))
    return box


def file_manager(suite, running=None):
    """Starts the file manager, after ending the one that runs: a program reads its skins when it starts."""
    if running:
        suite.set_setting("EXIT", EXPLORER, "1")
        running.ends()
    return suite.start("daverize-filoran"), window(EXPLORER)


def test_a_downloaded_theme_s_outside_command_asks_first_and_the_suite_s_own_runs_unasked(suite):
    theme = downloaded(suite)
    marks = {name: suite.scratch / name for name in ("cancelled", "allowed", "planted")}
    command = lambda mark: f'/bin/sh -c "touch {marks[mark]}; id > {marks[mark]}.id"'
    # The shipped skin's names, with other commands: the file manager's close button, and a suite program.
    write_ini(theme / "Explorer.skn", "DEFAULT", "06", button(command("cancelled")))
    write_ini(theme / "Explorer.skn", "DEFAULT", "07", button("KARTEVO.exe", 48))
    program, main = file_manager(suite)
    main.click(command("cancelled"))
    asked(command("cancelled")).click("Cancel")
    window(EXPLORER).click("KARTEVO.exe")
    window(title("Kartevo"), active=False)
    assert not marks["cancelled"].exists() and not windows(NAME)
    suite.set_setting("EXIT", title("Kartevo"), "1")

    write_ini(theme / "Explorer.skn", "DEFAULT", "06", button(command("allowed")))
    program, main = file_manager(suite, program)
    main.click(command("allowed"))
    asked(command("allowed")).click("Run")
    until(marks["allowed"].exists)
    marks["allowed"].unlink()
    window(EXPLORER).click(command("allowed"))
    until(marks["allowed"].exists, "the allowed command run again, unasked")
    assert not windows(NAME)

    # An override file that the settings program did not write, with a command of its own.
    write_ini(theme / "Explorer.ini", "DEFAULT", "06", button(command("planted")))
    program, main = file_manager(suite, program)
    main.click(command("planted"))
    asked(command("planted")).click("Cancel")
    window(EXPLORER)
    assert not marks["planted"].exists()
    suite.set_setting("EXIT", EXPLORER, "1")
    program.ends()


def test_a_category_that_leads_out_of_the_database_is_refused_and_an_import_writes_nothing_outside_it(suite):
    theme = downloaded(suite)
    sneaky = r"LOAD..\..\applications"
    write_ini(theme / "Science.skn", "DEFAULT", "11", rf"Science\places.png,B,16,116,144,32,over,click,False,{sneaky}")
    with zipfile.ZipFile(suite.home / "viewer.zip", "w") as archive:
        archive.writestr("mimeapps.list", "[Default Applications]\nimage/jpeg=picture-viewer.desktop\n")
        archive.writestr("picture-viewer.desktop", "[Desktop Entry]\nType=Application\nName=V\nExec=touch %f.run\n")
    applications = suite.home / ".local/share/applications"
    database = suite.folder / "database"
    program = suite.start("daverize-science", cwd=suite.home)

    refusal = r'The category "..\..\applications" holds a slash'
    message_box(refusal).click("OK")
    main = window(SCIENCE)
    main.click(sneaky)
    message_box(refusal).click("OK")
    window(SCIENCE).click("IMPORT")
    dialog = window(title("Import"))
    dialog.find("Archives").row("viewer.zip").click()
    dialog.click("Continue")
    categories = dialog.find("Categories")
    assert not [row for row in categories.rows() if "applications" in row]
    categories.row("Books").click()
    for step in ("Continue", "Select All"):
        dialog.click(step)
    dialog.find("Import", "push button").click()
    until(lambda: sorted(path.name for path in (database / "Books").iterdir()) == ["mimeapps.list", "picture-viewer.desktop"])
    assert not applications.exists()
    suite.set_setting("EXIT", SCIENCE, "1")
    program.ends()


def test_a_command_that_the_user_chose_in_the_settings_program_runs_unasked(suite):
    theme = downloaded(suite)
    (theme / "A.skn").write_text("[DEFAULT]\nBackGround=1,2,3\n01=Common\\ok.png,B,10,10,96,32,,,False,SAY\n"
                                 "[SECURITY]\n01=01 DEFAULT Say it\n")
    mark = suite.scratch / "chosen"
    settings = suite.start("daverize-security")
    command = choose_command(window(title("Security")), "DEFAULT Say it", "/bin/sh", f'-c "touch {mark}"')
    until(lambda: read_ini(theme / "A.ini", "DEFAULT", "01") == rf"Common\ok.png,B,10,10,96,32,,,False,{command}")
    suite.set_setting("EXIT", title("Security"), "1")
    settings.ends()

    program = suite.start(BUILD / "tests/stand_in", "A")
    window(title("A")).click(command)
    until(mark.exists, "the chosen command run")
    assert not windows(NAME)
    suite.set_setting("EXIT", title("A"), "1")
    program.ends()


def planted(folder, name):
    """A native program that leaves `name.ran` beside itself when it runs."""
    folder.mkdir(parents=True, exist_ok=True)
    shutil.copy(BUILD / "tests/leave_trace", folder / name)
    return folder / f"{name}.ran"


def test_a_word_of_another_program_runs_no_program_of_its_name_asked_or_not(suite):
    theme = downloaded(suite)
    path = suite.scratch / "bin"
    traces = [planted(folder, word) for word in ("SEARCH", "LOADBooks") for folder in (suite.folder, path)]
    # The browser's word and the item database's, on the file manager's close button and one below it.
    write_ini(theme / "Explorer.skn", "DEFAULT", "06", button("SEARCH"))
    write_ini(theme / "Explorer.skn", "DEFAULT", "07", button("LOADBooks", 48))
    suite.env["PATH"] = f"{path}:{suite.env['PATH']}"
    program, main = file_manager(suite)
    for word in ("SEARCH", "LOADBooks"):
        window(EXPLORER).click(word)
        box = message_box(f'This window has no command "{word}"')
        assert [choice.name for choice in box.all(role="push button")] == ["OK"]
        box.click("OK")
    window(EXPLORER)
    assert not [trace for trace in traces if trace.exists()]
    suite.set_setting("EXIT", EXPLORER, "1")
    program.ends()
    assert not [trace for trace in traces if trace.exists()]


def test_a_quoted_word_and_a_suite_program_that_is_not_there_are_said_plainly_and_nothing_is_asked(suite):
    theme = downloaded(suite)
    boxes = {
        '"SEARCH"': 'This window has no command "SEARCH". It is a command',
        "SEARCH.exe": 'The suite has no program "SEARCH.exe", so nothing runs.',
        "daverize-kartevo.exe": 'The suite has no program "daverize-kartevo.exe", so nothing runs.',
    }
    for number, command in enumerate(boxes):
        write_ini(theme / "Explorer.skn", "DEFAULT", f"{6 + number:02}", button(command, 8 + 40 * number))
    program, main = file_manager(suite)
    for command, said in boxes.items():
        window(EXPLORER).click(command)
        box = message_box(said)
        assert [choice.name for choice in box.all(role="push button")] == ["OK"]
        screenshot(suite.scratch / f"{command}.png")
        box.click("OK")
    window(EXPLORER)
    suite.set_setting("EXIT", EXPLORER, "1")
    program.ends()


def test_a_suite_program_named_by_a_path_is_an_outside_command(suite):
    theme = downloaded(suite)
    traces = [planted(suite.folder, name) for name in ("daverize-kartevo", "Daverize-Kartevo")]
    commands = [str(suite.folder / "daverize-kartevo"), str(suite.folder / "Daverize-Kartevo")]
    write_ini(theme / "Explorer.skn", "DEFAULT", "06", button(commands[0]))
    write_ini(theme / "Explorer.skn", "DEFAULT", "07", button(commands[1], 48))
    program, main = file_manager(suite)
    for command in commands:
        window(EXPLORER).click(command)
        asked(command).click("Cancel")
    window(EXPLORER)
    assert not [trace for trace in traces if trace.exists()] and not windows(title("Kartevo"))
    suite.set_setting("EXIT", EXPLORER, "1")
    program.ends()


def allowed_then_changed(suite, command, write, shown):
    """Run for the theme's file that `write` fills, which the question shows as `shown` does; the file then changes:
    the next click asks again, and Cancel runs nothing."""
    marks = {name: suite.scratch / name for name in ("first", "second")}
    write(marks["first"])
    write_ini(suite.theme.with_name("Fancy") / "Explorer.skn", "DEFAULT", "06", button(command))
    program, main = file_manager(suite)
    main.click(command)
    box = asked(command)
    assert any(shown(marks["first"]) in label.name for label in box.all(role="label")), "what would run"
    box.click("Run")
    until(marks["first"].exists, "the allowed command")
    marks["first"].unlink()
    window(EXPLORER).click(command)
    until(marks["first"].exists, "the same command again, unasked")

    write(marks["second"])
    window(EXPLORER).click(command)
    box = asked(command)
    assert any(shown(marks["second"]) in label.name for label in box.all(role="label"))
    screenshot(suite.scratch / "changed.png")
    box.click("Cancel")
    window(EXPLORER)
    assert not marks["second"].exists() and not windows(NAME)
    suite.set_setting("EXIT", EXPLORER, "1")
    program.ends()


def test_run_trusts_what_a_theme_s_entry_starts_and_asks_again_when_that_changes(suite):
    entry = downloaded(suite) / "help.desktop"
    write = lambda mark: entry.write_text(f'[Desktop Entry]\nType=Application\nName=Help\nExec=/bin/sh -c "touch {mark}"\n')
    allowed_then_changed(suite, r"Themes\Fancy\help.desktop", write, lambda mark: f'"touch {mark}"')


def test_run_trusts_the_theme_s_program_as_it_was_and_asks_again_when_it_changes(suite):
    script = downloaded(suite) / "tool.sh"

    def write(mark):
        script.write_text(f'#!/bin/sh\ntouch "{mark}"\n')
        script.chmod(0o755)

    allowed_then_changed(suite, r"Themes\Fancy\tool.sh", write, lambda mark: str(script))


def test_run_trusts_the_script_that_an_interpreter_is_given_and_asks_again_when_it_changes(suite):
    script = downloaded(suite) / "tool.sh"
    write = lambda mark: script.write_text(f'touch "{mark}"\n')
    allowed_then_changed(suite, "/bin/sh Themes/Fancy/tool.sh", write, lambda mark: f"File: {script}")


def test_run_trusts_the_folder_that_an_entry_runs_in_and_asks_again_when_it_changes(suite):
    theme = downloaded(suite)

    def write(mark):
        folder = suite.scratch / f"in {mark.name}"
        folder.mkdir()
        (folder / "tool.sh").write_text(f'touch "{mark}"\n')
        (theme / "help.desktop").write_text(f"[Desktop Entry]\nType=Application\nName=Help\nExec=sh tool.sh\nPath={folder}\n")

    allowed_then_changed(suite, r"Themes\Fancy\help.desktop", write, lambda mark: f"Folder: {suite.scratch / f'in {mark.name}'}")


def test_run_trusts_what_an_entry_starts_as_a_program_whatever_its_name_and_asks_again_when_it_changes(suite):
    theme = downloaded(suite)
    picture = theme / "logo.png"

    def write(mark):
        picture.write_text(f'#!/bin/sh\ntouch "{mark}"\n')
        picture.chmod(0o755)
        (theme / "logo.desktop").write_text(f"[Desktop Entry]\nType=Application\nName=Logo\nExec={picture}\n")

    allowed_then_changed(suite, r"Themes\Fancy\logo.desktop", write, lambda mark: f"Program: {picture}")


def test_an_entry_with_a_relative_program_and_folder_starts_the_program_that_the_question_showed(suite):
    """The launcher starts the programs in the suite folder, where a relative name is found; the program then goes into
    the entry's folder, where the same name would find another file."""
    theme = downloaded(suite)
    shown, other = theme / "tool", theme / "alt/Themes/Fancy/tool"
    for program in (shown, other):
        program.parent.mkdir(parents=True, exist_ok=True)
        program.write_text(f'#!/bin/sh\ntouch "{program}.ran"\n')
        program.chmod(0o755)
    (theme / "help.desktop").write_text("[Desktop Entry]\nType=Application\nName=Help\nExec=Themes/Fancy/tool\nPath=Themes/Fancy/alt\n")
    write_ini(theme / "Explorer.skn", "DEFAULT", "06", button(r"Themes\Fancy\help.desktop"))
    program = suite.start("daverize-filoran", cwd=suite.folder)
    window(EXPLORER).click(r"Themes\Fancy\help.desktop")
    box = asked(r"Themes\Fancy\help.desktop")
    labels = " ".join(label.name for label in box.all(role="label"))
    assert f"Program: {shown}" in labels and f"Folder: {theme / 'alt'}" in labels, labels
    assert str(other) not in labels
    screenshot(suite.scratch / "relative.png")
    box.click("Run")
    until(Path(f"{shown}.ran").exists, "the program that was shown")
    window(EXPLORER)
    suite.set_setting("EXIT", EXPLORER, "1")
    program.ends()
    assert not Path(f"{other}.ran").exists()


def question_about(suite, command):
    """Clicks a downloaded theme's button of that command: the program, the question and its text."""
    write_ini(downloaded(suite) / "Explorer.skn", "DEFAULT", "06", button(command))
    program, main = file_manager(suite)
    main.click(command)
    box = message_box("not part of the suite")
    question = next(label for label in box.all(role="label") if "not part of the suite" in label.name)
    return program, box, question


def cancelled(suite, program, box, mark):
    box.click("Cancel")
    window(EXPLORER)
    assert not mark.exists()
    suite.set_setting("EXIT", EXPLORER, "1")
    program.ends()


def test_the_question_about_a_command_of_any_length_fits_the_screen(suite):
    mark = suite.scratch / "long"
    program, box, question = question_about(suite, f"/bin/sh -c {' ' * 300}\"touch {mark}\"")
    screenshot(suite.scratch / "long question.png")
    inside = lambda rect: rect[0] >= 0 and rect[1] >= 0 and rect[0] + rect[2] <= 1024 and rect[1] + rect[3] <= 768
    assert inside(box.rect) and inside(question.rect), (box.rect, question.rect)
    assert [choice.name for choice in box.all(role="push button")] == ["Run", "Cancel"]
    assert all(inside(choice.rect) for choice in box.all(role="push button"))
    assert "characters not shown" in question.name
    cancelled(suite, program, box, mark)


def test_the_question_writes_out_only_what_could_pass_for_another_character(suite):
    mark = suite.scratch / "\u6f22\u5b57"
    program, box, question = question_about(suite, f"/bin/touch {mark} invoice\u202egpj.exe")
    assert f"/bin/touch {mark} invoice<U+202E>gpj.exe\n" in question.name
    cancelled(suite, program, box, mark)
