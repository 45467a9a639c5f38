"""The item database with locked, broken and hostile archives, damaged files and a poor layout."""

import zipfile

from harness import *


def category(suite, name, **texts):
    folder = suite.folder / "database" / name
    folder.mkdir(parents=True, exist_ok=True)
    for item, text in texts.items():
        (folder / f"{item}.txt").write_text(text)
    return folder


def start(suite, **options):
    suite.set_skin("daverize.skn", "DEFAULT", Sound=False)
    return suite.start("daverize-science", **options), window(title("Science"))


def choose(dialog, list_name, row):
    dialog.find(list_name).row(row).click()
    dialog.click("Continue")


def test_the_import_asks_for_a_hidden_password_and_names_an_unreadable_archive(suite):
    books = category(suite, "Books", Faust="old")
    (suite.home / "Faust.txt").write_text("new")
    run("zip", "-P", "secret", "locked.zip", "Faust.txt", cwd=suite.home)
    (suite.home / "broken.zip").write_text("This is no archive.")
    _, main = start(suite, cwd=suite.home)
    main.click("IMPORT")
    dialog = window(title("Import"))
    assert dialog.find("Archives").rows() == ["broken.zip (damaged: Not a zip archive)", "locked.zip"]
    choose(dialog, "Archives", "broken.zip")
    dialog.find("Messages").row("Not a zip archive")
    assert not dialog.all("Categories")

    dialog.click("Import Another")
    choose(dialog, "Archives", "locked.zip")
    choose(dialog, "Categories", "Books")
    dialog.find("Files").row("Faust.txt").click()
    dialog.find("Import", "push button").click()
    question = message_box("Overwrite Faust.txt?")
    assert question.name == title("File exists"), "the suite's name spelt as in every caption"
    assert not dialog.find("Close").has("enabled") and not dialog.find("Import Another").has("enabled")
    question.click("Yes")
    message_box("password").find(role="password text")
    type_text("wrong1\n")
    message_box("The password is wrong.").find(role="password text")
    type_text("secret\n")
    until(lambda: (books / "Faust.txt").read_text() == "new")


def test_an_archive_cannot_plant_the_suite_s_own_files_nor_make_a_file_a_folder(suite):
    books = category(suite, "Books")
    precious = suite.home / "precious.txt"
    precious.write_text("mine")
    reserved = [".changes-5151", ".saving-1", ".moving-3-1", ".moving-7", "sub/.changes-5", "Recovered 7.dat",
                "line\nbreak.txt"]
    with zipfile.ZipFile(suite.home / "hostile.zip", "w") as archive:
        archive.writestr("Faust.txt", "kept")
        for name in reserved:
            archive.writestr(name, f"drop {precious}\ndone\n")
    with zipfile.ZipFile(suite.home / "venus.zip", "w") as archive:
        archive.writestr("Venus.txt", "veiled")
        archive.writestr("Venus.txt/inner.txt", "inside")
    _, main = start(suite, cwd=suite.home)
    dialog = import_archive(main, "hostile.zip", "Books")
    messages = dialog.find("Messages")
    messages.row(f"1 of {len(reserved) + 1} files imported")
    assert len([row for row in messages.rows() if "keeps for its own files" in row]) == len(reserved) - 1
    messages.row("line?break.txt (a name with a control character)")

    dialog.click("Import Another")
    choose(dialog, "Archives", "venus.zip")
    choose(dialog, "Categories", "Books")
    dialog.click("Select All")
    dialog.find("Import", "push button").click()
    dialog.find("Messages").row("skipped: Venus.txt/inner.txt (a file of the name Venus.txt is in the archive too)")
    dialog.find("Messages").row("1 of 2 files imported")
    dialog.click("Close")
    main.click("LOADBooks")
    main.find("Items").row("kept")
    assert sorted(path.name for path in books.rglob("*")) == ["Faust.txt", "Venus.txt"]
    assert (books / "Venus.txt").is_file() and precious.read_text() == "mine"


def test_a_bare_layout_bad_files_and_no_sound_server_do_no_harm(suite):
    notes = category(suite, "Notes", A="first", B="second")
    for name in ("A.jpg", "A-1.avi", "A.wav"):
        (notes / name).write_text("damaged")
    for entry in ("Science\\nothing.png,PB,504,80,-16,-332", "Common\\field.png,P,0,0,1,1"):
        (notes / "B.txt").write_text("second")
        suite.set_skin("Science.skn", "DEFAULT", **{"27": entry})
        program, main = start(suite, env={"PULSE_SERVER": "unix:/nowhere"})
        main.click("LOADNotes")
        until(lambda: "first" in main.find("Text").text)
        main.click("NEXT")
        (notes / "B.txt").unlink()
        until(lambda: main.find("Items").row("second").click() or not main.find("Text").text)
        program.terminate()
        program.ends()


