/*
 * Checks the static helpers of Util and QVCommonUtil against fixed expectations, from display
 * texts and times to digests, keys, folders and sockets. Text lookups go through a hook that the
 * fixture replaces, so the expected strings show table ids and depend on no language. The zone
 * test sets the zone and clock before it asks for any result. Random helpers are judged by length,
 * alphabet and difference, as their values can't be foretold. The key and folder tests work on
 * real files under the temporary folder, and the socket test runs frames until its callbacks have
 * come.
 */
#include "core/util/util.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>

#include "core/util/qv_common_util.h"
#include "engine/codec/ascii.h"
#include "engine/io/file.h"
#include "engine/io/folder.h"
#include "engine/math/random.h"
#include "engine/socket/socket_stream.h"
#include "engine/socket/tcp_socket.h"
#include "engine/time/clock.h"
#include "engine/time/time_zone.h"
#include "support/engine/wait_until.h"
#include "support/game/game_fixture.h"

namespace {

using namespace engine;
using QVClient::QVCommonUtil;

// The hook is swapped while the member is initialized, so it is in place before a test body runs.
// It is static state, so the destructor must put the former function back, or later tests would
// still get bracketed ids.
class UtilTest : public testing_support::GameFixture {
protected:
    ~UtilTest() override { Util::Hooks::tableString = tableString; }

