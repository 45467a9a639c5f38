"""A button protected in the settings program asks for the password at every screen size, although the theme has a skin
of its own for a screen 1920 pixels wide; a spoken word set there is heard once, by the program on screen."""

import pytest

from harness import *


@pytest.fixture
def sizes(suite):
    """The desktop starts at its largest, and goes back to it."""
    suite.set_password("secret")
    yield suite
    set_screen(1920, 1080)


def shown(list_, row):
    """Scrolls the list until the row is wholly in it."""
    _, y, _, height = list_.rect
    while True:
        _, top, _, row_height = row.rect
        if y <= top and top + row_height <= y + height:
            return row
        list_.hover()
        xdo("click", 5 if top > y else 4)
        until(lambda: row.rect[1] != top, f"the list scrolled towards {row.name}")


def protect(suite, heading, button):
    """Protects the button that is listed under the heading, and gives the rows of the list."""
    program = suite.start("daverize-security")
    main = window(title("Security"))
    buttons = main.find("secinfo")
    until(lambda: "TAVLO" in buttons.rows())
    rows = buttons.rows()
    at = next(n for n in range(rows.index(heading), len(rows)) if rows[n].endswith(button))
    shown(buttons, buttons.children()[at]).click()
    until(lambda: main.find("seclb").node.description == f"{heading} - {button}")
    main.click("CHANGESECURITY")
    window(title("Input"))
    type_text("secret\n")
    until(lambda: buttons.rows()[at] == "  True  : " + button)
    window(title("Security")).click("QUIT")
    program.ends()
    return rows


def asks(main, command):
    main.click(command)
    window(title("Input")).click("QUIT")
    window(main.name)


@pytest.mark.parametrize("first, then", [((1024, 768), (1920, 1080)), ((1920, 1080), (1024, 768))])
def test_a_button_protected_at_one_size_asks_at_the_other(sizes, first, then):
    set_screen(*first)
    rows = protect(sizes, "SECURITY", "DEFAULT Use this theme")
    headings = [row for row in rows if not row.startswith("  ")]
    programs = ["BROWSER", "DAVERIZE", "ENGINEERING", "EXPLORER", "KARTEVO", "SCIENCE", "SECURITY", "SHELL", "TAVLO"]
    assert headings == programs, "one heading for a program and its skins for widths"
    assert rows.count("  False : DEFAULT Agenda") == 1
    protect(sizes, "TAVLO", "DEFAULT Agenda")

    set_screen(*then)
    sizes.start("daverize-security")
    asks(window(title("Security")), "CHANGETHEME")
    assert sizes.setting("Default", "ThemeDir") is None, "the theme was saved without the password"
    sizes.start("daverize-tavlo")
    main = window(title("Tavlo"))
    until(main.find("overview").rows)
    asks(main, "AGENDA")
    main.click("AGENDA")
    window(title("Input"))
    type_text("secret\n")
    main.find("AGENDAADD")


def spoken(suite):
    """The voice program's lists at the present size, as word and action."""
    voice = suite.start("daverize-vocara")
    main = window(title("Vocara"), active=False)
    words = until(lambda: main.find("Spoken words").rows(), "the spoken words listed")
    pairs = list(zip(words, main.find("Actions").rows()))
    suite.set_setting("EXIT", title("Vocara"), "1")
    voice.ends()
    return pairs


@pytest.mark.parametrize("first, then", [((1024, 768), (1920, 1080)), ((1920, 1080), (1024, 768))])
def test_a_spoken_word_set_at_one_size_is_listed_once_for_the_program_on_screen_at_each(sizes, first, then):
    set_screen(*first)
    sizes.start("daverize-security")
    main = window(title("Security"))
    buttons = main.find("secinfo")
    until(lambda: "TAVLO" in buttons.rows())
    rows = buttons.rows()
    at = next(n for n in range(rows.index("TAVLO"), len(rows)) if rows[n].endswith("DEFAULT Agenda"))
    shown(buttons, buttons.children()[at]).click()
    until(lambda: main.find("seclb").node.description == "TAVLO - DEFAULT Agenda")
    main.click("CHANGEVOCARA")
    message_box("what you will say")
    type_text("open my diary\n")
    until(lambda: main.find("secwd").node.description == "open my diary")

    for width, height in (first, then):
        set_screen(width, height)
        said = [pair for pair in spoken(sizes) if pair[0] == "open my diary"]
        assert said == [("open my diary", "Tavlo AGENDA")], f"at {width}x{height}"
