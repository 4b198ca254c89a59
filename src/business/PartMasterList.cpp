/*
 * Keeps the catalogue parts and finishes in two owning vectors and gives out one shared instance
 * of each list. Look-ups by Id walk a vector from the front, and Add does not check for
 * duplicates, so the first of several equal Ids wins. Raw pointers lend the list's own objects and
 * dangle after Clear, while ClonePart and GetPartFinish build new ones. The getters need the list
 * interfaces registered in their container before the first call.
 */
#include "business/PartMasterList.h"

#include "core/Container.h"

#include <utility>

namespace vardell {

// ---------------------------------------------------------------------------------------
// TPartMasterList
// ---------------------------------------------------------------------------------------

TPartMasterList::~TPartMasterList() = default;

TPart* TPartMasterList::Item(int APosition) const {
    // A negative position turns into a huge size_t in the cast, so at() raises for it just as for
    // one past the end.
    return FParts.at(static_cast<size_t>(APosition)).get();
}

TPart* TPartMasterList::Add(std::unique_ptr<TPart> APart, TPartFinishIdList AFinishes) {
    if (!APart) {
        RaiseNilListItem();
    }
    // An empty list leaves the part's own Finishes alone, so passing one does not clear them.
    if (!AFinishes.Empty()) {
        APart->Finishes() = std::move(AFinishes);
    }
    // Growing the vector moves only the unique_ptrs; each part keeps its address, so pointers
    // returned earlier stay valid.
    FParts.push_back(std::move(APart));
    return FParts.back().get();
}

void TPartMasterList::Clear() {
    FParts.clear();
}

TPartList TPartMasterList::Where(const TPartPredicate& APredicate) const {
    TPartList result;
    for (const auto& part : FParts) {
        if (APredicate(*part)) {
            result.push_back(part.get());
        }
    }
    return result;
}

std::unique_ptr<TPart> TPartMasterList::ClonePart(int AId) const {
    const TPart* master = ItemById(AId);
    if (master == nullptr) {
        return nullptr;
    }
    auto clone = std::make_unique<TPart>(nullptr);
    // The copy goes through the text form, so it carries only what ToString writes and FromString
    // reads back.
    clone->FromString(master->ToString());
    return clone;
}

std::unique_ptr<TPart> TPartMasterList::ClonePart(std::optional<int> AId) const {
    if (!AId) {
        return nullptr;
    }
    return ClonePart(*AId);
}

bool TPartMasterList::ContainsId(int AId) const {
    return ItemById(AId) != nullptr;
}

TPart* TPartMasterList::ItemById(int AId) const {
    for (const auto& part : FParts) {
        if (part->Id() == AId) {
            return part.get();
        }
    }
    return nullptr;
}

const TPartFinishIdList* TPartMasterList::FinishesById(int AId) const {
    const TPart* part = ItemById(AId);
    return part == nullptr ? nullptr : &part->Finishes();
}

std::optional<std::vector<int>> TPartMasterList::PartFinishIds(int APartId) const {
    const TPartFinishIdList* finishes = FinishesById(APartId);
    if (finishes == nullptr) {
        return std::nullopt;
    }
    // Copies the Ids, duplicates included. A known part without finishes gives an empty vector,
    // which callers can tell from the nullopt of an unknown part.
    return finishes->Ids();
}

// ---------------------------------------------------------------------------------------
// TPartCatalogueFinishMasterList
// ---------------------------------------------------------------------------------------

TPartCatalogueFinishMasterList::~TPartCatalogueFinishMasterList() = default;

TPartCatalogueFinish* TPartCatalogueFinishMasterList::Item(int APosition) const {
    return FFinishes.at(static_cast<size_t>(APosition)).get();
}

TPartCatalogueFinish* TPartCatalogueFinishMasterList::Add(std::unique_ptr<TPartCatalogueFinish> AFinish) {
    if (!AFinish) {
        RaiseNilListItem();
    }
    FFinishes.push_back(std::move(AFinish));
    return FFinishes.back().get();
}

void TPartCatalogueFinishMasterList::Clear() {
    FFinishes.clear();
}

TPartCatalogueFinishList
TPartCatalogueFinishMasterList::Where(const TPartCatalogueFinishPredicate& APredicate) const {
    TPartCatalogueFinishList result;
    for (const auto& finish : FFinishes) {
        if (APredicate(*finish)) {
            result.push_back(finish.get());
        }
    }
    return result;
}

std::unique_ptr<TPartFinish> TPartCatalogueFinishMasterList::GetPartFinish(int APartCatalogueFinishId) const {
    for (const auto& finish : FFinishes) {
        if (finish->Id() == APartCatalogueFinishId) {
            auto result = std::make_unique<TPartFinish>();
            result->SetId(finish->Id());
            result->SetFinishCode(finish->FinishCode());
            result->SetDescription(finish->Description());
            result->SetSeperator(finish->Seperator());
            return result;
        }
    }
    return nullptr;
}

TPartCatalogueFinishList TPartCatalogueFinishMasterList::GetDistinctPartCatalogueFinishMasterList(
    const std::vector<const TPartFinishIdList*>& APartFinishes) const {
    TPartCatalogueFinishList result;
    // Parts drive the outer loop and the master list the inner one. With master Ids 3, 5, 7 and
    // part lists {5} and {7, 3, 5}, the first part adds 5; the second adds 3, skips 5 as already
    // listed and adds 7, giving 5, 3, 7.
    for (const TPartFinishIdList* partFinishes : APartFinishes) {
        if (partFinishes == nullptr) {
            continue;
        }
        const TPartCatalogueFinishPredicate inPart = TPartCatalogueFinishPredicates::InList(*partFinishes);
        for (const auto& finish : FFinishes) {
            if (!inPart(*finish)) {
                continue;
            }
            // Compared by Id and not by pointer, so a second master entry with the same Id is left
            // out too.
            const TPartCatalogueFinishPredicate sameId =
                TPartCatalogueFinishPredicates::IdEquals(finish->Id());
            bool listed = false;
            for (const TPartCatalogueFinish* added : result) {
                if (sameId(*added)) {
                    listed = true;
                    break;
                }
            }
            if (!listed) {
                result.push_back(finish.get());
            }
        }
    }
    return result;
}

std::vector<const IAlertFinish*>
TPartCatalogueFinishMasterList::FinishesWithIds(const std::vector<int>& AFinishIds) const {
    // The predicate gets its own shared copy of the Ids. Where walks the master list, so an Id
    // repeated in AFinishIds does not repeat its finish, and an unknown Id adds nothing.
    const TPartCatalogueFinishPredicate inList =
        TPartCatalogueFinishPredicates::InList(std::make_shared<const std::vector<int>>(AFinishIds));
    std::vector<const IAlertFinish*> result;
    for (const TPartCatalogueFinish* finish : Where(inList)) {
        result.push_back(finish);
    }
    return result;
}

// ---------------------------------------------------------------------------------------
// The program-wide lists
// ---------------------------------------------------------------------------------------

namespace {

struct TMasterListState {
    TContainer* Container = nullptr; // set by tests; nullptr means the program-wide container
    std::shared_ptr<IPartMasterList> PartMasterList;
    std::shared_ptr<IPartCatalogueFinishMasterList> FinishMasterList;
};

// Built on the first call, so it is ready even when static initialisation elsewhere asks for a
// list.
TMasterListState& State() {
    static TMasterListState state;
    return state;
}

TContainer& Source() {
    return State().Container != nullptr ? *State().Container : GlobalContainer();
}

template <class I, class T>
std::shared_ptr<I> ViewOf(TContainer& AContainer) {
    // A dynamic cast is needed to cross between two interfaces that meet only in the implementing
    // class; the result shares ownership with the resolved list.
    return std::dynamic_pointer_cast<I>(AContainer.Resolve<T>());
}

} // namespace

std::shared_ptr<IPartMasterList> GetPartMasterList() {
    // Once kept, the reference hides later registrations in the container until
    // ResetPartMasterLists.
    if (!State().PartMasterList) {
        State().PartMasterList = Source().Resolve<IPartMasterList>();
    }
    return State().PartMasterList;
}

std::shared_ptr<IPartCatalogueFinishMasterList> GetPartCatalogueFinishMasterList() {
    if (!State().FinishMasterList) {
        State().FinishMasterList = Source().Resolve<IPartCatalogueFinishMasterList>();
    }
    return State().FinishMasterList;
}

// The view factories capture the container by reference and resolve the list when they run, not
// here, so the container must stay at its address while they can be called.
void RegisterPartMasterLists(TContainer& AContainer) {
    AContainer.Register<IPartMasterList, TPartMasterList>(TLifetime::Singleton);
    AContainer.Register<IPartCatalogueFinishMasterList, TPartCatalogueFinishMasterList>(TLifetime::Singleton);
    // The views answer nothing (and the container raises) when a list registered later in
    // place of these does not implement them.
    AContainer.Register<IAlertPartMasterList>(std::function<std::shared_ptr<IAlertPartMasterList>()>(
        [&AContainer] { return ViewOf<IAlertPartMasterList, IPartMasterList>(AContainer); }));
    AContainer.Register<IAlertFinishMasterList>(
        std::function<std::shared_ptr<IAlertFinishMasterList>()>([&AContainer] {
            return ViewOf<IAlertFinishMasterList, IPartCatalogueFinishMasterList>(AContainer);
        }));
}

void ResetPartMasterLists(TContainer* AContainer) {
    // Replacing the whole state drops both references and switches the source in one step; a list
    // still held through a caller's shared_ptr stays alive.
    State() = TMasterListState{AContainer, nullptr, nullptr};
}

} // namespace vardell
