"""Level 8: 850 m, desert; ramps of their own."""

from levelkit.layout import Recipe, lay_out


def recipe():
    return lay_out(Recipe(
        8, 850, "desert", flags=1.0, boulders=0.6, spikes=0.5, barricades=0.5, boosters=0.4,
        ramps=0.6, trees=0.4, zombies=3),
        next_scene="Level9")
