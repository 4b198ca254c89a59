#pragma once
// The edits of a customer shared by the customer page's panel and the customer editor: the
// details, the street and mailing addresses (with the copy of the street fields into the mailing
// fields) and the notes, each in its own group of a layout.

#include "entities/CustomerIntf.h"

#include <QString>

#include <memory>
#include <vector>

class QWidget;

namespace vardell {

class TButton;
class TLayoutGroup;
class TMemo;
class TTextEdit;

struct TCustomerFields {
    TLayoutGroup* grpDetails = nullptr;
    TTextEdit* edtCompanyNumber = nullptr;
    TTextEdit* edtCompanyName = nullptr;
    TTextEdit* edtContactName = nullptr;
    TTextEdit* edtEmail = nullptr;
    TTextEdit* edtWebSite = nullptr;
    TTextEdit* edtPhone = nullptr;
    TTextEdit* edtFax = nullptr;
    TTextEdit* edtMobile = nullptr;
    TLayoutGroup* grpStreetAddress = nullptr;
    TMemo* memStreetAddress = nullptr;
    TTextEdit* edtStreetCity = nullptr;
    TTextEdit* edtStreetState = nullptr;
    TTextEdit* edtStreetCountry = nullptr;
    TTextEdit* edtStreetPostCode = nullptr;
    TLayoutGroup* grpMailingAddress = nullptr;
    TButton* btnCopyStreetAddress = nullptr;
    TMemo* memMailingAddress = nullptr;
    TTextEdit* edtMailingCity = nullptr;
    TTextEdit* edtMailingState = nullptr;
    TTextEdit* edtMailingCountry = nullptr;
    TTextEdit* edtMailingPostcode = nullptr;
    TLayoutGroup* grpNotes = nullptr;
    TMemo* memNotes = nullptr;

    // Makes the groups in AParent; ANumberCaption is the company number's caption.
    void CreateFields(TLayoutGroup* AParent, const QString& ANumberCaption);
    // Every edit and memo (for the change events).
    std::vector<QWidget*> Edits() const;
    void Load(const ICustomer& ACustomer);
    // The edits into ACustomer, the company number as typed.
    void Save(ICustomer& ACustomer) const;
    void Clear();
    // The five street fields into the mailing fields.
    void CopyStreetToMailing();
};

} // namespace vardell
