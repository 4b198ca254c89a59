// The glass panel editor and its edge editors, opened from the Builder tab of the real editor
// against the demo back end and driven with clicks and keys through the scripted modal showing.
#include "designer/DesignerFixture.h"

#include "business/Edge.h"
#include "business/Glass.h"
#include "core/UserLocale.h"
#include "data_access/Storage.h"
#include "forms/designer/ufrmBOEdgeEditor.h"
#include "forms/designer/ufrmBOGlassPanelEditor.h"
#include "forms/designer/ufrmPlanView.h"
#include "forms/designer/ufrmView2DPanel.h"
#include "forms/framework/ZRValueEdit.h"

#include <QLineEdit>

#include <algorithm>
#include <functional>

namespace vardell {

namespace {

// The catalogue's product with that item code ("BZ08"), read through the table store.
std::unique_ptr<TGlassProduct> ProductByCode(const std::string& AItemCode) {
    // This is the storage's own table, so the search moves its cursor and leaves its filter
    // switched off for whoever reads it next. The filter has to go first, or a product it hides
    // would not be found.
    TMemDataTable& products = DAStorage().GlassCatalogues().Catalogue().Products();
    products.SetFiltered(false);
    const int id = products.FieldIndex("Id");
    const int code = products.FieldIndex("ItemCode");
    for (products.First(); !products.Eof(); products.Next())
        if (products.FieldValue(code).AsString() == AItemCode)
            return GetGlassProduct(DAStorage(), static_cast<int>(products.FieldValue(id).AsInteger()));
    // ADD_FAILURE records the failure without ending the test, so the caller has to check the
    // returned pointer for null before using it.
    ADD_FAILURE() << "the demo catalogue has no " << AItemCode;
    return nullptr;
}

// Scripts the panel editor's modal showing. Drive queues one action for one showing and must be
// called before whatever opens the dialog; the checks on the design follow once the showing has
// returned. The static helpers work on the dialog handed to the action, so they are of use only
// inside it.
class GlassPanelEditorTest : public TDesignerTest {
protected:
    // The next modal showing drives the glass panel editor: AAction runs with the dialog shown;
    // the showing ends with the dialog's modal result.
    void Drive(std::function<void(TfrmBOGlassPanelEditor&)> AAction) {
        Asked->ModalActions.push_back([this, AAction](QWidget* AForm) -> int {
            auto* dialog = dynamic_cast<TfrmBOGlassPanelEditor*>(AForm);
            EXPECT_NE(dialog, nullptr) << "the glass panel editor is shown";
            // Another form ends the showing as cancelled, since the action could not run on a null
            // dialog.
            if (dialog == nullptr)
                return mrCancel;
            dialog->show();
            RunPending();
            AAction(*dialog);
            RunPending();
            // The result is read after the action has finished. A test whose OK is refused
            // therefore has to end its action with a further press, either Cancel or an OK that is
            // accepted.
            return dialog->ModalResult();
        });
    }

    // The editor of the edge of type AType.
    static TfrmBOEdgeEditor* EdgeEditor(TfrmBOGlassPanelEditor& ADialog, TEdgeType AType) {
        // The pointer handed out still belongs to the dialog's list of editors, so it must not be
        // kept beyond the dialog.
        for (const TFormPtr<TfrmBOEdgeEditor>& editor : ADialog.EdgeEditors())
            if (editor->Edge()->EdgeType() == AType)
                return editor.get();
        ADD_FAILURE() << "no editor for the edge type " << static_cast<int>(AType);
        return nullptr;
    }

    // Every edge without a finish gets the first finish its list offers, as the user overrides
    // it (OK refuses an edge without a finish).
    static void FinishEveryEdge(TfrmBOGlassPanelEditor& ADialog) {
        for (const TFormPtr<TfrmBOEdgeEditor>& editor : ADialog.EdgeEditors()) {
            // An edge that already has a finish keeps it, so running this on a saved panel again
            // changes only the edges still lacking one.
            if (!editor->cbxEdgeFinish->EditValue().IsNull())
                continue;
            // A click toggles the box, so one that is already ticked must be left alone; another
            // click would untick it and shut the finish list again.
            if (!editor->chkOverrideFinish->isChecked())
                Click(editor->chkOverrideFinish);
            // These fatal checks leave only this helper. The calling test carries on and then
            // fails at its own OK.
            ASSERT_TRUE(editor->cbxEdgeFinish->isEnabled());
            ASSERT_GT(editor->cbxEdgeFinish->count(), 0) << editor->Edge()->AsString(true);
            editor->cbxEdgeFinish->setCurrentIndex(0);
        }
    }

