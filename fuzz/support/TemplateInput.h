#pragma once
// One fuzz input as a template: mounted as "Fuzz/T.prefab.json" of an archive, validated (which
// builds the tree and throws it away), then everything but the registered components forgotten.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/bundle/ZipArchive.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/template/Templates.h"

inline void fuzzTemplateBytes(const std::uint8_t* data, std::size_t size) {
    std::string error;
    std::vector<std::uint8_t> zip =
        engine::writeZip({{"Fuzz/T.prefab.json", std::vector<std::uint8_t>(data, data + size)}}, error);
    if (zip.empty() || !engine::Resources::mountArchive("fuzz", std::move(zip))) return;
    engine::Templates::validate("Fuzz/T");
    engine::Templates::reset();
    engine::Resources::unmountArchive("fuzz");
    engine::Engine::reset();
}
