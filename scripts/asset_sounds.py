"""The game's sounds, as scores the game synthesises while it plays (make_assets.py writes them
into content/sounds; the engine's score synth makes the same samples as render_score here).

Made for a phone speaker: the energy sits between about 300 Hz and 5 kHz (a phone speaker gives
little below that), every sound starts and ends with a short fade so nothing clicks, effects are
short, and each sound is normalised to its own peak below full scale so none clips. The loudness
balance between them is set by the volumes of the sound registry in content/scenes/game.json.
"""
import math

RATE = 22050
MUSIC_RATE = RATE // 2
TAU = 2 * math.pi


def seconds(n):
    return int(RATE * n)


def mix_into(buffer, samples, at, gain=1.0, wrap=False):
    for i, s in enumerate(samples):
        j = at + i
        if wrap:
            j %= len(buffer)
        elif j >= len(buffer):
            break
        buffer[j] += s * gain


# The effects' instruments. tone(): a plucked tone as the music's, a 3 ms attack and a 10 ms fade
# out; the partials' weights and its decay per second given.
def tone(partials, decay):
    return {"partials": list(partials), "decay": decay, "attack": 0.003, "fadeOut": 0.01}


def effect(length, peak, fade_in, fade_out, voices, notes):
    """An effect as a score: notes placed in seconds (a beat of one second), kept at RATE, its
    loudest sample brought to peak, then faded at both ends (raised-cosine, seconds)."""
    n = seconds(length)
    score = {"rate": RATE, "keep": 1, "beatsPerMinute": 60, "beats": n / RATE, "gain": 1.0,
             "fadeIn": fade_in, "fadeOut": fade_out, "voices": voices, "notes": notes}
    return with_gain(score, peak * WAV_SCALE)


def shoot():
    """A soft short "pew": a sine falling from 1.3 kHz with a little breath; quiet by design, it
    plays ten times a second (the registry varies its pitch from shot to shot)."""
    return effect(0.07, 0.55, 0.002, 0.015,
                  {"body": tone((1.0, 0.25), 45), "air": {"noise": 0.3, "decay": 70}},
                  [{"at": 0, "voice": "body", "gain": 1, "seconds": 0.07, "hz": 1300, "glide": -0.45},
                   {"at": 0, "voice": "air", "gain": 0.15, "seconds": 0.07, "seed": 1}])


def hit():
    """A bullet landing: a dull tick, a mid thump with a noise snap."""
    return effect(0.06, 0.6, 0.001, 0.012,
                  {"thump": tone((1.0, 0.5, 0.2), 60), "snap": {"noise": 0.2, "decay": 120}},
                  [{"at": 0, "voice": "thump", "gain": 1, "seconds": 0.06, "hz": 520, "glide": -0.3},
                   {"at": 0, "voice": "snap", "gain": 0.5, "seconds": 0.06, "seed": 3}])


def death():
    """An enemy bursting: a pop falling from 900 Hz over a short crackle, with a bright sparkle."""
    return effect(0.22, 0.75, 0.002, 0.03,
                  {"pop": tone((1.0, 0.4, 0.2), 14), "crackle": {"noise": 0.1, "decay": 25},
                   "sparkle": tone((1.0,), 25)},
                  [{"at": 0, "voice": "pop", "gain": 1, "seconds": 0.22, "hz": 900, "glide": -0.7},
                   {"at": 0, "voice": "crackle", "gain": 0.35, "seconds": 0.22, "seed": 4},
                   {"at": 0, "voice": "sparkle", "gain": 0.2, "seconds": 0.22, "hz": 2400}])


def gate():
    """Passing a gate: a bright two-note chime going up a fifth."""
    return effect(0.4, 0.6, 0.003, 0.05, {"chime": tone((1.0, 0.3, 0.1), 9)},
                  [{"at": 0, "voice": "chime", "gain": 1, "seconds": 0.4, "hz": 880},
                   {"at": 0.08, "voice": "chime", "gain": 1, "seconds": 0.32, "hz": 1320}])


