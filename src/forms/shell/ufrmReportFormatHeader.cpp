/*
 * Edits one header text of a report as raw text and offers a list of field codes to insert into
 * it. Loading and saving pass the text through the line helpers, which turn any kind of line break
 * into the memo's newline and back into a carriage return and line feed. The code list is an
 * in-memory table, built once by the constructor and owned by the combo's properties. The settings
 * object is shared with the caller, and FPage1 decides which of its two texts is read, written or
 * reset.
 */
#include "forms/shell/ufrmReportFormatHeader.h"

#include "core/Raise.h"
#include "core/ReportHeader.h"
#include "data_access/MemDataTable.h"
#include "forms/framework/EditRepository.h"
#include "forms/framework/Layout.h"
#include "models/ReportSettingsIntf.h"
#include "platform_qt/ErrorGuard.h"

#include <QAbstractItemView>
#include <QPalette>
#include <QTextCursor>

#include <utility>

namespace vardell {

namespace {

constexpr const char* cInsertFieldHint =
    "Selected Pre-Defined Field is inserted as a code at the cursor position.";
// The drop-down keeps this width unless the combo is wider.
constexpr int cDropDownWidth = 240;
constexpr int cFieldSize = 100;

} // namespace

// Collects characters until a break and then closes the line, so blank lines in the middle
// survive: "a\r\n\rb\n" gives "a", "" and "b".
std::vector<std::string> TextLines(const std::string& AText) {
    std::vector<std::string> lines;
    std::string line;
    size_t i = 0;
    while (i < AText.size()) {
        const char c = AText[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(std::move(line));
            // A moved-from string has no defined content, so it is cleared before the next line is
            // collected.
            line.clear();
            // A carriage return directly followed by a line feed is skipped as one break; counting
            // them apart would add a blank line. The size test keeps a carriage return at the very
            // end from reading past the text.
            i += (c == '\r' && i + 1 < AText.size() && AText[i + 1] == '\n') ? 2 : 1;
            continue;
        }
        line += c;
        ++i;
    }
    // Only text after the last break is added here, so "a" and "a\n" both give one line.
    if (!line.empty())
        lines.push_back(std::move(line));
    return lines;
}

// A break at the very end is dropped on the way: "A\r\nB\r\n" becomes "A\nB".
std::string MemoTextOf(const std::string& AText) {
    const std::vector<std::string> lines = TextLines(AText);
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += '\n';
        text += lines[i];
    }
    return text;
}

// The lines "A" and "B" give "A\r\nB", with one more "\r\n" when ABreakAfterLast is set. An empty
// list gives an empty text either way.
std::string JoinLines(const std::vector<std::string>& ALines, bool ABreakAfterLast) {
    std::string text;
    for (size_t i = 0; i < ALines.size(); ++i) {
        if (i > 0)
            text += "\r\n";
        text += ALines[i];
    }
    if (ABreakAfterLast && !ALines.empty())
        text += "\r\n";
    return text;
}

