// The design editor's "Cutouts" tab and its cutout editor against the demo back end: adding a
// cutout by hand through the dialogs as the user does, what the tab lists, the model holds and
// the panel view draws; the checks on OK; a cancelled shape edit; a library shape; removing.
#include "designer/DesignerFixture.h"

#include "business/Cutout.h"
#include "business/CutoutShape.h"
#include "business/Edge.h"
#include "business/GlassPanel.h"
#include "forms/designer/ufrmBOCutoutEditor.h"
#include "forms/designer/ufrmBOCutouts.h"
#include "forms/designer/ufrmCutoutEditor.h"
#include "forms/designer/ufrmView2DPanel.h"
#include "forms/framework/EditRepository.h"
#include "forms/framework/ZRValueEdit.h"
#include "forms/shell/FormFactory.h"
#include "models/DesignFactoryIntf.h"
#include "views/CutoutViews.h"
#include "views/EdgeViews.h"

#include <QLineEdit>
#include <QTest>

#include <cmath>
#include <functional>

namespace vardell {

namespace {

// A library that offers one rounded rectangular notch.
class TTestCutoutSelector : public TfrmCustom, public ICutoutSelector {
public:
    TTestCutoutSelector()
        : TfrmCustom(nullptr) {}
    std::string ClassName() const override { return "TTestCutoutSelector"; }
    // Builds a fresh shape on each call and hands its ownership to the caller. The kind is set
    // before the properties are touched, because the reference cast below throws std::bad_cast
    // when the properties belong to another kind.
    std::unique_ptr<TCutoutBase> GetCutout() const override {
        auto shape = std::make_unique<TCutoutBase>();
        shape->SetCutoutType(TCutoutType::ctRoundedRectangle);
        auto& notch = dynamic_cast<TCPRoundedRectangle&>(*shape->Properties());
        // The second number is the metric one: the library test reads back 76 and 12 through
        // ValueMetric.
        notch.NotchAlong().Assign(3.0, 76.0);
        notch.CornerRadius().Assign(0.5, 12.0);
        shape->SetCatalogueId(7);
        return shape;
    }
};

// Every cutout view of ARoot's tree (an edge view keeps its cutouts' views beside its children).
void CollectCutoutViews(TkwViewObjectBase& ARoot, std::vector<TCutoutViewBase*>& AViews) {
    // The three checks are independent rather than exclusive, so a view that is itself a cutout or
    // an edge still has its children walked. A view is added before anything found below it.
    if (auto* cutout = dynamic_cast<TCutoutViewBase*>(&ARoot))
        AViews.push_back(cutout);
    if (auto* edge = dynamic_cast<TEdgeViewBase*>(&ARoot))
        CollectCutoutViews(edge->Cutouts(), AViews);
    if (auto* container = dynamic_cast<TkwViewObjectContainer*>(&ARoot))
        for (int i = 0; i < container->Children().Count(); ++i)
            CollectCutoutViews(*container->Children().Items(i), AViews);
}

// Shared steps for the tests below. Drive queues what happens inside a dialog, the small helpers
// work its controls, and PlaceSingleHole combines them into a complete placement. A dialog's
// script has to be queued before the click that opens it.
class CutoutsTabTest : public TDesignerTest {
protected:
    TfrmBOCutouts& Tab() {
        auto* tab = dynamic_cast<TfrmBOCutouts*>(Editor->HostedForm(TShowerEditorForm::sefCutouts));
        EXPECT_NE(tab, nullptr) << "the Cutouts tab is registered";
        return *tab;
    }

    // The next modal showing drives the form of class T as the user would, shown.
    template <class T>
    void Drive(std::function<void(T&)> AAction) {
        // Only queues the action; it runs once a modal form is shown. AAction is captured by value
        // because it is called after Drive has returned. An action may call Drive itself to
        // prepare the dialog that its own form is about to open.
        Asked->ModalActions.push_back([AAction](QWidget* AForm) -> int {
            auto* dialog = dynamic_cast<T*>(AForm);
            EXPECT_NE(dialog, nullptr) << "the expected dialog is shown";
            if (dialog == nullptr)
                return mrCancel;
            // The form is really shown, since isVisible stays false for the children of a hidden
            // form and the tests check visibility.
            dialog->show();
            RunPending();
            AAction(*dialog);
            RunPending();
            // An action that never closed its form leaves mrNone, which is reported as a cancel so
            // that the modal call can end. A test that wants to see a refused OK must therefore
            // check ModalResult inside its action.
            const int result = dialog->ModalResult() == mrNone ? mrCancel : dialog->ModalResult();
            dialog->hide();
            return result;
        });
    }

