"""Real mail servers on free loopback ports, for root or an ordinary user. SMTP delivers to the Maildir that POP3 serves."""

import contextlib
import grp
import os
import pwd
import random
import shutil
import signal
import socket
import socketserver
import sqlite3
import ssl
import string
import subprocess
import threading
from pathlib import Path

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult

from organiser import *

USER, PASSWORD = "ann", "s3cret word"


def free_port():
    with socket.create_server(("127.0.0.1", 0)) as probe:
        return probe.getsockname()[1]


def short_folder():
    while True:
        with contextlib.suppress(FileExistsError):
            folder = Path("/tmp", "".join(random.choices(string.ascii_letters, k=3)))
            folder.mkdir()
            folder.chmod(0o755)
            return folder


def relocate_dovecot(folder):
    """Dovecot knows its installed place by heart. The copy is told another of exactly the same length."""
    unpacked = BUILD / "unpacked/usr"
    shutil.copytree(unpacked / "lib/dovecot", folder / "dovecot", symlinks=True)
    shutil.copy(unpacked / "bin/doveconf", folder)
    shutil.copy(unpacked / "sbin/dovecot", folder / "master")
    for file in [file for file in folder.rglob("*") if file.is_file() and not file.is_symlink()]:
        code = file.read_bytes()
        for place in (b"/usr/lib/dovecot", b"/usr/bin/doveconf"):
            code = code.replace(place, bytes(folder) + place[8:])
        file.write_bytes(code)


class MailServers:
    """The certificate names "localhost" and `tls_host`, so "127.0.0.1" is a wrong name for the same servers."""

    def __init__(self):
        self.folder = short_folder()
        self.maildir = self.folder / "mail" / USER
        self.certificate = self.folder / "cert.pem"
        self.pop3_port, self.smtp_port = free_port(), free_port()
        # Only root can serve the ports on which TLS starts with the first byte.
        self.tls_host = f"127.{random.randint(1, 254)}.{random.randint(1, 254)}.1" if os.getuid() == 0 else None
        self.owner = pwd.getpwnam("nobody") if os.getuid() == 0 else pwd.getpwuid(os.getuid())
        self.delivered = 0
        self.smtp = []
        self.pop3 = None

    def __enter__(self):
        relocate_dovecot(self.folder)
        names = "subjectAltName=DNS:localhost" + (f",IP:{self.tls_host}" if self.tls_host else "")
        run("openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-subj", "/CN=localhost",
            "-addext", names, "-keyout", self.folder / "key.pem", "-out", self.certificate)
        self.reset()
        self.start_pop3()
        tls = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        tls.load_cert_chain(self.certificate, self.folder / "key.pem")
        self.start_smtp("127.0.0.1", self.smtp_port, tls_context=tls, require_starttls=True)
        if self.tls_host:
            self.start_smtp(self.tls_host, 465, ssl_context=tls, auth_require_tls=False)
        return self

    def __exit__(self, *_):
        for server in self.smtp:
            server.stop()
        self.kill_pop3()
        shutil.rmtree(self.folder, ignore_errors=True)

    def reset(self):
        self.smtp_logins, self.envelopes = [], []
        shutil.rmtree(self.maildir, ignore_errors=True)
        for folder in (self.maildir, self.maildir / "new", self.maildir / "cur", self.maildir / "tmp"):
            folder.mkdir(parents=True)
            os.chown(folder, self.owner.pw_uid, self.owner.pw_gid)
        (self.folder / "log").write_text("")

    def start_pop3(self):
        name, group = self.owner.pw_name, grp.getgrgid(self.owner.pw_gid).gr_name
        (self.folder / "passwd").write_text(f"{USER}:{{PLAIN}}{PASSWORD}\n")
        (self.folder / "conf").write_text(f"""
            protocols = pop3
            listen = 127.0.0.1
            base_dir = {self.folder}/run
            state_dir = {self.folder}/state
            log_path = {self.folder}/log
            auth_verbose = yes
            default_login_user = {name}
            default_internal_user = {name}
            default_internal_group = {group}
            first_valid_uid = 1
            ssl_cert = <{self.certificate}
            ssl_key = <{self.folder}/key.pem
            mail_location = maildir:{self.maildir}
            passdb {{
              driver = passwd-file
              args = {self.folder}/passwd
            }}
            userdb {{
              driver = static
              args = uid={self.owner.pw_uid} gid={self.owner.pw_gid} home={self.maildir}
            }}
            service anvil {{
              chroot =
            }}
            service pop3-login {{
              chroot =
              inet_listener pop3 {{
                port = {self.pop3_port}
              }}
              inet_listener pop3s {{
                address = {self.tls_host or "127.0.0.1"}
                port = {995 if self.tls_host else 0}
              }}
            }}
        """)
        # What a killed server leaves behind would hold up the next for minutes.
        shutil.rmtree(self.folder / "run", ignore_errors=True)
        for lock_or_index in self.maildir.glob("dovecot*"):
            lock_or_index.unlink()
        self.pop3 = subprocess.Popen([self.folder / "master", "-F", "-c", self.folder / "conf"])
        until(self.pop3_greets, "the POP3 server's greeting")

    def pop3_greets(self):
        assert self.pop3.poll() is None, (self.folder / "log").read_text()
        with contextlib.suppress(OSError), socket.create_connection(("127.0.0.1", self.pop3_port), 5) as client:
            return client.recv(3) == b"+OK"

    def kill_pop3(self):
        if self.pop3 and self.pop3.poll() is None:
            self.pop3.send_signal(signal.SIGSTOP)
            for pid in until(lambda: family(self.pop3.pid)):
                with contextlib.suppress(ProcessLookupError):
                    os.kill(pid, signal.SIGKILL)
            self.pop3.wait()

    def pop3_logins(self):
        return (self.folder / "log").read_text().count("Login: user=")

    def start_smtp(self, host, port, **options):
        self.smtp.append(Controller(self, host, port, ready_timeout=40, authenticator=self.check_login, auth_required=True, **options))
        self.smtp[-1].start()

    def check_login(self, server, session, envelope, mechanism, login):
        self.smtp_logins.append(login)
        return AuthResult(success=(login.login.decode(), login.password.decode()) == (USER, PASSWORD), handled=False)

    async def handle_DATA(self, server, session, envelope):
        self.envelopes.append(envelope)
        self.deliver(envelope.original_content)
        return "250 Taken"

    def deliver(self, source):
        self.delivered += 1
        (self.maildir / "new" / f"{self.delivered:010}.test").write_bytes(source)

    def waiting(self):
        return [file for folder in ("new", "cur") for file in (self.maildir / folder).iterdir()]

    def account(self, host="localhost", delete=False, pop3_port=None):
        pop3, smtp = f"{host}:{pop3_port or self.pop3_port}", f"{host}:{self.smtp_port}"
        return f"* Home|{pop3}|{USER}|{PASSWORD}|{int(delete)}|1|{smtp}|ann@example.org|Ann Smith|"


