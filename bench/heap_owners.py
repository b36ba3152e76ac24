#!/usr/bin/env python3
"""Groups the heap still allocated in a heaptrack file by owner, in MB.

Usage: heap_owners.py HEAPTRACK_FILE MAPS [--other N]

MAPS is /proc/<pid>/maps of the traced program. Each allocation's stack goes
to the owner of its frame nearest the allocation that one of the patterns
below names, so a glyph cache filled while a widget paints counts as fonts,
and a widget's text as widgets. --other N lists the N frames nearest the
allocation that hold most of "other", to find what a pattern should name.

Qt Widgets does not export its style-sheet style, so its frames have no
names; a frame in one of that class's virtual functions (found through its
vtable in the library) is named QStyleSheetStyle here.
"""
import bisect
import collections
import os
import re
import struct
import subprocess
import sys

OWNERS = [
    ("style sheets", r"QStyleSheetStyle|QCss|QRenderRule|::setStyleSheet"),
    ("fonts", r"\bFT_|\bft_|\btt_|\bcff_|\bhb_|\b_hb_|\bhb::|\bOT::|\bFc[A-Z]|QFontEngine|"
              r"QFontDatabase|QFontCache|QFontconfig|QFreetype|GlyphCache|QRawFont|QHarfbuzz"),
    ("images", r"QImage|QPixmap|QRasterPlatformPixmap|QIcon|QSvg|\bpng_|\bjpeg_|"
               r"NetImage"),
    ("TLS set-up", r"\bSSL_|\bssl_|\bssl3_|\btls_|\bCRYPTO_|\bOPENSSL_|\bEVP_|\bossl_|\bX509|\bd2i_|"
                   r"\bPEM_|\bASN1_|\bBN_|\bOBJ_|QSsl|QTls"),
    ("accessibility bridge", r"QAccessib|QSpi|AtSpi|atspi_"),
    ("keychain, D-Bus and SQLite", r"QKeychain|\bsecret_|\bg_dbus|\bgdbus|QDBus|\bdbus_|\b_dbus_|"
                                   r"\bsqlite3|QSql|TokenVault|KeyValueStore"),
    ("models and records", r"Model\w*::|nlohmann::|QJson|decodeJson|ServiceReading|JsonFields|Repository::"),
    ("widgets, layouts and texts", r"\bQ\w*(Widget|Layout|Label|Button|Edit|View|Area|Frame|Bar|Box)\w*::|"
                                   r"QTextEngine|QTextLayout|QTextDocument|QTextControl|"
                                   r"\w*(Page|Widget|View|Panel|Dialog|Card\w*|Grid|Window|Rail|Menu|Strip)\w*::"),
]
OTHER = "other"
PATTERNS = [(name, re.compile(pattern)) for name, pattern in OWNERS]
GENERIC = re.compile(r"(malloc|calloc|realloc|operator new|QArrayData|g_malloc|g_realloc|g_slice|std::)")


class Elf:
    """The little of an x86-64 shared library this needs: its sections,
    relocations and function starts (from .eh_frame_hdr)."""

    def __init__(self, path):
        with open(path, "rb") as f:
            self.data = f.read()
        shoff, = struct.unpack_from("<Q", self.data, 0x28)
        shentsize, shnum, shstrndx = struct.unpack_from("<HHH", self.data, 0x3A)
        heads = [struct.unpack_from("<IIQQQQIIQQ", self.data, shoff + i * shentsize) for i in range(shnum)]
        names = heads[shstrndx][4]
        self.sections = {}
        for name, _, _, addr, offset, size, *_ in heads:
            end = self.data.index(b"\0", names + name)
            self.sections[self.data[names + name:end].decode()] = (addr, offset, size)

    def relocations(self):  # location → addend of a relative one, None for others
        _, offset, size = self.sections[".rela.dyn"]
        out = {}
        for at in range(offset, offset + size, 24):
            where, info, addend = struct.unpack_from("<QQq", self.data, at)
            out[where] = addend if info & 0xFFFFFFFF == 8 else None  # R_X86_64_RELATIVE
        return out

    def function_starts(self):
        addr, offset, _ = self.sections[".eh_frame_hdr"]
        version, _, count_enc, table_enc = self.data[offset:offset + 4]
        if version != 1 or count_enc != 0x03 or table_enc != 0x3B:
            return []
        count, = struct.unpack_from("<I", self.data, offset + 8)
        starts = struct.unpack_from(f"<{2 * count}i", self.data, offset + 12)[::2]
        return sorted(addr + s for s in starts)

    def virtuals(self, mangled_class):
        """Start addresses of the functions in the class's vtable."""
        name = self.data.find(b"\0" + mangled_class.encode() + b"\0")
        rodata = self.sections[".rodata"]
        if name < 0 or not rodata[1] <= name < rodata[1] + rodata[2]:
            return set()
        name_addr = name + 1 - rodata[1] + rodata[0]
        relocs = self.relocations()
        typeinfo = {where - 8 for where, addend in relocs.items() if addend == name_addr}
        out = set()
        for where, addend in relocs.items():
            if addend in typeinfo:  # the vtable's typeinfo slot; functions follow
                slot = where + 8  # (inherited exported ones are relocated by symbol)
                while slot in relocs:
                    out.add(relocs[slot])
                    slot += 8
        out.discard(None)
        return out


