#!/usr/bin/python3
"""A freedesktop notification service on the session bus that writes each Notify call's summary and body
to a file, one line each, then answers with an id."""
import sys

from gi.repository import Gio, GLib

XML = """<node><interface name="org.freedesktop.Notifications">
<method name="Notify"><arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
<arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
<arg type="a{sv}" direction="in"/><arg type="i" direction="in"/><arg type="u" direction="out"/></method>
</interface></node>"""

out = open(sys.argv[1], "a", encoding="utf-8")


def call(connection, sender, path, interface, method, parameters, invocation):
    app, _, _, summary, body, _, hints, _ = parameters.unpack()
    out.write(f"{app}|{summary}|{body}|{hints.get('desktop-entry', '')}\n")
    out.flush()
    invocation.return_value(GLib.Variant("(u)", (1,)))


def acquired(connection, name):
    print("ready", flush=True)


def bus_acquired(connection, name):
    info = Gio.DBusNodeInfo.new_for_xml(XML).interfaces[0]
    connection.register_object("/org/freedesktop/Notifications", info, call, None, None)


Gio.bus_own_name(Gio.BusType.SESSION, "org.freedesktop.Notifications", Gio.BusNameOwnerFlags.NONE,
                 bus_acquired, acquired, None)
GLib.MainLoop().run()
