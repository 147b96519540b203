"""Writes scene and template files as tidy JSON, or checks that the files on disk match."""

import json
import os


def compact(value, indent, width=110):
    """JSON with short objects and arrays kept on one line."""
    one = json.dumps(value, separators=(", ", ": "))
    if len(one) + indent <= width or not isinstance(value, (dict, list)) or not value:
        return one
    pad = " " * (indent + 2)
    if isinstance(value, list):
        items = [pad + compact(v, indent + 2, width) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    items = [pad + json.dumps(k) + ": " + compact(v, indent + 2, width) for k, v in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


def text_of(value):
    return compact(value, 0) + "\n"


class Output:
    """Where generated files go: written, or (in check mode) compared with what is committed."""

    def __init__(self, content, check=False):
        self.content = content
        self.check = check
        self.written = []
        self.stale = []

    def put(self, relative, value):
        self.put_text(relative, text_of(value))

    def put_text(self, relative, text):
        path = os.path.join(self.content, relative)
        if self.check:
            try:
                with open(path, encoding="utf-8") as f:
                    same = f.read() == text
            except OSError:
                same = False
            if not same:
                self.stale.append(relative)
        else:
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
        self.written.append(relative)
