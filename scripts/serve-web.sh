#!/usr/bin/env bash
# Serves the browser build's page (build-web/site/, made by scripts/build-web.sh) so that a
# browser can play it: .wasm as application/wasm (which streaming compilation needs), the cross-origin isolation
# headers a threaded build needs, brotli (the build's .br copies) or gzip for browsers that take
# them, files named by a hash of their content (index.<hash>.wasm) kept by the browser for good,
# everything else checked on each load by its ETag (an unchanged file answers 304), so no stale
# copy after a rebuild. Listens on 127.0.0.1 unless told otherwise; to play on a phone on the same network,
# --bind 0.0.0.0 (or this machine's address) and open the address it prints on the phone.
#
#   bash scripts/serve-web.sh [--bind ADDR] [--port N] [--dir DIR] [--idle-timeout S] [--quiet]
#
# --port 0 takes a free port. A relative --dir is taken from the folder you call it in (by
# default build-web/site/ of the project). Only the kinds of file a page loads are served (the
# page, scripts, WebAssembly, data, icons, the manifest), never a hidden one; a build folder
# itself (one with a CMakeCache.txt) is refused. A connection idle for --idle-timeout seconds (20) is
# closed. The first line printed is "Serving DIR at http://ADDR:PORT/". Stops on Ctrl-C (or SIGTERM).
set -euo pipefail
CALLER_DIR=$PWD
cd "$(dirname "$0")/.."

usage() {
  sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//'
}

