// The message types that the client learns from a descriptor set, and the pool of their messages.
//
//   auto factory = Make<DynamicProtoFactory>();
//   factory->Register(*descriptorSet);
//   if (Ref<DynamicProto> reply = factory->Decode("Protocol.KickOut", payload)) ...
//   else QVLog::Error("{0}", factory->ErrorMsg());
//
// Whoever obtains a message gives it back with `ReturnToPool`.

#pragma once

#include "lua/messages/dynamic_proto.h"

namespace QVClient::Protobuf {

class DynamicProtoFactory : public Object {
public:
    DynamicProtoFactory();

    /// The registry that serves nested messages and the module "pb": the router's, or an empty one until that exists.
    NO_SCRIPT static Ref<DynamicProtoFactory> Shared();
    NO_SCRIPT static void SetShared(Ref<DynamicProtoFactory> factory);

    /// Forgets all types. Messages made before still know them.
    void Clear();
    /// Adds the files of a serialized `FileDescriptorSet` that are not known yet. The first holder of a name keeps it.
    bool Register(engine::MemoryStream& source);
    bool Register(std::string_view path);

    DynamicProto::DynamicDescriptors Descriptors() const;
    std::string ErrorMsg() const;
    SCRIPT_METHOD std::string DebugString() const;

    Ref<DynamicProto::MsgDescriptor> GetMsgDescriptor(std::string_view path) const;
    /// Enumerations that are declared inside a message are not known.
    Ref<EnumDescriptorProto> GetEnumType(std::string_view path) const;
    Ref<EnumValueDescriptorProto> GetEnumValue(std::string_view path) const;

    /// An empty message from the pool.
    Ref<DynamicProto> Create(std::string_view path);
    /// Always a new one.
    Ref<DynamicProto> Create(const Ref<DynamicProto::MsgDescriptor>& out_desc);
    /// All registries share one pool, which no change of phase empties.
    Ref<DynamicProto> GetFromPool(const Ref<DynamicProto::MsgDescriptor>& out_desc);
    Ref<DynamicProto> GetFromPool(const Ref<DynamicProto::MsgDescriptor>& out_desc,
                                  const DynamicProto::DynamicDescriptors& des);
    /// Ignores none, and a message that has been released.
    void ReturnToPool(const Ref<DynamicProto>& p);

    /// The oldest message in the pool, still released; none if the pool is empty.
    NO_SCRIPT static Ref<DynamicProto> PopPooled();
    NO_SCRIPT static void PushPooled(const Ref<DynamicProto>& released);
    /// `GetFromPool` and `ReturnToPool` for the messages inside messages, which scripts cannot replace.
    NO_SCRIPT static Ref<DynamicProto> TakeFromPool(const Ref<DynamicProto::MsgDescriptor>& type,
                                                    const DynamicProto::DynamicDescriptors& maps);
    NO_SCRIPT static void GiveToPool(const Ref<DynamicProto>& message);

    Ref<DynamicProto> Decode(std::string_view path, engine::ByteView bytes);
    Ref<DynamicProto> Decode(std::string_view path, engine::MemoryStream& stream);
    Ref<DynamicProto> Decode(const Ref<DynamicProto::MsgDescriptor>& out_desc, engine::MemoryStream& stream);
    /// After a failure the stream holds the values that could be written.
    bool Encode(const Ref<DynamicProto>& msg, engine::MemoryStream& stream);

private:
    void buildFileDescriptor(const FileDescriptorSet& set);
    void RegisterEnum(const Ref<EnumDescriptorProto>& enumeration, std::string_view package);
    void _buildMsgDescRecur(const std::vector<Ref<DescriptorProto>>& types, const std::string& prefix);
    Ref<DynamicProto> ParseInto(Ref<DynamicProto> message, engine::ByteView bytes);

    DynamicProto::DynamicDescriptors descriptors;
    std::vector<std::string> mErrorMsg;
};

}  // namespace QVClient::Protobuf
