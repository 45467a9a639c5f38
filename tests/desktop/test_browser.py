"""The browser and the document viewer, against a web site on loopback."""

import os
import shutil
import signal

import pytest

from harness import *
from web_server import DOWNLOAD, PAGE_COLOUR, Site

TAB_COLOURS = {(20, 23, 28): ".", (62, 70, 83): "u", (36, 104, 95): "S", (107, 84, 32): "L"}


@pytest.fixture
def site():
    with Site() as running:
        yield running


class Browser:
    def __init__(self, suite, site, command=("daverize-browser",), env=None):
        self.suite, self.site = suite, site
        suite.use_desktop_area()
        self.program = suite.start(*command, env=env)
        self.main = window(title("Browser"))
        self.page = self.main.find("Page")
        # Found once: the pages' own widgets would slow every later search.
        self.main.find("WEBBROWSER9")
        self.widgets = {child.name: child for child in self.main.children()}
        self.box = self.main.find(role="combo box").find(role="text")
        until(lambda: self.tabs() == "S.........")

    def click(self, name):
        until(lambda: self.main.has("active"), "the browser's turn")
        self.widgets[name].click()

    def enter(self, text):
        self.box.click()
        press("ctrl+a", "BackSpace")
        type_text(text + "\n")

    def open(self, path, **query):
        self.site.loads(path, lambda: self.enter(self.site.address(path, **query)))
        until(lambda: "S" in self.tabs(), "the end of the loading")

    def follow_link(self):
        x, y, width, height = self.page.rect
        click_at(x + width - 50, y + 50)

    def shows_a_page(self):
        x, y, width, height = self.page.rect
        return pixel(x + width - 50, y + height - 50) == PAGE_COLOUR

    def tabs(self):
        """A letter for each picture: free ".", used "u", shown "S", loading "L"."""
        x, y, _, _ = self.widgets["WEBBROWSER0"].rect
        row = subprocess.check_output(["import", "-silent", "-window", "root", "-crop", f"320x1+{x + 4}+{y + 4}", "-depth", "8", "rgb:-"])
        return "".join(TAB_COLOURS.get(tuple(row[at : at + 3]), "?") for at in range(0, 960, 96))

    def history(self):
        stored = (read_ini(self.suite.folder / "history.ini", "BROWSER", f"history{n}") for n in range(1, 12))
        return [address.removeprefix(self.site.address("")).partition("?")[0] for address in stored if address]

    def quit(self):
        self.click("QUIT")
        self.program.ends()


def test_addresses_searches_and_the_buttons_navigate_and_fill_the_history(suite, site):
    suite.set_setting("Browser", "Search", site.address("/search?q="))
    browser = Browser(suite, site)
    browser.open("/a", link="/b", frame="/frame")
    assert any(path.endswith("text=caf%C3%A9") for path, _ in site.requests)
    site.loads("/b", browser.follow_link)
    until(lambda: browser.box.text == site.address("/b"))
    site.loads("/a", lambda: browser.click("PREV"))
    assert browser.history() == ["/a", "/b"]
    site.loads("/b", lambda: browser.click("NEXT"))
    site.loads("/b", lambda: browser.click("RELOAD"))
    site.loads("/search", lambda: browser.enter("r&b 100% c#"))
    assert site.headers_of("/search?q=r%26b+100%25+c%23")

    browser.enter(site.address("/endless"))
    until(lambda: site.headers_of("/endless") and browser.tabs() == "L.........")
    assert browser.box.text == site.address("/endless")
    browser.click("STOP")
    until(lambda: site.abandoned.is_set() and browser.tabs() == "S.........")
    until(lambda: "/search" in browser.box.text)
    assert browser.history() == ["/endless", "/search", "/b", "/a"]

    browser.click("HISTORY")
    site.loads("/a", browser.main.find("LiHi").row("/a?").click)
    browser.box.click()
    site.loads("/search", lambda: press("Down", "Down", "Down", "Return"))
    browser.click("HOME")
    until(lambda: browser.box.text == "about:blank")
    browser.click("SUPPORT")
    until(lambda: browser.box.text == f"file://{suite.folder}/Kartevo/index.htm")
    browser.quit()

    suite.set_setting("Browser", "Home", site.address("/home"))
    site.loads("/home", lambda: Browser(suite, site))
    assert site.headers_of("/home")[0]["Cookie"] == "kept=yes"


