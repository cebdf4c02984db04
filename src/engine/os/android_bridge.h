// Calls into the Android side of the app by class and method name, and its messages back.
//
//   Ref<AndroidBridge> android = AndroidBridge::Current();
//   std::string channel = android->Call(android->CurrentActivity(), "GetChannelId").AsText();
//
// Every failure is an `AndroidError`. A desktop has no Android side, so there every call fails.

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/object/error.h"
#include "engine/object/object.h"

namespace engine {

class NO_SCRIPT AndroidError : public Error {
public:
    using Error::Error;
};

/// An object on the Android side. A bridge derives from this to keep whatever it needs to find that object again.
class AndroidObject : public Object {
public:
    NO_SCRIPT explicit AndroidObject(std::string className);

    const std::string& ClassName() const { return className; }
    std::string ToString() const override;

private:
    std::string className;
};

using AndroidArray = std::vector<Ref<AndroidObject>>;

/// An argument or a result; none by default.
class NO_SCRIPT AndroidValue {
public:
    using Variant =
        std::variant<std::monostate, bool, int32_t, int64_t, double, std::string, Ref<AndroidObject>, AndroidArray>;

    AndroidValue() = default;
    template <class T>
        requires(!std::is_null_pointer_v<T> && std::is_convertible_v<T, Variant>)
    AndroidValue(T given) : value(std::move(given)) {}
    AndroidValue(std::nullptr_t) {}

    bool operator==(const AndroidValue& other) const = default;

    bool IsNone() const;
    const Variant& Get() const { return value; }

    // Each throws `AndroidError` for a value of another kind. None counts as the empty text and as no object.
    bool AsBool() const;
    int32_t AsInt() const;
    int64_t AsLong() const;
    std::string AsText() const;
    Ref<AndroidObject> AsObject() const;

    /// Texts are in quotes, and arrays in brackets.
    std::string ToString() const;

private:
    Variant value;
};

using AndroidArguments = std::vector<AndroidValue>;

class NO_SCRIPT AndroidBridge : public Object {
public:
    static Ref<AndroidBridge> Current();
    /// Takes the desktop form's place until the next reset.
    static void Install(Ref<AndroidBridge> replacement);

    /// How the Android side talks back, from any thread. In a later frame, on the main thread, the method of that name
    /// is called with the text on the components of the scene object of that name. Without a receiver nothing happens.
    static void PostMessage(std::string objectName, std::string method, std::string text);

    virtual bool IsPresent() const = 0;
    virtual bool HasClass(std::string_view className) = 0;
    virtual Ref<AndroidObject> CurrentActivity() = 0;
    virtual Ref<AndroidObject> Construct(std::string_view className, const AndroidArguments& arguments = {}) = 0;
    virtual AndroidValue CallStatic(std::string_view className, std::string_view method,
                                    const AndroidArguments& arguments = {}) = 0;
    /// Fails for an absent object too.
    virtual AndroidValue Call(const Ref<AndroidObject>& object, std::string_view method,
                              const AndroidArguments& arguments = {}) = 0;
};

}  // namespace engine