    static void Choose(TImageComboBox& ACombo, int AValue) {
        // Items are picked by the value they carry, not by their place in the list. A failed
        // ASSERT in this helper returns from the helper only, and the calling test goes on.
        const int item = ACombo.Properties().IndexOfValue(TVariant(AValue));
        ASSERT_GE(item, 0) << AValue;
        ACombo.setCurrentIndex(item);
        RunPending();
    }

    static std::vector<std::string> Texts(TImageComboBox& ACombo) {
        std::vector<std::string> texts;
        // The descriptions keep the order of the list, so comparing the result also checks the
        // order of the entries.
        for (const TImageComboItem& item : ACombo.Properties().Items)
            texts.push_back(item.Description);
        return texts;
    }

    static void TypeOver(QLineEdit& AEdit, const QString& AKeys) {
        // Selecting everything and pressing Delete clears the old text first; otherwise the keys
        // would be added to what the edit already shows. Key events are used instead of setText so
        // that the input takes the path of real typing.
        AEdit.setFocus();
        AEdit.selectAll();
        QTest::keyClick(&AEdit, Qt::Key_Delete);
        QTest::keyClicks(&AEdit, AKeys);
        RunPending();
    }

    static void Click(QAbstractButton* AButton) {
        // A disabled button ignores the mouse, so without this check a test would fail later on a
        // missing effect rather than here at its cause.
        ASSERT_TRUE(AButton->isEnabled());
        QTest::mouseClick(AButton, Qt::LeftButton);
        RunPending();
    }

    // In the generic cutout editor: a single hole of 12 mm.
    static void MakeSingleHole(TfrmCutoutEditor& AEditor) {
        // The kind is chosen before the hole's edits are filled. These edits are found by object
        // name, so renaming one is not noticed by the compiler.
        Choose(*AEditor.cbxCutoutType, static_cast<int>(TCutoutType::ctHoleSingle));
        TypeOver(*AEditor.findChild<QLineEdit*>(QStringLiteral("edtHoleDiameter")), QStringLiteral("12"));
        // The tests read back the diameter of 12, but not this inward offset of 60.
        TypeOver(*AEditor.findChild<QLineEdit*>(QStringLiteral("edtHoleOffsetInwards")), QStringLiteral("60"));
        Click(AEditor.btnOk);
    }

    // In the design's cutout editor: a single hole on the first panel's bottom edge, placed by
    // hand AOffset from the left.
    void PlaceSingleHole(TfrmBOCutoutEditor& ADialog, const QString& AOffset) {
        // The order of the steps matters: the shape unlocks the panels, the panel unlocks the
        // edges and the edge unlocks the position. The checks between the steps confirm that chain
        // as it goes.
        EXPECT_FALSE(ADialog.cbxPanels->isEnabled()) << "no panel before a shape";
        // Queued ahead of the button click below, which opens the shape editor and returns only
        // when that editor has closed.
        Drive<TfrmCutoutEditor>(MakeSingleHole);
        ADialog.edtCutout->Buttons(0).Click();
        RunPending();
        ASSERT_EQ(ADialog.Cutout()->CutoutType(), TCutoutType::ctHoleSingle);
        EXPECT_EQ(ADialog.edtCutout->text().toStdString(), ADialog.Cutout()->AsString());
        ASSERT_TRUE(ADialog.cbxPanels->isEnabled());
        EXPECT_FALSE(ADialog.cbxEdges->isEnabled()) << "no edge before a panel";
        // The panel is named by its index because the dialog works on its own Shower, whose panel
        // objects are not those of the design.
        Choose(*ADialog.cbxPanels, Chain().at(0)->Index());
        ASSERT_TRUE(ADialog.cbxEdges->isEnabled());
        Choose(*ADialog.cbxEdges, static_cast<int>(TEdgeType::etBottom));
        ASSERT_TRUE(ADialog.cbxPosition->isEnabled());
        EXPECT_EQ(Texts(*ADialog.cbxOffsetFrom), (std::vector<std::string>{"From Left", "From Right"}));
        // The offset edits can be used only with a manual position; under Align To Centre they are
        // disabled.
        Choose(*ADialog.cbxPosition, static_cast<int>(TCutoutPosition::ManuallyPositioned));
        ASSERT_TRUE(ADialog.edtOffsetBy->isEnabled());
        TypeOver(*ADialog.edtOffsetBy, AOffset);
        Choose(*ADialog.cbxOffsetFrom, static_cast<int>(TOffsetPosition::opFromLeft));
    }

