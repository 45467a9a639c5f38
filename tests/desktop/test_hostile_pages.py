"""What a web site may try on the browser and the viewer: it acts only where the user clicked, hands no link to another
application unasked, keeps the user's history, and leaves a way out of every box that it brings."""


import pytest

from harness import *
from test_browser import Browser
from web_server import Site

# Tells the test that the page has loaded and been painted; `Site.loads` waits for it.
LOADED = (
    "<script>onload = () => requestAnimationFrame(() => requestAnimationFrame(() =>"
    " fetch('/loaded?page=' + location.pathname)))</script>"
)


@pytest.fixture
def site():
    with Site() as running:
        yield running


def desktop_with_a_mail_application(suite):
    """A stand-in xdg-open, and the desktop's application for mail links. Gives the file of what xdg-open was handed."""
    _, handed = stand_in_opener(suite)
    applications = suite.home / ".local/share/applications"
    applications.mkdir(parents=True)
    (applications / "letters.desktop").write_text(
        "[Desktop Entry]\nType=Application\nName=Letters\nExec=letters %u\nMimeType=x-scheme-handler/mailto;\n"
    )
    (suite.home / ".config/mimeapps.list").write_text("[Default Applications]\nx-scheme-handler/mailto=letters.desktop\n")
    return handed


def question(scheme, application):
    return message_box(f'its scheme, "{scheme}", belongs to another application, {application}')


