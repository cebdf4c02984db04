#include "engine/scene/asset_source.h"

#include <thread>

#include "engine/io/file.h"
#include "engine/object/error.h"
#include "engine/object/reset.h"
#include "engine/scene/asset_decoder.h"
#include "engine/scene/frame.h"
#include "support/engine/engine_fixture.h"
#include "support/engine/folder_asset_source.h"

namespace engine {
namespace {

struct Footnote : Asset {
    using Asset::Asset;
};

/// Its file holds a text; one that starts with ">" is the path of another note.
struct Note : Asset {
    std::vector<Ref<Asset>> Parts() override { return footnotes; }

    std::string text;
    std::thread::id decodedOn;
    Ref<Note> linked;
    std::vector<Ref<Asset>> footnotes{Make<Footnote>("one"), Make<Footnote>("two")};
};

struct NoteData {
    std::string text;
    std::thread::id decodedOn = std::this_thread::get_id();
};

NoteData DecodeNote(Bytes bytes) {
    if (bytes.empty()) throw Error("it is empty");
    return {{bytes.begin(), bytes.end()}};
}

Ref<Note> MakeNote(NoteData data, const AssetOrigin& origin) {
    Ref<Note> note = Make<Note>();
    if (data.text.starts_with('>')) note->linked = origin.source.Require<Note>(data.text.substr(1));
    note->text = std::move(data.text);
    note->decodedOn = data.decodedOn;
    return note;
}

Ref<Footnote> MakeFootnote(NoteData, const AssetOrigin&) {
    return Make<Footnote>();
}

const AssetDecoder notes{{".note"}, &DecodeNote, &MakeNote};
const AssetDecoder footnotes{{".foot.note"}, &DecodeNote, &MakeFootnote};

using AssetSourceTest = testing_support::EngineFixture;

TEST_F(AssetSourceTest, LoadsEachFileOnceAndPicksPartsByKindOrName) {
    WriteContent("deep/a.NOTE", ">b.note");
    WriteContent("b.note", "hello");
    WriteContent("c.foot.note", "small");
    Ref<Note> a = Content()->Load<Note>("deep/a.NOTE");
    EXPECT_EQ(a->Name(), "a");
    EXPECT_EQ(a->linked, Content()->Load("b.note"));
    EXPECT_EQ(Content()->Load<Footnote>("deep/a.NOTE"), a->footnotes[0]);
    EXPECT_EQ(Content()->Load("deep/a.NOTE#two"), a->footnotes[1]);
    EXPECT_EQ(Content()->LoadAll("b.note", TypeOf<Footnote>()).size(), 2);
    EXPECT_EQ(Content()->Load("c.foot.note")->ToString(), "c (Footnote)");
    EXPECT_EQ(Content()->Paths(), (std::vector<std::string>{"b.note", "c.foot.note", "deep/a.NOTE"}));
}

TEST_F(AssetSourceTest, BadFilesAreLoggedByPathAtOnceOrInTheBackground) {
    WriteContent("empty.note", "");
    WriteContent("chain.note", ">empty.note");
    WriteContent("ping.note", ">pong.note");
    WriteContent("pong.note", ">ping.note");
    WriteContent("fine.note", "fine");
    WriteContent("odd.xyz", "?");
    File::Write(TempFolder() + "/secret.note", std::string_view("secret"));
    for (auto [path, cause] : {std::pair{"missing.note", "no such file"},
                               {"../secret.note", "no such file"},
                               {"odd.xyz", "no decoder"},
                               {"empty.note", "it is empty"},
                               {"chain.note", "\"chain.note\" cannot be loaded: \"empty.note\" cannot be loaded"},
                               {"ping.note", "refers to itself"},
                               {"fine.note#three", "no such Asset"}}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(Content()->Load(path));
        EXPECT_TRUE(TakeError(cause));
        Ref<AssetRequest> request = Content()->LoadAsync(path);
        Step();
        EXPECT_TRUE(request->IsDone() && !request->GetAsset());
        EXPECT_TRUE(TakeError(cause));
    }
}

TEST_F(AssetSourceTest, RequestsFinishInALaterFrameAndShareTheirAsset) {
    WriteContent("a.note", "a");
    Ref<AssetRequest> first = Content()->LoadAsync("a.note");
    Ref<AssetRequest> second = Content()->LoadAsync("a.note");
    Ref<AssetRequest> third;
    first->WhenDone([] { throw Error("careless"); });
    first->WhenDone([&] { third = Content()->LoadAsync("a.note"); });
    EXPECT_FALSE(first->IsDone());
    Step();
    EXPECT_TRUE(TakeError("careless"));
    EXPECT_TRUE(first->GetAsset());
    EXPECT_EQ(first->GetAsset(), second->GetAsset());
    EXPECT_FALSE(third->IsDone());
    Step();
    bool told = false;
    third->WhenDone([&] { told = true; });
    EXPECT_TRUE(told);
}

TEST_F(AssetSourceTest, OnRealTimeAWorkerDecodes) {
    WriteContent("a.note", "a");
    ResetAll();
    Ref<AssetRequest> request = Content()->LoadAsync("a.note");
    while (!request->IsDone()) Frame::Run();
    EXPECT_NE(Cast<Note>(request->GetAsset())->decodedOn, std::this_thread::get_id());
}

TEST_F(AssetSourceTest, LowPrioritySpreadsLoadsOverFrames) {
    AssetSource::SetBackgroundPriority(LoadPriority::Low);
    Ref<AssetRequest> last;
    for (const char* path : {"a.note", "b.note", "c.note"}) {
        WriteContent(path, "text");
        last = Content()->LoadAsync(path);
    }
    Step();
    EXPECT_FALSE(last->IsDone());
    Step();
    EXPECT_TRUE(last->GetAsset());
}

TEST_F(AssetSourceTest, UnloadsOneAllOrTheUnreferenced) {
    WriteContent("a.note", ">b.note");
    for (const char* path : {"b.note", "held.note", "part.note"}) WriteContent(path, "text");
    Weak<Note> linked = Content()->Load<Note>("a.note")->linked;
    Ref<Asset> held = Content()->Load("held.note");
    Ref<Asset> part = Content()->Load("part.note#one");
    AssetSource::UnloadUnreferenced();
    EXPECT_FALSE(linked);
    EXPECT_TRUE(held && part);

    held->DestroyNow();
    EXPECT_EQ(held, nullptr);
    held = Content()->Load("held.note");
    EXPECT_TRUE(held);
    Content()->UnloadAll(true);
    EXPECT_FALSE(held || part);

    held = Content()->Load("held.note");
    Content()->UnloadAll(false);
    EXPECT_TRUE(held);
    EXPECT_NE(held, Content()->Load("held.note"));
}

TEST_F(AssetSourceTest, BorrowsWhatItLacks) {
    struct Borrower : testing_support::FolderAssetSource {
        Borrower(std::string folder, Ref<AssetSource> lender)
            : testing_support::FolderAssetSource(std::move(folder)), lender(lender) {}
        Ref<AssetSource> Lender(std::string_view) override { return lender; }
        Ref<AssetSource> lender;
    };
    WriteContent("shared.note", "shared");
    WriteContent("own/a.note", ">shared.note");
    Ref<AssetSource> borrower = Make<Borrower>(TempFolder() + "/content/own", Content());
    Ref<Note> shared = borrower->Load<Note>("a.note")->linked;
    borrower->UnloadAll(true);
    EXPECT_EQ(shared, Content()->Load("shared.note"));
}

}  // namespace
}  // namespace engine