TfrmReportFormatHeader::TfrmReportFormatHeader(QWidget* AOwner, std::shared_ptr<IBaseReportSettings> AHeader,
                                               bool APage1)
    : TfrmCustomDataEditor(AOwner)
    , cbxPredefinedFields(new TLookupComboBox)
    , btnInsertCodeAtPosition(new TButton(QStringLiteral("Insert Field")))
    , lblHeader(new TLabel(QStringLiteral("Report Header")))
    , memHeader(new TMemo)
    , btnResetToDefault(new TButton(QStringLiteral("Reset to Defaults")))
    , FHeader(std::move(AHeader))
    , FPage1(APage1) {
    // Loading, saving and resetting all use the settings without a further check, so a missing
    // object is refused here.
    if (!FHeader)
        RaiseDeveloperError("The report header editor needs the report's settings.");
    setObjectName(QStringLiteral("frmReportFormatHeader"));
    setWindowTitle(QStringLiteral("Report Header Editor"));
    cbxPredefinedFields->setObjectName(QStringLiteral("cbxPredefinedFields"));
    btnInsertCodeAtPosition->setObjectName(QStringLiteral("btnInsertCodeAtPosition"));
    lblHeader->setObjectName(QStringLiteral("lblHeader"));
    memHeader->setObjectName(QStringLiteral("memHeader"));
    btnResetToDefault->setObjectName(QStringLiteral("btnResetToDefault"));

    grpFieldSelector = LayoutControlGroup_Root->CreateGroup(QStringLiteral("grpFieldSelector"),
                                                            TLayoutDirection::ldHorizontal);
    grpFieldSelector->SetShowBorder(false);
    grpFieldSelector->SetShowCaption(false);
    lciPredefinedFields = grpFieldSelector->CreateItem(QStringLiteral("lciPredefinedFields"),
                                                       QStringLiteral("Field Selector"), cbxPredefinedFields);
    lciPredefinedFields->SetAlignHorz(TLayoutAlignHorz::ahClient);
    lciInsertCodeAtPosition = grpFieldSelector->CreateItem(QStringLiteral("lciInsertCodeAtPosition"),
                                                           QString(), btnInsertCodeAtPosition);
    lciInsertCodeAtPosition->SetCaptionVisible(false);
    btnInsertCodeAtPosition->setToolTip(QString::fromLatin1(cInsertFieldHint));
    // Qt makes push buttons in a dialog auto-default, so Enter could otherwise press this one; the
    // reset button is treated alike below.
    btnInsertCodeAtPosition->setAutoDefault(false);

    lciHeaderCaption =
        LayoutControlGroup_Root->CreateItem(QStringLiteral("lciHeaderCaption"), QString(), lblHeader);
    lciHeaderCaption->SetCaptionVisible(false);
    QFont bold = lblHeader->font();
    bold.setBold(true);
    lblHeader->setFont(bold);
    lciHeader = LayoutControlGroup_Root->CreateItem(QStringLiteral("lciHeader"), QString(), memHeader);
    lciHeader->SetCaptionVisible(false);
    lciHeader->SetAlignHorz(TLayoutAlignHorz::ahClient);
    lciHeader->SetAlignVert(TLayoutAlignVert::avClient);
    lblHeader->setBuddy(memHeader);

    // Both scroll bars, the tab key typed as text, the selection shown also without the focus.
    memHeader->setLineWrapMode(QPlainTextEdit::NoWrap);
    memHeader->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memHeader->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memHeader->setTabChangesFocus(false);
    QPalette palette = memHeader->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight,
                     palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    memHeader->setPalette(palette);
    memHeader->setMinimumSize(405, 150);

    btnResetToDefault->setAutoDefault(false);
    FillPredefinedFields();

    ConnectGuarded(btnInsertCodeAtPosition, &QPushButton::clicked, this,
                   [this] { InsertCodeAtPositionClick(); });
    ConnectGuarded(btnResetToDefault, &QPushButton::clicked, this, [this] { ResetToDefaultClick(); });
    cbxPredefinedFields->OnInitPopup = [this](QObject*) { PredefinedFieldsInitPopup(); };
    // Focus returns to the memo once a field is picked, so typing can go on at the caret.
    cbxPredefinedFields->OnCloseUp = [this](QObject*) { memHeader->setFocus(); };
}

void TfrmReportFormatHeader::CreateSteps() {
    // Has to run first: the bottom button group and the OK button used below come from the
    // inherited steps.
    TfrmCustomDataEditor::CreateSteps();
    grpButtonsBottom->SetLayoutDirection(TLayoutDirection::ldHorizontal);
    lciResetToDefault = new TLayoutItem(QStringLiteral("lciResetToDefault"), QString(), btnResetToDefault);
    lciResetToDefault->SetCaptionVisible(false);
    lciResetToDefault->SetAlignHorz(TLayoutAlignHorz::ahLeft);
    grpButtonsBottom->Insert(lciResetToDefault, 0);
    // Tab order follows from one call to the next, giving memo, reset button, OK, although the
    // memo itself keeps the Tab key as text.
    QWidget::setTabOrder(memHeader, btnResetToDefault);
    QWidget::setTabOrder(btnResetToDefault, btnOk);
}

