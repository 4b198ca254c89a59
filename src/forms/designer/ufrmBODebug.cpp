/*
 * Writes two plain-text reports on the selected panel and shows them in read-only memos. The
 * report functions need nothing but a panel: they walk its edges in outline order, collect lines
 * in one vector and join them at the end. The form calls them from LoadData, which replaces both
 * texts as a whole. It attaches itself to the shower's selected-panel notification in
 * AfterConstruction and detaches in its destructor, so the shower must outlive the form.
 */
#include "forms/designer/ufrmBODebug.h"

#include "business/Edge.h"
#include "business/GlassPanel.h"
#include "business/Shower.h"
#include "core/Debug.h"
#include "forms/designer/ufrmDebugXml.h"
#include "forms/framework/Layout.h"
#include "platform_qt/ErrorGuard.h"

#include <functional>
#include <vector>

namespace vardell {

namespace {

// The panel's edges from its left edge along the outline until the left edge comes up again;
// never more than the panel has.
std::vector<const TEdge*> OutlineEdges(const TGlassPanel& APanel) {
    std::vector<const TEdge*> edges;
    const TEdge* left = APanel.LeftEdge();
    const int count = APanel.EdgeCount();
    // Three things end the walk: a missing next edge, the return to the left edge, and the count.
    // A closed outline of four edges gives four entries and stops when NextEdge is the left edge
    // again. The count stops a chain that loops without passing the left edge, which would
    // otherwise run forever. Without a left edge the list is empty and the report is only its
    // heading.
    for (const TEdge* edge = left; edge != nullptr && static_cast<int>(edges.size()) < count;) {
        edges.push_back(edge);
        edge = edge->NextEdge();
        if (edge == left)
            break;
    }
    return edges;
}

// An amount with its unit, without the inch hyphen.
std::string AmountText(const TZRValue& AValue) {
    return AValue.AsString(true, false);
}

// Puts line breaks between the lines and none after the last: "A", "" and "B" give "A\n\nB". A
// list ending in an empty line therefore gives a text that ends with one break.
std::string JoinLines(const std::vector<std::string>& ALines) {
    std::string text;
    for (size_t i = 0; i < ALines.size(); ++i) {
        if (i > 0)
            text += '\n';
        text += ALines[i];
    }
    return text;
}

// Per edge: its name with ":", the lines AEdgeLines adds, and an empty line.
void AddEdges(const TGlassPanel& APanel, std::vector<std::string>& ALines,
              const std::function<void(const TEdge&, std::vector<std::string>&)>& AEdgeLines) {
    for (const TEdge* edge : OutlineEdges(APanel)) {
        ALines.push_back(edge->AsString(false) + ":");
        // The callback appends to the same vector, so its lines land between the edge's name and
        // the empty line that closes the block.
        AEdgeLines(*edge, ALines);
        ALines.emplace_back();
    }
}

// Adds one line per adjustment in list order. An empty list adds nothing, so an edge without
// adjustments shows just its name and the empty line.
void AddAdjustments(const TEdgeAdjustmentList& AList, const char* ALeadIn, std::vector<std::string>& ALines) {
    for (int i = 0; i < AList.Count(); ++i) {
        const TEdgeAdjustment& adjustment = *AList[i];
        ALines.push_back(ALeadIn + AmountText(adjustment.Amount()) + " : " + adjustment.ReasonCode());
    }
}

} // namespace

// The tight lines of an edge come before its actual ones. For panel 2 with a single edge that has
// one tight adjustment and no actual one, the vector holds five entries: "PANEL 2...", an empty
// line, the edge's name, the TIGHT line and an empty line.
std::string PanelAdjustmentsText(const TGlassPanel& APanel) {
    std::vector<std::string> lines{"PANEL " + std::to_string(APanel.Index()) + "...", std::string()};
    AddEdges(APanel, lines, [](const TEdge& AEdge, std::vector<std::string>& ALines) {
        AddAdjustments(AEdge.TightLength().Adjustments(), rsDebugTight, ALines);
        AddAdjustments(AEdge.Length().Adjustments(), rsDebugActual, ALines);
    });
    return JoinLines(lines);
}

std::string PanelClearancesText(const TGlassPanel& APanel) {
    std::vector<std::string> lines{APanel.AsString(true) + ": " + APanel.Glass().Description(),
                                   std::string()};
    AddEdges(APanel, lines, [](const TEdge& AEdge, std::vector<std::string>& ALines) {
        const TEdgeClearanceList& clearances = AEdge.TightGap().Clearances();
        for (int i = 0; i < clearances.Count(); ++i) {
            const TEdgeClearance& clearance = *clearances[i];
            // The lead-in starts as "not applied" and is replaced by the first case that fits. The
            // always-apply flag of the part clearance is asked first, so it wins whatever
            // IsApplied says; a clearance without a part clearance is judged by IsApplied alone.
            const char* leadIn = rsDebugNotApplied;
            if (clearance.PartClearance() != nullptr && clearance.PartClearance()->AlwaysApply())
                leadIn = rsDebugAppliedAlways;
            else if (clearance.IsApplied())
                leadIn = rsDebugApplied;
            // The sign is turned on a copy, so writing the report leaves the panel's own clearance
            // as it is. An amount of 3 is listed as -3, and one of -2 as 2.
            TZRValue negated(clearance.Amount());
            negated.Multiply(-1);
            ALines.push_back(leadIn + AmountText(negated) + " : " + clearance.ReasonCode());
        }
    });
    return JoinLines(lines);
}

TfrmBODebug::TfrmBODebug(QWidget* AOwner, TShower* AShower)
    : TfrmBOShowerEditorBase(AOwner, AShower) {
    setObjectName(QStringLiteral("frmBODebug"));
    setWindowTitle(QStringLiteral("Debug"));
    grpDebugPages = LayoutControlGroup_Root->CreateTabbedGroup(QStringLiteral("grpDebugPages"));
    grpDebugPages->SetAlignHorz(TLayoutAlignHorz::ahClient);
    grpDebugPages->SetAlignVert(TLayoutAlignVert::avClient);
    const auto page = [this](const char* AName, const char* ACaption) {
        TLayoutGroup* group = grpDebugPages->CreateGroup(QString::fromLatin1(AName));
        group->SetCaption(QString::fromLatin1(ACaption));
        return group;
    };
    // Without wrapping, each report line stays on one row, so the tab-indented entries remain
    // lined up below their edge's name.
    const auto memo = [](TLayoutGroup* AGroup, const char* AName, const char* AItemName) {
        auto* edit = new TMemo;
        edit->setObjectName(QString::fromLatin1(AName));
        edit->SetReadOnly(true);
        edit->setFrameShape(QFrame::NoFrame);
        edit->setTabChangesFocus(false);
        edit->setLineWrapMode(QPlainTextEdit::NoWrap);
        TLayoutItem* item = AGroup->CreateItem(QString::fromLatin1(AItemName), QString(), edit);
        item->SetCaptionVisible(false);
        item->SetAlignHorz(TLayoutAlignHorz::ahClient);
        item->SetAlignVert(TLayoutAlignVert::avClient);
        return edit;
    };

    grpDebugTools = page("grpDebugTools", "Debug Tools");
    btnDebugXML = new TButton(QStringLiteral("Debug XML"));
    btnDebugXML->setObjectName(QStringLiteral("btnDebugXML"));
    btnDebugXML->setFixedSize(137, 50);
    TLayoutItem* buttonItem =
        grpDebugTools->CreateItem(QStringLiteral("lciDebugXML"), QString(), btnDebugXML);
    buttonItem->SetCaptionVisible(false);
    buttonItem->SetAlignHorz(TLayoutAlignHorz::ahLeft);
    buttonItem->SetAlignVert(TLayoutAlignVert::avTop);
    ConnectGuarded(btnDebugXML, &QPushButton::clicked, this, [this] { DebugXmlClick(); });

    grpPanelClearances = page("grpPanelClearances", "Panel Clearances");
    memClearances = memo(grpPanelClearances, "memClearances", "lciClearances");
    grpPanelAdjustments = page("grpPanelAdjustments", "Panel Adjustments");
    memAdjustments = memo(grpPanelAdjustments, "memAdjustments", "lciAdjustments");
    grpDebugPages->SetItemIndex(1);
}

TfrmBODebug::~TfrmBODebug() {
    // Only AfterConstruction attaches, so a form destroyed before that step has nothing to detach.
    // Without the detaching, the shower would keep a pointer to a destroyed form.
    if (FSelectionAttached)
        FShower->DetachSelectedPanelChanged(this);
}

void TfrmBODebug::AfterConstruction() {
    TfrmBOShowerEditorBase::AfterConstruction();
    grpDebugPages->SetTabVisible(grpDebugTools, DebugInfo().DebugMode());
    // The page is chosen by its group and not by a number, so hiding the tools tab cannot shift
    // the choice.
    grpDebugPages->SetCurrentTab(grpPanelClearances);
    memClearances->SetText(std::string());
    memAdjustments->SetText(std::string());
    FShower->AttachSelectedPanelChanged(this);
    // Set only once attaching has succeeded; if that throws, the destructor does not try to
    // detach.
    FSelectionAttached = true;
}

void TfrmBODebug::LoadData() {
    TfrmBOShowerEditorBase::LoadData();
    const TGlassPanel* panel = FShower->SelectedPanel();
    if (panel == nullptr)
        return;
    // Both texts are worked out afresh from the panel each time and nothing is kept between loads,
    // so a new kind of line needs a change only in the report functions.
    memAdjustments->SetText(PanelAdjustmentsText(*panel));
    memClearances->SetText(PanelClearancesText(*panel));
}

void TfrmBODebug::DebugXmlClick() {
    // The document is made from the shower at the moment of the click.
    ShowDebugXml(nullptr, FShower->ToString(), false);
}

} // namespace vardell
