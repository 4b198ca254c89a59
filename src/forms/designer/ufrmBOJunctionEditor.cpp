/*
 * Turns what is typed or picked into changes of one junction in the working copy, and checks the
 * values against each other before OK goes through. The constructor only makes and wires the
 * widgets; AfterConstruction then finds the junction and makes its view, and the handlers rely on
 * that having happened. While FDisableEventsCount is above zero, a change in a control counts as
 * the program's own and is not written to the junction. The view is attached to the working copy
 * and the paint box to the view, so both links are undone before the view is destroyed.
 */
#include "forms/designer/ufrmBOJunctionEditor.h"

#include "business/GlassPanel.h"
#include "business/Junction.h"
#include "business/Shower.h"
#include "core/Exceptions.h"
#include "core/UserLocale.h"
#include "forms/designer/PaintBox.h"
#include "forms/framework/Layout.h"
#include "forms/framework/udtmSS.h"
#include "platform_qt/DialogsIntf.h"
#include "platform_qt/ErrorGuard.h"
#include "platform_qt/PaintPicture.h"
#include "views/JunctionViews.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScopeGuard>

#include <cmath>
#include <optional>

namespace vardell {

namespace {

// Mitres that should add up to a value are compared with this much room for the decimals typed.
constexpr double cMitreTolerance = 1e-6;

// Reads the text by the user's locale, ignoring blanks at either end. An empty result means the
// text is no number, which callers must keep apart from a typed 0.
std::optional<double> NumberIn(const QString& AText) {
    return TryUserStrToFloat(AText.trimmed().toStdString());
}

TLabel* DegreeLabel() {
    return new TLabel(QStringLiteral("°"));
}

// A read-only text in bold navy, centred, that the tab key passes by.
TTextEdit* PanelDescEdit(const char* AName) {
    auto* edit = new TTextEdit;
    edit->setObjectName(QString::fromLatin1(AName));
    edit->SetReadOnly(true);
    edit->setAlignment(Qt::AlignCenter);
    edit->setFocusPolicy(Qt::NoFocus);
    QFont font = edit->font();
    font.setBold(true);
    edit->setFont(font);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text, QColor(0, 0, 128));
    edit->setPalette(palette);
    return edit;
}

TFloatSpinEdit* MitreEdit(const char* AName) {
    auto* edit = new TFloatSpinEdit;
    edit->setObjectName(QString::fromLatin1(AName));
    edit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    // Both ends can be typed here, but the check in mSaveData is strict and refuses exactly 90 and
    // -90.
    edit->setRange(-90, 90);
    edit->setDecimals(2);
    // The value is taken when the entry ends (Enter or leaving the edit), not at every key.
    edit->setKeyboardTracking(false);
    return edit;
}

TLayoutItem* Plain(TLayoutGroup* AGroup, const char* AName, QWidget* AControl) {
    return AGroup->CreatePlainItem(QString::fromLatin1(AName), AControl);
}

TLayoutGroup* Row(TLayoutGroup* AParent, const char* AName) {
    return AParent->CreatePlainRow(QString::fromLatin1(AName));
}

} // namespace

