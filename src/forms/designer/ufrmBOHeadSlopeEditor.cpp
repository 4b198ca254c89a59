/*
 * Shows the design's head as a row of panel boxes with a clickable control over them for each head
 * measure, and lets the user edit a measure in place, spread the slope evenly or clear it.
 * LoadFromShower sets the help line, then RebuildSchematic discards the drawn controls and makes
 * them anew, panels first, because the measures take their positions from the panel boxes. A click
 * on a measure gives it to a single shared edit control and its drop-down form, which stores the
 * edit on closing. All changes go to the base's working copy, FShower, and are reported through
 * SetDataChanged.
 */
#include "forms/designer/ufrmBOHeadSlopeEditor.h"

#include "business/Corner.h"
#include "business/Edge.h"
#include "business/GlassPanel.h"
#include "business/HeadSlope.h"
#include "business/Shower.h"
#include "business/Transom.h"
#include "forms/designer/TightMeasureEditor.h"
#include "forms/designer/ufrmBOTightMeasureEditor.h"
#include "forms/designer/unitSCGlassPanel.h"
#include "forms/designer/unitSCTightMeasure.h"
#include "forms/designer/unitStyleSheet.h"
#include "forms/framework/Layout.h"
#include "forms/framework/udtmSS.h"
#include "platform_qt/ErrorGuard.h"
#include "platform_qt/HourGlass.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace vardell {

namespace {

using K = TTightMeasureKind;

// A missing corner counts as not raked, so callers need no null test.
bool CornerIsRake(const TCorner* ACorner) {
    return ACorner != nullptr && ACorner->CornerType() == TCornerType::Rake;
}

// The composite test must come first, since the static_cast is only valid for a simple measure. An
// edge that is missing or is not a TEdge gives nullptr, as does a missing measure.
TGlassPanel* PanelOf(const TTightMeasureBase* AMeasure) {
    if (AMeasure == nullptr || AMeasure->IsComposite())
        return nullptr;
    const auto* edge = dynamic_cast<const TEdge*>(static_cast<const TTightMeasure*>(AMeasure)->Edge());
    return edge != nullptr ? edge->Parent() : nullptr;
}

// Replaces only the first "%s": "Slope %s" with "10" gives "Slope 10". A format without the mark
// comes back unchanged.
std::string WithArgument(const char* AFormat, const std::string& AArgument) {
    std::string text(AFormat);
    const std::size_t at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, AArgument);
    return text;
}

// The label takes a style of the lookup module: its text colour and weight.
void ApplyStyle(QLabel& ALabel, const TStyleValues& AStyle) {
    QPalette palette = ALabel.palette();
    // A style without a valid colour falls back to black; otherwise the label would keep the
    // colour of the style it had before.
    palette.setColor(QPalette::WindowText, AStyle.TextColor.isValid() ? AStyle.TextColor : QColor(Qt::black));
    ALabel.setPalette(palette);
    QFont font = ALabel.font();
    font.setBold(AStyle.Bold);
    ALabel.setFont(font);
}

QLabel* NewPicture(const char* AName, const QString& AResource) {
    auto* label = new QLabel;
    label->setObjectName(QString::fromLatin1(AName));
    label->setPixmap(QPixmap(AResource));
    label->setFixedSize(32, 33);
    return label;
}

} // namespace

