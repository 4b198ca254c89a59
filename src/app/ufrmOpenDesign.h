#pragma once
// The main window's "Open Design..." entry: a modal picker of the session's jobs that hold a
// design (number, name, customer), read from the server when the picker is made. OK (or a double-click on a
// job) opens the design editor on a working copy of the chosen job, embedded in the main window: a design
// that is not valid is opened only when the user says so. When the editor closes with OK the jobs' change
// message asks every job list to repaint.

#include "forms/framework/Grid.h"
#include "forms/framework/GridModels.h"
#include "forms/framework/ufrmCustomDataEditor.h"

#include <memory>
#include <string>

namespace vardell {

class IJob;
class TContainer;

inline constexpr const char* rsInvalidDesignOpenAnyway =
    "Sorry that design appears to be invalid. Would you like to open anyway?";

// Opens the design editor on a working copy of AJob (a new job from AContainer holding AJob's
// serialised form), embedded in the main window with the hour-glass showing. A design that is
// not valid asks first; No opens nothing. Whether the editor was opened.
bool OpenDesignEditor(const std::shared_ptr<IJob>& AJob, TContainer& AContainer);

class TfrmOpenDesign : public TfrmCustomDataEditor {
public:
    // The jobs, entities and services come from AContainer, the program-wide container when none
    // is given; it must outlive the picker.
    explicit TfrmOpenDesign(TContainer* AContainer = nullptr);

    static std::string StaticClassName() { return "TfrmOpenDesign"; }
    std::string ClassName() const override { return StaticClassName(); }

    // The job focused in the list, or nullptr.
    std::shared_ptr<IJob> FocusedJob() const;

    // Opens the focused job's design; the picker stays open when nothing was opened.
    void OkClick() override;

    // --- components ---
    TGridView* grdJobs;
    TEntityListModel<IJob>* Jobs;

private:
    TContainer* FContainer;
};

} // namespace vardell
