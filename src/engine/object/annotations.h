// Marks that the header tool reads. They mean nothing to the compiler.
//
//   class Lamp : public Component {
//   public:
//       AUTHORED float brightness = 1;
//       NO_SCRIPT void Upload(GpuBuffer& buffer);
//   };

#pragma once

#ifdef BRINDLEMOOR_HEADER_TOOL
#define BRINDLEMOOR_ANNOTATE(text) __attribute__((annotate(text)))
#else
#define BRINDLEMOOR_ANNOTATE(text)
#endif

/// A field that content sets by name, and that a clone copies.
#define AUTHORED BRINDLEMOOR_ANNOTATE("authored")

/// A class (after `class`), method or field that is deliberately out of the scripts' reach.
#define NO_SCRIPT BRINDLEMOOR_ANNOTATE("no_script")

/// The name that scripts, content and logs use, where C++ reserves it. Goes after an enumerator's name.
#define SCRIPT_NAME(name) BRINDLEMOOR_ANNOTATE("name:" name)

/// How scripts see a method without arguments, where its name would mislead them (the rule is in docs/scripting.md):
/// as the field `object.Name`, or as the call `object:Name()`.
#define SCRIPT_PROPERTY BRINDLEMOOR_ANNOTATE("script_property")
#define SCRIPT_METHOD BRINDLEMOOR_ANNOTATE("script_method")
