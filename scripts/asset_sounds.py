"""The game's sounds, synthesised (used by make_assets.py, which writes them).

Made for a phone speaker: the energy sits between about 300 Hz and 5 kHz (a phone speaker gives
little below that), every sound starts and ends with a short fade so nothing clicks, effects are
short, and each sound is normalised to its own peak below full scale so none clips. The loudness
balance between them is set by the volumes of the sound registry in content/scenes/game.json.
"""
import math
import random

RATE = 22050
MUSIC_RATE = RATE // 2
TAU = 2 * math.pi


def seconds(n):
    return int(RATE * n)


def fade(samples, fade_in=0.003, fade_out=0.01):
    """Raised-cosine fades at both ends (no clicks at start, end or loop point)."""
    n = len(samples)
    a, b = seconds(fade_in), seconds(fade_out)
    for i in range(min(a, n) if a > 0 else 0):
        samples[i] *= 0.5 - 0.5 * math.cos(math.pi * i / a)
    for i in range(min(b, n)):
        samples[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / b)
    return samples


def normalise(samples, peak):
    top = max(abs(s) for s in samples) or 1.0
    return [s * peak / top for s in samples]


def tone(freq, length, decay, harmonics=(1.0,), start=0.0, glide=0.0):
    """A plucked tone: partials 1, 2, 3... with the given weights, exponential decay (per second),
    an optional pitch glide (fraction of freq gained over the length)."""
    n = seconds(length)
    attack = seconds(0.003)
    out = [0.0] * n
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = freq * (1 + glide * i / n)
        phase += f / RATE
        v = sum(w * math.sin(TAU * phase * (k + 1)) for k, w in enumerate(harmonics))
        out[i] = v * math.exp(-decay * t) * min(1.0, i / attack)
    return fade(out, 0.0, 0.01)


def mix_into(buffer, samples, at, gain=1.0, wrap=False):
    for i, s in enumerate(samples):
        j = at + i
        if wrap:
            j %= len(buffer)
        elif j >= len(buffer):
            break
        buffer[j] += s * gain


def noise(length, seed, colour=0.5):
    """Noise smoothed by a one-pole filter (colour 0..1: higher is darker)."""
    rng = random.Random(seed)
    out, low = [], 0.0
    for _ in range(seconds(length)):
        low += (rng.random() * 2 - 1 - low) * (1 - colour)
        out.append(low)
    return out


def shoot():
    """A soft short "pew": a sine falling from 1.3 kHz with a little breath; quiet by design, it
    plays ten times a second (the registry varies its pitch from shot to shot)."""
    body = tone(1300, 0.07, 45, (1.0, 0.25), glide=-0.45)
    air = noise(0.07, 1, 0.3)
    out = [b + 0.15 * a * math.exp(-70 * i / RATE) for i, (b, a) in enumerate(zip(body, air))]
    return fade(normalise(out, 0.55), 0.002, 0.015)


def hit():
    """A bullet landing: a dull tick, a mid thump with a noise snap."""
    thump = tone(520, 0.06, 60, (1.0, 0.5, 0.2), glide=-0.3)
    snap = noise(0.06, 3, 0.2)
    out = [t + 0.5 * s * math.exp(-120 * i / RATE) for i, (t, s) in enumerate(zip(thump, snap))]
    return fade(normalise(out, 0.6), 0.001, 0.012)


def death():
    """An enemy bursting: a pop falling from 900 Hz over a short crackle, with a bright sparkle."""
    pop = tone(900, 0.22, 14, (1.0, 0.4, 0.2), glide=-0.7)
    crackle = noise(0.22, 4, 0.1)
    sparkle = tone(2400, 0.22, 25, (1.0,))
    out = [p + 0.35 * c * math.exp(-25 * i / RATE) + 0.2 * s
           for i, (p, c, s) in enumerate(zip(pop, crackle, sparkle))]
    return fade(normalise(out, 0.75), 0.002, 0.03)


def gate():
    """Passing a gate: a bright two-note chime going up a fifth."""
    out = [0.0] * seconds(0.4)
    mix_into(out, tone(880, 0.4, 9, (1.0, 0.3, 0.1)), 0)
    mix_into(out, tone(1320, 0.32, 9, (1.0, 0.3, 0.1)), seconds(0.08))
    return fade(normalise(out, 0.6), 0.003, 0.05)


