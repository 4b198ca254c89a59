#pragma once
// A modeless window that shows an XML text as a tree. With "Group Attributes?" ticked (the
// start) each element reads as its start tag with its attributes ("<Panel Index="1">", "<X />"
// for one without children); unticked it reads as its bare name and its attributes are child
// nodes ("Index="1""). Text nodes show under their element by their node name. A text that does
// not parse shows the reader's error once and the tree stays empty. The window keeps its
// placement under the form's key and frees itself when it is closed; it shows the text as it was
// when it was opened.

#include "forms/framework/Editors.h"
#include "forms/framework/ufrmCustomDataEditor.h"

#include <string>

class QTreeWidget;
class QTreeWidgetItem;

namespace vardell {

class TfrmDebugXml : public TfrmCustomDataEditor {
    Q_OBJECT
public:
    // AAutoExpand: the first root node opens with all its descendants.
    TfrmDebugXml(QWidget* AOwner, std::string AXmlString, bool AAutoExpand);
    ~TfrmDebugXml() override;

    static std::string StaticClassName() { return "TfrmDebugXml"; }
    std::string ClassName() const override { return StaticClassName(); }

    bool AutoSizeToContent() const override { return false; }
    bool FreeOnClose() const override { return true; }
    // Builds the tree (under the hour-glass).
    void mLoadData() override;

    const std::string& XmlString() const noexcept { return FXmlString; }
    bool AutoExpand() const noexcept { return FAutoExpand; }
    // Whether the text parsed.
    bool XmlLoaded() const noexcept { return FLoaded; }

    // --- components ---
    TLayoutGroup* grpXmlViewer;
    TCheckBox* chkGroupAttributes;
    QTreeWidget* tvXml;

protected:
    // The inherited steps, then the placement restored.
    void AfterConstruction() override;

private:
    void BuildTree();

    std::string FXmlString;
    bool FAutoExpand;
    bool FLoaded = false;
    struct TDocument;
    std::unique_ptr<TDocument> FDocument;
};

// Opens a viewer of AXmlString without waiting (it lives until closed) and answers it.
TfrmDebugXml* ShowDebugXml(QWidget* AOwner, const std::string& AXmlString, bool AAutoExpand);

} // namespace vardell
