/*
 * Packs, lists and unpacks zip archives through libzip, with one `Archive` object owning the open
 * handle for each job. Extraction lists all entries first and then takes them by index: it checks
 * the name, asks the callbacks, streams the bytes into a replacement file and commits that only
 * after `Read` has come to a proper end. Creation merely registers its files, and their bytes are
 * read and written in `Commit`. The code page for names is shared by all archives of the process.
 */
#include "engine/codec/zip.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <memory>

#include <zip.h>

#include "engine/io/file_stream.h"
#include "engine/io/folder.h"
#include "engine/io/internal/system_path.h"
#include "engine/io/path.h"
#include "engine/object/format.h"
#include "engine/object/reset.h"
#include "engine/object/utf.h"

namespace engine::Zip {
namespace {

std::atomic<CodePage> nameCodePage = CodePage::Dos;
const ResetHook resetCodePage{ResetStage::Engine, [] { nameCodePage = CodePage::Dos; }};

class Archive {
public:
    Archive(std::string_view path, int flags) : path(detail::SystemPath(path)) {
        int code = 0;
        // Opens the member, not the parameter: libzip wants a terminated string, which a
        // `string_view` does not promise.
        handle.reset(zip_open(this->path.c_str(), flags, &code));
        if (handle) return;
        // A missing archive is trouble with files, not a bad archive, so it does not go through
        // `Fail`, which makes a `CodecError`.
        if (code == ZIP_ER_NOENT) throw IoError("open", path, ENOENT);
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        const std::string reason = zip_error_strerror(&error);
        zip_error_fini(&error);
        Fail(reason);
    }

    std::vector<Entry> Entries() const {
        const int64_t count = zip_get_num_entries(handle.get(), 0);
        std::vector<Entry> entries;
        // A negative count would become a huge `size_t` in the cast; the loop below treats it as
        // no entries.
        entries.reserve(static_cast<size_t>(std::max<int64_t>(count, 0)));
        for (int64_t index = 0; index < count; ++index) entries.push_back(EntryAt(index));
        return entries;
    }

    /// Passes on the entry's bytes in pieces, the last of them short or empty, for as long as `take` answers true.
    bool Read(size_t index, const Entry& entry, const std::function<bool(ByteView piece, int64_t soFar)>& take) {
        const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(zip_fopen_index(handle.get(), index, 0),
                                                                     zip_fclose);
        if (!file) Fail(entry, zip_strerror(handle.get()));
        // The buffer is a member, so its memory serves all entries of the archive. A piece is
        // therefore valid only until the next read.
        piece.resize(128 * 1024);
        for (int64_t soFar = 0;;) {
            const int64_t count = zip_fread(file.get(), piece.data(), piece.size());
            if (count < 0) Fail(entry, zip_file_strerror(file.get()));
            soFar += count;
            // Checked before `take`, so bytes beyond the declared size are not passed on. With 10
            // declared, a total of 12 fails at once, and an end after 8 fails at the read that
            // returns 0.
            if (soFar > entry.size || (count == 0 && soFar < entry.size)) Fail(entry, "its size is not as declared");
            // The checksum is only verified by the read that finds the end.
            if (count == 0 && soFar > 0) return true;
            // An empty entry gets here with a count of 0, so `take` still hears of it once. A
            // refusal returns false even at the last piece, before the checksum has been verified.
            if (!take({piece.data(), static_cast<size_t>(count)}, soFar)) return false;
            if (count == 0) return true;
        }
    }

    void Add(const std::string& name, const std::string& file) {
        // Start 0 and length 0 mean the whole file. Its contents are read when the archive is
        // closed, so the file must still be there at `Commit`.
        zip_source_t* source = zip_source_file(handle.get(), detail::SystemPath(file).c_str(), 0, 0);
        if (source && zip_file_add(handle.get(), name.c_str(), source, ZIP_FL_ENC_GUESS) >= 0) return;
        // The archive owns the source only once it has been added. Until then it is ours to free,
        // and freeing null does nothing.
        zip_source_free(source);
        throw IoError(Format("Cannot add \"{0}\" to \"{1}\": {2}", file, path, zip_strerror(handle.get())));
    }

    /// The library writes a temporary file and renames it.
    void Commit() {
        // A successful close frees the archive, so the handle must let go of it or it would be
        // freed twice. After a failed close it is still ours, and the handle discards it.
        if (zip_close(handle.get()) != 0)
            throw IoError(Format("Cannot write \"{0}\": {1}", path, zip_strerror(handle.get())));
        // NOLINTNEXTLINE(bugprone-unused-return-value): the archive that it held is closed and freed already.
        static_cast<void>(handle.release());
    }

