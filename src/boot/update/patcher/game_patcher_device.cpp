#include <algorithm>

#include "boot/update/patcher/game_patcher.h"
#include "boot/update/patcher/request_utils.h"
#include "core/log/qv_log.h"
#include "engine/http/http_form.h"
#include "engine/io/data_folders.h"
#include "engine/io/folder.h"
#include "engine/object/strings.h"
#include "engine/os/android_bridge.h"
#include "engine/os/device.h"
#include "engine/os/screen.h"
#include "engine/render/graphics.h"
#include "engine/scene/transform.h"

namespace ZR::Framework {
namespace {

using engine::AndroidBridge, engine::HttpForm, engine::Screen;
using QVClient::QVLog;

struct Report {
    void Add(std::string_view key, engine::FormatArg value) const {
        GamePatcher::FormAddString(form, key, value.ToString());
    }

    Ref<HttpForm> form = Make<HttpForm>();
};

void DescribeGraphicsDevice(const Report& report) {
    const engine::GraphicsInfo graphics = engine::Graphics::Info();
    report.Add("graphicsDeviceID", graphics.deviceId);
    report.Add("graphicsDeviceName", graphics.name);
    report.Add("graphicsDeviceType", graphics.api);
    report.Add("graphicsDeviceVendor", graphics.vendor);
    report.Add("graphicsDeviceVendorID", graphics.vendorId);
    report.Add("graphicsDeviceVersion", graphics.version);
    report.Add("graphicsMemorySize", graphics.memoryMegabytes);
    report.Add("graphicsShaderLevel", graphics.shaderLevel);
    report.Add("graphicsMultiThreaded", graphics.multiThreaded);
}

/// The client draws with OpenGL ES 3.0 and never asks for more, so it reports what that guarantees.
void DescribeGraphicsFeatures(const Report& report) {
    constexpr int32_t kGuaranteedTargets = 4;
    constexpr int32_t kGuaranteedCubemapSize = 2048;
    const engine::GraphicsInfo graphics = engine::Graphics::Info();
    const bool drawing = engine::Graphics::IsDrawing();
    report.Add("shader_copyTextureSupport", "None");
    report.Add("shader_supportsComputeShaders", false);
    report.Add("shader_supportsInstancing", drawing);
    report.Add("shader_supports2DArrayTextures", drawing);
    report.Add("shader_supportsCubemapArrayTextures", false);
    report.Add("shader_supports3DTextures", drawing);
    report.Add("shader_supportsMotionVectors", false);
    report.Add("shader_supportsHardwareQuadTopology", false);
    report.Add("shader_supportsRenderToCubemap", drawing);
    report.Add("tex_maxTextureSize", graphics.maxTextureSize);
    report.Add("tex_maxCubemapSize", kGuaranteedCubemapSize);
    report.Add("tex_supportsMipStreaming", graphics.supportsMipStreaming);
    report.Add("tex_supportedRenderTargetCount", kGuaranteedTargets);
}

void OnDeviceReportFinished(const std::optional<std::string>&, const std::optional<Bytes>&, int32_t,
                            const std::optional<std::string>& error) {
    if (error && !error->empty()) return QVLog::Error("{0}", *error);
    QVLog::Info("Device report finished.");
}

}  // namespace

std::string GamePatcher::GetNodePath(Ref<Transform> node) {
    const auto names = engine::MakeList<std::string>();
    RecursiveGetNodePath(node, names);
    std::ranges::reverse(*names);
    return engine::Strings::Join(*names, "/");
}

void GamePatcher::RecursiveGetNodePath(Ref<Transform> node, Ref<List<std::string>> nodeNames) {
    for (; node; node = node->Parent()) nodeNames->push_back(node->Name());
}

int64_t GamePatcher::GetFreeSpaceSize() {
    try {
        const std::string folder = engine::DataFolders::Persistent();
        const Ref<AndroidBridge> android = AndroidBridge::Current();
        if (!android->IsPresent()) return engine::Folder::FreeSpace(folder);
        return android->CallStatic("FileUtils", "getFsAvailableSize", {folder}).AsLong();
    } catch (const std::exception& error) {
        QVLog::Error("GetFreeSpaceSize error: {0}", error.what());
        return 0;
    }
}

bool GamePatcher::IsTapTapInstalled() {
    try {
        const Ref<AndroidBridge> android = AndroidBridge::Current();
        const auto packages = android->Call(android->CurrentActivity(), "getPackageManager").AsObject();
        return !android->Call(packages, "getPackageInfo", {std::string("com.taptap"), 0}).IsNone();
    } catch (const std::exception& error) {
        QVLog::Error("IsTapTapInstalled error: {0}", error.what());
        return false;
    }
}

void GamePatcher::FormAddString(Ref<HttpForm> form, std::string_view key, std::string_view value) {
    if (!key.empty() && !value.empty()) form->AddField(key, value);
}

void GamePatcher::DeviceReport(float score, float score1, std::string_view ext) {
    const engine::DeviceInfo device = engine::Device::Info();
    const Report report;
    report.Add("deviceid", device.uniqueId);
    report.Add("score", score);
    report.Add("score1", score1);
    report.Add("deviceModel", device.model);
    report.Add("deviceType", device.kind);
    DescribeGraphicsDevice(report);
    report.Add("operatingSystem", device.operatingSystem);
    report.Add("operatingSystemFamily", device.family);
    report.Add("processorCount", device.processorCount);
    report.Add("processorType", device.processor);
    report.Add("systemMemorySize", device.memoryMegabytes);
    report.Add("supportsAccelerometer", device.hasAccelerometer);
    report.Add("supportsGyroscope", device.hasGyroscope);
    DescribeGraphicsFeatures(report);
    report.Add("width", Screen::Width());
    report.Add("height", Screen::Height());
    report.Add("dpi", Screen::DotsPerInch());
    report.Add("ext", ext);

    RequestUtils::Instance()->StartTesselWebPost(webServerUrlWithVersion() + "/device", report.form, 0, false,
                                                 &OnDeviceReportFinished);
}

}  // namespace ZR::Framework
