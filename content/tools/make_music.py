#!/usr/bin/env python3
"""Writes the game's two looping music tracks as music recipes in content/sounds/:
music_menu.json (calm, for the menu) and music_level.json (driving, for the levels).

Each track is a chord progression played by a bass line, an arpeggio and a short melody; the
window synthesises the recipe into one clip whose end joins its start. Run it again after
changing a progression or a line here."""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
SOUNDS = os.path.join(HERE, "..", "sounds")

# Chord tones by name, root first.
CHORDS = {
    "C": ["C", "E", "G"], "Am": ["A", "C", "E"], "F": ["F", "A", "C"], "G": ["G", "B", "D"],
    "Em": ["E", "G", "B"], "Dm": ["D", "F", "A"],
}
ORDER = ["C", "D", "E", "F", "G", "A", "B"]


def voiced(chord, octave):
    """The chord's tones climbing from its root at `octave`, then the root an octave up."""
    notes, octave_now, previous = [], octave, None
    for n in CHORDS[chord]:
        if previous is not None and ORDER.index(n) <= ORDER.index(previous):
            octave_now += 1
        notes.append(f"{n}{octave_now}")
        previous = n
    notes.append(f"{CHORDS[chord][0]}{octave + 1}")
    return notes


def line(progression, steps_per_chord, octave, shape):
    """One token per step for each chord: an int picks a tone of the voiced chord, "-" holds, "." rests."""
    out = []
    for chord in progression:
        tones = voiced(chord, octave)
        for i in range(steps_per_chord):
            mark = shape[i % len(shape)]
            out.append(tones[mark] if isinstance(mark, int) else mark)
    return " ".join(out)


def track(tempo, steps_per_beat, voices):
    return {"music": {"tempo": tempo, "stepsPerBeat": steps_per_beat, "voices": voices}}


def menu():
    """Calm: 96 beats a minute, eight bars of four beats in half-beat steps (20 seconds)."""
    prog = ["C", "Am", "F", "G", "C", "Am", "Dm", "G"]
    melody = ("E5 - G5 - . . E5 D5 C5 - - - . . . . "
              "E5 - A5 - G5 - E5 - D5 - - - . . . . "
              "C5 - D5 - E5 - F5 - E5 - D5 - C5 - . . "
              "B4 - C5 - D5 - - - G4 - - - . . . .")
    return track(96, 2, [
        {"wave": "triangle", "volume": 0.22, "attack": 0.01, "decay": 0.9,
         "notes": line(prog, 8, 2, [0, "-", "-", "-", 0, "-", 2, "-"])},
        {"wave": "sine", "volume": 0.105, "attack": 0.02, "decay": 0.5,
         "notes": line(prog, 8, 4, [0, 1, 2, 3, 2, 1, 0, 1])},
        {"wave": "triangle", "volume": 0.105, "attack": 0.03, "decay": 1.2, "notes": melody},
    ])


def level():
    """Driving: 132 beats a minute, eight bars of four beats in quarter-beat steps (about 14.5 seconds)."""
    prog = ["Am", "F", "C", "G", "Am", "F", "C", "Em"]
    return track(132, 4, [
        {"wave": "saw", "volume": 0.16, "attack": 0.005, "decay": 0.12,
         "notes": line(prog, 16, 2, [0, ".", 0, ".", 0, ".", 0, ".", 0, ".", 0, ".", 0, 0, 2, "."])},
        {"wave": "square", "volume": 0.06, "attack": 0.003, "decay": 0.09,
         "notes": line(prog, 16, 4, [0, 1, 2, 3, 2, 1, 0, 1, 0, 2, 1, 3, 2, 1, 2, 1])},
        {"wave": "triangle", "volume": 0.18, "attack": 0.01, "decay": 0.6,
         "notes": line(prog, 16, 5, [2, "-", "-", "-", 1, "-", 0, "-", 1, "-", "-", "-", 2, "-", 3, "-"])},
    ])


def main():
    os.makedirs(SOUNDS, exist_ok=True)
    for name, recipe in (("music_menu", menu()), ("music_level", level())):
        path = os.path.join(SOUNDS, name + ".json")
        with open(path, "w", encoding="utf-8") as f:
            json.dump(recipe, f, indent=1)
            f.write("\n")
        print("wrote", os.path.relpath(path))


if __name__ == "__main__":
    main()
