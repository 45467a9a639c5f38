"""The organiser, with real clicks and keys."""

import resource
import shutil
import signal

import pytest

from organiser import *

TEXT = "Tea Τσάι お茶"


class Organiser:
    def __init__(self, suite, screen=None):
        self.suite = suite
        self.start(screen)

    def start(self, screen):
        ignore_size_limit = lambda: signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
        self.program = self.suite.start("daverize-tavlo", preexec_fn=ignore_size_limit)
        self.main = window(title("Tavlo"))
        self.overview = self.main.find("overview")
        until(self.overview.rows)
        if screen:
            self.click(screen)

    def restart(self, screen=None):
        self.click("QUIT")
        self.program.ends()
        self.start(screen)

    def __getitem__(self, name):
        return self.main.find(name)

    def click(self, *names):
        for name in names:
            self.main.click(name)

    def say(self, command):
        self.suite.set_setting("Voice", "Tavlo", command)
        until(lambda: not self.suite.setting("Voice", "Tavlo"), "the request being taken")

    def type(self, name, text):
        # xdotool maps a key for each foreign letter just as it types it, and a busy program can miss that.
        box = self[name]
        until(lambda: box.fill(text) or box.text == text, f"typing {text!r}")

    def shows(self, name, text):
        until(lambda: self[name].text == text, f"{name} showing {text!r}")

    def lists(self, *rows):
        until(lambda: self["list"].rows() == list(rows), f"the list {rows}")

    def answer(self, part, button):
        message_box(part).click(button)
        until(lambda: not any(part in label.name for top in windows(NAME) for label in top.all(role="label")))

    def files(self, folder):
        return {path.name: path.read_bytes() for path in (self.suite.folder / "Tavlo" / folder).glob("[!.]*")}

    def fill_disk(self, full=True):
        resource.prlimit(self.program.pid, resource.RLIMIT_FSIZE, (0 if full else -1, -1))


@pytest.fixture(autouse=True)
def today(suite):
    suite.use_desktop_area()
    suite.env["LC_ALL"] = "C.UTF-8"
    return clock_at(suite)


@pytest.mark.parametrize(
    "screen, words, box, folder, content, reopened",
    [
        ("NOTES", "NOTE", "Text", "Notes", "New Note\r\n{}\r\n", "{}\n"),
        ("LOGBOOK", "LOG", "Text", "Logbook", "{}\r\n", "{}\n"),
        ("TODO", "TODO", "Text", "Todo", "0\r\n{}\r\n", "{}\n"),
        ("ADDRESS", "ADDRESS", "E-mail", "Addressbook", "\r\n" * 14 + "{}\r\n\r\n\r\n", "{}"),
    ],
    ids=lambda value: value if value.isalpha() else "",
)
def test_a_record_is_added_edited_found_after_a_restart_and_deleted(suite, screen, words, box, folder, content, reopened):
    def open_record(text):
        until(lambda: organiser["list"].children())[0].click()
        organiser.shows(box, reopened.format(text))

    organiser = Organiser(suite, screen)
    organiser.click(words + "ADD")
    organiser.type(box, "first")
    organiser.click(words + "SAVE")
    [(name, stored)] = until(lambda: organiser.files(folder)).items()
    assert stored == encoded(content.format("first"))

    open_record("first")
    organiser.type(box, TEXT)
    organiser.fill_disk()
    organiser.click(words + "SAVE")
    organiser.answer("could not be saved", "OK")
    assert organiser[box].text == TEXT and organiser.files(folder) == {name: stored}
    organiser.fill_disk(False)
    organiser.click(words + "SAVE")
    until(lambda: organiser.files(folder) == {name: encoded(content.format(TEXT))})

    organiser.restart(screen)
    open_record(TEXT)
    organiser.click(words + "DELETE")
    organiser.answer("Are you sure to delete this item?", "Yes")
    organiser.lists()
    organiser.shows(box, "")
    assert not organiser.files(folder)


