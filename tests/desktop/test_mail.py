"""The organiser's e-mail, with real clicks and real servers."""

import base64
import email
import email.policy
import http.server
import random
import threading
from email.message import EmailMessage

import pytest

from mail_servers import *

SENDER = '"Ann Smith" <ann@example.org>'
TAVLO = title("Tavlo")
UNSAVED = "What you typed is not saved yet. Save it?"


@pytest.fixture(scope="module")
def running_servers():
    with MailServers() as servers:
        yield servers


@pytest.fixture
def servers(running_servers, suite):
    running_servers.reset()
    # A server that a test started anew has ended with that test.
    if running_servers.pop3.poll() is not None:
        running_servers.start_pop3()
    suite.use_desktop_area()
    suite.env["SSL_CERT_FILE"] = str(running_servers.certificate)
    return running_servers


class Mail:
    def __init__(self, suite):
        self.suite = suite
        self.program = suite.start("daverize-tavlo")
        self.overview = window(title("Tavlo")).find("overview")
        self.open("Inbox")

    main = property(lambda self: window(title("Tavlo")))

    def command(self, word):
        """Unlike a click, a voice request waits for the command before it to end."""
        self.suite.set_setting("Voice", "Tavlo", word)

    def dialog(self, word, caption):
        self.main.click(word)
        return window(title(caption))

    def close(self, dialog, word="OK"):
        caption = dialog.name
        dialog.click(word)
        until(lambda: not window_ids(caption), f"{caption} closing")

    def click_until(self, target, condition):
        """A click is dropped while the command before it is ending."""
        until(lambda: target().click() or condition(), "the click being taken")

    def open(self, folder):
        shown = lambda: [label.node.description for label in self.main.all("folder")] == [folder]
        self.click_until(lambda: self.overview.row(folder), shown)

    def read(self, subject):
        page = self.suite.folder / "Email/tmp.html"
        page.unlink(missing_ok=True)
        self.click_until(lambda: self.main.find("messages").row(subject), page.exists)
        self.main.find("EMAILREPLY")

    def save_attachment(self, name, path=None):
        """Without a path, the Save As box is left open as it was proposed."""
        row = self.main.find("attachments").row(name)

        def is_taken():
            row.click(times=2)
            with contextlib.suppress(AssertionError):
                return until(lambda: window_ids("Save As"), timeout=5)

        until(is_taken, "the double click being taken")
        if not path:
            return window("Save As")
        choose_file("Save As", path)

    def exchange(self, last, times=1):
        dialog = self.dialog("EMAILSENDRECEIVE", "Email Send/Receive")
        status = dialog.find("status")
        try:
            until(lambda: sum(last in line for line in status.rows()) >= times, f"the line {last}")
        except AssertionError as failure:
            raise AssertionError(f"{failure}, after {status.rows()[-5:]}") from None
        lines = status.rows()
        self.close(dialog)
        return lines

    def composer(self, word):
        composer = self.dialog(word, "Email")
        until(lambda: composer.find("emailbut1").has("enabled"), "the editor being ready")
        return composer

    def queue(self, subject, to="ann@example.org", sender=SENDER):
        query(self.suite, 1, "index", "INSERT INTO [Index] (Subject, [From], [To]) VALUES (?, ?, ?)", [(subject, sender, to)])


def choose_file(caption, path):
    dialog = window(caption)
    dialog.find("File name:", "text").fill(f"{path}\n")
    until(lambda: not window_ids(caption), "the file dialog closing")


def answer_prompt(part, text):
    message_box(part)
    type_text(text + "\n")


def parsed(envelope):
    return email.message_from_bytes(envelope.original_content, policy=email.policy.default)


def files_of(message):
    return {part.get_filename(): part.get_payload(decode=True) for part in message.iter_attachments()}