// FJunction is still null here, and the handlers use it without a test, so no values are loaded
// into the controls yet.
TfrmBOJunctionEditor::TfrmBOJunctionEditor(QWidget* AOwner, int AJunctionIndex, TShower* AOriginalShower,
                                           TContainer* AContainer)
    : TfrmBOShowerDataEditorBase(AOwner, AOriginalShower, AContainer)
    , FJunctionIndex(AJunctionIndex) {
    setObjectName(QStringLiteral("frmBOJunctionEditor"));
    setWindowTitle(QStringLiteral("Junction Editor"));

    grpJunctionDetails = LayoutControlGroup_Root->CreateGroup(QStringLiteral("grpJunctionDetails"));
    grpJunctionDetails->SetCaption(QStringLiteral("Enter the Junction Details"));

    // The two panels side by side, their captions above them.
    TLayoutGroup* panels = Row(grpJunctionDetails, "grpPanels");
    edtLeftPanelDesc = PanelDescEdit("edtLeftPanelDesc");
    edtRightPanelDesc = PanelDescEdit("edtRightPanelDesc");
    // Derives all layout names from AName: "LeftPanelDesc" gives the column that name, its caption
    // the item "lciLeftPanelDescCaption" and the edit the item "lciLeftPanelDesc". The joined
    // strings are temporaries, which last until Plain has made its own QString from them.
    const auto panelColumn = [&](const char* AName, const char* ACaption, TTextEdit* AEdit) {
        TLayoutGroup* column = panels->CreateGroup(QString::fromLatin1(AName));
        column->SetShowBorder(false);
        column->SetShowCaption(false);
        auto* caption = new TLabel(QString::fromUtf8(ACaption));
        QFont font = caption->font();
        font.setBold(true);
        caption->setFont(font);
        caption->setAlignment(Qt::AlignCenter);
        Plain(column, (std::string("lci") + AName + "Caption").c_str(), caption)
            ->SetAlignHorz(TLayoutAlignHorz::ahClient);
        Plain(column, (std::string("lci") + AName).c_str(), AEdit)->SetAlignHorz(TLayoutAlignHorz::ahClient);
        column->SetAlignHorz(TLayoutAlignHorz::ahClient);
    };
    panelColumn("LeftPanelDesc", "Left Panel", edtLeftPanelDesc);
    panelColumn("RightPanelDesc", "Right Panel", edtRightPanelDesc);
    grpJunctionDetails->CreateSeparator(QStringLiteral("sepJunctionPanels"));

    TLayoutGroup* angleRow = Row(grpJunctionDetails, "grpAngle");
    cbxAngle = new TComboBox;
    cbxAngle->setObjectName(QStringLiteral("cbxAngle"));
    cbxAngle->setEditable(true);
    // An angle typed by hand is used but not added to the list. The completer is taken off because
    // it would fill in a listed value during typing, turning "13" into "135".
    cbxAngle->setInsertPolicy(QComboBox::NoInsert);
    cbxAngle->setCompleter(nullptr);
    // These are only shortcuts: AngleChanged takes any text that reads as a number.
    for (const char* angle : {"90", "135", "180", "225", "270"})
        cbxAngle->addItem(QString::fromLatin1(angle));
    angleRow->CreateItem(QStringLiteral("lciAngle"), QStringLiteral("Junction Angle"), cbxAngle);
    Plain(angleRow, "lciAngleDegrees", DegreeLabel());
    chkSplitDimensions = new TCheckBox(QStringLiteral("Split Dimensions at this Junction"));
    chkSplitDimensions->setObjectName(QStringLiteral("chkSplitDimensions"));
    Plain(angleRow, "lciSplitDimensions", chkSplitDimensions)->SetAlignHorz(TLayoutAlignHorz::ahRight);

    TLayoutGroup* mitreRow = Row(grpJunctionDetails, "grpMitres");
    cbxIntersection = new TImageComboBox;
    cbxIntersection->setObjectName(QStringLiteral("cbxIntersection"));
    // Without the data module the box gets no repository item, and the rest of the dialog is still
    // built.
    if (dtmSS != nullptr)
        cbxIntersection->SetRepositoryItem(&dtmSS->cbxIntersectionType);
    mitreRow->CreateItem(QStringLiteral("lciIntersection"), QStringLiteral("Intersection"), cbxIntersection);
    edtLeftPanelMitre = MitreEdit("edtLeftPanelMitre");
    mitreRow->CreateItem(QStringLiteral("lciLeftPanelMitre"), QStringLiteral("Left Panel Miter"),
                         edtLeftPanelMitre);
    Plain(mitreRow, "lciLeftPanelMitreDegrees", DegreeLabel());
    edtRightPanelMitre = MitreEdit("edtRightPanelMitre");
    mitreRow->CreateItem(QStringLiteral("lciRightPanelMitre"), QStringLiteral("Right Panel Miter"),
                         edtRightPanelMitre);
    Plain(mitreRow, "lciRightPanelMitreDegrees", DegreeLabel());
    grpJunctionDetails->CreateSeparator(QStringLiteral("sepJunctionHints"));

    TLayoutGroup* hints = Row(grpJunctionDetails, "grpHints");
    const auto hint = [&](const char* AName, const char* AText, const char* AExample) {
        TLayoutGroup* column = hints->CreateGroup(QString::fromLatin1(AName));
        column->SetShowBorder(false);
        column->SetShowCaption(false);
        column->SetLookAndFeel(lafHighlightText);
        Plain(column, (std::string("lci") + AName).c_str(), new TLabel(QString::fromUtf8(AText)));
        Plain(column, (std::string("lci") + AName + "Example").c_str(),
              new TLabel(QString::fromUtf8(AExample)));
    };
    hint("BackMitres", "Back Miters are Positive", "(eg. 45 or 22.5)");
    hint("FrontMitres", "Front Miters are Negative", "(eg. -45 or -22.5)");

    grpPreview = LayoutControlGroup_Root->CreateGroup(QStringLiteral("grpPreview"));
    grpPreview->SetCaption(QStringLiteral("Preview"));
    grpPreview->SetAlignHorz(TLayoutAlignHorz::ahClient);
    PaintBox = new TPaintBox;
    PaintBox->setObjectName(QStringLiteral("PaintBox"));
    PaintBox->setMinimumSize(360, 240);
    PaintBox->OnPaint = [this](QPainter& APainter) { PaintPreview(APainter); };
    Plain(grpPreview, "lciPaintBox", PaintBox)->SetAlignHorz(TLayoutAlignHorz::ahClient);

    // Each handler is given once and does nothing while the handlers are off. The angle is taken
    // when its entry ends, so its text changes themselves do nothing.
    const auto guarded = [this](void (TfrmBOJunctionEditor::*AHandler)()) {
        return [this, AHandler](QObject*) {
            if (FDisableEventsCount == 0)
                (this->*AHandler)();
        };
    };
    cbxAngle->OnChange = [](QObject*) {};
    // A pick from the list and the end of a typed entry come as separate signals, so both are
    // connected. AngleChanged throws on text that is no number, and an exception must not escape
    // from a Qt slot, hence the guarded connection.
    ConnectGuarded(cbxAngle, &QComboBox::activated, this, [this] {
        if (FDisableEventsCount == 0)
            AngleChanged();
    });
    ConnectGuarded(cbxAngle->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        if (FDisableEventsCount == 0)
            AngleChanged();
    });
    cbxAngle->lineEdit()->installEventFilter(this);
    cbxIntersection->OnChange = guarded(&TfrmBOJunctionEditor::IntersectionChanged);
    chkSplitDimensions->OnChange = guarded(&TfrmBOJunctionEditor::SplitDimensionsChanged);
    edtLeftPanelMitre->OnChange = guarded(&TfrmBOJunctionEditor::LeftMitreChanged);
    edtRightPanelMitre->OnChange = guarded(&TfrmBOJunctionEditor::RightMitreChanged);
}

