#pragma once
// The two one-shot gestures the press triggers share: a long press (a press held for a time) and
// a multi-click (enough accepted clicks within a window). Each fires once and then stays off
// until reset.

#include <deque>

#include "engine/ui/UiEvent.h"

namespace BaseFramework::UI {

// Frame steps of 1/30 s never add up to exactly a whole time (six make a hair over 0.2 s), and
// times read from a float clock are a rounding off; every press trigger compares with this slack.
inline constexpr float kGestureTimeSlack = 1e-4f;

struct LongPressGesture {
    float pressTriggerTime = 2.0f;
    engine::ui::UiEvent<> onLongPress;
    bool _isPressFinish = false;

    // Called every frame with the trigger's press state.
    void Tick(bool isPress, float pointDownTime, float now);
};

struct MultClickGesture {
    int _needClickCount = 3;
    int _maxClickDeltaTime = 2;
    engine::ui::UiEvent<> onMultClick;
    std::deque<float> _clickTimeQueue;
    bool _isClickFinish = false;

    // Called for each click the trigger accepted.
    void Count(float now);
    void Reset();
};

}  // namespace BaseFramework::UI
