/*
 * Writes each table's row layout once, as a macro that hands its fields to a macro F chosen by the
 * caller, so the same list can become data, types or schemas. VARDELL_ALL_SHAPES works one level
 * up: it hands each shape name to S, which can paste the name onto VARDELL_SHAPE_ to reach that
 * shape's fields. Nothing expands until code supplies F or S, and F must take its five arguments
 * in the order used here. Indexes start at 0 and rise by one in list order, because Schema() goes
 * by the order alone and ignores the written number.
 */
#pragma once
// The row shapes of the data service's tables: for every shape, its fields in the server's
// order with name, type, text size and role. The back end builds its tables and schemas from
// these lists and the client's typed rows reach the fields by the same positions, so the two
// cannot drift apart. Only the lists live here (macros, nothing to link), so that any area may
// include them: the typed row interfaces are generated from them. remoting/TableShapes.h gives
// the same lists as data.
//
// Each VARDELL_SHAPE_<Shape>(F) expands F(Index, Name, Type, Size, Role) once per field:
//   Type: Integer, WideString, String, Boolean, Float, DateTime, Blob (TDAFieldType)
//   Role: Key  - part of the row's key (updates and deletes find the row by it);
//         Data - an ordinary stored field;
//         Calc - computed by the client's rules; the server stores nothing and sends Null.

// Glass catalogue tables.
#define VARDELL_SHAPE_AccountGlassCatalogue(F)                                                               \
    F(0, AccountId, Integer, 0, Key)                                                                         \
    F(1, GlassCatalogueId, Integer, 0, Key)                                                                  \
    F(2, IsDefault, Boolean, 0, Data)

// Id alone is the key, so AccountId is an ordinary field here although it belongs to the key in
// AccountGlassCatalogue. Description carries size 100 while Notes, also WideString, carries 0, and
// Schema() copies both numbers as written. For example, F(2, Description, WideString, 100, Data)
// becomes the third entry of Schema().Fields, with the name "Description", the type WideString and
// the size 100; its index and role stay behind in TDAShapeField.
#define VARDELL_SHAPE_GlassCatalogue(F)                                                                      \
    F(0, Id, Integer, 0, Key)                                                                                \
    F(1, AccountId, Integer, 0, Data)                                                                        \
    F(2, Description, WideString, 100, Data)                                                                 \
    F(3, IsPublic, Boolean, 0, Data)                                                                         \
    F(4, Notes, WideString, 0, Data)                                                                         \
    F(5, LinkedContactId, Integer, 0, Data)                                                                  \
    F(6, CustomerContactId, Integer, 0, Data)

// IsStandard is Calc yet keeps its place in the row: Schema() does not look at the role, so the
// schema has seven entries and position 6 exists in what the server sends, holding Null. Code that
// reads it before the client's rules have run must cope with that Null. StandardId at position 2
// is Data and arrives as stored. Dropping the Calc field from the list would shorten the schema as
// well as the client's row.
#define VARDELL_SHAPE_GlassType(F)                                                                           \
    F(0, Id, Integer, 0, Key)                                                                                \
    F(1, GlassCatalogueId, Integer, 0, Data)                                                                 \
    F(2, StandardId, Integer, 0, Data)                                                                       \
    F(3, IsActive, Boolean, 0, Data)                                                                         \
    F(4, Description, WideString, 100, Data)                                                                 \
    F(5, Category, WideString, 50, Data)                                                                     \
    F(6, IsStandard, Boolean, 0, Calc)

// Both fields form the key, so the same category text may appear once for each catalogue:
// ("Clear", 1) and ("Clear", 2) are two different rows. There is no Data field, so a change to
// either value changes which row is meant. This is the one shape whose position 0 is text; in the
// others it is an Integer, so general code must not assume a numeric first field. Category has the
// type and size it has in GlassType, so a text that fits there fits here too.
#define VARDELL_SHAPE_GlassTypeCategoryLookup(F)                                                             \
    F(0, Category, WideString, 50, Key)                                                                      \
    F(1, GlassCatalogueId, Integer, 0, Key)

