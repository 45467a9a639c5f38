"""The tray with real clients of both kinds, and the bar beside a real panel."""

import pytest

from harness import *
from test_shell import SHELL, install, start_bar

RED, GREEN, BLUE, BAR = (255, 0, 0), (0, 255, 0), (0, 0, 255), (13, 15, 19)


def picture(suite, colour):
    file = suite.scratch / f"{colour}.png"
    run("convert", "-size", "16x16", f"xc:{colour}", f"PNG32:{file}")
    return file


def shown(client):
    until(lambda: "shown" in client.output())
    return client


def qt_icon(suite):
    return shown(suite.start(BUILD / "tests/tray_client", "qt", "red", stdin=subprocess.PIPE))


def indicator(suite):
    return shown(suite.start("/usr/bin/python3", Path(__file__).with_name("indicator.py"), "indicator", picture(suite, "lime")))


def yad(suite):
    return suite.start("yad", "--notification", f"--image={picture(suite, 'blue')}", "--command=echo activated", "--menu=Pick me!echo picked")


def slot(number, bar_top=728):
    return 360 + 21 * number, bar_top + 20


def icons(count, bar_top=728):
    """The colours in the tray, once it shows that many."""

    def colours():
        found = [pixel(*slot(number, bar_top)) for number in range(count + 1)]
        return found[-1] == BAR and set(found[:-1]) <= {RED, GREEN, BLUE} and len(set(found)) == count + 1 and found

    return until(colours, f"{count} icons")[:-1]


def menus():
    """The pop-up menus on show."""
    tops = re.findall(r"^ +(0x\w+) .* (\d+)x(\d+)\+", run("xwininfo", "-root", "-children"), re.MULTILINE)
    large = [int(id, 16) for id, width, height in tops if int(width) > 30 and int(height) > 15]
    unmanaged = [id for id in large if re.search(r"IsViewable\s+Override Redirect State: yes", run("xwininfo", "-id", id))]
    return [id for id in unmanaged if "TOOLTIP" not in xprop(id, "_NET_WM_WINDOW_TYPE")]