    static void TypeOver(QLineEdit& AEdit, const QString& AText) {
        AEdit.setFocus();
        AEdit.selectAll();
        // The deletion matters when AText is empty: keyClicks then sends nothing, and the selected
        // old text would stay. The case with an empty mitre relies on this.
        QTest::keyClick(&AEdit, Qt::Key_Delete);
        QTest::keyClicks(&AEdit, AText);
    }

    static void Click(QWidget* AWidget) {
        // Presses near the left end at half height, where a check box has its tick. The default is
        // the middle of the widget, which in a wide check box can lie beyond the caption.
        QTest::mouseClick(AWidget, Qt::LeftButton, {}, QPoint(4, AWidget->height() / 2));
    }

    // Selects APanel as a press on its box does.
    void Select(const TGlassPanel* APanel) {
        TSCGlassPanel* box = BoxOf(APanel);
        ASSERT_NE(box, nullptr);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() / 2, box->height() - 8));
        // The selection is checked only after the pending work of the click has run.
        RunPending();
        ASSERT_EQ(Shower().SelectedPanel(), APanel);
    }
};

TEST_F(GlassPanelEditorTest, ADoubleClickOnAPanelOpensTheEditorOnItOnceTheClickHasEnded) {
    OpenDesigner();
    ASSERT_TRUE(Shower().IsValid());
    TGlassPanel* door = Chain().at(1);
    // No panel has the index -1, so the comparison below cannot pass by chance if the dialog was
    // never driven.
    int editedIndex = -1;
    // Queued before the panel is selected. The single click in Select shows no dialog, so the
    // action is still waiting when the double click comes.
    Drive([&](TfrmBOGlassPanelEditor& ADialog) {
        editedIndex = ADialog.GlassPanel()->Index();
        EXPECT_EQ(ADialog.windowTitle(), QStringLiteral("Glass Panel Editor"));
        EXPECT_EQ(ADialog.grpGlassDetails->Caption().toStdString(), door->AsString(true));
        Click(ADialog.btnCancel);
    });
    Select(door);
    TSCGlassPanel* box = BoxOf(door);
    ASSERT_NE(box, nullptr);
    QTest::mouseDClick(box, Qt::LeftButton, {}, QPoint(box->width() / 2, box->height() - 8));
    // The double click only posts the opening, and RunPending carries it out. A modal loop started
    // in the handler itself would keep the box's mouse event unfinished for as long as the dialog
    // is open.
    EXPECT_TRUE(Asked->ModalForms.empty()) << "not inside the click";
    RunPending();
    ASSERT_EQ(Asked->ModalForms.size(), 1u);
    EXPECT_EQ(editedIndex, door->Index()) << "the double-clicked panel is the one edited";

    // "Edit Panel" opens it on the selected panel too.
    Drive([&](TfrmBOGlassPanelEditor& ADialog) {
        editedIndex = ADialog.GlassPanel()->Index();
        Click(ADialog.btnCancel);
    });
    // Another panel than the door, so an index left over from the first showing would not match.
    Select(Chain().at(2));
    Designer().btnEditPanel->click();
    RunPending();
    // The list of shown forms grows over the whole test: one from the double click and one from
    // the button.
    ASSERT_EQ(Asked->ModalForms.size(), 2u);
    EXPECT_EQ(editedIndex, Chain().at(2)->Index());
}

