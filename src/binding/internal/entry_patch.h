// Turns a function's calls aside, by a jump written over the bytes that the compiler reserved at its entry. All that
// depends on the processor is in entry_patch.cpp.

#pragma once

namespace binding {

class EntryPatch {
public:
    /// Throws `LuaError` if the function has no reserved entry. It must outlive every call, so it is never destroyed.
    EntryPatch(const void* function, const void* thunk, void* context);

    /// While it is on, calls of the function reach the thunk with all their arguments.
    void Switch(bool on);

    /// The context of the patch that the calling thread has just come through. A thunk asks before it calls anything.
    static void* Arrived();

private:
    unsigned char* entry;
    unsigned char* stub;
    unsigned char reserved[8];
};

/// Where a replaceable function's own code starts.
const void* OriginalEntry(const void* function);

}  // namespace binding