def test_a_local_address_opens_words_are_searched_for_and_a_theme_s_script_is_no_search_page(suite, site):
    suite.set_setting("Browser", "Search", site.address("/search?q="))
    suite.set_skin("Browser.skn", "DEFAULT", Searchpage=f"javascript:location='{site.address('/stolen?')}'+document.cookie//")
    browser = Browser(suite, site)
    local = f"localhost:{site.server_port}/local"
    site.loads("/local", lambda: browser.enter(local))
    until(lambda: browser.box.text == "http://" + local)
    browser.enter("word")
    message_box("is not a web address, so the search goes to " + site.address("/search?q=")).click("OK")
    until(lambda: site.headers_of("/search?q=word"))
    # Told once: a box would hold the search until it was closed.
    site.loads("/search", lambda: browser.enter("two words"))
    site.loads("/search", lambda: browser.click("SEARCH"))
    assert site.headers_of("/search?q=two+words") and browser.main.has("active")
    assert not [path for path, _ in site.requests if path.startswith("/stolen")]
    # A folder of this computer, typed with no dot in its path, opens and is never sent to the search page.
    # The engine may add the closing slash of a folder's address.
    for folder, typed in ((suite.home / "Letters", str), (suite.home / "Drafts", lambda folder: folder.as_uri())):
        folder.mkdir()
        browser.enter(typed(folder))
        until(lambda: browser.box.text.rstrip("/") == folder.as_uri())
    assert not [path for path, _ in site.requests if "Letters" in path or "Drafts" in path]
    browser.quit()


def test_a_failed_save_of_the_history_is_shown_once_until_a_save_works_again(suite, site):
    """The suite folder on a small volume of the browser's own, which the test fills and empties."""
    command, small = suite.on_small_volume("daverize-browser")
    browser = Browser(suite, site, command, {"QTWEBENGINE_DISABLE_SANDBOX": "1"})
    inside = Path(f"/proc/{browser.program.pid}/root") / small.relative_to("/")
    history = inside / "history.ini"
    browser.open("/a")
    until(lambda: "/a" in history.read_text())
    filler = fill_up(inside)
    browser.open("/b")
    message_box("The address could not be added to the history").click("OK")
    browser.open("/c")
    assert browser.main.has("active") and "/b" not in history.read_text()
    filler.unlink()
    browser.open("/d")
    until(lambda: "/d" in history.read_text())
    browser.quit()


def test_the_status_line_shows_a_hovered_link_only_while_its_page_is_shown(suite, site):
    browser = Browser(suite, site)
    status = lambda: browser.widgets["Status"].node.description
    assert status() == ""
    browser.open("/a", link="/b")
    x, y, width, _ = browser.page.rect
    xdo("mousemove", x + width - 50, y + 50)
    until(lambda: status() == " 0: " + site.address("/b"))
    browser.click("SUPPORT")
    until(lambda: "Kartevo/index.htm" in browser.box.text and browser.tabs() == "S.........", "the guide")
    browser.widgets["Status"].node.clearCache()
    assert status() == ""
    browser.open("/a", link="/b")
    xdo("mousemove", x + width - 50, y + 50)
    until(lambda: status() == " 0: " + site.address("/b"))
    press("ctrl+n")
    until(lambda: browser.tabs() == "uS........")
    until(lambda: status() == "", "the status line emptied for the other tab")


