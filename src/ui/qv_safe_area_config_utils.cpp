/*
 * Loads the per-device offsets once, through a shared instance made on first use, and applies one
 * to a rectangle. QVGameUtils::GetSafeArea looks an offset up by alias and passes it to
 * CalcSafeAreaWithOffset.
 */
#include "ui/qv_safe_area_config_utils.h"

#include "boot/data/table_loader.h"
#include "core/app/zr_root.h"
#include "core/log/qv_log.h"
#include "core/settings/zr_setting.h"
#include "engine/codec/json.h"
#include "engine/object/reset.h"

namespace QVClient {

namespace {

constinit engine::Resettable<Ref<QVSafeAreaConfigUtils>> ins{engine::ResetStage::Game};

}  // namespace

std::string QVUISafeAreaOffset::ToString() const {
    return Format("水平:{0} 垂直:{1}", horizontalOffset, verticalOffset);
}

Ref<QVSafeAreaConfigUtils> QVSafeAreaConfigUtils::Instance() {
    // A load that fails still leaves the instance in place, so later calls do not read the file
    // again.
    if (!*ins) {
        *ins = Make<QVSafeAreaConfigUtils>();
        (*ins)->LoadAllDatas();
    }
    return *ins;
}

void QVSafeAreaConfigUtils::LoadAllDatas() {
    LoadSafeAreaOffset();
}

void QVSafeAreaConfigUtils::LoadSafeAreaOffset() {
    const std::string text = ZR::Framework::TableLoader::FromFileTxt(kOffsetFile);
    if (text.empty()) {
        // An empty text drops the earlier corrections, unlike a parse failure, which keeps them.
        safeAreaOffset.reset();
        return;
    }
    try {
        const engine::Json json = engine::Json::Parse(text);
        // Filled aside and moved in at the end, so an exception halfway leaves the old map whole.
        std::map<std::string, Ref<QVUISafeAreaOffset>, std::less<>> parsed;
        for (const auto& [alias, entry] : json.Members()) {
            parsed[alias] =
                Make<QVUISafeAreaOffset>(entry["horizontalOffset"].IntOr(0), entry["verticalOffset"].IntOr(0));
        }
        safeAreaOffset = std::move(parsed);
    } catch (const std::exception& failure) {
        QVLog::Error("LoadSafeAreaOffset: {0}", failure.what());
    }
}

Ref<QVUISafeAreaOffset> QVSafeAreaConfigUtils::GetSafeAreaOffset(std::string_view deviceName) const {
    if (!safeAreaOffset) return nullptr;
    const auto found = safeAreaOffset->find(deviceName);
    return found == safeAreaOffset->end() ? nullptr : found->second;
}

void QVSafeAreaConfigUtils::CalcSafeAreaWithOffset(Ref<QVUISafeAreaOffset> offset, Rect& safeArea) {
    if (!offset) return;
    // Stays 1 while the root or its settings do not exist yet.
    float scaler = 1;
    if (ZR::ZRRoot::IsCreated() && ZR::ZRRoot::Instance()->setting) {
        scaler = ZR::ZRRoot::Instance()->setting->ResolutionScaler();
        QVLog::Info("GetScaler Info Successed : {0}", scaler);
    }
    QVLog::Info("Scaler is : {0}", scaler);
    const float h = scaler * static_cast<float>(offset->horizontalOffset);
    const float v = scaler * static_cast<float>(offset->verticalOffset);
    // An offset of 30 at scale 0.5 is 15: x 100 and width 2200 become 85 and 2230, so both sides
    // move. The vertical offset moves the y edge alone, as y + height stays the same.
    safeArea.x -= h;
    safeArea.width += 2 * h;
    safeArea.y -= v;
    safeArea.height += v;
}

}  // namespace QVClient