TEST_F(GlassPanelEditorTest, ANotchedPanelListsItsEdgeEditorsRoundItsOutlineFromTheLeftEdge) {
    OpenDesigner();
    TGlassPanel* returnPanel = Chain().at(2);
    ShowerAddNotch(Shower(), *returnPanel, TPanelSide::psLeft);
    RunPending();
    Shower().SetSelectedPanel(returnPanel);
    // Without more than four edges the panel would be a plain one, and the order of the notch's
    // edges would go untested.
    ASSERT_GT(returnPanel->EdgeCount(), 4) << "the notch brings its own edges";

    // What the outline is: the left edge, then each next edge until it comes round again.
    std::vector<TEdgeType> outline;
    // Types and names are noted rather than edge pointers, because the dialog's editors hold the
    // edges of its working copy and not those of the design's panel.
    std::vector<std::string> names;
    TEdge* edge = returnPanel->LeftEdge();
    // Takes exactly as many steps as there are edges. In a closed outline of n edges, n steps from
    // the left edge lead back to it, which the check after the loop asserts.
    for (int i = 0; i < returnPanel->EdgeCount(); ++i, edge = edge->NextEdge()) {
        outline.push_back(edge->EdgeType());
        names.push_back(edge->AsString(true));
    }
    ASSERT_EQ(edge, returnPanel->LeftEdge()) << "the outline is closed";
    ASSERT_EQ(outline.front(), TEdgeType::etLeft);
    EXPECT_NE(std::find(outline.begin(), outline.end(), TEdgeType::etNotchLeftVert), outline.end());
    EXPECT_NE(std::find(outline.begin(), outline.end(), TEdgeType::etNotchLeftHorz), outline.end());

    // Created directly instead of through the button, so the dialog is shown by ShowModalAndApply
    // below and its result can be checked.
    TFormPtr<TfrmBOGlassPanelEditor> dialog =
        TfrmCustom::Create<TfrmBOGlassPanelEditor>(nullptr, &Shower(), &FContainer);
    Drive([&](TfrmBOGlassPanelEditor& ADialog) {
        const auto& editors = ADialog.EdgeEditors();
        // Both sizes are asserted before the loop, since the loop uses one index for the editors,
        // the outline, the names and the group's elements.
        ASSERT_EQ(editors.size(), outline.size());
        ASSERT_EQ(ADialog.grpEdges->Count(), static_cast<int>(outline.size()));
        for (size_t i = 0; i < editors.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(editors[i]->Edge()->EdgeType(), outline[i]);
            EXPECT_EQ(editors[i]->Edge()->Parent(), ADialog.GlassPanel()) << "the working copy's edge";
            EXPECT_EQ(editors[i]->lblEdgeName->text().toStdString(), names[i]);
            EXPECT_EQ(ADialog.grpEdges->Elements()[i], editors[i]->grpEdgeDetails) << "in the same order";
            EXPECT_TRUE(editors[i]->grpEdgeDetails->isVisible());
        }
        Click(ADialog.btnCancel);
    });
    EXPECT_EQ(ShowModalAndApply(*dialog, nullptr), mrCancel);
}

