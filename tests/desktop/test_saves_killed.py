"""Saves killed at each of their steps: the next start finds the old or the new data, whole, and nothing hidden left."""

import signal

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
