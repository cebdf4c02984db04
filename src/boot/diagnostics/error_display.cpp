#include "boot/diagnostics/error_display.h"

#include "engine/gui/gui.h"
#include "engine/scene/scene_object.h"

namespace ZR::Framework {

namespace {

constexpr std::string_view kSeparator = "----------------------------------------------------\r\n";

}  // namespace

ErrorDisplay::~ErrorDisplay() {
    if (listening) engine::Log::RemoveListener(*this);
}

void ErrorDisplay::HandleLog(std::string_view logString, std::string_view stackTrace, engine::LogType /*type*/) {
    if (!log) return;
    m_logs.append(logString).append("\r\n").append(stackTrace);
    // The separator keeps a line of its own after a trace that does not end its last line.
    if (!stackTrace.empty() && !stackTrace.ends_with('\n')) m_logs.append("\n");
    m_logs.append(kSeparator);
    if (m_logs.size() <= kMaxCollected) return;
    // Drop whole messages from the front, so that what stays starts with a message.
    const size_t excess = m_logs.size() - kMaxCollected;
    const size_t cut = m_logs.find(kSeparator, excess);
    m_logs.erase(0, cut == std::string::npos ? m_logs.size() : cut + kSeparator.size());
}

void ErrorDisplay::OnEnable() {
    mainThread = std::this_thread::get_id();
    if (!listening) engine::Log::AddListener(*this);
    listening = true;
    GetSceneObject()->MakePersistent();
}

void ErrorDisplay::OnDisable() {
    if (listening) engine::Log::RemoveListener(*this);
    listening = false;
}

void ErrorDisplay::OnLogMessage(engine::LogType type, std::string_view text, std::string_view trace) {
    // Only the main thread's messages come here, as the handler takes no lock.
    if (std::this_thread::get_id() != mainThread) return;
    HandleLog(text, trace, type);
}

void ErrorDisplay::OnGui() {
    if (!log) return;
    engine::Gui::ScrollView(m_scroll, [&] { engine::Gui::Label(m_logs); });
}

}  // namespace ZR::Framework
