/*
 * Edits the finish, mitre and tight gap of one edge, each entry opened by its own override box.
 * AfterConstruction sets the units and fills the finish list, mLoadData copies the edge into the
 * controls, and mSaveData checks the entries and writes them back; until then the edge is not
 * touched. ApplyOverrideRules decides which entries are open, after a load and after each click on
 * an override box. FShowing marks a load in progress and keeps the box handlers quiet meanwhile.
 * The edge is only pointed to, so it must outlive the form.
 */
#include "forms/designer/ufrmBOEdgeEditor.h"

#include "business/CatalogueRows.h"
#include "business/Edge.h"
#include "business/Glass.h"
#include "business/GlassPanel.h"
#include "core/Exceptions.h"
#include "core/UserLocale.h"
#include "data_access/Storage.h"
#include "forms/framework/Layout.h"
#include "forms/framework/ZRValueEdit.h"
#include "forms/framework/udtmSS.h"

#include <QScopeGuard>

#include <optional>

namespace vardell {

namespace {

TLayoutItem* Plain(TLayoutGroup* AGroup, const char* AName, QWidget* AControl) {
    return AGroup->CreatePlainItem(QString::fromLatin1(AName), AControl);
}

TLayoutGroup* Row(TLayoutGroup* AParent, const char* AName) {
    return AParent->CreatePlainRow(QString::fromLatin1(AName));
}

// Asks for the default system at each call, so a caller that runs again after a change of units
// gets the new one.
int CurrentMeasuringSystem() {
    return DefaultMeasuringSystem().Metric() ? cMeasuringSystemMetric : cMeasuringSystemImperial;
}

} // namespace

TfrmBOEdgeEditor::TfrmBOEdgeEditor(QWidget* AOwner, TEdge* AEdge)
    : TfrmCustomData(AOwner)
    , FEdge(AEdge) {
    setObjectName(QStringLiteral("frmBOEdgeEditor"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    // The other methods use FEdge without checking it, so a missing edge has to stop the form
    // here.
    if (FEdge == nullptr)
        throw EkwDeveloperException("The edge editor was made without its edge.");

    grpEdgeDetails = LayoutControlGroup_Root->CreateGroup(QStringLiteral("grpEdgeDetails"));
    grpEdgeDetails->SetCaption(QStringLiteral("Edge Details"));
    grpEdgeDetails->SetShowCaption(false);
    grpEdgeDetails->SetShowBorder(false);
    grpEdgeDetails->SetAlignHorz(TLayoutAlignHorz::ahClient);

    lblEdgeName = new TLabel;
    lblEdgeName->setObjectName(QStringLiteral("lblEdgeName"));
    QFont bold = lblEdgeName->font();
    bold.setBold(true);
    lblEdgeName->setFont(bold);
    Plain(grpEdgeDetails, "lciEdgeName", lblEdgeName);
    grpEdgeDetails->CreateSeparator(QStringLiteral("sepEdgeName"));

    TLayoutGroup* finishRow = Row(grpEdgeDetails, "grpEdgeFinish");
    cbxEdgeFinish = new TImageComboBox;
    cbxEdgeFinish->setObjectName(QStringLiteral("cbxEdgeFinish"));
    cbxEdgeFinish->setMinimumWidth(200);
    finishRow->CreateItem(QStringLiteral("lciEdgeFinish"), QStringLiteral("Finish"), cbxEdgeFinish);
    chkOverrideTightGap = new TCheckBox(QStringLiteral("Override Tight Gap"));
    chkOverrideTightGap->setObjectName(QStringLiteral("chkOverrideTightGap"));
    Plain(finishRow, "lciOverrideTightGap", chkOverrideTightGap);
    edtTightGap = new TZRValueEdit;
    edtTightGap->setObjectName(QStringLiteral("edtTightGap"));
    Plain(finishRow, "lciTightGap", edtTightGap);

    TLayoutGroup* overrideRow = Row(grpEdgeDetails, "grpEdgeOverrides");
    chkOverrideFinish = new TCheckBox(QStringLiteral("Override Finish"));
    chkOverrideFinish->setObjectName(QStringLiteral("chkOverrideFinish"));
    Plain(overrideRow, "lciOverrideFinish", chkOverrideFinish);
    chkOverrideMitre = new TCheckBox(QStringLiteral("Override Miter"));
    chkOverrideMitre->setObjectName(QStringLiteral("chkOverrideMitre"));
    Plain(overrideRow, "lciOverrideMitre", chkOverrideMitre);
    edtMitre = new TTextEdit;
    edtMitre->setObjectName(QStringLiteral("edtMitre"));
    Plain(overrideRow, "lciMitre", edtMitre);
    Plain(overrideRow, "lciMitreDegrees", new TLabel(QStringLiteral("°")));

    // The override boxes have handlers of their own; every other entry marks the data changed
    // through the form's own change hook.
    chkOverrideFinish->OnChange = [this](QObject* ASender) {
        // These handlers report the change themselves before they apply the rules; a handler for a
        // further override box needs both calls.
        EditorChanged(ASender);
        OverrideClicked(cbxEdgeFinish);
    };
    chkOverrideMitre->OnChange = [this](QObject* ASender) {
        EditorChanged(ASender);
        OverrideClicked(edtMitre);
    };
    chkOverrideTightGap->OnChange = [this](QObject* ASender) {
        EditorChanged(ASender);
        OverrideClicked(edtTightGap);
    };
}

void TfrmBOEdgeEditor::AfterConstruction() {
    TfrmCustomData::AfterConstruction();
    ReloadDefaultUnits();
    const TGlassEdgeFinishType* finish = FEdge->FinishType();
    // A mitred edge is offered the mitred finishes and any other edge the normal ones. The id of
    // the edge's present finish goes along, or -1 when it has none.
    FillEdgeFinishTypeCombo(cbxEdgeFinish->Properties(),
                            DAStorage().GlassCatalogues().Catalogue().EdgeFinishTypes(),
                            FEdge->IsMitred() ? TEdgeFinishKind::efkMitred : TEdgeFinishKind::efkNormal,
                            finish != nullptr ? finish->Id() : -1, true);
}

void TfrmBOEdgeEditor::ReloadDefaultUnits() {
    TfrmCustomData::ReloadDefaultUnits();
    edtTightGap->ReloadDefaultUnits();
    // The mask belongs to one measuring system, so it is set again with every reload of the units
    // and not just once in the constructor.
    SetUnitEditMask(*edtTightGap, SignedLinearEditMask(CurrentMeasuringSystem()));
}

// The mitre of a left or right edge is open only where no panel adjoins on that side. In a row of
// three panels, the first allows it on its left edge, the last on its right edge and the middle
// one on neither; a single panel allows both. A left or right edge without a parent panel is
// refused. Vertical notch edges are always allowed, and every other edge type is refused.
bool TfrmBOEdgeEditor::MitreCanBeOverridden() const {
    const TGlassPanel* panel = FEdge->Parent();
    switch (FEdge->EdgeType()) {
    case TEdgeType::etLeft:
        return panel != nullptr && !panel->HasPrev();
    case TEdgeType::etRight:
        return panel != nullptr && !panel->HasNext();
    case TEdgeType::etNotchLeftVert:
    case TEdgeType::etNotchRightVert:
        return true;
    default:
        return false;
    }
}

void TfrmBOEdgeEditor::mLoadData() {
    // Loading is no change of the data, also when the frame itself is not being shown.
    const bool showing = FShowing;
    FShowing = true;
    // Puts back the value found on entry and not simply false, so a load that runs while the form
    // is already showing does not end that state early. The guard also does this when loading
    // throws.
    const auto loaded = qScopeGuard([this, showing] { FShowing = showing; });
    lblEdgeName->setText(QString::fromStdString(FEdge->AsString(true)));
    chkOverrideFinish->setChecked(FEdge->FinishOverridden());
    const TGlassEdgeFinishType* finish = FEdge->FinishType();
    // An edge without a finish loads as a null choice, which mSaveData refuses until the user
    // picks one.
    VariantToImageCombo(finish != nullptr ? TVariant(finish->Id()) : TVariant::Null(), *cbxEdgeFinish);
    chkOverrideMitre->setChecked(FEdge->OverrideMitre());
    // Written with the user's number format, which mSaveData reads back with the matching
    // TryUserStrToFloat.
    edtMitre->setText(QString::fromStdString(UserFloatToStr(FEdge->Mitre())));
    chkOverrideTightGap->setChecked(FEdge->TightGap().OverrideGap());
    edtTightGap->SetValue(FEdge->TightGap().Amount());
    // Setting the boxes above has not applied the rules, because OverrideClicked returns while
    // FShowing is set. They are applied here once, when all values are in place.
    ApplyOverrideRules();
    TfrmCustomData::mLoadData();
}

void TfrmBOEdgeEditor::ApplyOverrideRules() {
    cbxEdgeFinish->setEnabled(chkOverrideFinish->isChecked());
    // The mitre entry needs both: an edge that allows it and a ticked box. The box itself depends
    // on the edge alone.
    const bool mitreAllowed = MitreCanBeOverridden();
    chkOverrideMitre->setEnabled(mitreAllowed);
    edtMitre->setEnabled(mitreAllowed && chkOverrideMitre->isChecked());
    // A closed entry goes back to the edge's own value. If the edge has a mitre of 45 and the user
    // types 30 and then unticks the box, the entry shows 45 again. The tight gap below works the
    // same way.
    if (!edtMitre->isEnabled())
        edtMitre->setText(QString::fromStdString(UserFloatToStr(FEdge->Mitre())));
    edtTightGap->setEnabled(chkOverrideTightGap->isChecked());
    if (!edtTightGap->isEnabled())
        edtTightGap->SetValue(FEdge->TightGap().Amount());
}

void TfrmBOEdgeEditor::OverrideClicked(QWidget* AEntry) {
    if (FShowing)
        return;
    ApplyOverrideRules();
    // Ticking a box moves the focus to the entry it opened; unticking closes the entry, so the
    // focus is not sent there.
    if (AEntry->isEnabled())
        AEntry->setFocus();
}

// The finish and the mitre are checked before the first setter runs, so an entry refused here
// leaves the edge as it was. Each message starts with the edge's name.
void TfrmBOEdgeEditor::mSaveData() {
    const std::string name = FEdge->AsString(false);
    const TVariant finish = cbxEdgeFinish->EditValue();
    if (finish.IsNull())
        throw EkwException(name + rsEdgeFinishNotSpecified);
    // The mitre is checked even with its box unticked; the closed entry then holds the edge's own
    // value. A text that is no number gets the focus back for correction.
    const std::optional<double> mitre = TryUserStrToFloat(edtMitre->Text());
    if (!mitre) {
        edtMitre->setFocus();
        throw EkwException(name + rsEdgeMitreInvalid);
    }
    // Both limits are themselves allowed; only values beyond them are refused.
    if (*mitre < cEdgeMitreMinimum || *mitre > cEdgeMitreMaximum)
        throw EkwException(name + rsEdgeMitreOutOfRange);

    FEdge->SetFinishOverridden(chkOverrideFinish->isChecked());
    // The list holds only ids, so the chosen one is turned back into a finish type through the
    // storage.
    FEdge->SetFinishType(GetEdgeFinishType(DAStorage(), static_cast<int>(finish.AsInteger())));
    FEdge->SetOverrideMitre(chkOverrideMitre->isChecked());
    FEdge->SetMitre(*mitre);
    FEdge->TightGap().SetOverrideGap(chkOverrideTightGap->isChecked());
    // The text is handed over as typed and goes to the stored amount, while loading shows
    // Amount(). With the box unticked, it is the text ApplyOverrideRules put there.
    FEdge->TightGap().StoredAmount().Assign(edtTightGap->text().toStdString());
}

} // namespace vardell
