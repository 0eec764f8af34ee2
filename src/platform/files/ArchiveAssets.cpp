// Assets from one zip archive, as a phone's package holds them: the archive's top level is the
// assets folder (scenes/, shaders/ ...). Only plain file entries under safe relative names are
// assets; folders, links and names that would climb out (.., absolute, backslashes) are not.
#include <sys/stat.h>
#include <zip.h>
#include <algorithm>
#include <map>
#include <mutex>
#include "platform/files/AssetSource.h"
#include "platform/files/FileChecks.h"

namespace tarla {
namespace {
bool safeName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos ||
        name.find(':') != std::string::npos)
        return false;
    size_t start = 0;
    // Runs once more when start equals the size, so a trailing slash shows up as an empty last
    // part: for "a/" start becomes 2 and the name is refused. For "a" it also becomes 2, past the
    // size, and the loop ends.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        const std::string part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

class ArchiveAssets final : public AssetSource {
public:
    // Takes over the archive handle and indexes it once. Folders and links with a safe name go
    // into entries_ too, so that checked() can say why they are refused instead of reporting them
    // as not found.
    ArchiveAssets(zip_t* archive, std::string path) : archive_(archive), path_(std::move(path)) {
        const zip_int64_t n = zip_get_num_entries(archive_, 0);
        for (zip_int64_t i = 0; i < n; ++i) {
            const char* raw = zip_get_name(archive_, zip_uint64_t(i), 0);
            if (!raw) continue;
            std::string name(raw);
            // Lets ./scenes/a.json be found as scenes/a.json.
            if (name.rfind("./", 0) == 0) name.erase(0, 2);
            Entry e;
            e.index = zip_uint64_t(i);
            e.folder = !name.empty() && name.back() == '/';
            // The trailing slash must go before safeName(), which would refuse the name for it.
            if (e.folder) name.pop_back();
            zip_uint8_t system = 0;
            zip_uint32_t attributes = 0;
            if (zip_file_get_external_attributes(archive_, e.index, 0, &system, &attributes) == 0 &&
                system == ZIP_OPSYS_UNIX) {
                // Entries made on Unix keep the file mode in the high 16 bits. A mode of zero says
                // nothing about the kind, so such an entry counts as a plain file unless its name
                // ended in a slash.
                const mode_t mode = mode_t(attributes >> 16);
                if (S_ISDIR(mode)) e.folder = true;
                else if (mode != 0 && !S_ISREG(mode)) e.fault = files::kindFault(mode);
            }
            if (!safeName(name)) continue;
            // When two entries reduce to the same name, the later one replaces the earlier.
            entries_[name] = e;
        }
    }
    // zip_discard closes the handle without writing anything back to the archive.
    ~ArchiveAssets() override { zip_discard(archive_); }

    DataResult<std::vector<uint8_t>> read(const std::string& relative, size_t maxBytes) const override {
        // Held to the end, since the stat, the open, the read and the error text all use the one
        // handle.
        std::lock_guard lock(mutex_);
        const Entry* e = find(relative);
        if (Checked ok = checked(relative, e); !ok) return ok.error();
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(archive_, e->index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
            return DataError{relative, "", 0, "cannot read it in " + path_};
        // Checked before the buffer is allocated, as the size comes from the archive's own index.
        if (st.size > maxBytes) return DataError{relative, "", 0, "is larger than " + files::sizeText(maxBytes)};
        zip_file_t* file = zip_fopen_index(archive_, e->index, 0);
        if (!file) return DataError{relative, "", 0, std::string("cannot read it in ") + path_ + ": " + zip_strerror(archive_)};
        std::vector<uint8_t> out(size_t(st.size));
        const zip_int64_t got = out.empty() ? 0 : zip_fread(file, out.data(), out.size());
        zip_fclose(file);
        // Catches both a short read and the -1 of a failed one; an empty file passes with 0.
        if (got != zip_int64_t(out.size())) return DataError{relative, "", 0, "is damaged in " + path_};
        return out;
    }

    Checked check(const std::string& relative) const override {
        std::lock_guard lock(mutex_);
        return checked(relative, find(relative));
    }

    std::vector<std::string> list(const std::string& folder) const override {
        std::vector<std::string> out;
        // The slash keeps "scenes" from matching "scenes2/a.json"; an empty prefix matches every
        // name.
        const std::string prefix = folder.empty() ? "" : folder + "/";
        for (const auto& [name, e] : entries_)
            if (!e.folder && name.rfind(prefix, 0) == 0) out.push_back(name);
        return out;  // a map: already sorted
    }

private:
    struct Entry {
        zip_uint64_t index = 0;
        bool folder = false;
        std::string fault;  // why it is not a regular file
    };
    const Entry* find(const std::string& relative) const {
        auto it = entries_.find(relative);
        return it == entries_.end() ? nullptr : &it->second;
    }
    Checked checked(const std::string& relative, const Entry* e) const {
        if (!e) return DataError{relative, "", 0, "file not found"};
        if (e->folder) return DataError{relative, "", 0, "is a directory, not a file"};
        if (!e->fault.empty()) return DataError{relative, "", 0, e->fault};
        return {};
    }

    zip_t* archive_;
    std::string path_;
    std::map<std::string, Entry> entries_;
    // libzip reads through one handle; the audio and the render threads may ask at once.
    mutable std::mutex mutex_;
};
}  // namespace

std::unique_ptr<AssetSource> openAssetArchive(const std::string& path, std::string& error) {
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (!archive) {
        // A failed zip_open leaves only a code and no archive to ask, so a temporary zip_error_t
        // turns the code into text and is then released.
        zip_error_t e;
        zip_error_init_with_code(&e, code);
        error = std::string("not a readable asset archive: ") + zip_error_strerror(&e);
        zip_error_fini(&e);
        return nullptr;
    }
    return std::make_unique<ArchiveAssets>(archive, path);
}
}  // namespace tarla