// Builds controls only; the working copy, and with it the edit control and its form, comes in
// AfterConstruction. FStyle is built here because every later layout step measures with it.
TfrmBOHeadSlopeEditor::TfrmBOHeadSlopeEditor(QWidget* AOwner, TShower* AOriginalShower, TContainer* AContainer)
    : TfrmBOShowerDataEditorBase(AOwner, AOriginalShower, AContainer)
    , FStyle(BuildViewStyle()) {
    setObjectName(QStringLiteral("frmBOHeadSlopeEditor"));
    setWindowTitle(QStringLiteral("Head Slope Editor"));
    setMinimumSize(420, 262);

    imgHelpError = NewPicture("imgHelpError", QStringLiteral(":/headslope/help-error.png"));
    imgHelpOk = NewPicture("imgHelpOk", QStringLiteral(":/headslope/help-ok.png"));
    lblHelp = new QLabel;
    lblHelp->setObjectName(QStringLiteral("lblHelp"));
    lblHelp->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    btnApplyEvenly = new QPushButton(QStringLiteral("Apply &Evenly Across Shower"));
    btnApplyEvenly->setObjectName(QStringLiteral("btnApplyEvenly"));
    btnClearHeadSlope = new QPushButton(QStringLiteral("&Clear Head Slope"));
    btnClearHeadSlope->setObjectName(QStringLiteral("btnClearHeadSlope"));

    sbHeadSlope = new QScrollArea;
    sbHeadSlope->setObjectName(QStringLiteral("sbHeadSlope"));
    sbHeadSlope->setFrameShape(QFrame::NoFrame);
    // The schematic scrolls sideways only.
    sbHeadSlope->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sbHeadSlope->horizontalScrollBar()->setSingleStep(16);
    FSchematic = new QWidget;
    FSchematic->setObjectName(QStringLiteral("sbHeadSlopeContent"));
    // Needed for the widget to paint the background colour that LoadFromShower puts into its
    // palette.
    FSchematic->setAutoFillBackground(true);
    sbHeadSlope->setWidget(FSchematic);
    // Lets eventFilter see clicks on the schematic's bare background.
    FSchematic->installEventFilter(this);

    TLayoutGroup& root = *LayoutControlGroup_Root;
    const auto row = [&root](const char* AName) {
        TLayoutGroup* group = root.CreateGroup(QString::fromLatin1(AName), TLayoutDirection::ldHorizontal);
        group->SetShowBorder(false);
        group->SetShowCaption(false);
        return group;
    };
    const auto plain = [](TLayoutGroup& AGroup, const char* AName, QWidget* AControl) {
        TLayoutItem* item = AGroup.CreateItem(QString::fromLatin1(AName), QString(), AControl);
        item->SetCaptionVisible(false);
        return item;
    };
    TLayoutGroup* grpHelp = row("grpHelp");
    plain(*grpHelp, "lciHelpError", imgHelpError);
    plain(*grpHelp, "lciHelpOk", imgHelpOk);
    plain(*grpHelp, "lciHelp", lblHelp)->SetAlignHorz(TLayoutAlignHorz::ahClient);
    TLayoutGroup* grpActions = row("grpActions");
    plain(*grpActions, "lciApplyEvenly", btnApplyEvenly);
    plain(*grpActions, "lciClearHeadSlope", btnClearHeadSlope);
    root.CreateSeparator(QStringLiteral("sepHeadSlope"));
    TLayoutItem* schematic = root.CreateItem(QStringLiteral("lciHeadSlope"), QString(), sbHeadSlope);
    schematic->SetCaptionVisible(false);
    schematic->SetAlignHorz(TLayoutAlignHorz::ahClient);
    schematic->SetAlignVert(TLayoutAlignVert::avClient);

    ConnectGuarded(btnApplyEvenly, &QPushButton::clicked, this, [this] { ApplyEvenly(); });
    ConnectGuarded(btnClearHeadSlope, &QPushButton::clicked, this, [this] { ClearHeadSlope(); });
}

TfrmBOHeadSlopeEditor::~TfrmBOHeadSlopeEditor() {
    // The in-place control goes with its drop-down form, before the working copy.
    delete FTightMeasureEditControl;
    // The list owns its controls, which are also children of FSchematic. Freed here, they leave
    // their parent, so Qt does not delete them a second time with it.
    FBuilderControls.Clear();
    FHeadMeasures.clear();
}

void TfrmBOHeadSlopeEditor::AfterConstruction() {
    TfrmBOShowerDataEditorBase::AfterConstruction();
    // FShower is set by the inherited call above, so neither the control nor the form can be made
    // earlier.
    FTightMeasureEditControl = new TkwHeadSlopeOutageEdit(FSchematic, FShower.get());
    FTightMeasureEditControl->hide();
    FTightMeasureEditControl->OnPopup = [this](QObject*) { FTightMeasureEditForm->LoadData(); };
    // Closing without a modification stores nothing and leaves the edit control where it is. After
    // an edit the control is hidden, the form stores its values, and only then is the dialog
    // marked as changed.
    FTightMeasureEditControl->OnCloseUp = [this](QObject*) {
        if (!FTightMeasureEditForm->DataModified())
            return;
        FTightMeasureEditControl->hide();
        FTightMeasureEditForm->SaveData();
        SetDataChanged(true);
    };
    // The TFormPtr gives up ownership here: from now on the form lives and dies with the edit
    // control. The next two lines link the two both ways, and the handlers above use the form, so
    // all of this must be done before the first drop-down.
    FTightMeasureEditForm = TfrmCustom::Create<TfrmBOHeadSlopeMeasureEditor>(this, FShower.get()).release();
    FTightMeasureEditForm->ParentPopupEdit = FTightMeasureEditControl;
    FTightMeasureEditControl->SetPopupControl(FTightMeasureEditForm);
}

