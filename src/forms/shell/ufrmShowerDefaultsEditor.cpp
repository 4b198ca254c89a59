/*
 * Builds and runs a tabbed dialog that edits an account's shower defaults. While the tabs are
 * built, measurement and count fields are entered in two tables, each with an accessor that finds
 * its value in the defaults object; loading and saving walk these tables and handle the other
 * controls by name. The imperial/metric switch changes the measuring system of the whole program
 * while the dialog is open, so closing or destroying the dialog puts it back. The glass stamps are
 * edited in the list box and reach the defaults object on save. Saving parses the measurement
 * texts before it writes to the defaults, and persists at the end.
 */
#include "forms/shell/ufrmShowerDefaultsEditor.h"
#include "forms/shell/FormBuilding.h"

#include "core/Exceptions.h"
#include "core/Raise.h"
#include "core/Types.h"
#include "data_access/Storage.h"
#include "entities/AccountIntf.h"
#include "forms/framework/EditRepository.h"
#include "forms/framework/Layout.h"
#include "forms/framework/udtmSS.h"
#include "models/HardwareDefaults.h"
#include "models/ShowerDefaults.h"
#include "models/ShowerDefaultsIntf.h"
#include "platform_qt/DialogsIntf.h"
#include "platform_qt/ErrorGuard.h"

#include <QLayout>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>
#include <utility>

