// The business rules of the table store's tables.

#include "data_access/TableRules.h"

#include "data_access/DATypedRows.h"
#include "data_access/Storage.h"

#include "core/DateTime.h"
#include "core/Helpers.h"
#include "core/Raise.h"
#include "core/SystemUtils.h"
#include "core/Types.h"
#include "core/ZRValue.h"
#include "models/CacheIntf.h"
#include "models/ShowerDefaultsIntf.h"

#include <initializer_list>

namespace vardell {

namespace {

// The registered factory captures nothing and builds a new TRules around the table it is given, so
// two tables with the same rules id do not share a rules object or its fields.
template <class TRules>
void Register(const char* AId) {
    RegisterDataTableRules(AId, [](TMemDataTable& ATable) { return std::make_unique<TRules>(ATable); });
}

// The store's table class of a rules object's table.
template <class TTable>
TTable& TableOf(TDataTableRules& ARules) {
    // A rules object knows its table by the base type alone. The checked cast turns a rules id
    // attached to the wrong table class into a developer error here, before a member of the wrong
    // class is used.
    auto* table = dynamic_cast<TTable*>(&ARules.Table());
    if (table == nullptr)
        RaiseDeveloperError("The rules of '" + ARules.Table().LogicalName() +
                            "' are attached to another table");
    return *table;
}

// The messages shared by several tables.
constexpr const char* cStandardItem = "You cannot delete a standard database item.";
constexpr const char* cDefaultItem =
    "You cannot delete an item set as a default in settings. You must select a different default first.";
constexpr const char* cDefaultInactive = "You cannot set this item to inactive as it is set as a default in "
                                         "settings. You must select a different default first.";
constexpr const char* cNoDescription = "You must enter the Description.";
constexpr const char* cNoItemCode = "You must enter an Item Code";

// The messages of one post or delete, each on a line of its own, raised together.
class TRuleMessages {
public:
    // The '\r' ends a message rather than separating two, so failures A and B give "A\rB\r" and a
    // single failure also ends with '\r'.
    void Add(const char* AMessage) {
        FText += AMessage;
        FText += '\r';
    }
    // The condition is worked out by the caller before this runs, so a failed check does not keep
    // the later ones from being evaluated. A condition must therefore hold its own null tests and
    // not count on an earlier line having passed.
    void AddWhen(bool ACondition, const char* AMessage) {
        if (ACondition)
            Add(AMessage);
    }
    // EkwValidationException with the collected messages, when there are any.
    void RaiseAny() const {
        // Adding a message refuses nothing by itself. The handler has to end with this call, after
        // its last check, or the collected text is dropped with the object.
        if (!FText.empty())
            RaiseValidationError(FText);
    }

private:
    std::string FText;
};

// The account's glass settings, read afresh at every check; nullptr when no shower defaults
// are kept.
std::shared_ptr<IGlassDefaults> GlassDefaults() {
    // The result can be null in two ways, without shower defaults or with defaults that have no
    // glass part, so callers test the returned pointer.
    const std::shared_ptr<IShowerDefaults> defaults = StorageShowerDefaults();
    return defaults ? defaults->GetGlass() : nullptr;
}

// Whether AId is one of the ids that AIds reads from the glass settings.
bool IsGlassDefault(int AId, std::initializer_list<int (IGlassDefaults::*)() const> AIds) {
    // Without glass settings no id counts as a default, so the checks for deleting and
    // deactivating let the row through.
    const std::shared_ptr<IGlassDefaults> glass = GlassDefaults();
    if (!glass)
        return false;
    // The list holds pointers to getters, so a caller names the settings that may refer to its
    // kind of row. With getters returning 4, 7 and 9 and an AId of 7, the second one matches and
    // the third is not called.
    for (auto id : AIds)
        if (((*glass).*id)() == AId)
            return true;
    return false;
}

// An account must be in the cache when this is called, because the pointer is used directly. The
// id is narrowed to int and has to fit one.
int MyAccountId(IDataCache& ACache) {
    return static_cast<int>(ACache.GetMyAccount()->GetId().AsInteger());
}

// The store's current part catalogue row.
IDAPartCatalogue& CurrentPartCatalogue() {
    // This follows the cursor of the store's shared table, so the answer changes when that table
    // moves to another row. The insert rules below read it at the moment a row is added.
    return DAStorage().PartCatalogues().Current();
}

} // namespace

// --- Glass catalogue --------------------------------------------------------------------------------

void TBizAccountGlassCatalogueRules::AfterOpen() {
    // The catalogue is opened as a detail of this table's data source, which is why it waits until
    // this table itself is open.
    auto& table = TableOf<TDBAccountGlassCatalogue>(*this);
    table.Catalogue().OpenMasterSource(table.DataSource());
}

// Opening a catalogue opens its five detail tables as well, all hung on the one data source, so
// they follow the same current catalogue row. A new detail table of the catalogue has to be opened
// here too.
void TBizGlassCatalogueRules::AfterOpen() {
    auto& table = TableOf<TDBGlassCatalogue>(*this);
    table.Types().OpenMasterSource(table.DataSource());
    table.TypesCategorys().OpenMasterSource(table.DataSource());
    table.Products().OpenMasterSource(table.DataSource());
    table.EdgeFinishTypes().OpenMasterSource(table.DataSource());
    table.Treatments().OpenMasterSource(table.DataSource());
}

// Builds the two display texts of a thickness from its stored imperial and metric values. They are
// calculated fields, so nothing should be entered in them by hand.
void TBizGlassThicknessRules::OnCalcFields() {
    TGlassThicknessDataTableRules::OnCalcFields();
    const TZRValue value(TUnitType::utLinear, GetValueImperialValue(), GetValueMetricValue());
    // ImperialToStr and MetricToStr each return a formatter, which the second pair of brackets
    // then calls with the value.
    std::string imperial = value.ImperialToStr()(value.ValueImperial());
    std::string metric = value.MetricToStr()(value.ValueMetric());
    // The unit is added to a text that has content, so "10" becomes "10mm" while an empty text
    // stays empty instead of showing a bare unit.
    if (!imperial.empty())
        imperial += '"';
    if (!metric.empty())
        metric += "mm";
    SetImperialTextValue(imperial);
    SetMetricTextValue(metric);
}

// The base handler runs first, so the values set here have the last word. A StandardId of -1 makes
// the row the account's own, since the checks in this class take an id above 0 as standard.
void TBizGlassTypeRules::AfterInsert() {
    TGlassTypeDataTableRules::AfterInsert();
    SetStandardIdValue(-1);
    SetIsActiveValue(true);
}

void TBizGlassTypeRules::OnCalcFields() {
    TGlassTypeDataTableRules::OnCalcFields();
    // A StandardId of 12 gives true; 0 and the -1 of a new row give false. The delete check tests
    // StandardId itself, so it does not depend on this field having been calculated.
    SetIsStandardValue(GetStandardIdValue() > 0);
}

// Both reasons are collected before anything is raised, so a standard type that is also the header
// default is refused with two messages at once.
void TBizGlassTypeRules::DoBeforeDelete() {
    TGlassTypeDataTableRules::DoBeforeDelete();
    TRuleMessages messages;
    messages.AddWhen(GetStandardIdValue() > 0, cStandardItem);
    messages.AddWhen(IsGlassDefault(GetIdValue(), {&IGlassDefaults::GetGlassHeaderGlassTypeId}),
                     cDefaultItem);
    messages.RaiseAny();
}

void TBizGlassTypeRules::DoBeforePost() {
    TGlassTypeDataTableRules::DoBeforePost();
    TRuleMessages messages;
    // The active flag is tested first, so the settings are not read when an active type is posted.
    messages.AddWhen(!GetIsActiveValue() &&
                         IsGlassDefault(GetIdValue(), {&IGlassDefaults::GetGlassHeaderGlassTypeId}),
                     cDefaultInactive);
    messages.RaiseAny();
}

// The new row cannot be posted as it stands: its zero weights fail the check in DoBeforePost until
// both have been entered. The -1 in the type and thickness ids marks them as not chosen yet.
void TBizGlassProductRules::AfterInsert() {
    TGlassProductDataTableRules::AfterInsert();
    SetStandardIdValue(-1);
    SetIsActiveValue(true);
    SetGlassTypeIdValue(-1);
    SetGlassThicknessIdValue(-1);
    SetWeightImperialValue(0);
    SetWeightMetricValue(0);
}

void TBizGlassProductRules::OnCalcFields() {
    TGlassProductDataTableRules::OnCalcFields();
    SetIsStandardValue(GetStandardIdValue() > 0);
}

void TBizGlassProductRules::DoBeforeDelete() {
    TGlassProductDataTableRules::DoBeforeDelete();
    TRuleMessages messages;
    messages.AddWhen(GetStandardIdValue() > 0, cStandardItem);
    // Products are compared with the ProductId setting, types with the header glass type; the two
    // ids come from different tables and must not be mixed.
    messages.AddWhen(IsGlassDefault(GetIdValue(), {&IGlassDefaults::GetProductId}), cDefaultItem);
    messages.RaiseAny();
}

void TBizGlassProductRules::DoBeforePost() {
    TGlassProductDataTableRules::DoBeforePost();
    TRuleMessages messages;
    messages.AddWhen(!GetIsActiveValue() && IsGlassDefault(GetIdValue(), {&IGlassDefaults::GetProductId}),
                     cDefaultInactive);
    const std::string itemCode = GetItemCodeValue();
    // The code is stored without outer blanks: " AB1 " is written back as "AB1". A code of blanks
    // alone becomes empty and is refused below. The field is written only when trimming changed
    // it, so an already trimmed code is left untouched.
    const std::string trimmed(Trim(itemCode));
    if (trimmed != itemCode)
        SetItemCodeValue(trimmed);
    messages.AddWhen(trimmed.empty(), cNoItemCode);
    // Both weights are required, as neither is worked out from the other here: 2.5 in one and 0 in
    // the other is refused.
    messages.AddWhen(GetWeightImperialValue() <= 0 || GetWeightMetricValue() <= 0,
                     "You must enter a greater than zero weight value.");
    messages.RaiseAny();
}

// Besides the common defaults of a glass row, a new finish starts as not mitred, so the flag has a
// definite value from the start.
void TBizGlassEdgeFinishTypeRules::AfterInsert() {
    TGlassEdgeFinishTypeDataTableRules::AfterInsert();
    SetStandardIdValue(-1);
    SetIsActiveValue(true);
    SetIsMitredValue(false);
}

void TBizGlassEdgeFinishTypeRules::OnCalcFields() {
    TGlassEdgeFinishTypeDataTableRules::OnCalcFields();
    SetIsStandardValue(GetStandardIdValue() > 0);
}

namespace {

// An edge finish can be the default in three settings: the general one, the channel one and the
// mitre one. Deleting and deactivating both ask here, so the two checks cannot come to differ; a
// further edge finish setting belongs in this list.
bool IsDefaultEdgeFinish(int AId) {
    return IsGlassDefault(AId,
                          {&IGlassDefaults::GetDefaultEdgeFinishId, &IGlassDefaults::GetEdgeFinishIdChannel,
                           &IGlassDefaults::GetEdgeFinishIdMitres});
}

} // namespace

void TBizGlassEdgeFinishTypeRules::DoBeforeDelete() {
    TGlassEdgeFinishTypeDataTableRules::DoBeforeDelete();
    TRuleMessages messages;
    messages.AddWhen(GetStandardIdValue() > 0, cStandardItem);
    messages.AddWhen(IsDefaultEdgeFinish(GetIdValue()), cDefaultItem);
    messages.RaiseAny();
}

void TBizGlassEdgeFinishTypeRules::DoBeforePost() {
    TGlassEdgeFinishTypeDataTableRules::DoBeforePost();
    TRuleMessages messages;
    // An inactive finish may be posted as long as none of the three settings refers to it.
    messages.AddWhen(!GetIsActiveValue() && IsDefaultEdgeFinish(GetIdValue()), cDefaultInactive);
    messages.RaiseAny();
}

void TBizGlassTreatmentRules::AfterInsert() {
    TGlassTreatmentDataTableRules::AfterInsert();
    SetStandardIdValue(-1);
    SetIsActiveValue(true);
}

void TBizGlassTreatmentRules::OnCalcFields() {
    TGlassTreatmentDataTableRules::OnCalcFields();
    SetIsStandardValue(GetStandardIdValue() > 0);
}

// Being a standard item is the one reason to refuse here; no glass setting is compared with a
// treatment.
void TBizGlassTreatmentRules::DoBeforeDelete() {
    TGlassTreatmentDataTableRules::DoBeforeDelete();
    TRuleMessages messages;
    messages.AddWhen(GetStandardIdValue() > 0, cStandardItem);
    messages.RaiseAny();
}

// --- Part catalogue -----------------------------------------------------------------------------------

void TBizPartCatalogueRules::DoBeforePost() {
    TPartCatalogueDataTableRules::DoBeforePost();
    TRuleMessages messages;
    messages.AddWhen(GetDescriptionValue().empty(), cNoDescription);
    // One measure system is enough and both are allowed; the row is refused when neither flag is
    // set.
    messages.AddWhen(!GetIsMetricValue() && !GetIsImperialValue(), "You must choose a measure system");
    messages.RaiseAny();
}

// A new part goes into the catalogue that is current at the time of the insert, so the catalogue
// table has to stand on the right row first. The type 0 is a placeholder that DoBeforePost
// refuses, which makes the user choose one.
void TBizPartMasterRules::AfterInsert() {
    TPartMasterDataTableRules::AfterInsert();
    SetPartCatalogueIdValue(CurrentPartCatalogue().GetIdValue());
    SetIsActiveValue(true);
    SetPartTypeValue(0); // undefined
}

void TBizPartMasterRules::DoBeforePost() {
    TPartMasterDataTableRules::DoBeforePost();
    TRuleMessages messages;
    const std::string itemCode = GetItemCodeValue();
    const std::string trimmed(Trim(itemCode));
    if (trimmed != itemCode)
        SetItemCodeValue(trimmed);
    messages.AddWhen(trimmed.empty(), cNoItemCode);
    messages.AddWhen(GetDescriptionValue().empty(), cNoDescription);
    // Null and 0 both mean that no type was chosen. The null test comes first, so the value is
    // read only when there is one.
    messages.AddWhen(GetPartTypeIsNull() || GetPartTypeValue() == 0, "You must select a Part Type");
    messages.RaiseAny();
}

// Carries the account's own properties and notes of a part over to the separate table of account
// overrides, before the part itself is posted. With both fields null an existing override is
// deleted and a missing one is left missing; otherwise the override is edited or added.
void TBizPartMasterRules::BeforePost() {
    TPartMasterDataTableRules::BeforePost();
    TDBAccountPartMaster& overrides = DAStorage().PartOverrides();
    // Locate also moves the overrides table to the row it finds, and the Delete or Edit below acts
    // on that row. Nothing may move the table in between.
    const bool found = overrides.Locate("PartMasterId", TDAValue::Integer(GetIdValue()));
    if (GetAccountPropertiesIsNull() && GetAccountNotesIsNull()) {
        if (found) {
            overrides.Delete();
            overrides.PostApplyUpdates(false, true, false, false);
        }
        return;
    }
    // The part and account ids of an added override are not set here. The insert rules for account
    // parts fill them from the store's current part and the account.
    if (found)
        overrides.Edit();
    else
        overrides.Append();
    // The row is taken after Edit or Append, so the values go into the record that is being
    // changed.
    IDAAccountPartMaster& row = overrides.Current();
    if (!GetAccountPropertiesIsNull())
        row.SetPropertiesValue(GetAccountPropertiesValue());
    if (!GetAccountNotesIsNull())
        row.SetNotesValue(GetAccountNotesValue());
    overrides.PostApplyUpdates(true, true, false, false);
}

// Links the override to the part on which the store's parts table stands, so that table must be on
// the part being posted when the override is appended.
void TBizAccountPartMasterRules::AfterInsert() {
    TAccountPartMasterDataTableRules::AfterInsert();
    SetPartMasterIdValue(DAStorage().Parts().Current().GetIdValue());
    SetAccountIdValue(MyAccountId(*FDataCache));
}

// Both types start at 0, but they are treated differently on posting: a cutout type of 0 is
// refused, while an inset type of 0 is accepted.
void TBizPartCatalogueCutoutRules::AfterInsert() {
    TPartCatalogueCutoutDataTableRules::AfterInsert();
    SetPartCatalogueIdValue(CurrentPartCatalogue().GetIdValue());
    SetCutoutTypeValue(0); // no cutout
    SetInsetTypeValue(0);  // no inset
}

void TBizPartCatalogueCutoutRules::DoBeforePost() {
    TPartCatalogueCutoutDataTableRules::DoBeforePost();
    TRuleMessages messages;
    messages.AddWhen(GetDescriptionValue().empty(), cNoDescription);
    messages.AddWhen(GetCutoutTypeIsNull() || GetCutoutTypeValue() == 0, "You must select a Cutout Type");
    messages.RaiseAny();
}

// The finish joins the catalogue current at the insert; moving the catalogue table afterwards does
// not change it.
void TBizPartCatalolgueFinishRules::AfterInsert() {
    TPartCatalogueFinishDataTableRules::AfterInsert();
    SetPartCatalogueIdValue(CurrentPartCatalogue().GetIdValue());
}

void TBizPartCatalolgueFinishRules::DoBeforePost() {
    TPartCatalogueFinishDataTableRules::DoBeforePost();
    TRuleMessages messages;
    messages.AddWhen(GetDescriptionValue().empty(), cNoDescription);
    // The code is checked apart from the description, so a finish left blank is refused with both
    // messages.
    messages.AddWhen(GetFinishCodeValue().empty(), "You must enter a FinishCode");
    messages.RaiseAny();
}

void TBizPartSeriesRules::DoBeforePost() {
    TPartSeriesDataTableRules::DoBeforePost();
    TRuleMessages messages;
    const std::string description = GetDescriptionValue();
    messages.AddWhen(description.empty(), cNoDescription);
    // The two description checks exclude each other: an empty text gives the first message and a
    // single blank the second, so the user sees one of them.
    messages.AddWhen(description == " ",
                     "You must enter the Description. Description can not be a blank space.");
    messages.RaiseAny();
}

// Keeps a copy of the catalogue's description in the series row, taken from the store's current
// catalogue. A series without a catalogue id keeps the text it has.
void TBizPartSeriesRules::BeforePost() {
    TPartSeriesDataTableRules::BeforePost();
    if (!GetPartCatalogueIdIsNull())
        SetPartCatalogueDescriptionValue(CurrentPartCatalogue().GetDescriptionValue());
}

// --- Price lists ------------------------------------------------------------------------------------

void TBizPriceListRetailRules::BeforeOpen() {
    TPriceListDataTableRules::BeforeOpen();
    // Parameters have to be in place before the table opens, because they decide which rows are
    // asked for.
    Table().Params().ParamByName("PriceListTypeId").Value = TDAValue::Integer(1);
}

void TBizPriceListCostRules::BeforeOpen() {
    TPriceListDataTableRules::BeforeOpen();
    Table().Params().ParamByName("PriceListTypeId").Value = TDAValue::Integer(2);
}

void TBizPriceListSellRules::BeforeOpen() {
    TPriceListDataTableRules::BeforeOpen();
    TDAParams& params = Table().Params();
    params.ParamByName("PriceListTypeId").Value = TDAValue::Integer(3);
    // The catalogue type comes from a field, so the same sell rules serve both glass and part
    // price lists.
    params.ParamByName("CatalogueTypeId").Value = TDAValue::Integer(FCatalogueTypeId);
}

// The list type 3 and the catalogue type repeat the parameters of BeforeOpen, so a new list
// belongs to the same selection that this table opens with. Change them together.
void TBizPriceListSellRules::AfterInsert() {
    TPriceListDataTableRules::AfterInsert();
    SetAccountIdValue(MyAccountId(*FDataCache));
    SetPriceListTypeIdValue(3);
    SetPriceListKindIdValue(4);
    SetCatalogueTypeIdValue(FCatalogueTypeId);
    SetPriceValueValue(0);
}

void TBizPriceListSellRules::DoBeforePost() {
    TPriceListDataTableRules::DoBeforePost();
    TRuleMessages messages;
    messages.AddWhen(GetListNameValue().empty(), "You must enter the List Name.");
    messages.RaiseAny();
}

void TBizCustomerPriceListsRules::BeforeOpen() {
    TContactPriceListDataTableRules::BeforeOpen();
    // Narrows the assignments to one catalogue kind, the same kind that the duplicate check in
    // DoBeforePost passes to the server.
    Table().Params().ParamByName("CatalogueTypeId").Value = TDAValue::Integer(FCatalogueTypeId);
}

// Allows a customer one price list per catalogue kind. The row's own id goes along with the
// question, so saving assignment 12 again does not collide with itself. The server is asked only
// when a customer is set, and a row without customer and list gets the two messages below instead.
void TBizCustomerPriceListsRules::DoBeforePost() {
    TContactPriceListDataTableRules::DoBeforePost();
    TRuleMessages messages;
    // A customer's other assignments of this catalogue kind, on the server; an assignment
    // without a customer has none to collide with.
    messages.AddWhen(
        !GetContactIdIsNull() &&
            DAStorage().CustomerSellPriceList().CustomerExists(MyAccountId(*FDataCache), FCatalogueTypeId,
                                                               GetContactIdValue(), GetIdValue()),
        "This Customer has already been assigned to a Price List.\r\rYou can not have a Customer "
        "assigned to more than one Price List.");
    messages.AddWhen(GetPriceListIdIsNull(), "You must select a Pricelist.");
    messages.AddWhen(GetContactIdIsNull(), "You must select a Contact.");
    messages.RaiseAny();
}

// --- E-mail -------------------------------------------------------------------------------------------

void TBizEmailRules::BeforeOpen() {
    TEmailDataTableRules::BeforeOpen();
    // The offset is read at each opening, so a change of the local time zone or of daylight saving
    // is taken up when the table is next opened.
    Table().Params().ParamByName("DateUtcBias").Value = TDAValue::Integer(LocalTimeZoneBias());
}

void TBizEmailRules::AfterOpen() {
    auto& table = TableOf<TDBEmail>(*this);
    // Attachments are a detail of the current e-mail, so they are opened once the e-mails are.
    table.Attachment().OpenMasterSource(table.DataSource());
}

// Needs a logged-in user and an account in the cache, as both are used directly. The user id is
// stored as text, the account id as an int.
void TBizEmailRules::AfterInsert() {
    TEmailDataTableRules::AfterInsert();
    SetUserIdValue(FDataCache->GetCurrentUser()->GetId().AsString());
    const std::shared_ptr<IMyAccount> account = FDataCache->GetMyAccount();
    SetAccountIdValue(static_cast<int>(account->GetId().AsInteger()));
    SetStatusIdValue(1);
    SetCreatedDateValue(Now());
    // The account's contact address is a suggestion that can be overwritten. When it is empty,
    // DoBeforePost refuses the e-mail until a sender is entered.
    SetFromAddressValue(account->GetContactEmail());
    SetSendNowValue(true);
}

// Sender and recipient must be filled in, but their form is not checked. The copy, blind copy and
// reply addresses may stay empty.
void TBizEmailRules::DoBeforePost() {
    TEmailDataTableRules::DoBeforePost();
    TRuleMessages messages;
    messages.AddWhen(GetFromAddressValue().empty(), "You must enter the From Email Address.");
    messages.AddWhen(GetToAddressValue().empty(), "You must enter the To Email Address.");
    messages.RaiseAny();
}

void TBizEmailRules::BeforePost() {
    TEmailDataTableRules::BeforePost();
    // Written back only when a bracket changed, so that an address left out stays null.
    auto replace = [](auto AGet, auto ASet) {
        // Getter and setter are passed in as callables, so the five address fields share the one
        // comparison between old and new text.
        const std::string text = AGet();
        const std::string replaced = ReplaceRoundBrackets(text);
        if (replaced != text)
            ASet(replaced);
    };
    replace([this] { return GetFromAddressValue(); },
            [this](const std::string& A) { SetFromAddressValue(A); });
    replace([this] { return GetToAddressValue(); }, [this](const std::string& A) { SetToAddressValue(A); });
    replace([this] { return GetCCAddressValue(); }, [this](const std::string& A) { SetCCAddressValue(A); });
    replace([this] { return GetBCCValue(); }, [this](const std::string& A) { SetBCCValue(A); });
    replace([this] { return GetReplyToAddressValue(); },
            [this](const std::string& A) { SetReplyToAddressValue(A); });
    // The row records the offset of the machine that posts it, refreshed at every post.
    SetDateUtcBiasValue(LocalTimeZoneBias());
}

// In mail headers an address after a display name stands in angle brackets, while round ones
// enclose a comment. "Sales (x)" therefore becomes "Sales <x>". Each bracket is replaced on its
// own, without looking for its partner, so the length stays the same.
std::string TBizEmailRules::ReplaceRoundBrackets(const std::string& AText) {
    std::string result = AText;
    for (char& c : result) {
        if (c == '(')
            c = '<';
        else if (c == ')')
            c = '>';
    }
    return result;
}

// --- Reports and quotes ---------------------------------------------------------------------------------

void TBizCustomReportRules::AfterInsert() {
    TCustomReportDataTableRules::AfterInsert();
    SetAccountIdValue(MyAccountId(*FDataCache));
    // Reports added here are the account's own, and visible from the start.
    SetIsStandardValue(false);
    SetIsVisibleValue(true);
}

void TBizCustomReportRules::DoBeforePost() {
    TCustomReportDataTableRules::DoBeforePost();
    TRuleMessages messages;
    messages.AddWhen(GetDescriptionValue().empty(), cNoDescription);
    // A missing or negative type is refused; 0 passes here, unlike the 0 of a part type.
    messages.AddWhen(GetReportTypeIdIsNull() || GetReportTypeIdValue() < 0,
                     "You must select the Report Type.");
    messages.RaiseAny();
}

void TBizQuoteNotesRules::AfterInsert() {
    TQuoteNotesDataTableRules::AfterInsert();
    // Notes belong to the account, so the id is filled in on insert and not asked of the user.
    SetAccountIdValue(MyAccountId(*FDataCache));
}

void TBizQuoteNotesRules::DoBeforePost() {
    TQuoteNotesDataTableRules::DoBeforePost();
    TRuleMessages messages;
    messages.AddWhen(GetDescriptionValue().empty(), cNoDescription);
    messages.RaiseAny();
}

// --- Images -------------------------------------------------------------------------------------------

void TBizImageRules::BeforeOpen() {
    TDAParams& params = Table().Params();
    params.ParamByName("MasterDataType").Value = TDAValue::Integer(static_cast<int>(TDBTable::dtPartMaster));
    params.ParamByName("ImageType").Value = TDAValue::Integer(FImageType);
    // SetLastDateModified adds this parameter to the newest change in UTC and the server takes it
    // off again. With an offset of 60, a change at 10:00 UTC is sent as 11:00 and compared as
    // 10:00, so both sides must use the same value.
    params.ParamByName("DateModifiedUtcBias").Value = TDAValue::Integer(LocalTimeZoneBias());
}

// Gives a new image the same data type and image type that BeforeOpen asks for, so it belongs to
// the table it was added to and is fetched with it next time.
void TBizImageRules::AfterInsert() {
    SetMasterDataTypeValue(static_cast<int>(TDBTable::dtPartMaster));
    SetImageTypeValue(FImageType);
}

void TBizImageRules::BeforePost() {
    TImageDataTableRules::BeforePost();
    // The image is tied to the part that is current when it is posted, not when it was inserted.
    // The parts table must still stand on the owning part at that point.
    SetMasterDataIdValue(DAStorage().Parts().Current().GetIdValue());
    // Offset and date are written as a pair, because NewestChangeUtc subtracts one from the other:
    // 15:30 with an offset of 120 counts as 13:30 UTC. A new date beside an old offset would shift
    // the point from which the cached images are topped up.
    SetDateModifiedUtcBiasValue(LocalTimeZoneBias());
    SetDateModifiedValue(Now());
}

// Pairs the rules ids with their classes. The compiler cannot tell whether an id and a class
// belong together; a wrong pair shows at run time, in those rules that ask TableOf for their
// table. A new rules class takes effect through a line here.
void RegisterStorageDataTableRules() {
    Register<TBizAccountGlassCatalogueRules>(RID_BizAccountGlassCatalogue);
    Register<TBizAccountPartMasterRules>(RID_BizAccountPartMaster);
    Register<TBizCustomReportRules>(RID_BizCustomReport);
    Register<TBizEmailRules>(RID_BizEmail);
    Register<TBizGlassCatalogueRules>(RID_BizGlassCatalogue);
    Register<TBizGlassEdgeFinishTypeRules>(RID_BizGlassEdgeFinishType);
    Register<TBizGlassProductRules>(RID_BizGlassProduct);
    Register<TBizGlassThicknessRules>(RID_BizGlassThickness);
    Register<TBizGlassTreatmentRules>(RID_BizGlassTreatment);
    Register<TBizGlassTypeRules>(RID_BizGlassType);
    // The three image tables have a rules class each, since the image type they ask for and write
    // into new rows differs.
    Register<TBizImagePictureRules>(RID_BizImagePicture);
    Register<TBizImageDrawingRules>(RID_BizImageDrawing);
    Register<TBizImageTechnicalRules>(RID_BizImageTechnical);
    Register<TBizPartCatalogueRules>(RID_BizPartCatalogue);
    Register<TBizPartCatalogueCutoutRules>(RID_BizPartCatalogueCutout);
    Register<TBizPartCatalolgueFinishRules>(RID_BizPartCatalolgueFinish);
    Register<TBizPartMasterRules>(RID_BizPartMaster);
    Register<TBizPartSeriesRules>(RID_BizPartSeries);
    Register<TBizPriceListRetailRules>(RID_BizPriceListRetail);
    Register<TBizPriceListCostRules>(RID_BizPriceListCost);
    Register<TBizPartCataloguePriceListSellRules>(RID_BizPartCataloguePriceListSell);
    Register<TBizGlassCataloguePriceListSellRules>(RID_BizGlassCataloguePriceListSell);
    Register<TBizPartCatalogueCustomerPriceListsRules>(RID_BizPartCatalogueCustomerPriceLists);
    Register<TBizGlassCatalogueCustomerPriceListsRules>(RID_BizGlassCatalogueCustomerPriceLists);
    Register<TBizQuoteNotesRules>(RID_BizQuoteNotes);
}

} // namespace vardell
