#!/usr/bin/python3
"""A screen reader's ear on the accessibility bus, for the bus test.

Usage: reader_listener.py PID

Registers for the events a reader registers for and writes each event it
receives from the program PID as a line of JSON on stdout, in the order the
bus delivered them. What a reader speaks is read the way a reader reads it,
through libatspi's cache: a node's name and role are fetched once and then
kept, changed only by the bus's change messages. So a node that answers a
new name without telling it is heard by its old one here, as by a reader.

  {"ready": true}                     once registered
  {"type", "d1", "d2", "path", "role", "name"?, "data"?}
      an event; "role" of its node; "name" where a reader speaks the node
      (it got the focus, or an alert or a notification showed, or it was
      announced); "data" the event's text, where it has one (Qt 6.4 sends
      a name change without the new name: libatspi then drops the name it
      kept, and reads it afresh when next asked)
  {"pressed": NAME, "ok": bool, "error"?}  the answer to a press

Commands come on stdin, one JSON object a line:
  {"press": NAME, "role": ROLE or null}
      the action of the showing node of that name (and role) is done, as a
      reader does on the node under its review cursor
  {"focused": true}
      the names of the showing nodes that say they are focused, answered as
      {"focusedNow": [NAME, ...]}
  {"holding": TEXT}
      every node whose name holds the text, showing or not, as a reader
      walking the whole tree meets it, answered as
      {"holding": TEXT, "nodes": [{"role", "name", "showing"}, ...]}
  {"strays": true}
      the nodes that say they show beneath one that does not, answered as
      {"strays": [{"role", "name", "box", "under"}, ...]}, "under" the
      nearest node above that does not show
  {"box": NAME, "role": ROLE or null}
      where the showing node of that name says it is on the screen (what a
      magnifier follows), answered as {"box": NAME, "ok", "rect": [x, y, w, h]}
"""
import json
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
    "object:selection-changed",
    "object:active-descendant-changed",
    "object:value-changed",
    "object:announcement",
    "window:activate",
    "window:deactivate",
    "window:create",
    "window:destroy",
]

SPOKEN_ROLES = {"alert", "notification"}

pid = int(sys.argv[1])


def write(line):
    sys.stdout.write(json.dumps(line) + "\n")
    sys.stdout.flush()


def ours(node):
    try:
        return node.get_process_id() == pid
    except Exception:
        return False


def spoken(event):
    source = event.source
    if source is None or not ours(source):
        return
    line = {"type": event.type, "d1": event.detail1, "d2": event.detail2, "path": source.path}
    try:
        line["role"] = source.getRoleName()
        speaks = (event.type.startswith("object:state-changed:focused") and event.detail1) \
            or event.type.startswith("object:announcement") \
            or (event.type.startswith("object:state-changed:showing") and event.detail1
                and line["role"] in SPOKEN_ROLES)
        if speaks:
            line["name"] = source.name
    except Exception as error:  # gone meanwhile: a reader skips it too
        line["error"] = str(error)
    if isinstance(event.any_data, str):
        line["data"] = event.any_data
    write(line)



def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and ours(app):
            return app
    return None


def showing(node):
    try:
        return node.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def find(node, name, role):
    """The first showing node of that name (and role), depth first."""
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is None or not showing(child):
            continue
        if child.name == name and (role is None or child.getRoleName() == role):
            return child
        found = find(child, name, role)
        if found is not None:
            return found
    return None


def focused(node, names):
    """The names of the showing nodes under node that say they are focused."""
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is None or not showing(child):
            continue
        try:
            if child.getState().contains(pyatspi.STATE_FOCUSED):
                names.append(child.name)
        except Exception:
            continue
        focused(child, names)
    return names


def press(name, role):
    app = application()
    node = find(app, name, role) if app is not None else None
    if node is None:
        return "no showing node named %r%s" % (name, "" if role is None else " of role " + role)
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in ("press", "Press", "click", "activate"):
            action.doAction(i)
            return None
    if action.nActions:
        action.doAction(0)
        return None
    return "the node named %r has no action" % name


