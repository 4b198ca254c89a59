#pragma once
// "Report Header Editor": one header text of one report, the page-1 header or the other-pages
// header, as raw text with its codes. The codes offered ("[JobName]", "[PrintDate]" ...) are
// inserted as text; they are replaced by values only when a report is made. The dialog reads and
// writes the report's settings object directly: OK writes the memo's text into it, and "Reset to
// Defaults" puts the report's default text into it at once, so a caller that must undo that on
// Cancel puts its own text back.
//
// The memo shows every line break of the stored text ("\r", "\n" or "\r\n") as a new line; OK
// stores the memo's lines separated by a carriage return and line feed.

#include "forms/framework/Editors.h"
#include "forms/framework/ufrmCustomDataEditor.h"

#include <memory>
#include <string>
#include <vector>

namespace vardell {

class IBaseReportSettings;
class TMemDataTable;

class TfrmReportFormatHeader : public TfrmCustomDataEditor {
    Q_OBJECT
public:
    // Edits the page-1 header of AHeader when APage1, else its other-pages header.
    TfrmReportFormatHeader(QWidget* AOwner, std::shared_ptr<IBaseReportSettings> AHeader, bool APage1);

    static std::string StaticClassName() { return "TfrmReportFormatHeader"; }
    std::string ClassName() const override { return StaticClassName(); }

    // The memo from the header text; then the inherited step.
    void mLoadData() override;
    // The header text from the memo.
    void mSaveData() override;

    // The report's default text into the settings object, then into the memo.
    void ResetToDefaultClick();
    // The chosen code inserted right after the memo's selection (which stays), the caret after
    // the code, the memo focused.
    void InsertCodeAtPositionClick();

    const std::shared_ptr<IBaseReportSettings>& Header() const { return FHeader; }
    bool Page1() const { return FPage1; }
    // The list of codes the combo offers: "FieldName" and "Description".
    TMemDataTable& PredefinedFields() const;

    // --- components ---
    TLayoutGroup* grpFieldSelector;
    TLayoutItem* lciPredefinedFields;
    TLayoutItem* lciInsertCodeAtPosition;
    TLayoutItem* lciHeaderCaption;
    TLayoutItem* lciHeader;
    TLayoutItem* lciResetToDefault;
    TLookupComboBox* cbxPredefinedFields;
    TButton* btnInsertCodeAtPosition;
    TLabel* lblHeader;
    TMemo* memHeader;
    TButton* btnResetToDefault;

protected:
    // The inherited steps, then Reset to Defaults placed on the left of the bottom row.
    void CreateSteps() override;

private:
    void FillPredefinedFields();
    void PredefinedFieldsInitPopup();

    std::shared_ptr<IBaseReportSettings> FHeader;
    bool FPage1;
};

// The lines of AText, which may separate them by "\r\n", "\r" or "\n"; a line break at the very
// end starts no further line, and an empty text has none.
std::vector<std::string> TextLines(const std::string& AText);
// AText's lines one below the other, as a memo takes them.
std::string MemoTextOf(const std::string& AText);
// ALines joined by a carriage return and line feed, also after the last line when ABreakAfterLast.
std::string JoinLines(const std::vector<std::string>& ALines, bool ABreakAfterLast);

} // namespace vardell