TEST_F(GlassPanelEditorTest, AMitreOfSixtyIsTakenAndSixtyAndAHalfIsRefusedWithTheDialogOpen) {
    OpenDesigner();
    TGlassPanel* side = Chain().at(0);
    Select(side);
    // A single answer, for the single message that the refused 60.5 brings up. The second OK has
    // to get through without a question.
    Asked->MessageAnswers = {TMsgDlgBtn::mbOK};
    Drive([&](TfrmBOGlassPanelEditor& ADialog) {
        TfrmBOEdgeEditor* left = EdgeEditor(ADialog, TEdgeType::etLeft);
        ASSERT_NE(left, nullptr);
        ASSERT_TRUE(left->chkOverrideMitre->isEnabled()) << "the first panel's left edge meets no panel";
        EXPECT_FALSE(left->edtMitre->isEnabled());
        // The entry follows the tick: disabled before it, enabled after it. Without the tick there
        // would be nowhere to type a mitre.
        Click(left->chkOverrideMitre);
        ASSERT_TRUE(left->chkOverrideMitre->isChecked());
        EXPECT_TRUE(left->edtMitre->isEnabled());
        EXPECT_TRUE(ADialog.btnOk->isEnabled()) << "an edge's change is the dialog's";

        // Half a degree above the limit, with 60 itself tried next. The pair shows that the
        // greatest mitre still belongs to the range.
        TypeOver(*left->edtMitre, QStringLiteral("60.5"));
        Click(ADialog.btnOk);
        EXPECT_TRUE(ADialog.isVisible()) << "refused";
        ASSERT_EQ(Asked->Messages.size(), 1u);
        EXPECT_EQ(
            Asked->Messages[0].Text,
            "Left Edge - Miter is outside of the valid range of 45° (BACK miter) to -45° (FRONT miter).");
        EXPECT_EQ(left->edtMitre->text(), QStringLiteral("60.5")) << "the input stays";

        TypeOver(*left->edtMitre, QStringLiteral("60"));
        FinishEveryEdge(ADialog);
        Click(ADialog.btnOk);
        EXPECT_EQ(ADialog.ModalResult(), mrOk);
    });
    Designer().btnEditPanel->click();
    RunPending();
    ASSERT_EQ(Asked->ModalForms.size(), 1u);
    // Fetched from the chain again, since OK puts the dialog's copy into the design and a panel
    // pointer from before need not be the current one.
    TEdge* leftEdge = Chain().at(0)->LeftEdge();
    EXPECT_TRUE(leftEdge->OverrideMitre());
    EXPECT_EQ(leftEdge->Mitre(), 60);
}

TEST_F(GlassPanelEditorTest, OnlyAVerticalEdgeThatMeetsNoPanelMayOverrideItsMitre) {
    OpenDesigner();
    // With three panels in a row, the free vertical edges are the left one of panel 0 and the
    // right one of panel 2. The right edge of panel 0 meets the left edge of panel 1, and so on;
    // top and bottom edges are not vertical.
    struct TCase {
        int Panel; // position from the left
        TEdgeType Edge;
        bool MayOverride;
    };
    const TCase cases[] = {
        {0, TEdgeType::etLeft, true},  {0, TEdgeType::etRight, false},  {0, TEdgeType::etTop, false},
        {1, TEdgeType::etLeft, false}, {1, TEdgeType::etRight, false},  {2, TEdgeType::etLeft, false},
        {2, TEdgeType::etRight, true}, {2, TEdgeType::etBottom, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Panel << " " << static_cast<int>(c.Edge));
        // Set before the dialog is created, because the dialog works on the shower's selected
        // panel.
        Shower().SetSelectedPanel(Chain().at(static_cast<size_t>(c.Panel)));
        TFormPtr<TfrmBOGlassPanelEditor> dialog =
            TfrmCustom::Create<TfrmBOGlassPanelEditor>(nullptr, &Shower(), &FContainer);
        Drive([&](TfrmBOGlassPanelEditor& ADialog) {
            TfrmBOEdgeEditor* editor = EdgeEditor(ADialog, c.Edge);
            ASSERT_NE(editor, nullptr);
            EXPECT_EQ(editor->chkOverrideMitre->isEnabled(), c.MayOverride);
            // Where the box is disabled, Qt ignores the click and the entry has to stay disabled.
            // Where it is enabled, the same click ticks it.
            Click(editor->chkOverrideMitre);
            EXPECT_EQ(editor->edtMitre->isEnabled(), c.MayOverride)
                << "the tick enables the entry only there";
            if (!c.MayOverride) {
                // The expected text is formatted for the user's locale as well, so the comparison
                // does not depend on the decimal separator.
                EXPECT_EQ(editor->edtMitre->Text(), UserFloatToStr(editor->Edge()->Mitre()))
                    << "a disabled entry shows the design's mitre";
            }
            Click(ADialog.btnCancel);
        });
        EXPECT_EQ(ShowModalAndApply(*dialog, nullptr), mrCancel);
    }
}

