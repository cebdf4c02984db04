// The common card's events, as the scripts that draw the card receive them.

#include "lua/facades/ui_interface.h"
#include "support/game/script_fixture.h"

namespace QVClient {
namespace {

using LuaInterface::UIInterface;

// Boots the scripts without any table rows. The hearing eventer notes what reaches the scripts,
// and Heard hands it over as text.
class UIInterfaceCardsTest : public testing_support::ScriptFixture {
protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        BootScript({}, kHearingEventer);
    }
};

TEST_F(UIInterfaceCardsTest, EachOperationSendsItsHandleAndArgumentsAsFourIntegers) {
    // Arguments that an operation lacks are filled with 0, and a bool travels as 1 or 0.
    // InitCommonCardBack(5, 3, true), for example, arrives as (5,3,1,0).
    UIInterface::InitCommonCard(5, 1001, 0);
    UIInterface::InitCommonCardBack(5, 3, true);
    UIInterface::CommonCardShowBack(6, 2, false);
    UIInterface::CommonCardShowCount(7, 12);
    UIInterface::CommonCardSetCardGary(8, true);
    UIInterface::CommonCardSetCardGary(8, false);
    UIInterface::CommonCardShowGilding(9, 44);
    EXPECT_EQ(Heard(),
              "CommonCardInit(5,1001,0,0) CommonCardBackInit(5,3,1,0) CommonCardShowBack(6,2,0,0) "
              "CommonCardShowCount(7,12,0,0) CommonCardSetCardGary(8,1,0,0) CommonCardSetCardGary(8,0,0,0) "
              "CommonCardShowGilding(9,44,0,0)");

    // The check above took its events, so the record is empty again. These operations have a
    // handle and nothing else, hence three zeros.
    UIInterface::CommonCardSwitchChange(3);
    UIInterface::CommonCardHideChange(3);
    UIInterface::CommonCardShow(3);
    UIInterface::CommonCardHide(3);
    UIInterface::CommonCardShowCardCanUseEffect(3);
    UIInterface::CommonCardHideCardCanUseEffect(3);
    UIInterface::CommonCardHideGilding(3);
    EXPECT_EQ(Heard(),
              "CommonCardSwitchChange(3,0,0,0) CommonCardHideChange(3,0,0,0) CommonCardShow(3,0,0,0) "
              "CommonCardHide(3,0,0,0) CommonCardShowCardCanUseEffect(3,0,0,0) "
              "CommonCardHideCardCanUseEffect(3,0,0,0) CommonCardHideGilding(3,0,0,0)");
}

TEST_F(UIInterfaceCardsTest, TheScaleGoesAsATableSinceItIsNotWhole) {
    // As an integer 1.5 would lose its fraction. In the record, braces mark an event sent with a
    // table and parentheses one sent with four integers.
    UIInterface::CommonCardSetScale(5, 1.5f);
    // The handle stays an integer: a number would show as "5.0".
    EXPECT_EQ(Heard(), "CommonCardSetScale{5,1.5}");
}

}  // namespace
}  // namespace QVClient
