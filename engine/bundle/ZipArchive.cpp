/*
 * Packs named byte arrays into a zip and unpacks them again, all in memory through libzip. Both
 * directions refuse entry names that are not plain relative paths. Reading takes the entries one
 * at a time: name and declared size are checked before memory is allocated, then the content is
 * read and verified. Input buffers are lent to libzip, not copied, so they must outlive the
 * archive handle. A false or empty result comes with error set.
 */
#include "engine/bundle/ZipArchive.h"

#include <zip.h>
#include <zlib.h>

#include <memory>

namespace engine {
namespace {

std::string zipErrorText(zip_error_t* e) {
    return zip_error_strerror(e);
}

}  // namespace

bool isSafeEntryName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos ||
        name.find('\0') != std::string::npos)
        return false;
    size_t start = 0;
    // Runs up to and including the size to catch a trailing slash: for "a/" start becomes 2, equal
    // to the size, and the empty last part is rejected.
    while (start <= name.size()) {
        size_t slash = name.find('/', start);
        std::string part = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return true;
}

std::vector<std::uint8_t> writeZip(const ZipEntries& entries, std::string& error) {
    zip_error_t zerr;
    zip_error_init(&zerr);
    zip_source_t* sink = zip_source_buffer_create(nullptr, 0, 0, &zerr);
    if (!sink) {
        error = zipErrorText(&zerr);
        zip_error_fini(&zerr);
        return {};
    }
    // The archive takes over one reference to the sink and drops it on close or discard; this
    // extra one keeps the buffer alive so the finished bytes can be read.
    zip_source_keep(sink);
    zip_t* archive = zip_open_from_source(sink, ZIP_TRUNCATE, &zerr);
    if (!archive) {
        error = zipErrorText(&zerr);
        zip_source_free(sink);
        zip_error_fini(&zerr);
        return {};
    }
    for (auto& [name, data] : entries) {
        if (!isSafeEntryName(name)) {
            error = "unsafe entry name '" + name + "'";
            zip_discard(archive);
            zip_source_free(sink);
            return {};
        }
        // libzip copies nothing here; the data lives in `entries` until zip_close.
        zip_source_t* src = zip_source_buffer(archive, data.data(), data.size(), 0);
        if (!src || zip_file_add(archive, name.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            error = zip_strerror(archive);
            // A source that was not added still belongs to this function; once added, the archive
            // frees it.
            if (src) zip_source_free(src);
            zip_discard(archive);
            zip_source_free(sink);
            return {};
        }
    }
    if (zip_close(archive) < 0) {
        error = zip_strerror(archive);
        // A failed close leaves the archive open, so it still has to be discarded.
        zip_discard(archive);
        zip_source_free(sink);
        return {};
    }
    std::vector<std::uint8_t> out;
    if (zip_source_open(sink) == 0) {
        zip_source_seek(sink, 0, SEEK_END);
        zip_int64_t size = zip_source_tell(sink);
        zip_source_seek(sink, 0, SEEK_SET);
        if (size > 0) {
            out.resize(static_cast<size_t>(size));
            zip_source_read(sink, out.data(), static_cast<zip_uint64_t>(size));
        }
        zip_source_close(sink);
    }
    zip_source_free(sink);
    zip_error_fini(&zerr);
    if (out.empty()) error = "the archive came out empty";
    return out;
}

bool readZip(const std::vector<std::uint8_t>& bytes, ZipEntries& out, std::string& error,
             const ZipLimits& limits) {
    out.clear();
    zip_error_t zerr;
    zip_error_init(&zerr);
    zip_source_t* src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &zerr);
    if (!src) {
        error = zipErrorText(&zerr);
        zip_error_fini(&zerr);
        return false;
    }
    zip_t* archive = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &zerr);
    if (!archive) {
        error = "not a zip archive (" + zipErrorText(&zerr) + ")";
        zip_source_free(src);
        zip_error_fini(&zerr);
        return false;
    }
    std::unique_ptr<zip_t, void (*)(zip_t*)> guard(archive, [](zip_t* a) { zip_discard(a); });
    zip_int64_t count = zip_get_num_entries(archive, 0);
    if (count < 0 || static_cast<std::uint64_t>(count) > limits.maxEntries) {
        error = "too many entries";
        return false;
    }
    std::uint64_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &st) != 0 ||
            !(st.valid & ZIP_STAT_NAME) || !(st.valid & ZIP_STAT_SIZE)) {
            error = "unreadable entry";
            return false;
        }
        std::string name = st.name;
        // Must precede the name check, which rejects the empty part after a trailing slash.
        if (!name.empty() && name.back() == '/') continue;  // a folder
        if (!isSafeEntryName(name)) {
            error = "unsafe entry name '" + name + "'";
            return false;
        }
        // With the default limits, four entries of 256 MiB fill the 1 GiB total exactly and one
        // more byte is refused. The per-entry test comes first, which bounds st.size before it is
        // added.
        if (st.size > limits.maxEntryBytes || total + st.size > limits.maxTotalBytes) {
            error = "entry '" + name + "' is too large";
            return false;
        }
        total += st.size;
        zip_file_t* f = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        if (!f) {
            error = "cannot open entry '" + name + "': " + zip_strerror(archive);
            return false;
        }
        std::vector<std::uint8_t> data(static_cast<size_t>(st.size));
        zip_int64_t got = data.empty() ? 0 : zip_fread(f, data.data(), data.size());
        // libzip checks an entry's CRC only when it is read to its end, so read on: the end must
        // come exactly at the declared size, and the CRC must hold.
        std::uint8_t past = 0;
        // more is 0 at a proper end, 1 when the entry runs on, and negative on an error such as a
        // bad CRC. An entry that ends early also gives 0 and is caught by comparing got with the
        // declared size.
        zip_int64_t more = got < 0 ? -1 : zip_fread(f, &past, 1);
        // Copied before zip_fclose, which frees f and its error text.
        std::string why = more < 0 ? zip_file_strerror(f) : std::string();
        zip_fclose(f);
        if (got < 0 || static_cast<std::uint64_t>(got) != st.size || more != 0) {
            error = "entry '" + name + "' is damaged" +
                    (more > 0      ? " (longer than its declared size)"
                     : why.empty() ? ""
                                   : " (" + why + ")");
            return false;
        }
        // For an empty entry the result is 0, the CRC-32 of no bytes. The cast to uInt fits, as
        // entries are at most 256 MiB by default.
        if ((st.valid & ZIP_STAT_CRC) && crc32(0L, data.data(), static_cast<uInt>(data.size())) != st.crc) {
            error = "entry '" + name + "' is damaged (CRC mismatch)";
            return false;
        }
        // emplace keeps the first of two entries with the same name. After a later failure the
        // entries stored so far stay in out, so callers must drop it when the result is false.
        out.emplace(std::move(name), std::move(data));
    }
    return true;
}

}  // namespace engine
