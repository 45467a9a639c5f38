"""The item database and its screen saver."""

import shutil

import pytest

from harness import *

SCIENCE = title("Science")
EDITOR = title("Add/Edit Entry")
UNSAVED = "What you typed is not saved yet. Save it?"
RED, BLUE = (255, 0, 0), (0, 0, 255)


def near(rect, colour):
    x, y, width, height = rect
    return max(abs(a - b) for a, b in zip(pixel(x + width // 2, y + height // 2), colour)) < 90


def shows(rect, colour):
    until(lambda: near(rect, colour), f"the colour {colour}")


def test_an_item_is_made_found_played_exported_deleted_and_imported(suite):
    suite.set_skin("daverize.skn", "DEFAULT", Sound="False")
    run("convert", "-size", "900x600", "xc:red", suite.home / "red.bmp")
    film = "videotestsrc pattern=blue num-buffers=300 ! video/x-raw,format=I420 ! jpegenc ! avimux ! filesink"
    run("gst-launch-1.0", *film.split(), f"location={suite.home}/blue.avi", check=True)
    shutil.copy(suite.theme / "start.wav", suite.home)
    folder = suite.folder / "database/Places"
    files = lambda: {path.name: path.read_bytes() for path in folder.glob("[!.]*")}
    suite.use_desktop_area()
    program = suite.start("daverize-science", cwd=suite.home)
    main = window(SCIENCE)
    until(folder.is_dir)

    main.click("LOADPlaces")
    main.click("ITEMNEW")
    message_box("Enter name for the item:")
    type_text("Mars\n")
    editor = lambda: window(title("Add/Edit Entry"))
    editor().find("Text").fill("The red planet")
    for button, name in (("Load", "blue.avi"), ("Load", "red.bmp"), ("Load Sound", "start.wav")):
        editor().click(button)
        window("Open")
        type_text(f"{suite.home}/{name}\n")
    editor().click("Up")
    editor().click("Save")
    until(lambda: sorted(files()) == ["Mars-00000001.avi", "Mars.bmp", "Mars.txt", "Mars.wav"])
    made = files()
    assert made["Mars.txt"] == b"The red planet\r\n" and made["Mars.bmp"] == (suite.home / "red.bmp").read_bytes()

    window(SCIENCE).click("LOADBooks")
    until(lambda: not main.find("Items").rows())
    search = main.find("Search")
    # Under the box, the search's meter shows only while it runs.
    under_search = lambda: (search.rect[0] + 8, search.rect[1] + search.rect[3] + 3, 1, 1)
    search.fill("PLANET red\n")
    main.find("Items").row("The red planet").click()
    until(lambda: not near(under_search(), RED), "the search's meter gone")
    media = main.find(r"Science\nothing.png").rect
    shows(media, RED)
    recording = suite.record()
    main.click("MUSICPLAY")
    until(lambda: sum(recording.sounds()) > 0.5, "the item's sound")
    main.click("NEXT")
    shows(media, BLUE)

    dialog = export_category(main, "Places")
    until((suite.home / "Places.zip").exists)
    until(lambda: dialog.find("Close").has("enabled"))
    window(title("Export")).click("Close")

    window(SCIENCE).click("ITEMEDIT")
    editor().all("Delete")[-1].click()
    message_box("Delete this item").click("OK")
    until(lambda: not files())

    import_archive(window(SCIENCE), "Places.zip", "Places")
    until(lambda: files() == made)
    suite.set_setting("EXIT", SCIENCE, "1")
    program.ends()


def edit_mars(suite, *command):
    """Starts the database, or the command, with the item Mars shown and opens it in the editor; gives the program and
    the text file."""
    text = suite.folder / "database/Places/Mars.txt"
    text.parent.mkdir(parents=True, exist_ok=True)
    text.write_bytes(b"The red planet\r\n")
    program = suite.start(*(command or ["daverize-science"]), cwd=suite.home)
    main = window(SCIENCE)
    main.click("LOADPlaces")
    until(lambda: main.find("Text").text, "Mars shown")
    main.click("ITEMEDIT")
    return program, text


def test_edit_item_clicked_while_the_first_sound_gets_ready_opens_the_editor(suite):
    places = suite.folder / "database/Places"
    places.mkdir(parents=True)
    shutil.copy(suite.theme / "start.wav", places / "Mars.wav")
    edit_mars(suite)
    window(EDITOR).find("Text")


def type_into_editor(words):
    window(EDITOR).find("Text").click()
    press("ctrl+End")
    type_text(words)


WAYS_OUT = {"Escape": lambda: press("Escape"), "close": lambda: run("wmctrl", "-c", EDITOR)}


@pytest.mark.parametrize("leave", WAYS_OUT)
def test_a_way_out_of_the_item_editor_asks_before_it_drops_what_was_typed(suite, leave):
    program, text = edit_mars(suite)
    window(EDITOR)
    WAYS_OUT[leave]()
    until(lambda: not window_ids(EDITOR), "the untouched editor closing without a question")

    old, new = b"The red planet\r\n", b"The red planet, cold\r\n"
    for answer, kept in (("Cancel", old), ("Discard", old), ("Save", new)):
        if answer != "Discard":
            window(SCIENCE).click("ITEMEDIT")
            type_into_editor(", cold")
        WAYS_OUT[leave]()
        message_box(UNSAVED).click(answer)
        if answer == "Cancel":
            assert window(EDITOR).find("Text").text == "The red planet, cold"
        else:
            until(lambda: not window_ids(EDITOR), "the editor closing")
        assert text.read_bytes() == kept
    window(SCIENCE).click("QUIT")
    program.ends()


@pytest.mark.parametrize("answer, kept", [("Save", b"The red planet, cold\r\n"), ("Discard", b"The red planet\r\n"), ("Cancel", None)])
def test_an_exit_request_asks_whether_to_save_what_the_item_editor_holds(suite, answer, kept):
    program, text = edit_mars(suite)
    type_into_editor(", cold")
    suite.set_setting("EXIT", SCIENCE, "1")
    box = message_box(UNSAVED)
    assert sorted(button.name for button in box.all(role="push button")) == ["Cancel", "Discard", "Save"]
    box.click(answer)
    if answer == "Cancel":
        # The request is turned down: it is cleared, and the editor keeps the text.
        until(lambda: suite.setting("EXIT", SCIENCE) == "0", "the request cleared")
        assert window(EDITOR).find("Text").text == "The red planet, cold" and program.poll() is None
        suite.set_setting("EXIT", SCIENCE, "1")
        message_box(UNSAVED).click("Discard")
        kept = b"The red planet\r\n"
    program.ends()
    assert text.read_bytes() == kept


def test_an_item_that_an_exit_request_cannot_save_on_a_full_disk_stays_in_the_editor(suite):
    """The suite folder on a small volume of the program's own, which the test fills and then empties. The file is
    copied out when the program has ended, for the volume goes with it."""
    kept = suite.scratch / "kept.txt"
    command, small = suite.on_small_volume("daverize-science", f'cp database/Places/Mars.txt "{kept}"')
    program, _ = edit_mars(suite, *command)
    inside = Path(f"/proc/{program.pid}/root") / small.relative_to("/")
    type_into_editor(", cold")
    filler = fill_up(inside)
    suite.set_setting("EXIT", SCIENCE, "1")
    message_box(UNSAVED).click("Save")
    message_box("The item could not be saved.").click("OK")
    assert window(EDITOR).find("Text").text == "The red planet, cold" and program.poll() is None
    assert (inside / "database/Places/Mars.txt").read_bytes() == b"The red planet\r\n"

    filler.unlink()
    window(EDITOR).click("Save")
    program.ends()
    assert kept.read_bytes() == b"The red planet, cold\r\n"


def test_a_category_and_a_theme_act_on_nothing_that_they_hold(suite):
    victims = suite.home / "VICTIM"
    # A theme downloaded and copied in brings its hidden files along.
    shutil.copytree(suite.theme, suite.folder / "Themes/Evil")
    suite.set_setting("Default", "ThemeDir", "\\Themes\\Evil\\")
    checks = [plant_records(suite.folder / "Themes/Evil", victims)]
    places = suite.folder / "database/Places"
    places.mkdir(parents=True)
    (places / "Mars.txt").write_text("The red planet\r\n")
    checks.append(plant_records(places, victims))
    program = suite.start("daverize-science")
    main = window(SCIENCE)
    main.click("LOADPlaces")
    until(lambda: main.find("Items").rows(), "the category's items")
    main.click("LOADBooks")
    main.click("LOADPlaces")
    until(lambda: main.find("Items").rows(), "the category's items")
    for untouched in checks:
        untouched()
    suite.set_setting("EXIT", SCIENCE, "1")
    program.ends()


def test_the_saver_idles_without_items_shows_them_when_there_are_some_and_ends_on_a_key(suite):
    suite.start("daverize-saver").ends()
    saver = suite.start("daverize-saver", "/S")
    main = window(SCIENCE)
    until(lambda: geometry(window_id(SCIENCE)) == (0, 0, 1024, 768))
    until(lambda: any(box.text for box in main.all(role="text")), "a category's name")
    for folder in (suite.folder / "database").iterdir():
        run("convert", "-size", "900x600", "xc:red", folder / "Mars.bmp")
        (folder / "Mars.txt").write_text("Mars")
    media = main.find(r"Science\nothing.png").rect
    shows(media, RED)
    # An empty category leaves nothing of the item before it.
    for text in (suite.folder / "database").glob("*/Mars.txt"):
        text.unlink()
    until(lambda: not main.find("Text").text and not near(media, RED), "an empty category")
    press("a")
    saver.ends()
