// The readers of the redirector and version files: TAB-separated rows, one a line, whose missing trailing fields keep
// their defaults.

#include <exception>
#include <functional>
#include <optional>
#include <vector>

#include "boot/update/download/downloader.h"
#include "boot/update/updater/ui_auto_updating.h"
#include "engine/io/file.h"
#include "engine/object/reset.h"
#include "engine/object/strings.h"
#include "net/login/platform/platform_sdk.h"

namespace ZR {

namespace {

namespace Strings = engine::Strings;

/// The text of the file; none when it cannot be read.
std::optional<std::string> ReadLines(std::string_view file) {
    try {
        return Strings::Replace(engine::File::ReadText(file), "\r\n", "\n");
    } catch (const std::exception&) {
        // None is kept apart from an empty text: the table readers clear their table for an empty
        // file, but leave it alone for one that cannot be read.
        return std::nullopt;
    }
}

/// The fields of each line that is not empty, after the first `skip` lines.
std::vector<std::vector<std::string>> Rows(const std::string& text, size_t skip) {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> lines = Strings::Split(text, "\n");
    for (size_t index = skip; index < lines.size(); ++index) {
        // Skipping empty lines guarantees a first field, which the readers take as fields[0] with
        // no bounds check.
        if (!lines[index].empty()) rows.push_back(Strings::Split(lines[index], "\t"));
    }
    return rows;
}

std::string Field(const std::vector<std::string>& fields, size_t index) {
    return index < fields.size() ? fields[index] : std::string();
}

// The hook is constructed ahead of the tables, which are defined further down, so its lambda may
// run only once they exist.
const engine::ResetHook resetTables{engine::ResetStage::Game, [] {
                                        Downloader::channelInfoS.clear();
                                        Downloader::channelInfoLocal.clear();
                                        Downloader::redirectors.clear();
                                    }};

}  // namespace

Downloader::ChannelTable Downloader::channelInfoS;
Downloader::ChannelTable Downloader::channelInfoLocal;
Downloader::RedirectorTable Downloader::redirectors;

std::string Downloader::GetVersion(std::string_view file) {
    const std::optional<std::string> text = ReadLines(file);
    if (!text) return "";
    // ReadLines has turned \r\n into \n, so the version carries no trailing \r. front() counts on
    // Split answering at least one piece, for an empty text too.
    return Strings::Split(*text, "\n").front();
}

Downloader::ChannelTable Downloader::GetVersionChannelInfo(ChannelTable& table, std::string_view file) {
    const std::optional<std::string> text = ReadLines(file);
    if (!text) return {};
    table.clear();
    // The first line holds the version that GetVersion answers, so the rows begin with the second.
    for (const std::vector<std::string>& fields : Rows(*text, 1)) {
        Ref<ChannelInfo> row = Make<ChannelInfo>();
        row->platformid = fields[0];
        row->code = Field(fields, 1);
        row->name = Field(fields, 2);
        row->type = Field(fields, 3);
        row->pakURL = Field(fields, 4);
        // A row of five fields or fewer keeps a filesize of 0.
        if (fields.size() > 5) {
            const std::optional<int32_t> size = Strings::ParseInt32(fields[5]);
            // Rows already read stay in the table: if the third row has a bad size, the caller
            // gets an empty table while the first two remain in the one passed in.
            if (!size) return {};
            row->filesize = *size;
        }
        row->version = Field(fields, 6);
        // A later row with the same platform and code takes the place of the earlier one.
        table[*row->platformid][row->code] = row;
    }
    return table;
}

Downloader::ChannelTable Downloader::GetVersionChannelInfoS(std::string_view file) {
    return GetVersionChannelInfo(channelInfoS, file);
}

Downloader::ChannelTable Downloader::GetVersionChannelInfoLocal(std::string_view file) {
    return GetVersionChannelInfo(channelInfoLocal, file);
}

Downloader::RedirectorTable Downloader::GetRedirectorInfo(std::string_view file) {
    const std::optional<std::string> text = ReadLines(file);
    if (!text) return {};
    redirectors.clear();
    // No line is skipped: here the rows begin with the first line.
    for (const std::vector<std::string>& fields : Rows(*text, 0)) {
        Ref<RedirectorInfo> row = Make<RedirectorInfo>();
        row->platformid = fields[0];
        row->code = Field(fields, 1);
        row->version = Field(fields, 2);
        row->cdn = Field(fields, 3);
        row->host = Field(fields, 4);
        row->sdktest = Field(fields, 5);
        redirectors[*row->platformid][row->code][row->version] = row;
    }
    return redirectors;
}

Ref<Downloader::RedirectorInfo> Downloader::GetRedirectorInfoLocal() {
    const Ref<PlatformSDK> sdk = PlatformSDK::GetIns();
    const std::string platform = Format("{0}", sdk->PlatformID());
    const std::string version = UIAutoUpdating::GetMiniVersion(UIAutoUpdating::GetLocalVersion());
    // The lookups use find because operator[] would insert empty entries into the shared table for
    // unknown keys.
    const auto byPlatform = redirectors.find(platform);
    if (byPlatform == redirectors.end()) return nullptr;
    const auto find = [&](const std::string& channel) -> Ref<RedirectorInfo> {
        const auto byChannel = byPlatform->second.find(channel);
        if (byChannel == byPlatform->second.end()) return nullptr;
        const auto row = byChannel->second.find(version);
        return row == byChannel->second.end() ? nullptr : row->second;
    };
    // The fallback also covers a channel that lacks the version: if channel "7" lists only "1.1"
    // and the client is at "1.2", the "1.2" row of channel "0" is answered. Platform and version
    // must match exactly in both tries.
    if (Ref<RedirectorInfo> row = find(sdk->GetChannelCode())) return row;
    return find("0");
}

}  // namespace ZR