def every(node, hidden=None, seen=None):
    """Each node under node, depth first, with the nearest node above it
    that does not show (None where all show)."""
    seen = [0] if seen is None else seen
    for i in range(node.childCount):
        seen[0] += 1
        child = node.getChildAtIndex(i)
        if child is None or seen[0] > 20000:
            continue
        yield child, hidden
        yield from every(child, hidden if hidden is not None or showing(child) else child, seen)


def described(node):
    line = {"role": node.getRoleName(), "name": node.name, "box": []}
    try:
        extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    except NotImplementedError:  # no place on the screen at all
        return line
    line["box"] = [extents.x, extents.y, extents.width, extents.height]
    return line


def deepest_at(x, y):
    """What a reader's pointer meets at a point of the screen: the deepest
    node there, asked down from the application's windows."""
    app = application()
    if app is None:
        return None
    for i in range(app.childCount):
        window = app.getChildAtIndex(i)
        if window is None or not showing(window):
            continue
        node = window
        for _ in range(64):
            try:
                inner = node.queryComponent().getAccessibleAtPoint(x, y, pyatspi.DESKTOP_COORDS)
            except Exception:
                inner = None
            if inner is None or inner == node:
                break
            node = inner
        if node != window:
            return node
    return None


def command(channel, condition):
    line = sys.stdin.readline()
    if not line:
        pyatspi.Registry.stop()
        return False
    asked = json.loads(line)
    if "press" in asked:
        try:
            error = press(asked["press"], asked.get("role"))
        except Exception as exception:
            error = str(exception)
        answer = {"pressed": asked["press"], "ok": error is None}
        if error:
            answer["error"] = error
        write(answer)
    elif "find" in asked:
        app = application()
        found = find(app, asked["find"], asked.get("role")) if app is not None else None
        write({"found": asked["find"], "ok": found is not None})
    elif "focused" in asked:
        app = application()
        write({"focusedNow": focused(app, []) if app is not None else []})
    elif "holding" in asked:
        app = application()
        nodes = []
        for node, _ in (every(app) if app is not None else []):
            if asked["holding"] in (node.name or ""):
                nodes.append({"role": node.getRoleName(), "name": node.name, "showing": showing(node)})
        write({"holding": asked["holding"], "ok": True, "nodes": nodes})
    elif "strays" in asked:
        app = application()
        strays = []
        for node, hidden in (every(app) if app is not None else []):
            if hidden is not None and showing(node):
                stray = described(node)
                stray["under"] = "%s '%s'" % (hidden.getRoleName(), hidden.name)
                strays.append(stray)
        write({"strays": strays, "ok": True})
    elif "box" in asked:
        app = application()
        node = find(app, asked["box"], asked.get("role")) if app is not None else None
        answer = {"box": asked["box"], "ok": node is not None}
        if node is not None:
            answer["rect"] = described(node)["box"]
        write(answer)
    elif "at" in asked:
        node = deepest_at(asked["at"][0], asked["at"][1])
        answer = {"at": asked["at"], "ok": node is not None}
        if node is not None:
            answer["role"] = node.getRoleName()
            answer["name"] = node.name
        write(answer)
    return True


# Qt's children-changed signals carry a signature libatspi warns about on
# each one (and drops, as a reader's libatspi does).
GLib.log_set_handler("dbind", GLib.LogLevelFlags.LEVEL_WARNING, lambda *_: None, None)
for event_name in EVENTS:
    pyatspi.Registry.registerEventListener(spoken, event_name)
GLib.io_add_watch(sys.stdin, GLib.PRIORITY_DEFAULT, GLib.IO_IN | GLib.IO_HUP, command)
write({"ready": True})
pyatspi.Registry.start()
