#pragma once
// The composition root: which class answers for which service, and how long it lives.

namespace vardell {

class TContainer;

// Registers every service, entity, model and program-wide object of the program on AContainer,
// without building it (a test may replace a registration before it builds).
void RegisterServiceTypes(TContainer& AContainer);
// RegisterServiceTypes, then builds AContainer. Called once, before anything is resolved.
void RegisterServices(TContainer& AContainer);

} // namespace vardell
