/*
 * Parses the XML text once, in the constructor, and keeps the parsed document as long as the
 * window lives. Each load clears the tree and builds it again from that document, and the check
 * box simply triggers another load, so switching the display never parses again. After a failed
 * parse there is no document and a load leaves the tree empty. ShowDebugXml gives up its ownership
 * of the window, which then frees itself on closing.
 */
#include "forms/designer/ufrmDebugXml.h"

#include "core/Xml.h"
#include "forms/framework/FormPosition.h"
#include "forms/framework/Layout.h"
#include "platform_qt/ErrorGuard.h"
#include "platform_qt/HourGlass.h"

#include <QTreeWidget>
#include <QTreeWidgetItem>

namespace vardell {

// Defined here so that the header needs no XML types. The destructor must stay in this file too,
// because the unique_ptr can delete the document only where this type is complete.
struct TfrmDebugXml::TDocument {
    TXmlDocument Document;
};

namespace {

// What the tree shows for a node: its name, "#text" for a text node.
QString NodeName(const pugi::xml_node& ANode) {
    // Text, CDATA and comment nodes have no name in pugixml, so they get fixed labels; their
    // content is not shown.
    switch (ANode.type()) {
    case pugi::node_pcdata:
        return QStringLiteral("#text");
    case pugi::node_cdata:
        return QStringLiteral("#cdata-section");
    case pugi::node_comment:
        return QStringLiteral("#comment");
    default:
        return QString::fromUtf8(ANode.name());
    }
}

QString AttributeText(const pugi::xml_attribute& AAttribute) {
    // The value goes in as the parser holds it, with no escaping added, so the line is for reading
    // and not for parsing again.
    return QString::fromUtf8(AAttribute.name()) + QStringLiteral("=\"") +
           QString::fromUtf8(AAttribute.value()) + QStringLiteral("\"");
}

// ANode as a tree item under AParent (a new top-level item when AParent is nullptr), then its
// child nodes of every kind below it.
void AddNode(QTreeWidget& ATree, QTreeWidgetItem* AParent, const pugi::xml_node& ANode,
             bool AGroupAttributes) {
    // The item attaches itself to its parent or to the tree, which then owns it; clearing the tree
    // frees it.
    auto* item = AParent != nullptr ? new QTreeWidgetItem(AParent) : new QTreeWidgetItem(&ATree);
    if (AGroupAttributes) {
        QString text = QStringLiteral("<") + NodeName(ANode);
        for (const pugi::xml_attribute& attribute : ANode.attributes())
            text += QStringLiteral(" ") + AttributeText(attribute);
        // Only a node without child nodes is closed with a slash. This holds for text nodes as
        // well: "<", "#text", " /" and ">" join to "<#text />".
        if (ANode.first_child().empty())
            text += QStringLiteral(" /");
        text += QStringLiteral(">");
        item->setText(0, text);
    } else {
        item->setText(0, NodeName(ANode));
        for (const pugi::xml_attribute& attribute : ANode.attributes())
            (new QTreeWidgetItem(item))->setText(0, AttributeText(attribute));
    }
    for (const pugi::xml_node& child : ANode.children())
        AddNode(ATree, item, child, AGroupAttributes);
}

} // namespace

TfrmDebugXml::TfrmDebugXml(QWidget* AOwner, std::string AXmlString, bool AAutoExpand)
    : TfrmCustomDataEditor(AOwner)
    , FXmlString(std::move(AXmlString))
    , FAutoExpand(AAutoExpand) {
    setObjectName(QStringLiteral("frmDebugXml"));
    setWindowTitle(QStringLiteral("Debug XML"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    resize(578, 541);

    grpXmlViewer = LayoutControlGroup_Root->CreateGroup(QStringLiteral("grpXmlViewer"));
    grpXmlViewer->SetCaption(QStringLiteral("XML Viewer"));
    grpXmlViewer->SetAlignHorz(TLayoutAlignHorz::ahClient);
    grpXmlViewer->SetAlignVert(TLayoutAlignVert::avClient);
    chkGroupAttributes = new TCheckBox(QStringLiteral("Group Attributes?"));
    chkGroupAttributes->setObjectName(QStringLiteral("chkGroupAttributes"));
    // Ticked before the handler is attached and before tvXml exists; a load started at this point
    // would have no tree to fill.
    chkGroupAttributes->SetChecked(true);
    // Its own handler: regrouping the tree changes no data.
    chkGroupAttributes->OnChange = [this](QObject*) { mLoadData(); };
    TLayoutItem* check =
        grpXmlViewer->CreateItem(QStringLiteral("lciGroupAttributes"), QString(), chkGroupAttributes);
    check->SetCaptionVisible(false);
    tvXml = new QTreeWidget;
    tvXml->setObjectName(QStringLiteral("tvXml"));
    tvXml->setHeaderHidden(true);
    tvXml->setColumnCount(1);
    tvXml->setToolTip(QString());
    TLayoutItem* tree = grpXmlViewer->CreateItem(QStringLiteral("lciXml"), QString(), tvXml);
    tree->SetCaptionVisible(false);
    tree->SetAlignHorz(TLayoutAlignHorz::ahClient);
    tree->SetAlignVert(TLayoutAlignVert::avClient);

    // Nothing is edited here, so OK is hidden and Cancel serves as the close button.
    btnOk->setVisible(false);
    lciOK->setVisible(false);
    btnCancel->setText(QStringLiteral("&Close"));

    // A parse error is reported and swallowed, so construction goes on and the window still opens,
    // with FLoaded left false.
    try {
        FDocument = std::make_unique<TDocument>(TDocument{TXmlDocument::Parse(FXmlString)});
        FLoaded = true;
    } catch (...) {
        FDocument.reset();
        HandleException(std::current_exception());
    }
}

TfrmDebugXml::~TfrmDebugXml() {
    SaveFormPosition(*this);
}

void TfrmDebugXml::AfterConstruction() {
    TfrmCustomDataEditor::AfterConstruction();
    // Comes after the constructor's resize, so a restored placement wins over the default size.
    LoadFormPosition(*this);
}

void TfrmDebugXml::mLoadData() {
    THourGlass hourGlass;
    BuildTree();
    TfrmCustomDataEditor::mLoadData();
}

void TfrmDebugXml::BuildTree() {
    // Cleared before the document is tested, so no old items remain in either case.
    tvXml->clear();
    if (!FDocument)
        return;
    const bool group = chkGroupAttributes->Checked();
    // The walk starts at the document element and follows its later siblings as further top-level
    // items; nodes in front of it are not visited.
    const pugi::xml_node root = FDocument->Document.DocumentElement().Raw();
    for (pugi::xml_node node = root; !node.empty(); node = node.next_sibling())
        AddNode(*tvXml, nullptr, node, group);
    QTreeWidgetItem* first = tvXml->topLevelItem(0);
    if (first == nullptr)
        return;
    // The rebuilt items start collapsed, so without auto-expand a change of the check box also
    // closes the branches the user had opened.
    if (FAutoExpand)
        tvXml->expandRecursively(tvXml->model()->index(0, 0));
    tvXml->setCurrentItem(first);
    tvXml->scrollToItem(first);
}

TfrmDebugXml* ShowDebugXml(QWidget* AOwner, const std::string& AXmlString, bool AAutoExpand) {
    TFormPtr<TfrmDebugXml> form = TfrmCustom::Create<TfrmDebugXml>(AOwner, AXmlString, AAutoExpand);
    // The smart pointer must let go, or the window would be destroyed on return. The answered
    // pointer is good only until the window is closed.
    TfrmDebugXml* viewer = form.release();
    viewer->show();
    return viewer;
}

} // namespace vardell
