"""Level 16: 1450 m, night; everything, faster."""

from levelkit.layout import Recipe, lay_out


def recipe():
    return lay_out(Recipe(
        16, 1450, "night", flags=0.6, boulders=1.1, spikes=0.9, barricades=0.9, boosters=0.9,
        ramps=0.6, altitude=0.5, trees=0.8, zombies=8, security=3, extra_guards=1, blue_flags=3),
        next_scene="Level17")