def toss():
    """The gun tossed to the other hand: a rising whoosh of filtered noise with a soft sweep."""
    rng = random.Random(2)
    n = seconds(0.35)
    out = []
    low = 0.0
    phase = 0.0
    for i in range(n):
        t = i / n
        low += (rng.random() * 2 - 1 - low) * (0.05 + 0.4 * t)
        phase += (400 + 900 * t) / RATE
        env = math.sin(math.pi * t) ** 1.5
        out.append((low * 0.8 + 0.25 * math.sin(TAU * phase)) * env)
    return fade(normalise(out, 0.6), 0.005, 0.03)


def complete():
    """Level complete: a rising major arpeggio C-E-G-C with a held bright top."""
    out = [0.0] * seconds(1.3)
    for k, f in enumerate((523.25, 659.25, 783.99, 1046.5)):
        mix_into(out, tone(f, 1.3 - 0.11 * k, 3.5, (1.0, 0.35, 0.15, 0.05)), seconds(0.11 * k))
    mix_into(out, tone(2093, 0.9, 5, (1.0,)), seconds(0.33), 0.25)
    return fade(normalise(out, 0.8), 0.003, 0.2)


def failed():
    """Level failed: three falling notes G-E-C, a little flat and slow, in a reedy timbre that a
    small speaker still carries."""
    out = [0.0] * seconds(1.2)
    for k, f in enumerate((392.0, 329.6, 261.6)):
        mix_into(out, tone(f, 0.7 if k < 2 else 0.9, 4, (1.0, 0.6, 0.4, 0.25, 0.15), glide=-0.02),
                 seconds(0.22 * k))
    return fade(normalise(out, 0.7), 0.004, 0.2)


def coin():
    """A coin landing in the counter: a short high "ting"."""
    out = tone(1568, 0.16, 22, (1.0,))
    mix_into(out, tone(2093, 0.12, 30, (1.0,)), seconds(0.02), 0.7)
    return fade(normalise(out, 0.55), 0.001, 0.03)


def click():
    """A button press: a soft, short wooden tick."""
    out = tone(1100, 0.05, 90, (1.0, 0.3))
    mix_into(out, noise(0.01, 5, 0.4), 0, 0.25)
    return fade(normalise(out, 0.5), 0.001, 0.01)


MUSIC_BEATS_PER_MINUTE = 112
MUSIC_BEATS = 80
# The loop's peak, on the scale the WAV effects are written at (32000 of 32767), so that the
# registry's volumes keep the balance between music and effects.
MUSIC_PEAK = 0.7 * 32000 / 32767

# The music's instruments. A tone voice sums partials 1, 2, 3... with these weights and decays
# exponentially (per second) after a linear attack; a noise voice is noise smoothed by a one-pole
# filter of this colour. Fades are raised-cosine, in seconds.
MUSIC_VOICES = {
    "arp": {"partials": [1.0, 0.3, 0.08], "decay": 7, "attack": 0.003, "fadeOut": 0.01},
    "chord": {"partials": [1.0, 0.15], "decay": 1.6, "attack": 0.003, "fadeOut": 0.01},
    "bass": {"partials": [0.6, 0.5, 0.35, 0.2], "decay": 6, "attack": 0.003, "fadeOut": 0.01},
    "bell": {"partials": [1.0, 0.0, 0.25, 0.0, 0.08], "decay": 3.5, "attack": 0.003, "fadeOut": 0.01},
    "answer": {"partials": [1.0, 0.2], "decay": 5, "attack": 0.003, "fadeOut": 0.01},
    "shaker": {"noise": 0.05, "decay": 60, "fadeIn": 0.002, "fadeOut": 0.01},
}


