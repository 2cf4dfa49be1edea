/*
 * Lookup is a linear scan comparing each kept declaration with the start of the unread bytes. Once
 * the cache is full, new entries overwrite the oldest in turn.
 */
#include "framework/serialize/NrbfClassCache.h"

#include <cstring>

namespace BaseFramework {

NrbfClassCache& NrbfClassCache::ForThisThread() {
    thread_local NrbfClassCache cache;
    return cache;
}

// The pointer refers into the vector, so it must not be used after the next Keep, which may
// reallocate or overwrite.
const NrbfClassCache::Entry* NrbfClassCache::Find(std::span<const uint8_t> rest, bool typed,
                                                  bool hasLibrary) const {
    for (const Entry& e : entries_) {
        if (e.typed != typed || e.hasLibrary != hasLibrary || e.bytes.size() > rest.size()) continue;
        if (std::memcmp(e.bytes.data(), rest.data(), e.bytes.size()) == 0) return &e;
    }
    return nullptr;
}

void NrbfClassCache::Keep(Entry entry) {
    if (entry.bytes.size() > kMaxBytes) return;
    if (entries_.size() < kMaxEntries) {
        entries_.push_back(std::move(entry));
        return;
    }
    entries_[nextEvicted_] = std::move(entry);
    nextEvicted_ = (nextEvicted_ + 1) % kMaxEntries;
}

}  // namespace BaseFramework