    [[noreturn]] void Fail(std::string_view reason) const {
        throw CodecError(Format("Bad zip \"{0}\": {1}", path, reason));
    }
    [[noreturn]] void Fail(const Entry& entry, std::string_view reason) const {
        Fail(Format("entry \"{0}\": {1}", entry.name, reason));
    }

private:
    Entry EntryAt(int64_t index) const {
        // Strict reading takes unmarked names as code page 437 and converts them to UTF-8. Raw
        // reading returns the bytes as they are, whether or not they are valid UTF-8.
        const zip_flags_t names = nameCodePage == CodePage::Utf8 ? ZIP_FL_ENC_RAW : ZIP_FL_ENC_STRICT;
        zip_stat_t status;
        if (zip_stat_index(handle.get(), index, names, &status) != 0) Fail(zip_strerror(handle.get()));
        // Low enough that callers may add up the sizes of all entries.
        constexpr uint64_t kGreatestSize = uint64_t{1} << 36;
        // The limit is 64 GiB, and it takes 2^27 entries of that size to overflow an `int64_t`
        // sum.
        if (status.size > kGreatestSize) Fail("an entry claims an absurd size");
        std::string name = Utf::Repaired(status.name);
        // Found out before the name is moved from in the next line.
        const bool isFolder = name.ends_with('/');
        return {std::move(name), static_cast<int64_t>(status.size), isFolder};
    }

    std::string path;
    // Discarding drops pending changes, so if anything throws before `Commit`, an archive already
    // at that path stays as it was.
    std::unique_ptr<zip_t, void (*)(zip_t*)> handle{nullptr, zip_discard};
    Bytes piece;
};

/// Answers whether to go on.
bool ExtractEntry(Archive& archive, size_t index, const Entry& entry, std::string_view folder,
                  const ExtractCallbacks& callbacks) {
    // Comes before anything is created, for folders too, and before `onFile` is asked. As it
    // throws, `onFailure` can skip just this entry.
    if (!Path::StaysInside(entry.name)) archive.Fail(entry, "it leads out of the folder");
    const std::string path = Path::Join(folder, entry.name);
    if (entry.isFolder) {
        Folder::Create(path);
        return true;
    }
    if (callbacks.onFile && !callbacks.onFile(entry)) return false;
    if (callbacks.shouldOverwrite && File::Exists(path) && !callbacks.shouldOverwrite(path)) return true;

    ReplacementFile file(path);
    const bool complete = archive.Read(index, entry, [&](ByteView piece, int64_t soFar) {
        file.Write(piece);
        return !callbacks.onProgress || callbacks.onProgress(entry, soFar);
    });
    // Reached with true only after the read that verifies the checksum. If a callback stops or a
    // read throws, the file is left uncommitted.
    if (complete) file.Commit();
    return complete;
}

}  // namespace

void SetNameCodePage(CodePage codePage) {
    nameCodePage = codePage;
}

void Create(std::string_view archivePath, std::string_view root, const std::vector<std::string>& files) {
    if (files.empty()) {
        // The library deletes an archive without entries. Such a one is just its closing record.
        std::string closingRecord = "PK\x05\x06";
        closingRecord.resize(22);
        return File::Write(archivePath, closingRecord);
    }
    if (!Path::Parent(archivePath).empty()) Folder::Create(Path::Parent(archivePath));
    Archive archive(archivePath, ZIP_CREATE | ZIP_TRUNCATE);
    // The test and the cut use the same prefix. The comparison is textual, so the files must be
    // spelled with the root just as it is given here.
    const std::string prefix = Path::Join(root, "/");
    for (const std::string& file : files) {
        if (!file.starts_with(prefix)) throw IoError(Format("Cannot add \"{0}\": it is not in \"{1}\"", file, root));
        archive.Add(file.substr(prefix.size()), file);
    }
    archive.Commit();
}

std::vector<Entry> List(std::string_view archivePath) {
    return Archive(archivePath, ZIP_RDONLY).Entries();
}

bool Extract(std::string_view archivePath, std::string_view folder, const ExtractCallbacks& callbacks) {
    Archive archive(archivePath, ZIP_RDONLY);
    // Reads the details of all entries before the first is unpacked. An error here is thrown
    // outside the `try`, so `onFailure` does not hear of it.
    const std::vector<Entry> entries = archive.Entries();
    for (size_t index = 0; index < entries.size(); ++index) {
        try {
            if (!ExtractEntry(archive, index, entries[index], folder, callbacks)) return false;
        } catch (const Error& error) {
            if (!callbacks.onFailure) throw;
            // True goes on with the next entry. Files committed earlier stay in either case.
            if (!callbacks.onFailure(entries[index], error)) return false;
        }
    }
    return true;
}

}  // namespace engine::Zip
