#pragma once
// Registers the screens' component classes (dialogs, the tutorial's pieces) for templates; each
// class's fields are described next to the class.

void registerScreenComponents();
