"""Level 3: 600 m, countryside; steering round boulders."""

from levelkit.layout import Recipe, lay_out


def recipe():
    return lay_out(Recipe(
        3, 600, "countryside", flags=1.0, boulders=1.2),
        next_scene="Level4")
