#!/usr/bin/env python3
"""The host's resource compiler: turns a module's resource script into the C++ that attaches its
string table, dialog templates and menus to the module's handle when the module is loaded (on
the platform the resource compiler's output is linked into the module the same way).

The script is the platform's resource-script language, in the subset a module uses:
  #include "file"                          headers with the ids and the style constants
  ID DIALOGEX x, y, cx, cy                 then STYLE, EXSTYLE, CAPTION, FONT size, "face"
  BEGIN CONTROL "text", id, "class", style, x, y, cx, cy [, exstyle] ... END
  ID MENU BEGIN POPUP "text" BEGIN MENUITEM "text", id | MENUITEM SEPARATOR ... END END
  STRINGTABLE BEGIN id, "text" ... END
Styles are constants joined by '|'; "NOT name" takes a style away. A CONTROL has WS_CHILD and
WS_VISIBLE unless taken away, and FONT adds DS_SETFONT, as the platform's compiler does.
Numbers and names (ids, styles) are passed to the C++ compiler as they are written.

Usage: rc.py SCRIPT OUTPUT.cpp --table FUNCTION [--namespace NS]
  FUNCTION names the generated function that returns the table (tests attach it themselves);
  NS is a namespace whose ids the script uses unqualified.
"""
import argparse
import re
import sys

TOKEN = re.compile(r'\s+|//[^\n]*|"((?:[^"]|"")*)"|(#include[^\n]*)|([A-Za-z_][\w:]*|-?\d+|0x[0-9A-Fa-f]+)|([,|()\-])')


class ScriptError(Exception):
    pass


def tokens(text):
    out, pos = [], 0
    while pos < len(text):
        m = TOKEN.match(text, pos)
        if not m:
            line = text.count("\n", 0, pos) + 1
            raise ScriptError(f"line {line}: unexpected '{text[pos]}'")
        pos = m.end()
        if m.group(1) is not None:
            out.append(("str", m.group(1).replace('""', '\\"')))
        elif m.group(2):
            out.append(("include", m.group(2)))
        elif m.group(3):
            out.append(("word", m.group(3)))
        elif m.group(4):
            out.append(("punct", m.group(4)))
    return out


class Parser:
    def __init__(self, toks):
        self.toks, self.i = toks, 0

    def peek(self, value=None):
        if self.i >= len(self.toks):
            return None if value is None else False
        tok = self.toks[self.i]
        return tok if value is None else tok[1] == value

    def take(self, kind=None, value=None):
        tok = self.peek()
        if tok is None or (kind and tok[0] != kind) or (value and tok[1] != value):
            raise ScriptError(f"expected {value or kind}, found {tok[1] if tok else 'the end'}")
        self.i += 1
        return tok[1]

    def comma(self):
        self.take("punct", ",")

    def atom(self):
        if self.peek("-"):
            self.take()
            return "-" + self.take("word")
        if self.peek("("):
            self.take()
            inner = self.expr()
            self.take("punct", ")")
            return f"({inner[0]})"
        return self.take("word")

    def expr(self):
        """(bits set, bits taken away) of a style expression, as C++ text."""
        added, removed = [], []
        while True:
            if self.peek("NOT"):
                self.take()
                removed.append(self.atom())
            else:
                added.append(self.atom())
            if not self.peek("|"):
                break
            self.take()
        return " | ".join(added) if added else "0", " | ".join(removed)

    def style(self, defaults):
        added, removed = self.expr()
        text = " | ".join(defaults + ([added] if added != "0" else [])) or "0"
        return f"({text}) & ~static_cast<DWORD>({removed})" if removed else text


def wide(text):
    return f'L"{text}"'