def test_a_message_goes_all_the_way_round(suite, servers):
    files = {"plan één.bin": bytes(range(256)) * 300, "empty.txt": b"", "lines.txt": b"a\nb\r\n.\r\n"}
    for number, (name, data) in enumerate(files.items()):
        (suite.home / name).write_bytes(data)
    write_data(suite, "Addressbook/0.dat", "Jones, Bob" + "\r\n" * 14 + "bob@example.net\r\n")
    mail = Mail(suite)
    mail.main.click("EMAILNEW")
    message_box("No Accounts configured, cannot send email!").click("OK")
    mail.main.click("EMAILSENDRECEIVE")
    message_box("No Accounts configured, cannot send or receive email!").click("OK")

    accounts = mail.dialog("EMAILACCOUNTS", "EmailAccounts")
    accounts.click("EMAILACCOUNTNEW")
    answer_prompt("Enter Name for account", "Home")
    accounts = window(title("EmailAccounts"))
    boxes = dict(name="Ann Smith", email="ann@example.org", user=USER, pop3=f"localhost:{servers.pop3_port}", smtp=f"localhost:{servers.smtp_port}")
    for word, text in {**boxes, "pass": PASSWORD}.items():
        accounts.find("emailtext" + word).fill(text)
    accounts.click("emailhostauto")
    mail.close(accounts)
    account_file = suite.folder / "Email/accounts.ini"
    assert read_ini(account_file, "Email", "0") == codes(servers.account())
    assert (account_file.stat().st_mode & 0o777, account_file.parent.stat().st_mode & 0o777) == (0o600, 0o700)

    composer = mail.composer("EMAILNEW")
    type_text("Hello ")
    composer.click("emailbut1")
    type_text("bold\nworld")
    composer.click("OK")
    message_box("TO field is empty, cannot send email!").click("OK")
    composer = window(title("Email"))
    composer.find("emailtextto").fill("ann@example.org; cy@example.org")
    composer.find("emailtextsubject").fill("Plans")
    composer.click("EMAILBCC")
    picker = window(title("To"))
    picker.find("list").row('"Jones, Bob" <bob@example.net>').click()
    mail.close(picker)
    for name in files:
        window(title("Email")).click("emailbut16")
        until(lambda: window("Open").find("File name:", "text").fill(str(suite.home / name)) or window("Open").find("File name:", "text").text.endswith(name))
        press("Return")
    (suite.home / "lines.txt").rename(suite.home / "away")
    window(title("Email")).click("OK")
    message_box("could not be put into the Outbox").click("OK")
    assert not subjects(suite, 1)
    (suite.home / "away").rename(suite.home / "lines.txt")
    mail.close(window(title("Email")))

    assert mail.exchange("Outbox: Done") == [
        "DS1: Logged in to UFCA-HOME", "DS1: Exchanging mail with the server", "DS1: No messages are waiting", "DS1: Done",
        "Outbox: Exchanging mail with the server", "Outbox: End of message (1)", "Outbox: Done",
    ]
    sent = parsed(servers.envelopes[0])
    assert servers.envelopes[0].rcpt_tos == ["ann@example.org", "cy@example.org", "bob@example.net"]
    assert b"bob@" not in servers.envelopes[0].original_content and sent["Date"].datetime and sent["Message-ID"]
    assert not any(part.defects for part in sent.walk()) and files_of(sent) == files
    assert sent.get_body(["plain"]).get_content().split() == ["Hello", "bold", "world"]
    assert re.search("<b>(<[^>]*>)*bold", sent.get_body(["html"]).get_content())
    assert (subjects(suite, 1), subjects(suite, 2)) == ([], ["Plans"])

    assert "DS1: Received a new message (1)" in mail.exchange("DS1: Done")
    assert len(mail.exchange("DS1: Done")) == 3 and subjects(suite, 0) == ["Plans"]
    assert "TLS" in (servers.folder / "log").read_text()

    mail.read("Plans")
    for number, (name, data) in enumerate(files.items()):
        saved = suite.home / f"saved{number}"
        mail.save_attachment(name[:12], saved)
        until(lambda: saved.read_bytes() == data, f"{name} being saved")
    assert query(suite, 0, "index", "SELECT Readed, Attachments FROM [Index]") == [(1, 3)]

    for word in ("EMAILREPLY", "EMAILFORWARD"):
        composer = mail.composer(word)
        assert (composer.find("emailtextto").text, composer.find("emailtextsubject").text) == (SENDER, "Re: Plans")
        type_text("Agreed")
        mail.close(composer)
    mail.exchange("Outbox: Done", times=2)
    reply, forward = map(parsed, servers.envelopes[1:])
    assert re.match(r"Agreed\s+---- Original message ----\s+From: " + SENDER + ".*Hello bold", reply.get_body(["plain"]).get_content(), re.S)
    assert (files_of(reply), files_of(forward)) == ({}, files)
    assert not list((suite.folder / "EmailTemp").iterdir())

    mail.read("Plans")
    mail.main.click("EMAILSOURCE")
    until(lambda: "X-Mailer: QORIN Daverize TAVLO v2.0" in mail.main.find("Message text").text)
    mail.main.click("EMAILPRINT")
    message_box("Print page?").click("Yes")
    # Without a print queue the file is offered in the documents folder, else at home, and the box tells where it went.
    printing = window("Print")
    assert printing.find("Output file:", "text").text == f"{suite.home}/print.pdf"
    printing.find("Output file:", "text").fill(f"{suite.home}/mail.pdf\n")
    message_box(f"The printout was saved as {suite.home}/mail.pdf").click("OK")
    assert (suite.home / "mail.pdf").read_bytes().rstrip().endswith(b"%%EOF")

    mail.command("EMAILDELETE")
    message_box("Are you sure to delete 1 Message(s)?").click("Yes")
    mail.open("Deleted")
    assert (subjects(suite, 0), subjects(suite, 3)) == ([], ["Plans"])
    mail.read("Plans")
    mail.command("EMAILDELETE")
    # From Deleted a message goes for good, and the question says so; Return keeps it.
    message_box("Are you sure to delete 1 Message(s) for good? They cannot be brought back.")
    press("Return")
    window(title("Tavlo"))
    assert subjects(suite, 3) == ["Plans"]
    mail.command("EMAILDELETE")
    message_box("Are you sure to delete 1 Message(s) for good?").click("Yes")
    until(lambda: not query(suite, 3, "attachments", "SELECT ID FROM Attachments"))
    mail.command("QUIT")
    mail.program.ends()