// WeightImperial and WeightMetric are both Data, so each is a stored value and neither is marked
// as computed from the other; code that changes one has to decide what happens to the other. Only
// IsStandard is Calc. Its position differs between the glass shapes: 6 in GlassType, 9 here, 8 in
// GlassEdgeFinishType and 5 in GlassTreatment. An index taken from one of them therefore must not
// be used on another, even where the field names are the same.
#define VARDELL_SHAPE_GlassProduct(F)                                                                        \
    F(0, Id, Integer, 0, Key)                                                                                \
    F(1, GlassCatalogueId, Integer, 0, Data)                                                                 \
    F(2, StandardId, Integer, 0, Data)                                                                       \
    F(3, GlassTypeId, Integer, 0, Data)                                                                      \
    F(4, GlassThicknessId, Integer, 0, Data)                                                                 \
    F(5, ItemCode, WideString, 50, Data)                                                                     \
    F(6, IsActive, Boolean, 0, Data)                                                                         \
    F(7, WeightImperial, Float, 0, Data)                                                                     \
    F(8, WeightMetric, Float, 0, Data)                                                                       \
    F(9, IsStandard, Boolean, 0, Calc)

// The four numbers are stored, while ImperialText and MetricText are Calc and come from the server
// as Null until the client's rules fill them in. These two are also the only fields in all the
// lists typed String instead of WideString, so code that switches on the field type needs a case
// for each. The imperial number comes before the metric one in both pairs, and all four are Float,
// so a swapped index would pass a type check and show up only as a wrong value.
#define VARDELL_SHAPE_GlassThickness(F)                                                                      \
    F(0, Id, Integer, 0, Key)                                                                                \
    F(1, ValueImperial, Float, 0, Data)                                                                      \
    F(2, ValueMetric, Float, 0, Data)                                                                        \
    F(3, WeightImperial, Float, 0, Data)                                                                     \
    F(4, WeightMetric, Float, 0, Data)                                                                       \
    F(5, ImperialText, String, 20, Calc)                                                                     \
    F(6, MetricText, String, 20, Calc)

// The first three fields match GlassType, but the order then parts: position 3 is the Description
// text here and the Boolean IsActive there, and IsActive sits at 5. Two texts of different size
// stand side by side, Description with 100 and PrintLabel with 50, so a label copied from a
// description can be too long for its field. A text of 80 characters, for instance, is within the
// first size and beyond the second.
#define VARDELL_SHAPE_GlassEdgeFinishType(F)                                                                 \
    F(0, Id, Integer, 0, Key)                                                                                \
    F(1, GlassCatalogueId, Integer, 0, Data)                                                                 \
    F(2, StandardId, Integer, 0, Data)                                                                       \
    F(3, Description, WideString, 100, Data)                                                                 \
    F(4, PrintLabel, WideString, 50, Data)                                                                   \
    F(5, IsActive, Boolean, 0, Data)                                                                         \
    F(6, IsMitred, Boolean, 0, Data)                                                                         \
    F(7, ItemCode, WideString, 50, Data)                                                                     \
    F(8, IsStandard, Boolean, 0, Calc)

// Positions 0 to 4 have the same names, types, sizes and roles as in GlassType, so the two shapes
// are easy to mistake for each other. They part at position 5, which is the stored Category text
// there and the computed Boolean IsStandard here. A new stored field placed before IsStandard
// would move it to 6, so its number must be raised too, and all code built from this list has to
// be rebuilt together.
#define VARDELL_SHAPE_GlassTreatment(F)                                                                      \
    F(0, Id, Integer, 0, Key)                                                                                \
    F(1, GlassCatalogueId, Integer, 0, Data)                                                                 \
    F(2, StandardId, Integer, 0, Data)                                                                       \
    F(3, IsActive, Boolean, 0, Data)                                                                         \
    F(4, Description, WideString, 100, Data)                                                                 \
    F(5, IsStandard, Boolean, 0, Calc)

// Price tables.
#define VARDELL_SHAPE_PriceList(F)                                                                           \
    F(0, Id, Integer, 0, Key)                                                                                \
    F(1, AccountId, Integer, 0, Data)                                                                        \
    F(2, ListName, WideString, 100, Data)                                                                    \
    F(3, Tag, WideString, 50, Data)                                                                          \
    F(4, PriceListTypeId, Integer, 0, Data)                                                                  \
    F(5, PriceListKindId, Integer, 0, Data)                                                                  \
    F(6, PriceValue, Float, 0, Data)                                                                         \
    F(7, CatalogueTypeId, Integer, 0, Data)                                                                  \
    F(8, ContactId, Integer, 0, Data)

