/*
 * Checks the typed row interfaces laid over in-memory tables. A table gets its rules object
 * through a registered identifier, and that object is cast to the interface of its shape; reads
 * and writes through the interface then act on the table's current row. Registration therefore has
 * to come before a table is given its identifier, which the fixture's set-up takes care of. The
 * tests cover field positions, nulls, edit state and blob streams that write themselves back to
 * their field. The stream class is also tested without a table.
 */
#include "data_access/DATypedRows.h"

#include "BackendFixture.h"

#include "data_access/DataAccessErrors.h"
#include "data_access/unitDBAccountGlassCatalogueClient_Intf.h"
#include "data_access/unitDBAccountPartMasterClient_Intf.h"
#include "data_access/unitDBContactPriceListClient_Intf.h"
#include "data_access/unitDBCustomReportClient_Intf.h"
#include "data_access/unitDBEmailAttachmentClient_Intf.h"
#include "data_access/unitDBEmailClient_Intf.h"
#include "data_access/unitDBGlassCatalogueClient_Intf.h"
#include "data_access/unitDBGlassEdgeFinishTypeClient_Intf.h"
#include "data_access/unitDBGlassProductClient_Intf.h"
#include "data_access/unitDBGlassThicknessClient_Intf.h"
#include "data_access/unitDBGlassTreatmentClient_Intf.h"
#include "data_access/unitDBGlassTypeCategoryLookupClient_Intf.h"
#include "data_access/unitDBGlassTypeClient_Intf.h"
#include "data_access/unitDBImageClient_Intf.h"
#include "data_access/unitDBPartCatalogueClient_Intf.h"
#include "data_access/unitDBPartCatalogueCutoutClient_Intf.h"
#include "data_access/unitDBPartCatalogueFinishClient_Intf.h"
#include "data_access/unitDBPartMasterClient_Intf.h"
#include "data_access/unitDBPartSeriesClient_Intf.h"
#include "data_access/unitDBPriceListClient_Intf.h"
#include "data_access/unitDBPriceListPriceClient_Intf.h"
#include "data_access/unitDBQuoteNotesClient_Intf.h"
#include "data_access/unitDBQuoteSurchargeClient_Intf.h"
#include "data_access/unitDBQuoteSurchargeMasterAccountClient_Intf.h"

#include "server/ServerTables.h"

#include <gtest/gtest.h>

#include <set>

namespace vardell {
namespace {

class TypedRowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        FixtureDataCache(); // the rules take the session data cache from the service locator
        RegisterGeneratedDataTableRules();
    }

    // A table of AShape's schema holding ARow, on that row, with the shape's rules.
    std::unique_ptr<TMemDataTable> TableOf(const char* AShape, const char* ARulesId, TDARow ARow) {
        auto table = std::make_unique<TMemDataTable>(nullptr);
        table->SetBusinessRulesID(ARulesId);
        table->LoadFromData(TDATableData{AShape, FindDAShape(AShape)->Schema(), {std::move(ARow)}});
        return table;
    }
};

// Gives the table's rules object as the row interface I. The object belongs to the table, so the
// reference is valid only as long as the table is. Missing rules and rules of another shape both
// end in the exception, which fails the test with a clear message instead of a null access.
template <class I>
I& Row(TMemDataTable& ATable) {
    I* row = dynamic_cast<I*>(ATable.BusinessRules());
    if (!row)
        throw std::logic_error("the rules do not implement the row");
    return *row;
}

// What the macro below finds out about one shape. The facts are copied out because the table they
// come from is gone when the entry is built.
struct TShapeRules {
    const char* Shape;
    const char* RulesId;
    bool Implements;    // the rules object implements the shape's row
    bool DerivesFromDA; // its parent is TDATableRules
};