def test_the_picker_gives_the_whole_name_and_it_goes_out_in_to_as_mail_writes_it(suite, servers):
    """The address book's name box holds the surname; the first name is in the box after it."""
    write_data(suite, "Addressbook/0.dat", "Groß\r\nJürgen" + "\r\n" * 13 + "jurgen@example.net\r\n")
    write_data(suite, "Addressbook/1.dat", "Jones, Bob" + "\r\n" * 14 + "bob@example.net\r\n")
    write_accounts(suite, servers.account())
    mail = Mail(suite)
    composer = mail.composer("EMAILNEW")
    composer.find("emailtextsubject").fill("Whole names")
    for listed in ('"Jürgen Groß" <jurgen@example.net>', '"Jones, Bob" <bob@example.net>'):
        window(title("Email")).click("EMAILTO")
        picker = window(title("To"))
        assert picker.find("list").rows() == ['"Jürgen Groß" <jurgen@example.net>', '"Jones, Bob" <bob@example.net>']
        picker.find("list").row(listed).click()
        mail.close(picker)
    composer = window(title("Email"))
    assert composer.find("emailtextto").text == '"Jürgen Groß" <jurgen@example.net>, "Jones, Bob" <bob@example.net>'
    mail.close(composer)
    mail.exchange("Outbox: Done")

    source = servers.envelopes[0].original_content
    to = re.search(rb"^To: ((?:[^\r\n]|\r\n[ \t])*)", source, re.M)[1]
    assert to.isascii() and b"=?" in to and b'"Jones, Bob"' in to, to
    addresses = [(address.display_name, address.addr_spec) for address in parsed(servers.envelopes[0])["To"].addresses]
    assert addresses == [("Jürgen Groß", "jurgen@example.net"), ("Jones, Bob", "bob@example.net")]


def test_user_folders_are_told_from_fixed_ones_whatever_their_names(suite, servers):
    write_accounts(suite, servers.account(delete=True))
    for number in range(3):
        servers.deliver(plain_message(number))
    mail = Mail(suite)
    mail.exchange("DS1: Done")
    assert not servers.waiting()
    folders = mail.dialog("EMAILCONFIG", "EmailConfig")
    for name in ("2024", "../out", "Inbox"):
        window(title("EmailConfig")).click("EMAILCONFIGNEW")
        answer_prompt("Enter Name for new Folder", name)
        if "/" in name:
            message_box('"../out" cannot be the name of a mail folder').click("OK")
    until(lambda: folders.find("folders").rows() == ["2024", "Inbox"])
    folders.find("folders").row("2024").click()
    folders.click("EMAILCONFIGRENAME")
    answer_prompt("Enter Name for new Folder", "Inbox")
    message_box("The folder keeps its name.").click("OK")
    assert window(title("EmailConfig")).find("folders").rows() == ["2024", "Inbox"]
    mail.close(window(title("EmailConfig")))

    for subject, target in (("Note 0", "Inbox"), ("Note 1", "2024")):
        mail.read(subject)
        chooser = mail.dialog("EMAILMOVE", "Move")
        assert chooser.find("folders").rows() == ["Outbox", "Sent", "2024", "Deleted", "Inbox"]
        chooser.find("folders").row(target).click()
        mail.close(chooser)
        until(lambda: subjects(suite, target) == [subject])
    mail.open("2024")
    mail.read("Note 1")

    folders = mail.dialog("EMAILCONFIG", "EmailConfig")
    folders.find("folders").row("2024").click()
    folders.click("EMAILCONFIGRENAME")
    answer_prompt("Enter Name for new Folder", "Old")
    folders.find("folders").row("Old").click()
    assert window(title("Tavlo"), active=False).find("folder").node.description == "Old"
    folders.click("EMAILCONFIGDELETE")
    message_box("with all messages inside?").click("Yes")
    mail.close(window(title("EmailConfig")))
    mail.read("Note 2")
    assert not (suite.folder / "Email/Old").exists() and not (suite.folder / "out").exists()


