"""The launcher's Quit with the real programs of the suite, each perhaps with an editor or a box of its own open. This
file also runs on a wide screen under another window manager."""

import contextlib
import sqlite3

import pytest

from harness import *
from mail_servers import write_accounts

UNSAVED = "What you typed is not saved yet. Save it?"
EDITOR, COMPOSER = title("Add/Edit Entry"), title("Email")
PROGRAMS = ("Tavlo", "Science", "Browser", "Explorer", "Security", "Engineering", "Shell")


class Desktop:
    """The launcher and what it starts, with the suite folder and the settings store on one small volume of their own,
    which the test can fill. Requests to quit that an earlier Quit left in the store stand there."""

    def __init__(self, suite):
        self.suite = suite
        suite.set_password("x")
        suite.set_skin("daverize.skn", "DEFAULT", Sound="False")
        write_accounts(suite, "* Work|localhost:1|wendy|pw|0|0|localhost:1|wendy@example.org|Wendy Park|")
        for word in PROGRAMS:
            suite.set_setting("EXIT", title(word), "1")
        small = suite.scratch / "small"
        small.mkdir()
        self.kept = suite.scratch / "kept"
        config = suite.store.parent
        prepare = " && ".join([
            f'mount -t tmpfs -o size=48m small "{small}"',
            f'cp -a "{suite.folder}" "{small}/suite"',
            f'cp -a "{config}" "{small}/config"',
            f'mount --bind "{small}/suite" "{suite.folder}"',
            f'mount --bind "{small}/config" "{config}"',
        ])
        script = f'{prepare} || exit 1; "{BUILD / "bin/daverize"}"; ended=$?; cp -a "{small}/suite" "{self.kept}"; exit $ended'
        self.launcher = suite.start("unshare", "--user", "--map-root-user", "--mount", "sh", "-c", script,
                                    env={"QTWEBENGINE_DISABLE_SANDBOX": "1"})
        self.frame = window(NAME, active=False)
        self.inside = Path(f"/proc/{self.launcher.pid}/root")
        self.folder = self.inside / suite.folder.relative_to("/")
        window(title("Shell"), active=False)

    def request(self, word):
        return read_ini(self.inside / self.suite.store.relative_to("/"), "EXIT", title(word))

    def start(self, command, word):
        self.frame.click(command)
        return self.front(word)

    def front(self, word):
        run("wmctrl", "-a", title(word))
        return window(title(word))

    def running(self):
        return {word for word in PROGRAMS if window_ids(title(word))}

    def quit(self):
        self.frame.click("QUIT")
        window(title("Quit")).click("QUIT")


def new_item(science, name, text):
    science.click("LOADPlaces")
    science.click("ITEMNEW")
    message_box("Enter name for the item:")
    type_text(f"{name}\n")
    window(EDITOR).find("Text").fill(text)


def new_message(tavlo):
    tavlo.find("overview").row("Inbox").click()
    until(lambda: tavlo.find("EMAILNEW").click() or window_ids(COMPOSER), "the composer")
    composer = window(COMPOSER)
    until(lambda: composer.find("emailbut1").has("enabled"), "the editor being ready")
    composer.find("emailtextto").fill("bob@example.net")
    composer.find("emailtextsubject").fill("Hello")
    press("Tab")
    type_text("A line")


