/*
 * Builds the shared lists, colours and column layouts that forms draw on, and refills the ones
 * that depend on program data. The constructor runs a fixed sequence: skin, styles, icons, empty
 * tables, combos and grid views over them, enumeration captions, and last the subscription to
 * change messages. After that, the Load methods replace contents in place, so combos and grids
 * bound to a table's data source keep their binding. Customers and job statuses reload on a
 * message, while users and part surcharges wait for a caller. The parts grid view has no rows
 * until it is hooked to the table store.
 */
#include "forms/framework/udtmSS.h"

#include "forms/framework/AppNotifier.h"

#include "core/Helpers.h"
#include "core/Logging.h"
#include "core/Raise.h"
#include "core/SessionLookups.h"
#include "core/Types.h"
#include "data_access/Storage.h"
#include "platform_qt/ErrorGuard.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <initializer_list>
#include <string_view>

namespace vardell {

// The constructor does not set this pointer; whoever makes the module assigns it. The destructor
// clears it only when it still names the module being destroyed.
TdtmSS* dtmSS = nullptr;

namespace {

QColor Rgb(int ARed, int AGreen, int ABlue) {
    return QColor(ARed, AGreen, ABlue);
}

// The colours of the program's palette.
const QColor clBlack = Rgb(0, 0, 0);
const QColor clWhite = Rgb(255, 255, 255);
const QColor clBlue = Rgb(0, 0, 255);
const QColor clGreen = Rgb(0, 128, 0);
const QColor clRed = Rgb(255, 0, 0);
const QColor clYellow = Rgb(255, 255, 0);
const QColor clFuchsia = Rgb(255, 0, 255);
const QColor clSkyBlue = Rgb(166, 202, 240);
const QColor clBtnFace = Rgb(240, 240, 240);
const QColor clSilver = Rgb(192, 192, 192);

// A default-constructed QColor is invalid, so callers pass {} for a colour the style does not
// specify. Style({}, clBlue), for example, gives a text colour and no background.
TStyleValues Style(QColor AColor, QColor ATextColor, bool ABold = false) {
    TStyleValues style;
    style.Color = AColor;
    style.TextColor = ATextColor;
    style.Bold = ABold;
    return style;
}

// A small round icon of one colour (the image lists' pictures are the program's own).
QIcon DotIcon(const QColor& AColor) {
    // A QPixmap needs a running GUI application, which is why CreateImageLists checks for one
    // before it calls this function.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(AColor.darker(140));
    painter.setBrush(AColor);
    // The 12 by 12 circle starts at 2, 2, which leaves a margin of 2 pixels on each side of the 16
    // pixel square for the outline and its smoothed edge.
    painter.drawEllipse(2, 2, 12, 12);
    // Painting must be finished before the pixmap is handed to the icon, because a pixmap should
    // not be copied or destroyed while a painter is still active on it.
    painter.end();
    return QIcon(pixmap);
}

TDAField TextField(const char* AName, int32_t ASize) {
    return {AName, TDAFieldType::WideString, ASize};
}
TDAField IntegerField(const char* AName) {
    return {AName, TDAFieldType::Integer, 0};
}
TDAField BooleanField(const char* AName) {
    return {AName, TDAFieldType::Boolean, 0};
}

// The result has a name and a field layout but no rows. Loading it gives an open table whose
// fields can already be looked up, and the Load and Fill methods also use it as the frame to which
// they append rows.
TDATableData EmptyData(const std::string& AName, std::vector<TDAField> AFields) {
    TDATableData data;
    data.TableName = AName;
    data.Schema.Fields = std::move(AFields);
    return data;
}

// Adds AValue with its caption ATexts(AValue) for every value given, in that order.
template <typename TTextOf>
void AddItems(TImageComboProperties& AProperties, std::initializer_list<int> AValues, TTextOf ATextOf) {
    for (const int value : AValues)
        AProperties.Add(value, ATextOf(value));
}

// Both ends are included, so 0 to 4 adds five items, and a first value above the last adds none.
// Existing items stay, so a caller that wants a fresh list wraps the call in Rebuild.
template <typename TTextOf>
void AddRange(TImageComboProperties& AProperties, int AFirst, int ALast, TTextOf ATextOf) {
    for (int value = AFirst; value <= ALast; ++value)
        AProperties.Add(value, ATextOf(value));
}

// Clears the items and fills them inside one update, which the listeners hear of once (also when
// a step raises).
template <typename TFill>
void Rebuild(TImageComboProperties& AProperties, TFill AFill) {
    // The update must be opened before Clear, otherwise listeners could see the emptied list. If
    // AFill raises, the old items are already gone and the combo keeps those added up to that
    // point.
    TImageComboUpdate update(AProperties);
    AProperties.Clear();
    AFill();
}

std::string IntText(int AValue) {
    return std::to_string(AValue);
}

// The part table's technical fields (glass thickness limits, stock length, hinge weight and width
// limits, angles, channel and transom flags, orientation and operability, in both systems).
constexpr int cFirstPartTechnicalField = 11;
// Both bounds are inclusive: 42 - 11 + 1 gives 32 fields, which CreateGridViews turns into columns
// named Reserved11 to Reserved42.
constexpr int cLastPartTechnicalField = 42;

// LoadCustomers fills its rows by position, so a field added, removed or moved here needs the same
// change in the row it builds there.
std::vector<TDAField> CustomersByNameFields() {
    return {IntegerField("Id"),          TextField("CompanyName", 250), TextField("CompanyNumber", 250),
            TextField("ContactName", 0), TextField("Phone", 0),         TextField("Mobile", 0),
            TextField("Email", 0)};
}
// These are the first four fields of the by-name layout, in the same order. LoadCustomers relies
// on that order when it builds the shorter row.
std::vector<TDAField> CustomersByNumberFields() {
    return {IntegerField("Id"), TextField("CompanyName", 250), TextField("CompanyNumber", 250),
            TextField("ContactName", 0)};
}
std::vector<TDAField> PartSurchargeFields() {
    return {IntegerField("Id"), TextField("Description", 200), BooleanField("Selected")};
}
// FillGlassTables writes its rows in this order: id, description, active, standard.
std::vector<TDAField> GlassListFields() {
    return {IntegerField("Id"), TextField("Description", 250), BooleanField("IsActive"),
            BooleanField("IsStandard")};
}

} // namespace

// --- TSharedGridView -----------------------------------------------------------------------------

std::unique_ptr<TDataRowsModel> TSharedGridView::CreateModel(QObject* AParent) const {
    // tvParts has no source until HookupGridViewsToDataTable has run, so asking it for a model
    // earlier ends here.
    if (DataSource == nullptr)
        RaiseDeveloperError("The grid view '" + Name + "' is not bound to a data source");
    auto model = std::make_unique<TDataRowsModel>(DataSource, AParent);
    const auto listed = [](const std::vector<std::string>& AFields, const std::string& AField) {
        return std::any_of(AFields.begin(), AFields.end(),
                           [&](const std::string& AName) { return SameDAName(AName, AField); });
    };
    // Each column is taken by value, so the flags set below go into the model's copy and the
    // shared view stays unchanged for the next grid.
    for (TGridColumn column : Columns) {
        // The two field lists decide these flags, whatever the column itself held before. A check
        // box field must also be in EditableFields to be editable, as Selected is in
        // tvPartSurcharges.
        column.Editable = listed(EditableFields, column.FieldName);
        column.CheckBox = listed(CheckBoxFields, column.FieldName);
        column.ImmediatePost = column.CheckBox;
        model->AddColumn(column);
    }
    // The rows are loaded after the columns have been added, so the caller receives a model that
    // is already filled.
    model->Reload();
    return model;
}

// The first match wins. The pointer leads into Columns, so adding or removing columns afterwards
// can leave it dangling.
const TGridColumn* TSharedGridView::ColumnByField(const std::string& AFieldName) const {
    for (const TGridColumn& column : Columns)
        if (SameDAName(column.FieldName, AFieldName))
            return &column;
    return nullptr;
}

// --- TdtmSS --------------------------------------------------------------------------------------

TdtmSS::TdtmSS(QObject* AOwner)
    : QObject(AOwner) {
    setObjectName(QStringLiteral("dtmSS"));
    DataModuleCreate();
}

TdtmSS::~TdtmSS() {
    // An exception that left a destructor would end the program, so a failure to close the tables
    // is logged and the remaining steps still run.
    try {
        BeforeDestruction();
    } catch (const std::exception& error) {
        Log().Error(std::string("dtmSS: closing the glass tables failed: ") + error.what());
    }
    // The controller is a member and dies with this object, so it must not stay installed. When
    // another controller has been installed meanwhile, that one is left in place.
    if (&CurrentSkinController() == &SkinController)
        SetSkinController(nullptr);
    if (dtmSS == this)
        dtmSS = nullptr;
}

void TdtmSS::DataModuleCreate() {
    // Skins on: every look-and-feel made from now on copies this skin.
    SkinController.SkinName = "Office2013White";
    SkinController.NativeStyle = false;
    SkinController.UseSkins = true;
    SetSkinController(&SkinController);
    // With no application object, or one without widgets, the cast gives nullptr and the skin is
    // installed without being applied to an application.
    if (auto* application = qobject_cast<QApplication*>(QCoreApplication::instance()))
        SkinController.Apply(*application);

    // The tables are created before the steps that use them: the glass fill reads their logical
    // names. The message handler is connected after everything else, so a change message cannot
    // start a reload on a half-built module.
    CreateStyles();
    CreateImageLists();
    CreateTables();
    CreateLookupCombos();
    CreateGridViews();
    FillImageCombos();
    FillGlassTables();

    // The application-events handler: the change messages reach every receiver of the notifier,
    // this module being one of them.
    ConnectGuarded(&TAppNotifier::Instance(), &TAppNotifier::Changed, this,
                   [this](int AMessage, qint64 AWParam) { ApplicationEventsMessage(AMessage, AWParam); });
}

void TdtmSS::CreateStyles() {
    stlBold = Style({}, {}, true);
    stlSearchText = Style({}, clBlue);
    stlNormal = Style({}, {});
    stlBoldBlue = Style({}, clBlue, true);
    stlBlue = Style({}, clBlue);
    stlDisabled = Style(clSilver, {});
    // The number holds blue, green and red from the high byte to the low one. 8404992 is
    // hexadecimal 804000: blue 128, green 64, red 0.
    StyleCostPrice = Style({}, ColorFromTColor(8404992)); // RGB 0, 64, 128
    StyleProfitPlus = Style({}, clGreen);
    StyleProfitMinus = Style({}, clRed);

    styleNullFinishGrey = Style(clBtnFace, {});
    styleClear = Style(clWhite, {});
    styleError_HasPriceHasNoFinish = Style(clFuchsia, {});
    styleWhite_HasFinish_PriceNull = Style(clWhite, clBlack);
    styleBlue_HasFinish_PriceAssignedAsZero = Style(clSkyBlue, {});
    styleWhite_PriceNull = Style(clWhite, {});
    styleBlue_PriceAsZero = Style(clSkyBlue, {});
    styleRed_PriceAsZero = Style(clRed, {});

    StyleControllerBold = Style({}, clYellow);
    StyleControllerBold.FontColor = ColorFromTColor(16744448);            // RGB 0, 128, 255
    StyleControllerInfoText = Style({}, ColorFromTColor(13461815), true); // RGB 55, 105, 205
    StyleControllerInfoTextError = Style({}, clRed);
    StyleControllerInfoTextOk = Style({}, clGreen);
}

// Without a GUI application the three lists stay empty, so code that takes an icon by index has to
// check the size first.
void TdtmSS::CreateImageLists() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return; // pictures need the GUI
    // The order matters: FillImageCombos gives severities 1 to 3 the image indexes 0 to 2, one for
    // each icon here.
    ilAlerts16 = {DotIcon(Rgb(0, 112, 192)), DotIcon(Rgb(255, 160, 0)), DotIcon(clRed)};
    ilEventsBlock = {DotIcon(clGreen), DotIcon(clRed)};
    ilCustomerAccount = {DotIcon(Rgb(0, 128, 192)), DotIcon(Rgb(128, 0, 128))};
}

