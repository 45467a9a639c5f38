#!/usr/bin/python3
"""Takes the pictures of docs/screenshots from the programs of this build, with a new user's sample data:
    SCREEN=1024x768 scripts/private-desktop scripts/screenshots.py     organiser.png, programs.png, screens-1024.png
    SCREEN=1920x1080 scripts/private-desktop scripts/screenshots.py    screens-1920.png
The report of the system information lists this machine's drives: take the pictures where it has none but "/"."""

import datetime
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "tests/desktop"))
from organiser import *

PICTURES = Path(__file__).resolve().parent.parent / "docs/screenshots"
BUTTONS = {"Tavlo": "tavlo.exe", "Explorer": "filoran.exe", "Science": "science.exe", "Kartevo": "kartevo.exe"}
BUTTONS |= {"Engineering": "engineering.exe", "Security": "security.exe"}
# In the order of the screen's boxes.
ADDRESS = ("Jones", "Bob", "Engineer", "Northwind", "12 High Street", "Leeds", "LS1 4AB", "West Yorkshire",
           "United Kingdom", "0113 496 0000", "07700 900123", "0113 496 0999", "bob@example.net", "example.net", "",
           "2 April 1980")
PLACES = {
    "Bled": "An island church in an alpine lake.",
    "Cappadocia": "Cave dwellings carved into a ravine.",
    "Kyoto": "Temples, gardens and wooden streets.",
}
# Days from today, from, to, priority, text.
WEEK = [(0, "09:30", "10:15", 2, "Dentist\r\nBring the insurance card"), (1, "12:00", "13:00", 3, "Lunch with Anna"),
        (2, "14:00", "15:30", 1, "Team meeting"), (3, "19:30", "21:00", 0, "Choir")]
DAYS = [(0, "10:00", "11:30", 2, "Dentist in the town centre, bring the insurance card"),
        (1, "15:00", "16:00", 0, "Call the garage about the winter tyres and the brakes"),
        (2, "19:00", "23:30", 1, "New Year's Eve at Anna's: bring the salad and the sparklers")]


class Desktop:
    """The suite in its frame, as a new user has it after the first start."""

    def __init__(self, suite):
        self.suite = suite
        self.width, self.height = map(int, xdo("getdisplaygeometry").split())
        # 08:25 on today's date, so that the day's appointments are still to come.
        now = datetime.datetime.now(datetime.timezone.utc)
        ahead = round((now.replace(hour=8, minute=25) - now).total_seconds())
        suite.env["TZ"] = f"MORNING{'-' if ahead >= 0 else '+'}{datetime.timedelta(seconds=abs(ahead))}"
        self.today = now.date()
        suite.set_password("mine")
        suite.start("daverize", cwd=suite.home)
        window(title("Shell"), active=False).find("START")
        until(lambda: suite.setting("EXIT", title("Alert")) == "0", "the alarm's start")
        self.frame = window(NAME, active=False)
        self.write_sample_data()

    def write_sample_data(self):
        # The file holds the fax and the birthday before the e-mail address and the web site, and the memo last.
        lines = (ADDRESS[box] for box in (*range(12), 14, 15, 12, 13))
        write_data(self.suite, "Addressbook/0.dat", "".join(line + "\r\n" for line in lines) + "\r\n")
        database = self.suite.folder / "database"
        for category in "Places", "Nature":
            (database / category).mkdir(parents=True, exist_ok=True)
        for name, text in PLACES.items():
            (database / f"Places/{name}.txt").write_text(text + "\r\n")
        (database / "Nature/Mars.txt").write_text("Mars, the red planet\r\nFourth from the Sun.\r\n")
        run("convert", "-size", "640x400", "-seed", 4, "plasma:", "-blur", "0x2", f"BMP3:{database}/Nature/Mars.bmp")

    def write_agenda(self, entries):
        at = lambda later, time: f"{self.today + datetime.timedelta(days=later):%Y%m%d}{time.replace(':', '')}"
        records = (record(at(day, start), at(day, end), text, level) for day, start, end, level, text in entries)
        write_agenda(self.suite, *records)

    def open(self, word):
        self.frame.click(BUTTONS[word])
        return window(title(word))

    def take(self, name):
        # On the bar's empty middle, where no button is lit once the hover has caught up.
        xdo("mousemove", self.width // 2, self.height - 20, "sleep", 0.5)
        screenshot(path := self.suite.scratch / f"{name}.png")
        return path

    def close(self, main, word):
        main.click("QUIT")
        until(lambda: not window_ids(title(word)), f"{word} closed")

    def take_and_close(self, main, word):
        path = self.take(word)
        self.close(main, word)
        return path

    def organiser(self, *screens):
        """Each screen with a row of its list chosen, and the box that then shows it."""
        main = self.open("Tavlo")
        until(main.find("overview").rows)
        taken = []
        for screen, row, box in screens:
            main.click(screen)
            main.find("list").row(row).click()
            until(lambda: row in main.find(box).text, f"{row} shown")
            taken.append(self.take(screen))
        self.close(main, "Tavlo")
        return taken

    def database(self, category, item):
        main = self.open("Science")
        main.click(f"LOAD{category}")
        main.find("Items").row(item).click()
        until(lambda: item in main.find("Text").text, f"{item} shown")
        return main


def tiles(paths, name, size, *options):
    run("montage", *paths, "-tile", "2x2", "-geometry", size, *options, "-depth", 8, PICTURES / name, check=True)
    return PICTURES / name


def programs(desktop):
    main = desktop.open("Explorer")
    for folder in "/", "[usr]":
        main.find("Files", "list").row(folder).click(times=2)
    main.find("Files", "list").row("[share]")
    files = desktop.take_and_close(main, "Explorer")
    main = desktop.open("Kartevo")
    colours = ("import", "-window", "root", "-crop", "600x300+300+150", "-format", "%k", "info:")
    until(lambda: int(run(*colours)) > 100, "the guide's start page")
    guide = desktop.take_and_close(main, "Kartevo")
    main = desktop.database("Nature", "Mars")
    main.find("Search").click()
    items = desktop.take_and_close(main, "Science")
    main = desktop.open("Security")
    main.find("secinfo").row("DEFAULT")
    tiles([files, guide, items, desktop.take_and_close(main, "Security")], "programs.png", "512x384+2+2",
          "-background", "#2E343E")


def screens(desktop):
    desktop.write_agenda(DAYS)
    taken = desktop.organiser(("AGENDA", "Dentist", "About"), ("ADDRESS", "Jones", "Name"))
    taken.append(desktop.take_and_close(desktop.database("Places", "Cave"), "Science"))
    main = desktop.open("Engineering")
    until(lambda: "vocara.exe" in main.find("report").text, "the report")
    taken.append(desktop.take_and_close(main, "Engineering"))
    size = f"{desktop.width * 2 // 5}x{desktop.height * 2 // 5}+0+0" if desktop.width > 1024 else "512x384+0+0"
    picture = tiles(taken, f"screens-{desktop.width}.png", size)
    run("convert", picture, "-colors", 128, f"PNG8:{picture}", check=True)


with tempfile.TemporaryDirectory() as scratch, Suite(scratch) as suite:
    desktop = Desktop(suite)
    if desktop.width == 1024:
        desktop.write_agenda(WEEK)
        run("cp", *desktop.organiser(("AGENDA", "Dentist", "About")), PICTURES / "organiser.png", check=True)
        programs(desktop)
    screens(desktop)
