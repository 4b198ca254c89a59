// "My Account" opened through "Account Settings" against the demo back end: what it sends on OK
// (one account update without the next job number, the logo's calls in their order), what
// Cancel and the close box leave, the letter cases of the stored texts, the logo's size limit,
// a refused update, Refresh, a conflict with another session and the units after OK.

#include "shell/AccountDialogFixture.h"

#include "core/Errors.h"
#include "core/ZRValue.h"
#include "entities/AddressIntf.h"
#include "entities/ImageIntf.h"
#include "forms/framework/EditorButtons.h"
#include "forms/shell/ufrmMyAccountEditor.h"
#include "rest/AccountLogoServiceIntf.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

namespace vardell {
namespace {

using ::testing::StartsWith;

using TCalls = std::vector<std::string>;

// Tests drive the real dialog inside a callback and check three places afterwards: the recorded
// calls in Calls, the account read back with ServerAccount(), and the one in the data cache. What
// a test sends before opening the dialog does not count in Calls. A failed ASSERT inside the
// callback ends just the callback, so the checks after it still run.
class TfrmMyAccountEditorTest : public TAccountDialogTest {
protected:
    // AAction gets the open form and has to end it itself, by OK, Cancel or close(). Calls is read
    // after this returns; a check made while the form is still up uses RestCalls() instead.
    void OpenMyAccount(std::function<void(TfrmMyAccountEditor&)> AAction) {
        Open<TfrmMyAccountEditor>(ncAccountSettings, std::move(AAction));
    }

    // Types AText over the whole text of AEdit.
    static void Retype(QLineEdit* AEdit, const QString& AText) {
        // The text goes in as key events, so the field's own input handling sees it as it would a
        // user's typing. The selection makes the first key replace the old text. An empty AText
        // sends no key and would leave the field as it was, which is why tests that empty a field
        // use SetText("").
        AEdit->setFocus();
        AEdit->selectAll();
        QTest::keyClicks(AEdit, AText);
    }

    // The bytes of a PNG picture of AColor, padded after its end to ASize bytes when given.
    static std::string PngBytes(Qt::GlobalColor AColor, size_t ASize = 0) {
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(AColor);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        std::string bytes = buffer.data().toStdString();
        // Padding can lengthen the picture but not cut it: an ASize of 0, or one below the encoded
        // size, leaves the PNG as encoded. A PNG ends with its own end chunk, so the zeros after
        // it change the file's size and not the picture.
        if (ASize > bytes.size())
            bytes.resize(ASize, '\0');
        return bytes;
    }

    // A picture file named AName in the test's folder holding ABytes.
    std::string PictureFile(const QString& AName, const std::string& ABytes) {
        const QString path = Folder.filePath(AName);
        QFile file(path);
        // An ASSERT cannot be used in a function that returns a value, so a failed open is
        // recorded as a failure and the helper carries on.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The QFile closes when the function returns, so the bytes are on disk before the dialog
        // is told to load the path.
        file.write(ABytes.data(), static_cast<qint64>(ABytes.size()));
        return path.toStdString();
    }

    // Stores a logo of ABytes for the account through the logo service and has the data cache
    // read the account again; the logo's Id.
    int64_t StoreLogo(const std::string& ABytes) {
        // The order matters: type and bytes are set before Insert sends them, the cache is
        // refreshed after it so that the cached account has the logo, and the Id is read last,
        // from the object that was inserted. Call this before opening the dialog and before
        // keeping a pointer or a JSON copy of the cached account, as the refresh reads the account
        // anew.
        const auto logo = FContainer.Resolve<IAccountLogo>();
        logo->SetImageType(TImageType::itPNG);
        logo->LoadImageData(ABytes);
        FContainer.Resolve<IAccountLogoService>()->Insert(logo);
        Cache->RefreshMyAccount();
        EXPECT_NE(Cache->GetMyAccount()->GetImage(), nullptr);
        return logo->GetId().AsInteger();
    }

