/*
 * Builds a detached tree of objects from the Json of a template or a scene. TreeReader works in
 * two passes: AddObject, Apply and AddChildren call one another to make the objects and
 * components, and each component's description is put on the pending list; Read then goes through
 * that list and sets the fields. References between objects are therefore looked up in a finished
 * tree. Nested templates are copied in during the first pass and changed by overrides. At gives
 * errors their place in the tree, and a failure in either pass destroys what was built.
 */
#include "engine/scene/templates/internal/tree_reader.h"

#include <algorithm>

#include "engine/fields/creation.h"
#include "engine/fields/json_fields.h"
#include "engine/object/format.h"
#include "engine/object/list.h"
#include "engine/object/strings.h"
#include "engine/scene/asset_decoder.h"
#include "engine/scene/asset_stand_in.h"
#include "engine/scene/layers.h"
#include "engine/scene/templates/instantiate.h"

namespace engine::detail {
namespace {

// Templates that nest one another multiply, so a few small files could ask for any amount of memory and stack.
constexpr size_t kMostObjects = 100'000;
// The root of a file has depth 0, so an object at depth 200 is still accepted and one at 201 is
// refused.
constexpr size_t kDeepestTree = 200;

// Apply refuses a member that is not in this list, so a new member has to be added here as well as
// read there.
constexpr std::string_view kObjectMembers[] = {
    "name",     "template", "active",     "layer",     "tag",      "position",
    "rotation", "scale",    "components", "overrides", "children",
};

/// An error that already says where it is.
class PlacedError : public Error {
public:
    using Error::Error;
};

/// Puts the object's path and the part of its description before whatever goes wrong in the step.
template <class Step>
void At(const SceneObject& object, std::string_view part, const Step& step) {
    // Steps are nested, so an error may pass through several of these. PlacedError has to be
    // caught first, being an Error itself; it goes on unchanged, and the message keeps the
    // innermost place, which is the most exact one.
    try {
        step();
    } catch (const PlacedError&) {
        throw;
    } catch (const Error& error) {
        throw PlacedError(Format("at \"{0}\", {1}: {2}", object.Path(), part, error.what()));
    }
}

/// "Light", or "Light#2" for an object's second one.
struct ComponentName {
    explicit ComponentName(std::string_view text)
        : type(RequireType(text.substr(0, text.find('#')), TypeOf<Component>())) {
        const size_t mark = text.find('#');
        // Without a mark the number is 1. Text that is not a number becomes 0 and fails the test
        // below, just as "Light#0" does. "Light#2" ends up with index 1.
        const int32_t number = mark == text.npos ? 1 : Strings::ParseInt32(text.substr(mark + 1)).value_or(0);
        if (number < 1) throw Error("\"#\" must be followed by a number from 1");
        index = number - 1;
    }

    std::vector<Ref<Component>> AllOn(const SceneObject& object) const {
        std::vector<Ref<Component>> found = object.Components();
        // Only the exact type is counted, so a component of a derived type does not shift the
        // numbers of its base type.
        std::erase_if(found, [&](const Ref<Component>& each) { return each->GetType() != type; });
        return found;
    }

    const Type& type;
    size_t index;
};

// Naming a component that exists answers with that one, which is how a description changes what a
// nested template brought along. The next free number adds a component, and a gap is an error.
Ref<Component> FindOrAddComponent(SceneObject& object, std::string_view text) {
    const ComponentName name(text);
    const auto present = name.AllOn(object);
    if (name.index < present.size()) return present[name.index];
    // For "Light#3" on an object with one Light the index is 2, which is also the number of the
    // one that is missing before it.
    if (name.index > present.size()) throw Error(Format("there is no {0}#{1} before it", name.type.Name(), name.index));
    // A plain transform may be replaced by a derived one, but a derived one may not be replaced
    // again. Naming the plain type on such an object ends here too, as the exact comparison did
    // not find it.
    if (name.type.IsA(TypeOf<Transform>()) && object.GetTransform()->GetType() != TypeOf<Transform>()) {
        throw Error(Format("the object has a {0} already", object.GetTransform()->GetType().Name()));
    }
    const Ref<Component> made = Cast<Component>(CreateObject(name.type));
    if (!made) throw Error("it cannot be created by its type");
    object.Attach(made);
    return made;
}

// A leading slash starts from the root of the tree, and ".." goes up one object. Empty steps and
// "." stay where they are, so an empty path answers with the starting object. Going above the root
// is an error.
Ref<SceneObject> FollowPath(Ref<SceneObject> object, std::string_view path) {
    if (path.starts_with('/')) object = object->Root();
    for (const std::string& step : Strings::Split(path, "/")) {
        if (step.empty() || step == ".") continue;
        // One name is followed at a time, so among siblings of the same name the first is taken.
        object = step == ".." ? object->Parent() : object->FindChild(step);
        if (!object) throw Error(Format("there is no object \"{0}\"", path));
    }
    return object;
}

/// "Arm/Hand" or "Arm/Hand:Light#2", as seen from an object.
Ref<Object> FindInTree(const Ref<SceneObject>& from, std::string_view text, const Type& wanted) {
    // The last colon separates the component, so an object's name may contain colons itself when a
    // component follows. ":Light" has an empty path and means a Light on the starting object.
    const size_t colon = text.rfind(':');
    const Ref<SceneObject> object = FollowPath(from, text.substr(0, colon));
    if (colon != text.npos) {
        const ComponentName name(text.substr(colon + 1));
        if (const auto present = name.AllOn(*object); name.index < present.size()) return present[name.index];
        throw Error(Format("\"{0}\" has no {1}", object->Path(), text.substr(colon + 1)));
    }
    // Without a component name the wanted type decides: "Arm/Hand" gives the object where an
    // object fits, and otherwise its first component of that type.
    if (object->GetType().IsA(wanted)) return object;
    if (Ref<Component> component = object->GetComponent(wanted)) return component;
    throw Error(Format("\"{0}\" has no {1}", object->Path(), wanted.Name()));
}

int32_t ReadLayer(const Json& layer) {
    const int32_t number = layer.IsText() ? Layers::Number(layer.AsText()) : layer.AsInt();
    // One test serves both ways of writing a layer, by name and by number.
    if (number < 0 || number >= Layers::kCount) throw Error("there is no such layer");
    return number;
}

Vec3 ReadScale(const Json& scale) {
    // A single number scales evenly: 2 becomes {2, 2, 2}.
    return scale.IsNumber() ? Vec3{1, 1, 1} * scale.AsFloat() : FromJson<Vec3>(scale);
}

/// Makes all objects and components first and sets the fields afterwards, so that a reference may lead forward.
class TreeReader {
public:
    TreeReader(AssetSource& source, std::string_view file) : source(source), file(file) {}

