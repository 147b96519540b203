"""Level 14: 1250 m, night; three armed stretches."""

from levelkit.layout import Recipe, lay_out


def recipe():
    return lay_out(Recipe(
        14, 1250, "night", flags=0.7, boulders=1.0, spikes=0.8, barricades=0.8, boosters=0.7,
        ramps=0.5, altitude=0.4, trees=0.7, zombies=6, security=3, blue_flags=2),
        next_scene="Level15")
