#!/usr/bin/python3
"""Walks, as a screen reader does, through AT-SPI, the accessible tree of every screen and window of
Plumaro shown by accessibility_tour, prints it, and fails on any control that takes the focus but has
no accessible name. It also presses a grade's "X" through AT-SPI and checks that the grade went, and
checks a few names that must be there.

    walk_accessible_tree.py TOUR_EXECUTABLE

Needs a display and a D-Bus session with the AT-SPI registry: run it under xvfb-run and
dbus-run-session (the CTest test does).
"""

import os
import subprocess
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

# The action names are read with the one call that every libatspi of Debian 12 has.
warnings.filterwarnings("ignore", category=DeprecationWarning)

# Names that must be spoken on a screen (role, name).
EXPECTED = {
    "login": [("push button", "Afficher le mot de passe"), ("text", "Utilisateur"),
              ("password text", "Mot de passe"), ("push button", "Restaurer un compte")],
    "sign-up": [("push button", "Retour à la connexion"), ("text", "Utilisateur"),
                ("password text", "Mot de passe"), ("combo box", "Année de naissance")],
    "dashboard": [("push button", "Maths"), ("push button", "Mentello")],
    "settings": [("dialog", "Paramètres"), ("push button", "Changer la couleur de Maths"),
                 ("push button", "Renommer Maths"), ("push button", "Supprimer Maths"),
                 ("text", "Nom de la matière Maths"), ("text", "Coefficient de Maths"),
                 ("push button", "Sauvegarder mon compte")],
    "import": [("dialog", "Importer vers..."), ("push button", "Histoire")],
    "subject": [("push button", "Retour au menu principal"), ("push button", "Ouvrir devoir.pdf"),
                ("push button", "Supprimer devoir.pdf"), ("push button", "Renommer devoir.pdf"),
                ("push button", "Déplacer devoir.pdf vers…"), ("combo box", "Trier par :"),
                ("push button", "Nouveau dossier"), ("push button", "Importer ici"),
                ("push button", "Ouvrir le dossier")],
    "chapter": [("push button", "Retour à Histoire"), ("push button", "Aller à Histoire"),
                ("push button", "Ouvrir carte.txt"), ("push button", "Importer ici")],
    "move": [("dialog", "Déplacer vers…"), ("push button", "Histoire › Chapitre 3")],
    "gradebook": [("push button", "Retour au menu principal"),
                  ("push button", "Supprimer la note du 05/03/2026 (Maths)"), ("list", "Notes")],
    "add-grade": [("dialog", "Ajouter une note"), ("text", "Note:"), ("text", "Date (JJ/MM/AAAA):"),
                  ("combo box", "Sur:"), ("combo box", "Matière:")],
    "goal": [("dialog", "Objectif"), ("text", "Moyenne visée (sur 20):"), ("combo box", "Matière:")],
    "chart": [("push button", "Retour au menu principal")],
    "agenda": [("push button", "Retour au menu principal"), ("push button", "+ Ajouter un devoir"),
               ("page tab", "Emploi du temps")],
    "homework-window": [("dialog", "Ajouter un devoir"), ("combo box", "Matière:"), ("combo box", "Type:")],
    "lesson-window": [("dialog", "Ajouter un cours"), ("combo box", "Jour:"), ("text", "Salle:")],
    "timetable": [("push button", "Semaine précédente"), ("push button", "Semaine suivante")],
    "terms": [("dialog", "Périodes"), ("combo box", "Découpage de l'année :")],
    "import-grades": [("dialog", "Importer des notes"), ("combo box", "Note :"), ("combo box", "Matière « Physique » :")],
    "chat": [("text", "Question pour Mentello"), ("push button", "Retour au menu principal")],
    "search": [("text", "Rechercher"), ("push button", "Ouvrir « devoir.pdf » dans Histoire"),
               ("push button", "Ouvrir la matière Histoire")],
    "simulate-grade": [("text", "Note:"), ("combo box", "Sur:"), ("combo box", "Matière:")],
    "edit-grade": [("dialog", "Modifier la note"), ("text", "Note:"), ("text", "Intitulé:")],
    "undo-bar": [("push button", "Annuler"), ("list", "Notes")],
    "paste-grades": [("dialog", "Importer des notes"), ("combo box", "Note :")],
    "calendar-import": [("dialog", "Importer un calendrier"), ("tree", "Éléments du calendrier"),
                        ("combo box", "Matière des lignes sélectionnées :")],
    "tests-page": [("page tab", "Contrôles")],
    "restore": [("dialog", "Restaurer un compte"), ("password text", "Mot de passe de « zoe »"),
                ("push button", "Ajouter au compte"), ("push button", "Annuler")],
}


def states(node):
    return node.get_state_set()


