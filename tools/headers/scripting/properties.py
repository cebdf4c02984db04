"""Whether scripts see a method without arguments as `object.Name` or as `object:Name()`. See docs/scripting.md."""

import re

from model import Kind

VERBS = set(
    """
    Accept Acquire Add Advance Alloc Allocate Apply As Begin Build Calc Calculate Cancel Capture Check Choose Clear Clone
    Close Collect Compute Connect Consume Convert Copy Create Decode Dequeue Describe Destroy Detach Do Draw Dump
    Duplicate Encode Ensure Evaluate Excecute Execute Fetch Find Finish Fire Flush Format Gen Generate Get Handle Hide Init
    Initialize Instantiate Kill Load Lock Make Move New Next On Open Parse Pause Peek Pick Play Poll Pop Prepare Process
    Pull Query Read Receive Refresh Register Release Reload Remove Request Reset Resolve Restart Resume Return Roll Run
    Save Select Send Serialize Show Spawn Split Start Step Stop Take Test Tick To Toggle Try Unload Update Use Validate
    Verify Wait Write
    """.split()
)
# These also begin the names of things ("StartTime", "NextNode"), so a const method that goes on after one is a property.
ALSO_NOUNS = set(
    """
    Begin Build Connect Draw Finish Fire Handle Init Load Lock Move New Next Open Pause Play Process Read Receive Refresh
    Request Return Run Select Send Show Spawn Start Step Stop Test Tick Unload Update Use Wait
    """.split()
)
QUESTIONS = {"Is", "Has", "Can", "Should", "Need", "Needs"}
FACADES = "QVClient::LuaInterface"


def first_word(name):
    word = re.match(r"_*([A-Za-z][a-z]*)", name)
    return word[1].capitalize() if word else name


def is_property(function, siblings, in_class=True):
    """`siblings` are all functions of its class or namespace."""
    name = function.name
    if function.parameters or function.result.kind is Kind.VOID or function.is_operator:
        return False
    if "script_property" in function.annotations or "script_method" in function.annotations:
        return "script_property" in function.annotations
    if any(other.name == name and other.parameters for other in siblings):
        return False
    if any(other.name == f"Set{name}" and other.required <= 1 <= len(other.parameters) for other in siblings):
        return True
    if function.result.name in ("engine::Routine", "engine::Wait"):
        return False
    if function.scope.startswith(FACADES) and (function.static or not in_class):
        return False

    word = first_word(name)
    if word in QUESTIONS:
        return function.const
    if word in ALSO_NOUNS and function.const and name != word:
        return True
    return word not in VERBS
