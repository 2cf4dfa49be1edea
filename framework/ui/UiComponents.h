#pragma once
// Registers the interface framework's components with the template registry, so templates can
// carry them. The app, the tools and the tests call it once at start-up; later calls do nothing.

namespace BaseFramework::UI {

void RegisterUiComponents();

}  // namespace BaseFramework::UI