    TCutout* OnlyManualCutout() {
        // A fatal ASSERT cannot be used in a function that returns a value. A wrong count is
        // recorded here and gives null, on which the callers stop with their own ASSERT_NE.
        EXPECT_EQ(Shower().ManuallyAddedCutouts().Count(), 1);
        return Shower().ManuallyAddedCutouts().Count() == 1 ? Shower().ManuallyAddedCutouts()[0] : nullptr;
    }
};

} // namespace

TEST_F(CutoutsTabTest, ASingleHolePlacedByHandIsListedKeptAndDrawnWhereItWasPut) {
    OpenDesigner();
    TfrmBOCutouts& tab = Tab();
    EXPECT_TRUE(tab.tblManualCutouts.IsEmpty());
    EXPECT_FALSE(tab.btnRemoveCutout->isEnabled());
    Drive<TfrmBOCutoutEditor>([this](TfrmBOCutoutEditor& ADialog) {
        EXPECT_FALSE(ADialog.grpCurrentPosition->isVisible()) << "a new cutout has no current position";
        EXPECT_EQ(ADialog.lci2D->Control(), ADialog.View2DPanel()) << "the preview in its place";
        PlaceSingleHole(ADialog, QStringLiteral("100"));
        // Before OK the edge belongs to the dialog's own Shower, so it is compared with the panel
        // of the same index there. After OK the same choice has to point to the bottom edge of the
        // design's own panel.
        EXPECT_EQ(ADialog.Cutout()->Edge(), ADialog.Shower()->Panels().ItemBy(Chain().at(0)->Index())->BottomEdge());
        EXPECT_EQ(Shower().ManuallyAddedCutouts().Count(), 0) << "nothing reaches the design before OK";
        Click(ADialog.btnOk);
    });
    Click(tab.btnAddCutout);

    TCutout* cutout = OnlyManualCutout();
    ASSERT_NE(cutout, nullptr);
    EXPECT_EQ(cutout->CutoutType(), TCutoutType::ctHoleSingle);
    EXPECT_EQ(cutout->Edge(), Chain().at(0)->BottomEdge());
    EXPECT_EQ(cutout->Position(), TCutoutPosition::ManuallyPositioned);
    EXPECT_EQ(cutout->OffsetPosition(), TOffsetPosition::opFromLeft);
    EXPECT_EQ(cutout->OffsetAmount().ValueMetric(), 100.0);
    EXPECT_EQ(dynamic_cast<TCPHoleSingle&>(*cutout->Properties()).HoleDiameter().ValueMetric(), 12.0);

    ASSERT_FALSE(tab.tblManualCutouts.IsEmpty());
    // The whole table is compared, so a second row would fail as well. The expected texts come
    // from the cutout itself, which ties the row to the model rather than to fixed wording.
    EXPECT_EQ(RowsOf(tab.tblManualCutouts, {"index", "cutout_type", "panel", "position"}),
              (std::vector<std::vector<std::string>>{{std::to_string(cutout->Index()), cutout->Description(),
                                                      Chain().at(0)->AsString(true), cutout->PositionString(false)}}));
    EXPECT_TRUE(tab.btnRemoveCutout->isEnabled());

    // The panel view of the editor draws it 100 from the panel's left on the bottom edge.
    Shower().SetSelectedPanel(Chain().at(0));
    Editor->grpViews->SetItemIndex(0);
    RunPending();
    auto* view = dynamic_cast<TfrmView2DPanel*>(Editor->HostedForm(TShowerEditorForm::sefView2DPanel));
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->View2D(), nullptr);
    std::vector<TCutoutViewBase*> views;
    CollectCutoutViews(*view->View2D(), views);
    TCutoutViewBase* drawn = nullptr;
    // Views are matched by the address of their cutout, so a view of an equal copy or of another
    // cutout does not count.
    for (TCutoutViewBase* candidate : views)
        if (&candidate->Cutout() == cutout)
            drawn = candidate;
    ASSERT_NE(drawn, nullptr) << "the cutout is drawn; views " << views.size() << " selected "
                              << (Shower().SelectedPanel() ? Shower().SelectedPanel()->AsString(true) : "none")
                              << " panel " << Chain().at(0)->AsString(true);
    // The offset is measured to the middle of the hole, so the drawn centre is taken, moved to the
    // start of the reference and scaled back to design units. With a scale of 0.5, a reference
    // start at 20 and a hole drawn from 67 to 73, the centre is 70 and (70 - 20) / 0.5 gives 100.
    const double centre = (drawn->StartPoint().X + drawn->EndPoint().X) / 2;
    const double fromLeft = (centre - drawn->ReferenceStartPoint().X) / drawn->ScaleFactor();
    EXPECT_NEAR(fromLeft, 100.0, 0.5);
}

