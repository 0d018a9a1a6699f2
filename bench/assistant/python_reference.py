"""The same questions answered by Python the usual safe way: ast.parse(mode="eval") and a walk that
computes only numbers, + - * / // % ** and unary signs itself. Prints throughput; writes the replies
to the second argument when given."""
import ast
import operator
import sys
import time

BINARY = {
    ast.Add: operator.add, ast.Sub: operator.sub, ast.Mult: operator.mul, ast.Div: operator.truediv,
    ast.FloorDiv: operator.floordiv, ast.Mod: operator.mod, ast.Pow: operator.pow,
}
FAILURE = "Mentello: Je n'ai pas pu calculer ça. Vérifiez votre expression.\n\n"


def walk(node):
    if isinstance(node, ast.Expression):
        return walk(node.body)
    if isinstance(node, ast.Constant) and type(node.value) in (int, float):
        return node.value
    if isinstance(node, ast.BinOp) and type(node.op) in BINARY:
        return BINARY[type(node.op)](walk(node.left), walk(node.right))
    if isinstance(node, ast.UnaryOp) and isinstance(node.op, ast.USub):
        return -walk(node.operand)
    if isinstance(node, ast.UnaryOp) and isinstance(node.op, ast.UAdd):
        return +walk(node.operand)
    raise ValueError("not arithmetic")


def reply(question):
    try:
        value = walk(ast.parse(question.replace("^", "**"), mode="eval"))
    except Exception:
        return FAILURE
    if isinstance(value, complex):
        return FAILURE
    return "Mentello: Le résultat est " + repr(value) + "\n\n"


def main():
    with open(sys.argv[1], encoding="utf-8") as source:
        questions = [line.rstrip("\n") for line in source if line.strip()]
    # Timed passes keep only a checksum, as the C++ side does; the replies come from one more pass.
    best = float("inf")
    checksum = 0
    for _ in range(5):
        start = time.perf_counter()
        for question in questions:
            checksum += len(reply(question))
        best = min(best, time.perf_counter() - start)
    print(f"python questions: {len(questions)}")
    print(f"python seconds: {best:.6f}")
    print(f"python questions_per_second: {len(questions) / best:.0f}")
    if len(sys.argv) > 2:
        with open(sys.argv[2], "w", encoding="utf-8") as output:
            output.write("".join(reply(question) for question in questions))


if __name__ == "__main__":
    main()
