"""Level 15: 1350 m, night; a pack of seven."""

from levelkit.layout import Recipe, lay_out


def recipe():
    return lay_out(Recipe(
        15, 1350, "night", flags=0.7, boulders=1.0, spikes=0.9, barricades=0.8, boosters=0.8,
        ramps=0.5, altitude=0.5, trees=0.7, zombies=7, security=3, extra_guards=1, blue_flags=2),
        next_scene="Level16")
