#!/usr/bin/python3
"""What Orca, the screen reader, says of Plumaro: the login (no letter of the password ever spoken, with
key echo on and off), the dashboard, the gradebook (three grades arrowed), the chat (one question and its
reply), the search, an import's progress bar and the add-grade window's fields, each step driven by real key
presses and checked against the words it must say.

    screen_reader_orca.py APP [echo|no-echo]

APP is plumaro_screen_reader_app. Needs Xvfb, openbox, xdotool and orca; it runs itself under a D-Bus
session of its own. One Orca per user can run at a time. The no-echo run also creates an account and reads
the tutorial that follows.
"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from screen_reader_session import Session, log_line, run_in_private_session  # noqa: E402

PASSWORD = "secret"
# A text event of a password field as Orca logs it, with the text it carries:
#   object:text-changed:insert for [password text | Mot de passe] in [application | Plumaro] (0, 1, *)
TEXT_EVENT = re.compile(r"object:text-changed:\w+ (?:for )?\[password text \|[^\]]*\].*?\(-?\d+,\s*-?\d+,\s*(.*?)\)")

# (step, keys, words Orca must say during the step). Keys: "type:TEXT" types TEXT, anything else is an
# xdotool key name. The password step also checks that no letter of it is spoken.
STEPS = [
    ("user name", ["type:zoe"], []),
    ("first focus of the password field", ["Tab"], ["Mot de passe", "password text"]),
    ("password typed", ["type:" + PASSWORD], ["*"]),
    ("password letter deleted", ["BackSpace"], ["*"]),
    ("password retyped", ["type:t"], ["*"]),
    ("eye button", ["Tab"], ["Afficher le mot de passe", "push button"]),
    ("eye pressed", ["space"], ["Mot de passe affiché"]),
    ("eye pressed again", ["space"], ["Mot de passe masqué"]),
    ("log in", ["shift+Tab", "Return"], ["Maths", "push button"]),
    ("side bar", ["shift+Tab"] * 5, ["Carnet de Notes", "push button"]),
    ("gradebook opens on its first grade", ["Return"],
     ["05/09/2026 | Note: 12.0/20", "Maths, Moyenne : 13.25/20. Appuyez sur Entrée"]),
    ("second grade", ["Down"], ["19/09/2026 | Note: 14.5/20"]),
    ("third grade", ["Down"], ["03/10/2026 | Note: 11.0/20"]),
    ("back to the first grade", ["Up", "Up"], ["05/09/2026 | Note: 12.0/20"]),
    ("a grade deleted, the undo bar said", ["Delete"], ["Note supprimée. Ctrl+Z pour annuler."]),
    ("the grade put back", ["ctrl+z"], ["05/09/2026 | Note: 12.0/20"]),
    ("chart button", ["shift+Tab"] * 5, ["Graphique", "push button"]),
    ("chart opens on its subject, said with the chart in words", ["Return"],
     ["Toutes les matières", "combo box", "Maths : 8 notes du 05/09 au 12/12, moyenne 13.25/20, dernière note 15/20 ; "
      "Anglais : 1 note le 08/10, moyenne 17.00/20, dernière note 17/20"]),
    ("chart of one subject", ["Down"], ["Maths : 8 notes du 05/09 au 12/12, moyenne 13.25/20, dernière note 15/20"]),
    ("back to the dashboard", ["Escape"], ["push button"]),
    ("Mentello's tile", ["Tab"] * 9, ["Mentello", "push button"]),
    ("chat opens on its input", ["Return"], ["Question pour Mentello", "text"]),
    ("question and its reply", ["type:15*7+32", "Return"], ["Mentello: Le résultat est 137."]),
    ("transcript, first line", ["shift+Tab"], ["Conversation avec Mentello", "Mentello: Bonjour !"]),
    ("transcript, next line", ["Down"], ["Calculs mathématiques (ex: 15*7+32)"]),
    ("transcript, line after", ["Down"], ["Conversions d'unités"]),
    ("back to the dashboard again", ["Escape"], ["push button"]),
    ("search button", ["shift+Tab"] * 3, ["Rechercher", "push button"]),
    ("search field", ["Return"], ["Rechercher", "text", "Nom du fichier"]),
    ("a name no file has", ["type:fichx"], ["Aucun fichier trouvé"]),
    ("a name one file has", ["BackSpace"], ["1 fichier trouvé"]),
    ("the result's subject", ["Tab"], ["Ouvrir la matière Histoire", "push button"]),
    ("the result", ["Tab"], ["Ouvrir « fiche.pdf » dans Histoire", "push button"]),
    ("back to the dashboard once more", ["Escape"], ["push button"]),
    ("import button", ["shift+Tab"] * 6, ["Importer", "push button"]),
    ("import's subject", ["Return", "Tab", "Tab", "Tab"], ["Importer vers...", "Histoire", "push button"]),
    # The copy stops at half way until told to go on: the bar is said with its name and its value.
    ("import's progress", ["Return", "await:HELD"], ["Importation de « cours.pdf » vers « Histoire »",
                                                    "Progression de l'importation", "percent"]),
    ("import done", ["app:release"], ["Importer", "push button"]),
    ("agenda opens on its list, said with its row", ["Tab"] * 4 + ["Return"],
     ["Devoirs", "Aucun devoir pour l'instant."]),
    ("back to the dashboard from the agenda", ["Escape"], ["Maths", "push button"]),
    ("Histoire's folder opens on its first file", ["Tab"] * 3 + ["Return"], ["Ouvrir cours.pdf", "push button"]),
    ("sort control, said with what it shows", ["shift+Tab"] * 6, ["Trier par :", "combo box", "Ordre du dossier"]),
    ("back to the dashboard from the folder", ["Escape"], ["Maths", "push button"]),
    ("gradebook again", ["shift+Tab"] * 5 + ["Return"], ["05/09/2026 | Note: 12.0/20"]),
    ("add-grade window", ["shift+Tab"] * 9 + ["Return"], ["Ajouter une note", "Note:", "text"]),
    ("title field, first focus", ["Tab"] * 4, ["Intitulé:", "text", "Facultatif"]),
    ("add-grade window closed", ["Escape"], ["+ Ajouter une note", "push button"]),
    ("terms window, with its drop-down's value", ["Tab"] * 6 + ["Return"],
     ["Périodes", "Découpage de l'année :", "combo box", "Aucun"]),
    ("terms chosen", ["Down"], ["Trimestres"]),
    ("a term's first day, named with its term", ["Tab"], ["Début de Trimestre 1", "text"]),
]

# With key echo off, the login: typed characters are not echoed, a deleted one still is, and the password
# must never be spoken. Then a new account, its drop-down, and the tutorial that follows it.
NO_ECHO_STEPS = [(name, keys, [] if name in ("user name", "password typed", "password retyped") else words)
                 for name, keys, words in STEPS[:5]] + [
    ("sign-up opens on its user name", ["Tab", "Tab", "Tab", "Return"], ["Utilisateur", "text"]),
    ("sign-up password, first focus", ["type:lea", "Tab"], ["Mot de passe", "password text"]),
    ("birth year with its value", ["type:motdepasse", "Tab"], ["Année de naissance", "combo box", "2013"]),
    ("birth year changed", ["Down", "Down"], ["2012", "2011"]),
    ("tutorial's first page read", ["Tab", "Return"], ["Suivant", "Bienvenue dans Plumaro. Bienvenu dans votre"]),
    ("tutorial's second page read", ["Return"], ["Style rétro années 2012"]),
]


def press(session, keys):
    for key in keys:
        if key.startswith("type:"):
            session.type(key[len("type:"):])
        elif key.startswith("await:"):
            session.expect(key[len("await:"):])
        elif key.startswith("app:"):
            session.tell(key[len("app:"):])
        else:
            session.keys(key)


def letters_spoken(utterances, secret):
    """Utterances, while the password is typed, that give away one of its letters: the letter alone (the
    echo of a key or of a character) or a part of the password."""
    return [said for said in utterances
            if (len(said.strip()) == 1 and said.strip().casefold() in secret) or secret[:3] in said.casefold()]


def main():
    app = sys.argv[1]
    echo = len(sys.argv) < 3 or sys.argv[2] != "no-echo"
    settings = "" if echo else "orca.settings.enableKeyEcho = False\norca.settings.enableEchoByCharacter = False\n"
    steps = STEPS if echo else NO_ECHO_STEPS
    failures = []
    session = Session(app, with_orca=True, orca_settings=settings)
    try:
        password_mark = None
        password_end = None
        for name, keys, words in steps:
            if name == "password typed":
                password_mark = session.mark()
            mark = session.mark()
            press(session, keys)
            missing = session.wait_for_words(mark, words)
            said = session.spoken_since(mark)
            log_line(f"{name}: {said}")
            if missing:
                failures.append(f"{name}: Orca did not say {missing}; it said {said}")
            if name == "password retyped":
                password_end = session.mark()
        # Orca's whole log of the password's keys, events and speech, and every utterance of the run.
        log = session.log()
        typed = log[password_mark:password_end] if password_mark is not None else ""
        for line in typed.splitlines():
            event = TEXT_EVENT.search(line)
            if event and any(letter in event.group(1) for letter in PASSWORD):
                failures.append(f"a letter of the password reached Orca: {line.strip()}")
        spoken_then = session.SPEECH.findall(typed) if typed else []
        for said in letters_spoken(spoken_then, PASSWORD):
            failures.append(f"Orca spoke a letter of the password: {said!r}")
        for said in session.spoken_since(0):
            if PASSWORD[:3] in said.casefold():
                failures.append(f"Orca spoke the password: {said!r}")
    finally:
        session.close()
    for failure in failures:
        print("FAIL: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    run_in_private_session(main)