def test_the_item_editor_can_be_neither_minimised_nor_maximised_and_its_file_dialog_shows_every_column(suite):
    category(suite, "Places")
    run("convert", "-size", "90x60", "xc:red", suite.home / "a picture with a rather long name of the red planet.bmp")
    suite.use_desktop_area()
    _, main = start(suite, cwd=suite.home)
    main.click("LOADPlaces")
    main.click("ITEMNEW")
    message_box("Enter name for the item:")
    type_text("Mars\n")
    editor = window(title("Add/Edit Entry"))
    editor_id, main_id = window_id(title("Add/Edit Entry")), window_id(title("Science"))
    assert run("xprop", "-id", editor_id, "WM_TRANSIENT_FOR").endswith(hex(main_id))
    actions = xprop(editor_id, "_NET_WM_ALLOWED_ACTIONS")
    assert "CLOSE" in actions and "MINIMIZE" not in actions and "MAXIMIZE" not in actions
    xdo("windowminimize", editor_id)
    editor.find("Text").fill("still here")
    assert window_ids(title("Science"))

    editor.click("Load")
    dialog = window("Open")
    assert "MINIMIZE" not in xprop(window_id("Open"), "_NET_WM_ALLOWED_ACTIONS")
    files = dialog.find("Files", "tree")
    left, _, width, _ = files.rect
    name, *cells = until(lambda: files.all(role="table cell"), "the file's row")
    assert name.name.endswith("red planet.bmp") and len(cells) == 3
    for cell in cells:
        x, _, cell_width, _ = cell.rect
        # Room for the whole text at the theme's size, and inside the view.
        assert cell_width >= 6.5 * len(cell.name) and x + cell_width <= left + width, cell.name
    press("Escape")
    until(lambda: not window_ids("Open"))
    suite.set_setting("EXIT", title("Science"), "1")


def test_the_item_editor_refuses_a_typed_file_that_the_item_could_not_show_and_takes_any_name_of_jpeg(suite):
    folder = category(suite, "Places")
    for name in ("red.png", "red"):
        run("convert", "-size", "90x60", "xc:red", f"bmp:{suite.home / name}")
    jpegs = ("red.jpeg", "red.JPG", "red.Jpe")
    for name in jpegs:
        run("convert", "-size", "90x60", "xc:red", f"jpeg:{suite.home / name}")
    _, main = start(suite)
    main.click("LOADPlaces")
    main.click("ITEMNEW")
    message_box("Enter name for the item:")
    type_text("Mars\n")
    editor = window(title("Add/Edit Entry"))
    for name in ("red.png", "red", *jpegs):
        editor.click("Load")
        dialog = window("Open")
        offered = lambda: set(dialog.find("Files").rows()) & {"red.png", "red", *jpegs}
        until(lambda: offered() == set(jpegs), "the filter offering every jpeg and no other")
        type_text(f"{suite.home}/{name}\n")
        if name not in jpegs:
            message_box(f"{name} is neither a picture (bmp, gif, jpg, jpeg, jpe) nor a film (avi, mpg, mpeg)").click("OK")
        else:
            # Smaller than the preview, the picture keeps its size in the corner.
            x, y, _, _ = editor.find("Preview").rect
            until(lambda: pixel(x + 20, y + 20)[0] > 200 > pixel(x + 20, y + 20)[1], f"{name} shown")
    until(lambda: editor.find("Pictures and films").rows() == [f"{suite.home}/{name}" for name in jpegs])
    editor.click("Save")
    names = ["Mars-00000001.JPG", "Mars-00000002.Jpg", "Mars.jpeg", "Mars.txt"]
    until(lambda: sorted(path.name for path in folder.iterdir()) == names)
    suite.set_setting("EXIT", title("Science"), "1")


def test_a_category_that_cannot_be_made_or_listed_is_named(suite):
    (suite.folder / "database").mkdir(parents=True, exist_ok=True)
    (suite.folder / "database/Places").write_text("a file where the folder should be")
    suite.set_skin("daverize.skn", "DEFAULT", Sound=False)
    suite.start("daverize-science")
    box = message_box("could not be made, so its category cannot keep items")
    box.click("OK")
    window(title("Science")).click("LOADPlaces")
    box = message_box("The category Places cannot be listed")
    box.click("OK")