namespace vardell {

namespace {

// A row of items without border or caption.
TLayoutGroup* Row(TLayoutGroup& AParent, const QString& AName) {
    // Horizontal is only the starting direction: the tab builders turn some of these groups to
    // vertical and so get unframed columns that stand side by side.
    TLayoutGroup* row = AParent.CreateGroup(AName, TLayoutDirection::ldHorizontal);
    row->SetShowBorder(false);
    row->SetShowCaption(false);
    return row;
}

// The item takes its name from the control, with the first three characters replaced:
// "cbxDoorIndicator" gives "lciDoorIndicator". The control must therefore have its name, with a
// three-letter prefix, before it is passed in.
TLayoutItem* Item(TLayoutGroup& AGroup, const char* ACaption, QWidget* AControl) {
    return AGroup.CreateItem(QStringLiteral("lci") + AControl->objectName().mid(3),
                             QString::fromUtf8(ACaption), AControl);
}

// Here the control's name is kept whole, so "rgUnits" gives "lcirgUnits". A two-letter prefix such
// as "rg" would lose a letter of the real name if it were cut as in Item.
TLayoutItem* Uncaptioned(TLayoutGroup& AGroup, QWidget* AControl) {
    TLayoutItem* item =
        AGroup.CreateItem(QStringLiteral("lci") + AControl->objectName(), QString(), AControl);
    item->SetCaptionVisible(false);
    return item;
}

// A text after the controls of a row ("high", "In Height"), or a note.
void Note(TLayoutGroup& AGroup, const char* AName, const char* AText, bool AWrap = false) {
    auto* label = Named(new TLabel(QString::fromUtf8(AText)), AName);
    label->setWordWrap(AWrap);
    // Only a wrapping note is limited in width, so that a long sentence breaks into lines instead
    // of widening its column. The short words beside a field stay on one line.
    if (AWrap)
        label->setMaximumWidth(320);
    Uncaptioned(AGroup, label);
}

// Items may carry a value or an empty variant. Groups whose items have empty variants can be read
// and set by position only, so the order of their items is part of their meaning.
TRadioGroup* Radios(const char* AName, const std::vector<TRadioGroupItem>& AItems) {
    auto* radios = Named(new TRadioGroup, AName);
    radios->setFlat(true);
    radios->SetItems(AItems);
    return radios;
}

// With a repository item the combo uses a list kept in the lookup module, which several combos can
// share. Without one it starts with no list of its own choices, and a later step has to fill it:
// FillChoiceLists, FillAlertSeverities or RebuildDefaultStampChoices.
TImageComboBox* Choice(const char* AName, TImageComboProperties* ARepositoryItem = nullptr) {
    auto* combo = Named(new TImageComboBox, AName);
    if (ARepositoryItem != nullptr)
        combo->SetRepositoryItem(ARepositoryItem);
    return combo;
}

std::string Lower(std::string AText) {
    // The text came in by value, so the caller's string stays as it is. The bytes go through
    // unsigned char because std::tolower is undefined for negative values, which a plain char can
    // give for bytes above 127.
    std::transform(AText.begin(), AText.end(), AText.begin(),
                   [](unsigned char C) { return static_cast<char>(std::tolower(C)); });
    return AText;
}

// The combo's value as an integer, or AKeep when it shows nothing.
int ChoiceOr(const TImageComboBox& ACombo, int AKeep) {
    // On saving, AKeep is either the id the model holds now, so that a blank combo writes the same
    // id back, or -1 where the result is converted to an enum first.
    const TVariant value = ACombo.EditValue();
    return value.IsNull() ? AKeep : static_cast<int>(value.AsInteger());
}

// A flag set for a scope, cleared again also when the scope ends by an exception.
class TFlagSetter {
public:
    explicit TFlagSetter(bool& AFlag)
        : FFlag(AFlag) {
        FFlag = true;
    }
    // The end writes false, not the value the flag had before. Two setters on the same flag must
    // not be nested, or the end of the inner one would clear the flag while the outer scope is
    // still running.
    ~TFlagSetter() { FFlag = false; }
    // A copy would clear the flag when it was destroyed, while the first object still counted on
    // it being set.
    TFlagSetter(const TFlagSetter&) = delete;
    TFlagSetter& operator=(const TFlagSetter&) = delete;

private:
    // This refers to the caller's flag, so the flag has to outlive the setter. Here it is a member
    // of the dialog, and the setters are locals of its methods.
    bool& FFlag;
};

} // namespace

// The system in use is noted in the initializer list, before the units switch exists, so it is the
// one RestoreMeasuringSystem goes back to. The body then follows a fixed order: find the defaults,
// build the controls, limit their widths, show the units and fill the lists.
TfrmShowerDefaultsEditor::TfrmShowerDefaultsEditor(TContainer* AContainer)
    : TfrmMyAccountBaseEditor(AContainer)
    , FOpenedMetric(DefaultMeasuringSystem().Metric()) {
    setObjectName(QStringLiteral("frmShowerDefaultsEditor"));
    setWindowTitle(QStringLiteral("Shower Defaults"));
    // This test must come before the tabs are built, because they take the addresses of lists
    // inside the lookup module.
    if (dtmSS == nullptr)
        RaiseDeveloperError("Shower Defaults needs the lookup module.");
    // FillChoiceLists below reads the current ids from this object, so it has to be set before
    // that call.
    FShowerDefaults = FMyAccount->GetShowerDefaults();
    // Repainting is off while the many controls are created, and goes on again at the end of the
    // constructor.
    LayoutControl->setUpdatesEnabled(false);
    tabDefaults = LayoutControlGroup_Root->CreateTabbedGroup(QStringLiteral("tabDefaults"));
    BuildGlobalTab();
    BuildGlassTab();
    BuildHardwareTab();
    BuildClearancesTab();
    BuildAlertsTab();
    BuildUnits();
    // Fields as wide as their values need, so the tabs stay within a screen.
    for (TZRValueEdit* edit : findChildren<TZRValueEdit*>())
        edit->setMaximumWidth(130);
    // These loops find the fields by type in the widget tree, so they have to follow the Build
    // calls. A field created after them would keep its natural width.
    for (TSpinEdit* spin : findChildren<TSpinEdit*>())
        spin->setMaximumWidth(60);
    for (TComboBox* combo : findChildren<TComboBox*>())
        combo->setMaximumWidth(300);
    // Refresh the units: every measurement field in the program's display system.
    ReloadDefaultUnits();
    // The units row has a use only when the program works with both systems. FormShow decides this
    // again, in case the setting differs by the time the dialog is shown.
    grpUnits->setVisible(DefaultMeasuringSystem().DualMode());
    FillChoiceLists();
    LayoutControl->setUpdatesEnabled(true);
}

// This covers a dialog that is destroyed without having been closed. After a normal close the call
// does nothing, because FormClose has already cleared the switch mark.
TfrmShowerDefaultsEditor::~TfrmShowerDefaultsEditor() {
    RestoreMeasuringSystem();
}

// AModel receives the defaults object as an argument and does not hold one itself. That lets
// TakeAccount replace the object while the fields and their accessors stay as they were built.
TZRValueEdit* TfrmShowerDefaultsEditor::MeasurementEdit(const char* AName, TMeasurementOf AModel) {
    auto* edit = Named(new TZRValueEdit, AName);
    // Showing the value in another system is no change of data.
    edit->OnChange = [this](QObject*) {
        if (!FSwitchingSystem)
            SetDataChanged(true);
    };
    // The position in this list matters on saving: mSaveData parses the texts in this order and
    // matches the results to the fields by index.
    FMeasurements.push_back({edit, std::move(AModel)});
    return edit;
}

// Makes a whole-number field from 0 to AMaximum. Unlike a measurement, a count keeps a working
// copy of its value for both systems in FCounts, because the spin itself can hold just the one
// number it shows.
TSpinEdit* TfrmShowerDefaultsEditor::CountEdit(const char* AName, int AMaximum, TMeasurementOf AModel) {
    auto* spin = Named(new TSpinEdit, AName);
    spin->setRange(0, AMaximum);
    // The handler remembers the index and not a reference to the entry. FCounts grows as more
    // counts are built, and a growing vector may move its entries, which would leave a reference
    // dangling.
    const size_t index = FCounts.size();
    // The value is a placeholder until mLoadData copies the model's count into it.
    FCounts.push_back({spin, std::move(AModel), TZRValue()});
    spin->OnChange = [this, index](QObject*) {
        // The count typed is the display system's; the other system's stays.
        FCounts[index].Value.SetValue(FCounts[index].Spin->value());
        // The working copy above is written in both cases, but a change caused by showing the
        // other system must not mark the account's data as changed.
        if (!FSwitchingSystem)
            SetDataChanged(true);
    };
    return spin;
}

void TfrmShowerDefaultsEditor::BuildGlobalTab() {
    tabGlobalDefaults = Group(*tabDefaults, "tabGlobalDefaults", "Global Defaults");
    TLayoutGroup* settings = Group(*tabGlobalDefaults, "grpGlobalSettings", "Global Settings");
    cbxDoorIndicator = Choice("cbxDoorIndicator", &dtmSS->cbxDoorIndicator);
    Item(*settings, "Door Indicator", cbxDoorIndicator);

    TLayoutGroup* voids = Group(*tabGlobalDefaults, "grpVoidMeasureSystem", "Void Measuring System");
    // mLoadData selects by the values 1 and 2, while mSaveData reads the position, where 0 is the
    // centreline. A change to the items or their order has to suit both.
    rgVoidMeasureSystem = Radios("rgVoidMeasureSystem", {{QStringLiteral(" Centreline Glass"), TVariant(1)},
                                                         {QStringLiteral(" Exterior Glass"), TVariant(2)}});
    Uncaptioned(*voids, rgVoidMeasureSystem);

    TLayoutGroup* series =
        Group(*tabGlobalDefaults, "grpDefaultPartSeries", "Default Part Series for Showers");
    cbxDefaultPartSeries = Named(new TLookupComboBox, "cbxDefaultPartSeries");
    // The source is a member of the dialog because the combo's properties keep working with it
    // after this method ends. It needs its data set before it is handed over in the next
    // statement.
    FPartSeriesSource.SetDataSet(&DAStorage().PartSeries());
    SetupLookupComboProperties(cbxDefaultPartSeries->Properties(), &FPartSeriesSource, "Description", false,
                               TDropDownListStyle::FixedList, "Id");
    // The properties were set up from outside the combo, so it has to be told to take them over.
    cbxDefaultPartSeries->PropertiesChanged();
    Item(*series, "Default Part Series", cbxDefaultPartSeries);

    TLayoutGroup* misc = Group(*tabGlobalDefaults, "grpMiscellaneous", "Miscellaneous Settings");
    chkShowDebugTab =
        Named(new TCheckBox(QStringLiteral("Show \"Debug\" tab in Builder")), "chkShowDebugTab");
    Uncaptioned(*misc, chkShowDebugTab);
}

void TfrmShowerDefaultsEditor::BuildGlassTab() {
    tabGlassDefaults =
        Group(*tabDefaults, "tabGlassDefaults", "Glass Defaults", TLayoutDirection::ldHorizontal);
    TLayoutGroup* left = Row(*tabGlassDefaults, QStringLiteral("grpGlassLeft"));
    left->SetLayoutDirection(TLayoutDirection::ldVertical);
    TLayoutGroup* right = Row(*tabGlassDefaults, QStringLiteral("grpGlassRight"));
    right->SetLayoutDirection(TLayoutDirection::ldVertical);

    TLayoutGroup* product = Group(*left, "grpDefaultGlassProduct", "Default Glass Product");
    cbxGlassProduct = Choice("cbxGlassProduct");
    Item(*product, "Select Product", cbxGlassProduct);

    TLayoutGroup* doors = Group(*left, "grpDoorDefaults", "Door Defaults");
    // The written return type is essential. Without it the lambda would return a copy, and saving
    // has to assign to the value inside the model.
    edtDoorWidth =
        MeasurementEdit("edtDoorWidth", [](IShowerDefaults& A) -> TZRValue& { return A.GetDoorWidth(); });
    Item(*doors, "Default Door Width", edtDoorWidth);

    TLayoutGroup* edges = Group(*left, "grpDefaultEdgework", "Default Edgework");
    cbxEdgeFinishExposed = Choice("cbxEdgeFinishExposed");
    cbxEdgeFinishChannel = Choice("cbxEdgeFinishChannel");
    cbxEdgeFinishMitres = Choice("cbxEdgeFinishMitres");
    Item(*edges, "Exposed Edges", cbxEdgeFinishExposed);
    Item(*edges, "For Channel", cbxEdgeFinishChannel);
    Item(*edges, "For Miters", cbxEdgeFinishMitres);

    TLayoutGroup* junctions = Group(*left, "grpJunctionDefaults", "Defaults for Non-Door Junctions");
    // The three junction combos share one list of the lookup module but hold their own values, so
    // a change to that list shows in all three.
    cbxJunctionStraight = Choice("cbxJunctionStraight", &dtmSS->cbxJunctionType);
    cbxJunctionSquare = Choice("cbxJunctionSquare", &dtmSS->cbxJunctionType);
    cbxJunctionAngled = Choice("cbxJunctionAngled", &dtmSS->cbxJunctionType);
    Item(*junctions, "Straight Junctions", cbxJunctionStraight);
    Item(*junctions, "Square Junctions", cbxJunctionSquare);
    Item(*junctions, "Non-Square Junctions", cbxJunctionAngled);

    TLayoutGroup* stock = Group(*left, "grpStockDoors", "Stock Doors");
    chkAutoSelectStockPanel =
        Named(new TCheckBox(QStringLiteral("Auto Select If Available")), "chkAutoSelectStockPanel");
    chkShowStockPanelOnOrderForm =
        Named(new TCheckBox(QStringLiteral("Show On Order Form")), "chkShowStockPanelOnOrderForm");
    edtStockPanelOrderFormText = Named(new TTextEdit, "edtStockPanelOrderFormText");
    Uncaptioned(*stock, chkAutoSelectStockPanel);
    Uncaptioned(*stock, chkShowStockPanelOnOrderForm);
    Item(*stock, "Order Form Text", edtStockPanelOrderFormText);
    // The order form text counts only while the box is ticked. The signal covers the user's
    // clicks; mLoadData sets the enabled state itself as well.
    ConnectGuarded(chkShowStockPanelOnOrderForm, &QCheckBox::toggled, this,
                   [this](bool AChecked) { edtStockPanelOrderFormText->setEnabled(AChecked); });

    TLayoutGroup* stamps = Group(*right, "grpGlassStamp", "Glass Stamp");
    TLayoutGroup* stampList = Row(*stamps, QStringLiteral("grpGlassStampList"));
    lstGlassStamps = Named(new TListBox, "lstGlassStamps");
    lstGlassStamps->setFixedSize(180, 100);
    Item(*stampList, "Glass Stamp List", lstGlassStamps);
    TLayoutGroup* stampButtons = Row(*stampList, QStringLiteral("grpGlassStampButtons"));
    stampButtons->SetLayoutDirection(TLayoutDirection::ldVertical);
    btnAddStamp = Named(new TButton(QStringLiteral("Add")), "btnAddStamp");
    btnDeleteStamp = Named(new TButton(QStringLiteral("Delete")), "btnDeleteStamp");
    btnMoveStampUp = Named(new TButton(QStringLiteral("Move Up")), "btnMoveStampUp");
    btnMoveStampDown = Named(new TButton(QStringLiteral("Move Down")), "btnMoveStampDown");
    for (TButton* button : {btnAddStamp, btnDeleteStamp, btnMoveStampUp, btnMoveStampDown}) {
        // In a Qt dialog an auto-default button can be pressed by the Enter key. With this off,
        // Enter in a field does not add or delete a stamp by accident.
        button->setAutoDefault(false);
        button->setFixedWidth(90);
        Uncaptioned(*stampButtons, button);
    }
    cbxDefaultGlassStamp = Choice("cbxDefaultGlassStamp");
    edtGlassStampLogo = Named(new TTextEdit, "edtGlassStampLogo");
    Item(*stamps, "Default Glass Stamp", cbxDefaultGlassStamp);
    Item(*stamps, "Glass Logo Text", edtGlassStampLogo);
    // The stamp steps can raise exceptions, for example when nothing is selected or the text is
    // not an XML name. Qt does not support exceptions that leave a slot, hence the guarded
    // connection.
    ConnectGuarded(btnAddStamp, &QPushButton::clicked, this, [this] { AddStampClick(); });
    ConnectGuarded(btnDeleteStamp, &QPushButton::clicked, this, [this] { DeleteStampClick(); });
    ConnectGuarded(btnMoveStampUp, &QPushButton::clicked, this, [this] { MoveStampUpClick(); });
    ConnectGuarded(btnMoveStampDown, &QPushButton::clicked, this, [this] { MoveStampDownClick(); });
    lstGlassStamps->OnSelectionChange = [this](QObject*) { UpdateStampButtons(); };

    TLayoutGroup* header = Group(*right, "grpGlassHeader", "Glass Header");
    // The accessors return references into the glass object, reached through a pointer that lives
    // only during the call. This works as long as the defaults object itself keeps the glass
    // object alive. The lambda is captured by value because the accessors outlive this method.
    const auto glass = [](IShowerDefaults& A) { return A.GetGlass(); };
    edtGlassHeaderThickness =
        MeasurementEdit("edtGlassHeaderThickness", [glass](IShowerDefaults& A) -> TZRValue& {
            return glass(A)->GetGlassHeaderThickness();
        });
    edtGlassHeaderWidth = MeasurementEdit("edtGlassHeaderWidth", [glass](IShowerDefaults& A) -> TZRValue& {
        return glass(A)->GetGlassHeaderWidth();
    });
    edtGlassHeaderDoorClearance =
        MeasurementEdit("edtGlassHeaderDoorClearance", [glass](IShowerDefaults& A) -> TZRValue& {
            return glass(A)->GetGlassHeaderDoorClearance();
        });
    edtGlassHeaderWallClearance =
        MeasurementEdit("edtGlassHeaderWallClearance", [glass](IShowerDefaults& A) -> TZRValue& {
            return glass(A)->GetGlassHeaderWallClearance();
        });
    cbxGlassHeaderGlassType = Choice("cbxGlassHeaderGlassType");
    Item(*header, "Default Thickness", edtGlassHeaderThickness);
    Item(*header, "Default Width", edtGlassHeaderWidth);
    Item(*header, "Door Clearance", edtGlassHeaderDoorClearance);
    Item(*header, "Wall Clearance", edtGlassHeaderWallClearance);
    Item(*header, "Glass Type", cbxGlassHeaderGlassType);

    TLayoutGroup* cutouts = Group(*right, "grpEdgeCutouts", "Edge Cutouts");
    // These items carry no values, so loading and saving go by position: 0 is level to the floor
    // and 1 is perpendicular. Swapping the lines would reverse the meaning of the stored flag.
    rgEdgeCutouts =
        Radios("rgEdgeCutouts", {{QStringLiteral("Draw Cutouts Level To Floor (Default)"), TVariant()},
                                 {QStringLiteral("Draw Cutouts Perpendicular To Edge"), TVariant()}});
    Uncaptioned(*cutouts, rgEdgeCutouts);
}

void TfrmShowerDefaultsEditor::BuildHardwareTab() {
    tabHardwareDefaults =
        Group(*tabDefaults, "tabHardwareDefaults", "Hardware Defaults", TLayoutDirection::ldHorizontal);
    TLayoutGroup* left = Row(*tabHardwareDefaults, QStringLiteral("grpHardwareLeft"));
    left->SetLayoutDirection(TLayoutDirection::ldVertical);
    TLayoutGroup* right = Row(*tabHardwareDefaults, QStringLiteral("grpHardwareRight"));
    right->SetLayoutDirection(TLayoutDirection::ldVertical);
    const auto hardware = [](IShowerDefaults& A) { return A.GetHardware(); };
    using TThresholdOf = std::shared_ptr<IThreshold> (IHardwareDefaults::*)() const;
    // Turns a getter of IHardwareDefaults into an accessor for the field tables. For GetClampRise1
    // it goes from the defaults to the hardware, to that threshold object and then to its value.
    // Everything is captured by copy, since the accessor is called long after this method has
    // returned.
    const auto value = [hardware](TThresholdOf AThreshold) {
        return [hardware, AThreshold](IShowerDefaults& A) -> TZRValue& {
            return ((*hardware(A)).*AThreshold)()->GetValue();
        };
    };
    // Takes the same getter as the lambda above but reaches the limit up to which the value
    // applies. One threshold object thus feeds two fields, the amount and the "up to" size.
    const auto threshold = [hardware](TThresholdOf AThreshold) {
        return [hardware, AThreshold](IShowerDefaults& A) -> TZRValue& {
            return ((*hardware(A)).*AThreshold)()->GetThreshold();
        };
    };
    // Rows are numbered through the whole tab, not per group, which keeps their names distinct:
    // the hinges take grpRow1 and grpRow2, and the handles grpRow3. A row inserted in the middle
    // renames those that follow.
    int rows = 0;
    const auto row = [&rows](TLayoutGroup& AGroup) {
        return Row(AGroup, QStringLiteral("grpRow%1").arg(++rows));
    };
    // The notes have a counter of their own, also for the whole tab. Since each numbered row ends
    // with one note, row and note numbers happen to run in step.
    int notes = 0;
    const auto after = [&notes](TLayoutGroup& AGroup, const char* AText) {
        const std::string name = "lblNote" + std::to_string(++notes);
        Note(AGroup, name.c_str(), AText);
    };

    TLayoutGroup* hinges = Group(*left, "grpHingeDefaults", "Hinge Defaults");
    edtHingeSetDown1 = MeasurementEdit("edtHingeSetDown1", value(&IHardwareDefaults::GetHingeSetDown1));
    edtHingeSetDown1Threshold =
        MeasurementEdit("edtHingeSetDown1Threshold", threshold(&IHardwareDefaults::GetHingeSetDown1));
    // The last step of a series has no limit to edit, as it applies to whatever lies above the
    // earlier ones. Only its value gets a field.
    edtHingeSetDownElse =
        MeasurementEdit("edtHingeSetDownElse", value(&IHardwareDefaults::GetHingeSetDownElse));
    TLayoutGroup* hinge1 = row(*hinges);
    Item(*hinge1, "Set down", edtHingeSetDown1);
    Item(*hinge1, "for doors up to", edtHingeSetDown1Threshold);
    after(*hinge1, "high");
    TLayoutGroup* hingeElse = row(*hinges);
    Item(*hingeElse, "Set down", edtHingeSetDownElse);
    after(*hingeElse, "for doors higher");
    TLayoutGroup* load = Group(*hinges, "grpHingeLoad", "When maximum load for 2 hinges is exceeded...");
    // Position 0 means that a third hinge is added, so here the first item stands for true. The
    // edge cutouts are the other way round, with the second item as true.
    rgHingeAdd3rd = Radios("rgHingeAdd3rd", {{QStringLiteral("Always add a 3rd hinge"), TVariant()},
                                             {QStringLiteral("Never add a 3rd hinge"), TVariant()}});
    Uncaptioned(*load, rgHingeAdd3rd);

    TLayoutGroup* handles = Group(*left, "grpHandleDefaults", "Handle Default Position");
    edtHandleOffsetFromBottom =
        MeasurementEdit("edtHandleOffsetFromBottom", [hardware](IShowerDefaults& A) -> TZRValue& {
            return hardware(A)->GetHandleOffsetFromBottom();
        });
    edtHandleInsetFromEdge =
        MeasurementEdit("edtHandleInsetFromEdge", [hardware](IShowerDefaults& A) -> TZRValue& {
            return hardware(A)->GetHandleInsetFromEdge();
        });
    Item(*handles, "Offset From Bottom", edtHandleOffsetFromBottom);
    Item(*handles, "Inset From Edge", edtHandleInsetFromEdge);
    TLayoutGroup* centre = row(*handles);
    chkCentreHandles =
        Named(new TCheckBox(QStringLiteral("Centre Handles On Doors Less Than")), "chkCentreHandles");
    edtCentreHandlesValue =
        MeasurementEdit("edtCentreHandlesValue", [hardware](IShowerDefaults& A) -> TZRValue& {
            return hardware(A)->GetCentreHandlesOnDoorsLessThanValue();
        });
    Uncaptioned(*centre, chkCentreHandles);
    Uncaptioned(*centre, edtCentreHandlesValue);
    after(*centre, "In Height");
    // The height matters only while the box is ticked. As with the stock panel text, mLoadData
    // also sets the enabled state directly.
    ConnectGuarded(chkCentreHandles, &QCheckBox::toggled, this,
                   [this](bool AChecked) { edtCentreHandlesValue->setEnabled(AChecked); });

    TLayoutGroup* clamps = Group(*left, "grpClampDefaults", "Clamp Defaults");
    edtClampInset1 = MeasurementEdit("edtClampInset1", value(&IHardwareDefaults::GetClampInset1));
    edtClampInset1Threshold =
        MeasurementEdit("edtClampInset1Threshold", threshold(&IHardwareDefaults::GetClampInset1));
    edtClampInsetElse = MeasurementEdit("edtClampInsetElse", value(&IHardwareDefaults::GetClampInsetElse));
    edtAlignToTolerance = MeasurementEdit("edtAlignToTolerance", [hardware](IShowerDefaults& A) -> TZRValue& {
        return hardware(A)->GetAlignToTolerance();
    });
    TLayoutGroup* inset1 = row(*clamps);
    Item(*inset1, "Inset", edtClampInset1);
    Item(*inset1, "for panels up to", edtClampInset1Threshold);
    after(*inset1, "wide");
    TLayoutGroup* insetElse = row(*clamps);
    Item(*insetElse, "Inset", edtClampInsetElse);
    after(*insetElse, "for panels wider");
    Item(*clamps, "Align To Tolerance", edtAlignToTolerance);
    chkClampCentreWhenSingle =
        Named(new TCheckBox(QStringLiteral("When using only 1 clamp centre it along edge")),
              "chkClampCentreWhenSingle");
    chkUseWallFittingsWithHeadSupport =
        Named(new TCheckBox(QStringLiteral("Use wall clamps/channel with Head Support")),
              "chkUseWallFittingsWithHeadSupport");
    Uncaptioned(*clamps, chkClampCentreWhenSingle);
    Uncaptioned(*clamps, chkUseWallFittingsWithHeadSupport);

    // "Use n clamp/s for edges up to ... high", and "Use n clamp/s for anything higher".
    const auto countRow = [&](TLayoutGroup& AGroup, TSpinEdit* ASpin, TZRValueEdit* AThreshold,
                              const char* AUpTo, const char* AEnd) {
        // Builds one line of a quantity group. With a threshold the line reads "Use [n] clamp/s
        // for edges up to [size] high".
        TLayoutGroup* line = row(AGroup);
        Item(*line, "Use", ASpin);
        if (AThreshold != nullptr) {
            Item(*line, AUpTo, AThreshold);
            after(*line, AEnd);
        } else {
            // Without a threshold AUpTo is the closing text, as in "Use [n] clamp/s for anything
            // higher", and AEnd is not read. Callers pass nullptr for it.
            after(*line, AUpTo);
        }
    };
    // The wall and floor groups: two steps with their thresholds, then a count for the rest.
    const auto steppedGroup = [&](const char* AGroupName, const char* ACaption, const std::string& AKey,
                                  std::array<TThresholdOf, 3> ASteps, std::array<TSpinEdit**, 3> ASpins,
                                  std::array<TZRValueEdit**, 2> AThresholds, const char* AEnd,
                                  const char* AElse) {
        // The spins and thresholds come in as addresses of the dialog's own pointer fields, so
        // that the loop can store the new controls there and the rest of the dialog can reach them
        // by name.
        TLayoutGroup* group = Group(*right, AGroupName, ACaption);
        for (int step = 0; step < 3; ++step) {
            // The suffixes run "1", "2", "Else". With the key "ClampRise" the first pass makes
            // spnClampRise1 and edtClampRise1Threshold, and the last makes spnClampRiseElse with
            // no threshold. The largest count allowed is the step number: 1, 2 and then 3.
            const std::string suffix = step < 2 ? std::to_string(step + 1) : "Else";
            *ASpins[step] = CountEdit(("spn" + AKey + suffix).c_str(), step + 1, value(ASteps[step]));
            if (step < 2) {
                *AThresholds[step] =
                    MeasurementEdit(("edt" + AKey + suffix + "Threshold").c_str(), threshold(ASteps[step]));
                countRow(*group, *ASpins[step], *AThresholds[step], "clamp/s for edges up to", AEnd);
            } else {
                countRow(*group, *ASpins[step], nullptr, AElse, nullptr);
            }
        }
    };
    steppedGroup("grpWallClampQuantities", "Wall Clamp Quantities", "ClampRise",
                 {&IHardwareDefaults::GetClampRise1, &IHardwareDefaults::GetClampRise2,
                  &IHardwareDefaults::GetClampRiseElse},
                 {&spnClampRise1, &spnClampRise2, &spnClampRiseElse},
                 {&edtClampRise1Threshold, &edtClampRise2Threshold}, "high", "clamp/s for anything higher");
    steppedGroup("grpFloorClampQuantities", "Floor Clamp Quantities", "ClampRun",
                 {&IHardwareDefaults::GetClampRun1, &IHardwareDefaults::GetClampRun2,
                  &IHardwareDefaults::GetClampRunElse},
                 {&spnClampRun1, &spnClampRun2, &spnClampRunElse},
                 {&edtClampRun1Threshold, &edtClampRun2Threshold}, "wide", "clamp/s for anything wider");

    // This group does not fit steppedGroup, which makes three steps for one key. Here two keys,
    // rise and run, have two steps each in the same frame, with largest counts of 1 and 2.
    TLayoutGroup* notch = Group(*right, "grpNotchClampQuantities", "Notch Clamp Quantities");
    spnNotchRise1 = CountEdit("spnNotchRise1", 1, value(&IHardwareDefaults::GetNotchRise1));
    edtNotchRise1Threshold =
        MeasurementEdit("edtNotchRise1Threshold", threshold(&IHardwareDefaults::GetNotchRise1));
    spnNotchRiseElse = CountEdit("spnNotchRiseElse", 2, value(&IHardwareDefaults::GetNotchRiseElse));
    spnNotchRun1 = CountEdit("spnNotchRun1", 1, value(&IHardwareDefaults::GetNotchRun1));
    edtNotchRun1Threshold =
        MeasurementEdit("edtNotchRun1Threshold", threshold(&IHardwareDefaults::GetNotchRun1));
    spnNotchRunElse = CountEdit("spnNotchRunElse", 2, value(&IHardwareDefaults::GetNotchRunElse));
    countRow(*notch, spnNotchRise1, edtNotchRise1Threshold, "clamp/s for edges up to", "high");
    countRow(*notch, spnNotchRiseElse, nullptr, "clamp/s for anything higher", nullptr);
    countRow(*notch, spnNotchRun1, edtNotchRun1Threshold, "clamp/s for edges up to", "wide");
    countRow(*notch, spnNotchRunElse, nullptr, "clamp/s for anything wider", nullptr);
}

void TfrmShowerDefaultsEditor::BuildClearancesTab() {
    tabClearances =
        Group(*tabDefaults, "tabClearances", "Default Clearances", TLayoutDirection::ldHorizontal);
    TLayoutGroup* left = Row(*tabClearances, QStringLiteral("grpClearancesLeft"));
    left->SetLayoutDirection(TLayoutDirection::ldVertical);
    TLayoutGroup* right = Row(*tabClearances, QStringLiteral("grpClearancesRight"));
    right->SetLayoutDirection(TLayoutDirection::ldVertical);
    using TClearanceOf = TZRValue& (IClearanceDefaults::*)();
    // The clearance getters give the value directly, with no threshold object between. The
    // accessor fetches the clearances anew at each call, so it follows whichever defaults object
    // it is given.
    const auto clearance = [](TClearanceOf AGetter) {
        return [AGetter](IShowerDefaults& A) -> TZRValue& { return ((*A.GetClearances()).*AGetter)(); };
    };

    TLayoutGroup* doors = Group(*left, "grpDoorClearances", "Door Clearances");
    edtDoorCeiling = MeasurementEdit("edtDoorCeiling", clearance(&IClearanceDefaults::GetDoorCeiling));
    edtDoorBottom = MeasurementEdit("edtDoorBottom", clearance(&IClearanceDefaults::GetDoorBottom));
    edtDoorHingeSide = MeasurementEdit("edtDoorHingeSide", clearance(&IClearanceDefaults::GetDoorHingeSide));
    edtDoorHandleSide =
        MeasurementEdit("edtDoorHandleSide", clearance(&IClearanceDefaults::GetDoorHandleSide));
    edtSliderOverlap = MeasurementEdit("edtSliderOverlap", clearance(&IClearanceDefaults::GetSliderOverlap));
    Item(*doors, "Door To Ceiling", edtDoorCeiling);
    Item(*doors, "Door To Floor", edtDoorBottom);
    Item(*doors, "Hinge Side", edtDoorHingeSide);
    Item(*doors, "Handle Side", edtDoorHandleSide);
    Item(*doors, "Slider Overlap", edtSliderOverlap);

    TLayoutGroup* panels = Group(*left, "grpPanelClearances", "Panel Clearances");
    edtFixedPanelWall =
        MeasurementEdit("edtFixedPanelWall", clearance(&IClearanceDefaults::GetFixedPanelWall));
    edtFixedPanelGlass =
        MeasurementEdit("edtFixedPanelGlass", clearance(&IClearanceDefaults::GetFixedPanelGlass));
    edtFixedPanelFloor =
        MeasurementEdit("edtFixedPanelFloor", clearance(&IClearanceDefaults::GetFixedPanelFloor));
    edtFixedPanelCeiling =
        MeasurementEdit("edtFixedPanelCeiling", clearance(&IClearanceDefaults::GetFixedPanelCeiling));
    Item(*panels, "Glass To Wall", edtFixedPanelWall);
    Item(*panels, "Glass To Glass", edtFixedPanelGlass);
    Item(*panels, "Glass To Floor", edtFixedPanelFloor);
    Item(*panels, "Glass To Ceiling", edtFixedPanelCeiling);

    TLayoutGroup* global = Group(*left, "grpClearanceSettings", "Global Settings");
    chkHardwareOverride =
        Named(new TCheckBox(QStringLiteral(" Always use hardware clearance")), "chkHardwareOverride");
    Uncaptioned(*global, chkHardwareOverride);
    Note(*global, "lblHardwareOverride",
         "When selected the appropriate space cushion will only be applied where no hardware clearance "
         "exists.",
         true);

    TLayoutGroup* transoms = Group(*right, "grpTransomClearances", "Transom Clearances");
    TLayoutGroup* fixed = Group(*transoms, "grpFixedTransom", "Fixed Transom Clearances");
    edtFixedTransomDoor =
        MeasurementEdit("edtFixedTransomDoor", clearance(&IClearanceDefaults::GetFixedTransomDoor));
    Item(*fixed, "Bottom Edge/Door Gap", edtFixedTransomDoor);
    TLayoutGroup* operable = Group(*transoms, "grpOperableTransom", "Operable Transom Clearances");
    edtOperableTransomTop =
        MeasurementEdit("edtOperableTransomTop", clearance(&IClearanceDefaults::GetOperableTransomTop));
    edtOperableTransomDoor =
        MeasurementEdit("edtOperableTransomDoor", clearance(&IClearanceDefaults::GetOperableTransomDoor));
    Item(*operable, "Top Edge", edtOperableTransomTop);
    Item(*operable, "Bottom Edge/Door Gap", edtOperableTransomDoor);
    Note(*transoms, "lblTransomGaps",
         "The transom gaps are used in place of the \"Top Edge of Door\" cushion space wherever a transom is "
         "used above a door",
         true);
    Note(*transoms, "lblTransomDistribution",
         "Options for distributing the door clearance to the transom panel", true);
    // Both combos use the same list, since the clearance above and the one below the door are
    // distributed by the same set of options.
    cbxDoorTopToTransom = Choice("cbxDoorTopToTransom", &dtmSS->cbxDistributeDoorHeightClearanceType);
    cbxDoorBottomToTransom = Choice("cbxDoorBottomToTransom", &dtmSS->cbxDistributeDoorHeightClearanceType);
    Item(*transoms, "Door Top Clearance", cbxDoorTopToTransom);
    Item(*transoms, "Door Bottom Clearance", cbxDoorBottomToTransom);
}

void TfrmShowerDefaultsEditor::BuildAlertsTab() {
    tabAlertDefaults = Group(*tabDefaults, "tabAlertDefaults", "Alert Defaults");
    // These two combos have no choices yet; FormShow fills them each time the dialog is shown.
    cbxIndividualPartFinishNotAssigned = Choice("cbxIndividualPartFinishNotAssigned");
    cbxShowerPartFinishNotAssigned = Choice("cbxShowerPartFinishNotAssigned");
    Item(*tabAlertDefaults, "Individual Part Finish Not Assigned", cbxIndividualPartFinishNotAssigned);
    Item(*tabAlertDefaults, "Shower Part Finish Not Assigned", cbxShowerPartFinishNotAssigned);
}

void TfrmShowerDefaultsEditor::BuildUnits() {
    grpUnits = Row(*LayoutControlGroup_Root, QStringLiteral("grpUnits"));
    // The items carry the measuring system constants, so the handler below and the code that sets
    // the group compare values and do not depend on the order of the items.
    rgUnits = Radios("rgUnits", {{QStringLiteral("Show Imperial"), TVariant(cMeasuringSystemImperial)},
                                 {QStringLiteral("Show Metric"), TVariant(cMeasuringSystemMetric)}});
    rgUnits->layout()->setContentsMargins(0, 0, 0, 0);
    Uncaptioned(*grpUnits, rgUnits);
    // Its own handler: a switch of the shown system is no change of data.
    rgUnits->OnClick = [this](QObject*) {
        // FormShow and ShowSystem set this group themselves while FSwitchingSystem is on. The test
        // keeps a click event that results from this from starting another switch. A negative
        // index means that no item is selected and there is nothing to read.
        if (FSwitchingSystem || rgUnits->ItemIndex() < 0)
            return;
        ShowSystem(rgUnits->EditValue().AsInteger() == cMeasuringSystemImperial);
    };
}

void TfrmShowerDefaultsEditor::FillAlertSeverities(TImageComboBox& ACombo) {
    TImageComboProperties& items = ACombo.Properties();
    TImageComboUpdate update(items);
    // The list is emptied first because this runs at each show. Otherwise the second show would
    // offer eight rows instead of four.
    items.Items.clear();
    // The values are the enum's ordinals, which mLoadData selects by and mSaveData converts back.
    // The texts may change freely, but the values have to stay with the enum.
    items.Add(Ord(TAlertDefaultSeverity::adsOff), "Off - Do not alert");
    items.Add(Ord(TAlertDefaultSeverity::adsHint), "Hint - Information Only");
    items.Add(Ord(TAlertDefaultSeverity::adsWarning), "Warning - Can save with acknowledgement");
    items.Add(Ord(TAlertDefaultSeverity::adsFailure), "Failure - Cannot save until rectified");
}

// Each list is filled with the id the account holds at the moment as one of its inputs. The lists
// thus depend on the account and have to be filled again when another account is taken.
void TfrmShowerDefaultsEditor::FillChoiceLists() {
    const std::shared_ptr<IGlassDefaults> glass = FShowerDefaults->GetGlass();
    TDBGlassCatalogue& catalogue = DAStorage().GlassCatalogues().Catalogue();
    FillGlassProductCombo(cbxGlassProduct->Properties(), catalogue.Products(), true, glass->GetProductId());
    FillEdgeFinishTypeCombo(cbxEdgeFinishExposed->Properties(), catalogue.EdgeFinishTypes(),
                            TEdgeFinishKind::efkNormal, glass->GetDefaultEdgeFinishId(), true);
    FillEdgeFinishTypeCombo(cbxEdgeFinishChannel->Properties(), catalogue.EdgeFinishTypes(),
                            TEdgeFinishKind::efkNormal, glass->GetEdgeFinishIdChannel(), true);
    // The mitre combo offers the mitred finishes, while the two above it offer the normal ones.
    FillEdgeFinishTypeCombo(cbxEdgeFinishMitres->Properties(), catalogue.EdgeFinishTypes(),
                            TEdgeFinishKind::efkMitred, glass->GetEdgeFinishIdMitres(), true);
    FillGlassTypeCombo(cbxGlassHeaderGlassType->Properties(), catalogue.Types(), true,
                       glass->GetGlassHeaderGlassTypeId());
}

// The inherited step comes first, because the defaults are then read from FMyAccount. The
// accessors need no change, as they get the defaults object at each call.
void TfrmShowerDefaultsEditor::TakeAccount(const std::shared_ptr<IMyAccount>& AAccount) {
    TfrmMyAccountBaseEditor::TakeAccount(AAccount);
    FShowerDefaults = FMyAccount->GetShowerDefaults();
    FillChoiceLists();
}

void TfrmShowerDefaultsEditor::FormShow(QObject* ASender) {
    // The dialog opens on the first tab, whichever one was in front before.
    tabDefaults->SetItemIndex(0);
    FillAlertSeverities(*cbxIndividualPartFinishNotAssigned);
    FillAlertSeverities(*cbxShowerPartFinishNotAssigned);
    const TDefaultMeasuringSystem& system = DefaultMeasuringSystem();
    {
        // The inner block ends the flag before the inherited step runs. If the flag stayed on
        // longer, edits made in that time would not be marked as changes.
        const TFlagSetter switching(FSwitchingSystem);
        rgUnits->SetEditValue(system.Metric() ? cMeasuringSystemMetric : cMeasuringSystemImperial);
    }
    grpUnits->setVisible(system.DualMode());
    TfrmMyAccountBaseEditor::FormShow(ASender);
}

// The measuring system belongs to the whole program, so it is put back before the inherited
// closing step and not left to the destructor.
void TfrmShowerDefaultsEditor::FormClose(QObject* ASender, TCloseAction& AAction) {
    RestoreMeasuringSystem();
    TfrmMyAccountBaseEditor::FormClose(ASender, AAction);
}

void TfrmShowerDefaultsEditor::RestoreMeasuringSystem() {
    // If this dialog has not switched the system, it leaves the setting alone, even when it now
    // differs from the one noted in the constructor.
    if (!FSwitchedSystem)
        return;
    // Clearing the mark makes a second call harmless. This happens on a normal close, where
    // FormClose and later the destructor both call this method.
    FSwitchedSystem = false;
    DefaultMeasuringSystem().SetMetric(FOpenedMetric);
}

// Switches the shown system and refreshes the fields. When AImperial is already in force the
// setting is left alone, but the fields and the radio group are still brought up to date.
void TfrmShowerDefaultsEditor::ShowSystem(bool AImperial) {
    TDefaultMeasuringSystem& system = DefaultMeasuringSystem();
    if (system.Imperial() != AImperial) {
        system.SetImperial(AImperial);
        // The mark is worked out by comparison and not simply set to true. For a dialog opened in
        // metric, going to imperial gives true, and going back to metric gives false again, so
        // nothing is left to restore.
        FSwitchedSystem = system.Metric() != FOpenedMetric;
    }
    // From here to the end of the method the fields change what they show. The flag tells their
    // handlers that this is no edit by the user.
    const TFlagSetter switching(FSwitchingSystem);
    ReloadDefaultUnits();
    ShowCounts();
    rgUnits->SetEditValue(AImperial ? cMeasuringSystemImperial : cMeasuringSystemMetric);
}

void TfrmShowerDefaultsEditor::ShowCounts() {
    // The spin's change writes what it shows (clamped to its maximum) into the display system's
    // count; the other system's stays.
    for (TCountField& count : FCounts) {
        // The value is rounded to the nearest whole number, because a plain cast cuts off the
        // fraction: 1.9999 would show as 1 instead of 2.
        count.Spin->setValue(static_cast<int>(std::lround(count.Value.GetValue())));
        // This line is needed when the spin already shows the number, since it then reports no
        // change. For example, with a maximum of 2 and a stored 5, a spin that already stands at 2
        // stays silent, and the 2 is stored here.
        count.Value.SetValue(count.Spin->value());
    }
}

// Gives the spins in the order in which the tabs created them. The vector is new at each call, but
// the pointers are to the dialog's own controls.
std::vector<TSpinEdit*> TfrmShowerDefaultsEditor::CountEdits() const {
    std::vector<TSpinEdit*> spins;
    for (const TCountField& count : FCounts)
        spins.push_back(count.Spin);
    return spins;
}

void TfrmShowerDefaultsEditor::mLoadData() {
    IShowerDefaults& defaults = *FShowerDefaults;
    const std::shared_ptr<IGlassDefaults> glass = defaults.GetGlass();
    const std::shared_ptr<IGlassStampDefaults> stamps = glass->GetStampDefaults();
    const std::shared_ptr<IHardwareDefaults> hardware = defaults.GetHardware();
    const std::shared_ptr<IClearanceDefaults> clearances = defaults.GetClearances();
    const std::shared_ptr<IJunctionDefaults> junctions = defaults.GetJunctions();
    const std::shared_ptr<IAlertDefaults> alerts = defaults.GetAlerts();

    cbxDoorIndicator->SetEditValue(Ord(defaults.GetDoorIndicator()));
    const int voids = Ord(defaults.GetVoidMeasureSystem());
    // An ordinal other than 1 or 2 has no item in the group, so an empty value is set and neither
    // choice is selected.
    rgVoidMeasureSystem->SetEditValue(voids == 1 || voids == 2 ? TVariant(voids) : TVariant());
    cbxDefaultPartSeries->SetEditValue(TVariant(defaults.GetDefaultSeriesId()));
    chkShowDebugTab->SetChecked(defaults.GetShowDebugTab());

    cbxGlassProduct->SetEditValue(glass->GetProductId());
    cbxEdgeFinishExposed->SetEditValue(glass->GetDefaultEdgeFinishId());
    cbxEdgeFinishChannel->SetEditValue(glass->GetEdgeFinishIdChannel());
    cbxEdgeFinishMitres->SetEditValue(glass->GetEdgeFinishIdMitres());
    cbxJunctionStraight->SetEditValue(static_cast<int>(junctions->GetStraight()));
    cbxJunctionSquare->SetEditValue(static_cast<int>(junctions->GetSquare()));
    cbxJunctionAngled->SetEditValue(static_cast<int>(junctions->GetAngled()));
    chkAutoSelectStockPanel->SetChecked(glass->GetAutoSelectStockPanel());
    chkShowStockPanelOnOrderForm->SetChecked(glass->GetShowStockPanelOnOrderForm());
    edtStockPanelOrderFormText->SetText(glass->GetStockPanelOrderFormText());
    // The enabled state is set directly because Qt sends toggled only when a box really changes.
    // If the box was unticked before and the account has it unticked too, the handler would not
    // run.
    edtStockPanelOrderFormText->setEnabled(glass->GetShowStockPanelOnOrderForm());
    // The order of the next steps matters: the list box is filled, then the choices for the
    // default stamp are built from it, and only then can the account's default be selected among
    // them.
    lstGlassStamps->SetItems(stamps->GetGlassStampList());
    // With no stamp selected, UpdateStampButtons below disables Delete and both Move buttons.
    lstGlassStamps->SetItemIndex(-1);
    RebuildDefaultStampChoices();
    // An account without a default stamp is shown by an empty string, which is the value of the
    // "no stamp" row. mSaveData turns it back into an absent default.
    cbxDefaultGlassStamp->SetEditValue(stamps->GetDefaultGlassStamp().value_or(std::string()));
    // If the combo still holds nothing after that, the "no stamp" row is selected, so the user
    // sees a definite choice and not a blank.
    if (cbxDefaultGlassStamp->EditValue().IsNull())
        cbxDefaultGlassStamp->SetEditValue(std::string());
    edtGlassStampLogo->SetText(stamps->GetGlassStampLogo());
    cbxGlassHeaderGlassType->SetEditValue(glass->GetGlassHeaderGlassTypeId());
    rgEdgeCutouts->SetItemIndex(glass->GetCutoutsPerpendicular() ? 1 : 0);

    // Position 0 stands for true here, in contrast to the cutouts above, where it is position 1.
    rgHingeAdd3rd->SetItemIndex(hardware->GetHingeAdd3rd() ? 0 : 1);
    chkCentreHandles->SetChecked(hardware->GetCentreHandlesOnDoorsLessThan());
    // This is set directly for the same reason as the stock panel text: an unchanged box sends no
    // signal.
    edtCentreHandlesValue->setEnabled(hardware->GetCentreHandlesOnDoorsLessThan());
    chkClampCentreWhenSingle->SetChecked(hardware->GetClampCentreWhenSingle());
    chkUseWallFittingsWithHeadSupport->SetChecked(hardware->GetUseWallFittingsWithHeadSupport());

    chkHardwareOverride->SetChecked(clearances->GetHardwareOverride());
    cbxDoorTopToTransom->SetEditValue(static_cast<int>(clearances->GetDoorTopToTransom()));
    cbxDoorBottomToTransom->SetEditValue(static_cast<int>(clearances->GetDoorBottomToTransom()));

    cbxIndividualPartFinishNotAssigned->SetEditValue(
        Ord(alerts->GetIndividualPartFinishNotAssignedSeverity()));
    cbxShowerPartFinishNotAssigned->SetEditValue(Ord(alerts->GetShowerPartFinishNotAssignedSeverity()));

    for (const TMeasurementField& field : FMeasurements)
        field.Edit->SetValue(field.Model(defaults));
    // The counts are copied with their values for both systems. Edits then work on these copies,
    // and the model's counts stay as they are until mSaveData writes them back.
    for (TCountField& count : FCounts)
        count.Value = count.Model(defaults);
    ShowCounts();
    UpdateStampButtons();
    // The inherited step runs last. Filling the spins above can call their handlers, which mark
    // the data as changed, because FSwitchingSystem is off during a load.
    TfrmMyAccountBaseEditor::mLoadData();
}

void TfrmShowerDefaultsEditor::mSaveData() {
    TfrmMyAccountBaseEditor::mSaveData();
    // Every text is read first, so a text that cannot be read changes nothing.
    std::vector<TZRValue> read;
    read.reserve(FMeasurements.size());
    for (const TMeasurementField& field : FMeasurements) {
        // The text is parsed into a copy of the field's value, as it stands in the field at this
        // moment. The copies wait in the list and the model is not touched in this loop.
        TZRValue value = field.Edit->Value();
        value.Assign(field.Edit->text().toStdString());
        read.push_back(value);
    }

    IShowerDefaults& defaults = *FShowerDefaults;
    const std::shared_ptr<IGlassDefaults> glass = defaults.GetGlass();
    const std::shared_ptr<IGlassStampDefaults> stamps = glass->GetStampDefaults();
    const std::shared_ptr<IHardwareDefaults> hardware = defaults.GetHardware();
    const std::shared_ptr<IClearanceDefaults> clearances = defaults.GetClearances();
    const std::shared_ptr<IJunctionDefaults> junctions = defaults.GetJunctions();
    const std::shared_ptr<IAlertDefaults> alerts = defaults.GetAlerts();

    // Index i means the same field in both lists, because the loop above went through
    // FMeasurements in order. The imperial and metric values are handed over separately, so
    // neither is worked out from the other here.
    for (size_t i = 0; i < FMeasurements.size(); ++i)
        FMeasurements[i].Model(defaults).Assign(read[i].ValueImperial(), read[i].ValueMetric());
    // Both counts of a field are stored, not just the one on show. A field with 2 in imperial and
    // 3 in metric keeps both, whichever system was displayed when the user saved.
    for (TCountField& count : FCounts)
        count.Model(defaults).Assign(count.Value.ValueImperial(), count.Value.ValueMetric());

    // A choice that shows nothing (a stored value the lists do not offer) keeps the value.
    if (const auto indicator = EnumFromOrdinal<TDoorIndicator>(ChoiceOr(*cbxDoorIndicator, -1)))
        defaults.SetDoorIndicator(*indicator);
    defaults.SetVoidMeasureSystem(rgVoidMeasureSystem->ItemIndex() == 0
                                      ? TVoidMeasureSystem::vmCentreline
                                      : TVoidMeasureSystem::vmExteriorGlass);
    // The series is optional in the model, so it goes through an optional and not through
    // ChoiceOr. ChoiceOr would put the old id back for a blank combo, and the series could then
    // not be removed.
    std::optional<int> series;
    ComboToNullableInteger(*cbxDefaultPartSeries, series);
    defaults.SetDefaultSeriesId(series);
    defaults.SetShowDebugTab(chkShowDebugTab->Checked());

    glass->SetProductId(ChoiceOr(*cbxGlassProduct, glass->GetProductId()));
    glass->SetDefaultEdgeFinishId(ChoiceOr(*cbxEdgeFinishExposed, glass->GetDefaultEdgeFinishId()));
    glass->SetEdgeFinishIdChannel(ChoiceOr(*cbxEdgeFinishChannel, glass->GetEdgeFinishIdChannel()));
    glass->SetEdgeFinishIdMitres(ChoiceOr(*cbxEdgeFinishMitres, glass->GetEdgeFinishIdMitres()));
    // The junction types are handled as bytes, so the values in the lists have to lie between 0
    // and 255. A larger one would wrap: 256 would be stored as 0.
    junctions->SetStraight(
        static_cast<std::uint8_t>(ChoiceOr(*cbxJunctionStraight, junctions->GetStraight())));
    junctions->SetSquare(static_cast<std::uint8_t>(ChoiceOr(*cbxJunctionSquare, junctions->GetSquare())));
    junctions->SetAngled(static_cast<std::uint8_t>(ChoiceOr(*cbxJunctionAngled, junctions->GetAngled())));
    glass->SetAutoSelectStockPanel(chkAutoSelectStockPanel->Checked());
    glass->SetShowStockPanelOnOrderForm(chkShowStockPanelOnOrderForm->Checked());
    glass->SetStockPanelOrderFormText(edtStockPanelOrderFormText->Text());
    // This is a reference to the model's own list, which is emptied and refilled in place. The
    // list box is the source, and its order, as arranged with the Move buttons, becomes the stored
    // order.
    std::vector<std::string>& list = stamps->GetGlassStampList();
    list.clear();
    for (const std::string& stamp : lstGlassStamps->Items())
        list.push_back(stamp);
    const TVariant chosen = cbxDefaultGlassStamp->EditValue();
    // This is the reverse of the step in mLoadData: the empty value of the "no stamp" row is
    // stored as no default at all, not as a stamp with an empty name.
    if (chosen.IsNull() || chosen.AsString().empty())
        stamps->SetDefaultGlassStamp(std::nullopt);
    else
        stamps->SetDefaultGlassStamp(chosen.AsString());
    stamps->SetGlassStampLogo(edtGlassStampLogo->Text());
    glass->SetGlassHeaderGlassTypeId(ChoiceOr(*cbxGlassHeaderGlassType, glass->GetGlassHeaderGlassTypeId()));
    glass->SetCutoutsPerpendicular(rgEdgeCutouts->ItemIndex() == 1);

    // Position 0 is true here, as in mLoadData. If nothing were selected, the position would be -1
    // and the result false.
    hardware->SetHingeAdd3rd(rgHingeAdd3rd->ItemIndex() == 0);
    hardware->SetCentreHandlesOnDoorsLessThan(chkCentreHandles->Checked());
    hardware->SetClampCentreWhenSingle(chkClampCentreWhenSingle->Checked());
    hardware->SetUseWallFittingsWithHeadSupport(chkUseWallFittingsWithHeadSupport->Checked());

    clearances->SetHardwareOverride(chkHardwareOverride->Checked());
    clearances->SetDoorTopToTransom(
        static_cast<std::uint8_t>(ChoiceOr(*cbxDoorTopToTransom, clearances->GetDoorTopToTransom())));
    clearances->SetDoorBottomToTransom(
        static_cast<std::uint8_t>(ChoiceOr(*cbxDoorBottomToTransom, clearances->GetDoorBottomToTransom())));

    // The ordinal goes through a checked conversion instead of a cast, so a number that belongs to
    // no severity is not stored. A blank combo passes -1.
    if (const auto severity =
            EnumFromOrdinal<TAlertDefaultSeverity>(ChoiceOr(*cbxIndividualPartFinishNotAssigned, -1)))
        alerts->SetIndividualPartFinishNotAssignedSeverity(*severity);
    if (const auto severity =
            EnumFromOrdinal<TAlertDefaultSeverity>(ChoiceOr(*cbxShowerPartFinishNotAssigned, -1)))
        alerts->SetShowerPartFinishNotAssignedSeverity(*severity);

    // Persisting comes after the last setter, so that it works on the complete object. If a step
    // above raises an exception, this line is not reached.
    PersistData();
}

// --- the glass stamps -----------------------------------------------------------------------

int TfrmShowerDefaultsEditor::SelectedStamp() const {
    // Callers get an index they can use without a further test for "nothing selected". The buttons
    // are disabled in that state, but the click methods do not rely on this.
    const int index = lstGlassStamps->ItemIndex();
    if (index < 0)
        RaiseException(cNoGlassStampSelected);
    return index;
}

// Rebuilds the choices for the default stamp from the list box. The two are separate lists, so
// this has to be called after each change to the list box, including a change of order.
void TfrmShowerDefaultsEditor::RebuildDefaultStampChoices() {
    // The choice has to be read before the list is cleared, so that it can be looked up in the new
    // one.
    const TVariant chosen = cbxDefaultGlassStamp->EditValue();
    TImageComboProperties& items = cbxDefaultGlassStamp->Properties();
    {
        TImageComboUpdate update(items);
        items.Items.clear();
        // The row for "no stamp" comes first, with an empty string as its value. It is there even
        // when the account has no stamps, so the fallback below has a row to select.
        items.Add(std::string(), cNoGlassStamp);
        for (const std::string& stamp : lstGlassStamps->Items())
            items.Add(stamp, stamp);
    }
    // The old choice stays if its stamp is still listed. With stamps A and B and B as the default,
    // moving B keeps it, while deleting B falls back to "no stamp".
    const bool kept = !chosen.IsNull() && items.IndexOfValue(chosen) >= 0;
    cbxDefaultGlassStamp->SetEditValue(kept ? chosen : TVariant(std::string()));
}

// With three stamps, index 0 allows moving down only, index 1 both ways, and index 2 up only. A
// single stamp can be deleted but not moved, and with no selection just Add remains.
void TfrmShowerDefaultsEditor::UpdateStampButtons() {
    const int index = lstGlassStamps->ItemIndex();
    btnAddStamp->setEnabled(true);
    btnDeleteStamp->setEnabled(index >= 0);
    btnMoveStampUp->setEnabled(index > 0);
    btnMoveStampDown->setEnabled(index >= 0 && index < lstGlassStamps->Count() - 1);
}

void TfrmShowerDefaultsEditor::AddStampClick() {
    const std::optional<std::string> answer =
        RequiredDialogs()->InputQuery("Add Glass Stamp", "Glass Stamp", "");
    // A cancelled query gives no answer at all, while OK on an empty field gives an empty text.
    // Both leave the list as it was, without a message.
    if (!answer || answer->empty())
        return;
    // Stamps are compared without regard to case, so "LOGO" is not added next to "Logo". Such a
    // duplicate is dropped silently, and the stamp already listed keeps its spelling.
    const std::string wanted = Lower(*answer);
    for (const std::string& stamp : lstGlassStamps->Items())
        if (Lower(stamp) == wanted)
            return;
    // A stamp has to be a valid XML name. "My Stamp" is refused because of its space, whereas
    // "MyStamp" passes. The check is on the text as typed, not on the lower-case form.
    if (!IsXmlName(*answer)) {
        std::string message = cGlassStampNotXmlName;
        // The message text has to contain "%s". Without it, find would return npos and replace
        // would throw std::out_of_range instead of the intended message being raised.
        message.replace(message.find("%s"), 2, *answer);
        RaiseException(message);
    }
    lstGlassStamps->Add(*answer);
    // The new stamp is at the end of the list and becomes the selected one, so it can be moved
    // into place at once.
    lstGlassStamps->SetItemIndex(lstGlassStamps->Count() - 1);
    RebuildDefaultStampChoices();
    SetDataChanged(true);
}

void TfrmShowerDefaultsEditor::DeleteStampClick() {
    // The index is fetched before the question, so a missing selection is reported without asking
    // the user first.
    const int index = SelectedStamp();
    // Anything but a clear Yes, including closing the message box, leaves the stamp in the list.
    if (RequiredDialogs()->MessageDlg("Are you sure?", TMsgDlgType::mtConfirmation,
                                      {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}) != TMsgDlgBtn::mbYes)
        return;
    lstGlassStamps->Delete(index);
    // After a deletion no stamp is selected, so a second click on Delete cannot remove the next
    // stamp unnoticed.
    lstGlassStamps->SetItemIndex(-1);
    // If the deleted stamp was the default, this sets the default back to "no stamp".
    RebuildDefaultStampChoices();
    SetDataChanged(true);
}

void TfrmShowerDefaultsEditor::MoveStampUpClick() {
    const int index = SelectedStamp();
    // The first stamp cannot go higher. Returning here also leaves the data unmarked, as nothing
    // has changed.
    if (index == 0)
        return;
    lstGlassStamps->Exchange(index, index - 1);
    // The selection follows the stamp, so repeated clicks carry the same one upwards: from index 2
    // to 1 and then to 0.
    lstGlassStamps->SetItemIndex(index - 1);
    // The default combo lists the stamps in the same order as the box. The chosen default itself
    // stays, because it is found again by its text and not by its position.
    RebuildDefaultStampChoices();
    SetDataChanged(true);
}

void TfrmShowerDefaultsEditor::MoveStampDownClick() {
    const int index = SelectedStamp();
    // The last stamp cannot go lower: with four stamps that is index 3. The test also keeps index
    // + 1 below within the list.
    if (index >= lstGlassStamps->Count() - 1)
        return;
    lstGlassStamps->Exchange(index, index + 1);
    // As in moving up, the selection goes along with the stamp.
    lstGlassStamps->SetItemIndex(index + 1);
    RebuildDefaultStampChoices();
    SetDataChanged(true);
}

} // namespace vardell