def find_application(name, timeout=20.0):
    deadline = time.time() + timeout
    while time.time() < deadline:
        desktop = Atspi.get_desktop(0)
        for index in range(desktop.get_child_count()):
            application = desktop.get_child_at_index(index)
            if application is not None and application.get_name() == name:
                return application
        time.sleep(0.2)
    raise SystemExit(f"no application named {name} on the accessibility bus")


def labels_of(node):
    """The names of the labels a control is labelled by (a field linked to its visible label)."""
    labels = []
    for relation in node.get_relation_set() or []:
        if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY:
            for index in range(relation.get_n_targets()):
                target = relation.get_target(index)
                if target is not None:
                    labels.append(target.get_name() or "")
    return labels


def walk(node, depth, lines, unnamed, found, inside_combo=False):
    role = node.get_role_name()
    name = node.get_name() or ""
    description = node.get_description() or ""
    labels = labels_of(node)
    state = states(node)
    showing = state.contains(Atspi.StateType.SHOWING)
    focusable = state.contains(Atspi.StateType.FOCUSABLE)
    if depth > 1 and not showing:
        return
    marks = []
    if focusable:
        marks.append("focusable")
    if state.contains(Atspi.StateType.FOCUSED):
        marks.append("focused")
    line = "  " * depth + f"[{role}] {name!r}"
    if description:
        line += f" ({description!r})"
    if labels:
        line += f" labelled by {labels!r}"
    if marks:
        line += " " + " ".join(marks)
    lines.append(line)
    found.add((role, name))
    for label in labels:
        found.add((role, label))
    # The items of a closed drop-down's list are its choices, named by their text.
    if focusable and not name.strip() and not (inside_combo and role in ("list", "list item")):
        unnamed.append(line.strip())
    # A drop-down is spoken by its current choice: what it is for must come from a label or a description.
    if role == "combo box" and not labels and not description.strip():
        unnamed.append(line.strip() + " (a drop-down with neither label nor description)")
    for index in range(node.get_child_count()):
        child = node.get_child_at_index(index)
        if child is not None:
            walk(child, depth + 1, lines, unnamed, found, inside_combo or role == "combo box")


def walk_application(application):
    application.clear_cache()
    lines, unnamed, found = [], [], set()
    walk(application, 0, lines, unnamed, found)
    return lines, unnamed, found


def find_node(node, role, name):
    if node.get_role_name() == role and (node.get_name() or "") == name:
        return node
    for index in range(node.get_child_count()):
        child = node.get_child_at_index(index)
        if child is not None:
            hit = find_node(child, role, name)
            if hit is not None:
                return hit
    return None


def main():
    tour = subprocess.Popen([sys.argv[1]], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1,
                            env=dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))

    def read_line():
        line = tour.stdout.readline()
        if not line:
            raise SystemExit("the tour ended early")
        return line.strip()

    def ask(command, answer_prefix):
        tour.stdin.write(command + "\n")
        tour.stdin.flush()
        while True:
            line = read_line()
            if line.startswith(answer_prefix):
                return line[len(answer_prefix):].strip()

    failures = []
    application = None
    screens = 0
    try:
        while True:
            line = read_line()
            if line == "END":
                break
            if not line.startswith("SCREEN "):
                continue
            screen = line[len("SCREEN "):]
            screens += 1
            if application is None:
                application = find_application("Plumaro")
            lines, unnamed, found = walk_application(application)
            print(f"==== {screen}")
            print("\n".join(lines))
            focusable = sum(1 for entry in lines if " focusable" in entry)
            print(f"---- {focusable} focusable, {len(unnamed)} without a name")
            for entry in unnamed:
                failures.append(f"{screen}: focusable control without a name: {entry}")
            for role, name in EXPECTED.get(screen, []):
                if (role, name) not in found:
                    failures.append(f"{screen}: no {role} named {name!r}")

            if screen == "gradebook":
                # A screen reader deletes a grade through the "X" of its row.
                before = int(ask("grades", "GRADES"))
                button = find_node(application, "push button", "Supprimer la note du 05/03/2026 (Maths)")
                if button is None:
                    failures.append("gradebook: no X to press")
                else:
                    names = [button.get_action_name(i) for i in range(button.get_n_actions())]
                    print(f"---- actions of the X: {names}")
                    button.do_action(names.index("Press"))
                    time.sleep(0.5)
                    after = int(ask("grades", "GRADES"))
                    print(f"---- grades before pressing the X: {before}, after: {after}")
                    if after != before - 1:
                        failures.append(f"gradebook: pressing the X left {after} of {before} grades")
            tour.stdin.write("next\n")
            tour.stdin.flush()
    finally:
        if tour.poll() is None:
            tour.stdin.close()
            try:
                tour.wait(timeout=10)
            except subprocess.TimeoutExpired:
                tour.kill()

    print(f"==== {screens} screens and windows walked")
    if screens < len(EXPECTED):
        failures.append(f"only {screens} screens were walked")
    for failure in failures:
        print("FAIL: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
