// Small jobs of time, text, numbers and codecs that scripts and screens share. Its source is split by topic.

#pragma once

#include <string>
#include <string_view>

#include "engine/fields/copy.h"
#include "engine/object/bytes.h"
#include "engine/object/map.h"
#include "engine/time/date_time.h"

namespace engine {
class RsaKey;
class TcpSocket;
}  // namespace engine

class Util {
public:
    Util() = delete;

    /// How the texts of the tables are reached from below them. The table store sets these as the program starts.
    struct NO_SCRIPT Hooks {
        static inline std::string (*tableString)(int32_t id) = [](int32_t) { return std::string(); };
        static inline std::string (*gameVersion)() = [] { return std::string(); };
    };

    /// Texts as "a=1&b=2". Neither separator is escaped.
    class UserSavedData : public engine::Object {
    public:
        /// Adds to what is there. A piece without "=" is skipped, and whatever follows a second "=" is lost.
        void FromString(std::string_view str);
        std::string ToString() const override;
        /// Answers with "key=value".
        std::string SetValue(std::string key, std::string value);
        std::string GetValue(std::string_view key, std::string def) const;
        void Clear();

    private:
        engine::OrderedMap<std::string, std::string> dict;
    };

    // Time. Ticks are those of `DateTime`, and all dates are in the device's zone.

    static constexpr int64_t ONEMILLISECOND = 10'000;
    static constexpr int64_t ONESECONDS = 1000 * ONEMILLISECOND;
    static constexpr int64_t ONEMINUTE = 60 * ONESECONDS;
    static constexpr int64_t ONEHOUR = 60 * ONEMINUTE;
    static constexpr int64_t ONEDAY = 24 * ONEHOUR;

    static bool IsSameDay(int64_t ticks1, int64_t ticks2);
    /// Only the bounds' times of day count, so a window across midnight never matches.
    static bool CheckMatchTimeInOneDay(int64_t startTime, int64_t endTime);
    /// `delay` days after the full hour of `baseTime`, for `duration` days. Without a duration it sets nothing.
    static void GetCorrectDateTime(int32_t duration, int32_t delay, engine::DateTime baseTime,
                                   engine::DateTime& startTime, engine::DateTime& endTime);
    /// Unix milliseconds.
    static int64_t ConvertDateTimeToInt(engine::DateTime time);
    /// From Unix milliseconds. Throws `FormatError` for a text that is no integer.
    static engine::DateTime ConvertStringToDateTime(std::string_view timeStamp);
    /// Unix seconds.
    static int64_t GetUTCTime(engine::DateTime time);
    /// Favour falls for each day past `bufferDay` since the later of the two times, but never below 1.
    static int32_t GetCurFavorability(int32_t favorability, int64_t time1, int64_t time2, int32_t bufferDay,
                                      int32_t subFavorability);

    // Randomness. The texts become accounts and passwords, so they come from the system's source.

    /// Digits and capitals.
    static std::string GetRandomStr(int32_t length);
    static std::string GetRandomStrCaseSensitive(int32_t length);
    /// `max` is excluded.
    static int32_t GetRandomInt(int32_t min, int32_t max);
    static std::string GetGuid();
    static std::string GetRandomAccount();
    /// The digest of a random password.
    static std::string GetRandomPassword();
    static std::string GetRandomPassword(std::string& password);

    // Numbers.

    static bool Equal(float f1, float f2);
    static bool Above(float f1, float f2);
    static bool AboveEqual(float f1, float f2);
    static bool Less(float f1, float f2);
    static bool LessEqual(float f1, float f2);
    /// Adds a half and cuts toward zero, so -1.5 gives -1.
    static int32_t FloatToInt(float f);
    /// A whole `value` is an amount; any other is a share of `baseNum`.
    static float FormatPercent(float baseNum, float value);
    /// Raises a share above 0 to at least one per cent.
    static float ValidPer(float per);

    // Texts for the player, in the current language.

    /// "1d 2:03:04"
    static std::string FormatTimeCountDown(int64_t tick);
    /// The time since then, in its largest unit.
    static std::string FormatTime(int64_t tick);
    /// Above 100,000, in whole ten-thousands.
    static std::string FormatMoney(int32_t count);
    static std::string FormatPer(float per);
    static std::string NumberToChinese(int32_t number);
    static std::string LoadVersion();

    // Measuring and parsing. Positions count UTF-16 units.

    /// An ASCII letter or digit is 1 wide, and every other unit 2.
    static int32_t CharacterCount(std::string_view str);
    /// The first unit that does not fit into the width `len`; the last unit if all fit.
    static int32_t CharacterSub(std::string_view str, int32_t len);
    static bool IsValidEmail(std::string_view strIn);
    /// Reads "uid:<user>,sid:<server>,iid:<item>". Throws `FormatError` if one of the two ids is no integer.
    static bool GetOrderExtParam(std::string_view extStr, std::string& userId, int32_t& serverId, int32_t& itemId);

    // Codecs. Unless it says otherwise, each throws for input that it cannot take.

    /// In upper case.
    static std::string GetMd5Str(std::string_view str);
    /// In lower case.
    static std::string MD5Bytes(const engine::Bytes& bytes);
    static std::string GetBase64ByMD5(const engine::Bytes& bytes);

    /// The first `insize` bytes, as five property bytes and a stream with an end marker.
    static engine::Bytes LzmaCompress(const engine::Bytes& inpbuf, int64_t insize);
    /// Reads up to the end marker; `insize` is not used.
    static engine::Bytes LzmaDecompress(const engine::Bytes& inpbuf, int64_t insize);
    // These two use the layout of ".lzma" files.
    static void LzmaCompressFile(std::string_view inFile, std::string_view outFile);
    static void LzmaDecompressFile(std::string_view inFile, std::string_view outFile);

    /// RSA works on pieces of this many bytes, whatever the key.
    static constexpr int32_t MAX_RAS_LENGTH = 128;

    // Keys are PEM texts. A failure to encrypt is printed and gives the empty text.
    static std::string RSAEncryptedPriKey(std::string_view key, std::string_view strData);
    static std::string RSAEncryptedByPubKey(std::string_view key, std::string_view strData);
    static std::string RSADecryptedByPriKey(std::string_view key, std::string_view strData);
    static std::string RSADecryptedByPubKey(std::string_view key, std::string_view strData);

    // These print to the standard output, not to the log.

    NO_SCRIPT static void ErrorLog(const std::exception& e, std::string_view msg);
    static void DebugLog(std::string_view msg, bool isTrack = false);
    static void DebugLogForPressureTest(std::string_view msg);

    /// At once: what has not gone out yet is lost. Does nothing for none.
    static void CloseSocket(engine::Ref<engine::TcpSocket> socket);

    /// A copy of the object and of all that its authored fields hold; none for none.
    template <class T>
    static engine::Ref<T> SerializeClone(const engine::Ref<T>& t) {
        return engine::DeepCopy(t);
    }

private:
    static engine::RsaKey& GetPriKeyParam(std::string_view key);
    static engine::RsaKey& GetPubKeyParam(std::string_view key);
    /// One Base64 text for each block, run together.
    static std::string GetEncryptedStr(const engine::RsaKey& key, std::string_view strData);
    /// From one Base64 text for all blocks.
    static std::string GetDecryptedStr(const engine::RsaKey& key, std::string_view strData);
};