    // The picture bytes of the account's logo, "" without one.
    static std::string LogoBytes(const std::shared_ptr<IMyAccount>& AAccount) {
        // A missing logo and a logo without bytes both give "", so a comparison with "" does not
        // tell them apart.
        const std::shared_ptr<IAccountLogo> logo = AAccount->GetImage();
        return logo ? logo->GetImageData() : std::string();
    }

    // Another session saves the account with a new phone number; its calls are not the
    // dialog's and are left out of the recorded ones.
    void SaveFromAnotherSession(const std::string& APhone) {
        // The change is made on an account read from the server, not on the cached one, so the
        // cache and an open dialog keep the old phone number. Clearing removes whatever was
        // recorded so far, the dialog's own calls too, so call this before the dialog sends
        // anything the test wants to count.
        const std::shared_ptr<IMyAccount> other = ServerAccount();
        other->SetPhone(APhone);
        FContainer.Resolve<IMyAccountService>()->Update(other);
        Backend->ClearRecordedRequests();
    }

    // Each test gets a new folder, deleted with the fixture. The logo size test also expects the
    // second file choice to start here.
    QTemporaryDir Folder;
};

// --- what OK, Cancel and the close box send and leave ---------------------------------------

TEST_F(TfrmMyAccountEditorTest, OkSendsOneAccountUpdateWithTheNextJobNumberLeftToTheServer) {
    // The cached account was read before the database row is changed below, so it still holds the
    // old number. The two ASSERTs keep the test meaningful: had the cache held "J-2000" already,
    // an update that wrongly sent its number would go unnoticed.
    const std::optional<std::string> held = Cache->GetMyAccount()->GetNextJobNumber();
    ASSERT_TRUE(held.has_value());
    ASSERT_NE(*held, "J-2000");
    // Meanwhile the server handed out numbers: an update naming the old one would set it back.
    Db().Execute("UPDATE \"Account\" SET \"NextJobNumber\" = 'J-2000' WHERE \"Id\" = " + Account());
    OpenMyAccount([&](TfrmMyAccountEditor& AForm) {
        EXPECT_FALSE(AForm.btnOk->isEnabled());
        // The key is added to the stored "01632 960123", giving "01632 9601239". This one change
        // is what enables OK.
        QTest::keyClicks(AForm.edtPhone, "9");
        ASSERT_TRUE(AForm.btnOk->isEnabled());
        AForm.btnOk->click();
        EXPECT_EQ(AForm.ModalResult(), mrOk);
    });
    // No GET follows the PUT, so the new phone number found in the cache below got there without
    // reading the account again.
    EXPECT_EQ(Calls, (TCalls{"PUT myaccount"}));
    const std::shared_ptr<IMyAccount> stored = ServerAccount();
    EXPECT_EQ(stored->GetNextJobNumber(), "J-2000");
    EXPECT_EQ(stored->GetPhone(), "01632 9601239");
    EXPECT_EQ(Cache->GetMyAccount()->GetPhone(), "01632 9601239");
    EXPECT_TRUE(Asked->Messages.empty());
}

TEST_F(TfrmMyAccountEditorTest, CancelAfterChangingEveryFieldSendsNothingAndLeavesTheAccountAsItWas) {
    StoreLogo(PngBytes(Qt::red));
    const std::string before = CachedAccountJson();
    // Taken after StoreLogo, whose refresh has the cache read the account again. Together with the
    // JSON copy it lets the end of the test check both that the cache holds the same object and
    // that its contents are unchanged.
    const std::shared_ptr<IMyAccount> account = Cache->GetMyAccount();
    OpenMyAccount([&](TfrmMyAccountEditor& AForm) {
        // The search returns line edits of any class below the form; the cast keeps those that are
        // the dialog's own text fields.
        for (QLineEdit* edit : AForm.findChildren<QLineEdit*>())
            if (dynamic_cast<TTextEdit*>(edit) != nullptr)
                Retype(edit, "Changed");
        AForm.memStreetAddress->SetText("1 Other Road");
        // Value 2 is imperial and 1 metric, as the units test below shows. If Cancel let this
        // through, the Metric() check at the end would fail.
        AForm.cbxDefaultUnits->SetEditValue(2);
        AForm.cbxTimeZone->SetEditValue("Hawaiian Standard Time");
        AForm.AccountLogoForm()->btnClear->click();
        AForm.btnCancel->click();
        EXPECT_EQ(AForm.ModalResult(), mrCancel);
    });
    EXPECT_TRUE(Calls.empty());
    EXPECT_EQ(Cache->GetMyAccount(), account);
    EXPECT_EQ(CachedAccountJson(), before);
    EXPECT_TRUE(DefaultMeasuringSystem().Metric());
}

// OK writes the fields into the cached account before the PUT goes out. When the server refuses,
// the cache already holds unsaved values, and Cancel has to put the old ones back rather than just
// close.
TEST_F(TfrmMyAccountEditorTest, ARefusedSaveThenCancelPutsTheWrittenValuesBack) {
    const std::string before = CachedAccountJson();
    OpenMyAccount([&](TfrmMyAccountEditor& AForm) {
        Retype(AForm.edtPhone, "0800 000");
        // Changes the mailing address as well, so Cancel has more to restore than the account's
        // own plain fields.
        AForm.CopyStreetAddressClick();
        // The empty contact name is what gets the update refused; the other two changes are there
        // to be undone.
        AForm.edtContactName->SetText("");
        Asked->MessageAnswers = {TMsgDlgBtn::mbOK};
        AForm.btnOk->click();
        ASSERT_TRUE(AForm.isVisible());
        EXPECT_EQ(Cache->GetMyAccount()->GetPhone(), "0800 000") << "written before the refusal";
        AForm.btnCancel->click();
    });
    EXPECT_EQ(Calls, (TCalls{"PUT myaccount"}));
    EXPECT_EQ(CachedAccountJson(), before);
}

TEST_F(TfrmMyAccountEditorTest,
       ASaveRefusedByAnotherSessionsSaveAfterTheCloseQuestionClosesWithoutSavingOnYes) {
    const std::string before = CachedAccountJson();
    OpenMyAccount([&](TfrmMyAccountEditor& AForm) {
        QTest::keyClicks(AForm.edtFax, "77");
        SaveFromAnotherSession("0700 111");
        // The answers are used up in the order of the questions: Yes to saving the changes, OK to
        // the conflict error, Yes to closing without saving. The other session's save must come
        // first, or the PUT would succeed and the last two questions would not appear.
        Asked->MessageAnswers = {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbOK, TMsgDlgBtn::mbYes};
        EXPECT_TRUE(AForm.close());
        // The result is mrCancel although the first answer was to save, because nothing was
        // stored.
        EXPECT_EQ(AForm.ModalResult(), mrCancel);
    });
    ASSERT_EQ(Asked->Messages.size(), 3u);
    EXPECT_EQ(Asked->Messages[0].Text, cDataNotSavedQuestion);
    EXPECT_EQ(Asked->Messages[1].Text, EHttp409Conflict().Message());
    EXPECT_EQ(Asked->Messages[1].Type, TMsgDlgType::mtError);
    EXPECT_EQ(Asked->Messages[2].Text, cCloseWithoutSavingQuestion);
    EXPECT_EQ(Calls, (TCalls{"PUT myaccount"}));
    // The cache is not refreshed by the conflict: it still equals the copy made before the other
    // session saved, while the server has "0700 111".
    EXPECT_EQ(CachedAccountJson(), before);
    const std::shared_ptr<IMyAccount> stored = ServerAccount();
    EXPECT_EQ(stored->GetPhone(), "0700 111");
    EXPECT_EQ(stored->GetFax(), "");
}

TEST_F(TfrmMyAccountEditorTest, AfterAConflictRefreshShowsTheOtherSaveAndOkThenSaves) {
    OpenMyAccount([&](TfrmMyAccountEditor& AForm) {
        QTest::keyClicks(AForm.edtFax, "77");
        SaveFromAnotherSession("0700 111");
        Asked->MessageAnswers = {TMsgDlgBtn::mbOK};
        AForm.btnOk->click();
        ASSERT_EQ(Asked->Messages.size(), 1u);
        EXPECT_EQ(Asked->Messages[0].Text, EHttp409Conflict().Message());
        ASSERT_TRUE(AForm.isVisible());
        // After the refusal both ways out must be open: Refresh to take over the other save,
        // Cancel to give up.
        EXPECT_TRUE(AForm.btnRefresh->isEnabled());
        EXPECT_TRUE(AForm.btnCancel->isEnabled());
        AForm.btnRefresh->click();
        EXPECT_EQ(AForm.edtPhone->Text(), "0700 111");
        EXPECT_EQ(AForm.edtFax->Text(), "") << "typed input yields to the server's values";
        // The refresh emptied the field, so "88" is the whole new value. Without the refresh the
        // "77" would still be there in front of it.
        QTest::keyClicks(AForm.edtFax, "88");
        AForm.btnOk->click();
    });
    // The GET between the two updates is what lets the second one through: it starts from the
    // account as the other session left it. That session's own PUT was cleared from the record.
    EXPECT_EQ(Calls, (TCalls{"PUT myaccount", "GET myaccount", "PUT myaccount"}));
    const std::shared_ptr<IMyAccount> stored = ServerAccount();
    EXPECT_EQ(stored->GetPhone(), "0700 111");
    EXPECT_EQ(stored->GetFax(), "88");
}

// --- Refresh ---------------------------------------------------------------------------------

TEST_F(TfrmMyAccountEditorTest,
       RefreshShowsACompanyNameAnotherSessionChangedAndOkSavesTheAccountTheCacheHolds) {
    const std::shared_ptr<IMyAccount> other = ServerAccount();
    other->SetCompanyName("Harbour Glass Ltd");
    FContainer.Resolve<IMyAccountService>()->Update(other);
    OpenMyAccount([&](TfrmMyAccountEditor& AForm) {
        // The dialog opens from the cache without asking the server, so the other session's name
        // is not there until Refresh.
        EXPECT_NE(AForm.edtCompanyName->Text(), "Harbour Glass Ltd");
        const std::shared_ptr<IMyAccount> old = AForm.MyAccount();
        AForm.btnRefresh->click();
        EXPECT_EQ(AForm.edtCompanyName->Text(), "Harbour Glass Ltd");
        // Refresh replaces the cached account with another object, and the form must move to it.
        // If it went on editing the old one, OK would write into an account the cache no longer
        // holds.
        EXPECT_NE(AForm.MyAccount(), old);
        EXPECT_EQ(AForm.MyAccount(), Cache->GetMyAccount());
        EXPECT_TRUE(AForm.LayoutControlGroup_Root->isEnabled());
        Retype(AForm.edtWebSite, "https://harbour-glass.example");
        AForm.btnOk->click();
    });
    EXPECT_EQ(Calls, (TCalls{"GET myaccount", "PUT myaccount"}));
    EXPECT_EQ(Cache->GetMyAccount()->GetCompanyName(), "Harbour Glass Ltd");
    EXPECT_EQ(Cache->GetMyAccount()->GetWeb(), "https://harbour-glass.example");
    const std::shared_ptr<IMyAccount> stored = ServerAccount();
    EXPECT_EQ(stored->GetCompanyName(), "Harbour Glass Ltd");
    EXPECT_EQ(stored->GetWeb(), "https://harbour-glass.example");
}

TEST_F(TfrmMyAccountEditorTest, CancelAfterRefreshRestoresTheRefreshedAccount) {
    SaveFromAnotherSession("0700 111");
    std::string refreshed;
    OpenMyAccount([&](TfrmMyAccountEditor& AForm) {
        AForm.btnRefresh->click();
        // Copied after the refresh, because that is the state Cancel must return to. Going back to
        // the values from the opening would bring back the old phone number.
        refreshed = CachedAccountJson();
        AForm.edtCompanyName->SetText("");
        Asked->MessageAnswers = {TMsgDlgBtn::mbOK};
        AForm.btnOk->click();
        ASSERT_TRUE(AForm.isVisible());
        AForm.btnCancel->click();
    });
    EXPECT_EQ(CachedAccountJson(), refreshed);
    EXPECT_EQ(Cache->GetMyAccount()->GetPhone(), "0700 111");
}

TEST_F(TfrmMyAccountEditorTest, AFailedRefreshShowsItsErrorAndKeepsTheAccount) {
    const std::shared_ptr<IMyAccount> account = Cache->GetMyAccount();
    OpenMyAccount([&](TfrmMyAccountEditor& AForm) {
        // With the back end stopped the GET fails. The form must then keep its old account and
        // leave its controls enabled, and Cancel has to work without a server.
        Backend->Stop();
        Asked->MessageAnswers = {TMsgDlgBtn::mbOK};
        AForm.btnRefresh->click();
        ASSERT_EQ(Asked->Messages.size(), 1u);
        EXPECT_EQ(Asked->Messages[0].Type, TMsgDlgType::mtError);
        EXPECT_EQ(AForm.MyAccount(), account);
        EXPECT_TRUE(AForm.LayoutControlGroup_Root->isEnabled());
        AForm.btnCancel->click();
    });
    EXPECT_EQ(Cache->GetMyAccount(), account);
}

// --- what the dialog shows and stores ------------------------------------------------------

TEST_F(TfrmMyAccountEditorTest, TheDialogShowsTheAccountAndCopiesTheStreetAddress) {
    OpenMyAccount([&](TfrmMyAccountEditor& AForm) {
        EXPECT_EQ(AForm.windowTitle(), "My Account");
        EXPECT_EQ(AForm.edtCompanyName->Text(), Cache->GetMyAccount()->GetCompanyName());
        EXPECT_TRUE(AForm.edtCompanyName->font().bold());
        EXPECT_EQ(AForm.edtContactName->Text(), "Demo Glass office");
        EXPECT_EQ(AForm.edtPhone->Text(), "01632 960123");
        EXPECT_EQ(AForm.cbxDefaultUnits->currentText(), "Metric (mm, sqm, kgs)");
        // One item per time zone, in list order, the account's chosen.
        ASSERT_EQ(AForm.cbxTimeZone->count(), static_cast<int>(GetTimeZoneList()->size()));
        // The ASSERT on the count above keeps the index within the list.
        for (int i = 0; i < AForm.cbxTimeZone->count(); ++i)
            EXPECT_EQ(AForm.cbxTimeZone->itemText(i).toStdString(),
                      (*GetTimeZoneList())[i]->GetFriendlyName());
        // The edit value is the time zone's identifier, while the items show its friendly name.
        EXPECT_EQ(AForm.cbxTimeZone->EditValue(), TVariant("GMT Standard Time"));
        EXPECT_EQ(AForm.cbxTimeZone->maxVisibleItems(), 20);
        EXPECT_EQ(AForm.memStreetAddress->Text(), "4 Quay Street");
        EXPECT_EQ(AForm.edtStreetCity->Text(), "Harbourtown");
        EXPECT_EQ(AForm.edtStreetPostCode->Text(), "HT1 2AB");
        // No mailing address is stored: its fields stay empty.
        EXPECT_EQ(AForm.memMailingAddress->Text(), "");
        EXPECT_EQ(AForm.edtMailingCity->Text(), "");
        EXPECT_EQ(AForm.AccountLogoForm()->imgImage->text(), "No Image Available");
        EXPECT_FALSE(AForm.btnOk->isEnabled());

        // Copying fills the fields and counts as a change, so OK becomes enabled; the server has
        // the mailing address only after OK.
        AForm.btnCopyStreetAddress->click();
        EXPECT_EQ(AForm.memMailingAddress->Text(), "4 Quay Street");
        EXPECT_EQ(AForm.edtMailingCity->Text(), "Harbourtown");
        EXPECT_EQ(AForm.edtMailingCountry->Text(), "United Kingdom");
        EXPECT_EQ(AForm.edtMailingPostcode->Text(), "HT1 2AB");
        EXPECT_TRUE(AForm.btnOk->isEnabled());
        AForm.btnOk->click();
    });
    const std::shared_ptr<IAddress> mailing = ServerAccount()->GetMailingAddress();
    EXPECT_EQ(mailing->GetAddress(), "4 Quay Street");
    EXPECT_EQ(mailing->GetPostCode(), "HT1 2AB");
}

TEST_F(TfrmMyAccountEditorTest, TheEmailIsStoredInSmallLettersAndNumbersCodesAndStatesInCapitals) {
    struct TCase {
        // A pointer to member, because the table is built before the form exists. It is bound to
        // the open form inside the callback, and Read takes the same value from the stored account
        // afterwards.
        TTextEdit* TfrmMyAccountEditor::*Edit;
        const char* Typed;
        const char* Stored;
        std::function<std::string(const IMyAccount&)> Read;
    };
    const TCase cases[] = {
        {&TfrmMyAccountEditor::edtEmail, "Office@Demo-GLASS.Example", "office@demo-glass.example",
         [](const IMyAccount& A) { return A.GetContactEmail(); }},
        {&TfrmMyAccountEditor::edtCompanyNumber, "gb 123 456", "GB 123 456",
         [](const IMyAccount& A) { return A.GetCompanyNumber(); }},
        {&TfrmMyAccountEditor::edtStreetPostCode, "ht9 9zz", "HT9 9ZZ",
         [](const IMyAccount& A) { return A.GetStreetAddress()->GetPostCode(); }},
        {&TfrmMyAccountEditor::edtMailingState, "nsw", "NSW",
         [](const IMyAccount& A) { return A.GetMailingAddress()->GetState(); }},
    };
    OpenMyAccount([&](TfrmMyAccountEditor& AForm) {
        for (const TCase& c : cases) {
            Retype(AForm.*c.Edit, c.Typed);
            // The letters are already changed in the field while typing, before OK: "ht9 9zz"
            // reads "HT9 9ZZ" at once. Digits and spaces stay as typed.
            EXPECT_EQ((AForm.*c.Edit)->Text(), c.Stored);
        }
        AForm.btnOk->click();
    });
    const std::shared_ptr<IMyAccount> stored = ServerAccount();
    for (const TCase& c : cases)
        EXPECT_EQ(c.Read(*stored), c.Stored);
}

TEST_F(TfrmMyAccountEditorTest, AUnitsChangeReachesTheProgramsMeasuringSystemOnOkOnly) {
    // Cancel has to come first. It leaves the units metric, as the ASSERT at the start of the
    // second pass requires; after OK they are imperial and another pass would fail there.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        ASSERT_TRUE(DefaultMeasuringSystem().Metric());
        OpenMyAccount([&](TfrmMyAccountEditor& AForm) {
            AForm.cbxDefaultUnits->SetEditValue(2);
            (ok ? AForm.btnOk : AForm.btnCancel)->click();
        });
        EXPECT_EQ(DefaultMeasuringSystem().Imperial(), ok);
        EXPECT_EQ(ServerAccount()->GetDefaultMeasureSystem(), ok ? 2 : 1);
    }
}

// --- the logo --------------------------------------------------------------------------------

TEST_F(TfrmMyAccountEditorTest, APictureOfExactly512000BytesIsTakenAndOneOfOneByteMoreRefused) {
    // The limit is 500 * 1024 = 512000 bytes and includes that size, so 512000 is taken and 512001
    // refused. Both files are valid pictures, which leaves size as the reason for the refusal.
    const std::string taken = PngBytes(Qt::blue, 512000);
    const std::string refusedFile = PictureFile("refused.png", PngBytes(Qt::red, 512001));
    const std::string takenFile = PictureFile("taken.png", taken);
    OpenMyAccount([&](TfrmMyAccountEditor& AForm) {
        TfrmAccountLogoEditor& logo = *AForm.AccountLogoForm();
        Asked->FileAnswers = {refusedFile, takenFile};
        Asked->MessageAnswers = {TMsgDlgBtn::mbOK};
        logo.btnLoad->click();
        ASSERT_EQ(Asked->Messages.size(), 1u);
        EXPECT_EQ(Asked->Messages[0].Text, "Images must be less than 500 KB");
        // A refused file must leave no trace: no image, no changed mark, and OK still disabled.
        EXPECT_FALSE(logo.InternalImage()->HasImage());
        EXPECT_EQ(logo.imgImage->text(), "No Image Available");
        EXPECT_FALSE(logo.DataChanged());
        EXPECT_FALSE(AForm.btnOk->isEnabled());

        logo.btnLoad->click();
        // The file's bytes are kept as read, padding included, and not encoded again; the checks
        // at the end expect the same 512000 bytes on the server and in the cache.
        EXPECT_EQ(logo.InternalImage()->GetImageData(), taken);
        EXPECT_FALSE(logo.imgImage->pixmap().isNull());
        EXPECT_TRUE(AForm.btnOk->isEnabled());
        AForm.btnOk->click();
    });
    // The first choice starts in the program's folder; the refused file's folder is kept.
    ASSERT_EQ(Asked->FileFolders.size(), 2u);
    EXPECT_EQ(Asked->FileFolders[0], QCoreApplication::applicationDirPath().toStdString());
    // Canonical paths are compared because the temporary folder may be reached through a symbolic
    // link, which would make equal folders differ as text.
    EXPECT_EQ(QDir(QString::fromStdString(Asked->FileFolders[1])).canonicalPath(),
              QDir(Folder.path()).canonicalPath());
    EXPECT_EQ(Calls, (TCalls{"POST accountlogo", "PUT myaccount"}));
    EXPECT_EQ(LogoBytes(ServerAccount()), taken);
    EXPECT_EQ(LogoBytes(Cache->GetMyAccount()), taken);
}

// One way of handling the logo: what was stored before, which button is pressed, how the dialog
// ends, and the calls and bytes that must result. The Id is a placeholder since the table is built
// before a logo has been stored.
struct TLogoCase {
    const char* Name;
    bool StoredBefore;
    bool Load; // else Clear
    bool Ok;   // else Cancel
    // The calls, "{id}" standing for the stored logo's Id.
    std::vector<std::string> Calls;
    bool NewBytesStored; // else the old ones, or none when there were none or it was cleared
};
// GoogleTest finds this by its argument's type and prints the case's name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const TLogoCase& ACase, std::ostream* AOut) {
    *AOut << ACase.Name;
}

