#!/usr/bin/env python3
"""Runs one transcript of the user's guide through hostshell and compares what it prints.

A transcript in a guide page (docs/*.md) is an HTML comment, which the rendered page does not
show, followed by the fenced block that hostshell must print, exactly:

    <!-- transcript NAME
    files: docs/examples/network.txt examples/town-styles.dwt
    open: network.dxf
    vemtrax_load
    network.txt
    -->
    ```text
    Module vemtrax.arx loaded.
    Command: vemtrax_load
    ...
    ```

NAME is unique within its page. The optional "files:" line names files or folders, relative to
the top of the source tree, that are copied into the transcript's work folder (under their own
names) before it runs; the optional "open:" line names a drawing in that folder that hostshell
opens first. The remaining lines, up to "-->", are the script, one answer per line, as
hostshell reads it from a file. The block that follows is the expected output; a script line
that cannot stand in an HTML comment ("--") cannot be used.

Every run starts from a fresh, empty work folder of its own, which is hostshell's working
folder: the script names the copied files by their plain names, and what it writes stays
there. Where hostshell shows that folder's full path, the block shows C:\\drawings. The
folder is made as WORK_PREFIX followed by a unique part, so that two runs of the suite in
one build tree never share one; it is removed when the transcript matches.

Usage: run_doc_transcript.py HOSTSHELL MODULE SOURCE_DIR PAGE NAME WORK_PREFIX
"""
import difflib
import os
import shutil
import subprocess
import sys
import tempfile

SHOWN_FOLDER = "C:\\drawings"


def read_transcript(page, name):
    with open(page, encoding="utf-8") as f:
        lines = f.read().split("\n")
    start = next((i for i, line in enumerate(lines) if line.split() == ["<!--", "transcript", name]),
                 None)
    if start is None:
        sys.exit(f"{page}: no transcript {name}")
    end = lines.index("-->", start)
    body = lines[start + 1:end]
    options = {"files": [], "open": []}
    while body and body[0].partition(": ")[0] in options:
        key, _, value = body[0].partition(": ")
        options[key] += value.split()
        body = body[1:]
    fence = end + 1
    while fence < len(lines) and lines[fence].strip() == "":
        fence += 1
    if fence >= len(lines) or not lines[fence].startswith("```"):
        sys.exit(f"{page}: transcript {name} is not followed by its fenced output")
    close = lines.index("```", fence + 1)
    expected = "".join(line + "\n" for line in lines[fence + 1:close])
    script = "".join(line + "\n" for line in body)
    return options, script, expected


def main():
    shell, module, source_dir, page, name, work_prefix = sys.argv[1:7]
    options, script, expected = read_transcript(page, name)
    os.makedirs(os.path.dirname(work_prefix), exist_ok=True)
    work_dir = tempfile.mkdtemp(prefix=os.path.basename(work_prefix) + ".",
                                dir=os.path.dirname(work_prefix))
    for item in options["files"]:
        source = os.path.join(source_dir, item)
        target = os.path.join(work_dir, os.path.basename(item.rstrip("/")))
        if os.path.isdir(source):
            shutil.copytree(source, target)
        else:
            shutil.copyfile(source, target)
    script_path = os.path.join(work_dir, name + ".scr")
    with open(script_path, "w", encoding="utf-8") as f:
        f.write(script)
    args = [shell, "--load", module]
    for drawing in options["open"]:
        args += ["--open", drawing]
    args += ["--script", name + ".scr"]
    run = subprocess.run(args, cwd=work_dir, capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit(f"hostshell exited with {run.returncode}\n{run.stderr}\n{run.stdout}")
    host_dir = "C:" + os.path.realpath(work_dir).replace("/", "\\")
    actual = run.stdout.replace(host_dir, SHOWN_FOLDER)
    if actual != expected:
        with open(os.path.join(work_dir, name + ".actual"), "w", encoding="utf-8") as f:
            f.write(actual)
        diff = difflib.unified_diff(expected.splitlines(True), actual.splitlines(True),
                                    f"{page} ({name})", "hostshell")
        sys.exit("transcript differs:\n" + "".join(diff) + run.stderr)
    shutil.rmtree(work_dir)


if __name__ == "__main__":
    main()