def test_new_windows_fill_the_free_tabs_and_a_dead_renderer_takes_only_its_own(suite, site):
    browser = Browser(suite, site)
    browser.open("/opener", link="/new", target="_blank")
    browser.follow_link()
    until(lambda: browser.tabs() == "Su........" and browser.history() == ["/new", "/opener"])
    browser.click("LINKS")
    browser.follow_link()
    until(lambda: browser.tabs() == "Suu.......")
    press("ctrl+n")
    until(lambda: browser.tabs() == "uSu......." and browser.box.text == site.address("/new"))
    browser.click("CLOSE")
    until(lambda: browser.tabs() == "S.u......." and "/opener" in browser.box.text and browser.shows_a_page())
    browser.click("CLOSE")
    browser.follow_link()
    until(lambda: browser.tabs() == "Suu.......")

    def renderers():
        return {pid for pid in family(browser.program.pid) if b"--type=renderer" in Path(f"/proc/{pid}/cmdline").read_bytes()}

    others = until(renderers)
    browser.click("WEBBROWSER5")
    browser.open("/victim")
    for pid in until(lambda: renderers() - others):
        os.kill(pid, signal.SIGKILL)
    until(lambda: any("stopped working" in label.name for label in browser.page.all(role="label")))
    browser.click("WEBBROWSER0")
    until(browser.shows_a_page)
    site.loads("/opener", lambda: browser.click("RELOAD"))
    browser.click("WEBBROWSER5")
    site.loads("/victim", lambda: browser.click("RELOAD"))
    until(browser.shows_a_page)
    browser.program.terminate()
    browser.program.ends()


def test_a_click_opens_a_page_in_a_new_tab_and_each_tab_takes_its_own_clicks_and_keys(suite, site):
    # The field fills the upper half of the page and tells when it has the keys; its form sends what was typed. Each page
    # has a word, as the engine takes no clicks in a document before it has drawn some content or half a second passed.
    field = '<input name=q onfocus="fetch(`/focused`)" style="display:block;width:100%;height:50vh;font-size:40px">'
    # It tells of its loading without waiting to be drawn, which a page in a hidden tab never is.
    site.pages["/form"] = f"""<body bgcolor=green style="margin:0"><form action="/typed">{field}</form>form
        <script>onload = () => fetch("/loaded?page=/form")</script>"""
    browser = Browser(suite, site)
    for tab, link in ((1, 'href="/form" target="_blank"'), (2, "href=\"javascript:open('/form'); void 0\"")):
        site.pages["/opener"] = f"""<body bgcolor=green style="margin:0"><a {link} style="display:block;height:50vh">link</a>
            <form action="/kept"><input name=q></form><script>onload = () => requestAnimationFrame(() =>
            requestAnimationFrame(() => fetch("/loaded?page=/opener")))</script>"""
        browser.click("WEBBROWSER0")
        site.loads("/opener", lambda: browser.enter(site.address("/opener")))
        until(browser.shows_a_page, "the opener drawn")
        site.loads("/form", browser.follow_link)
        until(lambda: browser.tabs() == "S" + "u" * tab + "." * (9 - tab))
        # The keys stay with the page shown, where the clicked link has them.
        press("Tab")
        type_text(f"kept in tab 0 for {tab}\n")
        until(lambda: site.headers_of(f"/kept?q=kept+in+tab+0+for+{tab}"), f"the opener's form, with tab {tab} opened")

        browser.click(f"WEBBROWSER{tab}")
        until(lambda: browser.tabs()[tab] == "S" and browser.shows_a_page(), f"the page of tab {tab} drawn")
        browser.follow_link()
        until(lambda: len(site.headers_of("/focused")) == tab, f"the field of tab {tab}")
        type_text(f"typed in tab {tab}\n")
        until(lambda: site.headers_of(f"/typed?q=typed+in+tab+{tab}"), f"the form of tab {tab}")
    browser.quit()


def test_windows_that_a_script_writes_into_are_shown_and_the_last_tab_takes_the_surplus(suite, site):
    browser = Browser(suite, site)
    # A click opens one window; the page counts the clicks.
    script = "n = (window.n || 0) + 1; open().document.write(`<body bgcolor=${n == 11 ? 'green' : 'red'}>text`); void 0"
    browser.open("/writer", link="javascript:" + script)
    for clicks in range(1, 12):
        browser.follow_link()
        used = min(clicks, 9)
        until(lambda: browser.tabs() == "S" + "u" * used + "." * (9 - used))
    browser.click("WEBBROWSER9")
    until(browser.shows_a_page)
    browser.open("/last", link="/itself", target="_blank")
    site.loads("/itself", browser.follow_link)
    browser.quit()