TEST_F(CutoutsTabTest, WithoutPanelsAddCutoutOnlyWarns) {
    // A design of its own without panels, shown in a tab created directly instead of through the
    // designer. The form is given a raw pointer, and this variable stays the owner.
    std::unique_ptr<TShower> empty = FContainer.Resolve<IDesignFactory>()->GetShower();
    ASSERT_EQ(empty->Panels().Count(), 0);
    TFormPtr<TfrmBOCutouts> tab = TfrmCustom::Create<TfrmBOCutouts>(nullptr, empty.get());
    tab->show();
    RunPending();
    // The answer has to be waiting before the click, because the warning is raised while the click
    // is being handled.
    Asked->MessageAnswers = {TMsgDlgBtn::mbOK};
    Click(tab->btnAddCutout);
    ASSERT_EQ(Asked->Messages.size(), 1u);
    EXPECT_EQ(Asked->Messages[0].Text, rsAddPanelForCutout);
    EXPECT_EQ(Asked->Messages[0].Type, TMsgDlgType::mtWarning);
    EXPECT_TRUE(Asked->ModalForms.empty()) << "no dialog opens";
    EXPECT_EQ(empty->ManuallyAddedCutouts().Count(), 0);
    // The form goes before the design it points to. The order of the declarations would give the
    // same result; the reset makes it explicit.
    tab.reset();
}

TEST_F(CutoutsTabTest, OkRefusesACutoutWithoutKindOrLocationAndKeepsTheInput) {
    OpenDesigner();
    // The design's full text serves as a snapshot, so the comparison at the end also catches
    // changes outside the list of cutouts.
    const std::string before = Shower().ToString();
    Drive<TfrmBOCutoutEditor>([this](TfrmBOCutoutEditor& ADialog) {
        // Nothing has been entered at this point, so the change flag is set by hand before the
        // first OK. Two answers are queued, one for each OK that is refused.
        ADialog.SetDataChanged(true);
        Asked->MessageAnswers = {TMsgDlgBtn::mbOK, TMsgDlgBtn::mbOK};
        Click(ADialog.btnOk);
        PlaceSingleHole(ADialog, QStringLiteral("100"));
        // No offset side: the location is not complete.
        ADialog.cbxOffsetFrom->SetEditValue(TVariant::Null());
        RunPending();
        // Clearing the combo box reaches the cutout at once as opNone, while the typed offset of
        // 100 stays. Only the side is missing at the second OK.
        EXPECT_EQ(ADialog.Cutout()->OffsetPosition(), TOffsetPosition::opNone);
        Click(ADialog.btnOk);
        // Checked inside the action, because Drive would turn mrNone into a cancel and hide the
        // difference.
        EXPECT_EQ(ADialog.ModalResult(), mrNone) << "the dialog stays open";
        EXPECT_EQ(ADialog.edtOffsetBy->text(), QStringLiteral("100")) << "with its input";
        Click(ADialog.btnCancel);
    });
    Click(Tab().btnAddCutout);
    ASSERT_EQ(Asked->Messages.size(), 2u);
    // The messages show the order of the checks: the missing kind is reported first, and the
    // location only once a shape exists.
    EXPECT_EQ(Asked->Messages[0].Text, rsSpecifyCutoutType);
    EXPECT_EQ(Asked->Messages[1].Text, rsCutoutLocationNeeded);
    EXPECT_EQ(Shower().ManuallyAddedCutouts().Count(), 0);
    EXPECT_EQ(Shower().ToString(), before) << "Cancel leaves the design's text as it was";
}

