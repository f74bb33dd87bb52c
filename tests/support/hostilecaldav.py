#!/usr/bin/env python3
"""A CalDAV server that attacks its client, for the sync's tests: one mode per attack.

Serves one calendar, /cal/corvane/, behind Basic authentication (any password; a request without
credentials gets a 401 challenge). Every request is logged as a JSON line (method, path, the
Authorization header, the Host header, the report asked for, when it came) to --log. Modes:

  calendar       a plain calendar (with --no-auth: no challenge, the port holder that never asks); with
                 --events it holds that many more events, each multiget is answered after
                 --multiget-delay seconds, and the first multiget that asks for --failing-href gets a 500
  record         a listener: challenges, then answers 207 with nothing; only logs what reaches it
  foreign        the listing names hrefs outside the calendar (other hosts, ports, collections, "..")
  endless        every REPORT (or --endless-method) is answered by a 207 that never ends (stopped after
                 --limit bytes), at about 200 MB a second
  amplification  the calendar holds a small event that repeats daily for 20 years, over 20 years
  longtext       the calendar holds a daily event whose SUMMARY is --limit bytes long
  nesting        the calendar holds an event with 3,000 nested components
  redirect       after the challenge, every request is sent on to --target (301)
  stall          answers each request after --delay seconds with 503
  trickle        after the challenge, every answer is a 207 sent one byte every --delay seconds (at
                 most --limit bytes): never quiet long enough for a transfer timeout
"""
import argparse
import json
import re
import ssl
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

CAL = "/cal/corvane/"
HOME = "/cal/"

args = None
log_lock = threading.Lock()
resources = {}  # href -> (etag, bytes)
failed_once = threading.Event()


def event(uid, summary, start="DTSTART:20261214T090000", extra=""):
    return ("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//hostile//EN\r\nBEGIN:VEVENT\r\nUID:%s\r\n"
            "DTSTAMP:20261201T000000Z\r\n%s\r\n%sSUMMARY:%s\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n"
            % (uid, start, extra, summary)).encode()


def initial_resources():
    resources[CAL + "good.ics"] = ('"g1"', event("good-1", "Kept from the server"))
    for i in range(args.events):
        resources[CAL + "many-%d.ics" % i] = ('"m%d"' % i, event("many-%d" % i, "Event %d" % i))
    if args.mode == "amplification":
        # 210 bytes: an all-day event 20 years long, every day.
        resources[CAL + "flood.ics"] = ('"f1"', event("flood-1", "Flood", "DTSTART;VALUE=DATE:20260101",
                                                      "DTEND;VALUE=DATE:20460101\r\nRRULE:FREQ=DAILY\r\n"))
    elif args.mode == "longtext":
        resources[CAL + "long.ics"] = ('"l1"', event("long-1", "W" * args.limit, extra="RRULE:FREQ=DAILY;COUNT=400\r\n"))
    elif args.mode == "nesting":
        nest = "BEGIN:X-A\r\n" * 3000 + "END:X-A\r\n" * 3000
        resources[CAL + "deep.ics"] = ('"d1"', event("deep-1", "Deep", extra=nest))
    elif args.mode == "foreign":
        other = "127.0.0.2:%d" % args.foreign_port
        for href in [CAL + "../other/victim.ics", "/cal/other/victim.ics", "//%s/stolen.ics" % other,
                     "http://%s/stolen.ics" % other, "http://127.0.0.1:%d/cal/corvane/x.ics" % args.other_port,
                     CAL + "%2e%2e/other/encoded.ics", CAL + "sub/../../other/nested.ics"]:
            resources[href] = ('"x1"', event("foreign-%d" % len(resources), "Foreign"))


def multistatus(parts, token=None):
    body = '<?xml version="1.0"?><d:multistatus xmlns:d="DAV:" xmlns:c="urn:ietf:params:xml:ns:caldav">'
    body += "".join(parts)
    if token:
        body += "<d:sync-token>%s</d:sync-token>" % token
    return (body + "</d:multistatus>").encode()


def response(href, props):
    return ("<d:response><d:href>%s</d:href><d:propstat><d:prop>%s</d:prop>"
            "<d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response>" % (href, props))