BIND=127.0.0.1
PORT=8080
DIR=build-web/site
IDLE=20
QUIET=0
while [ $# -gt 0 ]; do
  case "$1" in
    --bind) [ $# -ge 2 ] || { echo "serve-web: --bind needs an address" >&2; exit 2; }; BIND=$2; shift 2 ;;
    --port) [ $# -ge 2 ] || { echo "serve-web: --port needs a number" >&2; exit 2; }; PORT=$2; shift 2 ;;
    --dir) [ $# -ge 2 ] || { echo "serve-web: --dir needs a folder" >&2; exit 2; }
      DIR=$2; [[ "$DIR" = /* ]] || DIR="$CALLER_DIR/$DIR"; shift 2 ;;
    --idle-timeout) [ $# -ge 2 ] || { echo "serve-web: --idle-timeout needs seconds" >&2; exit 2; }; IDLE=$2; shift 2 ;;
    --quiet) QUIET=1; shift ;;
    -h|--help) usage; exit 0 ;;
    *) echo "serve-web: unknown option '$1'" >&2; usage >&2; exit 2 ;;
  esac
done
if ! [[ "$PORT" =~ ^[0-9]+$ ]] || [ "$PORT" -gt 65535 ]; then
  echo "serve-web: --port needs a number from 0 to 65535, not '$PORT'" >&2
  exit 2
fi
if ! [[ "$IDLE" =~ ^[0-9]+(\.[0-9]+)?$ ]] || ! awk "BEGIN { exit !($IDLE > 0 && $IDLE <= 3600) }"; then
  echo "serve-web: --idle-timeout needs seconds from 0.1 to 3600, not '$IDLE'" >&2
  exit 2
fi
if [ ! -f "$DIR/index.html" ]; then
  echo "serve-web: $DIR/index.html is missing; build the game for the browser first: bash scripts/build-web.sh" >&2
  exit 1
fi
if [ -e "$DIR/CMakeCache.txt" ]; then
  echo "serve-web: $DIR is a build folder, not the page's; serve its site/ folder: --dir $DIR/site" >&2
  exit 1
fi

# This machine's addresses, to tell a person which one to open on the phone.
ADDRS=$(hostname -I 2>/dev/null || true)

PYTHON=python3
[ -x /usr/bin/python3 ] && PYTHON=/usr/bin/python3

exec "$PYTHON" -u -c '
import email.utils, gzip, hashlib, http.server, io, os, re, signal, socket, sys, threading, urllib.parse

bind, port, root, quiet = sys.argv[1], int(sys.argv[2]), os.path.realpath(sys.argv[3]), sys.argv[4] == "1"
addrs = [a for a in sys.argv[5].split() if "." in a and not a.startswith("127.")]
idle = float(sys.argv[6])
# At most this many connections are served at once, each on its own thread; more wait in the
# listen queue until one ends, so idle connections cannot pile up threads without end.
MAX_CONNECTIONS = 256

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".mjs": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".svg": "image/svg+xml",
    ".png": "image/png",
    ".ico": "image/x-icon",
    ".css": "text/css; charset=utf-8",
}
COMPRESS = {".html", ".js", ".mjs", ".wasm", ".data", ".webmanifest", ".svg", ".css"}
packed = {}  # (path, encoding) -> (mtime, size, bytes, etag)
packed_lock = threading.Lock()
# A name with a hash of the content in it never names other content: the browser may keep it.
HASHED = re.compile(r"^index\.[0-9a-f]{16}\.(js|wasm|data)$")

def body_of(path, st, encoding):
    # The bytes sent for path in encoding (br: the copy the build made beside it, gzip: packed here,
    # identity: as it is) and their ETag, kept while the file is unchanged.
    with packed_lock:
        hit = packed.get((path, encoding))
        if hit and hit[0] == st.st_mtime_ns and hit[1] == st.st_size:
            return hit[2], hit[3]
    with open(path + ".br" if encoding == "br" else path, "rb") as f:
        body = f.read()
    if encoding == "gzip":
        body = gzip.compress(body, compresslevel=6, mtime=0)
    etag = "\"%s-%s\"" % (hashlib.sha256(body).hexdigest()[:20], encoding)
    with packed_lock:
        packed[(path, encoding)] = (st.st_mtime_ns, st.st_size, body, etag)
    return body, etag

def accepted(header):
    # The codings an Accept-Encoding header takes (any but those with q=0).
    out = set()
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        if name and not re.search(r"q\s*=\s*0(\.0*)?\s*$", params):
            out.add(name.strip().lower())
    return out

class Handler(http.server.SimpleHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES)

    # A connection that sends nothing for this long is closed (keep-alive included).
    timeout = idle

    def __init__(self, *a, **k):
        super().__init__(*a, directory=root, **k)

    def inside_root(self, path):
        # Links are resolved first, so a link inside the folder cannot lead out of it.
        real = os.path.realpath(path)
        return real == root or real.startswith(root + os.sep)

    def servable(self, path):
        # Only what a page loads, by kind; nothing hidden (.web-libs and the like), whatever
        # else lies in the folder.
        rel = os.path.relpath(path, root)
        if rel != "." and any(part.startswith(".") for part in rel.split(os.sep)):
            return False
        return os.path.isdir(path) or os.path.splitext(path)[1].lower() in TYPES

    def end_headers(self):
        # A threaded build needs cross-origin isolation; the rest keeps a rebuilt game from being
        # mixed with a cached older part of it.
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cross-Origin-Resource-Policy", "same-origin")
        self.send_header("Cache-Control", getattr(self, "cache_control", "no-cache"))
        self.send_header("X-Content-Type-Options", "nosniff")
        super().end_headers()

    def list_directory(self, path):
        self.send_error(404, "No listing here")
        return None

    def send_head(self):
        try:
            raw = urllib.parse.unquote(self.path.split("?", 1)[0].split("#", 1)[0], errors="strict")
        except UnicodeDecodeError:
            raw = "\x00"
        if "\x00" in raw or any(ord(c) < 32 for c in raw):
            self.send_error(400, "Bad path")
            return None
        path = self.translate_path(self.path)
        if not self.inside_root(path) or not self.servable(path):
            self.send_error(404, "File not found")
            return None
        if os.path.isdir(path):
            if not self.path.split("?", 1)[0].endswith("/"):
                return super().send_head()  # the redirect to the folder with a slash
            path = os.path.join(path, "index.html")
        ext = os.path.splitext(path)[1].lower()
        if not os.path.isfile(path):
            return super().send_head()
        self.cache_control = "public, max-age=31536000, immutable" if HASHED.match(os.path.basename(path)) else "no-cache"
        st = os.stat(path)
        takes = accepted(self.headers.get("Accept-Encoding"))
        encoding = "identity"
        if ext in COMPRESS and "br" in takes and os.path.isfile(path + ".br") and \
                os.stat(path + ".br").st_mtime_ns >= st.st_mtime_ns:
            encoding = "br"
        elif ext in COMPRESS and "gzip" in takes:
            encoding = "gzip"
        body, etag = body_of(path, st, encoding)
        unchanged = etag in [t.strip() for t in self.headers.get("If-None-Match", "").split(",")]
        if self.headers.get("If-Modified-Since") and not self.headers.get("If-None-Match"):
            try:
                since = email.utils.parsedate_to_datetime(self.headers["If-Modified-Since"])
                unchanged = int(st.st_mtime) <= since.timestamp()
            except (TypeError, ValueError, IndexError, OverflowError):
                pass
        if unchanged:
            # An unchanged file is not sent again.
            self.send_response(304)
            self.send_header("ETag", etag)
            self.send_header("Vary", "Accept-Encoding")
            self.end_headers()
            return None
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        if encoding != "identity":
            self.send_header("Content-Encoding", encoding)
            # The unpacked size, for the loading bar of the page (Content-Length is the packed one).
            self.send_header("X-Decoded-Length", str(st.st_size))
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("ETag", etag)
        self.send_header("Last-Modified", self.date_time_string(st.st_mtime))
        self.end_headers()
        return io.BytesIO(body)

    def log_message(self, fmt, *args):
        if not quiet:
            sys.stderr.write("%s %s\n" % (self.log_date_time_string(), fmt % args))

class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True
    address_family = socket.AF_INET6 if ":" in bind else socket.AF_INET
    request_queue_size = 1024  # a burst of connections waits here instead of being refused
    slots = threading.BoundedSemaphore(MAX_CONNECTIONS)

    def process_request(self, request, client_address):
        self.slots.acquire()
        try:
            super().process_request(request, client_address)
        except BaseException:
            self.slots.release()
            raise

    def process_request_thread(self, request, client_address):
        try:
            super().process_request_thread(request, client_address)
        finally:
            self.slots.release()

try:
    server = Server((bind, port), Handler)
except OSError as e:
    sys.stderr.write("serve-web: cannot listen on %s port %d (%s)\n" % (bind, port, e.strerror or e))
    sys.exit(1)
host = server.server_address[0]
shown = "[%s]" % host if ":" in host else host
print("Serving %s at http://%s:%d/" % (sys.argv[3], shown, server.server_address[1]), flush=True)
if bind in ("0.0.0.0", "::"):
    for a in addrs or ["<this machine'"'"'s address>"]:
        print("On a phone on the same network: http://%s:%d/" % (a, server.server_address[1]), flush=True)
signal.signal(signal.SIGTERM, lambda *a: sys.exit(0))
try:
    server.serve_forever()
except KeyboardInterrupt:
    pass
' "$BIND" "$PORT" "$DIR" "$QUIET" "$ADDRS" "$IDLE"
