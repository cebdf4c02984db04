// The two largest messages, against libprotobuf's generated code on the same bytes. Each side starts from nothing and
// frees what it made, as a packet handler does.

#include <cstdlib>

#include "bench/large_records.h"
#include "bench/support/figures.h"
#include "bench/wire_reference.pb.h"
#include "protocol/codec.h"

namespace Protocol {
namespace {

template <class Theirs>
void Compare(std::string_view name, const Record& record) {
    constexpr double Target = 1;
    const RecordLayout& layout = record.GetLayout();
    Bytes bytes = Codec::EncodeWithDefaults(record);
    auto parse = [&](Theirs& message) {
        if (!message.ParsePartialFromArray(bytes.data(), static_cast<int>(bytes.size()))) std::abort();
    };
    Theirs theirs;
    parse(theirs);
    if (theirs.SerializePartialAsString() != std::string(bytes.begin(), bytes.end())) std::abort();
    Ref<Record> ours = Codec::Decode(layout, bytes);

    bench::CompareTimes(
        Format("wire: decode {0} / libprotobuf", name), Target,
        [&] { benchmark::DoNotOptimize(Codec::Decode(layout, bytes)); },
        [&] {
            Theirs message;
            parse(message);
        });
    bench::CompareTimes(
        Format("wire: encode {0} / libprotobuf", name), Target,
        [&] { benchmark::DoNotOptimize(Codec::EncodeWithDefaults(*ours)); },
        [&] { benchmark::DoNotOptimize(theirs.SerializePartialAsString()); });
}

}  // namespace
}  // namespace Protocol

int main() {
    Protocol::Compare<Reference::FightStepResponse>("a fight step of 200 actions", *Protocol::FightStep());
    Protocol::Compare<Reference::EnterGameResponse>("a full entry reply", *Protocol::EnterGame());
    return bench::Finish();
}