// Adds GetParam() to the helpers of the base fixture, so that the parameterised test can share
// them.
class TfrmMyAccountEditorLogoTest : public TfrmMyAccountEditorTest,
                                    public ::testing::WithParamInterface<TLogoCase> {};

// A first logo is posted before the account update. A stored one is replaced or deleted after it,
// so a refused account update leaves the stored logo alone.
TEST_P(TfrmMyAccountEditorLogoTest, TheLogoIsStoredAroundTheAccountUpdateInItsOrder) {
    const TLogoCase& c = GetParam();
    const std::string oldBytes = PngBytes(Qt::red);
    const std::string newBytes = PngBytes(Qt::green);
    const std::string file = PictureFile("new.png", newBytes);
    // The 0 does not reach an expected call: the cases without a stored logo have no "{id}" in
    // theirs.
    const int64_t id = c.StoredBefore ? StoreLogo(oldBytes) : 0;
    OpenMyAccount([&](TfrmMyAccountEditor& AForm) {
        TfrmAccountLogoEditor& logo = *AForm.AccountLogoForm();
        EXPECT_EQ(logo.imgImage->pixmap().isNull(), !c.StoredBefore);
        if (c.Load) {
            Asked->FileAnswers = {file};
            logo.btnLoad->click();
        } else {
            logo.btnClear->click();
        }
        EXPECT_EQ(logo.imgImage->pixmap().isNull(), !c.Load);
        // Clear enables OK even when there was no logo to clear; the ClearWithNone case then
        // expects the account update alone.
        EXPECT_TRUE(AForm.btnOk->isEnabled());
        (c.Ok ? AForm.btnOk : AForm.btnCancel)->click();
    });
    std::vector<std::string> expected;
    // Taken by value, so filling in the Id does not alter the shared parameter. With Id 7, "PUT
    // accountlogo/{id}" becomes "PUT accountlogo/7".
    for (std::string call : c.Calls) {
        if (const auto at = call.find("{id}"); at != std::string::npos)
            call.replace(at, 4, std::to_string(id));
        expected.push_back(call);
    }
    EXPECT_EQ(Calls, expected);
    // The old bytes survive when there were some and they were not cleared with OK.
    // ClearThenCancel has Load false and Ok false, so it keeps them; Clear has Ok true and ends
    // with "". Loading over one with OK is settled earlier by NewBytesStored.
    const std::string stored =
        c.NewBytesStored ? newBytes : (c.StoredBefore && (c.Load || !c.Ok) ? oldBytes : "");
    EXPECT_EQ(LogoBytes(ServerAccount()), stored);
    EXPECT_EQ(LogoBytes(Cache->GetMyAccount()), stored) << "the cache holds the stored logo";
    EXPECT_TRUE(Asked->Messages.empty());
}

