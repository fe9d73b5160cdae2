"""Real files for the application to work on, with the metadata a Mac keeps written by the test
itself into `user.` extended attributes (never through the code under test), and Trash contents."""

import errno
import os
import plistlib
import stat
import struct
import urllib.parse
from dataclasses import dataclass, field

FINDER_INFO = "user.com.apple.FinderInfo"
RESOURCE_FORK = "user.com.apple.ResourceFork"
FINDER_COMMENT = "user.com.apple.metadata:kMDItemFinderComment"
USER_TAGS = "user.com.apple.metadata:_kMDItemUserTags"

# Finder flags (bytes 8-9 of the FinderInfo) and extended flags (bytes 24-25).
INVISIBLE = 0x4000
HAS_CUSTOM_ICON = 0x0400
STATIONERY = 0x0800
HIDDEN_EXTENSION = 0x0010


def finder_info(type_code=b"\0\0\0\0", creator=b"\0\0\0\0", flags=0, extended_flags=0):
    """The 32 FinderInfo bytes, big-endian as a Mac writes them."""
    value = bytearray(32)
    value[0:4] = type_code
    value[4:8] = creator
    value[8:10] = struct.pack(">H", flags)
    value[24:26] = struct.pack(">H", extended_flags)
    return bytes(value)


def binary_plist(value):
    return plistlib.dumps(value, fmt=plistlib.FMT_BINARY)


def write_synced_tag_list(config_folder, tags):
    """A copy of a Mac's synced Finder preferences holding the tag list `tags`, (name, label
    number or None) pairs, where the application reads it."""
    folder = os.path.join(config_folder, "org.tavrin.Tavrin", "SyncedPreferences")
    os.makedirs(folder, exist_ok=True)
    entries = [{"n": name} if label is None else {"n": name, "l": label} for name, label in tags]
    with open(os.path.join(folder, "com.apple.finder.plist"), "wb") as f:
        plistlib.dump({"values": {"FinderTagDict": {"value": {"FinderTags": entries}}}}, f, fmt=plistlib.FMT_BINARY)


def resource_fork_with_version(short_version, long_version=""):
    """A resource fork holding one 'vers' resource (id 1) with that short version string."""
    short = short_version.encode("mac_roman")
    long_text = long_version.encode("mac_roman")
    payload = bytes([1, 0, 0x80, 0]) + struct.pack(">H", 0) + bytes([len(short)]) + short + bytes([len(long_text)]) + long_text
    data = struct.pack(">I", len(payload)) + payload
    data_offset = 256  # the header and the space reserved after it
    type_list = struct.pack(">H", 0) + b"vers" + struct.pack(">HH", 0, 2 + 8)
    reference = struct.pack(">hh", 1, -1) + bytes([0]) + (0).to_bytes(3, "big") + b"\0\0\0\0"
    map_body = type_list + reference
    map_offset = data_offset + len(data)
    map_length = 28 + len(map_body)
    header = struct.pack(">IIII", data_offset, map_offset, len(data), map_length)
    resource_map = header + b"\0" * 4 + b"\0" * 2 + b"\0" * 2 + struct.pack(">HH", 28, map_length) + map_body
    return header + b"\0" * (data_offset - len(header)) + data + resource_map


@dataclass
class FixtureTree:
    """A small folder of files as they come from a Mac: codes, flags, a comment, tags, a version."""

    root: str
    items: dict = field(default_factory=dict)
    metadata_written: bool = True
    metadata_problem: str = ""

    def make(self):
        os.makedirs(self.root, exist_ok=True)
        self._file("report", "Quarterly Report.txt", b"Numbers for the quarter.\n", {
            FINDER_INFO: finder_info(b"TEXT", b"ttxt"),
            FINDER_COMMENT: binary_plist("Figures for the board"),
            USER_TAGS: binary_plist(["Red\n6", "Projekt", "Work\n4"]),
        })
        self._file("menu", "Café menu.pdf", b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n", {
            FINDER_INFO: finder_info(b"PDF ", b"prvw", flags=STATIONERY, extended_flags=HIDDEN_EXTENSION),
        })
        self._file("tool", "Converter", b"\0" * 64, {
            FINDER_INFO: finder_info(b"APPL", b"CVRT", flags=HAS_CUSTOM_ICON),
            RESOURCE_FORK: resource_fork_with_version("2.4.1", "2.4.1, made on a Mac"),
        })
        self._file("hidden", "Invisible note.txt", b"not shown\n", {FINDER_INFO: finder_info(flags=INVISIBLE)})
        folder = os.path.join(self.root, "Project")
        os.makedirs(folder, exist_ok=True)
        self.items["folder"] = folder
        self._file("inside", os.path.join("Project", "Plan.txt"), b"step one\n", {})
        return self

    def _file(self, key, relative, contents, attributes):
        path = os.path.join(self.root, relative)
        with open(path, "wb") as f:
            f.write(contents)
        for name, value in attributes.items():
            try:
                os.setxattr(path, name, value)
            except OSError as error:
                if error.errno not in (errno.ENOTSUP, errno.EOPNOTSUPP, errno.ENOSPC, errno.E2BIG):
                    raise
                self.metadata_written = False
                self.metadata_problem = f"{name} on {path}: {error.strerror}"
        self.items[key] = path


