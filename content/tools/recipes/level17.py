"""Level 17: 1600 m, night; the longest road, the heaviest guard.

The last level: continuing from here shows the ending, which returns to the menu; the finish
records the first level, so playing on starts the road again."""

from levelkit.layout import Recipe, lay_out


def recipe():
    return lay_out(Recipe(
        17, 1600, "night", flags=0.6, boulders=1.2, spikes=1.0, barricades=1.0, boosters=1.0,
        ramps=0.6, altitude=0.5, trees=0.8, zombies=8, security=3, extra_guards=2, blue_flags=3),
        next_scene="Ending")