def escape(data):
    return data.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *a):
        pass

    def record(self, data):
        report = re.search(rb"<(?:[A-Za-z]+:)?(calendar-multiget|calendar-query|sync-collection)\b", data)
        with log_lock, open(args.log, "a") as out:
            out.write(json.dumps({"method": self.command, "path": self.path,
                                  "authorization": self.headers.get("Authorization", ""),
                                  "host": self.headers.get("Host", ""), "port": args.port,
                                  "report": report.group(1).decode() if report else "",
                                  "time": time.monotonic()}) + "\n")

    def body(self):
        length = int(self.headers.get("Content-Length") or 0)
        return self.rfile.read(length) if length else b""

    def send(self, status, data=b"", headers=()):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def handle_any(self):
        data = self.body()
        self.record(data)
        if args.mode == "stall":
            time.sleep(args.delay)
            return self.send(503)
        if not args.no_auth and not self.headers.get("Authorization"):
            return self.send(401, b"", [("WWW-Authenticate", 'Basic realm="hostile"')])
        if args.mode == "record":
            return self.send(207, multistatus([]), [("Content-Type", "application/xml")])
        if args.mode == "redirect":
            return self.send(301, b"", [("Location", args.target)])
        if args.mode == "trickle":
            return self.trickle()
        method = self.command
        if args.mode == "endless" and method == args.endless_method:
            return self.endless()
        if method == "PROPFIND":
            return self.propfind()
        if method == "REPORT":
            return self.report(data)
        if method == "PUT":
            etag = '"p%d"' % (len(resources) + int(time.time() * 1000) % 100000)
            resources[self.path] = (etag, data)
            return self.send(201, b"", [("ETag", etag)])
        if method == "DELETE":
            resources.pop(self.path, None)
            return self.send(204)
        if method == "GET" and self.path in resources:
            etag, item = resources[self.path]
            return self.send(200, item, [("ETag", etag), ("Content-Type", "text/calendar")])
        return self.send(404)

    def propfind(self):
        depth = self.headers.get("Depth", "0")
        if self.path in ("/", HOME) and depth == "0":
            props = ("<d:current-user-principal><d:href>%s</d:href></d:current-user-principal>"
                     "<c:calendar-home-set><d:href>%s</d:href></c:calendar-home-set>" % (HOME, HOME))
            return self.send(207, multistatus([response(self.path, props)]))
        if self.path == HOME:
            calendar = ("<d:resourcetype><d:collection/><c:calendar/></d:resourcetype>"
                        "<d:displayname>Corvane</d:displayname><d:supported-report-set><d:supported-report>"
                        "<d:report><d:sync-collection/></d:report></d:supported-report></d:supported-report-set>"
                        "<c:supported-calendar-component-set><c:comp name=\"VEVENT\"/><c:comp name=\"VTODO\"/>"
                        "</c:supported-calendar-component-set>")
            return self.send(207, multistatus([response(HOME, "<d:resourcetype><d:collection/></d:resourcetype>"),
                                               response(CAL, calendar)]))
        return self.send(207, multistatus([response(h, "<d:getetag>%s</d:getetag>" % e)
                                           for h, (e, _) in resources.items()]))

    def report(self, data):
        text = data.decode("utf-8", "replace")
        if "calendar-multiget" in text:
            asked = [escape_back(h) for h in re.findall(r"<d:href>([^<]*)</d:href>", text)]
            time.sleep(args.multiget_delay)
            if args.failing_href in asked and not failed_once.is_set():
                failed_once.set()
                return self.send(500)
            parts = [response(escape(h), "<d:getetag>%s</d:getetag><c:calendar-data>%s</c:calendar-data>"
                              % (resources[h][0], escape(resources[h][1].decode())))
                     for h in asked if h in resources]
            return self.send(207, multistatus(parts))
        parts = [response(escape(h), "<d:getetag>%s</d:getetag>" % e) for h, (e, _) in resources.items()]
        return self.send(207, multistatus(parts, "token-%d" % len(resources)))

    def endless(self):
        self.send_response(207)
        self.send_header("Content-Type", "application/xml")
        self.send_header("Transfer-Encoding", "chunked")
        self.end_headers()
        chunk = ("<d:response><d:href>%sx.ics</d:href></d:response>" % CAL).encode() * 2000
        frame = b"%x\r\n%s\r\n" % (len(chunk), chunk)
        head = b'<?xml version="1.0"?><d:multistatus xmlns:d="DAV:">'
        self.wfile.write(b"%x\r\n%s\r\n" % (len(head), head))
        sent = 0
        try:
            # About 200 MB a second: a fast server far away, not the loopback's own speed.
            while sent < args.limit:
                self.wfile.write(frame)
                sent += len(chunk)
                time.sleep(len(chunk) / 200e6)
        except (BrokenPipeError, ConnectionResetError):
            pass
        self.close_connection = True

    def trickle(self):
        whole = multistatus([])
        self.send_response(207)
        self.send_header("Content-Type", "application/xml")
        self.send_header("Content-Length", str(len(whole)))
        self.end_headers()
        try:
            for byte in whole[:args.limit]:
                self.wfile.write(bytes([byte]))
                self.wfile.flush()
                time.sleep(args.delay)
        except (BrokenPipeError, ConnectionResetError):
            pass
        self.close_connection = True

    do_GET = do_PUT = do_DELETE = do_PROPFIND = do_REPORT = do_MKCALENDAR = do_OPTIONS = handle_any


def escape_back(href):
    return href.replace("&lt;", "<").replace("&gt;", ">").replace("&amp;", "&")


def main():
    global args
    parser = argparse.ArgumentParser()
    parser.add_argument("--mode", required=True)
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--log", required=True)
    parser.add_argument("--target", default="")
    parser.add_argument("--foreign-port", type=int, default=0)
    parser.add_argument("--other-port", type=int, default=0)
    parser.add_argument("--limit", type=int, default=1 << 30)
    parser.add_argument("--endless-method", default="REPORT")
    parser.add_argument("--delay", type=float, default=3.0)
    parser.add_argument("--no-auth", action="store_true")
    parser.add_argument("--events", type=int, default=0)
    parser.add_argument("--multiget-delay", type=float, default=0.0)
    parser.add_argument("--failing-href", default="")
    parser.add_argument("--cert", default="")
    parser.add_argument("--key", default="")
    args = parser.parse_args()
    initial_resources()
    server = ThreadingHTTPServer((args.host, args.port), Handler)
    server.daemon_threads = True
    if args.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.cert, args.key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    args.port = server.server_address[1]
    # The port goes to standard output once the server listens: the test waits for this line.
    print(args.port, flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
