// The client as a child process that a test drives: it starts as the program does, with the same options, and takes
// a player's input on its standard input, one order a line:
//
//   click Updater/Confirm/Panel/Ok      a mouse click on the middle of the object at that path
//   widget UIPanelUIMain Battle         a click on a registered child of an open panel of the scripts, once it shows
//                                       and nothing covers it
//   handle 2281                         a click on the interface object of a handle that the scripts hold, once it
//                                       shows and nothing covers it
//   choose UILogin Language 2           opens that drop-down of an open panel by a click, once it shows free, and
//                                       clicks the item of that index in its list
//   key Escape                          presses the key (Escape or Enter) in one frame and lets it go in the next
//   close                               asks the window to close, as a window manager's close button does
//   login wren moor                     types the account and password into the login window and presses enter
//   drag 12 0                           drags the own hand card of that unique id to the own slot of that index
//   lua 7 return UI.open.UILogin ~= nil runs the Lua text and logs its first result as "Lua answer 7: true"
//   battle 3                            logs what the battle's model holds of both sides as "Battle 3: ..." (in the
//                                       form of testing_support::SideView), or "Battle 3: none" outside a battle
//   seen 4 UIPanelBattle Start hand     logs "Seen 4: yes" when a player sees each registered child of the open panel,
//                                       and with "hand" each card of the own hand, or else "Seen 4: " and why not
//   spot 5 UIRoot/Canvas/S100(Clone)/Talk/Top/Hide
//                                       logs where the object shows in the window, in the window's own pixels from its
//                                       top left, and the size of its rectangle there, as "Spot 5: 640 96 120 40",
//                                       for a click from outside; "Spot 5: unseen ..." and why when a player could
//                                       not touch it
//   section 22                          a click on the marker of the chapter map's section of that id, where the
//                                       map's camera draws it
//   shot 6 /tmp/story.png               writes the picture that the window shows to the file, as "Shot 6: written"
//
// Orders take effect one after another, starting in the next frame; those that act by pointer or keys take a frame
// for each step, as a player's hand does. One that cannot be carried out is logged as an error. It ends as the program
// does, on a termination signal, or when it is killed.

#include <algorithm>
#include <deque>
#include <functional>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include <SDL.h>

#include "battle/hud/hand/hand_card.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/board/battle_full_field.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/base_unit_slot.h"
#include "battle/scene/entity.h"
#include "battle/scene/go_cache_mgr.h"
#include "binding/lua_vm.h"
#include "core/app/first_scene.h"
#include "engine/input/input_feed.h"
#include "engine/io/data_folders.h"
#include "engine/io/file.h"
#include "engine/object/log.h"
#include "engine/object/reset.h"
#include "engine/os/application.h"
#include "engine/os/window.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/frame.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/drop_down.h"
#include "engine/ui/controls/text_field.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/events/ui_event.h"
#include "engine/ui/events/ui_event_system.h"
#include "engine/ui/ui_transform.h"
#include "lua/qv_lua_manager.h"
#include "net/login/windows/ui_login.h"
#include "player/pve/chapter_data.h"
#include "story/pve/ui_section_item.h"
#include "support/engine/pointer_driver.h"
#include "tables/rows/pve.h"
#include "ui/qv_ui_go_cache_mgr.h"