// The two data references are not laid out alike. DataID at 2 is followed at once by DataTypeId at
// 3, but Data2ID at 4 is separated from Data2TypeId at 6 by PriceValue. Reading "the field after
// the id" as its type would work for the first pair and return a Float for the second. DataID and
// Data2ID end in a capital D, unlike the other Id fields, and that spelling goes into the schema
// unchanged because the name is taken from the macro argument as text.
#define VARDELL_SHAPE_PriceListPrice(F)                                                                      \
    F(0, Id, Integer, 0, Key)                                                                                \
    F(1, PriceListId, Integer, 0, Data)                                                                      \
    F(2, DataID, Integer, 0, Data)                                                                           \
    F(3, DataTypeId, Integer, 0, Data)                                                                       \
    F(4, Data2ID, Integer, 0, Data)                                                                          \
    F(5, PriceValue, Float, 0, Data)                                                                         \
    F(6, Data2TypeId, Integer, 0, Data)                                                                      \
    F(7, ContactId, Integer, 0, Data)                                                                        \
    F(8, AccountId, Integer, 0, Data)                                                                        \
    F(9, CatalogueTypeId, Integer, 0, Data)                                                                  \
    F(10, PriceListTypeId, Integer, 0, Data)

// The row has its own Id, so ContactId and PriceListId are Data and not the key: two rows holding
// the same pair would still be separate rows, each updated through its own Id. ListName has the
// same type and size as in PriceList, WideString 100, but the two numbers are written separately,
// so a change to one needs a matching change to the other if the same text is to fit both.
// AccountId moves from position 1 in PriceList to 5 here.
#define VARDELL_SHAPE_ContactPriceList(F)                                                                    \
    F(0, Id, Integer, 0, Key)                                                                                \
    F(1, ContactId, Integer, 0, Data)                                                                        \
    F(2, PriceListId, Integer, 0, Data)                                                                      \
    F(3, CatalogueTypeId, Integer, 0, Data)                                                                  \
    F(4, PriceListTypeId, Integer, 0, Data)                                                                  \
    F(5, AccountId, Integer, 0, Data)                                                                        \
    F(6, ListName, WideString, 100, Data)                                                                    \
    F(7, UseCustomerPricing, Boolean, 0, Data)

// Part tables.
#define VARDELL_SHAPE_PartCatalogue(F)                                                                       \
    F(0, Id, Integer, 0, Key)                                                                                \
    F(1, AccountId, Integer, 0, Data)                                                                        \
    F(2, Description, WideString, 100, Data)                                                                 \
    F(3, IsMetric, Boolean, 0, Data)                                                                         \
    F(4, IsImperial, Boolean, 0, Data)                                                                       \
    F(5, Notes, WideString, 0, Data)                                                                         \
    F(6, LinkedContactId, Integer, 0, Data)                                                                  \
    F(7, CustomerContactId, Integer, 0, Data)                                                                \
    F(8, IsEndorsed, Boolean, 0, Data)                                                                       \
    F(9, IsInheritable, Boolean, 0, Data)                                                                    \
    F(10, IsPublic, Boolean, 0, Data)                                                                        \
    F(11, RetailPriceListId, Integer, 0, Data)

