// The frames of the glass-mounted part types, registered by part type.
#include "forms/designer/ufrmPP.h"
#include "forms/designer/ufrmPPChannel.h"
#include "forms/designer/ufrmPPGlassClamp.h"
#include "forms/designer/ufrmPPGlassPivot.h"
#include "forms/designer/ufrmPPHandle.h"
#include "forms/designer/ufrmPPHeadChannel.h"
#include "forms/designer/ufrmPPMiniClip.h"
#include "forms/designer/ufrmPPTopBottomPivot.h"
#include "forms/designer/ufrmPPTransomClamp.h"
#include "forms/designer/ufrmPPWallClamp.h"
#include "forms/designer/ufrmPPWallHinge.h"

namespace vardell {

namespace {

// Makes the maker for one frame class. The lambda captures nothing and releases the new frame from
// its smart pointer, so whoever calls a maker must take over the raw pointer.
template <class T>
TPartPropertiesFrameMaker MakerOf() {
    return [](QWidget* AOwner, TPartProperties* AProperties) -> TfrmPP* {
        return TfrmCustom::Create<T>(AOwner, AProperties).release();
    };
}

} // namespace

// Looks the maker up by part type and gives an empty pointer when none is registered, so callers
// have to test the result.
TFormPtr<TfrmPP> CreatePartPropertiesFrame(TPartType APartType, QWidget* AOwner, TPartProperties* AProperties) {
    const TPartPropertiesFrameMaker maker = GetFormClassForPartType(APartType);
    if (!maker)
        return {};
    // The raw pointer released by the maker is owned again from here on.
    return TFormPtr<TfrmPP>(maker(AOwner, AProperties));
}

// Has to run before CreatePartPropertiesFrame can find the types listed here. A part type without
// a row yields no frame from this table.
void RegisterPartPropertiesFrames() {
    using P = TPartType;
    RegisterPartPropertiesFrame(P::ptHandle, MakerOf<TfrmPPHandle>());
    RegisterPartPropertiesFrame(P::ptGlassHinge, MakerOf<TfrmPPGlassHinge>());
    RegisterPartPropertiesFrame(P::ptWallHinge, MakerOf<TfrmPPWallHinge>());
    RegisterPartPropertiesFrame(P::ptGlassPivot, MakerOf<TfrmPPGlassPivot>());
    RegisterPartPropertiesFrame(P::ptWallPivot, MakerOf<TfrmPPWallPivot>());
    RegisterPartPropertiesFrame(P::ptTopBottomPivot, MakerOf<TfrmPPTopBottomPivot>());
    RegisterPartPropertiesFrame(P::ptGlassClamp, MakerOf<TfrmPPGlassClamp>());
    RegisterPartPropertiesFrame(P::ptWallClamp, MakerOf<TfrmPPWallClamp>());
    RegisterPartPropertiesFrame(P::ptTransomClamp, MakerOf<TfrmPPTransomClamp>());
    RegisterPartPropertiesFrame(P::ptMiniClip, MakerOf<TfrmPPMiniClip>());
    // Two part types may share a frame class: head bars use the head channel frame, and vinyl
    // profiles and water bars both use the profile frame.
    RegisterPartPropertiesFrame(P::ptHeadBar, MakerOf<TfrmPPHeadChannel>());
    RegisterPartPropertiesFrame(P::ptHeadChannel, MakerOf<TfrmPPHeadChannel>());
    RegisterPartPropertiesFrame(P::ptChannel, MakerOf<TfrmPPChannel>());
    RegisterPartPropertiesFrame(P::ptVinylProfile, MakerOf<TfrmPPProfileProps>());
    RegisterPartPropertiesFrame(P::ptWaterBar, MakerOf<TfrmPPProfileProps>());
}

} // namespace vardell
