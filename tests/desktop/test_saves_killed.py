"""Saves killed at each of their steps: the next start finds the old or the new data, whole, and nothing hidden left."""

import shutil
import signal
import zipfile

from harness import *

SCIENCE = title("Science")
EDITOR = title("Add/Edit Entry")


def pictures(folder, **colours):
    for name, colour in colours.items():
        run("convert", "-size", "40x30", f"xc:{colour}", folder / name)


def visible(folder):
    return {path.name: path.read_bytes() for path in folder.iterdir() if not path.name.startswith(".")}


def start(suite, env=None):
    program = suite.start("daverize-science", env=env)
    main = window(SCIENCE)
    main.click("LOADPlaces")
    return program, main


def show_item(main):
    main.find("Items").row("text").click()


def pick(editor, name):
    # A long path makes the row wider than the list, so it is clicked near its start.
    row = editor.find("Pictures and films").row(name)
    x, y, _, height = row.rect
    until(lambda: click_at(x + 20, y + height // 2) or row.has("selected"), f"{name} selected")


def edits(suite):
    """Each edit as what it does in the editor, and the item's files after it."""
    home = suite.home
    pictures(home, **{"green.bmp": "green"})
    red, blue, green = ((home / name).read_bytes() for name in ("red.bmp", "blue.bmp", "green.bmp"))

    def save(editor):
        editor.find("Text").fill("New text")
        editor.click("Save")

    def order(editor):
        pick(editor, "Mars-00000001")
        editor.click("Up")
        until(lambda: "Mars-00000001" in editor.find("Pictures and films").rows()[0])
        save(editor)

    def add(editor):
        editor.click("Load")
        window("Open")
        type_text(f"{home}/green.bmp\n")
        until(lambda: "green.bmp" in editor.find("Pictures and films").rows()[-1])
        save(editor)

    def delete(editor):
        pick(editor, "Mars.bmp")
        editor.all("Delete")[0].click()
        until(lambda: len(editor.find("Pictures and films").rows()) == 1)
        save(editor)

    def delete_item(editor):
        editor.all("Delete")[-1].click()
        message_box("Delete this item").click("OK")

    text = {"Mars.txt": b"New text\r\n"}
    return {
        "order": (order, {"Mars.bmp": blue, "Mars-00000001.bmp": red, **text}),
        "add": (add, {"Mars.bmp": red, "Mars-00000001.bmp": blue, "Mars-00000002.bmp": green, **text}),
        # The picture that leaves the list stays in the folder, making room for the one left under a free number.
        "delete": (delete, {"Mars.bmp": blue, "Mars-00000002.bmp": red, **text}),
        "delete item": (delete_item, {}),
    }


def test_an_edit_killed_at_any_step_leaves_the_old_or_the_new_item(suite):
    suite.set_skin("daverize.skn", "DEFAULT", Sound="False")
    database = suite.folder / "database"
    places = database / "Places"
    places.mkdir(parents=True)
    pictures(suite.home, **{"red.bmp": "red", "blue.bmp": "blue"})
    for name, (edit, new) in edits(suite).items():
        old = {"Mars.txt": b"Old text\r\n", "Mars.bmp": (suite.home / "red.bmp").read_bytes(),
               "Mars-00000001.bmp": (suite.home / "blue.bmp").read_bytes()}

        def save(env, step):
            for path in places.iterdir():
                path.unlink()
            for file, data in old.items():
                (places / file).write_bytes(data)
            program, main = start(suite, env)
            show_item(main)
            main.click("ITEMEDIT")
            edit(window(EDITOR))
            until(lambda: program.poll() is not None or not windows(EDITOR), "the end of the save")
            # The editor may close before the save's last step, at which the program can still be killed.
            settled = lambda: visible(places) == new and not hidden_files(database)
            until(lambda: program.poll() is not None or settled(), "the save's last step")
            if program.poll() is None:
                program.terminate()
                program.ends()
                assert visible(places) == new and not hidden_files(database), (step, sorted(visible(places)))
                return True
            assert program.returncode == -signal.SIGKILL, program.output()
            return False

        for step, call in killed_at_each_step(database, save):
            program, main = start(suite)
            whole = lambda: visible(places) in (old, new) and not hidden_files(database)
            try:
                until(whole, timeout=10)
            except AssertionError:
                same = lambda files: [key for key, data in visible(places).items() if files.get(key) == data]
                raise AssertionError(f"after a kill at step {step} of {name} ({call}): {sorted(visible(places))}, "
                                     f"hidden {hidden_files(database)}, as old: {same(old)}, as new: {same(new)}")
            found = visible(places)
            if found:
                show_item(main)
                until(lambda: main.find("Text").text.startswith("New text" if found == new else "Old text"))
            else:
                until(lambda: not main.find("Items").rows())
            program.terminate()
            program.ends()


def killed(program):
    assert program.returncode == -signal.SIGKILL, program.output()
    return False


def went_through(program, done):
    program.terminate()
    program.ends()
    assert done()
    return True


def reports(dialog, part):
    """Whether the dialog's messages show `part`, without waiting: its program may die meanwhile."""
    return any(part in row for messages in dialog.all("Messages") for row in messages.rows())


def members(archive):
    try:
        with zipfile.ZipFile(archive) as opened:
            return sorted(opened.namelist())
    except (OSError, zipfile.BadZipFile):
        return None


def test_a_save_cut_short_while_the_database_is_open_is_told_at_the_category_s_next_listing_once(suite):
    suite.set_skin("daverize.skn", "DEFAULT", Sound="False")
    places = suite.folder / "database/Places"
    places.mkdir(parents=True, exist_ok=True)
    (places / "Mars.txt").write_bytes(b"Mars old\r\n")
    program, main = start(suite)
    main.find("Items").row("Mars")
    # Another process's save of the text dies once the new text took the old one's place; the user then saves theirs.
    suite.start(BUILD / "tests/science/science_test", "--gtest_also_run_disabled_tests",
                "--gtest_filter=LoadCategoryIndex.DISABLED_Child", env={"KILL_UNDER": str(places)}).ends()
    (places / "Mars.txt").unlink()
    (places / "Mars.txt").write_bytes(b"Mars mine\r\n")

    main.click("LOADPlaces")
    box = message_box("What it held before the change is in")
    assert any(label.name.endswith(f"is in {places}/Mars.txt.old") for label in box.all(role="label"))
    screenshot(suite.scratch / "told.png")
    box.click("OK")
    assert (places / "Mars.txt").read_bytes() == b"Mars mine\r\n" and (places / "Mars.txt.old").read_bytes() == b"Mars old\r\n"
    # Told once: the next listing of the category has nothing more to say.
    # The item is shown once the listing is over, and what it had to tell would stand before it.
    for category, text in (("LOADBooks", ""), ("LOADPlaces", "Mars mine")):
        window(SCIENCE).click(category)
        until(lambda: main.find("Text").text.strip() == text, f"the item of {category}")
    assert not windows(NAME)
    program.terminate()
    program.ends()


def test_a_zip_export_killed_at_any_step_leaves_the_old_or_the_new_archive_and_nothing_in_sight(suite):
    suite.set_skin("daverize.skn", "DEFAULT", Sound="False")
    places = suite.folder / "database/Places"
    places.mkdir(parents=True)
    (places / "Mars.txt").write_text("red")
    pictures(places, **{"Mars.bmp": "red"})
    # The documents folder, where an export goes unless told otherwise.
    documents = suite.home / "Documents"
    documents.mkdir()
    with zipfile.ZipFile(suite.home / "old.zip", "w") as made:
        made.writestr("Venus.txt", "veiled")
    archive = documents / "Places.zip"
    old, new = ["Venus.txt"], ["Mars.bmp", "Mars.txt", "Venus.txt"]

    def export(env, step):
        shutil.copy(suite.home / "old.zip", archive)
        program = suite.start("daverize-science", env=env)
        dialog = export_category(window(SCIENCE), "Places")
        until(lambda: program.poll() is not None or reports(dialog, "files written to"), "the end of the export")
        if program.poll() is not None:
            return killed(program)
        return went_through(program, lambda: members(archive) == new and not hidden_files(documents))

    for step, call in killed_at_each_step(documents, export):
        program = suite.start("daverize-science")
        window(SCIENCE)
        whole = lambda: list(visible(documents)) == ["Places.zip"] and not hidden_files(documents)
        until(lambda: whole() and members(archive) in (old, new), f"old or new after a kill at step {step} ({call})")
        program.terminate()
        program.ends()


def test_a_zip_import_killed_at_any_step_leaves_the_old_or_the_new_files(suite):
    suite.set_skin("daverize.skn", "DEFAULT", Sound="False")
    books = suite.folder / "database/Books"
    new = {"Faust.txt": b"new", "Mars.txt": b"red", "moons/Phobos.txt": b"small"}
    with zipfile.ZipFile(suite.home / "books.zip", "w") as made:
        for name, data in new.items():
            made.writestr(name, data)
    old = {"Faust.txt": b"old"}

    def files():
        paths = [path for path in books.rglob("*") if not path.is_dir()]
        return {str(path.relative_to(books)): path.read_bytes() for path in paths}

    folders = lambda: sorted(str(path.relative_to(books)) for path in books.rglob("*") if path.is_dir())

    def unzip(env, step):
        shutil.rmtree(books, ignore_errors=True)
        books.mkdir(parents=True)
        (books / "Faust.txt").write_bytes(old["Faust.txt"])
        program = suite.start("daverize-science", env=env, cwd=suite.home)
        dialog = import_archive(window(SCIENCE), "books.zip", "Books")
        until(lambda: program.poll() is not None or windows(title("File exists")), "the question")
        if program.poll() is not None:
            return killed(program)
        message_box("Overwrite Faust.txt?").click("Yes")
        until(lambda: program.poll() is not None or reports(dialog, "files imported"), "the end of the import")
        if program.poll() is not None:
            return killed(program)
        return went_through(program, lambda: files() == new and folders() == ["moons"])

    records = suite.home / ".local/state/daverize/changes"
    for step, call in killed_at_each_step(books, unzip):
        program = suite.start("daverize-science")
        window(SCIENCE).click("LOADBooks")
        settled = lambda: (files(), folders()) in ((old, []), (new, ["moons"]))
        until(settled, f"old or new after a kill at step {step} ({call}): {files()}, {folders()}")
        program.terminate()
        program.ends()
        # The import's record, and none of a member's own, which would name a folder that went with the import.
        assert not list(records.iterdir()), f"records left after a kill at step {step} ({call})"


def test_a_zip_import_killed_then_its_folder_renamed_or_emptied_is_settled_where_the_folder_is_now(suite):
    suite.set_skin("daverize.skn", "DEFAULT", Sound="False")
    books = suite.folder / "database/Books"
    novels = books.parent / "Novels"
    records = suite.home / ".local/state/daverize/changes"
    everything = lambda folder: {str(path.relative_to(folder)): path.read_bytes() for path in folder.rglob("*")
                                 if not path.is_dir()}
    # Killed as it ends, the import stands, and is finished in the folder under its new name. Killed half way, with the
    # old Faust.txt only under a hidden name beside the folder that held it, which the user removes: it comes to sight.
    cases = (
        ("Faust.txt", 8, lambda: books.rename(novels), novels,
         {"Faust.txt": b"new", "Mars.txt": b"red", "moons/Phobos.txt": b"small"}, None),
        ("Goethe/Faust.txt", 6, lambda: shutil.rmtree(books / "Goethe"), books, {"Faust.txt": b"old"},
         f"{books}/Goethe/Faust.txt was in a folder that is gone since a change to it was cut short."),
    )
    for faust, step, then, folder, settled, told in cases:
        shutil.rmtree(books, ignore_errors=True)
        shutil.rmtree(novels, ignore_errors=True)
        (books / faust).parent.mkdir(parents=True)
        (books / faust).write_bytes(b"old")
        with zipfile.ZipFile(suite.home / "books.zip", "w") as made:
            for name, data in ((faust, b"new"), ("Mars.txt", b"red"), ("moons/Phobos.txt", b"small")):
                made.writestr(name, data)
        program = suite.start("daverize-science", env=killed_at(books, step), cwd=suite.home)
        import_archive(window(SCIENCE), "books.zip", "Books")
        message_box("Overwrite").click("Yes")
        until(lambda: program.poll() is not None, "the import killed")
        assert program.returncode == -signal.SIGKILL
        then()

        program = suite.start("daverize-science")
        if told:
            box = message_box(told)
            assert any(f"is in {books}/Faust.txt" in label.name for label in box.all(role="label"))
            box.click("OK")
        window(SCIENCE)
        assert everything(folder) == settled, faust
        assert not list(records.iterdir()), faust
        program.terminate()
        program.ends()


def test_a_zip_import_killed_then_its_folder_moved_elsewhere_is_settled_once_the_folder_is_found_again(suite):
    suite.set_skin("daverize.skn", "DEFAULT", Sound="False")
    books = suite.folder / "database/Books"
    elsewhere = suite.home / "Elsewhere/Books"
    records = suite.home / ".local/state/daverize/changes"
    old = {"Faust.txt": b"old"}
    everything = lambda folder: {str(path.relative_to(folder)): path.read_bytes() for path in folder.rglob("*")
                                 if not path.is_dir()}
    with zipfile.ZipFile(suite.home / "books.zip", "w") as made:
        for name, data in (("Faust.txt", b"new"), ("Mars.txt", b"red"), ("moons/Phobos.txt", b"small")):
            made.writestr(name, data)

    def start_import(step):
        if books.is_symlink():
            books.unlink()
        for folder in (books, elsewhere):
            shutil.rmtree(folder, ignore_errors=True)
        books.mkdir(parents=True)
        (books / "Faust.txt").write_bytes(old["Faust.txt"])
        program = suite.start("daverize-science", env=killed_at(books, step), cwd=suite.home)
        dialog = import_archive(window(SCIENCE), "books.zip", "Books")
        message_box("Overwrite").click("Yes")
        return program, dialog

    # Killed at the step after the one that put the archive's Faust.txt in the place of the old one.
    program, dialog = start_import(0)
    until(lambda: reports(dialog, "files imported"), "the end of the import")
    program.terminate()
    program.ends()
    steps = [line.split() for line in (books.parent / "steps.log").read_text().splitlines()]
    replaced = next(int(step[0]) for step in steps if step[1].startswith("rename") and step[-1] == f"{books}/Faust.txt")

    def lists(items):
        """Starts the item database, which is to ask nothing, and lists the category: its items by their texts."""
        program = suite.start("daverize-science")
        main = window(SCIENCE)
        main.click("LOADBooks")
        until(lambda: [row.strip() for row in main.find("Items").rows()] == items, f"the items {items}")
        assert not windows(NAME)
        program.terminate()
        program.ends()

    def put_back():
        # The start that waited made the category anew, empty.
        books.rmdir()
        elsewhere.rename(books)

    # Moved to another disk with a link left in its place, the folder is reached through the link; moved away, the
    # change waits for it, unless the user lets it go.
    cases = (
        ("linked", lambda: books.symlink_to(elsewhere), None, elsewhere),
        ("moved", lambda: None, "Wait", books),
        ("let go", lambda: None, "Let It Go", elsewhere),
    )
    for name, then, answer, settled_in in cases:
        program, _ = start_import(replaced + 1)
        until(lambda: program.poll() is not None, "the import killed")
        assert program.returncode == -signal.SIGKILL
        assert (books / "Faust.txt").read_bytes() == b"new" and hidden_files(books), name
        elsewhere.parent.mkdir(exist_ok=True)
        books.rename(elsewhere)
        then()

        if answer:
            program = suite.start("daverize-science")
            box = message_box(f"A change to the files in {books} was cut short, and that folder is no longer there.")
            screenshot(suite.scratch / f"waiting {name}.png")
            box.click(answer)
            if answer == "Let It Go":
                told = message_box("is let go")
                assert any("under hidden names that begin with" in label.name for label in told.all(role="label"))
                screenshot(suite.scratch / "let go.png")
                told.click("OK")
            window(SCIENCE)
            program.terminate()
            program.ends()
        if answer == "Wait":
            assert list(records.iterdir()) and hidden_files(elsewhere), name
            put_back()
        lists([] if answer == "Let It Go" else ["old"])
        assert not list(records.iterdir()), name
        if answer == "Let It Go":
            # What the change set aside lies in the folder that it could not reach, under the names that it was told.
            assert everything(settled_in)["Faust.txt"] == b"new", name
        else:
            assert everything(settled_in) == old and not hidden_files(settled_in), name