TEST_F(GlassPanelEditorTest, OkRecalculatesAndNotifiesTheEditorsShowerOnceAndCancelLeavesItsText) {
    OpenDesigner();
    TGlassPanel* door = Chain().at(1);
    Select(door);
    ASSERT_GT(Designer().cbxGlassTreatments->ItemCount(), 0) << "the catalogue has treatments";
    const std::string treatment = Designer().cbxGlassTreatments->ItemText(0).toStdString();
    // The door must not have the treatment yet, or ticking it in the dialog would change nothing
    // and both halves of the test would prove nothing.
    ASSERT_TRUE(std::find(door->GlassTreatments().begin(), door->GlassTreatments().end(), treatment) ==
                door->GlassTreatments().end());

    // Cancel after changes to the copy: the editor's shower is as it was.
    const std::string before = Shower().ToString();
    {
        // This counter lives only in the block for Cancel, so the count for OK starts from zero
        // with a counter of its own.
        TNotifyCounter notified(Shower());
        Drive([&](TfrmBOGlassPanelEditor& ADialog) {
            ADialog.cbxGlassTreatments->SetChecked(0, true);
            const std::vector<std::string>& own = ADialog.GlassPanel()->GlassTreatments();
            EXPECT_NE(std::find(own.begin(), own.end(), treatment), own.end()) << "the copy has it at once";
            Click(EdgeEditor(ADialog, TEdgeType::etTop)->chkOverrideTightGap);
            Click(ADialog.btnCancel);
        });
        Designer().btnEditPanel->click();
        RunPending();
        EXPECT_EQ(notified.Count, 0);
        EXPECT_EQ(Shower().ToString(), before);
    }

    // OK: the copy goes into the editor's shower in one update.
    TNotifyCounter notified(Shower());
    Drive([&](TfrmBOGlassPanelEditor& ADialog) {
        ADialog.cbxGlassTreatments->SetChecked(0, true);
        TfrmBOEdgeEditor* top = EdgeEditor(ADialog, TEdgeType::etTop);
        Click(top->chkOverrideTightGap);
        TypeOver(*top->edtTightGap, QStringLiteral("-3"));
        // An alert only the copy holds does not survive a recalculation.
        ADialog.Shower()->Alerts().Add(std::make_unique<TAlertWarning>("Marker"));
        FinishEveryEdge(ADialog);
        Click(ADialog.btnOk);
        EXPECT_EQ(ADialog.ModalResult(), mrOk);
    });
    Designer().btnEditPanel->click();
    RunPending();
    // The treatment, the tight gap and any finishes filled in arrive together, so anything above
    // one would mean the design was updated piece by piece.
    EXPECT_EQ(notified.Count, 1) << "one notification";
    // A negative index means the alert is absent. Had the copy's alerts merely been taken over,
    // the marker would have come along; it is gone because the recalculation works the alerts out
    // anew.
    EXPECT_LT(Shower().Alerts().IndexOf("Marker"), 0) << "the editor's shower recalculated";
    TGlassPanel* edited = Chain().at(1);
    EXPECT_NE(std::find(edited->GlassTreatments().begin(), edited->GlassTreatments().end(), treatment),
              edited->GlassTreatments().end());
    EXPECT_TRUE(edited->TopEdge()->TightGap().OverrideGap());
    EXPECT_EQ(edited->TopEdge()->TightGap().Amount().ValueMetric(), -3) << "a tight gap may be negative";
}

TEST_F(GlassPanelEditorTest, ThePreviewDrawsTheWorkingCopysPanelWithoutNavigationOrLayers) {
    OpenDesigner();
    Select(Chain().at(1));
    // The checks inside the action count only if it runs. Without this flag the test would pass
    // even when no dialog was shown.
    bool driven = false;
    Drive([&](TfrmBOGlassPanelEditor& ADialog) {
        driven = true;
        TfrmView2DPanel* preview = ADialog.PanelPreview();
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->Shower(), ADialog.Shower()) << "the preview follows the working copy";
        EXPECT_NE(preview->Shower(), &Shower());
        EXPECT_FALSE(preview->AllowLayerList());
        EXPECT_FALSE(preview->AllowNavButtons());
        EXPECT_TRUE(preview->isVisible());
        EXPECT_EQ(ADialog.lciPanelPreview->Control(), preview) << "the preview stands in its item";
        const QImage& picture = preview->Image2D->Picture();
        ASSERT_FALSE(picture.isNull());
        // Counts the pixels that differ from opaque white. A blank white picture leaves the sum at
        // 0, so a single drawn pixel is enough to pass.
        int inked = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                inked += picture.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
        EXPECT_GT(inked, 0) << "the panel is drawn";
        Click(ADialog.btnCancel);
    });
    Designer().btnEditPanel->click();
    RunPending();
    EXPECT_TRUE(driven);
}

