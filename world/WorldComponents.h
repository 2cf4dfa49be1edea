#pragma once
// Registers the world's component classes (levels, buildings, bombs, the character, travel) for
// templates; each class's fields are described next to the class.

void registerWorldComponents();
