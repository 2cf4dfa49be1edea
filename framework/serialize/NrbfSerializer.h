#pragma once
// Whole streams from and to C++ values: NrbfSerialize writes a record (or a list or dictionary)
// as the root of a complete stream; NrbfDeserialize reads a stream and maps its root onto T.
// Member kinds and the record description are explained in NrbfField.h and NrbfSchema.h.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "framework/serialize/NrbfMembers.h"
#include "framework/serialize/NrbfReader.h"

namespace BaseFramework {

template <class T>
std::vector<uint8_t> NrbfSerialize(const T& root, std::string_view libraryName = kNrbfLibraryName) {
    static_assert(NrbfRecord<T> || NrbfField<T>::isReference, "the root of a stream must be an object");
    NrbfStreamWriter out(libraryName);
    out.Header(1);
    NrbfField<T>::WriteObject(out, root, out.NextId());
    out.WriteDeferred();
    out.End();
    return out.Take();
}

// Maps a document's root onto T; an object of another class is an error. What is copied out is
// bounded by `copyBudget`, by default in proportion to the stream (NrbfExpansionBudget).
template <class T>
T NrbfFromDocument(const NrbfDocument& document, std::optional<size_t> copyBudget = std::nullopt) {
    NrbfReadContext context(
        copyBudget.value_or(NrbfExpansionBudget(document.streamBytes(), NrbfReadContext::kDefaultBudget)));
    T value{};
    NrbfValue root = NrbfLink{document.rootId(), &document.root()};
    try {
        NrbfField<T>::Read(root, value, context);
    } catch (const SerializationError& e) {
        std::string message = e.what();
        if (!message.starts_with("NRBF: ")) message = "NRBF: " + message;
        throw SerializationError(message);
    }
    return value;
}

// None for an empty input (nothing was stored); throws SerializationError for a bad stream.
template <class T>
std::optional<T> NrbfDeserialize(std::span<const uint8_t> bytes, const NrbfLimits& limits = {}) {
    if (bytes.empty()) return std::nullopt;
    NrbfDocument document = NrbfReader::Read(bytes, limits);
    return NrbfFromDocument<T>(document);
}

}  // namespace BaseFramework
