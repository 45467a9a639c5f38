import asyncio
import tempfile
import threading

from bench_tavlo import click_time
from mail_servers import *
from measure import duration, median, memory, stop, until_painted

FETCHED, LISTED, CROWDED = 1000, 50_000, 100_000


@contextlib.contextmanager
def delayed(port, round_trip):
    """Another port that leads to the same server, so many seconds away."""

    async def carry(reader, writer):
        under_way = asyncio.Queue()

        async def deliver():
            while (item := await under_way.get())[1]:
                await asyncio.sleep(item[0] - time.monotonic())
                writer.write(item[1])
            writer.close()

        delivery, data = asyncio.create_task(deliver()), True
        while data:
            data = b""
            with contextlib.suppress(OSError):
                data = await reader.read(1 << 20)
            under_way.put_nowait((time.monotonic() + round_trip / 2, data))
        await delivery

    async def relay(from_client, to_client):
        from_server, to_server = await asyncio.open_connection("127.0.0.1", port)
        await asyncio.gather(carry(from_client, to_server), carry(from_server, to_client))

    loop = asyncio.new_event_loop()
    server = loop.run_until_complete(asyncio.start_server(relay, "127.0.0.1"))
    threading.Thread(target=loop.run_forever, daemon=True).start()
    yield server.sockets[0].getsockname()[1]
    loop.call_soon_threadsafe(loop.stop)


def session_time(servers, start):
    """Until the server has seen the client leave, which both clients do only after storing everything."""
    log = servers.folder / "log"
    log.write_text("")
    return duration(lambda: (start(), until(lambda: "Logged out" in log.read_text(), "the end of the fetch")))


def start_organiser(suite):
    program = until_painted(lambda: suite.start("daverize-tavlo"))[1]
    click_time(suite, "DEFAULT", "EMAIL")
    return program


def fetch_time(bench, servers, port):
    with bench.suite() as suite:
        suite.env["SSL_CERT_FILE"] = str(servers.certificate)
        write_accounts(suite, servers.account(pop3_port=port))
        start_organiser(suite)
        taken = session_time(servers, lambda: suite.set_setting("Voice", "Tavlo", "EMAILSENDRECEIVE"))
        assert len(subjects(suite, 0)) == FETCHED
        return taken


def mpop_time(servers, port):
    with tempfile.TemporaryDirectory() as maildir:
        for name in ("new", "cur", "tmp"):
            Path(maildir, name).mkdir()
        command = ["mpop", "--quiet", "--host=localhost", f"--port={port}", "--tls=on", f"--tls-trust-file={servers.certificate}",
                   "--auth=user", f"--user={USER}", f"--passwordeval=echo {PASSWORD}", "--keep=on",
                   f"--uidls-file={maildir}/uidls", f"--delivery=maildir,{maildir}"]
        return session_time(servers, lambda: subprocess.run(command, check=True))


def measure(bench):
    with MailServers() as servers, delayed(servers.pop3_port, 0.02) as distant:
        for number in range(FETCHED):
            servers.deliver(plain_message(number, 10_000))
        # The server indexes the mailbox for its first client.
        mpop_time(servers, servers.pop3_port)
        for where, port in (("on loopback", servers.pop3_port), ("20 ms away", distant)):
            ours, mpop = median(lambda: fetch_time(bench, servers, port), 3), median(lambda: mpop_time(servers, port), 3)
            bench.ratio(f"mail: fetching {FETCHED} messages {where}, against mpop", ours, mpop, 1, "ms")

    measure_crowded(bench)

    with bench.suite() as suite:
        stop(start_organiser(suite))
        rows = [(f"Plans for week {n}", '"Bob Jones" <bob@example.net>', "Tue, 5 Sep 2006 14:03:09 +0200", "ann@example.org") for n in range(LISTED)]
        query(suite, 0, "index", "INSERT INTO [Index] (Subject, [From], Date, [To], RealDate) VALUES (?, ?, ?, ?, datetime())", rows)
        start_organiser(suite)

        def list_time():
            click_time(suite, "DEFAULT", "LOGBOOK")
            return click_time(suite, "DEFAULT", "EMAIL")

        command = ["sqlite3", suite.folder / "Email/0/index.mdb", "SELECT * FROM [Index]"]
        printing = median(lambda: duration(lambda: subprocess.run(command, stdout=subprocess.DEVNULL, check=True)))
        bench.ratio(f"mail: listing {LISTED} messages, against sqlite3", median(list_time, 3), printing, 2, "ms")