def hidden_style_sheet_frames(maps_path):
    """(module path, base, function starts, QStyleSheetStyle virtuals) for
    Qt Widgets as the traced program mapped it."""
    bases = {}
    with open(maps_path) as maps:
        for line in maps:
            parts = line.split()
            if len(parts) >= 6 and parts[4] != "00:00" and parts[2] == "00000000":
                bases.setdefault(os.path.realpath(parts[5]), int(parts[0].split("-")[0], 16))
    for path, base in bases.items():
        if os.path.basename(path).startswith("libQt6Widgets.so"):
            elf = Elf(path)
            return path, base, elf.function_starts(), elf.virtuals("16QStyleSheetStyle")
    return None


def read_heaptrack(path):
    if path.endswith(".zst"):
        text = subprocess.run(["zstd", "-dc", path], check=True, stdout=subprocess.PIPE).stdout
    else:
        text = subprocess.run(["gzip", "-dc", path], check=True, stdout=subprocess.PIPE).stdout
    return text.decode("utf-8", errors="replace").splitlines()


def main():
    args = sys.argv[1:]
    show_other = 0
    if "--other" in args:
        i = args.index("--other")
        show_other = int(args[i + 1])
        del args[i:i + 2]
    if len(args) != 2:
        sys.exit(__doc__)
    widgets = hidden_style_sheet_frames(args[1])

    strings = [""]
    modules = {}  # string index → real path
    ips = [(None, None)]  # (owner, frame) each instruction pointer names, if any
    traces = [(OTHER, "?")]  # (owner, frame) of each stack: the frame nearest the allocation wins
    infos = []  # (size, trace)
    live = collections.Counter()  # info → allocations not freed
    for line in read_heaptrack(args[0]):
        kind, _, rest = line.partition(" ")
        if kind == "+":
            live[int(rest, 16)] += 1
        elif kind == "-":
            live[int(rest, 16)] -= 1
        elif kind == "t":  # a stack: its innermost frame and the stack around it
            ip, parent = (int(f, 16) for f in rest.split())
            name, frame = ips[ip]
            outer = traces[parent]
            if name is None:  # "other" shows the nearest frame that is not an allocator
                name, frame = outer if outer[0] != OTHER or not frame or GENERIC.match(frame) else (OTHER, frame)
            traces.append((name, frame))
        elif kind == "a":
            size, trace = rest.split()
            infos.append((int(size, 16), int(trace, 16)))
        elif kind == "s":
            strings.append(rest.partition(" ")[2])
        elif kind == "i":
            fields = [int(f, 16) for f in rest.split()]
            ip, module, functions = fields[0], fields[1], fields[2::3]
            names = [strings[f] for f in reversed(functions) if f]  # innermost first
            if not names and widgets:
                if module not in modules:
                    modules[module] = os.path.realpath(strings[module])
                path, base, starts, virtuals = widgets
                if modules[module] == path:
                    at = bisect.bisect_right(starts, ip - 1 - base) - 1
                    if at >= 0 and starts[at] in virtuals:
                        names = ["QStyleSheetStyle (virtual)"]
            ips.append(next(((name, frame) for frame in names for name, pattern in PATTERNS
                             if pattern.search(frame)), (None, names[0] if names else None)))

    bytes_by = collections.Counter()
    other = collections.Counter()
    for info, count in live.items():
        if count <= 0:
            continue
        size, trace = infos[info]
        name, frame = traces[trace]
        bytes_by[name] += size * count
        if name == OTHER:
            other[frame] += size * count
    if not bytes_by:
        sys.exit("heap_owners: no live allocations in " + args[0])
    mb = 1024 * 1024
    print("live heap by owner (MB)")
    for name in [name for name, _ in OWNERS] + [OTHER]:
        print(f"  {name:<42}{bytes_by[name] / mb:8.1f}")
    print(f"  {'total':<42}{sum(bytes_by.values()) / mb:8.1f}")
    if widgets is None:
        print("  (no Qt Widgets in the maps: style-sheet frames there have no names)")
    for frame, cost in other.most_common(show_other):
        print(f"  other: {cost / mb:6.2f}  {str(frame)[:100]}")


if __name__ == "__main__":
    main()
