#pragma once
// The composition root: which class answers for which service, and how long it lives.

namespace vardell {

class TContainer;

// Registers every service, entity, model and program-wide object of the program on AContainer and
// builds it. Called once, before anything is resolved.
void RegisterServices(TContainer& AContainer);

} // namespace vardell