@pytest.mark.parametrize("host, trusted, advice", [
    ("localhost", False, "have this computer trust that authority"),
    ("127.0.0.1", True, "write the server's name in the account as the certificate gives it"),
], ids=["untrusted", "wrong name"])
def test_a_bad_certificate_gets_no_password(suite, servers, host, trusted, advice):
    if not trusted:
        del suite.env["SSL_CERT_FILE"]
    write_accounts(suite, servers.account(host))
    mail = Mail(suite)
    mail.queue("Stays")
    lines = mail.exchange("End of message")
    assert lines[0].startswith("DS1: AsyncError: The server's certificate cannot be trusted (") and lines[0].endswith("( 103)"), lines
    assert lines[2].startswith("Outbox: Error 60 - The server's certificate cannot be trusted ("), lines
    assert advice in lines[0] and advice in lines[2]
    assert (servers.pop3_logins(), servers.smtp_logins, subjects(suite, 1)) == (0, [], ["Stays"])


NOT_OFFERED = "The server offers no encryption, so the password was not sent: ask the provider"
TAKEN_BACK = "The server did not start the encryption that it offered ({}), so the password was not sent: try again"


# Someone on the way who strips the request for TLS answers it with anything at all.
@pytest.mark.parametrize("capabilities, extensions, pop3_why, smtp_why", [
    (b"+OK\r\nUSER\r\nSASL PLAIN\r\n.", b"250-x\r\n250 AUTH PLAIN LOGIN", NOT_OFFERED, NOT_OFFERED),
    (b"-ERR", b"500 What?", NOT_OFFERED, NOT_OFFERED),
    (b"+OK\r\nSTLS\r\n.", b"250-x\r\n250 STARTTLS", TAKEN_BACK.format("-ERR"), TAKEN_BACK.format("250 ok")),
], ids=["not offered", "hidden", "taken back"])
def test_no_password_goes_where_nothing_is_encrypted(suite, capabilities, extensions, pop3_why, smtp_why):
    # The greeting invites APOP, from whose answer the password follows by trying words.
    pop3 = Spy(b"+OK ready <1896.697170952@x>", {b"": b"+OK", b"CAPA": capabilities, b"STLS": b"-ERR", b"STAT": b"+OK 0 0"})
    smtp = Spy(b"220 x", {b"": b"250 ok", b"EHLO": extensions, b"HELO": b"250 x", b"QUIT": b"221 bye"})
    suite.use_desktop_area()
    write_accounts(suite, f"* Home|127.0.0.1:{pop3.port}|{USER}|{PASSWORD}|0|1|127.0.0.1:{smtp.port}|ann@example.org|Ann Smith|")
    mail = Mail(suite)
    mail.queue("Stays")
    lines = mail.exchange("Outbox: End of message (1)")
    assert lines[0].startswith("DS1: AsyncError: " + pop3_why) and lines[0].endswith("( 71)"), lines
    assert lines[2].startswith("Outbox: Error 71 - " + smtp_why) and lines[3:] == ["Outbox: End of message (1)"], lines
    heard = b"".join(pop3.heard + smtp.heard)
    secrets = [PASSWORD.encode(), base64.b64encode(f"\0{USER}\0{PASSWORD}".encode()), base64.b64encode(PASSWORD.encode())]
    assert not re.search(rb"^(USER|PASS|APOP|AUTH)", heard, re.M | re.I) and not any(secret in heard for secret in secrets), heard
    assert query(suite, 1, "index", "SELECT Subject, Readed FROM [Index]") == [("Stays", 0)]
    for server in (pop3, smtp):
        server.shutdown()


def test_ports_995_and_465_speak_tls_from_the_first_byte(suite, servers):
    if not servers.tls_host:
        pytest.skip("only root can serve these ports")
    write_accounts(suite, servers.account(servers.tls_host, pop3_port=995).replace(f":{servers.smtp_port}|", ":465|"))
    servers.deliver(plain_message(1))
    mail = Mail(suite)
    mail.queue("Goes")
    mail.exchange("Outbox: Done")
    assert (subjects(suite, 0), subjects(suite, 2)) == (["Note 1"], ["Goes"])


@pytest.mark.parametrize("victim", ["organiser", "server"])
def test_a_fetch_that_is_killed_again_and_again_loses_nothing(suite, servers, victim):
    count = 300
    write_accounts(suite, servers.account(delete=True))
    for number in range(count):
        servers.deliver(plain_message(number, 100_000))
    inbox = suite.folder / "Email/0"
    moments = [servers.pop3_logins, (inbox / "data.mdb-journal").exists, (inbox.parent / "incomming.ini").exists, lambda: len(servers.waiting()) < count]
    for moment in moments:
        mail = Mail(suite)
        mail.command("EMAILSENDRECEIVE")
        deadline = time.monotonic() + 40
        while not moment() and servers.waiting() and time.monotonic() < deadline:
            pass
        if victim == "server":
            servers.kill_pop3()
            servers.start_pop3()
        mail.program.kill()
        until(lambda: not window_ids(title("Tavlo")))
    mail = Mail(suite)
    mail.exchange("DS1: Done")
    assert set(subjects(suite, 0)) == {f"Note {number}" for number in range(count)} and not servers.waiting()
    assert query(suite, 0, "data", "SELECT count(*), min(length(Text)) FROM Message") == [(len(subjects(suite, 0)), 100_000)]