def test_an_agenda_item_is_added_made_weekly_found_after_a_restart_and_deleted(suite, today):
    file = suite.folder / "Tavlo/agenda.ini"
    tomorrow = today + datetime.timedelta(days=1)
    write_agenda(suite, record(f"{today:%Y%m%d}0905", f"{today:%Y%m%d}1000", "Dentist"))
    organiser = Organiser(suite)
    organiser.overview.row("Dentist").click()
    organiser.shows("About", "Dentist")
    organiser.click("MODEDAYUP", "STARTHOURUP", "ENDMINDOWN", "AGENDAP2", "AGENDASAVE")
    organiser.lists(f"{tomorrow:%Y%m.%d %A}", "    10:05-10:59 2   Dentist")
    assert read_ini(file, "AGENDA", "1") == codes(record(f"{tomorrow:%Y%m%d}1005", f"{tomorrow:%Y%m%d}1059", "Dentist", 2))

    organiser["list"].row("Dentist").click()
    organiser.shows("About", "Dentist")
    organiser.type("About", TEXT + "\nmore")
    organiser.click("Every week")
    until(lambda: organiser["Sun"].has("enabled"), "the days to choose from")
    organiser.click("Sun")
    organiser.fill_disk()
    organiser.click("AGENDASAVE")
    organiser.answer("The appointment could not be saved.", "OK")
    organiser.fill_disk(False)
    organiser.click("AGENDASAVE")
    weekly = record("000000001005", "000000001059", TEXT + "\r\nmore", 2, "0000001")
    until(lambda: read_ini(file, "AGENDA", "1") == codes(weekly))
    organiser.shows("About", "")
    organiser.type("About", "new")
    organiser.click("AGENDASAVE")
    until(lambda: read_ini(file, "AGENDA", "ID") == "2")

    organiser.restart("AGENDA")
    assert organiser.overview.rows()[0] == "Agenda  (2)"
    organiser["list"].row(TEXT).click()
    until(lambda: organiser["Sun"].has("checked"))
    organiser.click("AGENDADELETE")
    organiser.answer("Are you sure", "Yes")
    until(lambda: organiser.overview.rows()[0] == "Agenda  (1)")
    assert codes("new") in read_ini(file, "AGENDA", "1")


# The launcher stores the suite folder that it used, as the first home's full path.
@pytest.mark.parametrize("stored", [False, True], ids=["", "its folder stored"])
def test_a_suite_folder_copied_to_another_home_shows_and_saves_its_notes_in_the_copy(suite, stored):
    if stored:
        suite.set_setting("Default", "ProgramDir", suite.folder)
    organiser = Organiser(suite, "NOTES")
    organiser.click("NOTEADD")
    organiser.type("Title", "Earlier")
    organiser.click("NOTESAVE")
    organiser.lists("Earlier")
    organiser.click("QUIT")
    organiser.program.ends()
    copy = suite.scratch / "copy"
    shutil.copytree(suite.home, copy, symlinks=True)
    write_data(suite, "Notes/20000101000000.not", "Left behind\r\n---\r\n")
    first = organiser.files("Notes")

    suite.env["HOME"] = str(copy)
    organiser.start("NOTES")
    organiser.lists("Earlier")
    organiser.click("NOTEADD")
    organiser.type("Title", "In the copy")
    organiser.click("NOTESAVE")
    organiser.lists("Earlier", "In the copy")
    notes = copy / ".local/share/daverize/Tavlo/Notes"
    assert sorted(path.read_bytes().split(b"\r\n")[0] for path in notes.iterdir()) == [b"Earlier", b"In the copy"]
    assert organiser.files("Notes") == first


def test_a_stored_date_beyond_its_month_is_listed_on_the_day_that_the_editor_opens(suite, today):
    year = today.year + 1
    write_agenda(
        suite,
        record(f"{year}02301000", f"{year}02301100", "thirtieth"),
        record(f"{year}03020900", f"{year}03020930", "second"),
    )
    organiser = Organiser(suite, "AGENDA")
    second = datetime.date(year, 3, 2)
    organiser.lists(f"{second:%Y%m.%d %A}", "    09:00-09:30 0   second", "    10:00-11:00 0   thirtieth")
    organiser["list"].row("thirtieth").click()
    date = lambda: [organiser[role].node.description for role in ("DAY", "MONTH", "YEAR")]
    until(lambda: date() == ["02", "MARCH", str(year)], "the editor on 2 March")