void TdtmSS::CreateTables() {
    // Opened empty; LoadCustomers and LoadPartSurcharges fill them.
    tblCustomersByName.LoadFromData(EmptyData("tblCustomersByName", CustomersByNameFields()));
    tblCustomersByNumber.LoadFromData(EmptyData("tblCustomersByNumber", CustomersByNumberFields()));
    tblPartSurcharges.LoadFromData(EmptyData("tblPartSurcharges", PartSurchargeFields()));
    tblGlassProcess.LoadFromData(EmptyData("tblGlassProcess", GlassListFields()));
    tblGlassHolesCutouts.LoadFromData(EmptyData("tblGlassHolesCutouts", GlassListFields()));
}

// The name, phone, mobile and e-mail combos share one source, and the number combo has its own
// because customers without a number are left out of that table. A reload of the tables reaches
// the combos through these sources.
void TdtmSS::CreateLookupCombos() {
    const auto setup = [](TLookupComboProperties& AProperties, TDataSource* ASource, const char* AListFields,
                          TDropDownListStyle AStyle) {
        AProperties.ListSource = ASource;
        // Id is the customer's id in both tables, so a customer picked by name, number or phone
        // yields the same key value.
        AProperties.KeyFieldNames = "Id";
        AProperties.ListFieldNames = AListFields;
        AProperties.ListFieldIndex = 0;
        AProperties.DropDownRows = 20;
        AProperties.DropDownAutoSize = true;
        AProperties.DropDownListStyle = AStyle;
    };
    setup(cbxCustomerName, &dsCustomersByName, "CompanyName;CompanyNumber", TDropDownListStyle::FixedList);
    // The captions follow the order of the list fields passed to setup, so the two must be changed
    // together.
    cbxCustomerName.ListColumnCaptions = {"Name", "#"};
    setup(cbxCustomerNumber, &dsCustomersByNumber, "CompanyNumber;CompanyName", TDropDownListStyle::Editable);
    cbxCustomerNumber.ListColumnCaptions = {"#", "Name"};
    setup(cbxCustomerPhone, &dsCustomersByName, "Phone", TDropDownListStyle::FixedList);
    cbxCustomerPhone.ListColumnCaptions = {"Phone"};
    setup(cbxCustomerMobile, &dsCustomersByName, "Mobile", TDropDownListStyle::FixedList);
    cbxCustomerMobile.ListColumnCaptions = {"Mobile"};
    setup(cbxCustomerEmail, &dsCustomersByName, "Email", TDropDownListStyle::FixedList);
    cbxCustomerEmail.ListColumnCaptions = {"Email"};
}