def test_hostile_mail_runs_nothing_and_reads_nothing(suite, servers):
    asked = []

    class Spy(http.server.BaseHTTPRequestHandler):
        def do_GET(self):
            asked.append(self.path)
            self.send_error(404)

    spy = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Spy)
    threading.Thread(target=spy.serve_forever, daemon=True).start()
    web = f"http://127.0.0.1:{spy.server_port}"
    local = suite.home / "local.html"
    local.write_text(f'<img src="{web}/local-frame">')
    (suite.home / "local.css").write_text(f"body {{ background: url({web}/local-style) }}")
    run("convert", "-size", "8x8", "xc:red", suite.home / "local.png")
    opened = suite.home / "opened"
    opener = suite.home / "xdg-open"
    opener.write_text(f'#!/bin/sh\necho "$1" >> {opened}\n')
    opener.chmod(0o755)
    suite.env["PATH"] = f"{suite.home}:{suite.env['PATH']}"

    hostile = EmailMessage()
    hostile["From"], hostile["Subject"] = "eve@example.net", "Hostile"
    block = "display:block;height:40px"
    hostile.set_content(f"""<body style="margin:0"><a style="{block}" href="file://{local}">a</a><a style="{block}" href="{web}/link">b</a>
        <img src="file://{suite.home}/local.png" style="{block};width:100%"><link rel=stylesheet href="file://{suite.home}/local.css">
        <script>new Image().src = "{web}/script"</script><img src=x: onerror="this.src = '{web}/handler'" name=execCommand><img name=body>
        <iframe src="file://{local}"></iframe><iframe src="{web}/frame"></iframe><object data="file://{local}"></object>
        <meta http-equiv=refresh content="0;url={web}/refresh"><img src="{web}/last">""", subtype="html")
    hostile.add_attachment(b"x", "application", "octet-stream", filename="../../escaped")
    hostile.add_attachment(b"login", "application", "octet-stream", filename=".bash_login")
    hostile.add_attachment(b"echo", "application", "octet-stream", filename="invoice\u202efdp.sh")
    servers.deliver(hostile.as_bytes().replace(b"Hostile", b"=?utf-8?q?Hostile=0D=0ABcc:_eve@example.net?="))
    deep = "".join(f"Content-Type: multipart/mixed; boundary=b{level}x\r\n\r\n--b{level}x\r\n" for level in range(3000))
    servers.deliver(f"""From: "<img src='{web}/from'>" <eve@example.net>\r\nSubject: Deep\r\n{deep}Content-Type: text/html\r
\r\n<script>new Image().src = "{web}/deep"</script>deep words\r\n""".encode())
    servers.deliver(f"""From: =?utf-8?q?Eve=0D=0ABcc=3A_mallory=40example.net?= <eve@example.net>\r\nSubject: Broken\r
Content-Type: multipart/mixed; boundary=z\r\n\r\n--z\r\nContent-Type: text/html\r\n\r\n<iframe src="file://{local}"></iframe>\r
<img src=x: onerror="this.src = '{web}/broken'">\r\n--z\r\nContent-Type: application/octet-stream; name*=utf-8''..%5C..%5Cevil\r
Content-Transfer-Encoding: base64\r\n\r\n!!not=base64\r\n""".encode())
    write_accounts(suite, servers.account())
    mail = Mail(suite)
    assert "DS1: Received a new message (3)" in mail.exchange("DS1: Done")
    mail.read("Hostile")
    until(lambda: "/last" in asked, "the page loading")
    left, top, *_ = mail.main.find("message").rect
    until(lambda: click_at(left + 60, top + 20) or click_at(left + 60, top + 60) or opened.read_text(), "the link opening")
    assert set(opened.read_text().split()) == {f"{web}/link"} and pixel(left + 200, top + 100) != (255, 0, 0)
    (suite.home / "Downloads").mkdir()
    # Listed and forwarded under the sender's name, but proposed for saving as no hidden file.
    assert mail.save_attachment(".bash_login").find("File name:", "text").text == "bash_login"
    press("Return")
    until(lambda: (suite.home / "Downloads/bash_login").read_bytes() == b"login", "the attachment saved in Downloads")
    assert not (suite.home / ".bash_login").exists()
    assert mail.save_attachment("invoice").find("File name:", "text").text == "invoice fdp.sh"
    press("Escape")
    until(lambda: not window_ids("Save As"), "the Save As box closing")

    for word in ("EMAILFORWARD", "EMAILREPLY"):
        loads = asked.count("/last")
        composer = mail.composer(word)
        until(lambda: asked.count("/last") > loads, "the page loading in the editor")
        type_text("Look")
        mail.close(composer)
    for subject in ("Deep", "Broken"):
        mail.read(subject)
        for word in ("EMAILFORWARD", "EMAILREPLY"):
            mail.close(mail.composer(word))
    mail.exchange("Outbox: Done", times=6)
    spy.shutdown()
    sent = [parsed(envelope) for envelope in servers.envelopes]
    assert set(asked) == {"/last"} and mail.program.poll() is None
    assert [message["Subject"] for message in sent] == ["Re: Hostile  Bcc: eve@example.net"] * 2 + ["Re: Deep"] * 2 + ["Re: Broken"] * 2
    assert all(message.get_body(["plain"]).get_content().startswith("Look") for message in sent[:2])
    assert {recipient for envelope in servers.envelopes for recipient in envelope.rcpt_tos} == {"eve@example.net"}
    assert [message["Bcc"] for message in sent] == [None] * 6
    assert [files_of(message) for message in sent[::2]] == [{"escaped": b"x", ".bash_login": b"login", "invoice fdp.sh": b"echo"}, {}, {"evil": b"\x9e\x8b"}]
    assert not [file for name in ("escaped", "evil") for file in suite.scratch.rglob(name)]


