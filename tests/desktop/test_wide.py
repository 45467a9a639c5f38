"""The organiser on a screen 1920 pixels wide, where the theme's skin for that width shares the room."""

from harness import *


def test_the_organiser_widens_its_lists_and_keeps_each_group_of_controls_together(suite):
    suite.use_desktop_area()
    suite.start("daverize-tavlo")
    main = window(title("Tavlo"))
    until(main.find("overview").rows)
    left, top, width, height = main.rect

    def place(name):
        x, y, w, h = main.find(name).rect
        assert left <= x and x + w <= left + width and top <= y and y + h <= top + height, name
        return x, y, w, h

    main.click("AGENDA")
    assert place("overview")[2] >= 360 and place("list")[2] >= 560
    about_x, _, about_width, _ = place("About")
    assert about_width <= 900
    # The date on the left under the text, the time on the right, in one row.
    day_x, day_y, _, _ = place("DAY")
    hour_x, hour_y, _, _ = place("SHOUR")
    assert day_y == hour_y and day_x < about_x + about_width // 2 < hour_x

    main.click("ADDRESS")
    assert place("list")[2] >= 360
    assert place("Name")[2] == place("First name")[2] == place("E-mail")[2] == place("Web site")[2]
