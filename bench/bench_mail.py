import asyncio
import tempfile
import threading

from bench_tavlo import click_time
from mail_servers import *
from measure import duration, median, stop, until_painted

FETCHED, LISTED = 1000, 50_000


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