TEST_F(GlassPanelEditorTest, APairTheCatalogueHasNoProductForIsRefusedAndThePanelKeepsItsGlass) {
    OpenDesigner();
    TGlassPanel* side = Chain().at(0);
    Select(side);
    const int productId = side->Glass().Id();
    // A positive id makes sure that the panel has a glass to keep, so the later comparison is not
    // between two empty ones.
    ASSERT_GT(productId, 0);
    TMemDataTable& products = DAStorage().GlassCatalogues().Catalogue().Products();
    const std::string before = Shower().ToString();
    // One answer for each of the two refusals that follow.
    Asked->MessageAnswers = {TMsgDlgBtn::mbOK, TMsgDlgBtn::mbOK};
    Drive([&](TfrmBOGlassPanelEditor& ADialog) {
        // Choosing the last stamp is merely a change that enables OK. The glass type and thickness
        // stay as they were.
        ADialog.cbxGlassStamp->setCurrentIndex(ADialog.cbxGlassStamp->count() - 1);
        ASSERT_TRUE(ADialog.btnOk->isEnabled());
        // Another page filters the products to a catalogue that lacks the pair.
        products.SetFilter("Id = -1");
        products.SetFiltered(true);
        Click(ADialog.btnOk);
        // Taken off again right after the press, as the table belongs to the storage. The second
        // refusal below therefore comes from the missing type alone and not from the filter.
        products.SetFiltered(false);
        products.SetFilter("");
        EXPECT_TRUE(ADialog.isVisible());
        ASSERT_EQ(Asked->Messages.size(), 1u);
        EXPECT_EQ(Asked->Messages[0].Text, rsEnterAllData);
        EXPECT_EQ(ADialog.GlassPanel()->Glass().Id(), productId) << "the copy's panel keeps its glass";

        // No type chosen is refused the same way.
        ADialog.cbxGlassType->setCurrentIndex(-1);
        Click(ADialog.btnOk);
        EXPECT_TRUE(ADialog.isVisible());
        // The messages add up within the test, so the second refusal is the entry at index 1.
        ASSERT_EQ(Asked->Messages.size(), 2u);
        EXPECT_EQ(Asked->Messages[1].Text, rsEnterAllData);
        Click(ADialog.btnCancel);
    });
    Designer().btnEditPanel->click();
    RunPending();
    EXPECT_EQ(Shower().ToString(), before);
}