    // Each text of the table is its id in angle brackets.
    std::string (*const tableString)(int32_t) =
        std::exchange(Util::Hooks::tableString, +[](int32_t id) { return Format("<{0}>", id); });
};

TEST_F(UtilTest, DisplayTexts) {
    const int64_t now = DateTime::Now().Ticks();
    // Edges worth keeping: 123 minutes past a day carry into 2:03:00, a negative count-down stops
    // at zero, and 109,999 is cut to 10 rather than rounded to 11, while 100,000 still shows all
    // its digits.
    const std::pair<std::string, std::string_view> cases[] = {
        {Util::FormatTimeCountDown(59 * Util::ONESECONDS), "0:00:59"},
        {Util::FormatTimeCountDown(Util::ONEDAY + 123 * Util::ONEMINUTE), "1<111> 2:03:00"},
        {Util::FormatTimeCountDown(-Util::ONEHOUR), "0:00:00"},
        {Util::FormatTime(now + Util::ONEDAY), "1<114><115>"},
        {Util::FormatTime(now - 59 * Util::ONEMINUTE), "59<113><115>"},
        {Util::FormatTime(now - 30 * Util::ONEDAY), "1<110><115>"},
        {Util::FormatMoney(100'000), "100000"},
        {Util::FormatMoney(109'999), "10<58>"},
        {Util::FormatPer(0.5f), "50<454>"},
        {Util::FormatPer(0.125f), "12.5<454>"},
        {Util::NumberToChinese(25), "<134><143><137>"},
        {Util::NumberToChinese(105), "<133><144><137>"},
        {Util::NumberToChinese(100), "<133><144><142>"},
        {Util::NumberToChinese(-3), "<142><143><135>"},
    };
    for (const auto& [shown, expected] : cases) EXPECT_EQ(shown, expected);
}

TEST_F(UtilTest, TimesAreInTheDevicesZone) {
    TimeZone::SetFixed(TimeSpan(8 * Util::ONEHOUR));
    // 1:30 UTC is 9:30 on 10 May in the zone set above; every expectation below rests on that
    // local time.
    Clock::SetUtcTicks(DateTime(2024, 5, 10, 1, 30).Ticks());
    const int64_t morning = DateTime(2024, 5, 1, 9).Ticks();
    // Only the time of day counts, as the window's date is nine days past: 9:30 lies within 9:00
    // to 10:00. A window from 9:00 to 8:00 is not taken to run over midnight, or it would hold
    // 9:30 too.
    EXPECT_TRUE(Util::CheckMatchTimeInOneDay(morning, morning + Util::ONEHOUR));
    EXPECT_FALSE(Util::CheckMatchTimeInOneDay(morning, morning - Util::ONEHOUR));
    // Nine whole days have passed since that morning. The results fit a loss for the 5 days beyond
    // the first 4: 5 × 10 takes 100 to 50, and 5 × 30 would go below zero but stops at 1.
    EXPECT_EQ(Util::GetCurFavorability(100, 0, morning, 4, 10), 50);
    EXPECT_EQ(Util::GetCurFavorability(100, 0, morning, 4, 30), 1);
    // The number is milliseconds since 1970 in UTC, so 2000 is two seconds past 8:00 local time;
    // the next line goes the other way.
    EXPECT_EQ(Util::ConvertStringToDateTime("2000"), DateTime(1970, 1, 1, 8, 0, 2));
    EXPECT_EQ(Util::ConvertDateTimeToInt(DateTime(1970, 1, 1, 8, 0, 2)), 2000);

    DateTime start, end;
    Util::GetCorrectDateTime(2, 1, DateTime::Now(), start, end);
    // From 10 May, 9:30, the start is the next day and the end two days after it, both at 9:00
    // sharp.
    EXPECT_EQ(std::pair(start, end), std::pair(DateTime(2024, 5, 11, 9), DateTime(2024, 5, 13, 9)));
}

TEST_F(UtilTest, MeasuresAndParses) {
    // 雾 takes three bytes in UTF-8, and the results agree with a weight of 3: 1 + 1 + 3 + 1 = 6. A
    // width of 4 therefore has no room for it after "ab", and the index stays 2.
    EXPECT_EQ(Util::CharacterCount("ab雾 "), 6);
    for (auto [width, index] : {std::pair{1, 1}, {3, 2}, {4, 2}}) EXPECT_EQ(Util::CharacterSub("ab雾", width), index);
    EXPECT_TRUE(Util::IsValidEmail("wren-1.a@fen.example.org"));
    EXPECT_FALSE(Util::IsValidEmail("wren@fen"));
    // Halves go up, towards positive infinity, unlike std::round, which would turn -2.5 into -3.
    EXPECT_EQ(std::pair(Util::FloatToInt(2.5f), Util::FloatToInt(-2.5f)), std::pair(3, -2));
    // A second value of 3 is returned as the amount itself, while 0.25 is taken as a share of the
    // first: 200 × 0.25 = 50.
    EXPECT_EQ(std::pair(Util::FormatPercent(200, 3), Util::FormatPercent(200, 0.25f)), std::pair(3.f, 50.f));

    std::string user;
    int32_t server = 0, item = 0;
    EXPECT_TRUE(Util::GetOrderExtParam("uid:abc,,sid:12,iid:7", user, server, item));
    EXPECT_EQ(Format("{0} {1} {2}", user, server, item), "abc 12 7");
    // An empty user, fields out of order and a missing field are each refused, though the empty
    // piece between two commas above is skipped.
    for (const char* bad : {"uid:,sid:12,iid:7", "sid:12,uid:abc,iid:7", "uid:abc,sid:12"}) {
        EXPECT_FALSE(Util::GetOrderExtParam(bad, user, server, item)) << bad;
    }

    Util::UserSavedData saved;
    saved.FromString("a=1&b=2=3&c");
    // "b=2=3" keeps only what stands between its first two equals signs, and "c", having none, is
    // dropped.
    EXPECT_EQ(saved.ToString(), "a=1&b=2");
}

TEST_F(UtilTest, DigestsAndCompression) {
    std::string password;
    const std::string digest = Util::GetRandomPassword(password);
    EXPECT_EQ(password.size(), 16u);
    EXPECT_EQ(digest, Util::GetMd5Str(password));
    EXPECT_EQ(Util::GetMd5Str("abc"), "900150983CD24FB0D6963F7D28E17F72");
    // The same 16 digest bytes as above, in Base64 instead of capital hex.
    EXPECT_EQ(Util::GetBase64ByMD5(ToBytes("abc")), "kAFQmDzST7DWlj99KOF/cg==");

    const Bytes packed = Util::LzmaCompress(ToBytes("message and spare room"), 7);
    EXPECT_TRUE(Hex::Encode(packed).starts_with("6f17000000"));
    // Only the first 7 bytes were packed, so the spare room must not come back.
    EXPECT_EQ(Util::LzmaDecompress(packed, std::ssize(packed)), ToBytes("message"));
    // A length beyond the end of the input throws.
    EXPECT_THROW(Util::LzmaCompress(packed, 1000), Error);
}

TEST_F(UtilTest, RandomNumbersStartFromANewSeedInEveryRun) {
    // The engine's shared source starts from the same seed in every run.
    Random fromTheStart = Random::Shared();
    std::vector<int32_t> drawn, repeatable;
    for (int i = 0; i < 8; ++i) {
        // The copy draws the same range in step, so a helper that drew from the shared source as
        // it stands would give equal lists.
        drawn.push_back(Util::GetRandomInt(-5, 1 << 30));
        repeatable.push_back(fromTheStart.Int(-5, 1 << 30));
    }
    EXPECT_NE(drawn, repeatable);
    EXPECT_TRUE(std::ranges::all_of(drawn, [](int32_t number) { return number >= -5 && number < 1 << 30; }));
    // An empty range yields its lower bound.
    EXPECT_EQ(Util::GetRandomInt(3, 3), 3);
}

TEST_F(UtilTest, RandomTextsAreOfTheirAlphabetAndLength) {
    const auto only = [](const std::string& text, std::string_view alphabet) {
        return text.find_first_not_of(alphabet) == std::string::npos;
    };
    constexpr std::string_view capitals = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const std::string account = Util::GetRandomAccount();
    EXPECT_EQ(account.size(), 16u);
    EXPECT_TRUE(only(account, capitals)) << account;
    EXPECT_NE(account, Util::GetRandomAccount());

    // Every character draws its case: among 400 some letters are small, and only letters are.
    const std::string mixed = Util::GetRandomStrCaseSensitive(400);
    EXPECT_EQ(mixed.size(), 400u);
    EXPECT_TRUE(only(mixed, "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    EXPECT_TRUE(std::ranges::any_of(mixed, [](char c) { return c >= 'a' && c <= 'z'; }));
    EXPECT_TRUE(std::ranges::any_of(mixed, [](char c) { return c >= 'A' && c <= 'Z'; }));

    const std::string guid = Util::GetGuid();
    EXPECT_EQ(guid.size(), 32u);
    EXPECT_TRUE(only(guid, "0123456789abcdef")) << guid;
    EXPECT_NE(guid, Util::GetGuid());
    // Without an argument the result is 32 capital hex digits, unlike the 16-character password
    // that the other overload hands out.
    const std::string password = Util::GetRandomPassword();
    EXPECT_EQ(password.size(), 32u);
    EXPECT_TRUE(only(password, "0123456789ABCDEF")) << password;
}

TEST_F(UtilTest, FloatComparisonsAreExactAndSmallSharesRiseToOnePerCent) {
    // The smallest float above 1: a comparison with any tolerance would call the two equal.
    const float next = std::nextafter(1.f, 2.f);
    const struct {
        float f1, f2;
        bool above, aboveEqual, less, lessEqual;
    } cases[] = {
        {1, 1, false, true, false, true},
        {next, 1, true, true, false, false},
        {1, next, false, false, true, true},
        {-0.f, 0, false, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Format("{0} {1}", c.f1, c.f2));
        EXPECT_EQ(Util::Above(c.f1, c.f2), c.above);
        EXPECT_EQ(Util::AboveEqual(c.f1, c.f2), c.aboveEqual);
        EXPECT_EQ(Util::Less(c.f1, c.f2), c.less);
        EXPECT_EQ(Util::LessEqual(c.f1, c.f2), c.lessEqual);
    }
    // Only shares between zero and 0.01 are raised; zero, negative shares and those above 1 pass
    // unchanged.
    for (auto [per, valid] : {std::pair{0.005f, 0.01f}, {0.f, 0.f}, {0.01f, 0.01f}, {-0.005f, -0.005f}, {2.f, 2.f}}) {
        EXPECT_EQ(Util::ValidPer(per), valid) << per;
    }
}

TEST_F(UtilTest, RsaDecryptsWhatTheOtherHalfEncrypted) {
    const std::string keys = TempFolder() + "/key";
    // Needs the openssl program; without its two key files nothing below can run, hence the
    // assertion.
    ASSERT_EQ(
        std::system(Format("openssl genrsa -out {0} 1024 && openssl rsa -in {0} -pubout -out {0}.pub", keys).c_str()),
        0);
    const std::string secret = File::ReadText(keys), open = File::ReadText(keys + ".pub");
    EXPECT_EQ(Util::RSADecryptedByPriKey(secret, Util::RSAEncryptedByPubKey(open, "雾 fen")), "雾 fen");
    // The opposite direction, private key first; a line end after the encrypted text must not
    // spoil it.
    EXPECT_EQ(Util::RSADecryptedByPubKey(open, Util::RSAEncryptedPriKey(secret, "fen") + "\r\n"), "fen");
    EXPECT_EQ(Util::RSAEncryptedByPubKey("no key", "fen"), "");
    // An unusable key gives an empty text, but an encrypted text far shorter than the key's
    // 128-byte block throws.
    EXPECT_THROW(Util::RSADecryptedByPriKey(secret, "AAAA"), Error);
}

TEST_F(UtilTest, FoldersAreMadeAndDeletedWhateverTheirAttributes) {
    const std::string folder = TempFolder() + "/a";
    for (const char* name : {"/1.log", "/2.txt", "/b/3.log"}) File::Write(folder + name, "x");
    File::SetReadOnly(folder + "/1.log", true);
    // Removes the read-only log, yet leaves b/3.log, as the pattern is applied to the top folder
    // alone.
    QVCommonUtil::ForceDeleteFiles(folder, "*.log");
    EXPECT_EQ(Folder::Files(folder, "*", Folder::Depth::All), (std::vector{folder + "/2.txt", folder + "/b/3.log"}));

    // 2.txt is a file, so no folder can be made beneath it: the call returns false and reports an
    // error instead of throwing.
    EXPECT_FALSE(QVCommonUtil::MakDirValid(folder + "/2.txt/c"));
    EXPECT_TRUE(TakeError("MakeDirValidFail2: "));
    // On POSIX systems a folder without write permission keeps its files from being removed, so
    // the deletion has to lift that first.
    File::SetReadOnly(folder + "/b", true);
    QVCommonUtil::DeleteFileByDirectory(folder);
    EXPECT_FALSE(Folder::Exists(folder));
}

TEST_F(UtilTest, ClosingASocketEndsAConnectionThatThePeerHearsAndPassesOverNone) {
    Util::CloseSocket(nullptr);
    // Not connected: it is only closed.
    const Ref<TcpSocket> idle = Make<TcpSocket>(SocketStream::Create());
    Util::CloseSocket(idle);
    EXPECT_FALSE(idle->Connected());

    std::shared_ptr<SocketStream> accepted;
    // Port 0 lets the system pick a free port, which the client then reads from the listener.
    SocketListener listener("127.0.0.1", 0, 1, [&](SocketResult failure, std::shared_ptr<SocketStream> stream) {
        EXPECT_FALSE(failure);
        accepted = std::move(stream);
    });
    const std::shared_ptr<SocketStream> stream = SocketStream::Create();
    std::atomic<bool> connected = false;
    stream->Connect({"127.0.0.1", listener.Port()}, [&](SocketResult failure) {
        EXPECT_FALSE(failure);
        connected = true;
    });
    // Both ends must be ready: the client may hear of its connection before the listener hands
    // over the peer's stream.
    testing_support::RunFramesUntil([&] { return connected && accepted; });
    const Ref<TcpSocket> socket = Make<TcpSocket>(stream);
    ASSERT_TRUE(socket->Connected());

    Util::CloseSocket(socket);
    EXPECT_FALSE(socket->Connected());
    // The peer hears the connection end.
    std::array<uint8_t, 4> room{};
    std::atomic<bool> ended = false;
    accepted->Read(room, [&](SocketResult failure, size_t count) {
        EXPECT_TRUE(failure);
        EXPECT_EQ(count, 0u);
        ended = true;
    });
    // The callback writes to locals of this test, so the wait also keeps them alive until it has
    // run.
    testing_support::RunFramesUntil([&] { return ended.load(); });
}

}  // namespace