def test_a_quit_after_a_day_on_a_full_disk_asks_each_editor_in_turn_and_the_frame_takes_clicks_meanwhile(suite):
    """Programs started while the disk is full cannot clear the requests that the last Quit left."""
    for name, text in (("Faust.txt", "new"), ("broken.zip", "This is no archive.")):
        (suite.folder / name).write_text(text)
    run("zip", "-P", "secret", "locked.zip", "Faust.txt", cwd=suite.folder)
    desktop = Desktop(suite)
    desktop.start("tavlo.exe", "Tavlo")
    filler = fill_up(desktop.folder)
    desktop.start("science.exe", "Science")
    desktop.start("browser.exe", "Browser")

    new_item(desktop.front("Science"), "Mars", "The red planet")
    window(EDITOR).click("Save")
    message_box("The item could not be saved.").click("OK")
    window(EDITOR).click("Exit")
    message_box("Are you sure to exit without saving?").click("OK")
    desktop.front("Browser").click("ADD")
    window(title("Add Favorite"))
    type_text("somewhere\n")
    message_box("The favorite could not be saved.").click("OK")
    window(title("Add Favorite")).click("QUIT")
    filler.unlink()

    science = desktop.front("Science")
    science.click("IMPORT")
    dialog = window(title("Import"))
    dialog.find("Archives").row("broken.zip (damaged: Not a zip archive)")
    dialog.find("Archives").row("locked.zip").click()
    dialog.click("Continue")
    dialog.find("Categories").row("Books").click()
    dialog.click("Continue")
    dialog.click("Select All")
    dialog.find("Import", "push button").click()
    message_box("password")
    type_text("wrong1\n")
    message_box("The password is wrong.")
    type_text("secret\n")
    dialog.find("Messages").row("1 of 1 files imported")
    dialog.click("Close")

    new_message(desktop.front("Tavlo"))
    new_item(desktop.front("Science"), "Venus", "The veiled planet")
    desktop.front("Browser")
    desktop.quit()
    for editor, program, command in ((EDITOR, "Science", "science.exe"), (COMPOSER, "Tavlo", "tavlo.exe")):
        message_box(UNSAVED)
        assert desktop.running() == {"Tavlo", program, "Browser", "Shell"}
        # The frame takes clicks meanwhile, and its buttons bring the program that asks back to the front.
        desktop.frame.click("ABOUT")
        window(title("About")).click("QUIT")
        until(lambda: not window_ids(title("About")), "the About box closing")
        desktop.frame.click(command)
        message_box(UNSAVED).click("Save")
        until(lambda: not window_ids(editor), f"{editor} closing")
    desktop.launcher.ends()
    until(lambda: not suite.running(), "the end of every program")
    assert (desktop.kept / "database/Places/Venus.txt").read_bytes() == b"The veiled planet\r\n"
    assert not (desktop.kept / "database/Places/Mars.txt").exists()
    assert (desktop.kept / "database/Books/Faust.txt").read_text() == "new"
    with contextlib.closing(sqlite3.connect(desktop.kept / "Email/1/index.mdb")) as outbox:
        assert outbox.execute("SELECT Subject, [To] FROM [Index]").fetchall() == [("Hello", "bob@example.net")]


@pytest.mark.parametrize("way_back", ["Cancel", "Escape"])
def test_the_way_back_at_the_quit_question_leaves_every_program_running_and_a_box_of_any_program_lets_it_quit(suite, way_back):
    desktop = Desktop(suite)
    science = desktop.start("science.exe", "Science")
    science.click("LOADPlaces")
    science.click("ITEMNEW")
    message_box("Enter name for the item:")
    type_text("Mars\n")
    window(EDITOR)
    desktop.start("browser.exe", "Browser").click("ADD")
    window(title("Add Favorite"))
    desktop.start("filoran.exe", "Explorer").click("MAKEDIR")
    message_box("Cannot create directory")
    desktop.start("security.exe", "Security").click("PASSWORD")
    window(title("Input"))
    desktop.start("engineering.exe", "Engineering")
    new_message(desktop.start("tavlo.exe", "Tavlo"))
    every = set(PROGRAMS)
    assert desktop.running() == every

    desktop.quit()
    message_box(UNSAVED).click("Cancel") if way_back == "Cancel" else (message_box(UNSAVED), press("Escape"))
    until(lambda: desktop.request("Tavlo") == "0", "the request turned down")
    assert desktop.running() == every and window_ids(COMPOSER) and window_ids(NAME)
    assert window(COMPOSER).find("emailtextsubject").text == "Hello"

    desktop.quit()
    message_box(UNSAVED).click("Discard")
    desktop.launcher.ends()
    until(lambda: not suite.running(), "the end of every program")


def test_a_program_that_could_not_clear_an_old_request_is_asked_anew_even_when_it_comes_first(suite):
    """The file manager, started on a full disk, takes the request that stands for one that it has set aside."""
    desktop = Desktop(suite)
    filler = fill_up(desktop.folder)
    desktop.start("filoran.exe", "Explorer")
    filler.unlink()
    desktop.quit()
    desktop.launcher.ends()
    until(lambda: not suite.running(), "the end of every program")
