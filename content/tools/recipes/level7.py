"""Level 7: 800 m, desert; barricades and boosters: faster stretches."""

from levelkit.layout import Recipe, lay_out


def recipe():
    return lay_out(Recipe(
        7, 800, "desert", flags=1.0, boulders=0.6, spikes=0.4, barricades=0.8, boosters=0.6,
        trees=0.3, zombies=2),
        next_scene="Level8")