def test_a_day_note_is_stored_whatever_takes_the_user_from_its_box(suite, today):
    note = lambda key: read_ini(suite.folder / "Tavlo/calendar.ini", "CALENDAR", key)
    organiser = Organiser(suite, "CALENDAR")
    organiser.type(f"Day {today.day}", TEXT)
    press("Tab")
    until(lambda: f"  {today:%Y%m.%d} {TEXT}" in organiser.overview.rows())

    other, word = ("03", "MONTHMAR") if today.month != 3 else ("05", "MONTHMAY")
    organiser.click(word)
    organiser.shows(f"Day {today.day}", "")
    organiser.type("Day 31", "spoken")
    organiser.say("MONTHFEB")
    until(lambda: not organiser.main.all("Day 30"))
    assert note(other + "31") == codes("spoken")

    organiser["list"].row("spoken").click()
    until(lambda: organiser["Day 31"].has("focused"))
    type_text(" twice")
    organiser.fill_disk()
    organiser.click("NOTES")
    message_box("The day notes could not be saved.").click("OK")
    organiser.answer("not saved yet", "Cancel")
    organiser.shows("Day 31", "spoken twice")
    organiser.fill_disk(False)
    suite.set_setting("EXIT", title("Tavlo"), "1")
    organiser.program.ends()
    assert note(other + "31") == codes("spoken twice")

    organiser.start(None)
    organiser.overview.row(TEXT).click()
    organiser.shows(f"Day {today.day}", TEXT)
    organiser.type(f"Day {today.day}", "")
    organiser.click("TODO")
    until(lambda: note(f"{today:%m%d}") == "")


def test_unsaved_text_goes_only_with_the_users_leave(suite):
    write_data(suite, "Notes/1.not", "Kept\r\nstored\r\n")
    organiser = Organiser(suite, "NOTES")
    organiser.type("Title", "A draft")
    for command in ("TODO", "QUIT"):
        organiser.click(command)
        organiser.answer("not saved yet", "Cancel")
    organiser["list"].row("Kept").click()
    organiser.answer("not saved yet", "Save")
    organiser.lists("A draft", "Kept")
    organiser.shows("Title", "Kept")

    organiser.type("Text", "half done")
    organiser.program.terminate()
    organiser.program.ends()
    assert sorted(organiser.files("Notes").values()) == [b"A draft\r\n---\r\n", b"Kept\r\nhalf done\r\n", b"Kept\r\nstored\r\n"]


def test_commands_touch_no_record_but_the_open_one_of_their_own_screen(suite):
    suite.set_skin("Tavlo.skn", "DEFAULT", **{"13": r"Common\close.png,B,-200,8,72,32,,,False,NOTESAVE"})
    write_data(suite, "Todo/1.tod", "0\r\nmilk\r\n")
    write_data(suite, "Addressbook/0.dat", "Ann\r\n" + "x" * 300)
    write_data(suite, "Addressbook/1.dat", "Bob\r\n")
    organiser = Organiser(suite, "TODO")
    organiser.lists("TODO  milk")
    organiser.say("TODODONE")
    organiser.say("NOTESAVE")
    organiser.overview.row("milk").click()
    organiser.click("TODODONE")
    organiser.lists("DONE  milk")
    assert not organiser.files("Notes") and not organiser.main.all("TODODONE")

    organiser.click("ADDRESS")
    organiser["list"].row("Ann").click()
    organiser.shows("Name", "Ann")
    organiser.type("Name", "Zoe")
    organiser.click("ADDRESSSAVE")
    organiser.lists("Bob", "Zoe")
    organiser.type("Name", "slip")
    organiser.click("ADDRESSCANCEL")
    organiser.shows("Name", "Zoe")
    organiser.click("TODO")
    organiser.lists("DONE  milk")
    organiser.click("ADDRESS", "ADDRESSSAVE")
    organiser.lists("", "Bob", "Zoe")
    assert b"x" * 300 in organiser.files("Addressbook")["0.dat"]


