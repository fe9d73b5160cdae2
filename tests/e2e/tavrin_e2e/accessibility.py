"""The application's accessibility tree, as a screen reader sees it over the AT-SPI bus.

Controls are found by role and accessible name, never by position. Every lookup waits with a
bound; when it gives up it raises `ControlNotFound` with the whole tree of the application, so a
failure shows what was there instead.
"""

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402

from . import waiting  # noqa: E402

# A call into a busy application gives up after this long (milliseconds), so that a hung
# application fails the wait that asked instead of blocking the driver.
_CALL_TIMEOUT_MS = 10_000
_STARTUP_TIMEOUT_MS = 20_000

# Roles of things a user acts on or reads; each of them must carry an accessible name.
CONTROL_ROLES = frozenset({
    "push button", "toggle button", "check box", "radio button", "combo box", "text",
    "password text", "spin button", "slider", "menu bar", "menu", "popup menu", "menu item",
    "check menu item", "radio menu item", "table", "tree table", "tree", "page tab",
    "tool bar", "dialog", "alert", "frame", "window", "progress bar",
})
# A printed tree stops after this many lines and shows at most this many children of one node
# (a long table), so that a failure report stays readable.
_MAX_DUMP_NODES = 3000
_MAX_CHILDREN_SHOWN = 200

_initialized = False


def initialize():
    global _initialized
    if not _initialized:
        _announce_assistive_technology()
        Atspi.init()
        Atspi.set_timeout(_CALL_TIMEOUT_MS, _STARTUP_TIMEOUT_MS)
        _initialized = True


class ControlNotFound(AssertionError):
    pass


class Element:
    """One accessible object of the application (a window, control, cell ...)."""

    def __init__(self, accessible):
        self._accessible = accessible

    def __eq__(self, other):
        return isinstance(other, Element) and self.bus_name == other.bus_name and self.path == other.path

    def __hash__(self):
        return hash((self.bus_name, self.path))

    @property
    def bus_name(self):
        return self._accessible.app.bus_name if self._accessible.app is not None else None

    @property
    def path(self):
        return self._accessible.path

    @property
    def role(self):
        return self._accessible.get_role_name()

    @property
    def name(self):
        return self._accessible.get_name() or ""

    @property
    def description(self):
        return self._accessible.get_description() or ""

    @property
    def states(self):
        return {Atspi.StateType(s).value_nick for s in self._accessible.get_state_set().get_states()}

    @property
    def enabled(self):
        states = self.states
        return "enabled" in states and "sensitive" in states

    @property
    def showing(self):
        return "showing" in self.states

    @property
    def children(self):
        count = self._accessible.get_child_count()
        kids = (self._accessible.get_child_at_index(i) for i in range(count))
        return [Element(kid) for kid in kids if kid is not None]

    @property
    def text(self):
        """The text of a label or field: its Text interface, else its name."""
        text = self._accessible.get_text_iface()
        if text is None:
            return self.name
        return Atspi.Text.get_text(text, 0, Atspi.Text.get_character_count(text))

    @property
    def labels(self):
        """The texts of the labels that label this control (a label's buddy)."""
        texts = []
        for relation in self._accessible.get_relation_set() or []:
            if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY:
                texts += [Element(relation.get_target(i)).text for i in range(relation.get_n_targets())]
        return texts

    @property
    def actions(self):
        action = self._accessible.get_action_iface()
        if action is None:
            return []
        return [Atspi.Action.get_action_name(action, i) for i in range(Atspi.Action.get_n_actions(action))]

    @property
    def extents(self):
        """(x, y, width, height) on the screen."""
        rect = self._accessible.get_extents(Atspi.CoordType.SCREEN)
        return rect.x, rect.y, rect.width, rect.height

    def child(self, index):
        """The child at `index`, or None: for reading the first rows of a long table or tree
        without asking for all of them."""
        kid = self._accessible.get_child_at_index(index)
        return Element(kid) if kid is not None else None

    def descendants(self):
        """Every element below this one, depth first, in the order shown."""
        stack = list(reversed(self.children))
        while stack:
            element = stack.pop()
            yield element
            stack.extend(reversed(element.children))

    def label(self):
        try:
            return f"[{self.role}] {self.name!r}"
        except GLib.Error as error:  # a hung or ended application answers nothing
            return f"<unreadable: {error.message}>"

    def press(self, action=None):
        """Performs the element's action (a button's or menu item's "Press") the way a screen
        reader does. Sent without waiting for the answer: the application answers only when the
        action returns, and an action that opens a modal alert returns only when it is closed."""
        names = self.actions
        wanted = action or next((a for a in ("Press", "Toggle") if a in names), None)
        if wanted not in names:
            raise AssertionError(f"{self.label()} has no action {action or 'Press'}; it has {names}")
        _send_without_reply(self.bus_name, self.path, "org.a11y.atspi.Action", "DoAction",
                            GLib.Variant("(i)", (names.index(wanted),)))

    def grab_focus(self):
        """Gives the control the keyboard focus, as a screen reader moves it there."""
        component = self._accessible.get_component_iface()
        if component is None or not Atspi.Component.grab_focus(component):
            raise AssertionError(f"{self.label()} cannot take the keyboard focus")

    def tree(self):
        """This element and everything below it, one line each, indented by depth."""
        lines = []

        def visit(element, depth):
            if len(lines) >= _MAX_DUMP_NODES:
                return
            try:
                states = sorted(element.states & {"enabled", "showing", "visible", "active", "focused",
                                                  "checked", "selected", "editable"})
                line = f"{'  ' * depth}{element.label()} {','.join(states)}"
                description = element.description
                if description:
                    line += f" description={description!r}"
                if element.role in ("text", "label") and element.text != element.name:
                    line += f" text={element.text!r}"
                labels = element.labels
                if labels:
                    line += f" labelled by {labels!r}"
                lines.append(line)
                children = element.children
            except GLib.Error as error:
                lines.append(f"{'  ' * depth}<unreadable: {error.message}>")
                return
            for child in children[:_MAX_CHILDREN_SHOWN]:
                visit(child, depth + 1)
            if len(children) > _MAX_CHILDREN_SHOWN:
                lines.append(f"{'  ' * (depth + 1)}... {len(children) - _MAX_CHILDREN_SHOWN} more")

        visit(self, 0)
        return "\n".join(lines)

    def find_all(self, role=None, name=None, where=None):
        """Every descendant with that role and name (each optional), in the order shown."""
        return [e for e in self.descendants() if _matches(e, role, name, where)]

    def find(self, role=None, name=None, where=None, timeout=None, what=None):
        """The first descendant with that role and name, waiting until one exists."""
        description = what or _describe(role, name)
        return waiting.until(lambda: next(iter(self.find_all(role, name, where)), None),
                             f"{description} in {self.label()}", timeout=timeout,
                             diagnostics=self._tree_for_failure, failure=ControlNotFound)

    def find_child(self, role=None, name=None, where=None, timeout=None):
        """The first direct child with that role and name, waiting until one exists."""
        return waiting.until(lambda: next((e for e in self.children if _matches(e, role, name, where)), None),
                             f"child {_describe(role, name)} of {self.label()}", timeout=timeout,
                             diagnostics=self._tree_for_failure, failure=ControlNotFound)

    def _tree_for_failure(self):
        root = self.application() or self
        try:
            return "accessibility tree:\n" + root.tree()
        except GLib.Error as error:
            return f"accessibility tree unreadable: {error.message}"

    def application(self):
        app = self._accessible.get_application()
        return Element(app) if app is not None else None