def test_a_link_for_another_application_asks_first_and_cancel_hands_nothing_on(suite, site):
    handed = desktop_with_a_mail_application(suite)
    browser = Browser(suite, site)
    links = (
        ("x-anything:payload", "", "x-anything", "whichever the desktop chooses"),
        ("mailto:a@b.example?attach=/etc/passwd", "", "mailto", "Letters"),
        ("mailto:a@b.example", "_blank", "mailto", "Letters"),
        ("ssh://host.example/", "", "ssh", "whichever the desktop chooses"),
    )
    for link, target, scheme, application in links:
        browser.open("/offer", link=link, target=target)
        browser.follow_link()
        box = question(scheme, application)
        assert any(link in label.name for label in box.all(role="label"))
        box.click("Cancel")
        until(lambda: browser.main.has("active"), "the browser's turn again")
    assert browser.tabs() == "S........."
    browser.open("/offer", link="x-anything:payload")
    browser.follow_link()
    question("x-anything", "whichever the desktop chooses").click("Open")
    until(lambda: handed.exists() and handed.read_text() == "x-anything:payload\n", "the link handed on once")
    stored = (suite.folder / "history.ini").read_text()
    assert "/offer" in stored and not [scheme for _, _, scheme, _ in links if f"{scheme}:" in stored]
    browser.quit()

    chapter = suite.folder / "Kartevo/Chapter"
    chapter.mkdir(parents=True)
    (chapter / "index.htm").write_text(
        "<body style=margin:0><a href='x-anything:payload' style='display:block;height:50vh'>out</a>"
        "<a href='mailto:a@b.example' style='display:block;height:50vh'>mail</a>"
    )
    viewer = suite.start("daverize-kartevo", "chapter")
    main = window(title("Kartevo"))
    x, y, width, height = main.find("Page").rect
    for at, scheme, application in ((y + 50, "x-anything", "whichever the desktop chooses"), (y + height - 50, "mailto", "Letters")):
        until(lambda: main.has("active"), "the viewer's turn")
        click_at(x + width // 2, at)
        question(scheme, application).click("Cancel")
    until(lambda: main.has("active"), "the viewer's turn")
    assert handed.read_text() == "x-anything:payload\n"
    main.click("QUIT")
    viewer.ends()


LETTER = (
    "<body bgcolor=green style=margin:0><textarea id=letter style='width:100%;height:50vh'></textarea><script>"
    "letter.oninput = () => fetch('/typed?' + new URLSearchParams({text: letter.value}));"
    "document.onvisibilitychange = () => document.hidden || fetch('/shown?' + new URLSearchParams({text: letter.value}))"
    "</script>" + LOADED
)


def test_a_page_opens_no_window_without_a_click_and_tab_9_keeps_what_the_user_typed(suite, site):
    site.pages["/letter"] = LETTER
    site.pages["/popups"] = (
        "<body bgcolor=green><script>for (n = 0; n < 6; ++n) { open('/opened?n=' + n); open().document.write('<b>') }"
        "</script>" + LOADED
    )
    browser = Browser(suite, site)
    # Every tab in use, so that a window would take tab 9, where the user writes a letter.
    for tab in range(1, 10):
        browser.click(f"WEBBROWSER{tab}")
    site.loads("/letter", lambda: browser.enter(site.address("/letter")))
    until(browser.shows_a_page, "the letter's page drawn")
    x, y, width, _ = browser.page.rect
    click_at(x + width // 2, y + 50)
    type_text("my unsent letter")
    until(lambda: site.headers_of("/typed?text=my+unsent+letter"), "the letter typed")

    browser.click("WEBBROWSER0")
    site.loads("/popups", lambda: browser.enter(site.address("/popups")))
    browser.click("WEBBROWSER9")
    until(lambda: site.headers_of("/shown?text=my+unsent+letter"), "the letter still there")
    assert browser.box.text == site.address("/letter") and browser.tabs() == "uuuuuuuuuS"
    assert not [path for path, _ in site.requests if path.startswith("/opened")]
    browser.quit()


def test_a_page_walking_by_script_keeps_the_user_s_history_and_the_file_small(suite, site):
    walk = site.address("/walk")
    visited = [walk] + [f"https://site{n}.example/page" for n in range(1, 100)]
    history = suite.folder / "history.ini"
    history.write_text("[Browser]\n" + "".join(f"history{n}={address}\n" for n, address in enumerate(visited, 1)))
    site.pages["/walk"] = (
        "<script>const step = +new URLSearchParams(location.search).get('step');"
        "if (step < 100) location = '/walk?step=' + (step + 1) + '#' + 'A'.repeat(100000);"
        "else onload = () => fetch('/loaded?page=walked')</script>"
    )
    browser = Browser(suite, site)
    site.loads("walked", lambda: browser.enter(walk))
    assert len(site.headers_of("/walk?step=100")) == 1
    assert history.stat().st_size < 1 << 20
    browser.click("HISTORY")
    assert browser.main.find("LiHi").rows() == visited
    # A page that the user opens from it is kept as before; an address that the engine refused, or that failed, is not.
    site.loads("/a", lambda: browser.enter(site.address("/a")))
    until(lambda: read_ini(history, "Browser", "history1") == site.address("/a"))
    assert read_ini(history, "Browser", "history2") == walk
    for refused in (f"file://{suite.store}?secret", "http://127.0.0.1:9/?secret"):
        browser.open("/offer", link=refused)
        browser.follow_link()
        until(lambda: browser.main.has("active") and not browser.tabs().count("L"), "the link followed or refused")
    browser.open("/b")
    until(lambda: read_ini(history, "Browser", "history1") == site.address("/b"))
    kept = [read_ini(history, "Browser", f"history{n}") for n in range(1, 101)]
    assert not [address for address in kept if address.endswith("?secret")]
    browser.quit()


NAGGING = "<body bgcolor=green><script>onload = function nag() { alert('Your bank session expired'); setTimeout(nag) }</script>"


def test_a_page_s_boxes_can_be_stopped_and_close_ends_the_browser_while_one_is_up(suite, site):
    site.pages["/nagging"] = NAGGING
    browser = Browser(suite, site)
    browser.enter(site.address("/nagging"))
    for _ in range(3):
        box = message_box("Your bank session expired")
        assert not box.all(role="check box")
        press("Return")
    box = message_box("Your bank session expired")
    box.find(role="check box").click()
    until(lambda: box.find(role="check box").has("checked"))
    press("Return")
    until(lambda: browser.main.has("active"), "the browser's turn again")
    browser.open("/a")

    # A page that the user opens again may show its boxes again; the browser's Close ends it all.
    browser.enter(site.address("/nagging"))
    message_box("Your bank session expired")
    browser.widgets["QUIT"].click()
    browser.program.ends()


def test_a_page_s_long_question_fits_the_screen_and_the_typed_answer_reaches_the_page(suite, site):
    site.pages["/asking"] = (
        "<body bgcolor=green><script>onload = () => "
        "fetch('/answered?' + prompt('Your bank session expired ' + 'X'.repeat(100000), 'name'))</script>"
    )
    browser = Browser(suite, site)
    browser.enter(site.address("/asking"))
    box = message_box("Your bank session expired")
    # Small enough for a screen of 800 x 600.
    _, _, width, height = box.rect
    assert width <= 800 and height <= 600
    press("ctrl+a")
    type_text("ann\n")
    until(lambda: site.headers_of("/answered?ann"), "the answer in the page")
    browser.quit()


def test_a_page_s_requests_to_print_can_be_stopped_and_close_ends_the_browser_while_one_is_up(suite, site):
    site.pages["/printing"] = "<body bgcolor=green><script>onload = () => setInterval(print, 300)</script>"
    browser = Browser(suite, site)
    browser.enter(site.address("/printing"))
    for _ in range(2):
        window("Print")
        press("Escape")
        until(lambda: not window_ids("Print"), "the print window gone")
    box = message_box("asks to print")
    box.find(role="check box").click()
    box.click("Cancel")
    until(lambda: browser.main.has("active"), "the browser's turn again")
    # The user's own printing still asks nothing first.
    browser.click("PRINT")
    window("Print")
    press("Escape")
    until(lambda: browser.main.has("active"), "the browser's turn again")
    browser.enter(site.address("/printing"))
    window("Print")
    browser.widgets["QUIT"].click()
    browser.program.ends()


def test_a_hidden_tab_s_box_waits_until_its_tab_is_shown_and_keeps_no_other_page_waiting(suite, site):
    site.pages["/bank"] = "<body bgcolor=green>" + LOADED
    site.pages["/other"] = (
        "<body bgcolor=green><script>document.onvisibilitychange = () => { if (!document.hidden) return;"
        "alert('Your bank session expired'); fetch('/answered?' + confirm('Log in again?')) }</script>" + LOADED
    )
    browser = Browser(suite, site)
    site.loads("/bank", lambda: browser.enter(site.address("/bank")))
    browser.click("WEBBROWSER1")
    site.loads("/other", lambda: browser.enter(site.address("/other")))
    browser.click("WEBBROWSER0")
    until(lambda: site.headers_of("/answered?false"), "the hidden page's question answered as Cancel")
    browser.open("/a")
    assert browser.main.has("active") and not window_ids(f"127.0.0.1:{site.server_port} says")
    browser.click("WEBBROWSER1")
    message_box("Your bank session expired").click("OK")
    until(lambda: browser.main.has("active"), "the browser's turn again")

    # A box that is up when its tab is left goes with it, and a message comes back with the tab.
    site.pages["/nagging"] = NAGGING
    browser.enter(site.address("/nagging"))
    message_box("Your bank session expired")
    browser.widgets["WEBBROWSER0"].click()
    site.loads("/b", lambda: browser.enter(site.address("/b")))
    assert not window_ids(f"127.0.0.1:{site.server_port} says")
    browser.click("WEBBROWSER1")
    message_box("Your bank session expired")
    browser.widgets["QUIT"].click()
    browser.program.ends()


def test_what_a_page_names_is_shown_as_it_is_and_saved_under_a_name_that_is_no_trick(suite, site):
    browser = Browser(suite, site)
    browser.open("/files/%E2%80%AEfdp.exe")
    until(lambda: browser.box.text == site.address("/files/%E2%80%AEfdp.exe"))

    favourites = suite.folder / "Favorites"
    favourites.mkdir(exist_ok=True)
    (favourites / "\u202eLMTH.KNAB.url").write_text("URL=http://bank.example/")
    for n, (shown_title, proposed) in enumerate(
        (("\u202eLMTH.KNAB", "LMTH.KNAB"), ("\u200b", "127.0.0.1"), ("..", "127.0.0.1"), ("", "127.0.0.1"), ("W" * 300, "W" * 251))
    ):
        site.pages[f"/titled{n}"] = f"<meta charset=utf-8><title>{shown_title}</title>" + LOADED
        site.loads(f"/titled{n}", lambda: browser.enter(site.address(f"/titled{n}")))
        browser.click("ADD")
        assert window(title("Add Favorite")).find("InputBox").text == proposed
        press("Return")
        until(lambda: not window_ids(title("Add Favorite")), "the favourite saved")
        (favourites / f"{proposed}.url").unlink()
    assert not [path for path in favourites.iterdir() if path.name.startswith(".")]
    browser.click("LINKS")
    assert "<U+202E>LMTH.KNAB" in browser.main.find("LiHi").rows()

    browser.click("LINKS")
    browser.click("HISTORY")
    assert browser.main.find("LiHi").rows()[-1] == site.address("/files/%E2%80%AEfdp.exe")

    # Neither a click nor a script of a web page reaches the suite's own scheme.
    site.pages["/resources"] = (
        "<body bgcolor=green style=margin:0><a href='qrc:/qt-project.org/' style='display:block;height:50vh'>in</a>"
        "<script>onload = () => { location = 'qrc:/qt-project.org/x'; setTimeout(() => fetch('/loaded?page=/resources'), 500) }"
        "</script>"
    )
    browser.click("HISTORY")
    site.loads("/resources", lambda: browser.enter(site.address("/resources")))
    site.loads("/a", lambda: (browser.follow_link(), browser.enter(site.address("/a"))))
    assert "qrc:" not in (suite.folder / "history.ini").read_text()
    browser.quit()