@pytest.fixture
def small_screen(suite):
    """A screen of 800 x 600, with the launcher's desktop area of it; the screen that the desktop started on comes back."""
    started_on = map(int, xdo("getdisplaygeometry").split())
    set_screen(800, 600)
    suite.use_desktop_area()
    yield
    set_screen(*started_on)


def test_on_a_screen_of_800_by_600_the_to_do_buttons_lie_apart_and_done_marks_the_item_done(suite, small_screen):
    write_data(suite, "Todo/1.tod", "0\r\nmilk\r\n")
    organiser = Organiser(suite, "TODO")
    organiser.overview.row("milk").click()
    left, top, width, height = organiser.main.rect
    places = [organiser[name].rect for name in ("TODOADD", "TODODELETE", "TODODONE", "TODOCANCEL", "TODOSAVE")]
    for number, (x, y, w, h) in enumerate(places):
        assert left <= x and x + w <= left + width and top <= y and y + h <= top + height
        for other_x, other_y, other_w, other_h in places[number + 1 :]:
            assert x + w <= other_x or other_x + other_w <= x or y + h <= other_y or other_y + other_h <= y, places
    organiser.click("TODODONE")
    organiser.lists("DONE  milk")
    assert organiser.files("Todo")["1.tod"].startswith(b"1")


def test_addresses_are_imported_through_the_mapping_and_exported(suite):
    source = suite.scratch / "people.csv"
    source.write_text('"Town, land",Who\n"Oslo, N",Smith\n')
    organiser = Organiser(suite, "ADDRESS")
    organiser.click("ADDRESSIMPORT")
    message_box("Import the addresses")
    type_text(f"{source}\n")
    mapping = window(title("Import"))
    until(lambda: mapping.all(role="combo box")[0].has("focused"))
    press("Down", "Down", "Tab", "Down")
    mapping.click("OK")
    organiser.lists("Smith")

    organiser.click("ADDRESSEXPORT")
    exported = Path(message_box("Export all").find(role="text").text)
    press("Return")
    assert until(exported.read_bytes).split(b"\r\n")[1:] == [b"Smith;Oslo, N" + b";" * 15, b""]
    assert exported.is_relative_to(suite.home)


def test_an_address_import_on_a_full_disk_says_first_that_the_disk_is_full(suite):
    source = suite.scratch / "people.csv"
    source.write_text("Who\nSmith\n")
    command, small = suite.on_small_volume("daverize-tavlo")
    program = suite.start(*command)
    main = window(title("Tavlo"))
    main.click("ADDRESS")
    inside = Path(f"/proc/{program.pid}/root") / small.relative_to("/")
    main.click("ADDRESSIMPORT")
    message_box("Import the addresses")
    type_text(f"{source}\n")
    mapping = window(title("Import"))
    until(lambda: mapping.all(role="combo box")[0].has("focused"))
    press("Down")
    filler = fill_up(inside)
    mapping.click("OK")
    box = message_box("The disk is full.")
    said = next(label.name for label in box.all(role="label") if "disk" in label.name)
    assert said.startswith(f"The disk is full. {small}/Tavlo/Addressbook could not be written."), said
    screenshot(suite.scratch / "full.png")
    box.click("OK")
    filler.unlink()
    main.click("QUIT")
    program.ends()


def test_the_old_store_is_moved_at_the_start_or_else_at_the_next(suite):
    (suite.folder / "tavlo-data.ini").write_text(f"[TODO]\nID=1\n1={codes('0' + chr(1) + 'old')}\n")
    obstacle = write_data(suite, "Todo", "not a folder")
    program = suite.start("daverize-tavlo")
    message_box("Not every folder of the records could be made").click("OK")
    message_box("old records")
    program.terminate()
    program.ends()
    obstacle.unlink()
    assert Organiser(suite).overview.rows()[-2:] == ["To-do  (1)", "  old"]
