#!/usr/bin/python3
"""No character of a password reaches the accessibility bus: an AT-SPI client listens to every text
event of Plumaro while a password is typed, deleted, selected and pasted into the login and sign-up
password fields by real key presses, and asks the fields for their text; none of it may hold a letter of
the password, and what is typed must come, and read, as mask characters.

    password_text_events.py APP

Runs itself under a D-Bus session of its own; needs Xvfb, openbox and xdotool.
"""

import os
import sys
import threading
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from screen_reader_session import Session, log_line, run_in_private_session  # noqa: E402

PASSWORD = "Secret7"
MASK = "*"


class Listener:
    """Every text event of Plumaro, as (event type, role of the source, its name, the text it carries)."""

    def __init__(self):
        self.events = []
        self.lock = threading.Lock()
        self.listener = Atspi.EventListener.new(self._heard)
        for kind in ("object:text-changed:insert", "object:text-changed:delete", "object:text-caret-moved",
                     "object:text-selection-changed", "object:property-change:accessible-name",
                     "object:property-change:accessible-description", "object:property-change:accessible-value",
                     "object:text-attributes-changed"):
            self.listener.register(kind)
        self.loop = GLib.MainLoop()
        self.thread = threading.Thread(target=self.loop.run, daemon=True)
        self.thread.start()

    def _heard(self, event):
        try:
            role = event.source.get_role_name() if event.source else ""
            name = event.source.get_name() if event.source else ""
        except GLib.Error:
            role, name = "", ""
        data = event.any_data
        text = data if isinstance(data, str) else ""
        with self.lock:
            self.events.append((event.type, role, name, text, event.source))

    def since(self, count):
        with self.lock:
            return list(self.events[count:])

    def count(self):
        with self.lock:
            return len(self.events)

    def stop(self):
        self.loop.quit()


def find(node, role, name):
    if node is None:
        return None
    if node.get_role_name() == role and (node.get_name() or "") == name:
        return node
    for index in range(node.get_child_count()):
        hit = find(node.get_child_at_index(index), role, name)
        if hit is not None:
            return hit
    return None


def application():
    deadline = time.time() + 20
    while time.time() < deadline:
        desktop = Atspi.get_desktop(0)
        for index in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(index)
            if app is not None and app.get_name() == "Plumaro":
                return app
        time.sleep(0.2)
    raise SystemExit("no application named Plumaro on the accessibility bus")


def field_texts(field):
    """Everything the field's text interface hands out: its whole text, each character, the selection."""
    texts = []
    count = Atspi.Text.get_character_count(field)
    texts.append(Atspi.Text.get_text(field, 0, -1))
    for offset in range(count):
        texts.append(Atspi.Text.get_text(field, offset, offset + 1))
        for granularity in (Atspi.TextGranularity.CHAR, Atspi.TextGranularity.WORD, Atspi.TextGranularity.LINE):
            try:
                texts.append(Atspi.Text.get_string_at_offset(field, offset, granularity).content or "")
            except GLib.Error:
                pass
    for index in range(Atspi.Text.get_n_selections(field)):
        selection = Atspi.Text.get_selection(field, index)
        texts.append(Atspi.Text.get_text(field, selection.start_offset, selection.end_offset))
    return [t for t in texts if t]


def leaks(texts):
    return [t for t in texts if any(letter in t for letter in PASSWORD)]


def main():
    session = Session(sys.argv[1])
    listener = Listener()
    failures = []
    try:
        app = application()

        def check_field(screen, role_name, field_name):
            field = find(app, role_name, field_name)
            if field is None:
                failures.append(f"{screen}: no {role_name} named {field_name!r}")
                return
            start = listener.count()
            # Typed, then a letter deleted and typed again, then all selected and deleted at once.
            session.type(PASSWORD)
            session.keys("BackSpace")
            session.type(PASSWORD[-1])
            session.keys("shift+Home")
            time.sleep(0.3)
            texts = field_texts(field)
            session.keys("Delete")
            time.sleep(0.5)
            heard = listener.since(start)
            inserted = "".join(text for kind, role, name, text, source in heard
                               if kind == "object:text-changed:insert" and role == "password text")
            log_line(f"{screen}: {len(heard)} text events, inserted into the field: {inserted!r}")
            log_line(f"{screen}: the field's text interface gave {texts!r}")
            if set(inserted) != {MASK} or len(inserted) != len(PASSWORD) + 1:
                failures.append(f"{screen}: typing inserted {inserted!r}, not {len(PASSWORD) + 1} mask characters")
            for kind, role, name, text, source in heard:
                if any(letter in text for letter in PASSWORD):
                    failures.append(f"{screen}: {kind} of the {role} {name!r} carried {text!r}")
            for text in leaks(texts):
                failures.append(f"{screen}: the field's text interface gave {text!r}")
            # It reads as it shows: one mask character per character typed.
            if not texts or texts[0] != MASK * len(PASSWORD):
                failures.append(f"{screen}: the field reads {texts[:1]!r}, not {len(PASSWORD)} mask characters")
            return field

        # The login screen opens on the user name; Tab goes to the password.
        session.keys("Tab")
        check_field("login", "password text", "Mot de passe")

        # Pasted into the password field: typed in the user-name field, cut, pasted.
        session.keys("shift+Tab")
        session.type(PASSWORD)
        session.keys("ctrl+a", "ctrl+x", "Tab")
        start = listener.count()
        session.keys("ctrl+v")
        time.sleep(0.5)
        pasted = [(kind, text) for kind, role, name, text, source in listener.since(start)
                  if role == "password text" and kind.startswith("object:text-changed")]
        log_line(f"login, pasted: {pasted!r}")
        if not any(kind.endswith("insert") and text == MASK * len(PASSWORD) for kind, text in pasted):
            failures.append(f"login: pasting gave {pasted!r}, not {len(PASSWORD)} mask characters")
        for kind, text in pasted:
            if any(letter in text for letter in PASSWORD):
                failures.append(f"login: pasting sent {text!r}")

        # The sign-up screen: from the link "Créez-en un !", its user-name field first, then the password.
        session.keys("Tab", "Tab", "Tab", "Return")
        time.sleep(1.0)
        focus = session.focus()
        if focus != "newUserEdit":
            failures.append(f"sign-up: the focus is on {focus!r}, not on the user-name field")
        session.keys("Tab")
        check_field("sign-up", "password text", "Mot de passe")
    finally:
        listener.stop()
        session.close()
    for failure in failures:
        print("FAIL: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    run_in_private_session(main)