    template <class Build>
    Ref<SceneObject> Read(const Build& build) {
        try {
            build();
            // The fields wait until the whole tree stands, since a component may refer to an
            // object that is described after it.
            for (const Pending& each : pending) SetFields(each);
            return root;
        } catch (...) {
            // Its fields may hold it in a ring by now.
            if (root) root->DestroyNow();
            throw;
        }
    }

    void AddBareRoot() { root = SceneObject::CreateDetached(); }

    void AddObject(const Json& description, const Ref<SceneObject>& parent, const std::string& defaultName,
                   size_t depth) {
        if (!description.IsObject()) throw Error(Format("expected an object, found {0}", description.KindName()));
        const Json* nested = description.Find("template");
        // The object does not exist yet while its template is looked up, so a missing template is
        // reported at the parent's path, or under the default name for a root. The template itself
        // is only copied, so changes made here do not reach it.
        const Ref<SceneObject> object =
            nested ? CopyDetached(*NestedTemplate(nested->AsText(), parent ? parent->Path() : defaultName))
                   : SceneObject::CreateDetached();
        if (parent) {
            object->SetParent(parent, false);
        } else {
            // The root is stored at once, so that Read can destroy it if a later step fails.
            root = object;
        }
        // A nested child keeps the name of its template unless the description gives another. A
        // root takes the default name even when it comes from a template.
        if (!nested || !parent) object->SetName(defaultName);
        // This comes after the copying, so that the objects inside a nested template count towards
        // both limits as well.
        Count(*object, depth);
        Apply(description, object, depth);
    }

    void AddChildren(const Json& children, const Ref<SceneObject>& parent, size_t depth) {
        // The result of Items is dropped; the call is made here so that an error from it is
        // reported as one of the parent's "children".
        At(*parent, "children", [&] { children.Items(); });
        for (size_t at = 0; at < children.Size(); ++at) {
            // The child may have no name yet, so errors in making it are placed by the parent's
            // path and a number counted from 1.
            At(*parent, Format("child {0}", at + 1), [&] { AddObject(children[at], parent, "", depth + 1); });
        }
    }

    Ref<SceneObject> root;

private:
    struct Pending {
        Ref<Component> component;
        // Points into the caller's Json, which must therefore stay alive and unchanged until Read
        // is done.
        const JsonMember* description;
    };

    /// A missing one is made a stand-in, logged with the object that nests it.
    Ref<SceneObject> NestedTemplate(const std::string& path, const std::string& place) {
        try {
            return AssetStandIn::Resolve<SceneObject>(source, path);
        } catch (const StandInTaken& taken) {
            ReportStandIn(place, "template", taken.what());
            return Cast<SceneObject>(taken.standIn);
        }
    }

    void ReportStandIn(const std::string& place, std::string_view part, std::string_view problem) const {
        AssetStandIn::Report(Format("\"{0}\" lacks an asset: at \"{1}\", {2}: {3}", file, place, part, problem));
    }

    void Count(const SceneObject& object, size_t depth) {
        // The count runs on over the whole file. Two nested copies of a template with 500 objects
        // add 1000 to it.
        if (++objectCount > kMostObjects) throw Error("the file makes too many objects");
        if (depth > kDeepestTree) throw Error("the objects are nested too deeply");
        for (const auto& child : object.Children()) Count(*child, depth + 1);
    }