void TfrmBOHeadSlopeEditor::LoadFromShower() {
    TShower& shower = *FShower;
    QPalette palette = FSchematic->palette();
    palette.setColor(QPalette::Window, FStyle.StyleNormal.Brush.color());
    FSchematic->setPalette(palette);
    sbHeadSlope->setPalette(palette);

    // The help line.
    THeadSlope& headSlope = shower.HeadSlope();
    const TStyleValues* style = nullptr;
    // Three cases: a resolved slope shows the calculated amount, an unresolved one shows the
    // amount still open with the error picture, and no slope shows a plain text with the same
    // picture as the resolved case. Exactly one picture is visible in each.
    if (headSlope.Exists() && headSlope.Resolved()) {
        lblHelp->setText(QString::fromStdString(
            WithArgument(rsHeadSlopeResolved, headSlope.AmountCalculated().AsString(true))));
        if (dtmSS != nullptr)
            style = &dtmSS->StyleControllerInfoTextOk;
        imgHelpOk->show();
        imgHelpError->hide();
    } else if (headSlope.Exists()) {
        lblHelp->setText(QString::fromStdString("A " + headSlope.AmountUnresolved().AsString(true) +
                                                rsHeadSlopeMustBeResolved));
        if (dtmSS != nullptr)
            style = &dtmSS->StyleControllerInfoTextError;
        imgHelpError->show();
        imgHelpOk->hide();
    } else {
        lblHelp->setText(QString::fromLatin1(rsNoHeadSlope));
        if (dtmSS != nullptr)
            style = &dtmSS->StyleControllerInfoText;
        imgHelpOk->show();
        imgHelpError->hide();
    }
    // Without the lookup module there is no style, and the label keeps its present look.
    if (style != nullptr)
        ApplyStyle(*lblHelp, *style);
    // Spreading evenly is only offered while part of the slope is still open.
    btnApplyEvenly->setEnabled(headSlope.Unresolved());

    // Comes before the width is worked out, because CreatePanelControls sets FSchematicWidth.
    RebuildSchematic();
    int width = FSchematicWidth + 35;
    if (const QScreen* screen = this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen())
        width = std::min(width, screen->availableGeometry().width());
    // The minimum is applied last and wins over the screen limit. A schematic of 1400 asks for
    // 1435 and gets 1280 on a screen that wide; one of 300 asks for 335 and is raised to the
    // minimum of 420.
    resize(std::max(width, minimumWidth()), height());
    UpdateControls();
}

// The inherited checks run first, then the head slope tests its own inputs.
void TfrmBOHeadSlopeEditor::ValidateChanges() {
    TfrmBOShowerDataEditorBase::ValidateChanges();
    FShower->HeadSlope().ValidateInputs();
}

void TfrmBOHeadSlopeEditor::ApplyEvenly() {
    THourGlass hourGlass;
    // Declared after the hourglass, so it is destroyed first: the hourglass is still there while
    // the update bracket closes. SetDataChanged is called inside the bracket.
    TShowerUpdate update(FShower.get());
    FShower->HeadSlope().ApplyEvenlyAcrossShower();
    SetDataChanged(true);
}

void TfrmBOHeadSlopeEditor::ClearHeadSlope() {
    TShowerUpdate update(FShower.get());
    FShower->HeadSlope().Clear();
    SetDataChanged(true);
}

