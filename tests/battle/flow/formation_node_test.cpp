#include "battle/flow/formation_node.h"

#include "engine/ui/events/ui_event.h"
#include "events/qv_scope.h"
#include "support/game/game_fixture.h"

namespace QVClient::Battle {
namespace {

using E_INTERACTIONTYPE = EventInteractionWithSlot::E_INTERACTIONTYPE;

class FormationNodeTest : public testing_support::GameFixture {
protected:
    FormationNodeTest() {
        node->InitSideInfo(2, 4);
        Scope::QVScope::Create("globe.test")->Listen<EventInteractionWithSlot>([this](EventInteractionWithSlot& evt) {
            heard.push_back(evt);
        });
    }
    ~FormationNodeTest() override { Scope::QVScope::Clear("globe.test"); }

    static Ref<engine::PointerEvent> Pointer(bool used) {
        Ref<engine::PointerEvent> evt = Make<engine::PointerEvent>();
        evt->used = used;
        return evt;
    }

    Ref<FormationNode> node = Spawn<FormationNode>();
    std::vector<EventInteractionWithSlot> heard;
};

TEST_F(FormationNodeTest, PointerActionsBecomeInteractionsWithTheNode) {
    struct Case {
        void (FormationNode::*handler)(Ref<engine::PointerEvent>);
        E_INTERACTIONTYPE type;
        bool evenWhenUsed;
    };
    const Case cases[] = {
        {&FormationNode::OnPointerClick, E_INTERACTIONTYPE::CONFIRM, false},
        {&FormationNode::OnDrop, E_INTERACTIONTYPE::CONFIRM, false},
        {&FormationNode::OnPointerUp, E_INTERACTIONTYPE::POINTER_UP, false},
        {&FormationNode::OnPointerDown, E_INTERACTIONTYPE::POINTER_DOWN, false},
        {&FormationNode::OnPointerEnter, E_INTERACTIONTYPE::POINTER_ENTER, true},
        {&FormationNode::OnPointerExit, E_INTERACTIONTYPE::POINTER_EXIT, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        heard.clear();
        const Ref<engine::PointerEvent> fresh = Pointer(false);
        ((*node).*c.handler)(fresh);
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].opType, c.type);
        EXPECT_EQ(heard[0].touchPtr.ClientSide(), 2);
        EXPECT_EQ(heard[0].touchPtr.Index(), 4);
        EXPECT_EQ(heard[0].opEvtData, fresh);

        heard.clear();
        ((*node).*c.handler)(Pointer(true));
        EXPECT_EQ(heard.size(), c.evenWhenUsed ? 1u : 0u);
    }
}

TEST_F(FormationNodeTest, AnEmptyNodeHasNoCard) {
    EXPECT_EQ(node->GetZRCard(), nullptr);
}

}  // namespace
}  // namespace QVClient::Battle
