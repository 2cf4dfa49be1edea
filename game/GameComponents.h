#pragma once
// The one call that registers every component class a template may name: the engine's, the
// framework's and the game's. The app, the template checker and the tests all use it, so a class
// registered here is known everywhere at once. Each class's fields are described next to the
// class (its module's registration function); this file only lists the modules.

void registerGameComponents();
