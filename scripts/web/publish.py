#!/usr/bin/env python3
"""Puts the browser build's page into its site folder, named for the browser's cache.

    publish.py LINK_DIR SITE_DIR WEB_DIR

LINK_DIR holds what the link step made (index.html, index.js, index.wasm, index.data). The
script, the WebAssembly and the data go into SITE_DIR under names that carry a hash of their
content (index.<hash>.js, ...), so a server may let a browser keep them for good and a reload
asks for nothing but the page; index.html is rewritten to name them. WEB_DIR's icon and manifest
are copied, and its service worker (sw.js) is written with this build's list of files. Each
packed kind of file also gets a brotli copy beside it (NAME.br, quality 11; kept across builds
while the content is the same), which scripts/serve-web.sh sends to a browser that takes it.
Anything else in SITE_DIR (an older build's files) is removed, so the folder is one build whole.
"""
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys

link_dir, site_dir, web_dir = sys.argv[1:4]
os.makedirs(site_dir, exist_ok=True)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def write(path, data):
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


try:
    import brotli

    def pack(data):
        return brotli.compress(data, quality=11)
except ImportError:
    if shutil.which("brotli"):
        def pack(data):
            return subprocess.run(["brotli", "-q", "11", "-c"], input=data, stdout=subprocess.PIPE, check=True).stdout
    else:
        pack = None
        print("publish: no brotli (apt-get install python3-brotli): the page is sent with gzip only")

names = {}
files = {}
for kind in ("js", "wasm", "data"):
    data = read(os.path.join(link_dir, "index." + kind))
    name = "index.%s.%s" % (hashlib.sha256(data).hexdigest()[:16], kind)
    names["index." + kind] = name
    files[name] = data

html = read(os.path.join(link_dir, "index.html")).decode("utf-8")
pattern = re.compile(r"(?<![\w.-])index\.(js|wasm|data)(?![\w.-])")
html = pattern.sub(lambda m: names[m.group(0)], html)
for old, new in names.items():
    if new not in html:
        sys.exit("publish: index.html does not name %s" % old)
files["index.html"] = html.encode("utf-8")
for extra in ("icon.svg", "manifest.webmanifest"):
    files[extra] = read(os.path.join(web_dir, extra))

# The service worker keeps this build's files, named in it; a new build is a new worker.
build = hashlib.sha256(b"".join(hashlib.sha256(files[n]).digest() for n in sorted(files))).hexdigest()[:16]
keep = ["./"] + sorted(n for n in files if n != "index.html")
sw = read(os.path.join(web_dir, "sw.js")).decode("utf-8")
if "@BUILD@" not in sw or "@FILES@" not in sw:
    sys.exit("publish: web/sw.js has no @BUILD@ or @FILES@ to fill in")
files["sw.js"] = sw.replace("@BUILD@", build).replace("@FILES@", json.dumps(keep)).encode("utf-8")

PACKED = (".html", ".js", ".wasm", ".data", ".svg", ".webmanifest")
wanted = set(files)
for name, data in files.items():
    path = os.path.join(site_dir, name)
    if not os.path.isfile(path) or read(path) != data:
        write(path, data)
    if pack and name.endswith(PACKED) and len(data) > 1024:
        br = path + ".br"
        # A hash-named file's copy stands while the name does; the others are packed again.
        if not (os.path.isfile(br) and re.match(r"index\.[0-9a-f]{16}\.", name)):
            write(br, pack(data))
        wanted.add(name + ".br")
for name in os.listdir(site_dir):
    if name not in wanted:
        path = os.path.join(site_dir, name)
        if os.path.isdir(path) and not os.path.islink(path):
            shutil.rmtree(path)
        else:
            os.remove(path)
print("publish: build %s: %s" % (build, ", ".join("%s %d bytes" % (n, len(files[n])) for n in sorted(files))))