TEST_F(CutoutsTabTest, ACancelledShapeEditAfterAKindChangeLeavesTheCutoutAsItWas) {
    OpenDesigner();
    Drive<TfrmBOCutoutEditor>([this](TfrmBOCutoutEditor& ADialog) {
        PlaceSingleHole(ADialog, QStringLiteral("250"));
        Click(ADialog.btnOk);
    });
    Click(Tab().btnAddCutout);
    ASSERT_NE(OnlyManualCutout(), nullptr);
    // Taken after the cutout was added, so the final comparison covers the edit alone.
    const std::string placed = Shower().ToString();

    Drive<TfrmBOCutoutEditor>([this](TfrmBOCutoutEditor& ADialog) {
        EXPECT_TRUE(ADialog.grpCurrentPosition->isVisible());
        EXPECT_EQ(ADialog.lblCurrentCutoutDescription->text().toStdString(), ADialog.Cutout()->AsString());
        // Reopening the dialog has to fill its controls from the stored cutout: panel, edge and
        // offset are expected without any choice being made.
        EXPECT_EQ(ADialog.cbxPanels->EditValue(), TVariant(Chain().at(0)->Index()));
        EXPECT_EQ(ADialog.cbxEdges->EditValue(), TVariant(static_cast<int>(TEdgeType::etBottom)));
        EXPECT_EQ(ADialog.edtOffsetBy->text(), QStringLiteral("250"));
        Drive<TfrmCutoutEditor>([](TfrmCutoutEditor& AEditor) {
            Choose(*AEditor.cbxCutoutType, static_cast<int>(TCutoutType::ctRectangle));
            // The new kind takes effect in the editor right away, so the cancel that follows
            // really has something to undo.
            EXPECT_EQ(AEditor.Cutout()->CutoutType(), TCutoutType::ctRectangle);
            Click(AEditor.btnCancel);
        });
        ADialog.edtCutout->Buttons(0).Click();
        RunPending();
        EXPECT_EQ(ADialog.Cutout()->CutoutType(), TCutoutType::ctHoleSingle);
        // The reference cast would throw if the properties of the rectangle had been left behind,
        // so this checks the class of the properties as well as the diameter.
        EXPECT_EQ(dynamic_cast<TCPHoleSingle&>(*ADialog.Cutout()->Properties()).HoleDiameter().ValueMetric(), 12.0);
        EXPECT_EQ(ADialog.Cutout()->OffsetAmount().ValueMetric(), 250.0);
        Click(ADialog.btnCancel);
    });
    Click(Tab().btnEditCutout);
    // The list covers the whole test: adding showed the cutout dialog and the shape editor, and
    // editing showed both again, 2 + 2 = 4.
    EXPECT_EQ(Asked->ModalForms.size(), 4u) << "both dialogs were shown";
    EXPECT_EQ(Shower().ToString(), placed);
}

TEST_F(CutoutsTabTest, AShapeFromTheLibraryIsTakenAndTheCutoutKeepsItsPlace) {
    OpenDesigner();
    // A function that creates the selector is registered, not a form, so each call makes a new
    // one.
    Factory->RegisterCutoutSelector([] { return TFormPtr<TfrmCustom>(TfrmCustom::Create<TTestCutoutSelector>()); });
    Drive<TfrmBOCutoutEditor>([this](TfrmBOCutoutEditor& ADialog) {
        PlaceSingleHole(ADialog, QStringLiteral("300"));
        // A plain result is enough here, since the test selector returns a fixed shape and needs
        // no input. It is pushed after PlaceSingleHole, whose shape editor is a modal form too,
        // and just before the button that opens the library.
        Asked->ModalResults.push_back(mrOk); // the selector closes with OK
        ADialog.edtCutout->Buttons(1).Click();
        RunPending();
        EXPECT_EQ(ADialog.Cutout()->CutoutType(), TCutoutType::ctRoundedRectangle);
        EXPECT_EQ(ADialog.edtCutout->text().toStdString(), ADialog.Cutout()->AsString());
        Click(ADialog.btnOk);
    });
    Click(Tab().btnAddCutout);
    TCutout* cutout = OnlyManualCutout();
    ASSERT_NE(cutout, nullptr);
    EXPECT_EQ(cutout->CutoutType(), TCutoutType::ctRoundedRectangle);
    EXPECT_EQ(dynamic_cast<TCPRoundedRectangle&>(*cutout->Properties()).NotchAlong().ValueMetric(), 76.0);
    EXPECT_EQ(dynamic_cast<TCPRoundedRectangle&>(*cutout->Properties()).CornerRadius().ValueMetric(), 12.0);
    EXPECT_EQ(cutout->CatalogueId(), 7);
    // The library shape replaces kind and properties only. Edge, offset and side still hold what
    // PlaceSingleHole entered for the single hole.
    EXPECT_EQ(cutout->Edge(), Chain().at(0)->BottomEdge()) << "the placement stays";
    EXPECT_EQ(cutout->OffsetAmount().ValueMetric(), 300.0);
    EXPECT_EQ(cutout->OffsetPosition(), TOffsetPosition::opFromLeft);
}

