"""The theme's phrases and unrelated sentences, in voices and words that the recogniser's thresholds were not set on."""

import statistics
import subprocess
import threading
import time
import wave
from pathlib import Path

from harness import BUILD, run, until
from measure import activity, memory, stop

# flite's voice, and what sox then does to it.
VOICES = [("rms", ""), ("rms", "pitch 200 tempo 1.15"), ("rms", "reverb 30 tempo 0.9"), ("kal16", "")]
TALK = """is the kettle on; I left it in the car; could you close the curtains; we open at nine; she showed me her garden;
    put that back; what a lovely day; the printer is out of paper; next week perhaps; who was that on the phone;
    I need a holiday; dinner is ready; where are my keys; let me think about it; the previous owner; go and ask him;
    it costs twelve pounds; he plays the piano; have a good evening; never mind; my sister lives in May Street;
    the first of March; I wrote a note; start without me; send him my regards; that sounds fine; look at this;
    check the oven; turn the volume of water down; which one do you want; a new year; the train is delayed;
    I think so too; mind the step; the meeting was moved; do we have any milk; they went home early; sorry about that;
    keep the change; it is raining again; read me the story; save some for me; one more thing; the dog wants out;
    I forgot my password; open wide; shut the gate; give me a minute; the list is too long; nobody told me""".split(";")


def recordings(suite, name, texts):
    files = []
    for text in texts:
        for voice, effects in VOICES:
            files.append(suite.scratch / f"{name}{len(files)}.raw")
            run("flite", "-voice", voice, "-t", text.strip(), "-o", suite.scratch / "spoken.wav")
            run("sox", suite.scratch / "spoken.wav", "-r", 16000, files[-1], "gain", -6, *effects.split(), "pad", 0.5, 0.7)
    return files


def heard(suite, files):
    return subprocess.check_output([BUILD / "bench/hear", suite.folder / "voice-words.txt", *files], text=True).splitlines()


def delay(suite, phrase):
    """From the end of the speech to the stored request, which its program hears of at once."""
    before = suite.store.stat().st_ino
    speaking = threading.Thread(target=suite.say, args=(phrase, 2))
    speaking.start()
    until(lambda: run("pactl", "list", "short", "sink-inputs"))
    start = time.monotonic()
    until(lambda: suite.store.stat().st_ino != before)
    taken = time.monotonic() - start
    speaking.join()
    with wave.open(str(suite.scratch / "speech.wav")) as file:
        return taken - 2 - file.getnframes() / file.getframerate()


def listening(suite):
    return "Voice commands" in run("pactl", "list", "source-outputs")


def start_rows(bench, suite):
    """Its window is filled before the recogniser has loaded, so its memory is taken once it listens."""
    def settled_memory(pid):
        if Path(f"/proc/{pid}/comm").read_text().strip() == "daverize-vocara":
            until(lambda: listening(suite), "the voice program listening")
        return memory(pid)

    bare = (BUILD / "bench/bare_window", 435, 114, suite.theme / "Common/ok.png")
    reference, ours = bench.starts(suite, bare, ("daverize-vocara",), memory=settled_memory)
    bench.ratio("voice: start to filled window", ours[0], reference[0], 1.5, "ms")
    bench.ratio("voice: memory, listening", ours[1], reference[1], 1.5, "MB")


def measure(bench):
    with bench.suite() as suite:
        start_rows(bench, suite)
        voice = suite.listen()
        lines = (suite.folder / "voice-words.txt").read_text().splitlines()
        phrases = list(dict.fromkeys(line.removeprefix("<start>=") for line in lines if line.startswith("<start>=")))
        before, _ = activity(voice.pid)
        time.sleep(20)
        bench.limit("voice: share of a core in silence", (activity(voice.pid)[0] - before) / 20, 1, "%")
        bench.limit("voice: end of speech to request", statistics.median(delay(suite, phrase) for phrase in phrases[:5]), 1, "s")
        stop(voice)

        results = list(zip((phrase for phrase in phrases for _ in VOICES), heard(suite, recordings(suite, "command", phrases))))
        share = lambda cases: 100 * statistics.mean(map(bool, cases))
        bench.limit(f"voice: commands not recognised, of {len(results)}", share(said != got for said, got in results), 5, "%")
        bench.limit("voice: commands taken for another", share(got and said != got for said, got in results), 1, "%")
        accepted = heard(suite, recordings(suite, "talk", TALK))
        bench.limit(f"voice: unrelated sentences accepted, of {len(accepted)}", share(accepted), 2, "%")