class Spy(socketserver.ThreadingTCPServer):
    """A server on a loopback port that answers each line by the longest key that it starts with, and notes them all."""

    daemon_threads = True

    def __init__(self, greeting, script):
        self.greeting, self.script, self.heard = greeting, script, []
        super().__init__(("127.0.0.1", 0), SpyHandler)
        threading.Thread(target=self.serve_forever, daemon=True).start()

    port = property(lambda self: self.server_address[1])


class SpyHandler(socketserver.StreamRequestHandler):
    def handle(self):
        self.wfile.write(self.server.greeting + b"\r\n")
        for line in self.rfile:
            self.server.heard.append(line)
            key = max((key for key in self.server.script if line.upper().startswith(key)), key=len)
            self.wfile.write(self.server.script[key] + b"\r\n")


def write_accounts(suite, *accounts):
    (suite.folder / "Email").mkdir(exist_ok=True)
    keys = "".join(f"{key}={codes(account)}\r\n" for key, account in enumerate(accounts))
    (suite.folder / "Email/accounts.ini").write_text("[Email]\r\n" + keys)


def query(suite, folder, file, sql, rows=None):
    with contextlib.closing(sqlite3.connect(suite.folder / "Email" / str(folder) / f"{file}.mdb", timeout=30)) as database, database:
        return (database.executemany(sql, rows) if rows else database.execute(sql)).fetchall()


def subjects(suite, folder):
    return [subject for subject, in query(suite, folder, "index", "SELECT Subject FROM [Index] ORDER BY ID")]


def plain_message(number, size=100):
    head = f'From: "Bob Jones" <bob@example.net>\r\nTo: ann@example.org\r\nSubject: Note {number}\r\nMessage-ID: <{number}@example.net>\r\n'
    return (head + "Date: Tue, 5 Sep 2006 14:03:09 +0200\r\n\r\n" + ("x" * 78 + "\r\n") * (size // 80)).encode()


def crowded_message(attachments=100_000):
    """About 100 bytes for each attachment: 10 MB for 100,000."""
    head = 'From: "Bob Jones" <bob@example.net>\r\nTo: ann@example.org\r\nSubject: Crowded\r\nMessage-ID: <crowded@example.net>\r\n'
    head += "MIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=b\r\n\r\n--b\r\nContent-Type: text/plain\r\n\r\nMany files.\r\n"
    part = "--b\r\nContent-Type: application/octet-stream\r\nContent-Disposition: attachment; filename=file{:06}.bin\r\n\r\n{:08x}\r\n"
    return (head + "".join(part.format(number, number) for number in range(attachments)) + "--b--\r\n").encode()


def long_header_message(size=50 << 20):
    """A subject of one line of so many bytes."""
    head = f'From: "Bob Jones" <bob@example.net>\r\nTo: ann@example.org\r\nMessage-ID: <long@example.net>\r\nSubject: {"x" * size}\r\n'
    return (head + "\r\nShort.\r\n").encode()