void TdtmSS::CreateGridViews() {
    tvPartSurcharges.Name = "tvPartSurcharges";
    tvPartSurcharges.DataSource = &dsPartSurcharges;
    tvPartSurcharges.Columns = {
        {"tvPartSurchargesId", "Id", "Id", false},
        {"tvPartSurchargesSelected", "Selected", "Selected", true},
        {"tvPartSurchargesDescription", "Description", "Description", true},
    };
    // Widths match the columns by position: Id and Description are automatic, and the Selected
    // column between them is 20 wide.
    tvPartSurcharges.ColumnWidths = {0, 20, 0};
    tvPartSurcharges.EditableFields = {"Selected"};
    tvPartSurcharges.CheckBoxFields = {"Selected"};

    // Bound to the store's parts table by HookupGridViewsToDataTable.
    tvParts.Name = "tvParts";
    tvParts.Columns = {
        {"tvPartsId", "Id", "Id", false},
        {"tvPartsItemCode", "ItemCode", "Item Code", true},
        {"tvPartsDescription", "Description", "Description", true},
        {"tvPartsPartType", "PartType", "PartType", false},
    };
    // The technical fields of a part: glass thickness limits, stock length, hinge weight and
    // width limits, angles, channel and transom flags, orientation and operability, each in
    // both systems.
    for (int field = cFirstPartTechnicalField; field <= cLastPartTechnicalField; ++field) {
        // Field 11, for example, becomes the field and caption Reserved11 and the column name
        // tvPartsReserved11.
        const std::string name = "Reserved" + IntText(field);
        tvParts.Columns.push_back({"tvParts" + name, name, name, false});
    }
    // This must follow the loop, so that the list has one entry for each column: the 4 named ones
    // plus 32 technical ones make 36.
    tvParts.ColumnWidths.assign(tvParts.Columns.size(), 0);
}

