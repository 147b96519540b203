"""Interface pieces for canvases: buttons, labels, full-screen dimmers and panels.

Positions are in the canvas's reference resolution (1920 x 1080), y up from the anchor.
"""

import math

from .parts import fill_widget, obj, ref, widget


def canvas(name, children, active=None, order=None, navigable=True):
    """A menu canvas: keys and game-pads move a focus among its buttons."""
    c = {"type": "Canvas", "referenceResolution": [1920, 1080], "screenMatchMode": "expand"}
    if navigable:
        c["navigable"] = True
    if order is not None:
        c["sortOrder"] = order
    return obj(name, components=[c], children=children, active=active)


def text(name, value, size, anchor, pivot, position, box, color="#ffffff", align="middleCenter"):
    return obj(name, components=[widget(anchor, pivot, position, box, interactable=False),
                                 {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align}])


def image(name, color, anchor, pivot, position, box, sprite=None):
    i = {"type": "Image", "color": color}
    if sprite:
        i["sprite"] = sprite
    return obj(name, components=[widget(anchor, pivot, position, box, interactable=False), i])


def dimmer(color="#000000a0"):
    """A full-screen backdrop that also keeps pointers off what lies under it."""
    return obj("Dimmer", components=[{"type": "Widget", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                     {"type": "Image", "color": color}])


def button(name, caption, on_click, anchor, pivot, position, box, color="#2f7bff", size=44, cancel=False):
    """A rounded button with a centred caption; on_click is a list of bindings."""
    b = {"type": "Button", "onClick": on_click}
    if cancel:
        b["cancel"] = True
    return obj(name, components=[widget(anchor, pivot, position, box), {"type": "Image", "color": color,
                                                                         "sprite": "rounded"}, b],
               children=[obj("Label", components=[fill_widget(), {"type": "Text", "text": caption, "fontSize": size,
                                                                   "color": "#ffffff", "alignment": "middleCenter"}])])


def call(target, operation, component=None):
    c = {"target": ref(target), "call": operation}
    if component:
        c["component"] = component
    return c


def show(target, active=True):
    return {"target": ref(target), "setActive": active}


# From one line of a wrapped text to the next, in font sizes, as the window draws them.
LINE_PITCH = 1.2
# A generous average advance of the interface font, in font sizes, so that a guess at the lines
# a text wraps to errs towards room to spare.
AVERAGE_ADVANCE = 0.5


def wrapped_lines(value, size, width):
    """About how many lines a text of this font size takes in a box this wide."""
    return max(1, math.ceil(len(value) * size * AVERAGE_ADVANCE / width))


class Panel:
    """A centred panel over a dimmed screen, filled from the top one line at a time.

    Each add is one line in a recipe:  panel.line("..."), panel.value("Flags", "FlagCount", "0"),
    panel.button("Claim", [call(...)]). The panel ends with a "Back" button that closes it.
    """

    WIDTH = 1000
    HEIGHT = 720

    def __init__(self, path, title, color="#1c2330f0"):
        self.path = path  # the panel object's path in its scene, for the bindings
        self.name = path.split("/")[-1]
        self.title = title
        self.color = color
        self.items = []
        self.y = -130

    def _place(self, height):
        y = self.y
        self.y -= height
        return y

    def line(self, value, size=36, color="#e8ecf4", name=None):
        """A centred text; a long one gets the height of the lines it wraps to."""
        n = len(self.items) + 1
        width = self.WIDTH - 120
        lines = wrapped_lines(value, size, width)
        height = round(size * (LINE_PITCH * (lines - 1) + 1)) + 12
        self.items.append(text(name or "Line%d" % n, value, size, [0.5, 1], [0.5, 1], [0, self._place(height + 12)],
                               [width, height], color=color))
        return self

    def value(self, caption, name, initial, color="#ffd21f"):
        """A caption on the left and a label (for a behaviour to fill) on the right."""
        y = self._place(70)
        half = (self.WIDTH - 120) / 2
        self.items.append(text(name + "Caption", caption, 40, [0.5, 1], [1, 1], [0, y], [half, 60], align="middleRight"))
        self.items.append(text(name, initial, 48, [0.5, 1], [0, 1], [30, y], [half, 60], color=color,
                               align="middleLeft"))
        return self

    def button(self, caption, on_click, name=None, color="#2f7bff", active=None, keep_place=False):
        """keep_place: the next item takes the same place (one of the two shows at a time)."""
        n = len(self.items) + 1
        y = self._place(120)
        b = button(name or "Button%d" % n, caption, on_click, [0.5, 1], [0.5, 1], [0, y], [520, 96], color=color)
        if active is not None:
            b["active"] = active
        if keep_place:
            self.y = y
        self.items.append(b)
        return self

    def group(self, name, lines, size=36):
        """Lines (text, name, colour) under one object, so that a behaviour shows or hides them together."""
        top = self.y
        children = []
        for k, (value, child, color) in enumerate(lines):
            children.append(text(child, value, size, [0.5, 1], [0.5, 1], [0, -k * (size + 24)], [self.WIDTH - 120, size + 12],
                                 color=color))
        self._place(len(lines) * (size + 24))
        self.items.append(obj(name, components=[widget([0.5, 1], [0.5, 1], [0, top], [self.WIDTH - 120,
                                                                                 len(lines) * (size + 24)],
                                                       interactable=False)], children=children))
        return self

    def build(self):
        frame = obj("Frame", components=[widget([0.5, 0.5], [0.5, 0.5], [0, 0], [self.WIDTH, self.HEIGHT]),
                                          {"type": "Image", "color": self.color, "sprite": "rounded"}],
                    children=[text("Title", self.title, 64, [0.5, 1], [0.5, 1], [0, -30], [self.WIDTH - 80, 90],
                                   color="#ffd21f")] + self.items + [
                        button("Back", "Back", [show(self.path, False)], [0.5, 0], [0.5, 0], [0, 40], [360, 96],
                               color="#5a6270", cancel=True)])
        return obj(self.name, components=[fill_widget()], children=[dimmer(), frame], active=False)