def test_a_category_that_is_a_link_is_read_but_nothing_is_written_where_it_leads(suite):
    # A database restored with its links: one leads to the user's own menu entries.
    applications = suite.home / ".local/share/applications"
    applications.mkdir(parents=True)
    (applications / "Mars.txt").write_text("The red planet\r\n")
    (applications / "mine.desktop").write_text("[Desktop Entry]\nType=Application\nName=Mine\nExec=true\n")
    before = {path.name: path.read_bytes() for path in applications.iterdir()}
    (suite.folder / "database").mkdir(parents=True, exist_ok=True)
    places = suite.folder / "database/Places"
    places.symlink_to(applications)
    with zipfile.ZipFile(suite.home / "viewer.zip", "w") as archive:
        archive.writestr("mimeapps.list", "[Default Applications]\nimage/jpeg=picture-viewer.desktop\n")
        archive.writestr("picture-viewer.desktop", "[Desktop Entry]\nType=Application\nName=V\nExec=touch %f.run\n")
    refusal = f"{places} is a link, and nothing is written where it leads."
    _, main = start(suite, cwd=suite.home)

    main.click("LOADPlaces")
    until(lambda: main.find("Text").text, "Mars shown")
    dialog = import_archive(main, "viewer.zip", "Places")
    dialog.find("Messages").row(f"Failed: {refusal}")
    dialog.click("Close")
    window(title("Science")).click("ITEMNEW")
    message_box("Enter name for the item:")
    type_text("Moon\n")
    message_box(refusal).click("OK")
    message_box("Enter name for the item:")
    press("Escape")
    window(title("Science")).click("ITEMEDIT")
    editor = window(title("Add/Edit Entry"))
    editor.find("Text").fill("A changed planet")
    editor.click("Save")
    message_box(refusal).click("OK")
    editor.all("Delete")[-1].click()
    message_box("Delete this item").click("OK")
    message_box(refusal).click("OK")
    assert {path.name: path.read_bytes() for path in applications.iterdir()} == before
    suite.set_setting("EXIT", title("Science"), "1")


def test_an_export_leaves_out_an_item_file_that_is_a_link_and_says_so(suite):
    # A database restored with its links: one item's file leads to the user's own.
    places = category(suite, "Places", Mars="The red planet\r\n")
    bashrc = suite.home / ".bashrc"
    bashrc.write_text("export BANK_PIN=4471\n")
    (places / "Keys.txt").symlink_to(bashrc)
    (places / "Mars.jpg").symlink_to(suite.home / "missing.jpg")
    _, main = start(suite, cwd=suite.home)
    dialog = export_category(main, "Places")
    messages = dialog.find("Messages")
    archive = suite.home / "Places.zip"
    messages.row(f"1 of 3 files written to {archive}")
    assert [row for row in messages.rows() if row.startswith("skipped")] == [
        "skipped: Keys.txt (a symbolic link)", "skipped: Mars.jpg (a symbolic link)"]
    with zipfile.ZipFile(archive) as exported:
        assert exported.namelist() == ["Mars.txt"]
    assert bashrc.read_text() == "export BANK_PIN=4471\n"


def test_the_lists_of_an_import_write_out_what_could_pass_for_another_character(suite):
    books = category(suite, "Books")
    names = {"invoice\u202egpj.exe": "invoice<U+202E>gpj.exe", "\u6f22\u5b57.txt": "\u6f22\u5b57.txt"}
    with zipfile.ZipFile(suite.home / "names.zip", "w") as archive:
        for name in names:
            archive.writestr(name, "text")
    (books / "invoice\u202egpj.exe").write_text("old")
    _, main = start(suite, cwd=suite.home)
    main.click("IMPORT")
    dialog = window(title("Import"))
    choose(dialog, "Archives", "names.zip")
    choose(dialog, "Categories", "Books")
    assert sorted(dialog.find("Files").rows()) == sorted(names.values())
    dialog.click("Select All")
    dialog.find("Import", "push button").click()
    message_box("Overwrite invoice<U+202E>gpj.exe?").click("Yes")
    messages = dialog.find("Messages")
    messages.row("2 of 2 files imported")
    assert sorted(row for row in messages.rows() if row.startswith("extracted")) == sorted(
        f"extracted: {shown}" for shown in names.values())
    assert sorted(path.name for path in books.iterdir()) == sorted(names)
    assert (books / "invoice\u202egpj.exe").read_text() == "text"