TfrmBOJunctionEditor::~TfrmBOJunctionEditor() {
    // The entries may still end (a focus leaving them) while their widgets go: nothing of this
    // dialog hears of it any more.
    PaintBox->OnPaint = nullptr;
    cbxAngle->lineEdit()->removeEventFilter(this);
    cbxAngle->lineEdit()->disconnect(this);
    cbxAngle->disconnect(this);
    cbxIntersection->OnChange = {};
    chkSplitDimensions->OnChange = {};
    edtLeftPanelMitre->OnChange = {};
    edtRightPanelMitre->OnChange = {};
    // This has to happen in the destructor body, while the base part still exists. Left to the
    // destruction of the member, the view would go without being detached from the copy or the
    // paint box.
    FreeView();
}

void TfrmBOJunctionEditor::FreeView() {
    // There is no view if AfterConstruction threw before making one, for example because the
    // junction was missing.
    if (!FView2D)
        return;
    if (Shower() != nullptr)
        Shower()->Detach(FView2D.get());
    FView2D->Detach(PaintBox);
    FView2D.reset();
}

void TfrmBOJunctionEditor::AfterConstruction() {
    TfrmBOShowerDataEditorBase::AfterConstruction();
    // The guard below turns the handlers on again on every way out, including the exception for a
    // missing junction.
    DisableEventHandlers();
    const auto enable = qScopeGuard([this] { EnableEventHandlers(); });
    // The junction is looked up by index because it must be the one in the working copy. A pointer
    // into the original design would let edits bypass Cancel.
    FJunction = Shower()->Junctions().ItemByIndex(FJunctionIndex);
    if (FJunction == nullptr)
        throw EkwDeveloperException("The junction editor was given a junction the design does not have.");
    FView2D = std::make_unique<TSingleJunctionView>(FJunction);
    Shower()->Attach(FView2D.get());
    FView2D->Attach(PaintBox);
    // Brings the view up to date with the copy at once, rather than at the next notification.
    FView2D->Update(Shower());
    // A side without a panel gives an empty text.
    const auto describe = [](const TGlassPanel* APanel) {
        return QString::fromStdString(APanel != nullptr ? APanel->AsString(true) : std::string());
    };
    edtLeftPanelDesc->setText(describe(FJunction->LeftPanel()));
    edtRightPanelDesc->setText(describe(FJunction->RightPanel()));
}

