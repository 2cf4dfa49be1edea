#pragma once
// Fills the text label on its object with the text of its key when the object is created, and
// lets a content-size fitter on the same object fit the new text at once (width, then height).
// Templates give the key: {"type": "LanguageHelper", "key": 33}; Register() makes the type known
// to the template loader.

#include "engine/core/Component.h"

class LanguageHelper : public engine::ComponentBase<LanguageHelper> {
  public:
    int key = 0;

    static void Register();

  protected:
    void Awake() override;
};