def test_a_mail_link_is_handed_on_as_an_address_and_runs_no_program_of_its_name(suite, servers):
    opened = suite.home / "opened"
    folder = suite.home / "bin"
    folder.mkdir()
    for name in ("xdg-open", "mailto:evilprog", "evilprog"):
        (folder / name).write_text(f'#!/bin/sh\necho "{name} $1" >> {opened}\n')
        (folder / name).chmod(0o755)
    suite.env["PATH"] = f"{folder}:{suite.env['PATH']}"
    link = EmailMessage()
    link["From"], link["Subject"] = "eve@example.net", "Link"
    link.set_content('<body style="margin:0"><a style="display:block;height:80px" href="mailto:evilprog">write</a>', subtype="html")
    servers.deliver(link.as_bytes())
    write_accounts(suite, servers.account())
    mail = Mail(suite)
    assert "DS1: Received a new message (1)" in mail.exchange("DS1: Done")
    mail.read("Link")
    left, top, *_ = mail.main.find("message").rect
    until(lambda: click_at(left + 60, top + 30) or opened.exists(), "the link opening")
    mail.main.find("EMAILREPLY")
    assert set(opened.read_text().splitlines()) == {"xdg-open mailto:evilprog"}


def test_the_toolbar_and_the_font_boxes_format_what_they_are_given(suite, servers):
    run("convert", "-size", "4x4", "xc:red", suite.home / "dot.png")
    write_accounts(suite, servers.account())
    mail = Mail(suite)
    composer = mail.composer("EMAILNEW")

    def line(text, *steps):
        type_text(text)
        press("shift+Home")
        for step in steps:
            step() if callable(step) else composer.click(step)
        # Keys typed before a dialog's owner has the keyboard back are lost.
        window(title("Email"))
        press("End", "Return")

    def choose(shown, item):
        """A combo box is known by its text."""
        composer.find(shown, "combo box").click()
        type_text(item + "\n")

    line("bold", "emailbut1")
    line("italic", "emailbut2")
    line("under", "emailbut3")
    line("big", lambda: choose("3", "5"))
    line("serif", lambda: choose("Arial", "DejaVu Serif"))
    line("red", "emailbut4", lambda: window("Select Color").find("HTML:", "text").fill("#ff0000\n"))
    line("site", "emailbut13", lambda: answer_prompt("Address of the link", "example.org/x"))
    line("heading", "emailbut0", lambda: press(*["Down"] * 5, "Return"))
    line("numbered", "emailbut5")
    composer.click("emailbut5")
    line("centred", "emailbut10")
    composer.click("emailbut9")
    line("right", "emailbut11")
    composer.click("emailbut9")
    line("indented", "emailbut8")
    composer.click("emailbut7")
    composer.click("emailbut12")
    composer.click("emailbut14")
    choose_file("Picture", suite.home / "dot.png")
    window(title("Email"))
    type_text("end")
    composer.find("emailtextto").fill("bob@example.net")
    mail.close(composer)
    html, = query(suite, 1, "data", "SELECT Html FROM Message")[0]
    tags = "(<[^>]*>)*"
    expected = [
        "<b>bold</b>", f"<i>{tags}italic", f"<u>{tags}under", f'size="5"[^>]*>{tags}big', f'face="DejaVu Serif"[^>]*>{tags}serif',
        f'color="#ff0000"[^>]*>{tags}red', '<a href="https?://example.org/x">site</a>', f"<h1>{tags}heading",
        f"<ol><li>{tags}numbered{tags}</ol>", f'"text-align: center;">{tags}centred', f'"text-align: right;">{tags}right',
        f'<blockquote[^>]*>{tags}<p style="text-align: left;">{tags}indented{tags}</blockquote><hr>', '<img src="data:image/png;base64,[^"]+">', "end</body>",
    ]
    assert [pattern for pattern in expected if not re.search(pattern, html)] == [], html[-300:]