// The longest shape, with 44 fields. Positions 11 to 42 are 32 reserved places that still count as
// Data and appear in the schema, so they must stay for FinishIds to remain at 43. Removing
// Reserved11 alone would put FinishIds at place 42 of Schema().Fields while its written index
// still said 43. The reserved types are mixed: 11 is Boolean, 12 Float and 16 Integer, so a loop
// over them has to use each field's own type. Their names repeat their positions, which makes a
// slip in the numbering easy to spot.
#define VARDELL_SHAPE_PartMaster(F)                                                                          \
    F(0, Id, Integer, 0, Key)                                                                                \
    F(1, PartCatalogueId, Integer, 0, Data)                                                                  \
    F(2, PartType, Integer, 0, Data)                                                                         \
    F(3, ItemCode, WideString, 50, Data)                                                                     \
    F(4, Description, WideString, 255, Data)                                                                 \
    F(5, Properties, WideString, 0, Data)                                                                    \
    F(6, Notes, WideString, 0, Data)                                                                         \
    F(7, SortOrder, Integer, 0, Data)                                                                        \
    F(8, IsActive, Boolean, 0, Data)                                                                         \
    F(9, AccountProperties, WideString, 0, Data)                                                             \
    F(10, AccountNotes, WideString, 0, Data)                                                                 \
    F(11, Reserved11, Boolean, 0, Data)                                                                      \
    F(12, Reserved12, Float, 0, Data)                                                                        \
    F(13, Reserved13, Float, 0, Data)                                                                        \
    F(14, Reserved14, Float, 0, Data)                                                                        \
    F(15, Reserved15, Float, 0, Data)                                                                        \
    F(16, Reserved16, Integer, 0, Data)                                                                      \
    F(17, Reserved17, Float, 0, Data)                                                                        \
    F(18, Reserved18, Float, 0, Data)                                                                        \
    F(19, Reserved19, Integer, 0, Data)                                                                      \
    F(20, Reserved20, Integer, 0, Data)                                                                      \
    F(21, Reserved21, Boolean, 0, Data)                                                                      \
    F(22, Reserved22, Float, 0, Data)                                                                        \
    F(23, Reserved23, Float, 0, Data)                                                                        \
    F(24, Reserved24, Float, 0, Data)                                                                        \
    F(25, Reserved25, Float, 0, Data)                                                                        \
    F(26, Reserved26, Float, 0, Data)                                                                        \
    F(27, Reserved27, Float, 0, Data)                                                                        \
    F(28, Reserved28, Float, 0, Data)                                                                        \
    F(29, Reserved29, Float, 0, Data)                                                                        \
    F(30, Reserved30, Float, 0, Data)                                                                        \
    F(31, Reserved31, Boolean, 0, Data)                                                                      \
    F(32, Reserved32, Float, 0, Data)                                                                        \
    F(33, Reserved33, Boolean, 0, Data)                                                                      \
    F(34, Reserved34, Boolean, 0, Data)                                                                      \
    F(35, Reserved35, Boolean, 0, Data)                                                                      \
    F(36, Reserved36, Boolean, 0, Data)                                                                      \
    F(37, Reserved37, Float, 0, Data)                                                                        \
    F(38, Reserved38, Float, 0, Data)                                                                        \
    F(39, Reserved39, Float, 0, Data)                                                                        \
    F(40, Reserved40, Float, 0, Data)                                                                        \
    F(41, Reserved41, Float, 0, Data)                                                                        \
    F(42, Reserved42, Boolean, 0, Data)                                                                      \
    F(43, FinishIds, WideString, 0, Data)

// Properties and Notes have the same names, type and size as in PartMaster, but sit at 3 and 4
// here and at 5 and 6 there. PartMaster also carries AccountProperties at 9 and AccountNotes at
// 10, so code that handles both shapes has to be clear about which of the texts it means. The row
// is found by its own Id; AccountId and PartMasterId are Data, so the key does not by itself keep
// a pair of them to a single row.
#define VARDELL_SHAPE_AccountPartMaster(F)                                                                   \
    F(0, Id, Integer, 0, Key)                                                                                \
    F(1, AccountId, Integer, 0, Data)                                                                        \
    F(2, PartMasterId, Integer, 0, Data)                                                                     \
    F(3, Properties, WideString, 0, Data)                                                                    \
    F(4, Notes, WideString, 0, Data)

// Two pairs of type and data share the row with different spacing. CutoutType at 2 and CutoutData
// at 4 have Description between them, while InsetType at 5 and InsetData at 6 are neighbours, so
// the step from type to data is two in the first pair and one in the second. Both data fields are
// WideString, not Blob, and are handled as text. The last argument Data on these lines is the role
// and has nothing to do with the field names that end in the same word.
#define VARDELL_SHAPE_PartCatalogueCutout(F)                                                                 \
    F(0, Id, Integer, 0, Key)                                                                                \
    F(1, PartCatalogueId, Integer, 0, Data)                                                                  \
    F(2, CutoutType, Integer, 0, Data)                                                                       \
    F(3, Description, WideString, 100, Data)                                                                 \
    F(4, CutoutData, WideString, 0, Data)                                                                    \
    F(5, InsetType, Integer, 0, Data)                                                                        \
    F(6, InsetData, WideString, 0, Data)

