"""A web site on loopback for the browser and the viewer.

Every page is green, is titled by its query's `title`, and reports to the server once it has loaded. Its upper half is a
link to `link`, in the window `target`. A test may also serve pages of its own, `Site.pages`.
"""

import html
import ssl
import threading
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qsl, urlencode, urlsplit

from harness import run, until

PAGE_COLOUR = (0, 128, 0)
DOWNLOAD = bytes(range(256)) * 400


class Handler(BaseHTTPRequestHandler):
    def do_GET(self):
        site, parts = self.server, urlsplit(self.path)
        query = {name: html.escape(value) for name, value in parse_qsl(parts.query)}
        site.requests.append((self.path, self.headers))
        if parts.path == "/loaded":
            site.loaded.append(dict(parse_qsl(parts.query))["page"])
            self.answer(b"")
        elif parts.path == "/endless":
            # Returns when the browser hangs up.
            self.rfile.read(1)
            site.abandoned.set()
        elif parts.path in ("/file", "/broken"):
            length = len(DOWNLOAD) + (parts.path == "/broken")
            name = query.get("name", "data.bin")
            self.answer(DOWNLOAD, {"Content-Disposition": f"attachment; filename={name}", "Content-Length": length})
        elif parts.path in site.pages:
            self.answer(site.pages[parts.path].encode())
        elif parts.path == "/private" and "Authorization" not in self.headers:
            self.answer(b"", {"WWW-Authenticate": "Basic realm=x"}, 401)
        else:
            page = f"""<title>{query.get("title", "")}</title><body bgcolor=green style="margin:0">
                <a href="{query.get("link", "")}" target="{query.get("target", "")}" style="display:block;height:50vh">caf\xe9</a>
                <iframe src="{query.get("frame", "")}" hidden></iframe>
                <script>onload = () => requestAnimationFrame(() => requestAnimationFrame(() =>
                  fetch("/loaded?" + new URLSearchParams({{page: location.pathname, text: document.links[0].text}}))))</script>"""
            self.answer(page.encode("cp1252"), {"Set-Cookie": "kept=yes; Max-Age=3600"})

    def answer(self, body, headers={}, status=200):
        self.send_response(status)
        for name, value in {"Content-Type": "text/html", "Cache-Control": "no-store", **headers}.items():
            self.send_header(name, value)
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *_):
        pass


class Site(ThreadingHTTPServer):
    def __init__(self, certificate=None):
        """With a path for it, the site speaks TLS under a certificate that nobody vouches for."""
        super().__init__(("127.0.0.1", 0), Handler)
        self.requests, self.loaded, self.abandoned = [], [], threading.Event()
        # Pages of the test's own, by path, served as they are.
        self.pages = {}
        self.scheme = "https" if certificate else "http"
        if certificate:
            run(*"openssl req -x509 -newkey rsa:2048 -nodes -subj /CN=127.0.0.1 -keyout".split(), certificate, "-out", certificate)
            context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
            context.load_cert_chain(certificate)
            self.socket = context.wrap_socket(self.socket, server_side=True)
        threading.Thread(target=self.serve_forever, daemon=True).start()

    def __exit__(self, *_):
        self.shutdown()
        self.server_close()

    def address(self, path, **query):
        return f"{self.scheme}://127.0.0.1:{self.server_port}{path}" + ("?" + urlencode(query) if query else "")

    def headers_of(self, path):
        return [headers for asked, headers in self.requests if asked == path]

    def loads(self, path, action):
        """Does the action, and waits until the page has loaded and been painted once more than before."""
        before = self.loaded.count(path)
        action()
        until(lambda: self.loaded.count(path) > before, f"the page {path}")
