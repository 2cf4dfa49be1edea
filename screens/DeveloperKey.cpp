#include "screens/DeveloperKey.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "screens/GMDialog.h"

DeveloperKey* DeveloperKey::Create(bool openAtStart) {
    engine::SceneObject* holder = engine::SceneObject::create("DeveloperKey");
    engine::dontDestroyOnLoad(holder);
    auto* key = holder->addComponent<DeveloperKey>();
    key->openAtStart = openAtStart;
    return key;
}

void DeveloperKey::Start() {
    if (openAtStart) GMDialog::Toggle();
}

void DeveloperKey::Update() {
    if (engine::Input::getKeyDown(engine::KeyCode::F1)) GMDialog::Toggle();
}
