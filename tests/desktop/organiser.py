"""What the tests of the organiser and of the alarm share."""

import datetime

from harness import *


def encoded(text):
    try:
        return text.encode("cp1252")
    except UnicodeEncodeError:
        return text.encode("utf-8-sig")


def codes(text):
    return "".join(f"{byte:03}" for byte in encoded(text))


def record(start, end, about, priority=0, days=None):
    fields = [start, end, about, "1" if days else "0", str(priority), *(days or "0000000")]
    return "".join(field + "\1" for field in fields)


def write_data(suite, name, text):
    path = suite.folder / "Tavlo" / name
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(encoded(text))
    return path


def write_agenda(suite, *records):
    keys = "".join(f"{key}={codes(text)}\r\n" for key, text in enumerate(records, 1))
    return write_data(suite, "agenda.ini", f"[AGENDA]\r\nID={len(records)}\r\n{keys}")


def clock_at(suite, second=0):
    """Gives the suite a time zone in which it is now that second of 12:00, and returns that time."""
    now = datetime.datetime.now(datetime.timezone.utc)
    local = now.replace(hour=12, minute=0, second=second)
    ahead = round((local - now).total_seconds())
    suite.env["TZ"] = f"TEST{'-' if ahead >= 0 else '+'}{datetime.timedelta(seconds=abs(ahead))}"
    return local