void TdtmSS::FillImageCombos() {
    Rebuild(cbxAlertSeverity, [&] {
        // The image index counts from 0 while severities count from 1, hence value - 1.
        for (int value = 1; value <= 3; ++value)
            cbxAlertSeverity.Add(value, AlertDefaultSeverityShortText(value), value - 1);
    });
    Rebuild(cbxCutoutInsetType,
            [&] { AddRange(cbxCutoutInsetType, 0, 4, [](int v) { return CutoutInsetTypeText(v); }); });
    Rebuild(cbxHeadSupportTypeSwing, [&] {
        // The sequence in braces is the order in which the items are added, so value 4 comes last
        // here although it is not the highest.
        AddItems(cbxHeadSupportTypeSwing, {1, 2, 3, 5, 6, 4}, [](int v) { return HeadSupportTypeText(v); });
    });
    Rebuild(cbxHeadSupportTypeSlider,
            [&] { AddItems(cbxHeadSupportTypeSlider, {7}, [](int v) { return HeadSupportTypeText(v); }); });
    Rebuild(cbxPartType, [&] { AddRange(cbxPartType, 0, 27, [](int v) { return PartTypeText(v); }); });
    Rebuild(cbxPartTypeNoSliders, [&] {
        // Of the 28 values, 0 to 18 and 27 remain, which makes 20 items. A part type added to the
        // enumeration needs both this upper bound and the one for cbxPartType checked.
        for (int value = 0; value <= 27; ++value)
            if (value < 19 || value > 26) // slider kit to door stopper
                cbxPartTypeNoSliders.Add(value, PartTypeText(value));
    });
    Rebuild(cbxPaperSize, [&] { AddRange(cbxPaperSize, 0, 1, [](int v) { return PageSizeText(v); }); });
    Rebuild(cbxDoorIndicator,
            [&] { AddRange(cbxDoorIndicator, 1, 2, [](int v) { return DoorIndicatorText(v); }); });
    Rebuild(cbxLinearUnits,
            [&] { AddRange(cbxLinearUnits, 1, 2, [](int v) { return MeasuringSystemText(v); }); });
    Rebuild(cbxLinearUnitsPlusUnits, [&] {
        AddRange(cbxLinearUnitsPlusUnits, 1, 2, [](int v) { return MeasuringSystemLongText(v); });
    });
    Rebuild(cbxGlassStampPosition,
            [&] { AddRange(cbxGlassStampPosition, 0, 5, [](int v) { return GlassStampPositionText(v); }); });
    Rebuild(cbxDistributeDoorHeightClearanceType, [&] {
        AddRange(cbxDistributeDoorHeightClearanceType, 1, 3,
                 [](int v) { return DoorHeightClearanceDistributionText(v); });
    });
    Rebuild(cbxPartOrientation,
            [&] { AddRange(cbxPartOrientation, 1, 3, [](int v) { return PartOrientationText(v); }); });
    Rebuild(cbxHandleType, [&] { AddRange(cbxHandleType, 1, 5, [](int v) { return HandleTypeText(v); }); });
    Rebuild(cbxTransomClampType,
            [&] { AddRange(cbxTransomClampType, 1, 3, [](int v) { return TransomClampTypeText(v); }); });
    // The items below are added to the design-time ones where there are any.
    AddRange(cbxTaxType, 0, 2, [](int v) { return TaxTypeText(v); });
    Rebuild(cbxCutoutType, [&] {
        AddItems(cbxCutoutType, {0, 1, 2, 3, 18, 13, 20, 10, 5, 4, 21, 6, 7, 8, 9, 19, 22, 23},
                 [](int v) { return CutoutTypeText(v); });
    });
    AddRange(cbxGlassCutoutType, 0, 6, [](int v) { return GlassHoleCutoutText(v); });
    AddRange(cbxGlassProcessType, 0, 8, [](int v) { return GlassProcessText(v); });
    AddRange(cbxImperialRoundType, 0, 2, [](int v) { return ImperialRoundingTypeText(v); });
    AddRange(cbxJunctionType, 1, 4, [](int v) { return JunctionIntersectionFrontBackText(v); });
    AddRange(cbxIntersectionType, 1, 4, [](int v) { return JunctionIntersectionText(v); });
    AddRange(cbxEmailStatus, 1, 4, [](int v) { return EmailDeliveryStateText(v); });
    AddRange(cbxEmailType, 1, 9, [](int v) { return EmailKindText(v); });
    AddRange(cbxReportType, 0, 3, [](int v) { return ReportTypeText(v); });

    // Icons only. The design-time items come first, so they win for their values.
    cbxCustomerType.ShowDescriptions = false;
    cbxCustomerType.Add(1, "Customer");
    cbxCustomerType.Add(2, "Sub-Account", 0);
    cbxCustomerType.Add(3, "LinkedCatalogue", 1);
    cbxCustomerType.Add(0, "DUMMY");
    // Values 1 to 3 are now present twice. A search from the front finds the entries added above,
    // so value 2 gives Sub-Account with image 0.
    AddRange(cbxCustomerType, 1, 3, [](int v) { return CustomerTypeText(v); });

    cbxEventsBlockIcon.ShowDescriptions = false;
    cbxEventsBlockIcon.Add(0, "UnBlock");
    cbxEventsBlockIcon.Add(1, "Block", 1);
}

