"""plumaro-ask written in Python the usual safe way, for the end-to-end comparison: reads questions
from standard input, evaluates each with ast.parse and a walk (python_reference.py), and writes each
reply as one JSON string per line."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from python_reference import reply  # noqa: E402


def main():
    write = sys.stdout.write
    for line in sys.stdin:
        question = line.strip()
        if question:
            write(json.dumps(reply(question), ensure_ascii=False) + "\n")


main()
