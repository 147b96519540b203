"""Prints a deb-src twin (deb822) of every Debian archive entry in /etc/apt, for apt-get source."""
import glob
import re

entries = []


def add(uris, suites, components, signed_by="/usr/share/keyrings/debian-archive-keyring.gpg"):
    key = (uris, suites, components, signed_by)
    if key not in entries and "debian" in uris:
        entries.append(key)


for path in sorted(glob.glob("/etc/apt/sources.list.d/*.sources")):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    for stanza in re.split(r"\n\s*\n", text):
        fields = {}
        for line in stanza.splitlines():
            match = re.match(r"^([A-Za-z-]+):\s*(.*)$", line)
            if match:
                fields[match.group(1).lower()] = match.group(2).strip()
        if "deb" in fields.get("types", "").split() and fields.get("enabled", "yes") != "no":
            add(fields.get("uris", ""), fields.get("suites", ""), fields.get("components", ""),
                fields.get("signed-by", "/usr/share/keyrings/debian-archive-keyring.gpg"))

for path in ["/etc/apt/sources.list"] + sorted(glob.glob("/etc/apt/sources.list.d/*.list")):
    try:
        with open(path, encoding="utf-8") as f:
            lines = f.read().splitlines()
    except OSError:
        continue
    for line in lines:
        parts = re.sub(r"\[[^]]*\]", "", line.split("#", 1)[0]).split()
        if len(parts) >= 4 and parts[0] == "deb":
            add(parts[1], parts[2], " ".join(parts[3:]))

for uris, suites, components, signed_by in entries:
    print(f"Types: deb-src\nURIs: {uris}\nSuites: {suites}\nComponents: {components}\nSigned-By: {signed_by}\n")
