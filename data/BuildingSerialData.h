#pragma once
// The stored state of one building, kept in the preference store under "PVID_{level}_{row}" as
// the Base64 text of its MS-NRBF stream. Members in this order; unlike the player records it has
// no prefsKey (its key comes from sceneID and index).

#include <cstdint>
#include <string>
#include <string_view>

#include "bignum/BigInt.h"
#include "data/BigIntSchema.h"
#include "data/QuaternionSerializer.h"
#include "data/Vector3Serializer.h"

struct BuildingSerialData {
    static constexpr std::string_view kNrbfClassName = "BuildingSerialData";

    int32_t sceneID = 0;
    int32_t index = 0;
    BigInt HP;
    Vector3Serializer pos;
    QuaternionSerializer rotation;
    float prefabIdx = 0;
    int32_t mineralEnum = 0;
    int32_t buildingEnum = 0;
    int32_t eliminatedCount = 0;
    int32_t gemType = 0;

    template <class M>
    void Describe(M& m) {
        m("sceneID", sceneID)("index", index)("HP", HP)("pos", pos)("rotation", rotation);
        m("prefabIdx", prefabIdx)("mineralEnum", mineralEnum)("buildingEnum", buildingEnum);
        m("eliminatedCount", eliminatedCount)("gemType", gemType);
    }

    // "PVID_{sceneID}_{index}".
    static std::string KeyOf(int sceneID, int index);
    std::string Key() const { return KeyOf(sceneID, index); }
    // Writes the record under its key; the store's writer thread does the disk work.
    void Save() const;
};
