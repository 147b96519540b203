"""Level 6: 750 m, desert; the first zombies, two of them."""

from levelkit.layout import Recipe, lay_out


def recipe():
    return lay_out(Recipe(
        6, 750, "desert", flags=1.0, boulders=0.6, spikes=0.5, trees=0.4, zombies=2),
        next_scene="Level7")
