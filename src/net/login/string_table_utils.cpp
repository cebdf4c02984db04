#include "net/login/string_table_utils.h"

namespace QVClient {
namespace {

// The store's codes and where their texts start in the string table.
constexpr int32_t kFirstResult = 1, kLastResult = 99, kResultTexts = 1900;
constexpr int32_t kLastGeneral = 106, kGeneralTexts = 1791;
constexpr int32_t kFirstTransaction = 200, kLastTransaction = 212, kTransactionTexts = 1860;

}  // namespace

int32_t StringTableUtils::SteamErrorCodeTranslator(int32_t steamErrorCode) {
    if (steamErrorCode >= kFirstResult && steamErrorCode <= kLastResult) return steamErrorCode + kResultTexts;
    if (steamErrorCode <= kLastGeneral) return steamErrorCode + kGeneralTexts;
    if (steamErrorCode >= kFirstTransaction && steamErrorCode <= kLastTransaction) {
        return steamErrorCode + kTransactionTexts;
    }
    return 0;
}

}  // namespace QVClient
