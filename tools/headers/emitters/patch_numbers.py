"""Lists the methods that a compiled patch can replace, for tools/patch: a number and a signature on each line."""

from scripting import reach


def emit(module):
    functions = [method for cls in module.classes if reach.is_reachable(cls) for method in cls.methods]
    functions += filter(reach.is_reachable, module.functions)
    return "".join(
        f"{reach.patch_number(each)} {reach.patch_signature(each)}\n"
        for each in functions
        if reach.is_replaceable(each)
    )
