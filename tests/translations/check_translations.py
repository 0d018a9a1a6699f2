#!/usr/bin/env python3
"""Checks Plumaro's translation files.

complete TS...            every message of every file has a finished, non-empty translation (every
                          plural form too), and none is kept as obsolete or vanished; a French file
                          (the source language) holds plural forms only.
current TOOL TS_DIR TMP   the update tool (lupdate over the sources), run into a copy of the files, adds
                          no text and changes no translation: every text marked in the sources is in the
                          files, translated.
"""
import subprocess
import sys
import xml.etree.ElementTree as ET
from pathlib import Path


def messages(path):
    """(context, source, comment, numerus) -> (type, [texts]) for every message of one file."""
    found = {}
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name", "")
        for message in context.iter("message"):
            translation = message.find("translation")
            kind = translation.get("type", "") if translation is not None else "missing"
            if message.get("numerus") == "yes":
                texts = [form.text or "" for form in translation.iter("numerusform")]
            else:
                texts = [translation.text or "" if translation is not None else ""]
            key = (name, message.findtext("source", ""), message.findtext("comment", ""),
                   message.get("numerus") == "yes")
            found[key] = (kind, texts)
    return found


def describe(key):
    context, source, comment, numerus = key
    return f"[{context}] {source!r}" + (f" ({comment})" if comment else "") + (" (plural)" if numerus else "")


def check_complete(paths):
    problems = []
    for path in paths:
        french = Path(path).name.endswith("_fr.ts")
        found = messages(path)
        if not found:
            problems.append(f"{path}: no message at all")
        for key, (kind, texts) in found.items():
            where = f"{path}: {describe(key)}"
            # Every class and context of the program is in its namespace: another context is one lupdate
            # did not resolve, and the program never asks for it.
            if not key[0].startswith("plumaro::"):
                problems.append(f"{where}: context outside plumaro:: (write QCoreApplication::translate"
                                f"(\"plumaro::...\", ...) there)")
            if kind in ("obsolete", "vanished"):
                problems.append(f"{where}: kept as {kind} (the sources no longer have it)")
            elif kind == "unfinished":
                problems.append(f"{where}: unfinished")
            elif kind == "missing":
                problems.append(f"{where}: no translation element")
            elif not texts or any(not text.strip() for text in texts):
                problems.append(f"{where}: empty translation")
            if french and not key[3]:
                problems.append(f"{where}: a French file holds plural forms only")
    return problems


def check_current(tool, folder, scratch):
    scratch = Path(scratch)
    result = subprocess.run(["bash", tool, str(scratch)], capture_output=True, text=True)
    if result.returncode != 0:
        return [f"{tool} failed:\n{result.stdout}{result.stderr}"]
    problems = []
    for path in sorted(Path(folder).glob("plumaro_*.ts")):
        kept = messages(path)
        updated = messages(scratch / path.name)
        for key in updated.keys() - kept.keys():
            problems.append(f"{path.name}: {describe(key)} is marked in the sources but not in the file")
        for key in kept.keys() - updated.keys():
            problems.append(f"{path.name}: {describe(key)} is no longer in the sources")
        for key in updated.keys() & kept.keys():
            if updated[key] != kept[key]:
                problems.append(f"{path.name}: {describe(key)} changes when the file is updated")
    return problems


def main(argv):
    if len(argv) >= 3 and argv[1] == "complete":
        problems = check_complete(argv[2:])
    elif len(argv) == 5 and argv[1] == "current":
        problems = check_current(argv[2], argv[3], argv[4])
    else:
        print(__doc__)
        return 2
    for problem in problems:
        print(problem)
    print(f"{len(problems)} problem(s)")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
