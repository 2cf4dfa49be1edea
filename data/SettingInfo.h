#pragma once
// The player's switches for music, sounds and vibration, all on by default. Reading or writing a
// switch only changes the field: no event, no save (the next PlayerData::SaveAll stores it).

#include <string_view>

#include "data/PlayerDataInfo.h"

class SettingInfo : public PlayerDataInfo<SettingInfo> {
  public:
    static constexpr std::string_view kNrbfClassName = "SettingInfo";

    bool _isMusicOn = true;
    bool _isSoundOn = true;
    bool _isVibratorOn = true;

    bool isMusicOn() const { return _isMusicOn; }
    void isMusicOn(bool on) { _isMusicOn = on; }
    bool isSoundOn() const { return _isSoundOn; }
    void isSoundOn(bool on) { _isSoundOn = on; }
    bool isVibratorOn() const { return _isVibratorOn; }
    void isVibratorOn(bool on) { _isVibratorOn = on; }

    template <class M>
    void Describe(M& m) {
        m("_isMusicOn", _isMusicOn)("_isSoundOn", _isSoundOn)("_isVibratorOn", _isVibratorOn);
        DescribeBase(m);
    }
};
