// The "Debug" tab inside the design editor against the demo back end: the clearances and
// adjustments texts of the selected panel, the tools page in debug mode, and the XML viewer.
#include "designer/DesignerFixture.h"

#include "business/Adjustment.h"
#include "business/Edge.h"
#include "business/GlassPanel.h"
#include "core/Debug.h"
#include "forms/designer/ufrmBODebug.h"
#include "forms/designer/ufrmDebugXml.h"
#include "forms/framework/FormPosition.h"

#include <QPointer>
#include <QTreeWidget>

namespace vardell {

namespace {

// The program-wide command line for one test.
class TCommandLine {
public:
    explicit TCommandLine(std::vector<const char*> AParams) {
        // The program's name goes in front because a command line has it at position 0, with the
        // parameters after it: {"-debug"} becomes {"vardell", "-debug"} with a count of 2. The
        // vector is taken by value so that this insertion leaves the caller's list alone.
        AParams.insert(AParams.begin(), "vardell");
        DebugInfo().SetCommandLine(static_cast<int>(AParams.size()), AParams.data());
    }
    ~TCommandLine() {
        // This leaves a command line without parameters, not the one that was there before, so
        // nesting two of these objects would not bring back the outer one's parameters.
        const char* none[] = {"vardell"};
        DebugInfo().SetCommandLine(1, none);
    }
};

// The measuring system for one test.
class TMeasuringSystem {
public:
    // The member initialiser runs before the body, so FMetric holds the setting from before this
    // object changes it. Reading it after SetMetric would make the destructor restore the wrong
    // value.
    explicit TMeasuringSystem(bool AMetric)
        : FMetric(DefaultMeasuringSystem().Metric()) {
        DefaultMeasuringSystem().SetMetric(AMetric);
    }
    ~TMeasuringSystem() { DefaultMeasuringSystem().SetMetric(FMetric); }

private:
    bool FMetric;
};

// Every text of the tree, depth first, indented by two blanks a level.
void TreeTexts(const QTreeWidgetItem* AItem, int ALevel, std::vector<std::string>& ATexts) {
    // The indentation puts the depth into the text itself, so comparing two flat lists also
    // compares the nesting. An item at level 2 gets four blanks in front of its text.
    ATexts.push_back(std::string(static_cast<size_t>(ALevel) * 2, ' ') + AItem->text(0).toStdString());
    for (int i = 0; i < AItem->childCount(); ++i)
        TreeTexts(AItem->child(i), ALevel + 1, ATexts);
}

std::vector<std::string> TreeTexts(const QTreeWidget& ATree) {
    std::vector<std::string> texts;
    for (int i = 0; i < ATree.topLevelItemCount(); ++i)
        TreeTexts(ATree.topLevelItem(i), 0, texts);
    return texts;
}

class DebugTabTest : public TDesignerTest {
protected:
    // A viewer that was closed and freed during the test has turned its QPointer null, and
    // deleting null does nothing. One left open, for instance after a failed assertion, is deleted
    // here before the base class clears up.
    void TearDown() override {
        for (const QPointer<TfrmDebugXml>& viewer : Viewers)
            delete viewer.data();
        TDesignerTest::TearDown();
    }

    TfrmBODebug& Tab() {
        auto* tab = dynamic_cast<TfrmBODebug*>(Editor->HostedForm(TShowerEditorForm::sefDebug));
        EXPECT_NE(tab, nullptr) << "the debug tab is registered";
        return *tab;
    }