// Numbering starts at 1, so value 0, which the matching image combos do offer, has no row here.
// Each row is marked both active and standard.
void TdtmSS::FillGlassTables() {
    const auto fill = [](TMemDataTable& ATable, int ALast, std::string (*ATextOf)(int)) {
        // The table's own logical name is kept across the reload, and "glass" is used only when it
        // has none.
        TDATableData data =
            EmptyData(ATable.LogicalName().empty() ? "glass" : ATable.LogicalName(), GlassListFields());
        for (int value = 1; value <= ALast; ++value)
            data.Rows.push_back({TDAValue::Integer(value), TDAValue::Text(ATextOf(value)),
                                 TDAValue::Boolean(true), TDAValue::Boolean(true)});
        ATable.LoadFromData(data);
    };
    fill(tblGlassHolesCutouts, 6, &GlassHoleCutoutText);
    fill(tblGlassProcess, 8, &GlassProcessText);
}

// The comparison is exact, including case. A combo added to the class is found by name only after
// it has been entered in this list too. The returned pointer refers to a member, so it is valid no
// longer than the module itself.
TImageComboProperties* TdtmSS::FindImageCombo(const std::string& AName) {
    const std::pair<const char*, TImageComboProperties*> combos[] = {
        {"cbxAlertSeverity", &cbxAlertSeverity},
        {"cbxCutoutInsetType", &cbxCutoutInsetType},
        {"cbxHeadSupportTypeSwing", &cbxHeadSupportTypeSwing},
        {"cbxHeadSupportTypeSlider", &cbxHeadSupportTypeSlider},
        {"cbxPartType", &cbxPartType},
        {"cbxPartTypeNoSliders", &cbxPartTypeNoSliders},
        {"cbxPaperSize", &cbxPaperSize},
        {"cbxDoorIndicator", &cbxDoorIndicator},
        {"cbxLinearUnits", &cbxLinearUnits},
        {"cbxLinearUnitsPlusUnits", &cbxLinearUnitsPlusUnits},
        {"cbxGlassStampPosition", &cbxGlassStampPosition},
        {"cbxDistributeDoorHeightClearanceType", &cbxDistributeDoorHeightClearanceType},
        {"cbxPartOrientation", &cbxPartOrientation},
        {"cbxHandleType", &cbxHandleType},
        {"cbxTransomClampType", &cbxTransomClampType},
        {"cbxTaxType", &cbxTaxType},
        {"cbxCutoutType", &cbxCutoutType},
        {"cbxGlassCutoutType", &cbxGlassCutoutType},
        {"cbxGlassProcessType", &cbxGlassProcessType},
        {"cbxImperialRoundType", &cbxImperialRoundType},
        {"cbxJunctionType", &cbxJunctionType},
        {"cbxIntersectionType", &cbxIntersectionType},
        {"cbxEmailStatus", &cbxEmailStatus},
        {"cbxEmailType", &cbxEmailType},
        {"cbxReportType", &cbxReportType},
        {"cbxCustomerType", &cbxCustomerType},
        {"cbxEventsBlockIcon", &cbxEventsBlockIcon},
        {"cbxJobStatus", &cbxJobStatus},
        {"cbxUsers", &cbxUsers},
    };
    for (const auto& [name, combo] : combos)
        if (AName == name)
            return combo;
    return nullptr;
}

