"""One walk through the whole suite, installed into a folder of its own and started for the first time."""

import shutil

from organiser import *
from web_server import Site


def use_organiser(suite, main):
    until(main.find("overview").rows)
    main.click("NOTES")
    main.click("NOTEADD")
    until(lambda: any(box.has("focused") for box in main.all(role="text")))
    type_text("Shopping\tMilk")
    main.click("NOTESAVE")
    main.find("list").row("Shopping")
    main.click("EMAIL")
    main.find("EMAILSENDRECEIVE")


def use_files(suite, main):
    main.find("Files", "list").row("/").click(times=2)
    main.find("Files", "list").row("[usr]")


def use_database(suite, main):
    until(lambda: (suite.folder / "database/Books").is_dir())
    (suite.folder / "database/Books/Atlas.txt").write_text("Maps of the world")
    main.find("Search").fill("maps\n")
    main.find("Items").row("Maps").click()
    until(lambda: "Maps of the world" in main.find("Text").text)


def use_browser(suite, main):
    main.find("WEBBROWSER9")
    with Site() as site:
        site.loads("/page", lambda: main.find(role="combo box").find(role="text").fill(site.address("/page") + "\n"))


def use_guide(suite, main):
    until(lambda: "Organiser" in (suite.folder / "Kartevo/overview.htm").read_text())
    colours = ("import", "-window", "root", "-crop", "900x500+50+150", "-format", "%k", "info:")
    until(lambda: int(run(*colours)) > 100, "the guide's start page")


def use_system(suite, main):
    until(lambda: "tavlo.exe" in main.find("report").text)


def use_settings(suite, main):
    main.find("secturn").row("  OFF   : Vocara").click()
    main.find("secturn").row("  ON    : Vocara")


PROGRAMS = {
    "Explorer": ("filoran.exe", use_files),
    "Science": ("science.exe", use_database),
    "Browser": ("browser.exe", use_browser),
    "Kartevo": ("kartevo.exe", use_guide),
    "Engineering": ("engineering.exe", use_system),
    "Security": ("security.exe", use_settings),
    "Tavlo": ("tavlo.exe", use_organiser),
}


def set_up_frame(suite):
    window(title("Shell"), active=False).find("START")
    until(lambda: suite.setting("EXIT", title("Alert")) == "0" and work_area() == (8, 48, 1008, 680))
    return window(NAME, active=False)


def quit_suite(suite, launcher, frame):
    frame.click("QUIT")
    window(title("Quit")).click("QUIT")
    launcher.ends()
    until(lambda: not suite.running(), "the end of every program")
    until(lambda: work_area() == (0, 0, 1024, 768))


def test_a_day_with_the_suite(suite):
    run("cmake", "--install", BUILD, "--prefix", suite.scratch / "usr", check=True)
    shutil.rmtree(suite.home)
    suite.home.mkdir()
    launcher = suite.start(suite.scratch / "usr/bin/daverize")
    message_box("password")
    type_text("mine\n")
    frame = set_up_frame(suite)
    for word, (button, use) in PROGRAMS.items():
        frame.click(button)
        main = window(title(word))
        assert main.rect == work_area()
        use(suite, main)
        # The launcher closes all but the guide.
        if word == "Kartevo":
            main.click("QUIT")
    quit_suite(suite, launcher, frame)

    launcher = suite.start(suite.scratch / "usr/bin/daverize")
    frame = set_up_frame(suite)
    frame.click("tavlo.exe")
    organiser = window(title("Tavlo"))
    until(lambda: "Voice commands" in run("pactl", "list", "source-outputs"), "the voice program listening")
    until(lambda: suite.say("show my agenda") or organiser.all("AGENDASAVE"), "the spoken word's click")

    soon = datetime.datetime.now() + datetime.timedelta(seconds=62)
    write_agenda(suite, record(f"{soon:%Y%m%d%H%M}", f"{soon:%Y%m%d%H%M}", "Tea"))
    until(lambda: window_ids(title("Popup")), "the alarm", timeout=100)
    window(title("Popup"), active=False).click("QUIT")
    quit_suite(suite, launcher, frame)