    // The first glass panel of the design, its adjustments and clearances taken out (no
    // recalculation puts them back: nothing recalculates below), with one hand-entered clearance
    // of AClearance (imperial, metric) on its left edge and one adjustment of 5 mm ("1/4" in
    // imperial) on its bottom edge's tight length.
    TGlassPanel& PreparedPanel(double AClearanceImperial, double AClearanceMetric) {
        TGlassPanel* panel = nullptr;
        for (TGlassPanel* candidate : Chain())
            if (candidate->IsGlass()) {
                panel = candidate;
                break;
            }
        EXPECT_NE(panel, nullptr);
        for (int e = 0; e < panel->EdgeCount(); ++e) {
            TEdge& edge = *panel->Edges()[e];
            // Taking out the first entry until none is left avoids the skipped entries that
            // counting an index upwards would give, as the list shrinks with every removal. The
            // adjustment lists below are emptied the same way.
            while (edge.TightGap().Clearances().Count() > 0)
                edge.TightGap().Clearances().Remove(edge.TightGap().Clearances()[0]);
            for (TEdgeAdjustmentList* list :
                 {&edge.TightLength().Adjustments(), &edge.Length().Adjustments()})
                while (list->Count() > 0)
                    list->Remove((*list)[0]);
        }
        auto clearance = std::make_unique<TEdgeClearance>();
        // The two amounts are stored as given, not converted: 0.125 inch would be 3.175 mm, while
        // the tests pass 3. A text therefore shows which of the two values it was made from.
        clearance->OwnAmount().Assign(AClearanceImperial, AClearanceMetric);
        clearance->SetReasonCode("Wall gap");
        panel->LeftEdge()->TightGap().Clearances().Add(std::move(clearance));
        auto adjustment = std::make_unique<TEdgeAdjustment>();
        // 0.25 inch is really 6.35 mm, so the 5 here can reach a text only through the metric
        // value and "1/4" only through the imperial one.
        adjustment->OwnAmount().Assign(0.25, 5);
        adjustment->SetReasonCode("Trim");
        panel->BottomEdge()->TightLength().Adjustments().Add(std::move(adjustment));
        return *panel;
    }