def test_accounts_are_made_made_the_default_and_removed_with_their_buttons(suite, servers):
    mail = Mail(suite)
    mail.main.click("EMAILACCOUNTS")
    for name in ("Home", "Work", "Club"):
        window(title("EmailAccounts")).click("EMAILACCOUNTNEW")
        answer_prompt("Enter Name for account", name)
        window(title("EmailAccounts")).find("emailtextemail").fill(f"{name.lower()}@example.org")
    accounts = window(title("EmailAccounts"))
    accounts.find("accounts").row("Work").click()
    accounts.click("EMAILACCOUNTDEFAULT")
    until(lambda: accounts.find("accounts").rows() == ["  Home", "* Work", "  Club"])
    accounts.find("accounts").row("Home").click()
    accounts.click("EMAILACCOUNTDELETE")
    message_box("Are you sure to delete this Account?").click("Yes")
    accounts = window(title("EmailAccounts"))
    until(lambda: accounts.find("accounts").rows() == ["* Work", "  Club"])
    assert not accounts.find("emailtextemail").has("enabled")
    mail.close(accounts)
    stored = [read_ini(suite.folder / "Email/accounts.ini", "Email", key) for key in "012"]
    assert stored == [codes("* Work||||0|0||work@example.org||"), codes("  Club||||0|0||club@example.org||"), None]


def test_accounts_keep_what_they_can_hold_and_the_composer_keeps_what_was_typed(suite):
    """The default account is not filled in yet; Escape, a bar, closing the window and Discard would each cost something."""
    suite.use_desktop_area()
    work = "  Work|localhost:1|wendy|pw|0|0|localhost:1|wendy@example.org|Wendy Park|"
    write_accounts(suite, "* Home||||||||", work)
    account_file = suite.folder / "Email/accounts.ini"
    mail = Mail(suite)
    accounts = mail.dialog("EMAILACCOUNTS", "EmailAccounts")
    accounts.find("emailtextpass").fill("ab|")
    message_box('"|" cannot be part of an account').click("OK")
    window(title("EmailAccounts"))
    type_text("cd")
    mail.close(accounts)
    assert read_ini(account_file, "Email", "0") == codes("* Home|||abcd|0|0||||")
    saved = account_file.read_bytes()

    accounts = mail.dialog("EMAILACCOUNTS", "EmailAccounts")
    accounts.find("accounts").row("Work").click()
    accounts.click("EMAILACCOUNTDEFAULT")
    accounts.find("emailtextuser").fill("mallory")
    press("Escape")
    until(lambda: not window_ids(title("EmailAccounts")), "Escape closing the accounts")
    assert account_file.read_bytes() == saved
    accounts = mail.dialog("EMAILACCOUNTS", "EmailAccounts")
    assert accounts.find("accounts").rows() == ["* Home", "  Work"] and accounts.find("emailtextuser").text == ""
    mail.close(accounts)

    composer = mail.composer("EMAILNEW")
    composer.find("Home", "combo box").click()
    type_text("Work\n")
    composer.find("emailtextto").fill("bob@example.net")
    press("Tab")
    type_text("Hello")
    press("Tab")
    type_text("Body words")
    for answer in ("Cancel", "Save"):
        run("wmctrl", "-ic", window_id(title("Email")))
        message_box("What you typed is not saved yet. Save it?").click(answer)
    until(lambda: not window_ids(title("Email")), "the composer closing")
    assert query(suite, 1, "index", 'SELECT Subject, [From], [To] FROM [Index]') == [("Hello", '"Wendy Park" <wendy@example.org>', "bob@example.net")]
    html, = query(suite, 1, "data", "SELECT Html FROM Message")[0]
    assert "Body words" in html

    mail.composer("EMAILNEW")
    type_text("Only words")
    run("wmctrl", "-ic", window_id(title("Email")))
    message_box("What you typed is not saved yet. Save it?").click("Discard")
    until(lambda: not window_ids(title("Email")), "the composer closing")
    composer = mail.composer("EMAILNEW")
    composer.find("emailtextto").fill("bob@example.net")
    composer.click("OK")
    message_box('The account "Home" has no e-mail address or no name yet.').click("OK")
    for answer in ("Cancel", "Discard"):
        window(title("Email")).click("QUIT")
        message_box("What you typed is not saved yet. Save it?").click(answer)
    until(lambda: not window_ids(title("Email")), "the composer closing")
    mail.close(mail.composer("EMAILNEW"), "QUIT")
    assert len(subjects(suite, 1)) == 1


