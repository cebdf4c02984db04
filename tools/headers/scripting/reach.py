"""Which headers scripts reach, and whose methods they can replace."""

import re
from fnmatch import fnmatch

# Of the engine, what a script can use without a way to workers, sockets, the file system, raw memory or the GPU.
ENGINE_BOUND = """
    object/object.h object/log.h math/* time/* scene/* routine/* input/* render/* text/* ui/* animation/* particles/*
    camera/* tween/* sequence/* skeleton2d/* audio/* video/* bundle/bundle.h io/preferences.h
    os/application.h os/cursor.h os/device.h os/screen.h io/memory_stream.h http/http_form.h socket/tcp_socket.h
""".split()

# In those folders: what drives the frame, feeds it, or hands indices and pixels to the device.
ENGINE_UNBOUND = """
    scene/frame.h scene/visit_list.h scene/asset_decoder.h routine/task.h
    input/input_feed.h input/input_state.h render/graphics.h render/draw_list.h render/command_buffer.h
    render/bitmap.h render/mesh.h render/model.h render/shader_values.h
""".split()

REPLACEABLE_NAMESPACES = ("QVClient", "ZR", "Table", "Protocol")

# Game types kept from scripts, though their namespaces are bound: the table loader, and the editors' helpers.
KEPT_OUT_TYPES = ("Table::LuaConfData",)
EDITOR_NAMESPACE = "QVClient"

# Members kept from scripts: the class, the member and, for a method, its parameter types as spelt without blanks
# (None for every overload). `QVClient.LuaInterface.LuaExportList.BlackList` gives scripts the same list.
KEPT_OUT_MEMBERS = (
    ("engine::HttpRequest", "GetMovieTexture", None),
    ("ZR::Framework::UIUtil", "CheckReference", ("Ref<engine::Object>", "std::string&")),
)


def matches(header, patterns):
    return any(fnmatch(header, pattern) for pattern in patterns)


def is_bound(header):
    if not header.startswith("engine/"):
        return True
    header = header.removeprefix("engine/")
    return matches(header, ENGINE_BOUND) and not matches(header, ENGINE_UNBOUND)


def is_kept_out_type(declaration):
    qualified = declaration.qualified
    if any(qualified == each or qualified.startswith(each + "::") for each in KEPT_OUT_TYPES):
        return True
    outermost = declaration.scope.split("::")[0] if declaration.scope else declaration.name
    return outermost == EDITOR_NAMESPACE and "Editor" in declaration.name


def is_kept_out_member(function):
    """The engine's spelling of a parameter may or may not name its namespace, so both forms match."""
    spelt = tuple(parameter.type.spelling.replace(" ", "").replace("engine::", "") for parameter in function.parameters)
    for scope, name, parameters in KEPT_OUT_MEMBERS:
        if function.scope != scope or function.name != name:
            continue
        if parameters is None or spelt == tuple(each.replace("engine::", "") for each in parameters):
            return True
    return False


def is_reachable(declaration):
    if is_kept_out_type(declaration):
        return False
    return declaration.is_public and not declaration.no_script and is_bound(declaration.header)


def is_engine_callback(function):
    """The engine calls these in an order that its own components rely on."""
    return function.scope.startswith("engine::") and function.virtual and re.match("On[A-Z]", function.name)


def is_replaceable(function):
    """Only a body in a source file is one function that every caller goes through."""
    in_game = function.scope.split("::")[0] in REPLACEABLE_NAMESPACES
    return in_game and bool(function.symbol) and not function.inline and not function.pure and not function.no_script


def patch_signature(function):
    """For example "ZR.Deck.Find(int) const"."""
    return function.signature.replace("::", ".")


def patch_number(function):
    """64-bit FNV-1a, which no build or machine changes."""
    number = 0xCBF29CE484222325
    for byte in patch_signature(function).encode():
        number = (number ^ byte) * 0x100000001B3 % 2**64
    return number