def toss():
    """The gun tossed to the other hand: a rising whoosh of filtered noise (brightening as it goes)
    with a soft sweep from 400 to 1300 Hz, both swelling and fading as sin(pi t) ** 1.5."""
    return effect(0.35, 0.6, 0.005, 0.03,
                  {"whoosh": {"noise": 0.95, "noiseEnd": 0.55, "swell": 1.5},
                   "sweep": {"partials": [1.0], "swell": 1.5}},
                  [{"at": 0, "voice": "whoosh", "gain": 0.8, "seconds": 0.35, "seed": 2},
                   {"at": 0, "voice": "sweep", "gain": 0.25, "seconds": 0.35, "hz": 400, "glide": 2.25}])


def complete():
    """Level complete: a rising major arpeggio C-E-G-C with a held bright top."""
    notes = [{"at": 0.11 * k, "voice": "bell", "gain": 1, "seconds": 1.3 - 0.11 * k, "hz": f}
             for k, f in enumerate((523.25, 659.25, 783.99, 1046.5))]
    notes.append({"at": 0.33, "voice": "top", "gain": 0.25, "seconds": 0.9, "hz": 2093})
    return effect(1.3, 0.8, 0.003, 0.2, {"bell": tone((1.0, 0.35, 0.15, 0.05), 3.5), "top": tone((1.0,), 5)}, notes)


def failed():
    """Level failed: three falling notes G-E-C, a little flat and slow, in a reedy timbre that a
    small speaker still carries."""
    notes = [{"at": 0.22 * k, "voice": "reed", "gain": 1, "seconds": 0.7 if k < 2 else 0.9, "hz": f, "glide": -0.02}
             for k, f in enumerate((392.0, 329.6, 261.6))]
    return effect(1.2, 0.7, 0.004, 0.2, {"reed": tone((1.0, 0.6, 0.4, 0.25, 0.15), 4)}, notes)


def coin():
    """A coin landing in the counter: a short high "ting"."""
    return effect(0.16, 0.55, 0.001, 0.03, {"ting": tone((1.0,), 22), "ring": tone((1.0,), 30)},
                  [{"at": 0, "voice": "ting", "gain": 1, "seconds": 0.16, "hz": 1568},
                   {"at": 0.02, "voice": "ring", "gain": 0.7, "seconds": 0.12, "hz": 2093}])


def click():
    """A button press: a soft, short wooden tick."""
    return effect(0.05, 0.5, 0.001, 0.01, {"tick": tone((1.0, 0.3), 90), "wood": {"noise": 0.4}},
                  [{"at": 0, "voice": "tick", "gain": 1, "seconds": 0.05, "hz": 1100},
                   {"at": 0, "voice": "wood", "gain": 0.25, "seconds": 0.01, "seed": 5}])


MUSIC_BEATS_PER_MINUTE = 112
MUSIC_BEATS = 80
# Peaks are given on the scale the sounds' WAV files were written at (32000 of full scale), so
# that the sounds are as loud as those files were and the registry's volumes stay as tuned.
WAV_SCALE = 32000 / 32767
MUSIC_PEAK = 0.7 * WAV_SCALE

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
    return {"rate": RATE, "keep": 2, "beatsPerMinute": MUSIC_BEATS_PER_MINUTE, "beats": MUSIC_BEATS, "wrap": True,
            "gain": 1.0, "voices": MUSIC_VOICES, "notes": notes}


def score_noise(count, seed, colour, colour_end):
    """The noise of a score's noise voice: a 32-bit linear congruential generator (the engine's
    synth uses the same, so both make the same samples) smoothed by a one-pole filter whose colour
    goes from colour to colour_end over the note."""
    state, low, out = seed & 0xFFFFFFFF, 0.0, []
    for i in range(count):
        state = (1664525 * state + 1013904223) & 0xFFFFFFFF
        low += (state / 4294967296.0 * 2 - 1 - low) * (1 - (colour + (colour_end - colour) * i / count))
        out.append(low)
    return out


