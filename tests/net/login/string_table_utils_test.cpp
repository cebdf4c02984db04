/*
 * Checks the string id for store codes at the edges of each range: up to 106, except 1 to 99, it
 * is 1791 plus the code, so -5 gives 1786; codes in the gaps give 0.
 */
#include "net/login/string_table_utils.h"

#include <gtest/gtest.h>

namespace QVClient {
namespace {

TEST(StringTableUtilsTest, StoreCodesMapToTheirTextsByRange) {
    struct Case {
        int32_t code, id;
    };
    for (auto [code, id] :
         {Case{1, 1901}, Case{99, 1999}, Case{0, 1791}, Case{-5, 1786}, Case{100, 1891}, Case{106, 1897}, Case{107, 0},
          Case{199, 0}, Case{200, 2060}, Case{212, 2072}, Case{213, 0}}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(StringTableUtils::SteamErrorCodeTranslator(code), id);
    }
}

}  // namespace
}  // namespace QVClient
