#pragma once
// "Local Data": resets the local file cache of the part image tables. After a reset the image
// tables already in memory stay in use; the next start loads them from the server again. A
// reset is refused while the images are still loading (the table store's message), and Reset
// then stays enabled; after a successful reset it stays disabled for this opening.

#include "forms/framework/Editors.h"
#include "forms/framework/ufrmCustom.h"

#include <string>

namespace vardell {

class TfrmLocalData : public TfrmCustom {
    Q_OBJECT
public:
    explicit TfrmLocalData(QWidget* AOwner = nullptr);

    static std::string StaticClassName() { return "TfrmLocalData"; }
    std::string ClassName() const override { return StaticClassName(); }
    bool AutoSizeToContent() const override { return true; }

    // Deletes the image tables' cache files; then Reset is disabled and the user told.
    void ResetImageCacheClick();
    // Closes the dialog.
    void CloseClick();

    // --- components ---
    TLayoutGroup* grpHardwareImageCache;
    TLayoutItem* lciResetImageCache;
    TLayoutItem* lciClose;
    TButton* btnResetImageCache;
    TButton* btnClose;
};

} // namespace vardell