void TfrmReportFormatHeader::FillPredefinedFields() {
    TDATableData schema;
    schema.TableName = "tblPredefinedFields";
    schema.Schema.Fields = {{"FieldName", TDAFieldType::String, cFieldSize},
                            {"Description", TDAFieldType::String, cFieldSize}};
    auto table = std::make_shared<TMemDataTable>(nullptr);
    table->SetLogicalName("tblPredefinedFields");
    // The data passed in has columns but no rows, so this only sets up the table's structure; the
    // loop below adds the fields.
    table->LoadFromData(schema);
    // Joins the fields of four header types in a fixed order: job, customer, job status, custom
    // report codes. Only pointers are gathered, and duplicates are not removed.
    std::vector<const TPredefinedField*> fields = TReportHeader<IJob>::GetAllPredefinedFields();
    for (const auto& more : {TReportHeader<ICustomer>::GetAllPredefinedFields(),
                             TReportHeader<IJobStatus>::GetAllPredefinedFields(),
                             TReportHeader<ICustomReportCodes>::GetAllPredefinedFields()})
        fields.insert(fields.end(), more.begin(), more.end());
    const int fieldName = table->FieldIndex("FieldName");
    const int description = table->FieldIndex("Description");
    for (const TPredefinedField* field : fields) {
        table->Append();
        table->SetFieldValue(fieldName, TDAValue::Text(field->FieldName()));
        table->SetFieldValue(description, TDAValue::Text(field->Description()));
        table->Post();
    }
    table->First();

    TLookupComboProperties& properties = cbxPredefinedFields->Properties();
    // The table is moved into the properties, leaving the local pointer empty, so the data source
    // must be built afterwards from the moved one. Both are kept there because the list source is
    // only a bare pointer.
    properties.OwnedListTable = std::move(table);
    properties.OwnedListSource = std::make_shared<TDataSource>(properties.OwnedListTable.get());
    properties.ListSource = properties.OwnedListSource.get();
    // The key is the code itself and the first list column is its description, so the user picks
    // by description while EditValue yields the text that InsertCodeAtPositionClick inserts.
    properties.KeyFieldNames = "FieldName";
    properties.ListFieldNames = "Description;FieldName";
    properties.ListColumnWidths = {120, 100};
    properties.ListColumnCaptions = {"Description", "Field Name"};
    properties.ListFieldIndex = 0;
    properties.DropDownRows = 12;
    properties.DropDownAutoSize = false;
    properties.DropDownListStyle = TDropDownListStyle::FixedList;
    properties.ImmediatePost = true;
    cbxPredefinedFields->PropertiesChanged();
    cbxPredefinedFields->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    cbxPredefinedFields->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Preselects the first field so that Insert Field has a code to work with from the start; an
    // empty list is left without a selection.
    if (cbxPredefinedFields->count() > 0)
        cbxPredefinedFields->SetItemIndex(0);
}

// Valid only once FillPredefinedFields has run; the table still belongs to the combo, so callers
// must not keep the reference beyond the dialog.
TMemDataTable& TfrmReportFormatHeader::PredefinedFields() const {
    return *cbxPredefinedFields->Properties().OwnedListTable;
}

void TfrmReportFormatHeader::PredefinedFieldsInitPopup() {
    const int width = cbxPredefinedFields->width();
    // Worked out at every opening, as the combo can be resized with the dialog: a width of 180
    // gives 240, and 300 stays 300.
    cbxPredefinedFields->view()->setMinimumWidth(width > cDropDownWidth ? width : cDropDownWidth);
}

void TfrmReportFormatHeader::mLoadData() {
    memHeader->SetText(MemoTextOf(FPage1 ? FHeader->GetPage1() : FHeader->GetPageOther()));
    TfrmCustomDataEditor::mLoadData();
}

void TfrmReportFormatHeader::mSaveData() {
    TfrmCustomDataEditor::mSaveData();
    // Splitting and joining again brings all breaks to one form and drops a single break at the
    // end: "A\nB\n" is stored as "A\r\nB".
    const std::string text = JoinLines(TextLines(memHeader->Text()), false);
    if (FPage1)
        FHeader->SetPage1(text);
    else
        FHeader->SetPageOther(text);
}

void TfrmReportFormatHeader::ResetToDefaultClick() {
    FHeader->ResetToDefault(FPage1);
    // Reloading replaces whatever was typed in the memo but not yet saved. Only the header this
    // dialog edits is reset, as FPage1 is passed along.
    LoadData();
}

void TfrmReportFormatHeader::InsertCodeAtPositionClick() {
    const QString code = QString::fromStdString(cbxPredefinedFields->EditValue().AsString());
    QTextCursor cursor = memHeader->textCursor();
    // Without a selection this is simply the caret's position.
    const int at = cursor.selectionEnd();
    QString text = memHeader->toPlainText();
    text.insert(at, code);
    memHeader->setPlainText(text);
    // Setting the whole text puts the caret back at the start, so a fresh cursor is moved behind
    // the code. Inserting "[JobName]", nine characters, at position 5 leaves the caret at 14.
    cursor = memHeader->textCursor();
    cursor.setPosition(at + static_cast<int>(code.size()));
    memHeader->setTextCursor(cursor);
    memHeader->setFocus();
}

} // namespace vardell
