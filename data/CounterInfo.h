#pragma once
// The player's progress: where the character is (0 the hall, N level N) and was last seen in each
// area, the bomb level with its attack, and the tutorial step (0 new ... 6 finished).
//
// Save() first takes the character's position, when there is a character, into the slot of the
// area it stands in; the world installs the lookup (positionProvider) when it makes the character.

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include <glm/vec3.hpp>

#include "bignum/BigInt.h"
#include "data/BigIntSchema.h"
#include "data/PlayerDataInfo.h"
#include "data/Vector3Serializer.h"

class CounterInfo : public PlayerDataInfo<CounterInfo> {
  public:
    static constexpr std::string_view kNrbfClassName = "CounterInfo";

    int32_t locationSceneLv = 1;
    int32_t unLockedSceneLv = 1;
    Vector3Serializer playerPos_map{true};
    Vector3Serializer playerPos_hall{true};
    BigInt atk;
    int32_t atkLv = 0;
    int32_t guideStep = 0;

    // The character's position, or none when no character exists.
    static std::function<std::optional<glm::vec3>()>& positionProvider();

    void Save();
    // A new record's attack is the first bomb level's.
    void FillDefaults();

    template <class M>
    void Describe(M& m) {
        m("locationSceneLv", locationSceneLv)("unLockedSceneLv", unLockedSceneLv)("playerPos_map",
                                                                                  playerPos_map);
        m("playerPos_hall", playerPos_hall)("atk", atk)("atkLv", atkLv)("guideStep", guideStep);
        DescribeBase(m);
    }
};
