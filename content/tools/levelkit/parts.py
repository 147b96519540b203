"""Small builders for scene-file values: objects, template uses, references and components."""


def r(v):
    """Rounds floats for a tidy file."""
    if isinstance(v, float):
        v = round(v, 4)
        return int(v) if v == int(v) else v
    if isinstance(v, (list, tuple)):
        return [r(x) for x in v]
    return v


def mesh(shape, color, size=None, center=None, glow=None, shadows=None):
    m = {"type": "Mesh", "shape": shape, "color": color}
    if size is not None:
        m["size"] = r(size)
    if center is not None:
        m["center"] = r(center)
    if glow is not None:
        m["glow"] = glow
    if shadows is not None:
        m["castShadows"] = shadows
    return m


def box(size, trigger=False, center=None, friction=None):
    c = {"type": "BoxCollider", "size": r(size)}
    if trigger:
        c["isTrigger"] = True
    if center is not None:
        c["center"] = r(center)
    if friction is not None:
        c["friction"] = friction
    return c


def obj(name, position=None, components=None, children=None, tag=None, rotation=None, active=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if active is not None:
        o["active"] = active
    if position is not None:
        o["position"] = r(position)
    if rotation is not None:
        o["rotation"] = {"euler": r(rotation)}
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def use(template, name, position, tag=None, rotation=None):
    o = {"use": template, "name": name, "position": r(position)}
    if tag:
        o["tag"] = tag
    if rotation is not None:
        o["rotation"] = {"euler": r(rotation)}
    return o


def ref(path):
    return {"ref": path}


def tpl(name):
    return {"template": name}


def particles(color, **fields):
    p = {"type": "ParticleEffect", "color": color}
    p.update(fields)
    return p


def sound(clip, **fields):
    s = {"type": "AudioSource", "clip": clip}
    s.update(fields)
    return s


def widget(anchor, pivot, position, size, interactable=None):
    w = {"type": "Widget", "anchorMin": anchor, "anchorMax": anchor, "pivot": pivot,
         "anchoredPosition": position, "sizeDelta": size}
    if interactable is not None:
        w["interactable"] = interactable
    return w


def fill_widget():
    return {"type": "Widget", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0], "interactable": False}


def label(text, size, color="#ffffff", align="middleCenter"):
    return obj("Label", components=[fill_widget(), {"type": "Text", "text": text, "fontSize": size, "color": color,
                                                    "alignment": align}])




def danger_ring(diameter, y=0.02, name="DangerRing"):
    """The glowing red ring round the foot of a deadly obstacle, y above the obstacle's origin."""
    return obj(name, [0, y, 0], [mesh("cylinder", "#ff2d1fb0", size=[diameter, 0.03, diameter], glow=0.8,
                                      shadows=False)], children=[
        obj("Inside", [0, 0.004, 0], [mesh("cylinder", "#3a0a06c0", size=[diameter - 0.3, 0.03, diameter - 0.3],
                                            shadows=False)])])


def hazard_stripes(width, height, depth, y=0.0, z=0.0, name="Stripes", band=0.5):
    """Black and yellow stripes across the face of something built that wrecks the van."""
    n = max(2, int(round(width / band)))
    step = width / n
    return obj(name, [0, y, z], children=[
        obj("Band%d" % (k + 1), [-width / 2 + step * (k + 0.5), 0, 0],
            [mesh("box", "#ffc400" if k % 2 == 0 else "#1a1a1a", size=[step, height, depth], shadows=False)])
        for k in range(n)])


def fades_in_way():
    """Marks scenery that turns see-through, with all under it, while it hides the van."""
    return {"type": "FadesInWay"}


def hazard(name):
    """What a danger is called on the result screen ("Crashed into a boulder")."""
    return {"type": "Hazard", "displayName": name}
