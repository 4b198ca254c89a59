// The glass header's dialog opened from the Builder tab of the editor on a demo design whose
// head support is a glass lid: what it shows, what OK stores and what the recalculation then
// makes of the length, Cancel, and a header whose glass type is no longer offered.

#include "designer/DesignerFixture.h"

#include "business/GlassHeader.h"
#include "forms/designer/ufrmBOGlassHeaderEditor.h"
#include "forms/designer/ufrmPartSeriesHeadSupport.h"
#include "forms/framework/ZRValueEdit.h"

#include <QLineEdit>

#include <functional>

#include <memory>

namespace vardell {
namespace {

// Works the header's dialog through its widgets while a scripted callback stands in for the user.
// OpenWithGlassHeader brings the design to the state in which it has a header; a test then notes
// the values it will compare and calls EditGlassHeader, which queues the callback, clicks the
// button and returns once the showing has ended. Checks inside the callback look at the dialog,
// checks after it look at the design. Header() goes through Shower() on each call, so the same
// expression reads the design before and after OK. The callback has to be queued before the click
// that shows the dialog.
class GlassHeaderEditorTest : public TDesignerTest {
protected:
    // The Builder tab on "Main bathroom" with a glass lid chosen in the tool bar's head support
    // frame, so the design works out its header.
    TfrmBOShowerDesigner& OpenWithGlassHeader() {
        TfrmBOShowerDesigner& designer = OpenDesigner();
        TfrmBOPartSeriesHeadSupport* frame = designer.HeadSupportFrame();
        EXPECT_NE(frame, nullptr);
        frame->cbxHeadSupportType->SetEditValue(TVariant(static_cast<int>(THeadSupportType::hstGlassHeader)));
        RunPending();
        // Read only after the pending work of the new type has run. The tick is set just where
        // that has not happened already, so the header is in use either way.
        if (!frame->chkHeadSupport->isChecked())
            frame->chkHeadSupport->setChecked(true);
        RunPending();
        // Non-fatal checks, because GoogleTest's ASSERT macros need a function returning void and
        // this one returns a reference.
        EXPECT_TRUE(Shower().PartSeries().HeadSupport().GlassHeaderInUse());
        EXPECT_TRUE(designer.lciEditGlassHeader->isVisibleTo(&designer));
        EXPECT_GT(Header().TightLength().Value(), 0) << "the design works the header out";
        return designer;
    }

    TGlassHeader& Header() { return Shower().GlassHeader(); }

    // A click on "Edit Glass Header.."; ADrive works the dialog shown and ends it.
    void EditGlassHeader(std::function<void(TfrmBOGlassHeaderEditor&)> ADrive) {
        // ADrive is captured by value, so the queued action holds its own copy. The number it
        // returns is the result the showing ends with.
        Asked->ModalActions.push_back([ADrive](QWidget* AForm) -> int {
            auto* dialog = dynamic_cast<TfrmBOGlassHeaderEditor*>(AForm);
            EXPECT_NE(dialog, nullptr) << "the glass header's dialog is shown";
            // Another form ends as cancelled here, so ADrive is not run on a null dialog.
            if (dialog == nullptr)
                return mrCancel;
            dialog->show();
            RunPending();
            ADrive(*dialog);
            RunPending();
            return dialog->ModalResult();
        });
        // Counted before the click, so the check holds however many dialogs the test has shown:
        // with one shown earlier, two are expected afterwards.
        const size_t shown = Asked->ModalForms.size();
        QTest::mouseClick(Designer().btnEditGlassHeader, Qt::LeftButton);
        RunPending();
        EXPECT_EQ(Asked->ModalForms.size(), shown + 1);
    }

    // AText typed over the whole text of AEdit.
    static void TypeInto(TZRValueEdit* AEdit, const char* AText) {
        AEdit->setFocus();
        // With the whole text selected, the first key replaces it. Otherwise the typed digits
        // would be mixed with the old ones.
        AEdit->selectAll();
        QTest::keyClicks(AEdit, QString::fromLatin1(AText));
    }