def music_score():
    """The loop of the start screen and of play, as the score the game plays (content/sounds/
    music.json, synthesised at run time by the engine's score synth): 80 beats at 112 per minute
    (about 43 s), five sections of four bars, longer than the longest level (40 s), so no level
    hears it twice:
      A  C - G - Am - F   plucked arpeggio, soft bass, off-beat shaker
      B  Am - F - C - G   the arpeggio thins to every other note; a bell melody comes in
      C  F - G - Em - Am  a lighter half: long soft chords under a second bell melody, answered
                          an octave up; bass and shaker keep time
      D  C - G - Am - F   as A, the arpeggio turned round, with B's melody answered an octave up
      E  F - G - Em - G   a breather: chords and bass, the shaker alone keeps time, a turnaround
                          back into A
    Notes that ring past the end wrap round to the start, so the loop joins without a seam. It
    is made at RATE and kept at MUSIC_RATE (half of it, smoothed first): a phone speaker plays
    little of what lies above 5 kHz. The gain brings the loop's peak to MUSIC_PEAK; it is worked
    out here by rendering the score (render_score), as the engine cannot know it before it has
    played the whole loop."""
    beat = 60 / MUSIC_BEATS_PER_MINUTE
    notes = []

    def note(at, voice, gain, length, hz=None, seed=None):
        n = {"at": at, "voice": voice, "gain": gain, "seconds": length}
        if hz is not None:
            n["hz"] = hz
        if seed is not None:
            n["seed"] = seed
        notes.append(n)

    major, minor = (0, 4, 7), (0, 3, 7)
    C, G, A, F, E = 261.63, 196.0, 220.0, 174.61, 164.81
    sections = [
        [(C, major), (G, major), (A, minor), (F, major)],
        [(A, minor), (F, major), (C, major), (G, major)],
        [(F, major), (G, major), (E, minor), (A, minor)],
        [(C, major), (G, major), (A, minor), (F, major)],
        [(F, major), (G, major), (E, minor), (G, major)],
    ]
    # The melodies: (beat within the section, semitones above middle C, beats long); each bar
    # leans on its chord's notes. The first plays in B and D, the second in C.
    melody_b = [(0, 16, 1), (1, 14, 0.5), (1.5, 12, 1.5), (4, 12, 1), (5, 9, 1), (6, 12, 2),
                (8, 7, 1), (9, 9, 0.5), (9.5, 12, 1.5), (12, 14, 1), (13, 12, 1), (14, 11, 2)]
    melody_c = [(0, 12, 1), (1, 9, 0.5), (1.5, 12, 1.5), (4, 14, 1), (5, 11, 1), (6, 14, 2),
                (8, 16, 1), (9, 11, 0.5), (9.5, 7, 1.5), (12, 12, 1), (13, 11, 1), (14, 9, 2)]
    answer_c = [(2.5, 24, 0.5), (6.5, 26, 0.5), (10.5, 23, 0.5), (14.5, 21, 1.5)]
    answer_d = [(2.5, 19, 0.5), (6.5, 21, 0.5), (10.5, 19, 0.5), (14.5, 24, 1.5)]
    arp_order = (0, 1, 2, 1, 3, 2, 1, 2)

    def bells(tune, section, voice, gain, ring):
        for start, semis, length in tune:
            note(section * 16 + start, voice, gain, length * beat + ring, hz=261.63 * 2 ** (semis / 12))

    for section, chords in enumerate(sections):
        for i, (root, intervals) in enumerate(chords):
            bar = section * 4 + i
            pitches = [root * 2 * 2 ** (k / 12) for k in intervals] + [root * 4]
            if section in (0, 1, 3):
                for step in range(8):  # eighth notes; B plays every other one
                    if section == 1 and step % 2:
                        continue
                    f = pitches[arp_order[(step + bar) % 8] if section == 3 else arp_order[step]]
                    note(bar * 4 + step * 0.5, "arp", 0.22 if step % 2 else 0.3, 0.5, hz=f)
            else:
                for k, f in enumerate(pitches[:3]):  # a soft chord, its notes a little apart
                    note(bar * 4 + k * 0.04, "chord", 0.13, 2.2, hz=f)
            for b in range(4):  # bass on every beat, root and fifth; harmonics carry it on a phone
                note(bar * 4 + b, "bass", 0.35 if b % 2 == 0 else 0.28, 0.45, hz=root * (1.5 if b == 2 else 1.0))
            for b in range(4):  # shaker on the off-beats, a little louder in the breather
                note(bar * 4 + b + 0.5, "shaker", 0.11 if section == 4 else 0.09, 0.06, seed=10 + b)
    bells(melody_b, 1, "bell", 0.2, 0.3)
    bells(melody_c, 2, "bell", 0.22, 0.3)
    bells(answer_c, 2, "answer", 0.12, 0.2)
    bells(melody_b, 3, "bell", 0.2, 0.3)
    bells(answer_d, 3, "answer", 0.12, 0.2)
    return {"rate": RATE, "beatsPerMinute": MUSIC_BEATS_PER_MINUTE, "beats": MUSIC_BEATS, "wrap": True,
            "gain": 1.0, "voices": MUSIC_VOICES, "notes": notes}