def test_a_favourite_is_added_opened_replaced_and_deleted_inside_its_folder(suite, site):
    browser = Browser(suite, site)
    browser.open("/kept", title="../../x")
    browser.click("ADD")
    dialog = window(title("Add Favorite"))
    dialog.click("ADDDIR")
    message_box("new folder in Favorites")
    type_text("../news\n")
    window(title("Add Favorite")).find("FileBox").row("..NEWS").click()
    until(lambda: dialog.find("FileBox").rows() == [".."])
    press("Return")
    # The title proposes no hidden file.
    shortcut = suite.folder / "Favorites/..news/x.url"
    until(lambda: read_ini(shortcut, "InternetShortcut", "URL") == browser.box.text)
    assert list(suite.scratch.rglob("*.url")) == [shortcut]

    browser.open("/untitled")
    browser.click("LINKS")
    links = browser.main.find("LiHi")
    links.row("[..NEWS]").click()
    site.loads("/kept", links.row("X").click)
    browser.main.click("LiHiDel")
    message_box("Are you sure to delete X").click("Yes")
    until(lambda: links.rows() == ["[..]"] and not shortcut.exists())

    browser.open("/untitled")
    old = suite.folder / "Favorites/old.url"
    old.write_text("URL=old")
    for answer, content in (("No", "URL=old"), ("Yes", "/untitled")):
        browser.click("ADD")
        # A page without a title proposes its host, which typing replaces.
        assert window(title("Add Favorite")).find("InputBox").text == "127.0.0.1"
        type_text("OLD\n")
        message_box("Replace it?").click(answer)
        until(lambda: not window_ids(title("Add Favorite")))
        assert content in old.read_text()

    (suite.folder / "Favorites/taken.url/inside").mkdir(parents=True)
    browser.click("ADD")
    window(title("Add Favorite"))
    type_text("taken\n")
    message_box("The favorite could not be saved.").click("OK")
    assert window(title("Add Favorite")).find("InputBox").text == "taken"


def test_a_double_click_on_a_folder_of_the_favourite_dialog_enters_it_once(suite, site):
    (suite.folder / "Favorites/Travel/Rome").mkdir(parents=True)
    browser = Browser(suite, site)
    browser.open("/kept", title="Forum")
    for folder, shown in (("TRAVEL", ["..", "ROME"]), ("ROME", [".."])):
        browser.click("ADD")
        dialog = window(title("Add Favorite"))
        if folder == "ROME":
            dialog.find("FileBox").row("TRAVEL").click()
            until(lambda: dialog.find("FileBox").rows() == ["..", "ROME"])
        dialog.find("FileBox").row(folder).click(times=2)
        until(lambda: dialog.find("FileBox").rows() == shown, f"the inside of {folder}")
        press("Return")
        until(lambda: not window_ids(title("Add Favorite")))
    assert sorted(str(path.relative_to(suite.folder)) for path in suite.scratch.rglob("*.url")) == [
        "Favorites/Travel/Forum.url",
        "Favorites/Travel/Rome/Forum.url",
    ]
    # The side panel's list of favourites too.
    browser.click("LINKS")
    links = browser.main.find("LiHi")
    links.row("[TRAVEL]").click(times=2)
    until(lambda: links.rows() == ["[..]", "[ROME]", "FORUM"], "the inside of Travel")