    // The first glass type the dialog offers other than AId, as (index, id).
    static std::pair<int, int> OtherType(const TfrmBOGlassHeaderEditor& ADialog, int AId) {
        TImageComboBox* combo = ADialog.cbxGlassType;
        for (int i = 0; i < combo->count(); ++i) {
            // EditValue reads the current entry, so the search has to move the selection. The
            // combo is left on the entry found, or on the last one tried when there is none.
            combo->setCurrentIndex(i);
            const TVariant value = combo->EditValue();
            // An entry with a null value stands for no type and is passed over, as is the type to
            // be avoided.
            if (!value.IsNull() && value.AsInteger() != AId)
                return {i, static_cast<int>(value.AsInteger())};
        }
        ADD_FAILURE() << "the dialog offers no other glass type";
        return {-1, -1};
    }
};

TEST_F(GlassHeaderEditorTest, TheDialogShowsTheHeaderAndOverrideEnablesTheLength) {
    OpenWithGlassHeader();
    const double tight = Header().TightLength().Value();
    const double length = Header().Length().Value();
    const int typeId = Header().GlassType().Id();
    EditGlassHeader([&](TfrmBOGlassHeaderEditor& ADialog) {
        EXPECT_EQ(ADialog.windowTitle().toStdString(), "Glass Header Editor");
        EXPECT_EQ(ADialog.edtTightLength->GetValue(), tight);
        EXPECT_TRUE(ADialog.edtTightLength->isReadOnly());
        EXPECT_EQ(ADialog.edtActualLength->GetValue(), length);
        EXPECT_EQ(ADialog.edtActualWidth->GetValue(), Header().Width().Value());
        EXPECT_EQ(ADialog.edtGlassThickness->Value().ValueMetric(), Header().Thickness().ValueMetric());
        EXPECT_EQ(ADialog.edtGlassThickness->Value().ValueImperial(), Header().Thickness().ValueImperial());
        // Only a positive id names a type the combo could show, so a header without one is not
        // checked here.
        if (typeId > 0) {
            EXPECT_EQ(ADialog.cbxGlassType->EditValue(), TVariant(typeId));
        }
        EXPECT_FALSE(ADialog.chkOverrideLength->isChecked());
        EXPECT_FALSE(ADialog.btnOk->isEnabled()) << "nothing changed yet";

        // Unticked, the length takes no typing.
        EXPECT_FALSE(ADialog.edtActualLength->isEnabled());
        // Qt delivers no key input to a disabled widget, so the text must come out of the typing
        // unchanged.
        const QString before = ADialog.edtActualLength->text();
        QTest::keyClicks(ADialog.edtActualLength, QStringLiteral("9"));
        EXPECT_EQ(ADialog.edtActualLength->text(), before);

        QTest::mouseClick(ADialog.chkOverrideLength, Qt::LeftButton);
        EXPECT_TRUE(ADialog.chkOverrideLength->isChecked());
        EXPECT_TRUE(ADialog.edtActualLength->isEnabled());
        EXPECT_TRUE(ADialog.btnOk->isEnabled()) << "the tick is a change";
        QTest::mouseClick(ADialog.chkOverrideLength, Qt::LeftButton);
        EXPECT_FALSE(ADialog.edtActualLength->isEnabled());
        QTest::mouseClick(ADialog.btnCancel, Qt::LeftButton);
    });
}

// One turn of the OK test. Override decides both how the length gets into the dialog and which
// length the header must have afterwards.
struct TOkCase {
    const char* Name;
    bool Override;
};

TEST_F(GlassHeaderEditorTest, OkStoresTheFieldsAndTheRecalculationReplacesTheLengthUnlessOverridden) {
    for (const TOkCase& c : {TOkCase{"calculated length", false}, TOkCase{"overridden length", true}}) {
        SCOPED_TRACE(c.Name);
        OpenWithGlassHeader();
        const double calculated = Header().Length().Value();
        const double tight = Header().TightLength().Value();
        // If the calculated length happened to be 1234, the two outcomes compared below could not
        // be told apart.
        ASSERT_NE(calculated, 1234);
        int chosenType = -1;
        std::string chosenDescription;
        // Let go of the design before the editor owning it is freed below.
        auto notified = std::make_unique<TNotifyCounter>(Shower());
        EditGlassHeader([&](TfrmBOGlassHeaderEditor& ADialog) {
            if (c.Override) {
                QTest::mouseClick(ADialog.chkOverrideLength, Qt::LeftButton);
                TypeInto(ADialog.edtActualLength, "1234");
            } else {
                // Shown, not typed: stored all the same, and then worked out again.
                ADialog.edtActualLength->SetValue(1234.0);
            }
            TypeInto(ADialog.edtActualWidth, "150");
            TypeInto(ADialog.edtGlassThickness, "12");
            // When no other type exists the index is -1, which clears the combo, and the helper
            // has already recorded the failure.
            const auto [index, id] = OtherType(ADialog, Header().GlassType().Id());
            ADialog.cbxGlassType->setCurrentIndex(index);
            chosenType = id;
            chosenDescription = ADialog.cbxGlassType->currentText().toStdString();
            EXPECT_EQ(ADialog.edtActualLength->GetValue(), 1234);
            // A fatal failure in this lambda leaves only the lambda. The test body goes on with
            // the checks after the dialog.
            ASSERT_TRUE(ADialog.btnOk->isEnabled());
            QTest::mouseClick(ADialog.btnOk, Qt::LeftButton);
        });
        // Length, width, thickness and type all change in this one OK, yet the design may notify
        // only once for them together.
        EXPECT_EQ(notified->Count, 1) << "one recalculation of the editor's design";
        notified.reset();
        EXPECT_EQ(Header().OverrideLength(), c.Override);
        // Ticked, the 1234 stays. Unticked, the 1234 is stored first and the recalculation then
        // puts the calculated length back.
        EXPECT_EQ(Header().Length().Value(), c.Override ? 1234 : calculated);
        EXPECT_EQ(Header().TightLength().Value(), tight);
        EXPECT_EQ(Header().Width().Value(), 150);
        EXPECT_EQ(Header().Thickness().ValueMetric(), 12);
        EXPECT_EQ(Header().GlassType().Id(), chosenType);
        EXPECT_EQ(Header().GlassType().Description(), chosenDescription);
        // Frees this turn's editor, so that the next case opens its own and takes its own
        // calculated length.
        Editor.reset();
        RunPending();
    }
}

TEST_F(GlassHeaderEditorTest, CancelLeavesTheHeaderAsItWas) {
    OpenWithGlassHeader();
    // The text of the whole design is compared, so a change outside the header would be noticed
    // too.
    const std::string before = Shower().ToString();
    TNotifyCounter notified(Shower());
    EditGlassHeader([&](TfrmBOGlassHeaderEditor& ADialog) {
        QTest::mouseClick(ADialog.chkOverrideLength, Qt::LeftButton);
        TypeInto(ADialog.edtActualLength, "999");
        TypeInto(ADialog.edtActualWidth, "77");
        ADialog.cbxGlassType->setCurrentIndex(OtherType(ADialog, Header().GlassType().Id()).first);
        // An enabled OK proves that the dialog has registered the changes, so Cancel really has
        // something to discard.
        ASSERT_TRUE(ADialog.btnOk->isEnabled());
        QTest::mouseClick(ADialog.btnCancel, Qt::LeftButton);
    });
    EXPECT_EQ(notified.Count, 0);
    EXPECT_EQ(Shower().ToString(), before);
    EXPECT_FALSE(Header().OverrideLength());
}

TEST_F(GlassHeaderEditorTest, AHeaderWhoseTypeIsNoLongerOfferedKeepsItOnOk) {
    OpenWithGlassHeader();
    // The header's glass is "Bronze", which the catalogue has since made inactive.
    TDBGlassType& types = DAStorage().GlassCatalogues().Catalogue().Types();
    // Locate leaves the table's cursor on the Bronze row. Both the id read next and the Edit
    // further down work on that current row.
    ASSERT_TRUE(types.Locate("Description", TDAValue::Text("Bronze")));
    const int bronze = static_cast<int>(types.FieldByName("Id").AsInteger());
    {
        // The update lasts until the end of this block, so it is closed before the pending work
        // runs.
        TShowerUpdate update(&Shower());
        std::unique_ptr<TGlassType> type = GetGlassType(DAStorage(), bronze);
        ASSERT_NE(type, nullptr);
        Header().SetGlassType(std::move(type));
    }
    RunPending();
    ASSERT_EQ(Header().GlassType().Id(), bronze);
    // Done once the header has its glass and before the dialog opens, so the header's type is
    // missing from the list the dialog offers.
    types.Edit();
    types.SetFieldByName("IsActive", TDAValue::Boolean(false));
    types.Post();

    EditGlassHeader([&](TfrmBOGlassHeaderEditor& ADialog) {
        EXPECT_LT(ADialog.cbxGlassType->Properties().IndexOfValue(TVariant(bronze)), 0) << "not offered";
        EXPECT_TRUE(ADialog.cbxGlassType->EditValue().IsNull()) << "the combo shows no type";
        // The width is the only field touched. OK must store it without taking the empty combo for
        // a wish to remove the glass.
        TypeInto(ADialog.edtActualWidth, "140");
        QTest::mouseClick(ADialog.btnOk, Qt::LeftButton);
    });
    // Takes back the posted change to the storage's table, which is not a copy made for this test.
    types.CancelUpdates();
    EXPECT_EQ(Header().Width().Value(), 140);
    EXPECT_EQ(Header().GlassType().Id(), bronze) << "the header keeps its glass";
    EXPECT_EQ(Header().GlassType().Description(), "Bronze");
}

} // namespace
} // namespace vardell