def peak_resident(pid):
    """The largest resident set of a process so far, in MB."""
    line = next(line for line in Path(f"/proc/{pid}/status").read_text().splitlines() if line.startswith("VmHWM:"))
    return int(line.split()[1]) / 1024


class PeakMemory:
    """The largest proportional set size of a process while it is watched, in MB, and its largest resident set."""

    def __init__(self, pid):
        self.pid, self.pss, self.watching = pid, memory(pid), True
        self.thread = threading.Thread(target=self.watch)
        self.thread.start()

    def watch(self):
        while self.watching:
            self.pss = max(self.pss, memory(self.pid))
            time.sleep(0.02)

    def end(self):
        self.watching = False
        self.thread.join()
        return self.pss, peak_resident(self.pid)


def fetched_mail_folder(bench, scratch, source):
    """A copy of the mail folder that holds the one message, fetched from the server, and the organiser's peak resident
    memory in MB. Without `scratch`, the peak alone."""
    with MailServers() as servers, bench.suite() as suite:
        suite.env["SSL_CERT_FILE"] = str(servers.certificate)
        write_accounts(suite, servers.account())
        servers.deliver(source)
        program = start_organiser(suite)
        suite.set_setting("Voice", "Tavlo", "EMAILSENDRECEIVE")
        until(lambda: len(subjects(suite, 0)) == 1, "the message", timeout=900)
        peak = peak_resident(program.pid)
        stop(program)
        return (Path(shutil.copytree(suite.folder / "Email", scratch)) if scratch else None), peak


def open_message(bench, folder, screen_reader):
    with bench.suite() as suite:
        if screen_reader:
            suite.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        shutil.copytree(folder, suite.folder / "Email")
        program = start_organiser(suite)
        left, top, *_ = geometry(window_id(title("Tavlo")))
        peak = PeakMemory(program.pid)
        # The first row of the message list. The pointer then leaves the window, lest a tool tip count as a paint.
        click = ("mousemove", left + 400, top + 137, "click", 1, "mousemove", 0, 0)
        shown, gap, _ = until_painted(lambda: xdo(*click), quiet=15_000, gaps=True)
        pss, rss = peak.end()
        stop(program)
        return shown, gap, pss, rss


def measure_crowded(bench):
    """Against a message of one line, which also waits for the web engine to draw its page."""
    with tempfile.TemporaryDirectory() as scratch:
        crowded_source, long_source = crowded_message(CROWDED), long_header_message()
        crowded, crowded_peak = fetched_mail_folder(bench, Path(scratch, "crowded"), crowded_source)
        plain, plain_peak = fetched_mail_folder(bench, Path(scratch, "plain"), plain_message(1))
        long_peak = fetched_mail_folder(bench, None, long_source)[1]
        for what, source, peak in ((f"{CROWDED} attachments", crowded_source, crowded_peak),
                                   (f"a header line of {len(long_source) >> 20} MB", long_source, long_peak)):
            bench.ratio(f"mail: fetching a message with {what}: rise of peak resident memory over a message of one line, against its size",
                        peak - plain_peak, len(source) / 2**20, 4, "MB")
        for screen_reader in (False, True):
            _, gap, pss, rss = open_message(bench, crowded, screen_reader)
            _, plain_gap, plain_pss, _ = open_message(bench, plain, screen_reader)
            what = f"mail: opening a message with {CROWDED} attachments" + (", with a screen reader's bridge" if screen_reader else "")
            bench.limit(f"{what}: longest time without a paint", gap, 200, "ms")
            bench.ratio(f"{what}: longest time without a paint, against a message of one line", gap, plain_gap, 1.5, "ms")
            bench.limit(f"{what}: peak memory (PSS)", pss, 250, "MB")
            bench.ratio(f"{what}: peak memory (PSS), against a message of one line", pss, plain_pss, 2, "MB")
            bench.limit(f"{what}: peak resident memory", rss, 250, "MB")
