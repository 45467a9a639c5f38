"""Speech from flite, played into the null sink whose monitor is the default input."""

from harness import *

SKIN = r"""
[DEFAULT]
BackGround=1,2,3
01=Common\ok.png,B,10,10,96,32,,,False,SAY
02=Common\ok.png,B,10,50,96,32,,,True,SCREEN
03=Common\ok.png,B,10,90,96,32,,,False,QUIT
[SECURITY]
01=01 DEFAULT Say
02=02 DEFAULT Screen
03=03 DEFAULT Quit
"""


def test_words_click_buttons_through_the_gate_and_other_talk_does_not(suite):
    (suite.theme / "vocara.master").unlink()
    (suite.theme / "Trial.skn").write_text(SKIN)
    words = {"01": "Wake up, Vortalin", "02": "second screen now", "03": "leave this trial"}
    suite.set_skin("vocara.ini", "TRIAL", **words)
    program = suite.start(BUILD / "tests/stand_in", "Trial")
    window(title("Trial"))
    voice = suite.listen()
    rules = "".join(f"<start>={word}\r\n" for word in words.values())
    assert (suite.folder / "voice-words.txt").read_bytes().decode() == f"[Grammer]\r\ntype=cfg\r\n[<start>]\r\n{rules}\r\n"

    for sentence in ("leave it on the table", "we woke up late", words["01"]):
        suite.say(sentence)
    until(lambda: "said" in program.output())
    window(title("Vocara"), active=False).find("Welcome to Kestrovan: Pellumor is currently executing command: Trial SAY")
    suite.say(words["02"])
    window(title("Input")).click("QUIT")
    suite.say(words["03"])
    program.ends()
    assert program.output().count("said") == 1
    suite.set_setting("EXIT", title("Vocara"), "1")
    voice.ends()


def test_a_request_that_no_program_takes_is_said_to_be_not_done(suite):
    hidden = "04=04 OTHER Hidden\n[OTHER]\n04=Common\\ok.png,B,10,10,96,32,,,False,HIDDEN\n"
    (suite.theme / "Trial.skn").write_text(SKIN + hidden)
    # Every word of it fits the model well wherever the sound falls in the recogniser's frames. Of "open the hidden
    # drawer" the test voice's short "the" lies at the floor of a word's fit, so it was heard at only some offsets.
    suite.set_skin("vocara.ini", "TRIAL", **{"04": "open my hidden drawer"})
    suite.start(BUILD / "tests/stand_in", "Trial")
    window(title("Trial"))
    suite.listen()
    voice = window(title("Vocara"), active=False)
    assert voice.find("Stop listening", "push button")
    status = voice.find(role="label")
    says = lambda text: until(lambda: status.node.clearCache() or status.name == text, f"the status {text!r}")

    suite.say("show my agenda")
    says("Tavlo is not open, so AGENDA was not done.")
    assert not suite.setting("Voice", "Tavlo")
    suite.say("open my hidden drawer")
    says("Trial shows no button for HIDDEN now, so it is not done.")


def test_without_a_sound_server_it_says_why_and_still_obeys_an_exit_request(suite):
    voice = suite.start("daverize-vocara", env={"PULSE_SERVER": "unix:/nowhere"})
    status = window(title("Vocara"), active=False).find(role="label")
    until(lambda: status.node.clearCache() or "The microphone cannot be used" in status.name)
    suite.start("daverize-vocara").ends()
    suite.set_setting("EXIT", title("Vocara"), "1")
    voice.ends()


def test_the_themes_phrases_open_the_agenda_and_quit_the_browser_and_the_bar(suite):
    browser = suite.start("daverize-browser")
    window(title("Browser"))
    suite.start("daverize-tavlo")
    organiser = window(title("Tavlo"))
    bar = suite.start("daverize-shell")
    window(title("Shell"), active=False).find("QUIT")
    suite.listen()
    suite.say("show my agenda")
    organiser.find("AGENDASAVE")
    suite.say("leave the browser")
    browser.ends()
    suite.say("close the desktop bar")
    bar.ends()


def test_a_word_given_to_a_button_of_the_frame_opens_its_program(suite):
    """The frame's caption names no program: the voice program knows it as open by its claim."""
    suite.set_password("x")
    suite.set_skin("vocara.ini", "DAVERIZE", **{"02": "open my diary"})
    suite.start(stand_in_launcher(suite))
    launcher_frame(suite).find("tavlo.exe")
    suite.listen()
    status = window(title("Vocara"), active=False).find(role="label")
    suite.say("open my diary")
    until(lambda: "tavlo" in started(suite), "the organiser started by the frame")
    until(lambda: status.node.clearCache() or status.name.endswith("command: daverize tavlo.exe"), "the voice's word")