def render_note(voice, note, rate):
    """One note of a score, as the engine's synth makes it."""
    n = int(rate * note["seconds"])
    if "noise" in voice:
        out = score_noise(n, note["seed"], voice["noise"], voice.get("noiseEnd", voice["noise"]))
    else:
        out = [0.0] * n
        step, glide = note["hz"] / rate, note.get("glide", 0)
        for i in range(n):
            x = TAU * step * ((i + 1) + glide * i * (i + 1) / (2 * n))
            out[i] = sum(w * math.sin(x * (k + 1)) for k, w in enumerate(voice["partials"]) if w)
    attack = int(rate * voice.get("attack", 0))
    swell = voice.get("swell", 0)
    for i in range(n):
        out[i] *= math.exp(-voice.get("decay", 0) * i / rate) * (min(1.0, i / attack) if attack else 1.0)
        if swell:
            out[i] *= math.sin(math.pi * i / n) ** swell
    return [s * note["gain"] for s in fade_ends(out, int(rate * voice.get("fadeIn", 0)),
                                                 int(rate * voice.get("fadeOut", 0)))]


def fade_ends(out, a, b):
    """Raised-cosine fades over the first a and the last b samples."""
    n = len(out)
    for i in range(min(a, n)):
        out[i] *= 0.5 - 0.5 * math.cos(math.pi * i / a)
    for i in range(min(b, n)):
        out[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / b)
    return out


def render_score(score, fades=True):
    """A score as the engine plays it, before its gain: every note mixed in (wrapping round the end
    when the score wraps) and the whole faded at both ends; kept at the rate or, with "keep" 2, at
    half of it after a [1, 2, 1] smoothing that keeps out what would otherwise fold back."""
    rate = score["rate"]
    beat = 60 / score["beatsPerMinute"]
    n = int(round(score["beats"] * beat * rate))
    out = [0.0] * n
    for note in score["notes"]:
        mix_into(out, render_note(score["voices"][note["voice"]], note, rate), int(note["at"] * beat * rate),
                 wrap=score.get("wrap", False))
    if fades:
        fade_ends(out, int(rate * score.get("fadeIn", 0)), int(rate * score.get("fadeOut", 0)))
    if score.get("keep", 2) == 1:
        return out
    if score.get("wrap", False):
        return [(out[i - 1] + 2 * out[i] + out[(i + 1) % n]) / 4 for i in range(0, n - n % 2, 2)]
    at = lambda i: out[i] if 0 <= i < n else 0.0
    return [(at(i - 1) + 2 * out[i] + at(i + 1)) / 4 for i in range(0, n - n % 2, 2)]


def with_gain(score, peak):
    """The score with the gain that brings its loudest sample to peak, and its samples at half
    its rate (for the levels make_assets.py prints). The peak is taken before the fades at the ends."""
    gain = peak / (max(abs(s) for s in render_score(score, fades=False)) or 1.0)
    return dict(score, gain=gain), [s * gain for s in render_score(score)]


# Sounds kept at a rate other than RATE.
RATES = {"music.json": MUSIC_RATE}

# The game's sounds: each a score that the game synthesises as it plays (make_assets.py writes
# them), with its samples as the game makes them.
SCORES = {
    "shoot.json": shoot,
    "hit.json": hit,
    "death.json": death,
    "gate.json": gate,
    "toss.json": toss,
    "complete.json": complete,
    "failed.json": failed,
    "coin.json": coin,
    "click.json": click,
    "music.json": lambda: with_gain(music_score(), MUSIC_PEAK),
}


def levels(samples):
    """(peak, rms) in dBFS, for the listen check printed by make_assets.py."""
    peak = max(abs(s) for s in samples) or 1e-9
    rms = math.sqrt(sum(s * s for s in samples) / len(samples)) or 1e-9
    return 20 * math.log10(peak), 20 * math.log10(rms)
