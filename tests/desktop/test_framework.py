"""The main-window template, through the least program that is built on it."""

import os
import signal

import pytest

from harness import *

SKIN = r"""
[DEFAULT]
BackGround=1,2,3
01=Common\ok.png,B,10,10,96,32,over,click,False,SAY
02=Common\ok.png,B,10,50,96,32,,,False,SCREEN
03=Common\ok.png,B,10,90,96,32,,,False,QUIT
04=Common\ok.png,B,10,130,96,32,,,False,DIALOG
[Screen]
01=Common\ok.png,B,200,10,96,32,,,False,SCREEN
02=Common\ok.png,B,200,50,96,32,,,False,say
[Dialog]
BackGround=4,5,6
01=Common\ok.png,B,10,10,96,32,,,True,QUIT
"""
PROTECTED = r"Common\ok.png,B,10,10,96,32,,,True,SAY"


@pytest.fixture
def start(suite):
    (suite.theme / "Trial.skn").write_text(SKIN)
    return lambda: (suite.start(BUILD / "tests/stand_in", "Trial"), window(title("Trial")))


def said(program):
    return program.output().count("said")


def test_one_instance_stands_in_the_desktop_area(suite, start):
    suite.use_desktop_area()
    suite.set_setting("EXIT", title("Trial"), "1")
    start()
    first = window_id(title("Trial"))
    assert geometry(first) == (8, 48, 1008, 680)
    until(lambda: pixel(500, 500) == (1, 2, 3))

    xdo("windowminimize", "--sync", first)
    suite.set_setting("Voice", "Trial", "unheard of")
    second, _ = start()
    second.ends()
    assert window_ids(title("Trial")) == [first]
    assert suite.setting("Voice", "Trial") == "unheard of"


def test_hover_and_click_sounds_are_heard_whole(suite, start):
    _, main = start()
    recording = suite.record()
    main.find("SAY").hover()
    until(lambda: (heard := recording.sounds()) and heard[0] > 0.033, "all 40 ms of the hover sound")
    until(lambda: not run("pactl", "list", "short", "sink-inputs"))
    main.click("SAY")
    until(lambda: sum(recording.sounds()) > 0.033 + 0.082, "all 90 ms of the click sound")


def test_a_protected_button_runs_only_after_the_right_password_and_a_wrong_one_is_shown_without_sound(suite, start):
    suite.set_password("Secret")
    suite.set_skin("daverize.skn", "DEFAULT", Sound="False")
    program, main = start()
    suite.set_skin("trial.INI", "DEFAULT", **{"01": PROTECTED})
    for typed, button in (("secret", "OK"), ("Secret", "QUIT"), ("Secret", "OK")):
        main.click("SAY")
        box = window(title("Input"))
        assert said(program) == 0
        type_text(typed)
        until(lambda: box.find("InputBox", "password text").node.queryText().characterCount == 6)
        box.click(button)
        if typed == "secret":
            message_box("The password is wrong.").click("OK")
        window(title("Trial"))
    until(lambda: said(program) == 1)


def test_a_dialog_asks_for_no_password_even_for_a_protected_button(suite, start):
    suite.set_password("Secret")
    _, main = start()
    main.click("DIALOG")
    window("Dialog").click("QUIT")
    until(lambda: not window_ids("Dialog"))
    assert not window_ids(title("Input"))
    window(title("Trial"))


def test_a_voice_request_waits_for_its_button_and_for_an_open_dialog(suite, start):
    suite.set_password("Secret")
    program, main = start()
    suite.set_setting("Voice", "Trial", "say")
    main.click("SCREEN")
    until(lambda: said(program) == 1 and suite.setting("Voice", "Trial") == "")

    suite.set_skin("Trial.ini", "DEFAULT", **{"01": PROTECTED})
    suite.set_setting("Voice", "Trial", "SAY")
    box = window(title("Input"))
    suite.set_setting("Voice", "Trial", "SCREEN")
    box.find("InputBox").fill("x")
    assert suite.setting("Voice", "Trial") == "SCREEN"
    box.click("QUIT")
    until(lambda: not main.all("say"), "the second section removed, once")
    assert said(program) == 1


@pytest.mark.parametrize("way", ["button", "request", "window manager", "signal", "request under a dialog"])
def test_every_way_out_is_orderly(suite, start, way):
    suite.set_skin("daverize.skn", "DEFAULT", Animated="True")
    program, main = start()
    main.find("QUIT")
    until(lambda: main.click("SAY") or said(program), "the end of start-up")
    if way == "request under a dialog":
        suite.set_skin("Trial.ini", "DEFAULT", **{"02": PROTECTED})
        main.click("SCREEN")
        window(title("Input"))
    if way == "button":
        main.click("QUIT")
    elif way == "window manager":
        run("wmctrl", "-ic", window_id(title("Trial")))
    elif way == "signal":
        program.send_signal(signal.SIGTERM)
    else:
        suite.set_setting("EXIT", title("Trial"), "1")
    program.ends()


def test_hostile_theme_files_are_named_and_skipped(suite, start):
    (suite.theme / "cut.png").write_bytes((suite.theme / "Common/ok.png").read_bytes()[:60])
    (suite.theme / "huge.gif").write_bytes(b"GIF89a\xff\xff\xff\xff\0\0\0,\0\0\0\0\xff\xff\xff\xff\0\x08\x02\0\x01\0;")
    os.mkfifo(suite.theme / "pipe.bmp")
    (suite.theme / "daverize.skn").write_bytes(bytes(range(256)) * 40 + b"\n[DEFAULT]\nAnimated=perhaps\nAnimDelay=x")
    suite.set_setting("General", "Running", "True")
    suite.set_setting("Screen", "Right", "1e9x")
    faulty = ["cut.png,P,0,0,9,9", "huge.gif,A,0,0,9,9", "pipe.bmp,B,0,0,9,9,,,,x", "/dev/zero,P,0,0,9,9", ",,,", "x,P"]
    entries = [*faulty, r"Common\ok.png,P,1e99,-1e99,1e99,9e9%", r"Common\ok.png,B,10,90,96,32,,,False,QUIT"]
    numbered = {f"{number:02}": entry for number, entry in enumerate(entries, 1)}
    suite.set_skin("Trial.skn", "DEFAULT", BackGround="1,2", **numbered)
    program, main = start()
    main.click("QUIT")
    program.ends()
    assert program.output().count("skipped") == len(faulty)

