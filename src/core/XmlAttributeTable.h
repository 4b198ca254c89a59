#pragma once
// One list of stored values per class drives both directions of its XML form. A class names
// each value once, as a row F(Kind, "Name", Member) of an X-macro list, and reads that list with
// VARDELL_XML_READ_FIELDS in its reader and writes it with VARDELL_XML_WRITE_FIELDS in its
// writer, so the two directions share the names, the order and the encodings:
//
//     #define VARDELL_PIVOT_FIELDS(F) F(Boolean, "ForTransom", FForTransom) F(Child, "Offset", FOffset)
//
//     void TPivot::FromXml(TXmlNode ANode) {
//         ...
//         VARDELL_XML_READ_FIELDS(VARDELL_PIVOT_FIELDS);
//     }
//     void TPivot::ToXml(TXmlNode ANode) const {
//         ...
//         VARDELL_XML_WRITE_FIELDS(VARDELL_PIVOT_FIELDS);
//     }
//
// A longer list continues its #define over several lines, one row a line.
//
// The expansions work on the element named ANode. A row of kind K reads with
// XmlReadK(ANode, Name, Member) and writes with XmlWriteK(ANode, Name, Member), so a unit can
// add a kind of its own by giving those two functions. Values with a form of their own (an
// older document's name, a value read only under a condition that is not its own presence)
// stay written by hand beside the list.
//
// The kinds here always write their value; "required" means that reading an absent or
// unconvertible value raises EConvertError naming the attribute and its element.
//   Child               a child element the member writes and reads itself (a business object,
//                       a TZRValue: zero writes no element, a missing one reads as zero)
//   Boolean             a required boolean
//   BooleanIfPresent    a boolean read only when present; absent keeps the member
//   BooleanOrFalse      a boolean that reads as false when absent
//   Integer             a required integer
//   FixedFloat          a required number (double or TLength) in the fixed format of
//                       core/XmlValues.h
//   FixedFloatIfPresent a TLength read only when present; absent keeps the member
//   GeneralFloat        a required double as the shortest text of the number
//   Ordinal             an enumeration as its ordinal; one outside the enumeration does not
//                       convert
//   StoredOrdinal       an enumeration as its ordinal, kept as stored even outside the
//                       enumeration
//   String              a required text
//   StringIfPresent     a text read only when present; absent keeps the member

#include "core/Xml.h"
#include "core/XmlValues.h"

#include <string>

// Reads or writes every row of LIST in its order: VARDELL_XML_READ_FIELDS(LIST);
#define VARDELL_XML_READ_FIELDS(LIST)                                                                        \
    do {                                                                                                     \
        LIST(VARDELL_XML_READ)                                                                               \
    } while (false)
#define VARDELL_XML_WRITE_FIELDS(LIST)                                                                       \
    do {                                                                                                     \
        LIST(VARDELL_XML_WRITE)                                                                              \
    } while (false)
// Reads LIST as a whole: every value into a copy first, and the members change only when all of
// them converted. The members of such a list are plain names.
#define VARDELL_XML_READ_FIELDS_STAGED(LIST)                                                                 \
    do {                                                                                                     \
        LIST(VARDELL_XML_STAGE)                                                                              \
        LIST(VARDELL_XML_COMMIT)                                                                             \
    } while (false)

// The expansions of one row.
#define VARDELL_XML_READ(Kind, Name, Member) XmlRead##Kind(ANode, Name, Member);
#define VARDELL_XML_WRITE(Kind, Name, Member) XmlWrite##Kind(ANode, Name, Member);
#define VARDELL_XML_STAGE(Kind, Name, Member)                                                                \
    auto Member##Staged = Member;                                                                            \
    XmlRead##Kind(ANode, Name, Member##Staged);
#define VARDELL_XML_COMMIT(Kind, Name, Member) Member = Member##Staged;

namespace vardell {

class TkwBusinessObjectBase;
struct TLength;

void XmlReadChild(const TXmlNode& ANode, const char* AName, TkwBusinessObjectBase& AValue);
void XmlWriteChild(TXmlNode ANode, const char* AName, const TkwBusinessObjectBase& AValue);

void XmlReadBoolean(const TXmlNode& ANode, const char* AName, bool& AValue);
void XmlWriteBoolean(TXmlNode ANode, const char* AName, bool AValue);
void XmlReadBooleanIfPresent(const TXmlNode& ANode, const char* AName, bool& AValue);
inline void XmlWriteBooleanIfPresent(TXmlNode ANode, const char* AName, bool AValue) {
    XmlWriteBoolean(ANode, AName, AValue);
}
void XmlReadBooleanOrFalse(const TXmlNode& ANode, const char* AName, bool& AValue);
inline void XmlWriteBooleanOrFalse(TXmlNode ANode, const char* AName, bool AValue) {
    XmlWriteBoolean(ANode, AName, AValue);
}

void XmlReadInteger(const TXmlNode& ANode, const char* AName, int& AValue);
void XmlWriteInteger(TXmlNode ANode, const char* AName, int AValue);

void XmlReadFixedFloat(const TXmlNode& ANode, const char* AName, double& AValue);
void XmlWriteFixedFloat(TXmlNode ANode, const char* AName, double AValue);
void XmlReadFixedFloat(const TXmlNode& ANode, const char* AName, TLength& AValue);
void XmlWriteFixedFloat(TXmlNode ANode, const char* AName, TLength AValue);
void XmlReadFixedFloatIfPresent(const TXmlNode& ANode, const char* AName, TLength& AValue);
void XmlWriteFixedFloatIfPresent(TXmlNode ANode, const char* AName, TLength AValue);

void XmlReadGeneralFloat(const TXmlNode& ANode, const char* AName, double& AValue);
void XmlWriteGeneralFloat(TXmlNode ANode, const char* AName, double AValue);

template <RangedEnum E>
void XmlReadOrdinal(const TXmlNode& ANode, const char* AName, E& AValue) {
    AValue = ReadXmlOrdinal<E>(ANode, AName);
}
template <class E>
void XmlWriteOrdinal(TXmlNode ANode, const char* AName, E AValue) {
    XmlWriteInteger(ANode, AName, static_cast<int>(AValue));
}
template <class E>
void XmlReadStoredOrdinal(const TXmlNode& ANode, const char* AName, E& AValue) {
    AValue = static_cast<E>(ANode.AttributeAsInteger(AName));
}
template <class E>
void XmlWriteStoredOrdinal(TXmlNode ANode, const char* AName, E AValue) {
    XmlWriteInteger(ANode, AName, static_cast<int>(AValue));
}

void XmlReadString(const TXmlNode& ANode, const char* AName, std::string& AValue);
void XmlWriteString(TXmlNode ANode, const char* AName, const std::string& AValue);
void XmlReadStringIfPresent(const TXmlNode& ANode, const char* AName, std::string& AValue);
inline void XmlWriteStringIfPresent(TXmlNode ANode, const char* AName, const std::string& AValue) {
    XmlWriteString(ANode, AName, AValue);
}

} // namespace vardell