namespace {

std::mutex ordersMutex;
std::deque<std::string> orders;

void ReadOrders() {
    for (std::string line; std::getline(std::cin, line);) {
        const std::lock_guard lock(ordersMutex);
        orders.push_back(line);
    }
}

using Step = std::function<void()>;
/// What is left to do, a frame's work each; an order adds its steps at the end.
std::deque<Step> steps;

/// A step that finds what it acts on makes the steps that act: they come next, before later orders.
void ComeNext(const std::vector<Step>& next) {
    steps.insert(steps.begin(), next.begin(), next.end());
}

constexpr int kDragFrames = 20;
/// The chapter map's own camera, which draws its sections.
constexpr std::string_view kMapCamera = "ScenceCamera";

void Fail(std::string_view order, std::string_view why) {
    engine::Log::Error("Cannot carry out {0}: {1}", order, why);
}

/// Where an object shows; none when it is missing or hidden, when no camera that is on draws it, or when it lies off
/// the screen: a player could not touch it there.
std::optional<engine::Vec2> SpotOf(const engine::Ref<engine::SceneObject>& object) {
    const testing_support::ScreenSpot spot(object);
    if (spot.refusal) return std::nullopt;
    return spot.position;
}

void ClickAt(engine::Vec2 spot) {
    engine::InputFeed::MoveMouse(spot);
    engine::InputFeed::SetMouseButton(engine::MouseButton::Left, true);
    engine::InputFeed::SetMouseButton(engine::MouseButton::Left, false);
}

/// The Lua text's first result as text; the failure's message when it fails.
std::string RunLua(const std::string& code) {
    const engine::Ref<binding::LuaVm> vm = QVClient::QVLuaManager::Ins()->LuaEnv();
    if (!vm) return "no scripts";
    try {
        const std::vector<binding::LuaValue> results =
            vm->Run(engine::Format("return tostring((function() {0} end)())", code));
        return results.empty() ? "nil" : results.at(0).As<std::string>();
    } catch (const std::exception& error) {
        return engine::Format("error {0}", error.what());
    }
}

void Click(const std::string& path) {
    const std::optional<engine::Vec2> spot = SpotOf(engine::SceneObject::Find(path));
    if (!spot) return engine::Log::Error("There is no object {0} to click", path);
    ClickAt(*spot);
    engine::Log::Info("Clicked {0}", path);
}

/// What the pointer at the spot reaches first: none when nothing there takes it.
engine::Ref<engine::SceneObject> FirstHitAt(engine::Vec2 spot) {
    const engine::Ref<engine::UiEventSystem> events = engine::UiEventSystem::Current();
    if (!events) return nullptr;
    auto pointer = engine::Make<engine::PointerEvent>();
    pointer->position = spot;
    std::vector<engine::PointerHit> hits;
    events->RaycastAll(pointer, hits);
    return hits.empty() ? nullptr : hits.front().object;
}

/// Whether the pointer at the spot would reach the object first, rather than whatever covers it.
bool Reaches(const engine::Ref<engine::SceneObject>& object, engine::Vec2 spot) {
    const engine::Ref<engine::SceneObject> hit = FirstHitAt(spot);
    for (engine::Ref<engine::Transform> at = hit ? hit->GetTransform() : nullptr; at; at = at->Parent()) {
        if (at->GetSceneObject() == object) return true;
    }
    return false;
}

/// The path of what the pointer at the spot reaches first, for the message of a click that finds its widget covered.
std::string TopmostAt(engine::Vec2 spot) {
    const engine::Ref<engine::SceneObject> hit = FirstHitAt(spot);
    if (!hit) return "nothing";
    std::string path;
    for (engine::Ref<engine::Transform> at = hit->GetTransform(); at; at = at->Parent()) {
        std::string named = at->GetSceneObject()->Name();
        if (!path.empty()) named.append("/").append(path);
        path = std::move(named);
    }
    return path;
}

/// A player waits for a button that is covered, as by a screen's intro, to come free: so many frames at most.
constexpr int kPatienceFrames = 1200;

engine::Ref<engine::SceneObject> WidgetOf(const std::string& panel, const std::string& key) {
    const std::string handle =
        RunLua(engine::Format("local p = UI.open.{0} return p and p:Child('{1}') or 0", panel, key));
    const auto entry = QVClient::QVUIGoCacheMgr::Ins()->GetGoCacheByInsId(std::atoi(handle.c_str()));
    return entry ? entry->sourceObj() : nullptr;
}

void ClickWidget(const std::string& panel, const std::string& key, int waited = 0) {
    const engine::Ref<engine::SceneObject> widget = WidgetOf(panel, key);
    const std::optional<engine::Vec2> spot = SpotOf(widget);
    if (!spot || !Reaches(widget, *spot)) {
        if (waited >= kPatienceFrames) {
            const std::string why =
                !spot ? std::string("it does not show") : engine::Format("{0} lies over it", TopmostAt(*spot));
            return Fail("widget " + panel + " " + key, why);
        }
        return ComeNext({[panel, key, waited] { ClickWidget(panel, key, waited + 1); }});
    }
    ClickAt(*spot);
    engine::Log::Info("Clicked {0} of {1}", key, panel);
}

/// Clicks the interface object of a handle that the scripts hold (a tile that they laid out, say, which has no key of
/// its own), where it shows, once nothing lies over it.
void ClickHandle(int32_t handle, int waited = 0) {
    const auto entry = QVClient::QVUIGoCacheMgr::Ins()->GetGoCacheByInsId(handle);
    const engine::Ref<engine::SceneObject> object = entry ? entry->sourceObj() : nullptr;
    const std::optional<engine::Vec2> spot = SpotOf(object);
    if (!spot || !Reaches(object, *spot)) {
        if (waited >= kPatienceFrames) {
            const std::string why =
                !spot ? std::string("it does not show") : engine::Format("{0} lies over it", TopmostAt(*spot));
            return Fail(engine::Format("handle {0}", handle), why);
        }
        return ComeNext({[handle, waited] { ClickHandle(handle, waited + 1); }});
    }
    ClickAt(*spot);
    engine::Log::Info("Clicked handle {0}", handle);
}

/// Clicks the item of the open list of the drop-down, in the frame after the click that opened it.
void ClickItem(const std::string& order, const engine::Ref<engine::DropDown>& menu, int32_t index) {
    if (!menu || !menu->IsOpen()) return Fail(order, "the click did not open its list");
    engine::Ref<engine::SceneObject> item;
    for (const engine::Ref<engine::Toggle>& toggle : engine::SceneObject::FindComponents<engine::Toggle>()) {
        if (toggle->Name() == engine::Format("Item {0}", index)) item = toggle->GetSceneObject();
    }
    const std::optional<engine::Vec2> spot = SpotOf(item);
    if (!spot || !Reaches(item, *spot)) return Fail(order, "its item does not show free");
    ClickAt(*spot);
    engine::Log::Info("Chose item {0} of {1}", index, menu->Name());
}

void Choose(const std::string& panel, const std::string& key, int32_t index, int waited = 0) {
    const std::string order = engine::Format("choose {0} {1} {2}", panel, key, index);
    const engine::Ref<engine::SceneObject> widget = WidgetOf(panel, key);
    const engine::Ref<engine::DropDown> menu = widget ? widget->GetComponent<engine::DropDown>() : nullptr;
    const std::optional<engine::Vec2> spot = SpotOf(widget);
    if (!menu || !spot || !Reaches(widget, *spot)) {
        if (waited >= kPatienceFrames) return Fail(order, "its drop-down does not show free");
        return ComeNext({[panel, key, index, waited] { Choose(panel, key, index, waited + 1); }});
    }
    ClickAt(*spot);
    ComeNext({[] {}, [order, menu, index] { ClickItem(order, menu, index); }});
}

void PressKey(const std::string& name) {
    const std::optional<engine::Key> key = name == "Escape"  ? std::optional(engine::Key::Escape)
                                           : name == "Enter" ? std::optional(engine::Key::Enter)
                                                             : std::nullopt;
    if (!key) return Fail("key " + name, "it is no key that this client presses");
    engine::InputFeed::SetKey(*key, true);
    ComeNext({[key = *key, name] {
        engine::InputFeed::SetKey(key, false);
        engine::Log::Info("Pressed {0}", name);
    }});
}

/// Clicks the field, selects all it holds and types over it, a frame for each.
void TypeInto(std::vector<Step>& next, const engine::Ref<engine::TextField>& field, const std::string& text) {
    next.push_back([field] {
        const std::optional<engine::Vec2> spot = field ? SpotOf(field->GetSceneObject()) : std::nullopt;
        if (!spot) return Fail("login", "the login window's field does not show");
        ClickAt(*spot);
    });
    next.push_back([] {
        engine::InputFeed::SetKey(engine::Key::LeftControl, true);
        engine::InputFeed::SetKey(engine::Key::A, true);
    });
    next.push_back([] {
        engine::InputFeed::SetKey(engine::Key::A, false);
        engine::InputFeed::SetKey(engine::Key::LeftControl, false);
    });
    next.push_back([text] { engine::InputFeed::TypeText(text); });
}

void LogIn(const std::string& name, const std::string& password) {
    const engine::Ref<QVClient::UILogin> login = engine::SceneObject::FindComponent<QVClient::UILogin>();
    if (!login) return Fail("login", "there is no login window");
    std::vector<Step> next;
    TypeInto(next, login->idInput, name);
    TypeInto(next, login->pwInput, password);
    const engine::Ref<engine::Button> enter = login->sdkEnterBtn;
    next.push_back([enter, name] {
        const std::optional<engine::Vec2> spot = enter ? SpotOf(enter->GetSceneObject()) : std::nullopt;
        if (!spot) return Fail("login", "the enter button does not show");
        ClickAt(*spot);
        engine::Log::Info("Logged in as {0}", name);
    });
    ComeNext(next);
}

/// Presses on the own hand card, slides to the own slot a frame at a time, and lets go there.
void Drag(int32_t uid, int32_t slot) {
    constexpr int32_t kOwnSide = 1;
    engine::Ref<ZR::HandCard> card;
    for (const engine::Ref<ZR::HandCard>& shown : engine::SceneObject::FindComponents<ZR::HandCard>()) {
        if (shown->BattleSide == kOwnSide && shown->GetCard() && shown->GetCard()->CardUID == uid) card = shown;
    }
    const auto target = QVClient::Battle::GoCacheMgr::Ins()->GetSlotFanBanInitTrans(kOwnSide, slot);
    const std::optional<engine::Vec2> from = card ? SpotOf(card->GetSceneObject()) : std::nullopt;
    const std::optional<engine::Vec2> to = target ? SpotOf(target->GetSceneObject()) : std::nullopt;
    if (!from || !to) return Fail(engine::Format("drag {0} {1}", uid, slot), "the card or the slot does not show");
    std::vector<Step> next;
    next.push_back([from] {
        engine::InputFeed::MoveMouse(*from);
        engine::InputFeed::SetMouseButton(engine::MouseButton::Left, true);
    });
    for (int frame = 1; frame <= kDragFrames; ++frame) {
        const float share = static_cast<float>(frame) / kDragFrames;
        next.push_back([position = *from + (*to - *from) * share] { engine::InputFeed::MoveMouse(position); });
    }
    next.push_back([uid, slot] {
        engine::InputFeed::SetMouseButton(engine::MouseButton::Left, false);
        engine::Log::Info("Dragged {0} to slot {1}", uid, slot);
    });
    ComeNext(next);
}

/// One side of the battle's model: "life 20, mana 3/3, deck 9, hand 4 [uids], board [index:uid:cid:atk:life ...]",
/// the hand's unique ids of the own side (camp 1) alone, sorted, and the board's units by slot, the giant's last.
std::string SideOfTheModel(int32_t camp) {
    constexpr int32_t kSlots = 6, kGiantIndex = 98;
    const auto battle = QVClient::Battle::BattleDataManager::Ins();
    const auto player = battle->GetBattlePlayerDataByCamp(camp);
    if (!player) return "none";
    std::vector<int32_t> hand;
    if (camp == 1) {
        for (int32_t i = 0; i < player->GetHandCardCount(); ++i) {
            if (const auto card = player->GetHandCardByIndex(i)) hand.push_back(card->CardUID);
        }
        std::sort(hand.begin(), hand.end());
    }
    std::string text =
        engine::Format("life {0}, mana {1}/{2}, deck {3}, hand {4} [", player->HP(), player->CurTotalSP(),
                       player->MaxSP(), player->GetDeckCardCount(), player->GetHandCardCount());
    for (const int32_t uid : hand) text += engine::Format("{0} ", uid);
    text += "], board [";
    const auto field = battle->BattleFullField();
    for (int32_t index = 0; index <= kSlots; ++index) {
        const int32_t place = index == kSlots ? kGiantIndex : index;
        QVClient::Battle::BattlePosPointer at(camp, place);
        const auto slot = field ? field->GetSlot(at) : nullptr;
        const auto entity = slot ? slot->MainEntity() : nullptr;
        const auto card = entity ? battle->GetZRCard(entity->EntityId()) : nullptr;
        if (card)
            text +=
                engine::Format("{0}:{1}:{2}:{3}:{4} ", place, card->CardUID, card->CardTypeID, card->AP, card->HP());
    }
    return text + "]";
}

std::string TheBattle() {
    const auto battle = QVClient::Battle::BattleDataManager::Ins();
    if (!battle || !battle->GetBattlePlayerDataByCamp(1)) return "none";
    return SideOfTheModel(1) + " | " + SideOfTheModel(2);
}

/// Why a player does not see each of the panel's children ("hand" for the cards of the own hand); "yes" when all show.
std::string Seen(const std::string& panel, const std::vector<std::string>& keys) {
    std::string unseen;
    const auto note = [&](const std::string& what, const engine::Ref<engine::SceneObject>& object) {
        if (const std::optional<std::string> why = testing_support::ScreenSpot::WhyUnseen(object))
            unseen += engine::Format("{0}: {1}; ", what, *why);
    };
    if (RunLua(engine::Format("return UI.open.{0} ~= nil", panel)) != "true") return panel + " is not open";
    for (const std::string& key : keys) {
        if (key == "skill") {
            bool shown = false;
            for (const engine::Ref<ZR::HandCard>& card : engine::SceneObject::FindComponents<ZR::HandCard>()) {
                if (card->BattleSide != 1 || !card->GetCard() || !card->GetCard()->IsHeroSkillCard()) continue;
                if (!card->GetSceneObject()->IsActiveInHierarchy()) continue;
                shown = true;
                note("the hero skill's card", card->GetSceneObject());
            }
            if (!shown) unseen += "the hero skill shows no card; ";
            continue;
        }
        if (key != "hand") {
            const std::string handle =
                RunLua(engine::Format("local p = UI.open.{0} return p and p:Child('{1}') or 0", panel, key));
            const auto entry = QVClient::QVUIGoCacheMgr::Ins()->GetGoCacheByInsId(std::atoi(handle.c_str()));
            note(key, entry ? entry->sourceObj() : nullptr);
            continue;
        }
        int32_t cards = 0;
        for (const engine::Ref<ZR::HandCard>& card : engine::SceneObject::FindComponents<ZR::HandCard>()) {
            if (card->BattleSide != 1 || !card->GetCard() || card->GetCard()->IsHeroSkillCard()) continue;
            if (!card->GetSceneObject()->IsActiveInHierarchy()) continue;
            ++cards;
            note(engine::Format("card {0}", card->GetCard()->CardUID), card->GetSceneObject());
        }
        if (!cards) unseen += "the hand shows no card; ";
    }
    return unseen.empty() ? "yes" : unseen;
}

/// Where the object shows in the window, "x y width height" in the window's pixels from its top left, the size being
/// that of its rectangle (0 0 for an object that is not laid out); or why a player could not touch it.
std::string WindowSpot(const std::string& path) {
    const engine::Ref<engine::SceneObject> object = engine::SceneObject::Find(path);
    const testing_support::ScreenSpot spot(object);
    if (spot.refusal) return "unseen " + *spot.refusal;
    const engine::Vec2 inWindow = engine::Window::FromScreenPoint(spot.position);
    engine::Vec2 low = inWindow, high = inWindow;
    const engine::Ref<engine::UiTransform> rect = engine::Cast<engine::UiTransform>(object->GetTransform());
    const engine::Ref<engine::Canvas> canvas = engine::Canvas::Around(object);
    if (rect && canvas) {
        engine::Canvas::UpdateAll();
        bool first = true;
        for (const engine::Vec3& corner : rect->WorldCorners()) {
            const engine::Vec2 at =
                engine::Window::FromScreenPoint(engine::UiTransform::WorldToScreen(corner, canvas->EventCamera()));
            low = first ? at : engine::Vec2::Min(low, at);
            high = first ? at : engine::Vec2::Max(high, at);
            first = false;
        }
    }
    const auto whole = [](float value) { return static_cast<int32_t>(value); };
    return engine::Format("{0} {1} {2} {3}", whole(inWindow.x), whole(inWindow.y), whole(high.x - low.x),
                          whole(high.y - low.y));
}

/// Clicks the chapter map's marker of the section where the map's own camera shows it.
void ClickSection(int32_t sectionId) {
    const std::string order = engine::Format("section {0}", sectionId);
    engine::Ref<engine::Camera> camera;
    for (const engine::Ref<engine::Camera>& each : engine::SceneObject::FindComponents<engine::Camera>()) {
        if (each->GetSceneObject()->Name() == kMapCamera && each->IsActiveAndEnabled()) camera = each;
    }
    if (!camera) return Fail(order, "no chapter map shows");
    for (const engine::Ref<ZR::UISectionItem>& item : engine::SceneObject::FindComponents<ZR::UISectionItem>()) {
        const engine::Ref<QVClient::SectionData> section = item->Section();
        if (!section || !section->sectionInfo || section->sectionInfo->SectionID() != sectionId) continue;
        if (!item->icon || !item->GetSceneObject()->IsActiveInHierarchy()) return Fail(order, "its marker is hidden");
        const engine::Vec3 spot = camera->WorldToScreen(item->icon->GetTransform()->Position());
        if (!camera->GetPixelRect().Contains(engine::Vec2(spot.x, spot.y))) return Fail(order, "it lies out of view");
        ClickAt({spot.x, spot.y});
        engine::Log::Info("Clicked section {0}", sectionId);
        return;
    }
    Fail(order, "the map shows no such section");
}

/// Writes the picture that the window shows to the file.
std::string WriteShot(const std::string& file) {
    engine::File::Write(file, engine::Graphics::ScreenTarget()->ReadPixels().EncodePng());
    return "written";
}

/// What the window hears when a window manager closes it: its own close, and then, as it is the program's last window,
/// the request to quit.
void CloseTheWindow() {
    SDL_Event close{};
    close.window = {
        .type = SDL_WINDOWEVENT, .windowID = SDL_GetWindowID(engine::Window::Handle()), .event = SDL_WINDOWEVENT_CLOSE};
    SDL_Event quit{};
    quit.quit = {.type = SDL_QUIT};
    if (SDL_PushEvent(&close) != 1 || SDL_PushEvent(&quit) != 1) Fail("close", SDL_GetError());
}

/// The order's words after its name: all of them split at spaces, or the rest of the line as the last.
std::vector<std::string> Words(std::string_view line, size_t count) {
    std::vector<std::string> words;
    while (words.size() + 1 < count) {
        const size_t space = line.find(' ');
        if (space == std::string_view::npos) break;
        words.emplace_back(line.substr(0, space));
        line.remove_prefix(space + 1);
    }
    words.emplace_back(line);
    return words;
}

void Take(const std::string& order) {
    const size_t space = order.find(' ');
    const std::string name = order.substr(0, space);
    const std::string rest = space == std::string::npos ? "" : order.substr(space + 1);
    if (name == "click") {
        steps.push_back([rest] { Click(rest); });
    } else if (const auto words = Words(rest, 2); name == "widget" && words.size() == 2) {
        steps.push_back([words] { ClickWidget(words[0], words[1]); });
    } else if (const auto three = Words(rest, 3); name == "choose" && three.size() == 3) {
        steps.push_back([three] { Choose(three[0], three[1], std::atoi(three[2].c_str())); });
    } else if (name == "handle" && !rest.empty()) {
        steps.push_back([handle = std::atoi(rest.c_str())] { ClickHandle(handle); });
    } else if (name == "close") {
        steps.push_back(CloseTheWindow);
    } else if (name == "key" && !rest.empty()) {
        steps.push_back([rest] { PressKey(rest); });
    } else if (name == "login" && words.size() == 2) {
        steps.push_back([words] { LogIn(words[0], words[1]); });
    } else if (name == "drag" && words.size() == 2) {
        steps.push_back([words] { Drag(std::atoi(words[0].c_str()), std::atoi(words[1].c_str())); });
    } else if (name == "battle") {
        steps.push_back([rest] { engine::Log::Info("Battle {0}: {1}", rest, TheBattle()); });
    } else if (name == "seen" && words.size() == 2) {
        std::vector<std::string> keys = Words(words[1], 64);
        const std::string panel = keys.front();
        keys.erase(keys.begin());
        steps.push_back(
            [number = words[0], panel, keys] { engine::Log::Info("Seen {0}: {1}", number, Seen(panel, keys)); });
    } else if (name == "spot" && words.size() == 2) {
        steps.push_back([words] { engine::Log::Info("Spot {0}: {1}", words[0], WindowSpot(words[1])); });
    } else if (name == "section" && !rest.empty()) {
        steps.push_back([rest] { ClickSection(std::atoi(rest.c_str())); });
    } else if (name == "shot" && words.size() == 2) {
        steps.push_back([words] { engine::Log::Info("Shot {0}: {1}", words[0], WriteShot(words[1])); });
    } else if (name == "lua" && words.size() == 2) {
        steps.push_back([words] { engine::Log::Info("Lua answer {0}: {1}", words[0], RunLua(words[1])); });
    } else {
        engine::Log::Error("Unknown order: {0}", order);
    }
}

void CarryOutOrders() {
    std::deque<std::string> due;
    {
        const std::lock_guard lock(ordersMutex);
        due.swap(orders);
    }
    for (const std::string& order : due) Take(order);
    if (steps.empty()) return;
    const Step step = std::move(steps.front());
    steps.pop_front();
    step();
}

const engine::FrameHook carryOutOrders{engine::FramePhase::Input, &CarryOutOrders, engine::InputFeed::FrameOrder - 1};

}  // namespace

int main(int argc, char** argv) {
    for (int index = 1; index + 1 < argc; index += 2) {
        const std::string option = argv[index];
        if (option == "--package") engine::DataFolders::SetApplication(argv[index + 1]);
        if (option == "--data") engine::DataFolders::SetPersistent(argv[index + 1]);
    }
    if (!engine::Window::Open({.title = "Brindlemoor"}) || !engine::Graphics::Start()) return 1;
    std::thread(ReadOrders).detach();

    ZR::OpenFirstScene();
    const int exitCode = engine::Application::Run();
    // The steps left hold objects of the game, which go before it.
    steps.clear();
    engine::ResetAll();
    return exitCode;
}

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