    void Apply(const Json& description, const Ref<SceneObject>& object, size_t depth) {
        const auto with = [&](std::string_view member, const auto& use) {
            if (const Json* value = description.Find(member)) At(*object, member, [&] { use(*value); });
        };
        // The name comes first, so that the paths in later error messages already show it.
        with("name", [&](const Json& name) { object->SetName(name.AsText()); });
        for (const JsonMember& member : description.Members()) {
            if (Contains(kObjectMembers, member.key)) continue;
            At(*object, member.key, [] { throw Error("an object has no such member"); });
        }
        with("active", [&](const Json& active) { object->SetActive(active.AsBool()); });
        with("layer", [&](const Json& layer) { object->SetLayer(ReadLayer(layer)); });
        with("tag", [&](const Json& tag) { object->SetTag(tag.AsText()); });
        with("components", [&](const Json& components) { AddComponents(components, *object); });

        // The transform is fetched after the components were added, because one of them may have
        // replaced it. The pose would otherwise be set on the old one.
        const Ref<Transform> transform = object->GetTransform();
        with("rotation", [&](const Json& rotation) { transform->SetLocalRotation(FromJson<Quat>(rotation)); });
        with("scale", [&](const Json& scale) { transform->SetLocalScale(ReadScale(scale)); });
        with("position", [&](const Json& position) { transform->SetLocalPosition(FromJson<Vec3>(position)); });

        // Overrides go before the children, so their paths are looked up among the objects that
        // came with the template and not among those added below.
        with("overrides", [&](const Json& overrides) { ApplyOverrides(overrides, *object, depth); });
        if (const Json* children = description.Find("children")) AddChildren(*children, object, depth);
    }

    void AddComponents(const Json& components, SceneObject& object) {
        for (const JsonMember& member : components.Members()) {
            // The component is made now and its values are kept for later. The order of the
            // members is thus the order in which new components are attached.
            At(object, member.key, [&] { pending.push_back({FindOrAddComponent(object, member.key), &member}); });
        }
    }

    void ApplyOverrides(const Json& overrides, const SceneObject& object, size_t depth) {
        for (const auto& [path, changes] : overrides.Members()) {
            const Ref<SceneObject> target = object.FindChild(path);
            if (!target) throw Error(Format("there is no object \"{0}\"", path));
            // The target has been copied already, so its template can no longer be chosen.
            if (changes.Has("template")) throw Error(Format("\"{0}\" cannot be given another template", path));
            // Each slash leads one level further down: from an object at depth 2, "Arm/Hand" is
            // applied at depth 4. The depth matters for children that the override adds.
            Apply(changes, target, depth + 1 + std::ranges::count(path, '/'));
        }
    }

    void SetFields(const Pending& pending) {
        Component& component = *pending.component;
        const Ref<SceneObject> owner = component.GetSceneObject();
        const JsonReadOptions options{
            .resolve = [&](const std::string& text, const Type& wanted) -> Ref<Object> {
                // Text that begins with "@" is a path inside the tree, seen from the component's
                // owner; other text names an asset.
                if (text.starts_with('@')) return FindInTree(owner, std::string_view(text).substr(1), wanted);
                return AssetStandIn::Resolve(source, text, wanted);
            },
            .standInTaken =
                [&](const std::string& problem) { ReportStandIn(owner->Path(), pending.description->key, problem); }};
        At(*owner, pending.description->key, [&] {
            const FieldValue fields = FieldValue::Of(component);
            // The members are copied into a new object, so that one of them can be taken out
            // without changing the description.
            Json values = Json::Object(pending.description->value.Members());
            // "enabled" works the component's switch unless the component has a field of that
            // name, in which case it is left to the field.
            if (const Json* enabled = values.Find("enabled"); enabled && !fields.Field("enabled")) {
                if (!enabled->IsBool()) throw FieldError("enabled", "expected a boolean");
                component.SetEnabled(enabled->AsBool());
                // It has been dealt with and belongs to no field, so ReadJson must not meet it.
                values.Remove("enabled");
            }
            ReadJson(values, fields, options);
            // A transform works without being created, so it has no other occasion to take in its fields.
            if (owner->GetTransform() == &component) component.OnFieldsChanged();
        });
    }

    AssetSource& source;
    std::string file;
    std::vector<Pending> pending;
    size_t objectCount = 0;
};

}  // namespace

Ref<SceneObject> ReadTemplate(const Json& description, const std::string& defaultName, const AssetOrigin& origin) {
    TreeReader reader(origin.source, origin.path);
    return reader.Read([&] { reader.AddObject(description, nullptr, defaultName, 0); });
}

Ref<SceneObject> ReadSceneObjects(const Json& objects, const AssetOrigin& origin) {
    TreeReader reader(origin.source, origin.path);
    return reader.Read([&] {
        // The holder has to exist before the children are added to it. It has depth 0 and is not
        // counted itself, so the scene's own objects start at depth 1.
        reader.AddBareRoot();
        reader.AddChildren(objects, reader.root, 0);
    });
}

}  // namespace engine::detail
