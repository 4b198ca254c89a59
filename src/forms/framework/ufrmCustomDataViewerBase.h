#pragma once
// The record page over a data set the page builds itself (the shower templates): the search box,
// the toolbar and the actions of the record pages (ufrmCustomDBViewerBase.h), a data set rebuilt
// on every refresh, and the current record's id kept across the rebuilds.
//
// A page builds its data set in its own RefreshData between BeginRefresh and EndRefresh, links it
// to dsData, and shows the current record's details in ClearCurrentRecord and LoadCurrentRecord.
// When the outermost refresh ends, actReloadRecord posts WM_USER+3 (UpdateActions) and then
// WM_USER+9 (ClearCurrentRecord, LoadCurrentRecord): refreshes nested inside it post nothing.
// Editing belongs to the page.

#include "forms/framework/ufrmCustomDBViewerBase.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vardell {

class TDataSource;
class TMemDataTable;

class TfrmCustomDataViewerBase : public TfrmCustom, public TRecordPageComponents {
    Q_OBJECT
public:
    explicit TfrmCustomDataViewerBase(QWidget* AOwner = nullptr);
    // Frees the data set when the page owns it. (A page's own ClearCurrentRecord cannot run from
    // here: a page that must clear its details when it goes does so in its own destructor.)
    ~TfrmCustomDataViewerBase() override;

    static std::string StaticClassName() { return "TfrmCustomDataViewerBase"; }
    std::string ClassName() const override { return StaticClassName(); }

    QAction* actReloadRecord = nullptr;
    std::unique_ptr<TDataSource> dsData;

    // --- virtual operations ---
    // BeginRefresh; FreeDataSet; finally EndRefresh. Pages build their data set in between.
    virtual void RefreshData();
    // When OwnsDataSet and there is a data set: detaches it from dsData and frees it.
    virtual void FreeDataSet();
    virtual bool HasDataSet() const { return FDataSet != nullptr; }
    // 0 without a data set, else its record count.
    virtual int GetRecordCount() const;
    virtual bool OwnsDataSet() const { return true; }
    // When there is a data set, TrackCurrentRecord and the data set has the key field:
    // FCurrentRecordId := the key value of the current row.
    virtual void LoadCurrentRecord();
    virtual void ClearCurrentRecord() {}
    virtual bool TrackCurrentRecord() const { return true; }
    virtual std::string GetKeyFieldName() const { return "Id"; }
    // The key value of the current row; -1 without a data set.
    virtual int GetCurrentId();
    virtual void New() {}
    virtual void Edit() {}
    virtual void Copy() {}
    virtual void DeleteRecord() {}
    // actEdit, actCopy and actDelete enabled when GetRecordCount > 0.
    virtual void UpdateActions();
    virtual void Print() {}
    // Runs actRefreshDataset, selects the whole search text and focuses the search box.
    virtual void Search();
    // Empties the search box, runs actRefreshDataset, focuses the search box.
    virtual void ClearSearch();
    virtual void FromXml() {}
    virtual void ToXml() {}
    // Asks cConfirmDeleteRecord (confirmation, Yes and No); true on Yes.
    virtual bool ConfirmDelete();
    // The application key + "\Grids".
    virtual std::string GetGridsRegistryKey() const;

    // The nesting of refreshes; the end of the outermost one runs actReloadRecord.
    void BeginRefresh();
    void EndRefresh();

    TMemDataTable* DataSet() const noexcept { return FDataSet; }
    std::int32_t CurrentRecordId() const noexcept { return FCurrentRecordId; }
    std::int32_t RefreshCount() const noexcept { return FRefreshCount; }

protected:
    void AfterConstruction() override;
    void FormMessage(int AMessage, std::int64_t AWParam) override;
    void FormShow(QObject* ASender) override;
    void DoFormFirstShow() override;

    // Makes ADataSet the page's data set and links it to dsData. The page holds a data set given
    // as a unique_ptr (FreeDataSet frees it when OwnsDataSet); one given as a pointer stays the
    // caller's, who keeps it alive while it is linked. A held data set there before is freed.
    void SetDataSet(std::unique_ptr<TMemDataTable> ADataSet);
    void SetDataSet(TMemDataTable* ADataSet);

    TMemDataTable* FDataSet = nullptr;
    std::int32_t FCurrentRecordId = -1; // -1: none
    std::int32_t FRefreshCount = 0;

private:
    // The data set when the page owns it.
    std::unique_ptr<TMemDataTable> FOwnedDataSet;
};

} // namespace vardell
