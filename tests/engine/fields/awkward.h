// Ordinary C++ that generated code could stumble over. The test is that the tables of this header compile and link.

#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/vec.h"
#include "engine/scene/component.h"

namespace awkward {

class Elsewhere;
// The size is known but no enumerator is, so there are no names to list.
enum class Opaque : int;
enum { kUnnamed = 3 };
// The least value cannot be written as a plain negative literal, because its digits alone overflow
// int64_t.
enum class Extremes : int64_t { Least = INT64_MIN, MinusOne = -1 };
enum class Empty {};

// Has no default constructor, so a list of these cannot be grown by adding blank elements.
struct Seeded {
    explicit Seeded(int seed) : seed(seed) {}
    int seed;
};

// The reference and the constant rule out assignment and default construction.
struct Borrower {
    int& count;
    const int limit;
    int plain;
};

// Destroying one needs the full definition of Elsewhere, which is only declared here.
struct Pimpl {
    int size;
    std::unique_ptr<Elsewhere> inside;
};

// The mutex can be neither copied nor moved.
struct Locked {
    int count;
    std::mutex mutex;
};

// The declared destructor suppresses the implicit move. Type traits still report a copy
// constructor, but using it fails to compile.
struct MoveOnly {
    int id;
    std::vector<std::unique_ptr<int>> owned;
    ~MoveOnly() {}
};

struct Mixed {
    std::vector<Seeded> seeded;
    std::vector<Borrower> borrowers;
    std::vector<Locked> locked;
    std::vector<MoveOnly> moveOnly;
    std::vector<Mixed> children;
    std::optional<Seeded> maybe;
    std::vector<engine::Ref<Elsewhere>> forward;
    engine::Ref<const Elsewhere> constant;
    Opaque opaque;
    std::function<void()> call;
    std::string_view view;
    const char* name;
    // A bit-field has no address, so no reference or member pointer can bind to it.
    unsigned bits : 3;
    union {
        int whole;
        float real;
    };
    struct {
        int x;
    } unnamed;
    struct Declared {
        int y;
    } declared;
};

struct Outline {
    AUTHORED std::vector<engine::Vec2> points;
};

class Words {
public:
    struct Filter {
        int strength;
    };
    // The method hides the type of the same name, which must then be spelt with struct.
    struct Filter Filter() const;

private:
    struct Hidden {
        std::vector<struct Filter> filters;
    };
    enum class Mood { Calm };
    class Later;
};

class Words::Later {};

class NeedsArgument : public engine::Object {
public:
    explicit NeedsArgument(int) {}
};

class InheritsThat : public NeedsArgument {
    using NeedsArgument::NeedsArgument;
};

class HasPimpl : public engine::Object {
    std::unique_ptr<Elsewhere> inside;
};

class Unwritten : public engine::Component {
public:
    void OnUpdate() override;
};

class Overloaded : public engine::Component {
public:
    // Taking the address of an overloaded method needs a cast that picks one.
    void Take(std::string&&) {}
    void Take(std::string_view) {}
    void Give(int&) {}
    template <class T>
    void Any(T) {}
    void Never() = delete;
    [[nodiscard]] int Count() { return 0; }
    bool operator()() { return true; }
};

}  // namespace awkward
