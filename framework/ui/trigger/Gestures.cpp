#include "framework/ui/trigger/Gestures.h"

namespace BaseFramework::UI {

namespace {
// Frame steps of 1/30 s never add up to exactly two seconds, and times read from a float clock
// are a rounding off; every gesture compares with this much slack.
constexpr float kTimeSlack = 1e-4f;
}  // namespace

void LongPressGesture::Tick(bool isPress, float pointDownTime, float now) {
    if (_isPressFinish || !isPress || now - pointDownTime < pressTriggerTime - kTimeSlack) return;
    _isPressFinish = true;
    onLongPress.invoke();
}

void MultClickGesture::Count(float now) {
    if (_isClickFinish) return;
    _clickTimeQueue.push_back(now);
    while (!_clickTimeQueue.empty() &&
           now - _clickTimeQueue.front() > static_cast<float>(_maxClickDeltaTime) + kTimeSlack)
        _clickTimeQueue.pop_front();
    if (static_cast<int>(_clickTimeQueue.size()) < _needClickCount) return;
    _isClickFinish = true;
    onMultClick.invoke();
}

void MultClickGesture::Reset() {
    _isClickFinish = false;
    _clickTimeQueue.clear();
}

}  // namespace BaseFramework::UI
