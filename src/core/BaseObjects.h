#pragma once
// Business objects and their XML forms: every business and settings object writes and
// reads itself on an XML element, and as a whole "DocumentData" document of text.

#include "core/InterfacedObject.h"
#include "core/Xml.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vardell {

class TkwBusinessObjectBase : public TkwInterfacedObject {
public:
    TkwBusinessObjectBase() = default;
    ~TkwBusinessObjectBase() override = default;

    // The class name as stored in XML ("TShower"); every concrete class gives its own.
    virtual std::string ClassName() const = 0;

    virtual void BeforeAssign(const TkwBusinessObjectBase& ASource);
    virtual void AfterAssign(const TkwBusinessObjectBase& ASource);
    // False: Assign accepts only a source of exactly the same class.
    virtual bool CanAssignFrom() const;
    // An override that extends its parent's form calls the parent's first. ANode may be nil.
    virtual void FromXml(TXmlNode ANode);
    virtual void ToXml(TXmlNode ANode) const;
    // Writes the object as the child AName of AParent: ToXml on a new element. A value that
    // would remove its element again may add none.
    virtual void ToXmlChild(TXmlNode AParent, TXmlName AName) const;

    // The object as a "DocumentData" document with one child named after the class.
    virtual std::string ToString() const;
    // Reads the object from such a document; blank text changes nothing. The document
    // element's first child is read whatever its name.
    virtual void FromString(const std::string& AData);
    // Copies ASource by writing its text form and reading it into this object.
    virtual void Assign(const TkwBusinessObjectBase* ASource);
    virtual void Clear();
    // Raises EkwValidationException on the first problem found.
    virtual void Validate();

    // Writes ToString() to the file as UTF-8, creating or replacing it.
    void ToFile(const std::string& AFileName) const;

protected:
    // When ANode has the attribute: AValue becomes null for an empty value, else its integer.
    // When the attribute is absent AValue keeps its value.
    static void NullableIntegerFromXml(TXmlNode ANode, const std::string& AAttributeName,
                                       std::optional<int>& AValue);
};

// The element name under which lists write an item: the class name without its first letter.
std::string XmlItemElementName(const TkwBusinessObjectBase& AObject);

// An owning list of business objects with the XML form of a list: one child element per
// item, named by XmlItemElementName. Reading creates one new item per child element.
template <class T>
class TkwBusinessObjectBaseList {
public:
    using TItems = std::vector<std::unique_ptr<T>>;

    TkwBusinessObjectBaseList() = default;
    TkwBusinessObjectBaseList(const TkwBusinessObjectBaseList&) = delete;
    TkwBusinessObjectBaseList& operator=(const TkwBusinessObjectBaseList&) = delete;
    virtual ~TkwBusinessObjectBaseList() = default;

    int Count() const noexcept { return static_cast<int>(FItems.size()); }
    bool Empty() const noexcept { return FItems.empty(); }
    T* operator[](int AIndex) const { return FItems.at(static_cast<size_t>(AIndex)).get(); }
    T* First() const { return FItems.empty() ? nullptr : FItems.front().get(); }
    T* Last() const { return FItems.empty() ? nullptr : FItems.back().get(); }
    const TItems& Items() const noexcept { return FItems; }
    auto begin() const noexcept { return FItems.begin(); }
    auto end() const noexcept { return FItems.end(); }

    virtual T* Add(std::unique_ptr<T> AItem) {
        FItems.push_back(std::move(AItem));
        return FItems.back().get();
    }
    int IndexOf(const T* AItem) const {
        for (size_t i = 0; i < FItems.size(); ++i) {
            if (FItems[i].get() == AItem) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    // Removes and frees the item; false when it is not in the list.
    bool Remove(const T* AItem) {
        const int index = IndexOf(AItem);
        if (index < 0) {
            return false;
        }
        FItems.erase(FItems.begin() + index);
        return true;
    }
    // Removes the item and hands it to the caller; nullptr when it is not in the list.
    std::unique_ptr<T> Extract(const T* AItem) {
        const int index = IndexOf(AItem);
        if (index < 0) {
            return nullptr;
        }
        auto item = std::move(FItems[static_cast<size_t>(index)]);
        FItems.erase(FItems.begin() + index);
        return item;
    }
    void Clear() { FItems.clear(); }

    virtual void ToXml(TXmlNode ANode) const {
        for (const auto& item : FItems) {
            item->ToXml(ANode.AddChild(XmlItemElementName(*item)));
        }
    }
    virtual void FromXml(TXmlNode ANode) {
        Clear();
        if (ANode.IsNil()) {
            return;
        }
        for (const TXmlNode& child : ANode.Children()) {
            T* item = Add(CreateItem(child));
            item->FromXml(child);
        }
    }
    virtual void Validate() {
        for (const auto& item : FItems) {
            item->Validate();
        }
    }
    // Reads the list from the document element of an XML file (no "DocumentData" envelope).
    void FromFile(const std::string& AFileName) {
        const TXmlDocument document = TXmlDocument::LoadFromFile(AFileName);
        FromXml(document.DocumentElement());
    }

protected:
    // The virtual constructor of the items; lists of several item classes choose by element.
    virtual std::unique_ptr<T> CreateItem(TXmlNode /*AChild*/) { return std::make_unique<T>(); }

    TItems FItems;
};

} // namespace vardell