def _describe(role, name):
    return f"[{role or 'any role'}] {name!r}" if name is not None else f"[{role or 'any role'}]"


def _matches(element, role, name, where):
    try:
        if role is not None and element.role != role:
            return False
        if name is not None and element.name != name:
            return False
        return where is None or where(element)
    except GLib.Error:
        return False


def labelled(text):
    """A `where` test: the control is labelled by a label showing `text`."""
    return lambda element: text in element.labels


def _says_what_it_is(element):
    if element.role == "combo box":
        # Qt names a pop-up by its current choice; what it is comes from a label or the description.
        return bool(element.labels or element.description.strip())
    return bool(element.name.strip())


def unnamed_controls(root):
    """The controls below `root` that a screen reader could not tell the purpose of."""
    return [e for e in root.descendants() if e.role in CONTROL_ROLES and not _says_what_it_is(e)]


def find_application(pid):
    """The application with process id `pid` on the accessibility bus, or None (not yet there)."""
    initialize()
    desktop = Atspi.get_desktop(0)
    for index in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(index)
        try:
            if app is not None and app.get_process_id() == pid:
                # Read afresh on every call: the driver must see the application as it is now.
                app.set_cache_mask(Atspi.Cache.NONE)
                return Element(app)
        except GLib.Error:
            continue
    return None


def _announce_assistive_technology():
    """Tells the session, as a screen reader does when it starts, that accessibility is in use:
    applications serve their accessibility tree only then."""
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                      GLib.Variant("(ssv)", ("org.a11y.Status", "IsEnabled", GLib.Variant("b", True))),
                      None, Gio.DBusCallFlags.NONE, _CALL_TIMEOUT_MS, None)


_bus = None


def _accessibility_bus():
    global _bus
    if _bus is None:
        session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        reply = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                                  GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, _CALL_TIMEOUT_MS, None)
        address = reply.unpack()[0]
        flags = Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION
        _bus = Gio.DBusConnection.new_for_address_sync(address, flags, None, None)
    return _bus


def _send_without_reply(bus_name, path, interface, method, arguments):
    message = Gio.DBusMessage.new_method_call(bus_name, path, interface, method)
    message.set_body(arguments)
    message.set_flags(Gio.DBusMessageFlags.NO_REPLY_EXPECTED)
    bus = _accessibility_bus()
    bus.send_message(message, Gio.DBusSendMessageFlags.NONE)
    bus.flush_sync(None)