// FinishCode is Data, so a code can be edited without the row losing its identity, since updates
// go by Id. For the same reason the key does not stop two rows of one catalogue from having the
// same code. Its size of 20 is smaller than the 50 of the ItemCode fields in other shapes, so a
// text accepted as an item code may be too long here: 30 characters are within the one size and
// beyond the other.
#define VARDELL_SHAPE_PartCatalogueFinish(F)                                                                 \
    F(0, Id, Integer, 0, Key)                                                                                \
    F(1, PartCatalogueId, Integer, 0, Data)                                                                  \
    F(2, FinishCode, WideString, 20, Data)                                                                   \
    F(3, Description, WideString, 100, Data)

// PartCatalogueDescription is Data, not Calc, so its value comes with the row from the server and
// the client's rules are not expected to fill it in. It stands beside the row's own Description at
// 3, and both are WideString 100, so mixing up positions 3 and 5 gives a plausible but wrong text.
// PartCatalogue's Description also has size 100; if that size grows, this one has to be changed by
// hand to hold the same text.
#define VARDELL_SHAPE_PartSeries(F)                                                                          \
    F(0, Id, Integer, 0, Key)                                                                                \
    F(1, AccountId, Integer, 0, Data)                                                                        \
    F(2, PartCatalogueId, Integer, 0, Data)                                                                  \
    F(3, Description, WideString, 100, Data)                                                                 \
    F(4, SeriesData, WideString, 0, Data)                                                                    \
    F(5, PartCatalogueDescription, WideString, 100, Data)

// Image tables (pictures, drawings and technical images of parts).
#define VARDELL_SHAPE_Image(F)                                                                               \
    F(0, Id, Integer, 0, Key)                                                                                \
    F(1, ImageFormat, Integer, 0, Data)                                                                      \
    F(2, Height, Integer, 0, Data)                                                                           \
    F(3, Width, Integer, 0, Data)                                                                            \
    F(4, Transparent, Integer, 0, Data)                                                                      \
    F(5, TransparentColour, Integer, 0, Data)                                                                \
    F(6, Image, Blob, 0, Data)                                                                               \
    F(7, Thumbnail, Blob, 0, Data)                                                                           \
    F(8, MasterDataType, Integer, 0, Data)                                                                   \
    F(9, MasterDataId, Integer, 0, Data)                                                                     \
    F(10, ImageType, Integer, 0, Data)                                                                       \
    F(11, DateModified, DateTime, 0, Data)                                                                   \
    F(12, DateModifiedUtcBias, Integer, 0, Data)

// E-mail tables.
#define VARDELL_SHAPE_Email(F)                                                                               \
    F(0, Id, Integer, 0, Key)                                                                                \
    F(1, AccountId, Integer, 0, Data)                                                                        \
    F(2, UserId, WideString, 50, Data)                                                                       \
    F(3, StatusId, Integer, 0, Data)                                                                         \
    F(4, CreatedDate, DateTime, 0, Data)                                                                     \
    F(5, ToAddress, WideString, 0, Data)                                                                     \
    F(6, CCAddress, WideString, 0, Data)                                                                     \
    F(7, BCC, WideString, 0, Data)                                                                           \
    F(8, FromAddress, WideString, 255, Data)                                                                 \
    F(9, Subject, WideString, 255, Data)                                                                     \
    F(10, Body, WideString, 0, Data)                                                                         \
    F(11, JobId, Integer, 0, Data)                                                                           \
    F(12, EmailTypeId, Integer, 0, Data)                                                                     \
    F(13, DateUtcBias, Integer, 0, Data)                                                                     \
    F(14, SendNow, Boolean, 0, Data)                                                                         \
    F(15, ReplyToAddress, WideString, 255, Data)

