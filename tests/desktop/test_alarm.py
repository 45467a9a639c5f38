"""The alarm and its notices, with the real clock and a real sound server."""

import re

import pytest

from organiser import *

NOTICE = title("Popup")


def notice_text(notice):
    return notice.find("text").find(role="label").name


def stacked():
    """The managed windows, bottom first."""
    return [int(window, 16) for window in re.findall(r"0x[0-9a-f]+", run("xprop", "-root", "_NET_CLIENT_LIST_STACKING"))]


def test_an_entry_raises_one_sounding_topmost_notice_in_its_minute_without_taking_the_focus(suite):
    suite.start("xterm", "-T", "typing", "-e", "cat")
    typing = window_id("typing")
    until(lambda: xdo("getactivewindow") == str(typing))
    recording = suite.record()
    today = clock_at(suite, second=54)
    write_agenda(
        suite,
        record(f"{today:%Y%m%d}1159", f"{today:%Y%m%d}1300", "missed"),
        record(f"{today:%Y%m%d}1201", f"{today:%Y%m%d}1300", "<b>Ιατρός\r\n歯医者"),
        record("000000001201", "000000001300", "weekly", days="1111111"),
    )
    alarm = suite.start("daverize-alert")
    until(lambda: suite.setting("EXIT", title("Alert")) == "0")
    suite.start("daverize-alert").ends()

    until(lambda: len(window_ids(NOTICE)) == len(windows(NOTICE)) == 2, "two notices")
    time = f"{today:%Y%m.%d} 12:01\n"
    assert sorted(map(notice_text, windows(NOTICE))) == [time + "<b>Ιατρός\n歯医者", time + "weekly"]
    assert all("_NET_WM_STATE_ABOVE" in xprop(notice, "_NET_WM_STATE") for notice in window_ids(NOTICE))
    until(lambda: sum(recording.sounds()) > 2, "the sound's repetition")
    assert xdo("getactivewindow") == str(typing)

    first, second = sorted(geometry(notice) for notice in window_ids(NOTICE))
    assert (second[0] - first[0], second[1] - first[1]) == (48, 48) and first[2:] == second[2:]
    for left in (1, 0):
        top = until(lambda: [window for window in stacked() if window in window_ids(NOTICE)], "the notices' order")[-1]
        shown = until(lambda: [notice for notice in windows(NOTICE) if notice.rect == geometry(top)], "the top one")[0]
        click_at(*shown.find("QUIT").centre)
        until(lambda: len(window_ids(NOTICE)) == left)
    suite.set_setting("EXIT", title("Alert"), "1")
    alarm.ends()


def test_a_notice_without_skin_or_sound_can_be_read_and_closed_and_bad_codes_show_none(suite):
    suite.start("daverize-popup", "not codes").ends()
    (suite.theme / "Popup.skn").unlink()
    popup = suite.start("daverize-popup", codes(record("200609081530", "", "Dentist")), env={"PULSE_SERVER": "none"})
    notice = window(NOTICE, active=False)
    assert notice_text(notice) == "200609.08 15:30\nDentist"
    notice.click("QUIT")
    popup.ends()


@pytest.mark.parametrize("keys", [["Escape"], ["Return"], ["Tab", "Tab", "space"]])
def test_a_notice_given_the_keyboard_is_dismissed_by_it_and_takes_none_by_itself(suite, keys):
    suite.start("xterm", "-T", "typing", "-e", "cat")
    typing = window_id("typing")
    until(lambda: xdo("getactivewindow") == str(typing))
    popup = suite.start("daverize-popup", codes(record("200609081530", "", "Dentist")))
    notice = window(NOTICE, active=False)
    assert xdo("getactivewindow") == str(typing)
    run("wmctrl", "-ia", window_id(NOTICE))
    until(lambda: notice.has("active"), "the notice given the keyboard")
    dismiss = notice.find("QUIT")
    until(lambda: dismiss.has("focused"), "the keyboard on Dismiss")
    if keys[0] == "Tab":
        press("Tab")
        until(lambda: not dismiss.has("focused"), "the keyboard on the text")
        press("Tab")
        until(lambda: dismiss.has("focused"), "the keyboard back on Dismiss")
    press(keys[-1])
    popup.ends()


def test_the_alarm_without_a_window_links_no_sound_server_and_no_x_library():
    libraries = run("ldd", BUILD / "bin/daverize-alert")
    assert "libQt6Core" in libraries
    assert not re.findall(r"lib(?:pulse\S*|sndfile|xcb\S*|X11)\.so", libraries)
