"""The level generator's library: a level is a recipe of tables handed to `Level`."""

from .level import Level  # noqa: F401
