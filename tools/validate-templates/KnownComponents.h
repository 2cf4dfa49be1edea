#pragma once
// Registers every component class that shipped templates may name, so the validator knows the
// same types as the game. A module that adds registered components adds its call here.

namespace validate_templates {

void registerKnownComponents();

}  // namespace validate_templates