def score_noise(count, seed, colour):
    """The noise of a score's noise voice: a 32-bit linear congruential generator (the engine's
    synth uses the same, so both make the same samples) smoothed by a one-pole filter."""
    state, low, out = seed & 0xFFFFFFFF, 0.0, []
    for _ in range(count):
        state = (1664525 * state + 1013904223) & 0xFFFFFFFF
        low += (state / 4294967296.0 * 2 - 1 - low) * (1 - colour)
        out.append(low)
    return out


def render_note(voice, note, rate):
    """One note of a score, as the engine's synth makes it."""
    n = int(rate * note["seconds"])
    if "noise" in voice:
        out = score_noise(n, note["seed"], voice["noise"])
    else:
        out = [0.0] * n
        step = note["hz"] / rate
        for i in range(n):
            x = TAU * step * (i + 1)
            out[i] = sum(w * math.sin(x * (k + 1)) for k, w in enumerate(voice["partials"]) if w)
    attack = int(rate * voice.get("attack", 0))
    for i in range(n):
        out[i] *= math.exp(-voice["decay"] * i / rate) * (min(1.0, i / attack) if attack else 1.0)
    a, b = int(rate * voice.get("fadeIn", 0)), int(rate * voice.get("fadeOut", 0))
    for i in range(min(a, n)):
        out[i] *= 0.5 - 0.5 * math.cos(math.pi * i / a)
    for i in range(min(b, n)):
        out[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / b)
    return [s * note["gain"] for s in out]


def render_score(score):
    """A score as the engine plays it, at half its rate and before its gain: every note mixed in
    (wrapping round the end when the score wraps), then a [1, 2, 1] smoothing keeps at half the
    rate what would otherwise fold back."""
    rate = score["rate"]
    beat = 60 / score["beatsPerMinute"]
    n = int(round(score["beats"] * beat * rate))
    out = [0.0] * n
    for note in score["notes"]:
        mix_into(out, render_note(score["voices"][note["voice"]], note, rate), int(note["at"] * beat * rate),
                 wrap=score["wrap"])
    last = (lambda i: out[(i + 1) % n]) if score["wrap"] else (lambda i: out[i + 1] if i + 1 < n else 0.0)
    first = (lambda i: out[i - 1]) if score["wrap"] else (lambda i: out[i - 1] if i > 0 else 0.0)
    return [(first(i) + 2 * out[i] + last(i)) / 4 for i in range(0, n - n % 2, 2)]


def with_gain(score, peak):
    """The score with the gain that brings its loudest sample to peak, and its samples at half
    its rate (for the levels make_assets.py prints)."""
    samples = render_score(score)
    gain = peak / (max(abs(s) for s in samples) or 1.0)
    return dict(score, gain=gain), [s * gain for s in samples]


# Sounds kept at a rate other than RATE.
RATES = {"music.json": MUSIC_RATE}

SOUNDS = {
    "shoot.wav": shoot,
    "hit.wav": hit,
    "death.wav": death,
    "gate.wav": gate,
    "toss.wav": toss,
    "complete.wav": complete,
    "failed.wav": failed,
    "coin.wav": coin,
    "click.wav": click,
}

# Sounds the game synthesises from a score at run time (make_assets.py writes the score).
SCORES = {
    "music.json": lambda: with_gain(music_score(), MUSIC_PEAK),
}


def levels(samples):
    """(peak, rms) in dBFS, for the listen check printed by make_assets.py."""
    peak = max(abs(s) for s in samples) or 1e-9
    rms = math.sqrt(sum(s * s for s in samples) / len(samples)) or 1e-9
    return 20 * math.log10(peak), 20 * math.log10(rms)
