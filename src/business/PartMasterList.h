#pragma once
// The two program-wide catalogue lists held in memory: the part master list (every active
// catalogue part of the account, as parts without a design) and the part catalogue finish
// master list (every finish of every catalogue). The data store fills them when the account's
// catalogue tables are loaded; design code, pickers and reports reach them through
// GetPartMasterList and GetPartCatalogueFinishMasterList.
//
// Objects the lists hand out by pointer belong to the lists and must not be kept across a
// reload; clones and the finishes of GetPartFinish belong to the caller.
//
// Main thread only: the lists and the kept references are not locked.

#include "business/AlertsIntf.h"
#include "business/Part.h"
#include "business/PartFinish.h"
#include "business/PartPredicates.h"

#include <memory>
#include <optional>
#include <vector>

namespace vardell {

class TContainer;

using TPartCatalogueFinishList = std::vector<TPartCatalogueFinish*>;

// The part master list. It owns its parts; a catalogue part's finish Ids are the part's own
// Finishes.
class IPartMasterList {
public:
    virtual ~IPartMasterList() = default;

    virtual int Count() const = 0;
    // The part at the 0-based list position; std::out_of_range outside the list.
    virtual TPart* Item(int APosition) const = 0;
    // Appends the part, taking ownership; non-empty AFinishes (the Ids of the finishes it is
    // offered in) replace the part's Finishes. nullptr raises EkwDeveloperException.
    virtual TPart* Add(std::unique_ptr<TPart> APart, TPartFinishIdList AFinishes = {}) = 0;
    // Frees every part.
    virtual void Clear() = 0;
    // The list's parts that APredicate accepts, in list order (the list keeps them).
    virtual TPartList Where(const TPartPredicate& APredicate) const = 0;

    // A new part without design read from the text form of the part ItemById(AId); nullptr
    // when there is none. The caller owns it.
    virtual std::unique_ptr<TPart> ClonePart(int AId) const = 0;
    // nullptr when AId has no value, else ClonePart of the value.
    virtual std::unique_ptr<TPart> ClonePart(std::optional<int> AId) const = 0;
    virtual bool ContainsId(int AId) const = 0;
    // The first part whose Id is AId (the list's own, not a copy); nullptr when none.
    virtual TPart* ItemById(int AId) const = 0;
    // The Finishes of the part ItemById(AId); nullptr when there is no such part.
    virtual const TPartFinishIdList* FinishesById(int AId) const = 0;
};

// The part catalogue finish master list. It owns its finishes.
class IPartCatalogueFinishMasterList {
public:
    virtual ~IPartCatalogueFinishMasterList() = default;

    virtual int Count() const = 0;
    // The finish at the 0-based list position; std::out_of_range outside the list.
    virtual TPartCatalogueFinish* Item(int APosition) const = 0;
    // Appends the finish, taking ownership. nullptr raises EkwDeveloperException.
    virtual TPartCatalogueFinish* Add(std::unique_ptr<TPartCatalogueFinish> AFinish) = 0;
    // Frees every finish.
    virtual void Clear() = 0;
    // The list's finishes that APredicate accepts, in list order (the list keeps them).
    virtual TPartCatalogueFinishList Where(const TPartCatalogueFinishPredicate& APredicate) const = 0;

    // A new finish with the Id, code, description and separator of the first finish whose Id
    // is APartCatalogueFinishId; nullptr when none. The caller owns it.
    virtual std::unique_ptr<TPartFinish> GetPartFinish(int APartCatalogueFinishId) const = 0;
    // The finishes offered for a set of parts, given by the parts' finish-Id lists in the
    // parts' order: for each list, the list's finishes (in master-list order) whose Id is in
    // it, each finish Id taken once. The finishes stay the master list's. Null entries are
    // skipped.
    virtual TPartCatalogueFinishList GetDistinctPartCatalogueFinishMasterList(
        const std::vector<const TPartFinishIdList*>& APartFinishes) const = 0;
};

class TPartMasterList : public IPartMasterList, public IAlertPartMasterList {
public:
    TPartMasterList() = default;
    TPartMasterList(const TPartMasterList&) = delete;
    TPartMasterList& operator=(const TPartMasterList&) = delete;
    ~TPartMasterList() override;

    int Count() const override { return static_cast<int>(FParts.size()); }
    TPart* Item(int APosition) const override;
    TPart* Add(std::unique_ptr<TPart> APart, TPartFinishIdList AFinishes = {}) override;
    void Clear() override;
    TPartList Where(const TPartPredicate& APredicate) const override;

    std::unique_ptr<TPart> ClonePart(int AId) const override;
    std::unique_ptr<TPart> ClonePart(std::optional<int> AId) const override;
    bool ContainsId(int AId) const override;
    TPart* ItemById(int AId) const override;
    const TPartFinishIdList* FinishesById(int AId) const override;

    // The alerts' view: the finish Ids of the part APartId, in stored order.
    std::optional<std::vector<int>> PartFinishIds(int APartId) const override;

private:
    std::vector<std::unique_ptr<TPart>> FParts;
};

class TPartCatalogueFinishMasterList : public IPartCatalogueFinishMasterList, public IAlertFinishMasterList {
public:
    TPartCatalogueFinishMasterList() = default;
    TPartCatalogueFinishMasterList(const TPartCatalogueFinishMasterList&) = delete;
    TPartCatalogueFinishMasterList& operator=(const TPartCatalogueFinishMasterList&) = delete;
    ~TPartCatalogueFinishMasterList() override;

    int Count() const override { return static_cast<int>(FFinishes.size()); }
    TPartCatalogueFinish* Item(int APosition) const override;
    TPartCatalogueFinish* Add(std::unique_ptr<TPartCatalogueFinish> AFinish) override;
    void Clear() override;
    TPartCatalogueFinishList Where(const TPartCatalogueFinishPredicate& APredicate) const override;

    std::unique_ptr<TPartFinish> GetPartFinish(int APartCatalogueFinishId) const override;
    TPartCatalogueFinishList GetDistinctPartCatalogueFinishMasterList(
        const std::vector<const TPartFinishIdList*>& APartFinishes) const override;

    // The alerts' view: the finishes whose Id is in AFinishIds, in this list's order.
    std::vector<const IAlertFinish*> FinishesWithIds(const std::vector<int>& AFinishIds) const override;

private:
    std::vector<std::unique_ptr<TPartCatalogueFinish>> FFinishes;
};

// The program-wide lists. The first call resolves the list from the service container and
// keeps the reference; later calls answer the kept one.
std::shared_ptr<IPartMasterList> GetPartMasterList();
std::shared_ptr<IPartCatalogueFinishMasterList> GetPartCatalogueFinishMasterList();

// Registers the two lists as singletons of AContainer, together with the alerts' views of
// them (IAlertPartMasterList, IAlertFinishMasterList), which resolve to the same objects.
void RegisterPartMasterLists(TContainer& AContainer);

// Forgets the kept references; the next calls resolve again, from AContainer, or from the
// program-wide container when it is nullptr. AContainer must outlive its use. For tests.
void ResetPartMasterLists(TContainer* AContainer = nullptr);

} // namespace vardell