TEST_F(GlassPanelEditorTest, TheStampDecidesThePositionAndTheCustomTextIsKeptOnlyForTheCustomPosition) {
    OpenDesigner();
    Select(Chain().at(0));
    Drive([&](TfrmBOGlassPanelEditor& ADialog) {
        ASSERT_GT(ADialog.cbxGlassStamp->count(), 1) << "the account has stamps";
        // The first entry stands for no stamp, so index 1 is the first real one. That is why the
        // count must be above 1.
        ADialog.cbxGlassStamp->setCurrentIndex(0);
        EXPECT_EQ(ADialog.cbxGlassStamp->currentText(), QString::fromLatin1(rsNoStamp));
        EXPECT_FALSE(ADialog.cbxGlassStampPosition->isEnabled());
        EXPECT_FALSE(ADialog.lciGlassStampPositionCustom->isEnabled());

        ADialog.cbxGlassStamp->setCurrentIndex(1);
        EXPECT_TRUE(ADialog.cbxGlassStampPosition->isEnabled());
        // Picks the entry by its value, the position's ordinal, so the test does not depend on the
        // order in which the combo lists the positions.
        VariantToImageCombo(TVariant(static_cast<int>(Ord(TGlassStampPosition::gspCustom))),
                            *ADialog.cbxGlassStampPosition);
        EXPECT_TRUE(ADialog.lciGlassStampPositionCustom->isEnabled());
        TypeOver(*ADialog.edtGlassStampPositionCustom, QStringLiteral("Top centre"));
        FinishEveryEdge(ADialog);
        Click(ADialog.btnOk);
    });
    Designer().btnEditPanel->click();
    RunPending();
    TGlassPanel* side = Chain().at(0);
    ASSERT_TRUE(side->GlassStamp().has_value());
    EXPECT_EQ(side->GlassStampPosition(), TGlassStampPosition::gspCustom);
    EXPECT_EQ(side->GlassStampPositionCustom(), "Top centre");

    // Another position drops the custom text.
    Drive([&](TfrmBOGlassPanelEditor& ADialog) {
        // The second showing starts from what the first OK saved, which shows that the text is
        // also loaded back into the dialog.
        EXPECT_EQ(ADialog.edtGlassStampPositionCustom->Text(), "Top centre");
        VariantToImageCombo(TVariant(static_cast<int>(Ord(TGlassStampPosition::gspTopLeft))),
                            *ADialog.cbxGlassStampPosition);
        EXPECT_FALSE(ADialog.lciGlassStampPositionCustom->isEnabled());
        FinishEveryEdge(ADialog);
        Click(ADialog.btnOk);
    });
    Designer().btnEditPanel->click();
    RunPending();
    EXPECT_EQ(Chain().at(0)->GlassStampPosition(), TGlassStampPosition::gspTopLeft);
    // The text was still there when the dialog opened and nobody deleted it. The change of
    // position alone empties it when OK stores the panel.
    EXPECT_EQ(Chain().at(0)->GlassStampPositionCustom(), "");
}

TEST_F(GlassPanelEditorTest, ANewThicknessKeepsTheGlassTypeWhereItIsStockedAndOkNeedsATypeOtherwise) {
    OpenDesigner();
    Select(Chain().at(0));
    // Bronze is stocked in 8 and 10 mm, low iron also in 12 mm.
    const std::unique_ptr<TGlassProduct> bronze8 = ProductByCode("BZ08");
    const std::unique_ptr<TGlassProduct> bronze10 = ProductByCode("BZ10");
    const std::unique_ptr<TGlassProduct> lowIron12 = ProductByCode("LI12");
    // Any of the three may be null when the catalogue lacks the code, and all of them are
    // dereferenced in the action.
    ASSERT_TRUE(bronze8 && bronze10 && lowIron12);
    const auto value = [](int AId) { return TVariant(AId); };
    // Only the OK pressed without a type asks anything, so one answer is enough.
    Asked->MessageAnswers = {TMsgDlgBtn::mbOK};
    Drive([&](TfrmBOGlassPanelEditor& ADialog) {
        // The finishes are filled in first, so that the refusal further down can only be due to
        // the missing glass type.
        FinishEveryEdge(ADialog);
        // The thickness goes first because it decides which types are offered. From here Bronze is
        // followed through 8 mm, where it is chosen, 10 mm, where it stays, and 12 mm, where it is
        // lost.
        VariantToImageCombo(value(bronze8->Thickness().Id()), *ADialog.cbxGlassThickness);
        VariantToImageCombo(value(bronze8->GlassType().Id()), *ADialog.cbxGlassType);
        ASSERT_EQ(ADialog.cbxGlassType->EditValue(), value(bronze8->GlassType().Id()));

        VariantToImageCombo(value(bronze10->Thickness().Id()), *ADialog.cbxGlassThickness);
        EXPECT_EQ(ADialog.cbxGlassType->EditValue(), value(bronze10->GlassType().Id())) << "stocked: kept";

        VariantToImageCombo(value(lowIron12->Thickness().Id()), *ADialog.cbxGlassThickness);
        EXPECT_TRUE(ADialog.cbxGlassType->EditValue().IsNull()) << "not stocked: no type";
        // Bronze has left the list altogether, so it is more than unselected: the user cannot
        // choose it again at this thickness.
        EXPECT_LT(ADialog.cbxGlassType->Properties().IndexOfValue(value(bronze8->GlassType().Id())), 0);
        Click(ADialog.btnOk);
        EXPECT_TRUE(ADialog.isVisible());
        ASSERT_EQ(Asked->Messages.size(), 1u);
        EXPECT_EQ(Asked->Messages[0].Text, rsEnterAllData);

        VariantToImageCombo(value(lowIron12->GlassType().Id()), *ADialog.cbxGlassType);
        Click(ADialog.btnOk);
        EXPECT_EQ(ADialog.ModalResult(), mrOk);
    });
    Designer().btnEditPanel->click();
    RunPending();
    ASSERT_EQ(Asked->ModalForms.size(), 1u);
    // The dialog offers only a thickness and a type. The product stored is the one the catalogue
    // has for the two, here 12 mm and low iron.
    EXPECT_EQ(Chain().at(0)->Glass().Id(), lowIron12->Id()) << "the catalogue's product of the pair";
    EXPECT_EQ(Chain().at(0)->Glass().ItemCode(), "LI12");
}

