// The board's scene built in code, as a loaded battle scene holds it: for each camp six unit positions, a giant and a
// hero, each with its anchors, collider and input node, and the row, column, half and whole field nodes, every node
// named after its place ("own.unit1.char", "enemy.row2").
//
//   const Ref<BattleFieldsCache> field = testing_support::BoardScene();
//   field->campCache[0].nodeList[1].nodeMB->OnPointerEnter(drag);

#pragma once

#include <string>

#include "battle/flow/formation_node.h"
#include "battle/scene/node_caches.h"
#include "engine/object/type.h"
#include "engine/scene/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace testing_support {

/// A node of the board's scene: the transform of a new root object.
inline engine::Ref<engine::Transform> BoardAnchor(const std::string& name) {
    return engine::SceneObject::Create(name)->GetTransform();
}

/// An input node of the board, on a root object of its own.
inline engine::Ref<QVClient::Battle::FormationNode> BoardInputNode() {
    using QVClient::Battle::FormationNode;
    return engine::SceneObject::Create(engine::TypeOf<FormationNode>().Name())->AddComponent<FormationNode>();
}

/// A unit or giant position with an anchor of each slot type, its collider and its input node.
inline QVClient::Battle::BattleSlotNodeCache BoardPosition(const std::string& name) {
    QVClient::Battle::BattleSlotNodeCache node;
    for (const char* type : {"tile", "char", "koupai"}) node.nodeCache.push_back(BoardAnchor(name + "." + type));
    node.collider = engine::SceneObject::Create(name + ".collider")->AddComponent<engine::BoxCollider>();
    node.nodeMB = BoardInputNode();
    return node;
}

/// Six unit positions, a giant, a hero, `rows` row nodes, two column nodes and the half and whole field.
inline QVClient::Battle::BattleCampNodeCache BoardCamp(const std::string& name, int rows = 3) {
    QVClient::Battle::BattleCampNodeCache camp;
    for (int i = 0; i < 6; ++i) camp.nodeList.push_back(BoardPosition(name + ".unit" + std::to_string(i)));
    camp.bossNode = BoardPosition(name + ".giant");
    for (int i = 0; i < rows; ++i) camp.nodeXLineArray.push_back(BoardAnchor(name + ".row" + std::to_string(i)));
    for (int i = 0; i < 2; ++i) camp.nodeYLineArray.push_back(BoardAnchor(name + ".column" + std::to_string(i)));
    camp.nodeHalf = BoardAnchor(name + ".half");
    camp.nodeAll = BoardAnchor(name + ".all");
    camp.nodeHero.charTrans = BoardAnchor(name + ".hero");
    camp.nodeHero.collider = engine::SceneObject::Create(name + ".hero.collider")->AddComponent<engine::BoxCollider>();
    camp.nodeHero.nodeMB = BoardInputNode();
    return camp;
}

/// The board's scene with the camps "own" and "enemy", made before the component comes to life, as a loaded scene
/// does it.
inline engine::Ref<QVClient::Battle::BattleFieldsCache> BoardScene() {
    const engine::Ref<engine::SceneObject> board = engine::SceneObject::CreateDetached("Battlefield");
    const auto field = engine::MakeComponent<QVClient::Battle::BattleFieldsCache>();
    field->campCache = {BoardCamp("own"), BoardCamp("enemy")};
    board->Attach(field);
    board->MoveToScene();
    return field;
}

}  // namespace testing_support
