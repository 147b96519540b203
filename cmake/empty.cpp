// Keeps the game library valid while a subsystem folder is still empty.
