"""Programs on a screen that magnifies: 2048 x 1536 pixels, which hold the suite's screens twice over."""

import os
import re
import signal
import subprocess
import time

import pytest

from harness import *


def differing_pixels(first, second):
    compared = subprocess.run(["compare", "-metric", "AE", first, second, "null:"], capture_output=True, text=True)
    return int(float(compared.stderr.split()[0]))


def start_magnified(suite, factor, **skin):
    suite.set_skin("Trial.skn", "DEFAULT", BackGround="1,2,3", **skin)
    program = suite.start(BUILD / "tests/stand_in", "Trial", env={"QT_SCALE_FACTOR": str(factor)})
    left, top, _, _ = geometry(window_id(title("Trial")))
    return program, left, top


def test_a_magnifying_screen_shows_the_sharp_twins_of_pictures_that_were_not_edited_since(suite):
    magnified = 2
    shot = suite.scratch / "shot.png"
    common = suite.theme / "Common"
    # Installed long ago, and then the user painted the cancel button red.
    an_hour_ago = time.time() - 3600
    for picture in common.iterdir():
        os.utime(picture, (an_hour_ago, an_hour_ago))
    run("convert", "-size", "96x32", "xc:#ff0000", common / "cancel.png")
    program, left, top = start_magnified(suite, magnified, **{
        "01": r"Common\ok.png,B,10,10,96,32,,,False,QUIT",
        "02": r"Common\cancel.png,B,10,50,96,32,,,False,QUIT",
    })

    def shows(picture, x, y):
        run("import", "-window", "root", "-crop", f"192x64+{left + x * magnified}+{top + y * magnified}", "+repage", shot)
        # Inside the rounded corners the picture is opaque, and drawn pixel for pixel.
        inside = ["-crop", "176x48+8+8", "+repage"]
        run("convert", shot, *inside, shot)
        run("convert", picture, *inside, "-background", "black", "-flatten", suite.scratch / "expected.png")
        return differing_pixels(shot, suite.scratch / "expected.png") == 0

    until(lambda: shows(common / "ok@2x.png", 10, 10), "the sharp OK button")
    red = suite.scratch / "red.png"
    run("convert", "-size", "192x64", "xc:#ff0000", red)
    until(lambda: shows(red, 10, 50), "the edited cancel button")

    click_at(left + 58 * magnified, top + 66 * magnified)
    program.ends()


def test_a_magnification_too_large_for_the_screen_is_lowered_for_the_suite_alone(suite):
    program, left, top = start_magnified(suite, 3, **{
        "01": r"Common\accent.png,P,10,10,20,20",
        "02": r"Common\ok.png,B,10,50,96,32,,,False,printenv QT_SCALE_FACTOR",
    })
    # At twice the size the square reaches from 20 to 60; three times would start it at 30.
    accent = (76, 194, 176)
    until(lambda: pixel(left + 21, top + 21) == accent and pixel(left + 59, top + 59) == accent, "the square twice over")
    assert pixel(left + 61, top + 61) == (1, 2, 3)
    click_at(left + 58 * 2, top + 66 * 2)
    # A command that leaves the suite asks first, for the theme is not the one that the package ships. The keyboard
    # answers: the places that the box's buttons give are not magnified.
    message_box("printenv QT_SCALE_FACTOR")
    press("shift+Tab", "space")
    until(lambda: "\n3\n" in "\n" + program.output(), "what a program that the suite starts is told")
    program.send_signal(signal.SIGTERM)
    program.ends()


@pytest.mark.parametrize("factor", [2, 1.5])
def test_a_magnified_dialog_shows_no_fringe_of_its_mask_colour(suite, factor):
    suite.set_skin("Trial.skn", "Dialog", **{
        "BackGround": r"Launcher\aboutbox.png",
        "MaskColor": "255,0,255",
        "01": r"Common\done.png,B,280,176,96,32,,,False,QUIT",
    })
    program, left, top = start_magnified(suite, factor, **{"01": r"Common\ok.png,B,10,10,96,32,,,False,DIALOG"})
    click_at(left + 58 * factor, top + 26 * factor)
    x, y, width, height = geometry(window_id("Dialog"))
    shot = suite.scratch / "shot.png"
    screenshot(shot)
    colours = run("convert", shot, "-crop", f"{width}x{height}+{x}+{y}", "-format", "%c", "histogram:info:-")
    found = [tuple(map(int, rgb)) for rgb in re.findall(r"\(\s*(\d+),\s*(\d+),\s*(\d+)", colours)]
    assert not [(r, g, b) for r, g, b in found if min(r, b) > 100 and g < min(r, b) - 60]
    click_at(x + int(328 * factor), y + int(192 * factor))
    until(lambda: not window_ids("Dialog"))
    program.send_signal(signal.SIGTERM)
    program.ends()
