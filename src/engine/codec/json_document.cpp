/*
 * Reads the JSON root of a file and checks and strips its version member, so that a later
 * comparison of the remaining members with a known list need not name the version.
 */
#include "engine/codec/json_document.h"

#include "engine/object/bytes.h"
#include "engine/object/format.h"

namespace engine {

Json ParseVersioned(const Bytes& bytes, int32_t version, std::string_view versionMember) {
    Json file = Json::Parse(AsText(bytes));
    if (!file.IsObject()) throw Error(Format("expected an object, found {0}", file.KindName()));
    // A version written as 1.0 passes for 1, but the text "1" does not.
    if (const Json* found = file.Find(versionMember); found && *found != Json(version)) {
        throw Error(Format("its version is {0}, and only {1} is known", found->ToString(), version));
    }
    file.Remove(versionMember);
    return file;
}

void RequireOnlyMembers(const Json& object, std::initializer_list<std::string_view> known) {
    for (const JsonMember& member : object.Members()) {
        if (!Contains(known, member.key)) throw Error(Format("the member \"{0}\" is unknown", member.key));
    }
}

}  // namespace engine