void TfrmBOJunctionEditor::DisableEventHandlers() {
    // A count, not a flag, because the calls nest: if a load runs inside another disabled stretch
    // the count goes 1, 2, 1, and the handlers stay off until it is back at 0.
    ++FDisableEventsCount;
}

void TfrmBOJunctionEditor::EnableEventHandlers() {
    // An enable too many leaves the count at 0. At -1 the handlers would stay silent, since they
    // run only when it equals 0.
    if (FDisableEventsCount > 0)
        --FDisableEventsCount;
}

void TfrmBOJunctionEditor::LoadFromShower() {
    // Before AfterConstruction has found the junction there is nothing to show.
    if (FJunction == nullptr)
        return;
    // The copy may have changed, so a drawing that fails from now on may be reported once more.
    FDrawingErrorShown = false;
    // Otherwise filling the controls would run their handlers, which would write half-loaded
    // values back to the junction and start another update in the middle of this one.
    DisableEventHandlers();
    const auto enable = qScopeGuard([this] { EnableEventHandlers(); });
    cbxAngle->SetEditValue(TVariant(UserFloatToStr(FJunction->Angle())));
    chkSplitDimensions->setChecked(FJunction->SplitDimensions());
    // The box works with the ordinal of the intersection; IntersectionChanged casts the same
    // number back.
    cbxIntersection->SetEditValue(TVariant(static_cast<int>(Ord(FJunction->Intersection()))));
    edtLeftPanelMitre->setValue(FJunction->LeftPanelMitre());
    edtRightPanelMitre->setValue(FJunction->RightPanelMitre());
    UpdateControls();
}

void TfrmBOJunctionEditor::UpdateControls() {
    if (FJunction == nullptr)
        return;
    // The junction decides what may be edited. RightMitreChanged also relies on this state and
    // ignores a disabled edit.
    const bool mitres = FJunction->CanModifyMitres();
    edtLeftPanelMitre->setEnabled(mitres);
    edtRightPanelMitre->setEnabled(mitres);
    chkSplitDimensions->setEnabled(FJunction->CanModifySplitDimensions());
}

bool TfrmBOJunctionEditor::eventFilter(QObject* AWatched, QEvent* AEvent) {
    // Enter ends the angle's entry; it does not press OK.
    if (AWatched == cbxAngle->lineEdit() && AEvent->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(AEvent)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            AEvent->accept();
            RunGuarded([this] {
                if (FDisableEventsCount == 0)
                    AngleChanged();
            });
            // With the key stopped here, the line edit does not end the entry as well, so one
            // press of Enter takes the angle once.
            return true;
        }
    }
    return TfrmBOShowerDataEditorBase::eventFilter(AWatched, AEvent);
}

// ---- handlers ----------------------------------------------------------------------------------

void TfrmBOJunctionEditor::AngleChanged() {
    // Text that is no number leaves the junction's angle as it was, and the focus goes back to the
    // box so that the entry can be corrected.
    const std::optional<double> angle = NumberIn(cbxAngle->currentText());
    if (!angle) {
        cbxAngle->setFocus();
        throw EkwValidationException(rsAngleIncorrect);
    }
    FJunction->SetAngle(*angle);
    SetDataChanged(true);
}

void TfrmBOJunctionEditor::IntersectionChanged() {
    const TVariant value = cbxIntersection->EditValue();
    // Nothing is chosen, so the junction keeps its intersection.
    if (value.IsNull())
        return;
    FJunction->SetIntersection(static_cast<TJunctionIntersection>(value.AsInteger()));
    SetDataChanged(true);
}

void TfrmBOJunctionEditor::SplitDimensionsChanged() {
    FJunction->SetSplitDimensions(chkSplitDimensions->isChecked());
    SetDataChanged(true);
}

