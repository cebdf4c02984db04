// The ring and the message cache on it.

#include <numeric>

#include <gmock/gmock.h>

#include "binding/lua_vm.h"
#include "net/cache/circular_buffer.h"
#include "net/cache/msg_cache.h"
#include "support/engine/checked_fixture.h"

namespace ZR::Framework {
namespace {

using testing::ElementsAre, testing::HasSubstr, testing::ThrowsMessage;
using Ring = CircularBuffer<uint8_t>;

// Gives count consecutive bytes, so that a lost, doubled or swapped item shows up in a comparison.
std::vector<uint8_t> Series(int from, int count) {
    std::vector<uint8_t> items(count);
    std::iota(items.begin(), items.end(), static_cast<uint8_t>(from));
    return items;
}

class RingTest : public testing_support::CheckedFixture {};

TEST_F(RingTest, RefusesWhatDoesNotFitAndGivesItemsBackInOrder) {
    CircularBuffer<int32_t> ring(4);
    for (int32_t item : {1, 2, 3}) ring.Put(item);
    const std::vector<int32_t> two = {4, 5};
    // Two items do not fit the one free slot. The block is refused as a whole: the size stays 3
    // and the 4 is not stored.
    EXPECT_THAT([&] { ring.Put(std::span<const int32_t>(two)); }, ThrowsMessage<engine::Error>("Buffer Overflow"));
    EXPECT_EQ(ring.Size(), 3);
    ring.Put(4);
    EXPECT_THAT([&] { ring.Put(5); }, ThrowsMessage<engine::Error>("Buffer Overflow"));
    EXPECT_TRUE(ring.Contains(2));
    EXPECT_THAT(ring.ToArray(), ElementsAre(1, 2, 3, 4));
    for (int32_t item : {1, 2, 3, 4}) EXPECT_EQ(ring.Get(), item);
    EXPECT_THAT([&] { ring.Get(); }, ThrowsMessage<engine::Error>("Buffer Empty"));
    EXPECT_FALSE(ring.Remove(7));
    // A block read from an empty ring returns default values, while the single Get above throws.
    EXPECT_THAT(ring.Get(3), ElementsAre(0, 0, 0));
    EXPECT_THAT([] { CircularBuffer<int32_t>(-1); }, ThrowsMessage<engine::Error>(HasSubstr("Capacity set to -1")));
}

TEST_F(RingTest, BlockCopiesWrapLikeItemCopies) {
    // Both blocks start at slot 15 of 20. Of 13 items, 5 fill the end and 8 go on from slot 0;
    // exactly 5 items end at the border, where the position has to return to 0 without anything
    // being copied there.
    for (const int count : {13, 5}) {
        SCOPED_TRACE(count);
        Ring ring(20);
        const std::vector<uint8_t> filler = Series(100, 15);
        ring.Put(std::span<const uint8_t>(filler));
        std::vector<uint8_t> room(30);
        // Taking the filler out again empties the ring and leaves both positions at slot 15.
        ASSERT_EQ(ring.Get(std::span(room), 0, 15), 15);

        const std::vector<uint8_t> items = Series(1, count);
        EXPECT_EQ(ring.Put(std::span<const uint8_t>(items)), count);
        EXPECT_EQ(ring.GetBuffer()[19], 5);
        // With 13 items slot 0 holds the sixth; with 5 it still holds the first byte of the
        // filler.
        EXPECT_EQ(ring.GetBuffer()[0], count > 5 ? 6 : 100);
        std::vector<uint8_t> out(count);
        EXPECT_EQ(ring.Get(std::span(out)), count);
        EXPECT_EQ(out, items);
        EXPECT_EQ(ring.Size(), 0);
        // The read position is where the write position stands: the next put comes out next.
        ring.Put(uint8_t{42});
        EXPECT_EQ(ring.Get(), 42);
    }
}

TEST_F(RingTest, ShortReadsSkipsAndGrowingKeepTheOrder) {
    Ring ring(8);
    const std::vector<uint8_t> items = Series(1, 5);
    ring.Put(std::span<const uint8_t>(items));
    // 0xEE marks the places that a short read must leave alone.
    std::vector<uint8_t> room(30, 0xEE);
    EXPECT_EQ(ring.Get(std::span(room), 0, 30), 5);
    EXPECT_EQ(room[4], 5);
    EXPECT_EQ(room[5], 0xEE);
    EXPECT_EQ(ring.Size(), 0);
    EXPECT_EQ(ring.Get(std::span(room), 0, 30), 0);

    const std::vector<uint8_t> more = Series(10, 8);
    ring.Put(std::span<const uint8_t>(more));  // wraps from slot 5
    EXPECT_THAT(ring.Get(6), ElementsAre(10, 11, 12, 13, 14, 15));
    // A negative skip steps back over items already read. Their slots have not been overwritten,
    // so the size goes from 2 back to 8.
    ring.Skip(-6);
    EXPECT_EQ(ring.Size(), 8);
    // Drops 10 and 11, which leaves six items that still wrap around the end.
    ring.Skip(2);
    ring.SetCapacity(12);
    EXPECT_THAT(ring.ToArray(), ElementsAre(12, 13, 14, 15, 16, 17));
    // Changing the capacity lays the items out afresh, with the oldest in slot 0.
    EXPECT_EQ(ring.GetBuffer()[0], 12);
    // Six items are held, so a capacity of 5 would lose one and is refused.
    EXPECT_THAT([&] { ring.SetCapacity(5); }, ThrowsMessage<engine::Error>(HasSubstr("Capacity to small")));
    std::vector<uint8_t> copy(3);
    EXPECT_THAT([&] { ring.CopyTo(0, std::span(copy), 0, 7); },
                ThrowsMessage<engine::Error>(HasSubstr("Read size to large")));

    std::vector<uint8_t> seen;
    for (uint8_t item : ring) seen.push_back(item);
    EXPECT_THAT(seen, ElementsAre(12, 13, 14, 15, 16, 17));
}

TEST_F(RingTest, AnOverflowingPutKeepsTheNewestItems) {
    CircularBuffer<int32_t> ring(3, true);
    for (int32_t item : {1, 2, 3, 4}) ring.Put(item);
    EXPECT_THAT(ring.ToArray(), ElementsAre(2, 3, 4));
    const std::vector<int32_t> run = {5, 6, 7, 8, 9};
    // The block is longer than the ring itself: of its five items only the last three can stay,
    // and everything older goes.
    ring.Put(std::span<const int32_t>(run));
    EXPECT_THAT(ring.ToArray(), ElementsAre(7, 8, 9));
    EXPECT_EQ(ring.Get(), 7);
}

class CacheTest : public testing_support::CheckedFixture {
protected:
    CacheTest() {
        // The counters belong to this first cache. A test that replaces the cache loses the
        // callbacks and has to set them again if it counts.
        cache->onOutOfSize = [this] { ++outOfSize; };
        cache->onCacheIsNull = [this] { ++cacheIsNull; };
    }

