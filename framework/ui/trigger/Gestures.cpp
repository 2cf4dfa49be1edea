/*
 * Decides from times passed in by the caller when each gesture fires.
 */
#include "framework/ui/trigger/Gestures.h"

namespace BaseFramework::UI {

void LongPressGesture::Tick(bool isPress, float pointDownTime, float now) {
    if (_isPressFinish || !isPress || now - pointDownTime < pressTriggerTime - kGestureTimeSlack) return;
    // Set before the listeners run, so a reset made by one of them stays in force.
    _isPressFinish = true;
    onLongPress.invoke();
}

void MultClickGesture::Count(float now) {
    if (_isClickFinish) return;
    _clickTimeQueue.push_back(now);
    // With a window of 2, clicks at 0, 1.5 and 2.5 leave two in the queue.
    while (!_clickTimeQueue.empty() &&
           now - _clickTimeQueue.front() > static_cast<float>(_maxClickDeltaTime) + kGestureTimeSlack)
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