// EmailId is Data, so several attachments can carry the same EmailId and are told apart by Id:
// rows (1, 9) and (2, 9) are two attachments with one EmailId. FileStream and FileSize are both
// stored, and FileSize is not marked Calc, so whoever replaces the bytes must set the size as
// well. FileStream is a Blob with size 0, as are the other Blob fields in these lists, so the size
// in the schema says nothing about how long the content is.
#define VARDELL_SHAPE_EmailAttachment(F)                                                                     \
    F(0, Id, Integer, 0, Key)                                                                                \
    F(1, EmailId, Integer, 0, Data)                                                                          \
    F(2, FileName, WideString, 255, Data)                                                                    \
    F(3, FileStream, Blob, 0, Data)                                                                          \
    F(4, FileSize, Integer, 0, Data)

// Report and quote tables.
#define VARDELL_SHAPE_CustomReport(F)                                                                        \
    F(0, Id, Integer, 0, Key)                                                                                \
    F(1, AccountId, Integer, 0, Data)                                                                        \
    F(2, ReportTypeId, Integer, 0, Data)                                                                     \
    F(3, Description, WideString, 100, Data)                                                                 \
    F(4, ReportData, Blob, 0, Data)                                                                          \
    F(5, IsStandard, Boolean, 0, Data)                                                                       \
    F(6, IsVisible, Boolean, 0, Data)                                                                        \
    F(7, AdministratorOnly, Boolean, 0, Data)

// Description has size 0 here, whereas the fields of that name in the other shapes carry 100 or
// 255, so a size must be looked up by shape and field together and not by field name alone. The
// shape's name is plural, unlike its neighbours, and FindDAShape compares names exactly:
// "QuoteNotes" finds it and "QuoteNote" gives nullptr.
#define VARDELL_SHAPE_QuoteNotes(F)                                                                          \
    F(0, Id, Integer, 0, Key)                                                                                \
    F(1, AccountId, Integer, 0, Data)                                                                        \
    F(2, Description, WideString, 0, Data)

// Both fields are key and there is no Data, so a row records only that its pair exists, and there
// is nothing in it to update apart from the key itself. One account can have many rows: (7, 40)
// and (7, 41) differ in PartMasterId and stand side by side. A delete has to give both values,
// since AccountId 7 alone would fit both rows.
#define VARDELL_SHAPE_QuoteSurcharge(F)                                                                      \
    F(0, AccountId, Integer, 0, Key)                                                                         \
    F(1, PartMasterId, Integer, 0, Key)

// Has the same form as QuoteSurcharge, two Integer key fields with AccountId first, but position 1
// is MasterAccountId instead of PartMasterId. A row read through the wrong one of the two shapes
// therefore shows no type mismatch, only a number with another meaning. A new shape added after
// this one must also be named in VARDELL_ALL_SHAPES; otherwise AllDAShapes() leaves it out and
// FindDAShape returns nullptr for it. A name put there without its field list stops
// TableShapes.cpp from compiling. Each line of the macro but the last needs its closing backslash.
#define VARDELL_SHAPE_QuoteSurchargeMasterAccount(F)                                                         \
    F(0, AccountId, Integer, 0, Key)                                                                         \
    F(1, MasterAccountId, Integer, 0, Key)

// Every shape, for code that walks them all: S(ShapeName).
#define VARDELL_ALL_SHAPES(S)                                                                                \
    S(AccountGlassCatalogue)                                                                                 \
    S(GlassCatalogue)                                                                                        \
    S(GlassType)                                                                                             \
    S(GlassTypeCategoryLookup)                                                                               \
    S(GlassProduct)                                                                                          \
    S(GlassThickness)                                                                                        \
    S(GlassEdgeFinishType)                                                                                   \
    S(GlassTreatment)                                                                                        \
    S(PriceList)                                                                                             \
    S(PriceListPrice)                                                                                        \
    S(ContactPriceList)                                                                                      \
    S(PartCatalogue)                                                                                         \
    S(PartMaster)                                                                                            \
    S(AccountPartMaster)                                                                                     \
    S(PartCatalogueCutout)                                                                                   \
    S(PartCatalogueFinish)                                                                                   \
    S(PartSeries)                                                                                            \
    S(Image)                                                                                                 \
    S(Email)                                                                                                 \
    S(EmailAttachment)                                                                                       \
    S(CustomReport)                                                                                          \
    S(QuoteNotes)                                                                                            \
    S(QuoteSurcharge)                                                                                        \
    S(QuoteSurchargeMasterAccount)