    std::vector<uint32_t> Orders(const std::optional<std::vector<MsgCache::PackInfo>>& list) {
        std::vector<uint32_t> orders;
        // value() throws if there is no list, so a refused request cannot pass for an empty list.
        for (const auto& message : list.value()) orders.push_back(message.order);
        return orders;
    }

    Ref<MsgCache> cache = Make<MsgCache>(20);
    int outOfSize = 0;
    int cacheIsNull = 0;
};

TEST_F(CacheTest, DropsTheOldestOnlyWhenAskedAndWhenThatHelps) {
    // Each message takes a head of 6 bytes besides its data, so 14 bytes fill the cache of 20
    // exactly.
    const Bytes first = Series(1, 14);
    EXPECT_EQ(cache->Cache(first).order, 1U);
    EXPECT_EQ(cache->SizeOfBytes(), 20);

    const Bytes one = {9};
    const MsgCache::PackInfo refused = cache->Cache(one);
    // Order 0 and absent data mark a refusal; real orders start at 1.
    EXPECT_EQ(refused.order, 0U);
    EXPECT_FALSE(refused.data);
    EXPECT_EQ(outOfSize, 1);

    // 15 + 6 = 21 bytes would not fit even an empty cache. Nothing is dropped for it, and the
    // callback stays silent.
    EXPECT_EQ(cache->CacheWithAutoDrop(Series(0, 15)).order, 0U);
    EXPECT_EQ(cache->SizeOfBytes(), 20);
    EXPECT_EQ(outOfSize, 1);

    const MsgCache::PackInfo second = cache->CacheWithAutoDrop(one);
    // The refused messages used up no order.
    EXPECT_EQ(second.order, 2U);
    EXPECT_EQ(second.data, one);
    EXPECT_EQ(cache->PeekOrder(), 2U);
    const MsgCache::PackInfo taken = cache->UnCache();
    EXPECT_EQ(taken.size, 1);
    EXPECT_EQ(taken.data, one);
    EXPECT_EQ(cache->PeekOrder(), 0U);
    EXPECT_EQ(cacheIsNull, 1);
}

TEST_F(CacheTest, HandsBackTheMessagesAfterAnOrder) {
    cache = Make<MsgCache>(100);
    for (uint8_t i = 1; i <= 5; ++i) cache->Cache(Bytes{i});
    std::optional<std::vector<MsgCache::PackInfo>> list;
    // Orders 1 to 3 are thrown away, and 4 and 5 are handed over, which empties the cache.
    EXPECT_TRUE(cache->UnCachesFromOrder(3, list));
    EXPECT_THAT(Orders(list), ElementsAre(4, 5));
    EXPECT_EQ(list->at(1).data, Bytes{5});
    EXPECT_EQ(cache->SizeOfBytes(), 0);

    cache->Cache(Bytes{6});
    cache->Cache(Bytes{7});
    // Order 5 is gone and the oldest held is 6. The request fails without touching the cache, and
    // the list of the previous call is cleared.
    EXPECT_FALSE(cache->UnCachesFromOrder(5, list));
    EXPECT_FALSE(list);
    EXPECT_EQ(cache->PeekOrder(), 6U);
    // Order 7 is held but nothing follows it. This fails too, yet 6 and 7 are gone afterwards.
    EXPECT_FALSE(cache->UnCachesFromOrder(7, list));
    EXPECT_FALSE(list);
    EXPECT_EQ(cache->SizeOfBytes(), 0);
    EXPECT_TRUE(cache->UnCachesFromOrder(0, list));
    EXPECT_THAT(Orders(list), ElementsAre());

    for (uint8_t i = 8; i <= 11; ++i) cache->Cache(Bytes{i});
    // The given order is included: 8 and 9 go, and 10 is the oldest left.
    cache->UnCachesToOrder(9);
    EXPECT_EQ(cache->PeekOrder(), 10U);
}

TEST_F(CacheTest, AMessageWithoutBytesIsStillAMessage) {
    cache->Cache({});
    cache->Cache(Bytes{1});
    const MsgCache::PackInfo empty = cache->UnCache();
    EXPECT_EQ(empty.order, 1U);
    EXPECT_EQ(empty.size, 0);
    // The data is present but empty, which sets this message apart from a refusal, where it is
    // absent.
    EXPECT_EQ(empty.data, Bytes{});
    EXPECT_EQ(cacheIsNull, 0);

    cache->Cache({});
    cache->Cache(Bytes{2});
    std::optional<std::vector<MsgCache::PackInfo>> list;
    EXPECT_TRUE(cache->UnCachesFromOrder(2, list));
    EXPECT_THAT(Orders(list), ElementsAre(3, 4));
    EXPECT_EQ(list->at(1).data, Bytes{2});
    EXPECT_EQ(cacheIsNull, 1);
}

TEST_F(CacheTest, RefusesAMessageLongerThanItsHeadCanSay) {
    cache = Make<MsgCache>(70000);
    cache->onOutOfSize = [this] { ++outOfSize; };
    // One byte more than 16 bits can count. With its head it would fit the 70000 bytes, so the
    // length alone is the reason for the refusal.
    const Bytes huge(65536, 1);
    EXPECT_EQ(cache->Cache(huge).order, 0U);
    EXPECT_EQ(outOfSize, 1);
    cache->Cache(Bytes{1});
    EXPECT_EQ(cache->CacheWithAutoDrop(huge).order, 0U);
    // The message already held, 6 + 1 bytes, must not be sacrificed for one that can never be
    // stored.
    EXPECT_EQ(cache->SizeOfBytes(), 7);
    EXPECT_EQ(cache->Cache(Bytes(65535, 2)).size, 65535);
    EXPECT_EQ(cache->UnCache().data, Bytes{1});
    EXPECT_EQ(cache->UnCache().data->size(), 65535U);
}

TEST_F(CacheTest, OrdersPastSixteenBitsReadBackWholeAndClearStartsAgain) {
    cache = Make<MsgCache>(1'000'000);
    // 70000 heads of 6 bytes take 420,000 bytes, so nothing is dropped and order 1 is still the
    // oldest.
    for (int i = 0; i < 70000; ++i) cache->CacheWithAutoDrop({});
    EXPECT_EQ(cache->PeekOrder(), 1U);
    // 69999 lies above 65535, so an order cut to 16 bits would stop at the wrong message.
    cache->UnCachesToOrder(69999);
    EXPECT_EQ(cache->PeekOrder(), 70000U);
    EXPECT_EQ(cache->UnCache().order, 70000U);
    EXPECT_FALSE(cache->IsOutOfOrder());
    cache->Clear();
    EXPECT_EQ(cache->Cache(Bytes{1}).order, 1U);
}

TEST_F(CacheTest, ScriptsCacheTextsAndTakeThemBack) {
    const auto vm = Make<binding::LuaVm>();
    // Lua strings stand for the bytes: two texts of 3 with heads of 6 make 18. The list that C++
    // receives through a reference comes back as a second result and counts from 0. Taking the
    // last message calls onCacheIsNull once.
    EXPECT_TRUE(vm->Run(R"(
        local cache = ZR.Framework.MsgCache(ZR.Framework.MsgCache.DEF_MAX_NUM)
        local empty = 0
        cache.onCacheIsNull = function() empty = empty + 1 end
        assert(cache:Cache("one").order == 1 and cache:CacheWithAutoDrop("two").order == 2)
        assert(cache:HeadSize() == 6 and cache:SizeOfBytes() == 18 and not cache:IsOutOfOrder())
        assert(cache:PeekWithoutData().size == 3 and cache:PeekOrder() == 1)
        local worked, later = cache:UnCachesFromOrder(1)
        assert(worked and later.Count == 1 and later[0].data == "two")
        return empty == 1
    )")[0]
                    .As<bool>());
}

}  // namespace
}  // namespace ZR::Framework
