#include "boot/update/updater/newfiler.h"

#include <exception>

#include "engine/codec/ascii.h"
#include "engine/codec/digest.h"
#include "engine/io/file.h"
#include "engine/io/file_stream.h"
#include "engine/io/folder.h"
#include "engine/object/log.h"
#include "engine/object/strings.h"

namespace ZR {

namespace {

namespace File = engine::File;
namespace Folder = engine::Folder;
namespace Strings = engine::Strings;

constexpr size_t kShortestLine = 4;
constexpr size_t kFields = 4;

}  // namespace

std::string Newfiler::FileInfo::ToString() const {
    return Format("{0}\t{1}\t{2}\t{3}", name, path, size, md5);
}

bool Newfiler::FileInfo::FromString(std::string_view str) {
    if (str.size() < kShortestLine) return false;
    const std::vector<std::string> fields = Strings::Split(str, "\t");
    if (fields.size() < kFields) throw engine::FormatError(Format("a file list line has too few fields: {0}", str));
    name = fields[0];
    path = fields[1];
    size = Strings::ToInt64(fields[2]);
    md5 = fields[3];
    return true;
}

bool Newfiler::FileInfo::IsSame(const Ref<FileInfo>& fi) const {
    return name == fi->name && size == fi->size && path == fi->path && md5 == fi->md5;
}

Ref<Newfiler::FileInfo> Newfiler::FileInfo::Clone() const {
    Ref<FileInfo> copy = Make<FileInfo>();
    copy->name = name;
    copy->path = path;
    copy->size = size;
    copy->md5 = md5;
    return copy;
}

void Newfiler::Add(Ref<FileInfo> entry) {
    indexFiles.insert_or_assign(entry->path, entry);
    files.push_back(std::move(entry));
}

bool Newfiler::ReadFile(std::string_view file) {
    std::string text;
    try {
        // Read as it stands: a byte-order mark is no part of the format, and stays in the first name.
        text = std::string(engine::AsText(File::Read(file)));
    } catch (const std::exception&) {
        return false;
    }
    Clear();
    try {
        for (const std::string& line : Strings::Split(text, "\n")) {
            Ref<FileInfo> entry = Make<FileInfo>();
            if (entry->FromString(line)) Add(std::move(entry));
        }
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

bool Newfiler::WriteFile(std::string_view file) {
    std::string text;
    for (const Ref<FileInfo>& entry : files) text += entry->ToString() + "\n";
    File::Write(file, text);
    return true;
}

std::vector<Ref<Newfiler::FileInfo>> Newfiler::GetDownloadList(const Ref<Newfiler>& newfilerS) const {
    std::vector<Ref<FileInfo>> wanted;
    for (const Ref<FileInfo>& server : newfilerS->files) {
        const auto local = indexFiles.find(server->path);
        if (local == indexFiles.end() || !server->IsSame(local->second)) wanted.push_back(server->Clone());
    }
    return wanted;
}

void Newfiler::SetInfo(const Ref<FileInfo>& fi) {
    const auto known = indexFiles.find(fi->path);
    if (known == indexFiles.end()) return Add(fi->Clone());
    known->second->size = fi->size;
    known->second->md5 = fi->md5;
}

void Newfiler::Clear() {
    files.clear();
    indexFiles.clear();
}

std::string Newfiler::MD5File(std::string_view file) {
    try {
        return engine::Hex::Encode(engine::Md5::OfFile(file));
    } catch (const std::exception& error) {
        throw engine::Error(Format("md5file() fail, error:{0}", error.what()));
    }
}

void Newfiler::LoadInfos(std::string_view path) {
    basePath = Strings::Replace(path, "\\", "/");
    RecursiveLoad(basePath);
}

void Newfiler::RecursiveLoad(std::string_view path) {
    for (const std::string& file : Folder::Files(path)) LoadInfo(file);
    for (const std::string& folder : Folder::Folders(path)) RecursiveLoad(folder);
}

void Newfiler::LoadInfo(std::string_view file) {
    const std::string slashed = Strings::Replace(file, "\\", "/");
    Ref<FileInfo> entry = Make<FileInfo>();
    {
        const engine::FileStream stream(slashed, engine::FileStream::Mode::Read);
        entry->path = GetRelivePath(slashed);
        entry->name = GetFile(entry->path);
        entry->size = stream.Size();
    }
    entry->md5 = MD5File(slashed);
    Add(std::move(entry));
    if (logOut) engine::Log::Info("{0}", slashed);
}

std::string Newfiler::GetRelivePath(std::string_view path) const {
    const size_t at = basePath.empty() ? std::string_view::npos : path.find(basePath);
    if (at == std::string_view::npos) return std::string(path);
    const size_t from = at + basePath.size() + 1;
    return from >= path.size() ? "" : std::string(path.substr(from));
}

std::string Newfiler::GetFile(std::string_view path) {
    const size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string Newfiler::GetPath(std::string_view path) {
    const size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(0, slash));
}

}  // namespace ZR