def trash_root(data_home):
    return os.path.join(data_home, "Trash")


def make_empty_trash(data_home):
    """The home Trash with its files/ and info/ folders and nothing in them."""
    root = trash_root(data_home)
    for sub in ("files", "info"):
        os.makedirs(os.path.join(root, sub), mode=0o700, exist_ok=True)
    return root


def fill_trash(data_home, names):
    """Puts items in the home Trash as the shared Trash layout has them: each under files/ with its
    .trashinfo under info/, a folder among them, an info left without its item, and the
    directorysizes cache."""
    root = make_empty_trash(data_home)
    files, info = os.path.join(root, "files"), os.path.join(root, "info")
    for index, name in enumerate(names):
        item = os.path.join(files, name)
        if index == 0:
            os.makedirs(os.path.join(item, "nested"))
            with open(os.path.join(item, "nested", "deep.txt"), "w") as f:
                f.write("deep\n")
        else:
            with open(item, "w") as f:
                f.write(f"trashed {name}\n")
        with open(os.path.join(info, name + ".trashinfo"), "w") as f:
            f.write("[Trash Info]\nPath=%s\nDeletionDate=2026-01-02T03:04:05\n"
                    % urllib.parse.quote(os.path.join("/home/someone", name)))
    # An info whose item is gone already, as an interrupted removal leaves it.
    with open(os.path.join(info, "vanished.txt.trashinfo"), "w") as f:
        f.write("[Trash Info]\nPath=/home/someone/vanished.txt\nDeletionDate=2026-01-02T03:04:05\n")
    with open(os.path.join(root, "directorysizes"), "w") as f:
        f.write(f"4096 1767323045000 {urllib.parse.quote(names[0])}\n")
    return root


def trash_contents(data_home):
    """Everything left in the home Trash, as paths relative to it (folders files/ and info/ not
    counted themselves)."""
    root = trash_root(data_home)
    found = []
    for folder, dirs, names in os.walk(root):
        for name in dirs + names:
            relative = os.path.relpath(os.path.join(folder, name), root)
            if relative not in ("files", "info"):
                found.append(relative)
    return sorted(found)


def _mount_points():
    with open("/proc/self/mountinfo") as f:
        for line in f:
            fields = line.split()
            # Octal escapes (\040 for a space) as the kernel writes them.
            yield fields[4].encode().decode("unicode_escape").encode("latin-1").decode("utf-8", "surrogateescape")


def _own_folder(path):
    try:
        st = os.lstat(path)
    except OSError:
        return False
    return stat.S_ISDIR(st.st_mode) and st.st_uid == os.getuid()


def machine_trashes_with_items():
    """The trashes of this user on mounted volumes that hold anything. Emptying the Trash empties
    every trash of the user on every volume, so a test that empties it must not run while one of
    these holds the user's own items."""
    uid = str(os.getuid())
    found = []
    for top in sorted(set(_mount_points())):
        candidates = [os.path.join(top, f".Trash-{uid}")]
        shared = os.path.join(top, ".Trash")
        try:
            if stat.S_ISDIR(os.lstat(shared).st_mode):
                candidates.append(os.path.join(shared, uid))
        except OSError:
            pass
        for trash in candidates:
            if not _own_folder(trash):
                continue
            if _holds_items(trash):
                found.append(trash)
    return found


def _holds_items(trash):
    try:
        for sub in ("files", "info"):
            folder = os.path.join(trash, sub)
            if os.path.isdir(folder) and next(os.scandir(folder), None) is not None:
                return True
        return os.path.lexists(os.path.join(trash, "directorysizes"))
    except OSError:
        return True  # unreadable: taken as holding something