def pick_first_entry(client, place, button=3):
    before = client.output().count("picked")
    click_at(*place, button)
    x, y, width, _ = geometry(until(menus, "a menu")[0])

    # Some menus ignore a click that comes at once.
    def picked():
        if menus():
            xdo("mousemove", x + 20, y + 12, "mousemove", x + width // 2, y + 14, "click", 1)
        return client.output().count("picked") > before

    until(picked, "the entry's action")
    until(lambda: not menus())


@pytest.mark.parametrize("clients_first", [False, True])
def test_three_clients_show_their_icons_get_their_clicks_and_close_up(suite, clients_first):
    if not clients_first:
        start_bar(suite)
    clients = {RED: qt_icon(suite), GREEN: indicator(suite), BLUE: yad(suite)}
    if clients_first:
        until(lambda: "yad" in run("xwininfo", "-root", "-children").lower())
        start_bar(suite)
        # Without a register of items, the indicator offers an embedded icon first.
        window(SHELL, active=False).find("indicator")
    order = icons(3)
    for colour, client in clients.items():
        place = slot(order.index(colour))
        pick_first_entry(client, place)
        if colour == GREEN:
            pick_first_entry(client, place, button=1)
        else:
            click_at(*place)
            until(lambda: "activated" in client.output())
    while order:
        clients[order.pop(0)].kill()
        until(lambda: icons(len(order)) == order)


def tooltips():
    """The tooltips on show, each as it was when it was seen: one may go while the others are looked at."""
    tops = re.findall(r"^ +(0x\w+) ", run("xwininfo", "-root", "-children"), re.MULTILINE)
    seen = {id: run("xwininfo", "-id", id) for id in tops}
    shown = [id for id, info in seen.items() if "IsViewable" in info]
    return [geometry_in(seen[id]) for id in shown if "TOOLTIP" in xprop(id, "_NET_WM_WINDOW_TYPE")]


def test_every_icon_s_tooltip_stands_above_the_bar_whether_the_bar_or_the_icon_draws_it(suite):
    start_bar(suite)
    # The Qt client's tip is the bar's own; the indicator's comes through its title, yad draws its own.
    clients = {RED: qt_icon(suite), GREEN: indicator(suite), BLUE: yad(suite)}
    order = icons(3)
    width = int(xdo("getdisplaygeometry").split()[0])
    for colour in clients:
        xdo("mousemove", 500, 300)
        until(lambda: not tooltips(), "no tooltip")
        x, y = slot(order.index(colour))
        xdo("mousemove", x, y, "mousemove", x + 1, y)
        # The icon's own toolkit may show its tip below the screen first; the bar then moves it.
        placed = lambda tips: tips and all(0 <= x and x + w <= width and 0 <= y and y + h <= 728 for x, y, w, h in tips)
        until(lambda: placed(tooltips()), f"the tooltip of {colour} on the screen above the bar")


def test_a_tooltip_of_a_window_over_the_bar_stays_where_its_program_put_it(suite):
    start_bar(suite)
    yad(suite)
    suite.start("yad", "--notification", f"--image={picture(suite, 'lime')}")
    icons(2)
    (covered, y), (free, _) = slot(0), slot(1)
    # A window of another program lies over the first icon, as a full-screen one lies over the whole bar; its own tip
    # reaches into the bar's place while the pointer is on it. A tip that shows while the pointer is on the second icon
    # is moved, and by then the bar has seen the first one.
    places = [f"0,{y - 20},{covered + 5},40", "600,740,80,22", "700,740,80,22"]
    popups = suite.start("/usr/bin/python3", Path(__file__).with_name("popup_windows.py"), *places, stdin=subprocess.PIPE)
    windows = []
    for pointer in (covered, covered, free):
        xdo("mousemove", pointer, y)
        popups.stdin.write(b"\n")
        popups.stdin.flush()
        until(lambda: len(re.findall(r"shown (\d+)", popups.output())) > len(windows), "the window shown")
        windows.append(re.findall(r"shown (\d+)", popups.output())[-1])
    until(lambda: geometry(windows[2])[1] < 728, "the tip of the second icon's place above the bar")
    assert geometry(windows[1])[:2] == (600, 740)


def test_a_frozen_client_does_not_hold_up_the_bar_and_icons_return_after_a_crash(suite):
    shell, bar = start_bar(suite)
    qt, embedded = qt_icon(suite), yad(suite)
    order = icons(2)
    for client, colour in ((qt, RED), (embedded, BLUE)):
        client.send_signal(signal.SIGSTOP)
        click_at(*slot(order.index(colour)))
    indicator(suite)
    pick_first_entry(suite.programs[-1], slot(icons(3).index(GREEN)))
    suite.programs[-1].kill()

    shell.kill()
    shell.wait()
    for client in (qt, embedded):
        client.send_signal(signal.SIGCONT)
    start_bar(suite)
    assert set(icons(2)) == {RED, BLUE}
    qt.stdin.write(b"lime\n")
    qt.stdin.flush()
    until(lambda: GREEN in icons(2), "the changed icon")


def tint2(suite):
    settings = suite.scratch / "tint2rc"
    settings.write_text("panel_items = TS\npanel_size = 100% 30\npanel_position = bottom center horizontal\npanel_layer = top\n")
    suite.start("tint2", "-c", settings)
    panel = window_id("tint2")
    until(lambda: work_area() == (0, 0, 1024, 738))
    return lambda: window_ids("tint2") and (geometry(panel), work_area(), xprop(panel, "_NET_WM_DESKTOP"), sorted(xprop(panel, "_NET_WM_STATE").split(", ")))


def test_beside_another_panel_it_starts_nothing_and_always_brings_that_panel_back(suite):
    install(suite.home / ".config/autostart", "first", f"Exec=touch {suite.scratch}/started")
    panel_state = tint2(suite)
    before = panel_state()
    for end in ("QUIT", signal.SIGKILL, signal.SIGTERM):
        shell, bar = start_bar(suite)
        until(lambda: not panel_state() and work_area() == (0, 0, 1024, 728), "the other panel's hiding")
        assert "Shellreplacement = False" in (suite.folder / "debug.txt").read_text()
        bar.click(end) if end == "QUIT" else shell.send_signal(end)
        shell.wait()
        if end != signal.SIGKILL:
            until(lambda: panel_state() == before, "the panel as it was")
    assert not (suite.scratch / "started").exists()


def test_a_panel_that_holds_embedded_icons_is_on_show_and_uncovered(suite):
    panel_state = tint2(suite)
    _, bar = start_bar(suite)
    until(lambda: not panel_state())
    embedded = yad(suite)
    until(lambda: panel_state() and bar.rect == (0, 698, 1024, 40) and work_area() == (0, 0, 1024, 698))
    qt_icon(suite)
    assert icons(1, bar_top=698) == [RED]
    embedded.kill()
    until(lambda: not panel_state() and bar.rect == (0, 728, 1024, 40))


def test_it_is_a_second_host_of_another_programs_register(suite):
    # A bar of another user's home folder stands for the other desktop's tray.
    elsewhere = {"HOME": str(suite.scratch / "elsewhere"), "XDG_RUNTIME_DIR": str(suite.scratch)}
    other = suite.start("daverize-shell", env=elsewhere)
    window(SHELL, active=False).find("systemtray")
    client = qt_icon(suite)
    icons(1)
    first = window_id(SHELL)
    start_bar(suite)
    until(lambda: first not in window_ids(SHELL))
    icons(1)
    pick_first_entry(client, slot(0))
    other.kill()
    indicator(suite)
    icons(2)
    client.kill()
    until(lambda: icons(1) == [GREEN])


def test_a_window_titled_program_manager_means_another_desktop(suite):
    suite.start("xterm", "-T", "Program Manager")
    window_id("Program Manager")
    start_bar(suite)
    assert "Shellreplacement = False" in (suite.folder / "debug.txt").read_text()
