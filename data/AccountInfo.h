#pragma once
// The player's account: a nickname made when the record is first created and stored only then.

#include <string>
#include <string_view>

#include "data/PlayerDataInfo.h"

class AccountInfo : public PlayerDataInfo<AccountInfo> {
  public:
    static constexpr std::string_view kNrbfClassName = "AccountInfo";

    BaseFramework::NrbfText nickname;

    // The first 8 bytes of a new random Guid (in .NET's byte order) read as a little-endian
    // signed 64-bit number, in decimal: always a positive 19-digit number for a version-4 Guid.
    static std::string GenNickname();
    void FillDefaults() { nickname = GenNickname(); }

    template <class M>
    void Describe(M& m) {
        m("nickname", nickname);
        DescribeBase(m);
    }
};
