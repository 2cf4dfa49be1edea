#pragma once
// The developer keys, on a persistent object of their own: F1 opens and closes the developer
// panel; F2 adds gold and minerals, F3 opens the sales center, F4 the equip center, and F5 puts
// the tutorial at the back-button step (the mask), so play-tests and screenshots reach any
// screen from a script of key presses.

#include "engine/template/TemplateComponent.h"

class DeveloperKey : public engine::ComponentBase<DeveloperKey> {
  public:
    bool openAtStart = false;

    static DeveloperKey* Create(bool openAtStart);

  protected:
    void Start() override;
    void Update() override;
};
