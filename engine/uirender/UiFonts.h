#pragma once
// The faces interface texts can ask for by name (a Text's font): a regular and a bold face per
// name. The empty name, and a name nobody registered, give the renderer's default faces (DejaVu
// Sans); an unknown name is reported once, so a typo in a template shows in the log.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Font.h"

namespace engine {

class UiFonts {
  public:
    struct Faces {
        std::shared_ptr<Font> regular;  // null: the default face
        std::shared_ptr<Font> bold;     // null: the default bold face
    };

    // A null bold face makes the regular one serve for bold too.
    static void registerFont(std::string name, std::shared_ptr<Font> regular,
                             std::shared_ptr<Font> bold = {});
    static Faces find(std::string_view name);
    // Forgets every registered name (and which unknown names were reported).
    static void clear();
    // Changes with every registration and clear, so a kept drawing knows its names may now give
    // other faces.
    static std::uint64_t version();
};

}  // namespace engine
