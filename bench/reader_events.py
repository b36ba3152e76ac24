#!/usr/bin/env python3
"""Listens on the accessibility bus the way a screen reader does, for the
benchmarks' "xcb, reader" runs.

Usage: reader_events.py READY_FILE

Qt's bridge asks the registry which events anyone listens to and sends only
those: a bridge nobody listens to costs next to nothing. This registers the
events a reader registers, reads what a reader speaks on a focus change or an
announcement (name, role, states: round trips the program's event loop
answers), and touches READY_FILE once registered. On SIGTERM it prints how
many events it received.
"""
import signal
import sys

import pyatspi
from gi.repository import GLib

EVENTS = [
    "focus:",
    "object:state-changed",
    "object:children-changed",
    "object:property-change",
    "object:text-changed",
    "object:text-caret-moved",
    "object:text-selection-changed",
    "object:selection-changed",
    "object:active-descendant-changed",
    "object:value-changed",
    "object:announcement",
    "object:attributes-changed",
    "window:activate",
    "window:deactivate",
    "window:create",
    "window:destroy",
]

received = 0


def spoken(event):
    global received
    received += 1
    focused = event.type.startswith("object:state-changed:focused") and event.detail1
    if focused or event.type.startswith("object:announcement"):
        try:
            source = event.source
            source.name, source.getRoleName(), source.getState()
        except Exception:
            pass  # gone meanwhile: a reader skips it too


def stop(*_):
    print(f"reader events: {received}", file=sys.stderr)
    sys.exit(0)


signal.signal(signal.SIGTERM, stop)
# Qt's children-changed signals carry a signature libatspi warns about on
# each one (and drops, as a reader's libatspi does); thousands of lines.
GLib.log_set_handler("dbind", GLib.LogLevelFlags.LEVEL_WARNING, lambda *_: None, None)
for name in EVENTS:
    pyatspi.Registry.registerEventListener(spoken, name)
open(sys.argv[1], "w").close()
pyatspi.Registry.start()