// The parameter that comes with the message is ignored: a change to one customer or status reloads
// the whole list. Other message numbers fall through without effect.
void TdtmSS::ApplicationEventsMessage(int AMessage, qint64 /*AWParam*/) {
    // Not handled here alone: every other receiver of the notifier sees the message too.
    if (AMessage == cMsgCustomersChanged)
        LoadCustomers();
    else if (AMessage == cMsgJobStatusesChanged)
        LoadJobStatuses();
}

// This runs separately from the constructor because it needs the table store, which may not exist
// yet when the module is made.
void TdtmSS::HookupGridViewsToDataTable() {
    tvParts.DataSource = DAStorage().Parts().DataSource();
    tvParts.FilterBoxVisible = false;
}

void TdtmSS::LoadCustomers() {
    // The two guards are locals that last until the method returns, so they span the closing, the
    // empty load and the final load of both tables.
    TControlsDisabled byName(tblCustomersByName);
    TControlsDisabled byNumber(tblCustomersByNumber);
    tblCustomersByName.Close();
    tblCustomersByNumber.Close();
    TDATableData names = EmptyData("tblCustomersByName", CustomersByNameFields());
    TDATableData numbers = EmptyData("tblCustomersByNumber", CustomersByNumberFields());
    // Both tables are reopened empty before the customer list is fetched. If the fetch or a
    // customer's getter raises, they are left open without rows and not closed or showing old
    // customers.
    tblCustomersByName.LoadFromData(names);
    tblCustomersByNumber.LoadFromData(numbers);

    const std::shared_ptr<TCustomerList> customers = CustomerList();
    names.Rows.reserve(customers->size());
    for (const std::shared_ptr<ICustomer>& customer : *customers) {
        if (!customer)
            continue;
        const TDAValue id = TDAValue::Integer(customer->GetId().AsInteger());
        const std::string companyName = customer->GetCompanyName();
        const std::string companyNumber = customer->GetCompanyNumber();
        const std::string contactName = customer->GetContactName();
        names.Rows.push_back({id, TDAValue::Text(companyName), TDAValue::Text(companyNumber),
                              TDAValue::Text(contactName), TDAValue::Text(customer->GetPhone()),
                              TDAValue::Text(customer->GetMobile()), TDAValue::Text(customer->GetEmail())});
        // A number of blanks only counts as none, so that customer appears by name but not by
        // number. Trimming serves just this test; the row keeps the number as it was given.
        if (!Trim(companyNumber).empty())
            numbers.Rows.push_back({id, TDAValue::Text(companyName), TDAValue::Text(companyNumber),
                                    TDAValue::Text(contactName)});
    }
    // These sorts, not the customer list, set the final row order. Numbers are compared as text,
    // so "10" comes before "9".
    SortRows(names, {"CompanyName"}, false);
    SortRows(numbers, {"CompanyNumber"}, false);
    tblCustomersByName.LoadFromData(names);
    tblCustomersByNumber.LoadFromData(numbers);
}