# What comes after the refused Save; each but the last is answered Discard.
LATER = {
    "the composer's QUIT": lambda mail, composer: composer.click("QUIT"),
    "a later exit request": lambda mail, composer: mail.suite.set_setting("EXIT", TAVLO, "1"),
    "a termination signal": lambda mail, composer: mail.program.terminate(),
    "a To address and OK": None,
}


@pytest.mark.parametrize("later", LATER)
def test_a_message_that_an_exit_request_cannot_save_stays_in_the_composer_until_it_is_sent_or_dropped(suite, later):
    """Without a To address the Save of an exit request is refused; the program ends once the composer has closed."""
    suite.use_desktop_area()
    write_accounts(suite, "* Work|localhost:1|wendy|pw|0|0|localhost:1|wendy@example.org|Wendy Park|")
    mail = Mail(suite)
    composer = mail.composer("EMAILNEW")
    type_text("Body words")
    composer.find("emailtextsubject").fill("Hello")
    suite.set_setting("EXIT", TAVLO, "1")
    message_box(UNSAVED).click("Save")
    message_box("TO field is empty, cannot send email!").click("OK")
    until(lambda: suite.setting("EXIT", TAVLO) == "0", "the request being cleared, so that a later one is heard")
    assert window(title("Email")).find("emailtextsubject").text == "Hello" and mail.program.poll() is None

    if LATER[later]:
        LATER[later](mail, composer)
        message_box(UNSAVED).click("Discard")
    else:
        composer.find("emailtextto").fill("bob@example.net")
        composer.click("OK")
    mail.program.ends()
    assert subjects(suite, 1) == ([] if LATER[later] else ["Hello"])
    if not LATER[later]:
        assert "Body words" in query(suite, 1, "data", "SELECT Html FROM Message")[0][0]


def test_a_link_in_the_place_of_email_temp_gets_no_file_of_a_composer(suite, servers):
    """What a link leads to is not the suite's: neither a new message nor a forward writes there."""
    theirs = suite.home / "Theirs"
    theirs.mkdir()
    for name in ("message.html", "att1.att"):
        (theirs / name).write_text("mine")
    (suite.folder / "EmailTemp").symlink_to(theirs)
    sent = EmailMessage()
    sent["From"], sent["Subject"] = "eve@example.net", "Attached"
    sent.set_content("see the file")
    sent.add_attachment(b"theirs", "application", "octet-stream", filename="plan.bin")
    servers.deliver(sent.as_bytes())
    write_accounts(suite, servers.account())
    mail = Mail(suite)
    assert "DS1: Received a new message (1)" in mail.exchange("DS1: Done")
    mail.read("Attached")
    for word in ("EMAILNEW", "EMAILFORWARD"):
        mail.main.click(word)
        message_box("No message can be written now.").click("OK")
    assert {file.name: file.read_text() for file in theirs.iterdir()} == {"message.html": "mine", "att1.att": "mine"}
    assert not window_ids(title("Email"))


def journals(folder):
    """What SQLite's transactions leave beside the databases: journals and super-journals."""
    return sorted(str(path.relative_to(folder)) for path in folder.rglob("*") if path.name.endswith("-journal") or ".mdb-mj" in path.name)


def test_a_first_start_killed_while_it_makes_the_inbox_is_made_whole_by_the_next_without_a_word(suite):
    email = suite.folder / "Email"
    tables = {"index": "[Index]", "data": "Message", "attachments": "Attachments"}
    made = lambda: all((email / "0" / f"{file}.mdb").exists() for file in tables) and not journals(email)

    def first_start(env, step):
        shutil.rmtree(email, ignore_errors=True)
        program = suite.start("daverize-tavlo", env=env)
        until(lambda: program.poll() is not None or (window_ids(title("Tavlo")) and made()), "the end of the first start")
        if program.poll() is not None:
            assert program.returncode == -signal.SIGKILL, program.output()
            return False
        program.terminate()
        program.ends()
        return True

    kills = 0
    for step, call in killed_at_each_step(email / "0", first_start):
        kills += 1
        mail = Mail(suite)
        assert not windows(NAME), f"a message after a kill at step {step} ({call})"
        assert made() and [query(suite, 0, file, f"SELECT count(*) FROM {table}") for file, table in tables.items()] == [[(0,)]] * 3
        mail.program.terminate()
        mail.program.ends()
    assert kills == len(tables)
