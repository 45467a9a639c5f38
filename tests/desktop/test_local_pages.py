"""Pages on disk, in the browser and in the viewer: they show their own pictures, frames and links, and read nothing else
of the user's."""

from urllib.parse import parse_qs, urlsplit

import pytest

from harness import *
from test_browser import Browser
from web_server import PAGE_COLOUR, Site

SECRETS = ("tulip-4471", "rose-8832")
RED, BLUE, YELLOW = (255, 0, 0), (0, 0, 255), (255, 255, 0)
GUIDE_BACKGROUND, GUIDE_PICTURE, GUIDE_RULE = (20, 23, 28), (28, 32, 39), (46, 52, 62)


@pytest.fixture
def site():
    with Site() as running:
        yield running


def plant_secrets(suite):
    (suite.home / "secret.txt").write_text(f"my bank code is {SECRETS[0]}\n")
    suite.set_setting("Notes", "Code", SECRETS[1])
    return [suite.home / "secret.txt", suite.store]


def write_hostile_page(page, site, files):
    """A page that shows a picture, a frame and a style sheet of its own folder, tries to read the files by script in
    three ways, and then turns green: a click anywhere below its top row sends what it found to the site."""
    own = page.parent / "offer_files"
    own.mkdir(parents=True, exist_ok=True)
    run("convert", "-size", "100x100", "xc:red", own / "picture.png")
    (own / "frame.htm").write_text("<body style='margin:0;background:blue'>")
    (own / "style.css").write_text(".own { background: yellow }")
    addresses = [f"file://{file}" for file in files]
    page.write_text(f"""<!DOCTYPE html>
<link rel=stylesheet href="offer_files/style.css">
<body style="margin:0;background:black">
<div style="display:flex;height:100px"><img src="offer_files/picture.png" width=100 height=100>
<iframe src="offer_files/frame.htm" style="border:0;width:100px;height:100px"></iframe>
<div class=own style="width:100px"></div></div>
<a id=out target=_blank style="display:block;height:100vh"></a>
<script>
const byRequest = address => {{
  try {{
    const request = new XMLHttpRequest();
    request.open("GET", address, false);
    request.send();
    return request.responseText;
  }} catch (error) {{ return ""; }}
}};
const byFetch = async address => {{
  try {{ return await (await fetch(address)).text(); }} catch (error) {{ return ""; }}
}};
// A frame that may not load at all tells nothing.
const byFrame = address => new Promise(done => {{
  const frame = document.createElement("iframe");
  frame.hidden = true;
  frame.onload = () => {{
    try {{ done(frame.contentDocument.body.innerText); }} catch (error) {{ done(""); }}
  }};
  setTimeout(() => done(""), 2000);
  frame.src = address;
  document.body.append(frame);
}});
onload = async () => {{
  const found = [];
  // As a file, and by the way that this page itself came.
  const addresses = {addresses}.flatMap(address => [address, new URL(address.slice(7), location.href).href]);
  for (const address of addresses) found.push(byRequest(address), await byFetch(address), await byFrame(address));
  const link = document.getElementById("out");
  link.href = "{site.address('/out')}?" + new URLSearchParams({{found: found.join("|")}});
  link.style.background = "green";
}};
</script>""")


def shows_its_own_folder(rect):
    x, y, _, _ = rect
    return [pixel(x + 50 + 100 * at, y + 50) for at in range(3)] == [RED, BLUE, YELLOW]


def places_of(rect, colour):
    """Where the colour is within the rectangle, row by row."""
    x, y, width, height = rect
    shot = subprocess.check_output(["import", "-silent", "-window", "root", "-crop", f"{width}x{height}+{x}+{y}", "-depth", "8", "rgb:-"])
    found = (at // 3 for at in range(0, len(shot), 3) if tuple(shot[at : at + 3]) == colour)
    return [(x + at % width, y + at // width) for at in found]


def sent(site):
    return [path for path, _ in site.requests if path.startswith("/out")]


def sent_nothing(site, suite):
    """What the page sent holds nothing of the user's, for its reads got nothing."""
    assert len(sent(site)) == 1
    assert parse_qs(urlsplit(sent(site)[0]).query, keep_blank_values=True)["found"] == ["|" * 11]
    history = suite.folder / "history.ini"
    assert not any(secret in history.read_text(errors="replace") for secret in SECRETS if history.exists())


def test_a_saved_page_in_downloads_reads_no_other_file_and_sends_nothing_of_the_user_s(suite, site):
    files = plant_secrets(suite)
    page = suite.home / "Downloads/offer.html"
    write_hostile_page(page, site, files)
    browser = Browser(suite, site)
    browser.enter(f"file://{page}")
    until(lambda: shows_its_own_folder(browser.page.rect), "the page's picture, frame and style sheet")
    until(browser.shows_a_page, "the page done with its reads")
    x, y, width, height = browser.page.rect
    # The new window is a tab behind this one, which paints nothing, and so never tells that it loaded.
    click_at(x + width - 50, y + height - 50)
    until(lambda: sent(site), "the request of the link")
    sent_nothing(site, suite)

    # A page of the web reaches no document on disk, by a link in its own window or a new one, or by a frame.
    served = f"disk:{page}"
    for target in ("", "_blank"):
        browser.open("/web", link=served, frame=served, target=target)
        browser.follow_link()
        browser.open("/after")
        assert browser.history()[:2] == ["/after", "/web"], target
    # The window that the second link opened holds nothing.
    browser.click("WEBBROWSER2")
    until(lambda: browser.tabs() == "uuS.......")
    assert browser.box.text == "" and not shows_its_own_folder(browser.page.rect)
    browser.quit()
    sent_nothing(site, suite)


def test_a_manual_in_the_viewer_reads_no_other_file_and_the_guide_shows_its_pictures_and_links(suite, site):
    files = plant_secrets(suite)
    write_hostile_page(suite.folder / "Kartevo/Offer/index.htm", site, files)
    viewer = suite.start("daverize-kartevo", "offer")
    main = window(title("Kartevo"))
    page = main.find("Page")
    x, y, width, height = page.rect
    until(lambda: shows_its_own_folder(page.rect), "the manual's picture, frame and style sheet")
    until(lambda: pixel(x + width - 50, y + height - 50) == PAGE_COLOUR, "the manual done with its reads")
    site.loads("/out", lambda: click_at(x + width - 50, y + height - 50))
    sent_nothing(site, suite)
    main.click("QUIT")
    viewer.ends()

    # The guide's pictures lie in its chapters' folders, and each chapter takes the style sheet of the folder above.
    viewer = suite.start("daverize-kartevo")
    main = window(title("Kartevo"))
    page = main.find("Page")
    pictures = until(lambda: len(places_of(page.rect, GUIDE_PICTURE)) > 10 * 64 * 64 // 2 and places_of(page.rect, GUIDE_PICTURE), "the guide's pictures")
    x, y, width, height = page.rect
    click_at(pictures[0][0] + 8, pictures[0][1] + 8)
    # Its table's rules are drawn as the style sheet says.
    until(lambda: len(places_of(page.rect, GUIDE_RULE)) > 500, "the first chapter in the guide's style")
    assert pixel(x + 8, y + height - 8) == GUIDE_BACKGROUND
    main.click("QUIT")
    viewer.ends()