TEST_F(CutoutsTabTest, TheOffsetSidesFollowTheEdgeAndAnotherPanelKeepsTheEdgeType) {
    OpenDesigner();
    Drive<TfrmBOCutoutEditor>([this](TfrmBOCutoutEditor& ADialog) {
        PlaceSingleHole(ADialog, QStringLiteral("100"));
        EXPECT_EQ(Texts(*ADialog.cbxPosition).at(0), "Manually Positioned");
        EXPECT_EQ(Texts(*ADialog.cbxPosition).at(1), "Align To Centre");
        // Two fixed entries plus one for each part the cutout can be aligned to; three such parts
        // would give five entries.
        EXPECT_EQ(ADialog.cbxPosition->count(), static_cast<int>(2 + ADialog.AlignToParts().size()));
        Choose(*ADialog.cbxEdges, static_cast<int>(TEdgeType::etLeft));
        EXPECT_EQ(Texts(*ADialog.cbxOffsetFrom), (std::vector<std::string>{"From Top", "From Bottom"}));
        // Back to the bottom edge first, so that the change of panel below has a bottom edge to
        // keep.
        Choose(*ADialog.cbxEdges, static_cast<int>(TEdgeType::etBottom));
        // Another panel with a bottom edge: the cutout goes to that panel's bottom edge.
        TGlassPanel* other = ADialog.Shower()->Panels().ItemBy(Chain().at(2)->Index());
        Choose(*ADialog.cbxPanels, other->Index());
        EXPECT_EQ(ADialog.Cutout()->Edge(), other->BottomEdge());
        // Align To Centre: the offset edits are off.
        Choose(*ADialog.cbxPosition, static_cast<int>(TCutoutPosition::AlignToCentre));
        EXPECT_FALSE(ADialog.edtOffsetBy->isEnabled());
        EXPECT_FALSE(ADialog.cbxOffsetFrom->isEnabled());
        Click(ADialog.btnCancel);
    });
    Click(Tab().btnAddCutout);
    EXPECT_EQ(Shower().ManuallyAddedCutouts().Count(), 0);
}

TEST_F(CutoutsTabTest, RemoveAsksAndOnlyYesRemovesTheFocusedCutout) {
    OpenDesigner();
    Drive<TfrmBOCutoutEditor>([this](TfrmBOCutoutEditor& ADialog) {
        PlaceSingleHole(ADialog, QStringLiteral("100"));
        Click(ADialog.btnOk);
    });
    Click(Tab().btnAddCutout);
    ASSERT_NE(OnlyManualCutout(), nullptr);
    TfrmBOCutouts& tab = Tab();
    // One answer for each click: the first is declined and must leave the cutout in place, the
    // second is confirmed. The only cutout is already the focused one, so no row is selected
    // beforehand.
    Asked->MessageAnswers = {TMsgDlgBtn::mbNo, TMsgDlgBtn::mbYes};
    Click(tab.btnRemoveCutout);
    EXPECT_EQ(Shower().ManuallyAddedCutouts().Count(), 1);
    Click(tab.btnRemoveCutout);
    ASSERT_EQ(Asked->Messages.size(), 2u);
    EXPECT_EQ(Asked->Messages[1].Text, rsRemoveCutoutQuestion);
    EXPECT_EQ(Asked->Messages[1].Type, TMsgDlgType::mtConfirmation);
    EXPECT_EQ(Shower().ManuallyAddedCutouts().Count(), 0);
    EXPECT_TRUE(tab.tblManualCutouts.IsEmpty());
    // With the last row gone the tab is back in the state it has for a design without manual
    // cutouts.
    EXPECT_FALSE(tab.btnRemoveCutout->isEnabled());
}

} // namespace vardell
