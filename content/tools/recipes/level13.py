"""Level 13: 1150 m, night; the road at night."""

from levelkit.layout import Recipe, lay_out


def recipe():
    return lay_out(Recipe(
        13, 1150, "night", flags=0.8, boulders=0.9, spikes=0.7, barricades=0.7, boosters=0.6,
        ramps=0.5, altitude=0.4, trees=0.6, zombies=5, security=2, extra_guards=1, blue_flags=2),
        next_scene="Level14")
