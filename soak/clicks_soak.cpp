// Random input on every screen of the sample: clicks on whatever button shows, clicks and drags anywhere, keys, text,
// the wheel, touches, pauses and new window sizes, against the stand-in servers, with drawing off. Each case starts the
// client, logs in and plays so many frames at random. Every so often, and at its end, a way out is looked for from the
// screen that the input has reached: leaving by the buttons that close, go back, continue or give up, the client
// must come back to the home screen within a bound. A crash, a logged error or exception (a Lua error among them), or a
// screen that cannot be left fails the case.

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "core/app/zr_root.h"
#include "core/settings/zr_user_info.h"
#include "engine/input/input_feed.h"
#include "engine/math/random.h"
#include "engine/os/application.h"
#include "engine/os/screen.h"
#include "engine/scene/frame.h"
#include "engine/scene/transform.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/text_field.h"
#include "engine/ui/events/ui_event.h"
#include "engine/ui/events/ui_event_system.h"
#include "net/login/windows/ui_login.h"
#include "soak/support/campaign.h"
#include "story/dialog_manager.h"
#include "support/game/player_fixture.h"

namespace soak {
namespace {

using engine::Key;
using engine::Vec2;
using testing_support::ScreenSpot;

/// A full run, in frames of random input.
constexpr int64_t kFullRun = 1'000'000;
/// The frames of random input of one case, and how many of them pass between two looks for a way out.
constexpr int64_t kFramesPerCase = 12'000;
constexpr int64_t kFramesBetweenWaysOut = 3'000;
/// How many steps the way out may take, and how long each waits for what it did.
constexpr int kMostStepsOut = 200;
constexpr double kStepOutSeconds = 1.5;
/// The player's account.
constexpr std::string_view kAccount = "wren", kPassword = "moor";
/// The table text of the question that Escape asks: whether to quit the game.
constexpr int32_t kExitQuestion = 398;

/// The buttons that lead away from a screen, by the names that the sample gives them.
/// Buttons that switch something on and off where they stand, which the way out leaves alone.
const std::set<std::string> kToggleNames = {"Auto", "Speed", "Mute"};
const std::set<std::string> kWayOutNames = {"Close", "Back",   "BackBtn", "Cancel",    "Continue", "Leave",
                                            "Quit",  "Return", "Skip",    "Surrender", "Ok"};

const std::vector<Key> kKeys = {Key::Escape, Key::Enter,       Key::Space,    Key::Tab,  Key::Backspace, Key::Delete,
                                Key::Left,   Key::Right,       Key::Up,       Key::Down, Key::A,         Key::Z,
                                Key::Digit1, Key::Digit0,      Key::F1,       Key::F12,  Key::Home,      Key::End,
                                Key::PageUp, Key::KeypadEnter, Key::Backquote};

const std::vector<std::string> kTexts = {
    "wren", "MOOR-LANTERN", "荒原", "'; --", "%s%n{0}", "\xF0\x9F\x90\x95", std::string(300, 'x'), "0", "-1"};

struct Size {
    int32_t width, height;
};
const std::vector<Size> kSizes = {{640, 360}, {1280, 720}, {800, 600}, {360, 640}, {1024, 768}, {320, 200}};

class ClicksSoak : public testing_support::PlayerFixture {
public:
    ClicksSoak() : PlayerFixture(Drawing::Off), random(CaseSeed()) {
        engine::Random::Shared().Seed(CaseSeed());
        engine::Frame::Add(engine::FramePhase::Input, [this] { ++frames; });
    }

    void Play() {
        Describe("random input");
        Count("cases");
        ASSERT_NO_FATAL_FAILURE(StartTheGame());
        ASSERT_NO_FATAL_FAILURE(LogIn(kAccount, kPassword));
        ASSERT_NO_FATAL_FAILURE(StepUntilHome());
        frames = 0;
        int64_t nextWayOut = kFramesBetweenWaysOut;
        while (frames < kFramesPerCase && !HasFailure()) {
            NoteLoginInputs();
            Act();
            NoteScreen();
            if (!CheckErrors()) break;
            if (engine::Application::IsQuitting()) {
                // The player answered Escape's question and quit: the case ends as the program would.
                Count("quits");
                break;
            }
            if (frames >= nextWayOut) {
                nextWayOut = frames + kFramesBetweenWaysOut;
                if (!FindTheWayOut()) break;
            }
        }
        Count("frames", frames);
        if (!HasFailure() && !engine::Application::IsQuitting()) FindTheWayOut();
        const auto seen = static_cast<int64_t>(AllScreens().size());
        Count("screens", seen - screensCounted);
        screensCounted = seen;
    }

private:
    int32_t Pick(size_t count) { return random.Int(0, static_cast<int32_t>(count)); }

