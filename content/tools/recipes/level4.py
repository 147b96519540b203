"""Level 4: 650 m, countryside; the first spike strips."""

from levelkit.layout import Recipe, lay_out


def recipe():
    return lay_out(Recipe(
        4, 650, "countryside", flags=1.0, boulders=0.8, spikes=0.8),
        next_scene="Level5")