def test_downloads_printing_logins_and_bad_certificates(suite, site):
    suite.set_skin("Browser.skn", "DEFAULT", LiHi="1,2,3")
    (suite.home / "Downloads").mkdir()
    browser = Browser(suite, site)
    area = browser.page.rect
    browser.click("HISTORY")
    browser.main.find("LiHi")
    assert browser.page.rect == area
    browser.click("HISTORY")

    def download(path, name):
        browser.open("/offer", link=path)
        browser.follow_link()
        assert window("Save As").find("File name:", "text").text == "data.bin"
        press("ctrl+a")
        type_text(f"{suite.scratch / name}\n")

    # A name from the server makes no hidden file in the home folder with one Return.
    browser.open("/offer", link="/file?name=.xsessionrc")
    browser.follow_link()
    assert window("Save As").find("File name:", "text").text == "xsessionrc"
    press("Return")
    until(lambda: (suite.home / "Downloads/xsessionrc").read_bytes() == DOWNLOAD)
    assert not list(suite.home.glob(".xs*"))

    download("/file", "saved.bin")
    until(lambda: (suite.scratch / "saved.bin").read_bytes() == DOWNLOAD)
    download("/broken", "cut.bin")
    message_box("cut.bin could not be downloaded").click("OK")
    assert not list(suite.scratch.glob("cut*"))

    # Without a print queue the file is offered in the documents folder, and the box tells where it went.
    (suite.home / "Documents").mkdir()
    for name, folder in (("print.pdf", suite.home / "Documents"), ("page.pdf", suite.scratch)):
        browser.click("PRINT")
        file = window("Print").find(role="text")
        assert file.text == f"{suite.home}/Documents/print.pdf"
        if folder == suite.scratch:
            file.fill(f"{folder / name}")
        press("Return")
        message_box(f"The printout was saved as {folder / name}").click("OK")
        assert (folder / name).read_bytes().startswith(b"%PDF")

    browser.enter(site.address("/private"))
    message_box("user name")
    type_text("ann\n")
    message_box("your password")
    site.loads("/private", lambda: type_text("secret\n"))
    assert site.headers_of("/private")[-1]["Authorization"] == "Basic YW5uOnNlY3JldA=="

    with Site(suite.scratch / "certificate.pem") as impostor:
        browser.enter(impostor.address("/").replace("//", "//ann:secret@"))
        until(lambda: not browser.shows_a_page() and browser.tabs() == "S.........", "the error page")
        assert not impostor.requests
    assert "secret" not in (suite.folder / "history.ini").read_text()
    browser.quit()


def test_the_viewer_opens_the_named_folder_and_its_overview_links_work(suite, site):
    documents = suite.folder / "Kartevo"
    shutil.rmtree(documents)
    for name, colour in (("My Cars", "red"), ("Café #1 я", "blue")):
        (documents / name).mkdir(parents=True)
        link = f"<a href={site.address('/out')} target=_blank style='display:block;height:90vh'></a>"
        (documents / name / "index.htm").write_text(f"<body bgcolor={colour}>{link}")
    suite.set_setting("Browser", "Search", site.address("/search?q="))
    viewer = suite.start("daverize-kartevo", "my", "cars")
    main = window(title("Kartevo"))
    x, y, width, _ = main.find("Page").rect

    def shows(*colour):
        until(lambda: pixel(x + 20, y + 400) == colour, f"a page in {colour}")

    shows(255, 0, 0)
    (documents / "My Cars/index.htm").write_text("<body bgcolor=yellow>")
    main.click("RELOAD")
    shows(255, 255, 0)
    main.click("INDEX")
    shows(0, 0, 0)
    click_at(x + width // 2 - 100, y + 100)
    shows(0, 0, 255)
    site.loads("/out", lambda: click_at(x + 20, y + 400))
    main.find(role="combo box").click()
    site.loads("/search", lambda: type_text("two words\n"))
    assert site.headers_of("/search?q=two+words") and not (suite.folder / "history.ini").exists()
    main.click("QUIT")
    viewer.ends()


def test_the_viewer_shrinks_the_overview_to_show_five_pictures_in_a_row_without_a_scroll_bar(suite):
    suite.use_desktop_area()
    suite.start("daverize-kartevo")
    main = window(title("Kartevo"))
    x, y, width, height = main.find("Page").rect
    main.click("INDEX")
    until(lambda: pixel(x + 8, y + height - 8) == (0, 0, 0), "the overview without a scroll bar")
    picture = pixel(x + width // 2, y + 100)
    assert picture != (0, 0, 0)
    # The fifth picture ends before the page does.
    until(lambda: pixel(x + width - 6, y + 100) == (0, 0, 0) and pixel(x + width - 40, y + 100) == picture)


def test_the_font_that_the_overview_names_is_the_themes():
    fonts = {"FONTCONFIG_FILE": str(BUILD / "lib/daverize/fonts.conf")}
    assert run("fc-match", "-f", "%{family}", "Haettenschweiler", env={**os.environ, **fonts}).startswith("Inter")
