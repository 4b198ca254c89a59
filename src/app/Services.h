#pragma once
// The composition root: which class answers for which service, and how long it lives.

namespace vardell {

class TContainer;
class TFormFactory;

// Registers every service, entity, model and program-wide object of the program on AContainer,
// without building it (a test may replace a registration before it builds).
void RegisterServiceTypes(TContainer& AContainer);
// RegisterServiceTypes, then builds AContainer. Called once, before anything is resolved.
void RegisterServices(TContainer& AContainer);
// Registers the program's pages and dialogs on AFactory under their navigation codes, each made
// with its services from AContainer (which must outlive the factory). The factory that
// RegisterServiceTypes registers has them.
void RegisterFormMakers(TFormFactory& AFactory, TContainer& AContainer);

} // namespace vardell