void TfrmBOJunctionEditor::LeftMitreChanged() {
    FJunction->SetLeftPanelMitre(edtLeftPanelMitre->value());
    SetDataChanged(true);
}

void TfrmBOJunctionEditor::RightMitreChanged() {
    if (!edtRightPanelMitre->isEnabled())
        return;
    // The left mitre is what remains of 180 after the angle and the right mitre: with an angle of
    // 90 and 30 typed on the right, the left becomes 180 - 90 - 30 = 60. Setting that value
    // triggers LeftMitreChanged, which stores it.
    const std::optional<double> right = NumberIn(edtRightPanelMitre->cleanText());
    const std::optional<double> angle = NumberIn(cbxAngle->currentText());
    // Without both numbers there is no left mitre to work out.
    if (!right || !angle)
        return;
    // The left edit's own handler stores it; the junction derives the right mitre.
    edtLeftPanelMitre->setValue(180 - *angle - *right);
}

// ---- preview -----------------------------------------------------------------------------------

void TfrmBOJunctionEditor::PaintPreview(QPainter& APainter) {
    // A paint can come before AfterConstruction has made the view.
    if (!FView2D)
        return;
    const TPaintPictureResult result = PaintPicture(
        APainter, PaintBox->rect(), *FView2D, TPictureCanvas::pcScreen, TStandardLayer::slJunctionTopDown);
    // One message for each load is enough. Every repaint would fail the same way, and closing the
    // message can itself cause a repaint, so the messages would not end.
    if (!result.Failed() || FDrawingErrorShown)
        return;
    // Set before the message is queued, so that paints arriving in between do not queue a second
    // one.
    FDrawingErrorShown = true;
    // Shown once the paint is over, never inside it.
    QueueGuarded(this, [message = result.Error] {
        // The text was copied into the closure because the result is gone by the time this runs.
        RequiredDialogs()->MessageDlg(message, TMsgDlgType::mtError, {TMsgDlgBtn::mbOK});
    });
}

// ---- saving ------------------------------------------------------------------------------------

void TfrmBOJunctionEditor::mSaveData() {
    TfrmBOShowerDataEditorBase::mSaveData();
    // The checks go from missing numbers to the range and then to the intersection, and the first
    // failure throws. The later ones can therefore count on having both numbers.
    const std::optional<double> left = NumberIn(edtLeftPanelMitre->cleanText());
    if (!left) {
        edtLeftPanelMitre->setFocus();
        throw EkwException(rsLeftPanelMitreInvalid);
    }
    const std::optional<double> right = NumberIn(edtRightPanelMitre->cleanText());
    if (!right) {
        edtRightPanelMitre->setFocus();
        throw EkwException(rsRightPanelMitreInvalid);
    }
    // Both ends are excluded: 89.99 passes, 90 does not.
    const auto inside = [](double AMitre) { return AMitre > -90 && AMitre < 90; };
    if (!inside(*left) || !inside(*right))
        throw EkwException(rsMitresOutOfRange);
    const TVariant intersection = cbxIntersection->EditValue();
    bool correct = true;
    // With no intersection chosen the value becomes 0, which falls to the default and sets no rule
    // for the mitres.
    switch (intersection.IsNull() ? 0 : static_cast<int>(intersection.AsInteger())) {
    case 1:
        correct = *left == 0 && *right == 0;
        break;
    case 2: {
        // The two mitres must make up 180 less the angle, in any split. At 135 they must total 45,
        // so 22.5 with 22.5 or 30 with 15 passes, while 22.5 with 20 is refused. At 225 the total
        // is -45, so front mitres of -22.5 each pass. An angle that cannot be read counts as
        // incorrect.
        const std::optional<double> angle = NumberIn(cbxAngle->currentText());
        correct = angle && std::fabs(*left + *right - (180 - *angle)) < cMitreTolerance;
        break;
    }
    case 3:
    case 4:
        // Here only equality counts, sign included: 10 with 10 passes, 10 with -10 does not, and
        // the angle plays no part.
        correct = std::fabs(*left - *right) < cMitreTolerance;
        break;
    default:
        break;
    }
    if (!correct)
        throw EkwException(rsIncorrectMitresForIntersection);
}

} // namespace vardell
