"""Level 9: 900 m, snow; high zones and a second armed stretch."""

from levelkit.layout import Recipe, lay_out


def recipe():
    return lay_out(Recipe(
        9, 900, "snow", flags=0.9, boulders=0.7, spikes=0.5, barricades=0.5, boosters=0.4,
        ramps=0.4, altitude=0.5, trees=0.4, zombies=3, security=2),
        next_scene="Level10")