void TfrmBOHeadSlopeEditor::RebuildSchematic() {
    // Only the drawn panels and measures go. The shared edit control is also a child of FSchematic
    // but is not in this list, so it survives every rebuild.
    FBuilderControls.Clear();
    FHeadMeasures.clear();
    const TShowerTightMeasureList& measures = FShower->TightMeasures();
    for (int i = 0; i < measures.Count(); ++i)
        if (measures[i]->Kind() == K::tmkHead)
            FHeadMeasures.push_back(measures[i]);
    // Panels before measures: CreateMeasureControls looks up the boxes made here and skips a
    // measure whose box it cannot find.
    CreatePanelControls();
    CreateMeasureControls();
    // The height follows from the lowest edge of any drawn control, plus the vertical spacing.
    int bottom = 0;
    for (int i = 0; i < FBuilderControls.Count(); ++i)
        if (const TSCCustom* control = FBuilderControls.Items(i))
            bottom = std::max(bottom, control->y() + control->height());
    FSchematic->resize(std::max(FSchematicWidth, 1), bottom + FStyle.Properties.Spacing.Vert);
}

void TfrmBOHeadSlopeEditor::CreatePanelControls() {
    const int h = FStyle.GlassPanel.Properties().Spacing.Horz;
    const int top = FStyle.Junction.Properties().Spacing.Vert + 48;
    const int panelWidth = FStyle.GlassPanel.Properties().Width;
    const int transomHeight = FStyle.Transom.Properties().Height;
    const int transomSpacing = FStyle.Transom.Properties().Spacing.Vert;
    const auto place = [this](TGlassPanel* APanel) {
        auto* control = FBuilderControls.Add(std::make_unique<TSCGlassPanel>(nullptr, APanel, &FStyle, true));
        control->setParent(FSchematic);
        control->show();
        // Puts the box beneath its siblings, so that the edit control, which outlives rebuilds,
        // stays above the new panels.
        control->lower();
        return control;
    };
    int x = 4;
    int walked = 0;
    // The walk follows Next links, so the panel count caps it should the links ever lead back
    // round.
    const int limit = FShower->Panels().Count();
    for (TGlassPanel* panel = FShower->ExtremeLeftPanel(); panel != nullptr && walked < limit;
         panel = panel->Next(), ++walked) {
        TTransom* transom = panel->HasTransom() ? panel->Transom() : nullptr;
        // A transom is drawn when the walk reaches its left door, so one shared by two doors gets
        // a single box.
        if (transom != nullptr && transom->LeftDoor() == panel && transom->Panel() != nullptr) {
            TSCGlassPanel* transomControl = place(transom->Panel());
            // Over two doors the box also covers the gap between them: with a panel width of 100
            // and a spacing of 10 it is 210 wide, just as the two doors and their gap.
            const int width = transom->RightDoor() != nullptr ? 2 * panelWidth + h : panelWidth;
            transomControl->setGeometry(x + h, top, width, transomHeight);
        }
        TSCGlassPanel* control = place(panel);
        control->move(x + h, top);
        if (transom != nullptr && transom->Panel() != nullptr)
            if (const TSCGlassPanel* transomControl = FBuilderControls.GetScreenPanel(transom->Panel())) {
                control->setGeometry(control->x(), transomControl->y() + transomControl->height() + transomSpacing,
                                     control->width(), control->height() - transomControl->height());
            }
        // The right edge of this box; the next panel starts one horizontal spacing further on, and
        // after the last panel this is the schematic's width.
        x = control->x() + control->width();
    }
    FSchematicWidth = x;
}