// The values after the name are StoredBefore, Load, Ok, the calls and NewBytesStored. The name
// also becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Calls, TfrmMyAccountEditorLogoTest,
    ::testing::Values(
        TLogoCase{"LoadWithNone", false, true, true, {"POST accountlogo", "PUT myaccount"}, true},
        TLogoCase{"LoadOverOne", true, true, true, {"PUT myaccount", "PUT accountlogo/{id}"}, true},
        TLogoCase{"Clear", true, false, true, {"PUT myaccount", "DELETE accountlogo/{id}"}, false},
        TLogoCase{"ClearWithNone", false, false, true, {"PUT myaccount"}, false},
        TLogoCase{"LoadThenCancel", false, true, false, {}, false},
        TLogoCase{"LoadOverOneThenCancel", true, true, false, {}, false},
        TLogoCase{"ClearThenCancel", true, false, false, {}, false}),
    [](const ::testing::TestParamInfo<TLogoCase>& AInfo) { return std::string(AInfo.param.Name); });

TEST_F(TfrmMyAccountEditorTest, ARefusedUpdateAfterLoadingOverTheStoredLogoThenCancelLeavesTheStoredLogo) {
    const std::string oldBytes = PngBytes(Qt::red);
    StoreLogo(oldBytes);
    // Copied after StoreLogo, so it describes the account with the old logo, which Cancel has to
    // bring back.
    const std::string before = CachedAccountJson();
    const std::string file = PictureFile("new.png", PngBytes(Qt::green));
    OpenMyAccount([&](TfrmMyAccountEditor& AForm) {
        Asked->FileAnswers = {file};
        AForm.AccountLogoForm()->btnLoad->click();
        // The empty company name makes the server refuse the account update, which goes out before
        // the logo's call. The loaded picture is therefore not sent.
        AForm.edtCompanyName->SetText("");
        Asked->MessageAnswers = {TMsgDlgBtn::mbOK};
        AForm.btnOk->click();
        ASSERT_EQ(Asked->Messages.size(), 1u);
        EXPECT_THAT(Asked->Messages[0].Text, StartsWith("Validation Error"));
        ASSERT_TRUE(AForm.isVisible());
        // The error marks the layout item of the field at fault and moves the focus there; the
        // phone's item, which has no error, keeps no style of its own.
        EXPECT_EQ(AForm.LayoutControl->FindItem(AForm.edtCompanyName)->LookAndFeel(),
                  AForm.lafValidationErrorWeb);
        EXPECT_EQ(AForm.LayoutControl->FindItem(AForm.edtPhone)->LookAndFeel(), nullptr);
        EXPECT_EQ(AForm.focusWidget(), AForm.edtCompanyName);
        // Checked while the dialog is still open, to show that the refusal itself stopped the
        // logo's PUT and not the later Cancel.
        EXPECT_EQ(RestCalls(), (TCalls{"PUT myaccount"}));
        AForm.btnCancel->click();
    });
    EXPECT_EQ(Calls, (TCalls{"PUT myaccount"}));
    EXPECT_EQ(LogoBytes(ServerAccount()), oldBytes);
    EXPECT_EQ(CachedAccountJson(), before);
}

} // namespace
} // namespace vardell
