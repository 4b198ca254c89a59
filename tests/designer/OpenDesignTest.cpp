/*
 * Checks the way from the menu entry to an opened design: the entry depends on a registered
 * dialog, the picker lists jobs that hold a design, and a chosen job is embedded in the main
 * window as an editor on a copy. The longest test queues a modal action that plays the user in the
 * picker, then posts the navigation that shows it, and afterwards looks at the window's embedded
 * forms and the messages asked. An invalid design opens only when the question about it is
 * answered with yes.
 */
#include "designer/ShowerEditorFixture.h"

#include "app/ufrmOpenDesign.h"
#include "forms/framework/AppNotifier.h"

#include <QSignalSpy>

namespace vardell {

namespace {

using OpenDesignTest = TShowerEditorTest;

// The job names the picker lists, in order.
std::vector<std::string> ListedJobs(const TfrmOpenDesign& APicker) {
    std::vector<std::string> names;
    for (int i = 0; i < APicker.Jobs->RecordCount(); ++i)
        names.push_back(APicker.Jobs->Item(i)->GetJobName());
    return names;
}

TEST_F(OpenDesignTest, TheEntryIsOfferedOnlyOnceRegistered) {
    {
        TfrmMain& window = MakeWindow();
        EXPECT_TRUE(Offers(window, window.actOpenDesign));
        EXPECT_EQ(window.actOpenDesign->text().toStdString(), "Open Design...");
        // The first window is closed before the registration changes, as the second half needs a
        // window made without the dialog.
        Window.reset();
    }
    // Registering an empty maker takes the dialog away again.
    Factory->RegisterDialog(ncOpenDesign, nullptr);
    TfrmMain& window = MakeWindow();
    EXPECT_FALSE(Offers(window, window.actOpenDesign));
}

TEST_F(OpenDesignTest, ThePickerListsOnlyTheJobsThatHoldADesign) {
    // The picker is made directly on the container, without the main window, since only its list
    // is examined.
    TFormPtr<TfrmOpenDesign> made = TfrmCustom::Create<TfrmOpenDesign>(&FContainer);
    TfrmOpenDesign& picker = *made;
    EXPECT_EQ(ListedJobs(picker),
              (std::vector<std::string>{"Main bathroom", "Show home en-suite", "Loft wet room"}));
    const std::shared_ptr<IJob> job = picker.Jobs->Item(0);
    // A job may have no number; it is then expected to show as empty text.
    EXPECT_EQ(picker.Jobs->DisplayText(0, 0).toStdString(), job->GetJobNumber().value_or(""));
    EXPECT_EQ(picker.Jobs->DisplayText(0, 2).toStdString(), "Harbour Bathrooms Ltd");
}

TEST_F(OpenDesignTest, ChoosingAJobEmbedsOneEditorOnACopyOfIt) {
    struct TCase {
        bool Invalid;      // the design's site measure cleared and recalculated first
        TMsgDlgBtn Answer; // to the question about an invalid design
        size_t Embedded;
    };
    // The three outcomes: a valid design opens, an invalid one refused with no embeds nothing, and
    // an invalid one accepted with yes opens. The answer in the first case is never used.
    for (const TCase c : {TCase{false, TMsgDlgBtn::mbNo, 1u}, TCase{true, TMsgDlgBtn::mbNo, 0u},
                          TCase{true, TMsgDlgBtn::mbYes, 1u}}) {
        ShowWindow();
        // The 3D view works the panels' top widths and the aligned cutouts' offsets out into the
        // design when it builds its scene, and the panel and plan views the aligned cutouts'
        // offsets when they draw; the copy's text is compared with the session's here.
        RegisterShowerEditorForm(TShowerEditorForm::sefView3DShower, {});
        RegisterShowerEditorForm(TShowerEditorForm::sefView2DPanel, {});
        RegisterShowerEditorForm(TShowerEditorForm::sefPlanView, {});
        if (c.Invalid)
            Asked->MessageAnswers = {c.Answer};
        bool pickerOpen = false;
        Asked->ModalActions.push_back([&](QWidget* AForm) -> int {
            // Casting to a reference throws if another form is shown, so the script cannot go on
            // with the wrong one.
            auto& picker = dynamic_cast<TfrmOpenDesign&>(*AForm);
            picker.show();
            RunPending();
            EXPECT_FALSE(picker.btnOk->isEnabled()) << "no job chosen yet";
            // The cached job is the very object the picker lists, so clearing a measure in it
            // changes what OK will check.
            const std::shared_ptr<IJob> chosen = CachedJob("Main bathroom");
            if (c.Invalid) {
                TShower* design = chosen->GetDesign();
                EXPECT_GT(design->TightMeasures().Count(), 0);
                // Lives until the end of this block, so the validity is only looked at once the
                // update is over.
                TShowerUpdate update(design);
                design->TightMeasures()[0]->StoredLength().Clear();
            }
            EXPECT_EQ(chosen->GetDesign()->IsValid(), !c.Invalid);
            EXPECT_TRUE(picker.grdJobs->FocusRecord(picker.Jobs->IndexOf(chosen.get())));
            QTest::mouseClick(picker.btnOk, Qt::LeftButton);
            RunPending();
            pickerOpen = picker.isVisible();
            // A refused choice leaves the picker open, so it is cancelled here to let the modal
            // showing end.
            if (pickerOpen)
                QTest::mouseClick(picker.btnCancel, Qt::LeftButton);
            return picker.ModalResult();
        });
        // The navigation is only posted; the picker comes up while the pending events run, after
        // the script has been queued.
        Window->PostNavigation(ncOpenDesign);
        RunPending();
        const std::shared_ptr<IJob> cached = CachedJob("Main bathroom");

        if (c.Invalid) {
            ASSERT_EQ(Asked->Messages.size(), 1u);
            EXPECT_EQ(Asked->Messages[0].Text, rsInvalidDesignOpenAnyway);
        } else {
            EXPECT_TRUE(Asked->Messages.empty()) << "a valid design opens without a question";
        }
        EXPECT_EQ(pickerOpen, c.Embedded == 0) << "a refused design leaves the choice open";
        // Fatal on a mismatch, because the first embedded form is taken right below.
        ASSERT_EQ(Window->EmbeddedForms().size(), c.Embedded);
        if (c.Embedded == 1) {
            auto* editor = dynamic_cast<TfrmBOShowerEditor*>(Window->EmbeddedForms().front());
            ASSERT_NE(editor, nullptr);
            EXPECT_NE(editor->Job(), cached) << "a working copy";
            EXPECT_EQ(editor->Job()->GetId(), cached->GetId());
            EXPECT_EQ(editor->Job()->GetDesignData(), cached->GetDesignData());
            EXPECT_TRUE(editor->isVisible());
            EXPECT_EQ(editor->lblCustomer->text().toStdString(), "Harbour Bathrooms Ltd");

            // Closed with OK, the editor has the job lists repaint; the window gets its pages back.
            QSignalSpy changes(&TAppNotifier::Instance(), &TAppNotifier::Changed);
            // The spy has to be in place before this, as setting the result is what closes the
            // embedded editor and sends the notification.
            editor->SetModalResult(mrOk);
            RunPending();
            EXPECT_TRUE(Window->EmbeddedForms().isEmpty());
            ASSERT_EQ(changes.size(), 1);
            EXPECT_EQ(changes[0][0].toInt(), cMsgJobsChanged);
            EXPECT_EQ(changes[0][1].toLongLong(), cJobsRepaintKeepFocus);
        }
        // Each case begins with a new window, and with no messages left from the one before.
        Window.reset();
        RunPending();
        Asked->Messages.clear();
    }
}

} // namespace

} // namespace vardell
