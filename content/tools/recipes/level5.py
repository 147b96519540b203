"""Level 5: 700 m, desert; a forest: red flags arm the gun, pines fall to it."""

from levelkit.layout import Recipe, lay_out


def recipe():
    return lay_out(Recipe(
        5, 700, "desert", flags=1.0, boulders=0.5, spikes=0.4, trees=0.8),
        next_scene="Level6")