TEST_F(GlassPanelEditorTest, AnEdgeIsRefusedWithoutAFinishOrANumberedMitreInsideTheRange) {
    struct TCase {
        const char* Name;
        bool NoFinish;
        const char* Mitre;
        std::string Message;
    };
    // Each message starts with the name of the edge. The second case has two faults and expects
    // the finish message, which fixes the order of the checks. The last one, -60.5, lies half a
    // degree beyond the lower limit, as 60.5 does beyond the upper one in the test above.
    const TCase cases[] = {
        {"no finish", true, "0", "Left" + std::string(rsEdgeFinishNotSpecified)},
        {"no finish comes before a bad mitre", true, "abc", "Left" + std::string(rsEdgeFinishNotSpecified)},
        {"a mitre that is no number", false, "abc", "Left" + std::string(rsEdgeMitreInvalid)},
        {"an empty mitre", false, "", "Left" + std::string(rsEdgeMitreInvalid)},
        {"a front mitre past -60", false, "-60.5", "Left" + std::string(rsEdgeMitreOutOfRange)},
    };
    OpenDesigner();
    Select(Chain().at(0));
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Cleared for each case, so that exactly one message is expected every time and it is the
        // one at index 0.
        Asked->Messages.clear();
        Asked->MessageAnswers = {TMsgDlgBtn::mbOK};
        Drive([&](TfrmBOGlassPanelEditor& ADialog) {
            // Every edge gets a finish first, so that no other edge can be the reason for the
            // refusal. The case without a finish then empties only the left edge's list.
            FinishEveryEdge(ADialog);
            TfrmBOEdgeEditor* left = EdgeEditor(ADialog, TEdgeType::etLeft);
            ASSERT_NE(left, nullptr);
            if (c.NoFinish) {
                if (!left->chkOverrideFinish->isChecked())
                    Click(left->chkOverrideFinish);
                left->cbxEdgeFinish->setCurrentIndex(-1);
            }
            // One click is enough to tick the box, because each case opens a new dialog and the
            // one before was cancelled, so no override has been saved.
            Click(left->chkOverrideMitre);
            TypeOver(*left->edtMitre, QString::fromLatin1(c.Mitre));
            Click(ADialog.btnOk);
            EXPECT_TRUE(ADialog.isVisible()) << "refused";
            ASSERT_EQ(Asked->Messages.size(), 1u);
            EXPECT_EQ(Asked->Messages[0].Text, c.Message);
            EXPECT_FALSE(left->Edge()->OverrideMitre()) << "the refused edge stored nothing";
            EXPECT_EQ(left->edtMitre->text(), QString::fromLatin1(c.Mitre)) << "the input stays";
            // The refused dialog is still open and has to be ended. Cancel also leaves the design
            // untouched for the next case.
            Click(ADialog.btnCancel);
        });
        Designer().btnEditPanel->click();
        RunPending();
    }
    // Checked on the design itself after all the cases: neither a refused OK nor the Cancel after
    // it may have stored the override.
    EXPECT_FALSE(Chain().at(0)->LeftEdge()->OverrideMitre());
}

} // namespace

} // namespace vardell