def dialog(p, ident, out):
    x, _, y, _, cx, _, cy = p.take("word"), p.comma(), p.take("word"), p.comma(), p.take("word"), p.comma(), p.take("word")
    out.append("  {\n    HostDialogTemplate& t = table.dialogs[static_cast<UINT>(%s)];" % ident)
    out.append(f"    t.x = {x};\n    t.y = {y};\n    t.cx = {cx};\n    t.cy = {cy};")
    style, font = "WS_POPUP | WS_BORDER | WS_SYSMENU", False
    while not p.peek("BEGIN"):
        word = p.take("word")
        if word == "STYLE":
            style = p.style([])
        elif word == "EXSTYLE":
            out.append(f"    t.exStyle = {p.style([])};")
        elif word == "CAPTION":
            out.append(f"    t.caption = {wide(p.take('str'))};")
        elif word == "FONT":
            size = p.take("word")
            p.comma()
            out.append(f"    t.fontSize = {size};\n    t.fontName = {wide(p.take('str'))};")
            font = True
            while p.peek(","):
                p.comma()
                p.take("word")
        else:
            raise ScriptError(f"unknown dialog statement {word}")
    out.append(f"    t.style = {style}{' | DS_SETFONT' if font else ''};")
    p.take("word", "BEGIN")
    while not p.peek("END"):
        p.take("word", "CONTROL")
        text = p.take("str")
        p.comma()
        ident_ = p.atom()
        p.comma()
        cls = p.take("str")
        p.comma()
        cstyle = p.style(["WS_CHILD", "WS_VISIBLE"])
        geometry = []
        for _ in range(4):
            p.comma()
            geometry.append(p.atom())
        ex = "0"
        if p.peek(","):
            p.comma()
            ex = p.style([])
        out.append("    t.items.push_back(hostDialogItem(static_cast<UINT>(%s), %s, %s, %s, %s, %s));"
                   % (ident_, wide(cls), wide(text), cstyle, ", ".join(geometry), ex))
    p.take("word", "END")
    out.append("  }")


def menu_items(p, depth):
    items = []
    p.take("word", "BEGIN")
    while not p.peek("END"):
        word = p.take("word")
        if word == "POPUP":
            text = p.take("str")
            children = menu_items(p, depth + 1)
            items.append(f"HostMenuItem{{0, {wide(text)}, MF_POPUP, {{{', '.join(children)}}}}}")
        elif word == "MENUITEM" and p.peek("SEPARATOR"):
            p.take()
            items.append('HostMenuItem{0, L"", MF_SEPARATOR, {}}')
        elif word == "MENUITEM":
            text = p.take("str")
            p.comma()
            items.append(f"HostMenuItem{{static_cast<UINT>({p.atom()}), {wide(text)}, MF_STRING, {{}}}}")
        else:
            raise ScriptError(f"unknown menu statement {word}")
    p.take("word", "END")
    return items


def compile_script(text, function, namespace):
    p = Parser(tokens(text))
    includes, body = [], []
    while p.peek() is not None:
        kind, value = p.peek()
        if kind == "include":
            p.take()
            includes.append(value)
        elif value == "STRINGTABLE":
            p.take()
            p.take("word", "BEGIN")
            while not p.peek("END"):
                ident = p.atom()
                if p.peek(","):
                    p.comma()
                body.append(f"  table.strings[static_cast<UINT>({ident})] = {wide(p.take('str'))};")
            p.take("word", "END")
        else:
            ident = p.atom()
            kind = p.take("word")
            if kind == "DIALOGEX":
                dialog(p, ident, body)
            elif kind == "MENU":
                items = menu_items(p, 0)
                body.append(f"  table.menus[static_cast<UINT>({ident})].items = {{{', '.join(items)}}};")
            else:
                raise ScriptError(f"unknown resource type {kind}")
    using = f"  using namespace {namespace};\n" if namespace else ""
    return ("// Generated by the host's resource compiler (host/tools/rc.py): do not edit.\n"
            '#include "afxwin.h"\n#include "commctrl.h"\n#include "windows.h"\n'
            + "".join(i + "\n" for i in includes)
            + f"\nHostResourceTable {function}() {{\n{using}  HostResourceTable table;\n"
            + "\n".join(body)
            + f"\n  return table;\n}}\n\nnamespace {{\nconst HostModuleResources g_resources({function}());\n}}  // namespace\n")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("script")
    ap.add_argument("output")
    ap.add_argument("--table", required=True)
    ap.add_argument("--namespace")
    args = ap.parse_args()
    try:
        code = compile_script(open(args.script, encoding="utf-8").read(), args.table, args.namespace)
    except ScriptError as e:
        print(f"{args.script}: {e}", file=sys.stderr)
        return 1
    with open(args.output, "w", encoding="utf-8") as f:
        f.write(code)
    return 0


if __name__ == "__main__":
    sys.exit(main())
