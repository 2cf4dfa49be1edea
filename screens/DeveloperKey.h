#pragma once
// Opens and closes the developer panel with F1, on a persistent object of its own.

#include "engine/template/TemplateComponent.h"

class DeveloperKey : public engine::ComponentBase<DeveloperKey> {
  public:
    bool openAtStart = false;

    static DeveloperKey* Create(bool openAtStart);

  protected:
    void Start() override;
    void Update() override;
};