// Expands to a lambda called on the spot, followed by a comma, so that the shape list turns into
// the elements of an initializer list. For Email it uses RID_Email and IDAEmail and yields an
// entry with the text "Email".
#define TYPED_ROWS_TEST_SHAPE(AShape)                                                                        \
    [] {                                                                                                     \
        TMemDataTable table(nullptr);                                                                        \
        table.SetBusinessRulesID(RID_##AShape);                                                              \
        return TShapeRules{#AShape, RID_##AShape,                                                            \
                           dynamic_cast<IDA##AShape*>(table.BusinessRules()) != nullptr,                     \
                           dynamic_cast<TDATableRules*>(table.BusinessRules()) != nullptr};                  \
    }(),

TEST_F(TypedRowsTest, EveryShapeHasItsRulesRegisteredUnderAUniqueIdentifier) {
    const std::vector<TShapeRules> shapes = {VARDELL_ALL_SHAPES(TYPED_ROWS_TEST_SHAPE)};
    ASSERT_EQ(shapes.size(), AllDAShapes().size());
    // The shapes whose rules do not derive from TDATableRules. The comparison below works in both
    // directions: a listed shape that derives from it fails, and so does an unlisted one that does
    // not.
    const std::set<std::string> plain = {"AccountGlassCatalogue",      "GlassCatalogue", "GlassThickness",
                                         "GlassTypeCategoryLookup",    "PriceListPrice", "QuoteSurcharge",
                                         "QuoteSurchargeMasterAccount"};
    std::set<std::string> ids;
    for (const TShapeRules& shape : shapes) {
        EXPECT_TRUE(IsDataTableRulesRegistered(shape.RulesId)) << shape.Shape;
        EXPECT_TRUE(shape.Implements) << shape.Shape;
        EXPECT_EQ(shape.DerivesFromDA, !plain.contains(shape.Shape)) << shape.Shape;
        // 32 digits, 4 hyphens and 2 braces make 38 characters.
        EXPECT_EQ(std::string(shape.RulesId).size(), 38u) << shape.Shape; // {8-4-4-4-12}
        ids.insert(shape.RulesId);
    }
    // The set drops duplicates, so two shapes sharing an identifier would make it smaller than the
    // list.
    EXPECT_EQ(ids.size(), shapes.size());
}

#undef TYPED_ROWS_TEST_SHAPE

// The typed getters find a field by its place in the row, so a column inserted or left out in the
// schema shifts what follows it. Values near the start, in the middle and at the very end would
// show such a shift.
TEST_F(TypedRowsTest, FieldsAreReachedByPosition) {
    // The last of the part's 44 fields, after 32 the client never touches.
    TDARow part = MakeShapeRow("PartMaster", {{"Id", TDAValue::Integer(3)},
                                              {"ItemCode", TDAValue::Text("HNG-1")},
                                              {"IsActive", TDAValue::Boolean(true)},
                                              {"Reserved12", TDAValue::Float(1.5)},
                                              {"FinishIds", TDAValue::Text("1,4")}});
    auto parts = TableOf("PartMaster", RID_PartMaster, part);
    IDAPartMaster& p = Row<IDAPartMaster>(*parts);
    EXPECT_EQ(p.GetIdValue(), 3);
    EXPECT_EQ(p.GetItemCodeValue(), "HNG-1");
    EXPECT_TRUE(p.GetIsActiveValue());
    EXPECT_EQ(p.GetReserved12Value(), 1.5);
    EXPECT_EQ(p.GetFinishIdsValue(), "1,4");
    // Notes and SortOrder were given no value. The value getters do not raise for that but return
    // an empty text or 0, so only the null check tells a null from a real empty value.
    EXPECT_TRUE(p.GetNotesIsNull());
    EXPECT_EQ(p.GetNotesValue(), "");
    EXPECT_EQ(p.GetSortOrderValue(), 0);

    // A surcharge row has no id: the account first, then the part.
    auto surcharges =
        TableOf("QuoteSurcharge", RID_QuoteSurcharge, {TDAValue::Integer(8), TDAValue::Integer(21)});
    // This row was built by hand from two bare values, so it pins the order itself: 8 in the first
    // place is the account, 21 in the second the part.
    EXPECT_EQ(Row<IDAQuoteSurcharge>(*surcharges).GetAccountIdValue(), 8);
    EXPECT_EQ(Row<IDAQuoteSurcharge>(*surcharges).GetPartMasterIdValue(), 21);
}

// Writes one value of each kind through the interface and reads it back by field name or through
// the getter, so that a setter and getter sharing the same mistake are less likely to go
// unnoticed.
TEST_F(TypedRowsTest, ReadWriteAndNullOfEveryType) {
    const TDateTime created = EncodeDateTime(2024, 3, 5, 14, 30, 15, 250);
    auto emails = TableOf("Email", RID_Email,
                          MakeShapeRow("Email", {{"Id", TDAValue::Integer(1)},
                                                 {"Subject", TDAValue::Text("Quote")},
                                                 {"CreatedDate", TDAValue::DateTime(created)},
                                                 {"SendNow", TDAValue::Boolean(false)}}));
    IDAEmail& mail = Row<IDAEmail>(*emails);
    EXPECT_EQ(mail.GetCreatedDateValue(), created);
    // Writing needs edit or insert state.
    EXPECT_THROW(mail.SetSubjectValue("x"), EDatabaseError);
    emails->Edit();
    mail.SetStatusIdValue(2);
    mail.SetSubjectValue("Order");
    mail.SetSendNowValue(true);
    mail.SetCreatedDateValue(created + std::chrono::hours(1));
    emails->Post();
    EXPECT_EQ(emails->FieldByName("StatusId"), TDAValue::Integer(2));
    EXPECT_EQ(emails->FieldByName("Subject"), TDAValue::Text("Order"));
    EXPECT_EQ(emails->FieldByName("SendNow"), TDAValue::Boolean(true));
    // One hour is added to 14:30:15.250, so the time must read back as 15:30:15.250, with the
    // milliseconds intact.
    EXPECT_EQ(mail.GetCreatedDateValue(), created + std::chrono::hours(1));

    auto products = TableOf("GlassProduct", RID_GlassProduct, MakeShapeRow("GlassProduct", {}));
    IDAGlassProduct& product = Row<IDAGlassProduct>(*products);
    products->Edit();
    product.SetWeightMetricValue(25.5);
    EXPECT_EQ(product.GetWeightMetricValue(), 25.5);
    // Narrow text (the thickness's computed texts).
    auto thickness = TableOf("GlassThickness", RID_GlassThickness, MakeShapeRow("GlassThickness", {}));
    thickness->Edit();
    Row<IDAGlassThickness>(*thickness).SetMetricTextValue("10 mm");
    EXPECT_EQ(Row<IDAGlassThickness>(*thickness).GetMetricTextValue(), "10 mm");
}

// Passing false does not turn a value into something else, nor does it clear it; it simply has no
// effect on a field that holds a value.
TEST_F(TypedRowsTest, SetNullTrueMakesTheFieldNullAndFalseKeepsIt) {
    auto reports = TableOf("CustomReport", RID_CustomReport,
                           MakeShapeRow("CustomReport", {{"Description", TDAValue::Text("Layout")},
                                                         {"ReportTypeId", TDAValue::Integer(4)}}));
    IDACustomReport& report = Row<IDACustomReport>(*reports);
    reports->Edit();
    report.SetDescriptionIsNull(false);
    report.SetReportTypeIdIsNull(false);
    EXPECT_EQ(report.GetDescriptionValue(), "Layout");
    EXPECT_EQ(report.GetReportTypeIdValue(), 4);
    report.SetDescriptionIsNull(true);
    EXPECT_TRUE(report.GetDescriptionIsNull());
    EXPECT_EQ(report.GetDescriptionValue(), "");
    // Nulling the description must leave its neighbour alone.
    EXPECT_FALSE(report.GetReportTypeIdIsNull());
}

TEST_F(TypedRowsTest, BlobStreamsWriteBackOnlyInEditOrInsertState) {
    auto images =
        TableOf("Image", RID_Image, MakeShapeRow("Image", {{"Image", TDAValue::Text("PNG\x01\x02")}}));
    IDAImage& image = Row<IDAImage>(*images);
    TDABlobStream& stream = image.GetImageValue();
    // The getter hands out the stream object kept inside the rules, not a fresh copy. A reference
    // held by a caller is therefore the same stream that later calls fill again.
    EXPECT_EQ(&stream, &dynamic_cast<TImageDataTableRules&>(*images->BusinessRules()).f_Image);
    EXPECT_EQ(stream.Position(), 0u);
    // Asking for more than there is gives what is left, here 5 bytes. The control characters show
    // that the content is handled as bytes and not as printable text.
    EXPECT_EQ(stream.ReadString(100), "PNG\x01\x02");

    // Browsing: the change stays in the stream, and the next read brings the field back.
    stream.Seek(0, TSeekOrigin::End);
    stream.Write("++");
    EXPECT_EQ(stream.Bytes(), "PNG\x01\x02++");
    EXPECT_EQ(images->FieldByName("Image"), TDAValue::Text("PNG\x01\x02"));
    // This call fills the stream from the field again and so discards the two plus signs. The
    // reference named stream sees that too, as it is the same object.
    EXPECT_EQ(image.GetImageValue().Bytes(), "PNG\x01\x02");
    EXPECT_TRUE(image.GetThumbnailIsNull());
    // A null field gives an empty stream, so callers need no null check before reading.
    EXPECT_EQ(image.GetThumbnailValue().Size(), 0u);

    // Editing: every change is written back whole.
    images->Edit();
    TDABlobStream& thumbnail = image.GetThumbnailValue();
    thumbnail.Write("T1");
    EXPECT_EQ(images->FieldByName("Thumbnail"), TDAValue::Text("T1"));
    // Holds the write-back until EndUpdate. The position is still 2 after "T1", so the next write
    // appends and the stream holds "T1-more" while the field keeps "T1".
    thumbnail.BeginUpdate();
    thumbnail.Write("-more");
    EXPECT_EQ(images->FieldByName("Thumbnail"), TDAValue::Text("T1")); // not yet
    EXPECT_EQ(image.GetThumbnailValue().Bytes(), "T1-more");           // in its own change: not refilled
    thumbnail.EndUpdate();
    EXPECT_EQ(images->FieldByName("Thumbnail"), TDAValue::Text("T1-more"));
    image.SetImageIsNull(true);
    EXPECT_TRUE(image.GetImageIsNull());
    images->Post();
    // The separate writes and the nulled image were made within one edit, so they are recorded as
    // a single change of the row.
    EXPECT_EQ(images->Delta().Changes.size(), 1u);
    // Fields in a change are found by position, and 7, counted from zero, is the thumbnail's place
    // in the Image shape.
    EXPECT_EQ(images->Delta().Changes[0].NewValues[7], TDAValue::Text("T1-more"));
}

TEST(TDABlobStream, ReadsWritesSeeksAndResizes) {
    TDABlobStream stream;
    int changes = 0;
    stream.OnChange = [&](TDABlobStream&) { ++changes; };
    stream.Write("hello world");
    EXPECT_EQ(stream.Size(), 11u);
    // 5 back from the end of 11 bytes is position 6, the start of "world", so the next write
    // replaces that word and leaves the size at 11.
    EXPECT_EQ(stream.Seek(-5, TSeekOrigin::End), 6u);
    stream.Write("there");
    EXPECT_EQ(stream.Bytes(), "hello there");
    EXPECT_EQ(stream.Seek(100, TSeekOrigin::Begin), 11u); // clamped
    // Counted from the clamped position 11, not from the 100 that was asked for: 11 - 3 = 8.
    EXPECT_EQ(stream.Seek(-3, TSeekOrigin::Current), 8u);
    char buffer[8] = {};
    // From position 8 there are 3 bytes left, so the read returns 3 although the buffer holds 8.
    EXPECT_EQ(stream.Read(buffer, sizeof buffer), 3u);
    EXPECT_EQ(std::string(buffer, 3), "ere");
    stream.SetSize(5);
    EXPECT_EQ(stream.Bytes(), "hello");
    // Cutting the stream to 5 bytes also pulls the position back from 11, so it does not point
    // past the end.
    EXPECT_EQ(stream.Position(), 5u);
    stream.Refill("quiet"); // the field's copy: no change
    // The two writes and the resize make 3. Seeking, reading and refilling do not count as
    // changes; a refill that did would write the field's own content back to it.
    EXPECT_EQ(changes, 3);
}

// Both classes have the same parent and add nothing, so their type is the one thing that tells
// which registration was used.
TEST_F(TypedRowsTest, ALaterRegistrationReplacesTheEarlierClass) {
    class TFirst : public TPartSeriesDataTableRules {
    public:
        using TPartSeriesDataTableRules::TPartSeriesDataTableRules;
    };
    class TSecond : public TPartSeriesDataTableRules {
    public:
        using TPartSeriesDataTableRules::TPartSeriesDataTableRules;
    };
    // An identifier of its own keeps the registration of the real part series rules untouched for
    // other tests.
    const char* id = "{TypedRowsTest-PartSeries-Business}";
    RegisterDataTableRules(id, [](TMemDataTable& ATable) { return std::make_unique<TFirst>(ATable); });
    TMemDataTable before(nullptr);
    before.SetBusinessRulesID(id);
    RegisterDataTableRules(id, [](TMemDataTable& ATable) { return std::make_unique<TSecond>(ATable); });
    TMemDataTable after(nullptr);
    after.SetBusinessRulesID(id);
    // The rules object is made when the table gets its identifier. The earlier table therefore
    // keeps the class registered at that moment, and the later registration affects just tables
    // set up after it.
    EXPECT_NE(dynamic_cast<TFirst*>(before.BusinessRules()), nullptr);
    EXPECT_NE(dynamic_cast<TSecond*>(after.BusinessRules()), nullptr);
    // Still the shape's row.
    EXPECT_NE(dynamic_cast<IDAPartSeries*>(after.BusinessRules()), nullptr);
}

} // namespace
} // namespace vardell
