"""Level 11: 1000 m, snow; denser forests."""

from levelkit.layout import Recipe, lay_out


def recipe():
    return lay_out(Recipe(
        11, 1000, "snow", flags=0.8, boulders=0.8, spikes=0.6, barricades=0.6, boosters=0.5,
        ramps=0.4, altitude=0.3, trees=0.9, zombies=4, security=2),
        next_scene="Level12")