    std::vector<QPointer<TfrmDebugXml>> Viewers;
};

TEST_F(DebugTabTest, TheTextsOfAPanelWithAClearanceAndAnAdjustment) {
    struct TCase {
        bool Metric;
        const char* Clearance;
        const char* Adjustment;
    };
    for (const TCase c : {TCase{true, "-3mm", "5mm"}, TCase{false, "-1/8\"", "1/4\""}}) {
        // The system is set before the editor opens and put back at the end of the pass, after the
        // editor has been closed, so the tab lives entirely under one measuring system.
        TMeasuringSystem system(c.Metric);
        OpenDesigner();
        TGlassPanel& panel = PreparedPanel(0.125, 3);
        // The prepared panel may already be the selected one, and its lists were changed directly.
        // Going through no selection first makes the next call a real change of panel whichever
        // one was selected on opening.
        Shower().SetSelectedPanel(nullptr);
        Shower().SetSelectedPanel(&panel);
        RunPending();
        TfrmBODebug& tab = Tab();
        const std::string index = std::to_string(panel.Index());
        // An edge without adjustments still has its heading, and the edges come in the order left,
        // bottom, right, top. The hand-made adjustment sits on the tight length, hence the TIGHT
        // label, and keeps its sign: 5 shows as "5mm".
        EXPECT_EQ(tab.memAdjustments->Text(), "PANEL " + index + "...\n\nLeft:\n\nBottom:\n\tTIGHT: " +
                                                  c.Adjustment + " : Trim\n\nRight:\n\nTop:\n")
            << (c.Metric ? "metric" : "imperial");
        // A clearance is shown as what it takes away, so the stored 3 reads "-3mm" and the stored
        // 0.125 reads "-1/8" with the inch mark. The first line names the panel and its glass.
        EXPECT_EQ(tab.memClearances->Text(), panel.AsString(true) + ": " + panel.Glass().Description() +
                                                 "\n\nLeft:\n\tAPPLIED: " + c.Clearance +
                                                 " : Wall gap\n\nBottom:\n\nRight:\n\nTop:\n")
            << (c.Metric ? "metric" : "imperial");
        // Closing the editor here, while system is still alive, lets the next pass open a fresh
        // one under the other measuring system.
        Editor.reset();
    }
}

TEST_F(DebugTabTest, EachClearanceSaysWhetherAndWhyItWasApplied) {
    TMeasuringSystem system(true);
    OpenDesigner();
    TGlassPanel& panel = PreparedPanel(0.125, 3);
    TEdgeClearanceList& clearances = panel.LeftEdge()->TightGap().Clearances();
    // A smaller hand-entered clearance is not applied beside the larger one; a part's clearance
    // that always applies is.
    auto smaller = std::make_unique<TEdgeClearance>();
    smaller->OwnAmount().Assign(0.0625, 2);
    smaller->SetReasonCode("Seal");
    clearances.Add(std::move(smaller));
    TPartClearance always;
    always.OwnAmount().Assign(0.5, 12);
    // AlwaysApply is what sets this clearance apart: without it the text would have no "(ALWAYS)".
    // The linked edge clearance gets no amount of its own, so the 12 mm in the expected text can
    // come only from this part clearance.
    always.SetAlwaysApply(true);
    auto linked = std::make_unique<TEdgeClearance>();
    linked->SetPartClearance(&always);
    linked->SetReasonCode("Hinge");
    TEdgeClearance* linkedOnEdge = clearances.Add(std::move(linked));
    Shower().SetSelectedPanel(&panel);
    // The clearances were added straight to the list, so the observers are told by hand. The text
    // is read next without running pending events, which means the tab has to reload during these
    // calls.
    Shower().Notify();
    const std::string text = Tab().memClearances->Text();
    // The lines follow the order in which the clearances were added, not their size: 3 mm, then 2
    // mm, then 12 mm. The 3 mm one stays applied although the part's clearance is larger.
    const std::string expected = "Left:\n\tAPPLIED: -3mm : Wall gap\n\tNOT applied: -2mm : Seal\n\tAPPLIED "
                                 "(ALWAYS): -12mm : Hinge\n\n";
    EXPECT_NE(text.find(expected), std::string::npos) << text;
    // The linked clearance was given the address of the local variable always, so it leaves the
    // design before that variable goes out of scope. The editor and its design are still open at
    // this point.
    clearances.Remove(linkedOnEdge);
}

TEST_F(DebugTabTest, AnotherSelectedPanelReloadsTheTextsAndNoneKeepsThem) {
    OpenDesigner();
    std::vector<TGlassPanel*> glass;
    for (TGlassPanel* panel : Chain())
        if (panel->IsGlass())
            glass.push_back(panel);
    // The loop below reads glass[0] and glass[1], so a design with fewer glass panels has to end
    // the test here.
    ASSERT_GE(glass.size(), 2u);
    TfrmBODebug& tab = Tab();
    for (TGlassPanel* panel : {glass[0], glass[1]}) {
        Shower().SetSelectedPanel(panel);
        RunPending();
        EXPECT_EQ(tab.memAdjustments->Text(), PanelAdjustmentsText(*panel));
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means the text begins with this heading. It checks the content apart from
        // PanelAdjustmentsText, which the line above uses for the expected value.
        EXPECT_EQ(
            tab.memAdjustments->Text().rfind("PANEL " + std::to_string(panel->Index()) + "...\n\nLeft:\n", 0),
            0u);
        EXPECT_EQ(tab.memClearances->Text().rfind(panel->AsString(true) + ": ", 0), 0u);
    }
    // These are the texts of glass[1], the panel the loop selected last, and the ones that have to
    // survive the emptied design.
    const std::string adjustments = tab.memAdjustments->Text();
    const std::string clearances = tab.memClearances->Text();
    // A design with panels always has one selected (the Builder tab sees to it); an emptied
    // design has none, and its notification leaves the texts as they were.
    Shower().ClearDesign();
    RunPending();
    ASSERT_EQ(Shower().SelectedPanel(), nullptr);
    EXPECT_EQ(tab.memAdjustments->Text(), adjustments) << "no selected panel keeps the last texts";
    EXPECT_EQ(tab.memClearances->Text(), clearances);
}

TEST_F(DebugTabTest, TheToolsPageShowsOnlyInDebugModeAndTheClearancesPageComesFirst) {
    struct TCase {
        std::vector<const char*> Params;
        bool Tools;
    };
    // "-debugxml" begins with "-debug" but is another parameter, so this case fails if the switch
    // is matched by its beginning alone.
    for (const TCase& c : {TCase{{}, false}, TCase{{"-debugxml"}, false}, TCase{{"-debug"}, true}}) {
        // The parameters have to be in place before the editor opens, since the visibility of the
        // tools page is checked without any later refresh.
        TCommandLine commandLine(c.Params);
        OpenDesigner();
        TfrmBODebug& tab = Tab();
        EXPECT_EQ(tab.grpDebugPages->TabVisible(tab.grpDebugTools), c.Tools);
        EXPECT_EQ(tab.grpDebugPages->CurrentTab(), tab.grpPanelClearances);
        EXPECT_TRUE(tab.memClearances->isReadOnly());
        EXPECT_TRUE(tab.memAdjustments->isReadOnly());
        Editor.reset();
    }
}

TEST_F(DebugTabTest, DebugXmlOpensAViewerOfTheDesignAsItWasThatLivesUntilClosed) {
    TCommandLine commandLine({"-debug"});
    OpenDesigner();
    TfrmBODebug& tab = Tab();
    // The text is taken before the click, so it can be compared with the viewer's both right after
    // opening and after the design has changed.
    const std::string xml = Shower().ToString();
    QTest::mouseClick(tab.btnDebugXML, Qt::LeftButton);
    RunPending();
    TfrmDebugXml* viewer = nullptr;
    // The viewer is shown without a modal loop, so no scripted dialog action receives it. It is
    // looked up among the application's windows instead, and hidden ones are passed over.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* candidate = dynamic_cast<TfrmDebugXml*>(window);
            candidate != nullptr && candidate->isVisible())
            viewer = candidate;
    ASSERT_NE(viewer, nullptr) << "the viewer shows without waiting";
    // Handing the viewer to TearDown at once means that an assertion failing further down does not
    // leave the window open for the next test.
    Viewers.emplace_back(viewer);
    EXPECT_EQ(viewer->XmlString(), xml);
    EXPECT_FALSE(viewer->AutoExpand());
    ASSERT_GE(viewer->tvXml->topLevelItemCount(), 1);
    EXPECT_EQ(viewer->tvXml->topLevelItem(0)->text(0).toStdString().rfind("<DocumentData", 0), 0u);
    EXPECT_FALSE(viewer->tvXml->topLevelItem(0)->isExpanded());
    EXPECT_EQ(viewer->tvXml->currentItem(), viewer->tvXml->topLevelItem(0));
    // A later change of the design leaves the open viewer as it was.
    ChangeDesign(*Editor);
    EXPECT_EQ(viewer->XmlString(), xml);
    // Asking for visibility relative to the viewer tells whether the button itself was hidden,
    // whatever the state of the window around it.
    EXPECT_FALSE(viewer->btnOk->isVisibleTo(viewer));
    EXPECT_EQ(viewer->btnCancel->text().toStdString(), "&Close");
    // The plain pointer says nothing once the viewer is gone, while the QPointer turns null when
    // the object is deleted, so closing and freeing can be told apart from mere hiding.
    QPointer<TfrmDebugXml> watched(viewer);
    QTest::mouseClick(viewer->btnCancel, Qt::LeftButton);
    RunPending();
    EXPECT_TRUE(watched.isNull()) << "closing frees the viewer";
    EXPECT_TRUE(Editor) << "the editor stays";
}

using DebugXmlTest = TShowerEditorTest;

TEST_F(DebugXmlTest, TheTreeShowsTagsWithTheirAttributesOrTheAttributesAsChildren) {
    struct TCase {
        const char* Xml;
        bool Group;
        std::vector<std::string> Tree;
    };
    // Grouped tags end in " />" without children and in ">" with them. Ungrouped, the attributes
    // come as children ahead of the elements. A text node shows as #text without its content, and
    // the entity in the last case appears decoded as "<2".
    const TCase cases[] = {
        {"<X/>", true, {"<X />"}},
        {"<X/>", false, {"X"}},
        {"<A k=\"1\" e=\"\"><B/>text</A>", true, {"<A k=\"1\" e=\"\">", "  <B />", "  <#text />"}},
        {"<A k=\"1\" e=\"\"><B/>text</A>", false, {"A", "  k=\"1\"", "  e=\"\"", "  B", "  #text"}},
        {"<A><B c=\"&lt;2\"/></A>", true, {"<A>", "  <B c=\"<2\" />"}},
    };
    for (const TCase& c : cases) {
        TFormPtr<TfrmDebugXml> viewer = TfrmCustom::Create<TfrmDebugXml>(nullptr, c.Xml, true);
        viewer->show();
        RunPending();
        // A viewer starts out grouped, so one click gives the ungrouped tree. The click rebuilds a
        // tree that is already shown, which also covers regrouping.
        if (!c.Group)
            viewer->chkGroupAttributes->click();
        EXPECT_EQ(viewer->chkGroupAttributes->Checked(), c.Group);
        EXPECT_EQ(TreeTexts(*viewer->tvXml), c.Tree) << c.Xml << (c.Group ? " grouped" : " not grouped");
        // An item without children has nothing to expand, as with "<X/>" when grouped, so it is
        // accepted in either state.
        EXPECT_TRUE(viewer->tvXml->topLevelItem(0)->isExpanded() ||
                    viewer->tvXml->topLevelItem(0)->childCount() == 0)
            << "auto-expanded";
        EXPECT_FALSE(viewer->DataChanged()) << "regrouping changes no data";
        EXPECT_TRUE(Asked->Messages.empty());
    }
}

TEST_F(DebugXmlTest, ATextThatDoesNotParseGivesOneMessageAndAnEmptyTree) {
    for (const char* text : {"<A><B></A>", "", "not xml"}) {
        Asked->Messages.clear();
        Asked->MessageAnswers = {TMsgDlgBtn::mbOK};
        TFormPtr<TfrmDebugXml> viewer = TfrmCustom::Create<TfrmDebugXml>(nullptr, text, true);
        viewer->show();
        RunPending();
        // The second build of the tree comes after the message was already given. The count of one
        // below therefore also proves that regrouping does not report the same text again.
        viewer->chkGroupAttributes->click();
        RunPending();
        ASSERT_EQ(Asked->Messages.size(), 1u) << "\"" << text << "\"";
        EXPECT_EQ(Asked->Messages[0].Type, TMsgDlgType::mtError);
        EXPECT_NE(Asked->Messages[0].Text.find("not well-formed"), std::string::npos)
            << Asked->Messages[0].Text;
        EXPECT_FALSE(viewer->XmlLoaded());
        EXPECT_EQ(viewer->tvXml->topLevelItemCount(), 0);
        EXPECT_TRUE(viewer->isVisible()) << "the viewer opens empty";
    }
}

TEST_F(DebugXmlTest, TheViewerKeepsItsPlacement) {
    {
        // The inner block destroys the first viewer before the second is created, so whatever the
        // second knows of the size has to come from the stored placement.
        TFormPtr<TfrmDebugXml> viewer = TfrmCustom::Create<TfrmDebugXml>(nullptr, "<X/>", false);
        viewer->show();
        RunPending();
        viewer->showNormal();
        viewer->setGeometry(40, 50, 600, 420);
        RunPending();
    }
    TFormPtr<TfrmDebugXml> again = TfrmCustom::Create<TfrmDebugXml>(nullptr, "<X/>", false);
    // The second viewer is never shown, so the size must be applied during creation. The position
    // is left out of the comparison.
    EXPECT_EQ(again->geometry().size(), QSize(600, 420));
    // The default of 0 cannot be mistaken for the width, so a missing registry value fails the
    // check.
    EXPECT_EQ(RegReadInteger(HKEY_CURRENT_USER, GetFormPositionKey(*again), "Width", 0), 600);
}

} // namespace

} // namespace vardell
