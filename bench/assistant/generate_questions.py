"""Writes 100,000 arithmetic questions of the kind pupils type (the same every run: fixed seed)."""
import random
import sys

rng = random.Random(20240611)


def number():
    kind = rng.random()
    if kind < 0.6:
        return str(rng.randint(0, 999))
    if kind < 0.9:
        return f"{rng.randint(0, 99)}.{rng.randint(0, 99)}"
    return str(rng.randint(1000, 99999))


def expression(depth=0):
    parts = [term(depth)]
    for _ in range(rng.randint(0, 3)):
        parts.append(rng.choice(["+", "-", "*", "/", "//", "%", "+", "*"]))
        parts.append(term(depth))
    spaced = rng.random() < 0.3
    return (" " if spaced else "").join(parts)


def term(depth):
    roll = rng.random()
    if roll < 0.12 and depth < 2:
        return "(" + expression(depth + 1) + ")"
    if roll < 0.22:
        return f"{rng.randint(1, 12)}{rng.choice(['^', '**'])}{rng.randint(0, 9)}"
    if roll < 0.28:
        return "-" + number()
    return number()


count = int(sys.argv[2]) if len(sys.argv) > 2 else 100_000
with open(sys.argv[1], "w", encoding="utf-8") as output:
    for _ in range(count):
        question = expression()
        if not any(ch in question for ch in "+-*/()^"):
            question += "+0"
        output.write(question + "\n")