void TdtmSS::LoadJobStatuses() {
    // The list is fetched before Rebuild clears the combo, so a fetch that raises leaves the
    // previous items in place.
    const std::shared_ptr<TJobStatusList> statuses = JobStatusList();
    Rebuild(cbxJobStatus, [&] {
        for (const std::shared_ptr<IJobStatus>& status : *statuses)
            if (status)
                cbxJobStatus.Add(status->GetId(), status->GetDescription());
    });
}

void TdtmSS::LoadUsers() {
    const std::shared_ptr<IDataCache> cache = SessionDataCache();
    // Without a session cache or a user list the combo is still rebuilt and ends up empty, so
    // users of an earlier session do not linger.
    const std::shared_ptr<TUserList> users = cache ? cache->GetUserList() : nullptr;
    Rebuild(cbxUsers, [&] {
        if (users)
            for (const std::shared_ptr<IUser>& user : *users)
                if (user)
                    cbxUsers.Add(user->GetId(), user->GetDisplayName());
    });
}

void TdtmSS::LoadPartSurcharges() {
    // The store is asked for first because the call raises when there is none; the surcharge table
    // is then still untouched.
    TDAStorage& storage = DAStorage();
    tblPartSurcharges.Close();
    // The empty load comes before the check for a user, so the early return below leaves an open
    // table without rows, not the previous account's surcharges.
    tblPartSurcharges.LoadFromData(EmptyData("tblPartSurcharges", PartSurchargeFields()));

    const std::shared_ptr<IDataCache> cache = SessionDataCache();
    const std::shared_ptr<IUser> user = cache ? cache->GetCurrentUser() : nullptr;
    if (!user)
        return; // nobody logged in: no account, no surcharges

    TDATableData surcharges = EmptyData("tblPartSurcharges", PartSurchargeFields());
    TMemDataTable& catalogues = storage.PartCatalogues();
    TMemDataTable& parts = storage.Parts();
    {
        // The inner block ends this guard before the result is loaded, so the filter and current
        // row of the catalogues are back in place by then.
        TWalkedTable walkedCatalogues(catalogues);
        catalogues.SetFiltered(false); // every catalogue of the account, whatever a page filtered
        const int catalogueId = catalogues.FieldIndex("Id");
        const int catalogueAccount = catalogues.FieldIndex("AccountId");
        for (catalogues.First(); !catalogues.Eof(); catalogues.Next()) {
            if (catalogues.FieldValue(catalogueAccount).AsInteger() != user->GetAccountId())
                continue;
            // A new guard for each matching catalogue puts the parts table's own filter and row
            // back before the next catalogue is looked at, and also when the walk raises.
            TWalkedTable walkedParts(parts);
            // For catalogue 12 the text begins "(PartCatalogueId = 12) AND (PartType = ", followed
            // by the number of ptSurcharge. It replaces whatever filter the parts table had until
            // the guard restores it.
            parts.SetFilter("(PartCatalogueId = " +
                            IntText(static_cast<int>(catalogues.FieldValue(catalogueId).AsInteger())) +
                            ") AND (PartType = " + IntText(static_cast<int>(TPartType::ptSurcharge)) + ")");
            parts.SetFiltered(true);
            const int partId = parts.FieldIndex("Id");
            const int partDescription = parts.FieldIndex("Description");
            // Rows are collected catalogue by catalogue in walking order and are not sorted
            // afterwards. Selected starts as false, so ticks made before a reload are lost.
            for (parts.First(); !parts.Eof(); parts.Next())
                surcharges.Rows.push_back({TDAValue::Integer(parts.FieldValue(partId).AsInteger()),
                                           TDAValue::Text(parts.FieldValue(partDescription).AsString()),
                                           TDAValue::Boolean(false)});
        }
    }
    tblPartSurcharges.LoadFromData(surcharges);
}

// The destructor calls this as well. The Active checks let an owner call it earlier without the
// second call closing a table that is already closed.
void TdtmSS::BeforeDestruction() {
    if (tblGlassHolesCutouts.Active())
        tblGlassHolesCutouts.Close();
    if (tblGlassProcess.Active())
        tblGlassProcess.Close();
}

} // namespace vardell