    Vec2 AnySpot() {
        return {random.Float(0, static_cast<float>(engine::Screen::Width() - 1)),
                random.Float(0, static_cast<float>(engine::Screen::Height() - 1))};
    }

    /// Whether a press at the middle of the object reaches it, or a part of it, before anything else.
    static bool Reachable(const Ref<SceneObject>& object) {
        const Ref<engine::UiEventSystem> system = engine::UiEventSystem::Current();
        if (!system) return false;
        const Ref<engine::PointerEvent> event = engine::Make<engine::PointerEvent>(system);
        event->position = ScreenSpot(object).position;
        std::vector<engine::PointerHit> hits;
        system->RaycastAll(event, hits);
        if (hits.empty() || !hits.front().object) return false;
        for (Ref<engine::Transform> at = hits.front().object->GetTransform(); at; at = at->Parent()) {
            if (at->GetSceneObject() == object) return true;
        }
        return false;
    }

    /// The buttons that show, take input and are not covered.
    static std::vector<Ref<engine::Button>> UsableButtons() {
        std::vector<Ref<engine::Button>> usable;
        for (const Ref<engine::Button>& button : SceneObject::FindComponents<engine::Button>()) {
            const Ref<SceneObject> object = button->GetSceneObject();
            if (object->IsActiveInHierarchy() && button->IsUsable() && Reachable(object)) usable.push_back(button);
        }
        return usable;
    }

    /// One action of a player, chosen at random, with the frames that it takes.
    void Act() {
        const int32_t roll = random.Int(0, 100);
        auto mouse = Mouse();
        if (roll < 40) {
            const std::vector<Ref<engine::Button>> buttons = UsableButtons();
            if (buttons.empty()) return Step();
            const Ref<engine::Button> button = buttons.at(Pick(buttons.size()));
            ++clicks[button->GetSceneObject()->Name()];
            mouse.Click(button->GetSceneObject());
        } else if (roll < 55) {
            mouse.Click(AnySpot());
        } else if (roll < 65) {
            // From a button half the time, so that cards and sliders are dragged somewhere.
            const std::vector<Ref<engine::Button>> buttons = UsableButtons();
            const ScreenSpot from = buttons.empty() || random.Int(0, 2) == 0
                                        ? ScreenSpot(AnySpot())
                                        : ScreenSpot(buttons.at(Pick(buttons.size()))->GetSceneObject());
            mouse.Press(from);
            mouse.SlideTo(AnySpot(), random.Int(1, 30));
            mouse.Release();
        } else if (roll < 73) {
            PressKey(kKeys.at(Pick(kKeys.size())));
        } else if (roll < 77) {
            engine::InputFeed::TypeText(kTexts.at(Pick(kTexts.size())));
            Step();
        } else if (roll < 82) {
            mouse.Scroll(AnySpot(), random.Float(-5, 5));
        } else if (roll < 86) {
            auto finger = testing_support::PointerDriver::Finger(random.Int(0, 3));
            finger.Press(AnySpot());
            finger.SlideTo(AnySpot(), random.Int(1, 10));
            finger.Release();
        } else if (roll < 97) {
            Step(random.Int(1, 120));
        } else {
            const Size size = kSizes.at(Pick(kSizes.size()));
            engine::Screen::SetResolution(size.width, size.height, false);
            Count("resizes");
            Step();
        }
        Count("actions");
    }

    /// The screen as a player tells it: the scene and the panels open, in the order stacked.
    static std::string Screen() {
        if (!Vm()) return ActiveScene();
        return ActiveScene() + ": " +
               Lua<std::string>(
                   "local names = {} for _, panel in ipairs(UI and UI.stack or {}) do "
                   "names[#names + 1] = panel.name end return table.concat(names, ' ')");
    }

    /// Of all cases of the run so far.
    static std::set<std::string>& AllScreens() {
        static std::set<std::string> seen;
        return seen;
    }

    void NoteScreen() { AllScreens().insert(Screen()); }

    /// Whether the login window, if it shows, would post the player's own account and password: the password typed,
    /// or, untouched, the one stored with the account.
    static bool LoginHoldsOwnPair() {
        const Ref<QVClient::UILogin> login = Vm() ? Window() : nullptr;
        if (!login || !login->idInput || !login->pwInput) return true;
        if (login->idInput->Text() != kAccount) return false;
        return login->isPasswordChange ? login->pwInput->Text() == kPassword : ZR::ZRUserInfo::LoadUserID() == kAccount;
    }

