#include "core/BaseObjects.h"

#include "core/Helpers.h"
#include "core/Raise.h"
#include "core/ResourceStrings.h"

#include <fstream>
#include <typeinfo>

namespace vardell {

void TkwBusinessObjectBase::BeforeAssign(const TkwBusinessObjectBase& /*ASource*/) {}

void TkwBusinessObjectBase::AfterAssign(const TkwBusinessObjectBase& /*ASource*/) {}

bool TkwBusinessObjectBase::CanAssignFrom() const {
    return false;
}

void TkwBusinessObjectBase::FromXml(TXmlNode /*ANode*/) {}

void TkwBusinessObjectBase::ToXml(TXmlNode /*ANode*/) const {}

void TkwBusinessObjectBase::ToXmlChild(TXmlNode AParent, TXmlName AName) const {
    ToXml(AParent.AddChild(AName));
}

std::string TkwBusinessObjectBase::ToString() const {
    return TXmlDocument::TextOf([this](TXmlDocument& ADocument) {
        ToXml(ADocument.CreateDocumentElement("DocumentData").AddChild(ClassName()));
    });
}

void TkwBusinessObjectBase::FromString(const std::string& AData) {
    if (Trim(AData).empty()) {
        return;
    }
    const TXmlDocument document = TXmlDocument::Parse(AData);
    FromXml(document.DocumentElement().FirstChild());
}

void TkwBusinessObjectBase::Assign(const TkwBusinessObjectBase* ASource) {
    if (ASource == nullptr) {
        return;
    }
    if (typeid(*ASource) != typeid(*this) && !CanAssignFrom()) {
        RaiseDeveloperError(rsAssignIncompatibleTypes);
    }
    BeforeAssign(*ASource);
    FromString(ASource->ToString());
    AfterAssign(*ASource);
}

void TkwBusinessObjectBase::Clear() {}

void TkwBusinessObjectBase::Validate() {}

void TkwBusinessObjectBase::ToFile(const std::string& AFileName) const {
    const std::string text = ToString();
    std::ofstream file(AFileName, std::ios::binary | std::ios::trunc);
    if (!file) {
        RaiseException("Cannot create the file \"" + AFileName + "\"");
    }
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    file.close();
    if (!file) {
        RaiseException("Cannot write the file \"" + AFileName + "\"");
    }
}

void TkwBusinessObjectBase::NullableIntegerFromXml(TXmlNode ANode, const std::string& AAttributeName,
                                                   std::optional<int>& AValue) {
    if (ANode.IsNil()) {
        return;
    }
    const auto text = ANode.FindAttribute(AAttributeName);
    if (!text) {
        return;
    }
    if (text->empty()) {
        AValue.reset();
    } else {
        AValue = ANode.AttributeAsInteger(AAttributeName);
    }
}

std::string XmlItemElementName(const TkwBusinessObjectBase& AObject) {
    const std::string name = AObject.ClassName();
    return name.empty() ? name : name.substr(1);
}

} // namespace vardell