void TfrmBOHeadSlopeEditor::CreateMeasureControls() {
    const int h = FStyle.GlassPanel.Properties().Spacing.Horz;
    const int measureHeight = FStyle.Measure.Properties().Height;
    const int rakeWidth = FStyle.Rake.Properties().Width;
    const int rakeHeight = FStyle.Rake.Properties().Height;
    const int panelWidth = FStyle.GlassPanel.Properties().Width;
    // The box the simple head measure AMeasure stands over, or nullptr when it is not drawn.
    const auto boxOf = [this](const TTightMeasureBase* AMeasure) -> TSCGlassPanel* {
        TGlassPanel* panel = PanelOf(AMeasure);
        if (panel == nullptr)
            return nullptr;
        if (TSCGlassPanel* box = FBuilderControls.GetScreenPanel(panel))
            return box;
        // A head gap has no glass of its own to stand over: its measure stands over its left door.
        const TTransom* transom = panel->IsTransom() ? panel->Transom() : nullptr;
        if (transom != nullptr && transom->TransomType() == TTransomType::HeadGap && transom->LeftDoor() != nullptr)
            return FBuilderControls.GetScreenPanel(transom->LeftDoor());
        return nullptr;
    };
    const auto add = [this](TTightMeasureBase* AMeasure, int ALeft, int ATop, int AWidth) {
        auto* control = FBuilderControls.Add(std::make_unique<TSCTightMeasureHorz>(AMeasure, FSchematic));
        // Position and width are given by the caller; the height is the control's own.
        control->SetBounds(ALeft, ATop, AWidth, control->height());
        // The cast gives nullptr for a sender of another type, which OpenOutageEditor ignores.
        control->OnClick = [this](QObject* ASender) {
            RunGuarded([this, ASender] { OpenOutageEditor(qobject_cast<TSCTightMeasure*>(ASender)); });
        };
    };
    for (TTightMeasureBase* measure : FHeadMeasures) {
        if (!measure->IsComposite()) {
            TSCGlassPanel* box = boxOf(measure);
            if (box == nullptr)
                continue;
            const TGlassPanel* panel = box->Panel();
            int left = box->x();
            int width = box->width();
            if (CornerIsRake(panel->TopLeftCorner()) || CornerIsRake(panel->TopRightCorner()))
                width -= rakeHeight;
            if (CornerIsRake(panel->TopLeftCorner()))
                left += rakeWidth;
            const TTransom* transom = panel->HasTransom() ? panel->Transom() : nullptr;
            // A head gap over two doors has one measure, standing over the left door, so it is
            // widened across the spacing and the right door: 100 becomes 210 with a panel width of
            // 100 and a spacing of 10.
            if (transom != nullptr && transom->TransomType() == TTransomType::HeadGap &&
                transom->RightDoor() != nullptr && transom->LeftDoor() == panel)
                width += panelWidth + h;
            // The measure ends exactly where the box begins.
            add(measure, left, box->y() - measureHeight, width);
            continue;
        }
        const TTightMeasureList& children = measure->AsCompositeTightMeasure().Measures();
        // The empty test guards the access to the first child, whose kind then stands for the
        // whole composite.
        if (children.Empty() || children[0]->Kind() != K::tmkHead)
            continue;
        TSCGlassPanel* first = boxOf(children[0]);
        TSCGlassPanel* last = boxOf(children[children.Count() - 1]);
        // A span needs both ends, so a composite whose first or last child has no box is not
        // drawn.
        if (first == nullptr || last == nullptr)
            continue;
        // Runs from the left of the first box to the right of the last: boxes at 14 and 234, each
        // 100 wide, give a width of 320. With a rake width of 20, a raked left end moves the start
        // to 34 and cuts the width to 300, keeping the right end in place; a raked right end takes
        // off another 20.
        int left = first->x();
        int width = last->x() + last->width() - left;
        if (CornerIsRake(first->Panel()->TopLeftCorner())) {
            left += rakeWidth;
            width -= rakeWidth;
        }
        if (CornerIsRake(last->Panel()->TopRightCorner()))
            width -= rakeWidth;
        // One row higher than the simple measures, so a total stands above its parts.
        add(measure, left, first->y() - 2 * measureHeight, width);
    }
}

// One edit control and one form serve all measures. Both must have the new measure before
// DropDown, because opening runs OnPopup, which loads the form from it; ShowOver first places the
// control over the one clicked.
void TfrmBOHeadSlopeEditor::OpenOutageEditor(TSCTightMeasure* AControl) {
    if (AControl == nullptr)
        return;
    TkwHeadSlopeOutageEdit& edit = *FTightMeasureEditControl;
    edit.SetTightMeasure(AControl->TightMeasure());
    FTightMeasureEditForm->SetTightMeasure(AControl->TightMeasure());
    edit.ShowOver(*AControl);
    edit.DropDown();
}

// A left click on the bare schematic puts the edit control away, moves the focus to the scroll
// area and is consumed. Everything else goes to the base. The event type is tested before the
// cast, which is only valid for mouse events.
bool TfrmBOHeadSlopeEditor::eventFilter(QObject* AWatched, QEvent* AEvent) {
    if (AWatched == FSchematic && AEvent->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(AEvent)->button() == Qt::LeftButton) {
        FTightMeasureEditControl->hide();
        sbHeadSlope->setFocus();
        FSchematic->update();
        return true;
    }
    return TfrmBOShowerDataEditorBase::eventFilter(AWatched, AEvent);
}

} // namespace vardell