    /// What the login window held before the last action: its answer comes some frames after its button is pressed,
    /// and a refusal empties the inputs.
    void NoteLoginInputs() { loginHeldOwnPair = LoginHoldsOwnPair(); }

    /// Fails the case at an error that a player's input must not cause. Closing the connection to log out is a normal
    /// close, and no error.
    bool CheckErrors() {
        for (const std::string& error : TakeErrors()) {
            // A player who has typed some other account, or a wrong password, is told there is no such account.
            if (!loginHeldOwnPair && error.find("OnLogin reason: no such account") != std::string::npos) {
                Count("mistyped logins");
                continue;
            }
            ADD_FAILURE() << "on " << Screen() << ", after " << frames << " frames: " << error;
            return false;
        }
        return true;
    }

    static bool AtHome() {
        if (!Vm() || ActiveScene() != "Main" || !ZR::DialogManager::Ins()->dialogList.empty()) return false;
        return Lua<bool>("local top = UI.Top() return top ~= nil and top.name == 'UIPanelUIMain'") &&
               ZR::ZRRoot::Instance()->isHomeAnimaEnd;
    }

    /// The button to press next on the way home, if any shows: one that leads away, or any other.
    Ref<SceneObject> NextStepOut() {
        if (Open("UIPanelMessageBox")) {
            // Escape's question quits the game, which is no way home.
            const bool quitting = Text("UIPanelMessageBox", "Text") == TableString(kExitQuestion);
            const Ref<SceneObject> answer = Widget("UIPanelMessageBox", quitting ? "Cancel" : "Ok");
            if (answer && answer->IsActiveInHierarchy()) return answer;
        }
        // The login window's enter button, once what covers it (the registration panel) has been left by its own
        // buttons. A player whose account the inputs no longer hold types it again.
        if (Vm() && Lua<bool>("return UI ~= nil and UI.open.UILogin ~= nil and UI.open.UIPanelLoadingWindow == nil") &&
            Window() && Window()->sdkEnterBtn->GetSceneObject()->IsActiveInHierarchy() &&
            Reachable(Window()->sdkEnterBtn->GetSceneObject())) {
            const Ref<QVClient::UILogin> login = Window();
            if (!LoginHoldsOwnPair()) {
                Type(login->idInput, kAccount);
                Type(login->pwInput, kPassword);
            }
            return login->sdkEnterBtn->GetSceneObject();
        }
        std::vector<Ref<SceneObject>> away, others;
        for (const Ref<engine::Button>& button : UsableButtons()) {
            const Ref<SceneObject> object = button->GetSceneObject();
            if (kWayOutNames.contains(object->Name())) {
                away.push_back(object);
            } else if (!kToggleNames.contains(object->Name())) {
                others.push_back(object);
            }
        }
        if (!away.empty()) return away.at(Pick(away.size()));
        if (!others.empty()) return others.at(Pick(others.size()));
        return nullptr;
    }

    static std::string TableString(int32_t id) {
        return Lua<std::string>(engine::Format("return QVClient.LuaInterface.UIInterface.GetTableString({0})", id));
    }

    /// From wherever the input has led, by the buttons alone, back to the home screen.
    bool FindTheWayOut() {
        engine::InputFeed::ReleaseAll();
        // A player who has made the window an odd size makes it the game's own again before looking for the way.
        engine::Screen::SetResolution(kWidth, kHeight, false);
        Step();
        const std::string from = Screen();
        std::vector<std::string> path;
        for (int steps = 0; steps < kMostStepsOut; ++steps) {
            if (AtHome()) {
                Count("ways out");
                return CheckErrors();
            }
            const Ref<SceneObject> next = NextStepOut();
            NoteLoginInputs();
            if (next) {
                path.push_back(next->Name());
                Mouse().Click(next);
            }
            StepSeconds(kStepOutSeconds);
            if (!CheckErrors()) return false;
        }
        std::string tried;
        for (const std::string& name : path) tried += name + " ";
        ADD_FAILURE() << "no way home from " << from << "; still on " << Screen() << " after " << tried;
        return false;
    }

    engine::Random random;
    int64_t frames = 0;
    bool loginHeldOwnPair = true;
    static inline int64_t screensCounted = 0;
    std::map<std::string, int> clicks;
};

}  // namespace
}  // namespace soak

int main(int argc, char** argv) {
    return soak::RunCampaign<soak::ClicksSoak>(argc, argv,
                                               {"clicks",
                                                "1,000,000 frames",
                                                soak::kFullRun,
                                                {"frames", "cases", "actions", "ways out", "screens", "resizes"}});
}
