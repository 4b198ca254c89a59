/*
 * Draws a 3D scene into an offscreen framebuffer and hands it back as a QImage. The first snapshot
 * makes the context, the surface and the renderer and asks the context for its size limits; later
 * ones reuse them, and the framebuffer too while the size and sample count stay the same.
 * TCurrentContext brackets the OpenGL work, so a caller with a context of its own, such as a
 * widget being painted, gets it back afterwards even when an exception passes through.
 */
#include "platform_qt/Scene3DSnapshot.h"

#include "core/Raise.h"
#include "geometry/unit3DEngine.h"
#include "platform_qt/Scene3DRenderer.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QSurfaceFormat>

#include <algorithm>

#ifndef GL_MAX_SAMPLES
// Some system OpenGL headers stop at an early version and lack this name, which Snapshot needs to
// ask for the sample limit.
#define GL_MAX_SAMPLES 0x8D57
#endif
#include <new>
#include <string>
#include <utility>

namespace vardell {

namespace {

constexpr double cReportPictureDpi = 96;

std::string SizeText(const QSize& ASize) {
    return std::to_string(ASize.width()) + " x " + std::to_string(ASize.height());
}

} // namespace

void Check3DPictureSize(const QSize& ASize) {
    // A default QSize is -1 x -1, so a size that was never set raises here just as 0 x 10 does.
    if (ASize.width() <= 0 || ASize.height() <= 0) {
        RaiseDeveloperError("3D snapshot: " + SizeText(ASize) + " pixels is not a picture size");
    }
}

namespace {

// Makes a context current for a scope and then puts back whatever was current before (or leaves
// none current when the one before cannot be had back).
class TCurrentContext {
public:
    // A context that cannot be made current: EkwException.
    TCurrentContext(QOpenGLContext& AContext, QSurface& ASurface)
        : TCurrentContext(AContext, ASurface, std::nothrow) {
        // The delegated constructor has finished by now, so the destructor still runs when this
        // raises; it sees FMade false and changes nothing.
        if (!FMade) {
            RaiseException("3D snapshot: the OpenGL context could not be made current");
        }
    }
    // Never throws: Made says whether the context is current.
    TCurrentContext(QOpenGLContext& AContext, QSurface& ASurface, std::nothrow_t) noexcept
        : FContext(AContext)
        , FPrevious(QOpenGLContext::currentContext())
        , FPreviousSurface(FPrevious ? FPrevious->surface() : nullptr)
        , FMade(FContext.makeCurrent(&ASurface)) {}
    TCurrentContext(const TCurrentContext&) = delete;
    TCurrentContext& operator=(const TCurrentContext&) = delete;
    ~TCurrentContext() {
        // Nothing to undo when the switch failed, or when this context was already the current one
        // and so stays current for the outer scope.
        if (!FMade || FPrevious == &FContext) {
            return;
        }
        // The previous context comes back on the surface it had. Failing that, this one is let go,
        // so that it does not stay current on a surface its owner may be about to destroy.
        if (!FPrevious || !FPreviousSurface || !FPrevious->makeCurrent(FPreviousSurface)) {
            FContext.doneCurrent();
        }
    }

    bool Made() const { return FMade; }

private:
    // The order of the members matters: they are initialised as declared, so the previous context
    // and surface are noted before FMade's initialiser calls makeCurrent and replaces them.
    QOpenGLContext& FContext;
    QOpenGLContext* FPrevious;
    QSurface* FPreviousSurface;
    bool FMade;
};

} // namespace

T3DSnapshotRenderer::T3DSnapshotRenderer()
    : T3DSnapshotRenderer(&T3DSnapshotRenderer::MakeDefaultContext) {}

T3DSnapshotRenderer::T3DSnapshotRenderer(TContextMaker AContextMaker)
    : FContextMaker(std::move(AContextMaker)) {}

T3DSnapshotRenderer::~T3DSnapshotRenderer() {
    // The framebuffer and the shaders go in their own context; whatever the caller had current
    // is current again afterwards.
    if (!FContext || !FSurface) {
        // No snapshot ever got as far as a context, so there is nothing in OpenGL to free.
        return;
    }
    // The form that does not throw, since an exception leaving a destructor would end the program.
    const TCurrentContext Current(*FContext, *FSurface, std::nothrow);
    if (Current.Made()) {
        // Freed here and not left to the member destructors: those run after Current has gone out
        // of scope and the caller's context is back.
        FFramebuffer.reset();
        if (FRenderer) {
            FRenderer->Release();
        }
    }
}

std::unique_ptr<QOpenGLContext> T3DSnapshotRenderer::MakeDefaultContext() {
    auto Context = std::make_unique<QOpenGLContext>();
    // The format has to be set before create, which is when Qt reads it.
    Context->setFormat(Renderer3DSurfaceFormat(QSurfaceFormat::defaultFormat()));
    if (!Context->create()) {
        return nullptr;
    }
    return Context;
}

// Does its work once and builds everything in locals first. A failure at any step leaves the
// members empty, so the next snapshot starts again from nothing.
void T3DSnapshotRenderer::MakeContext() {
    if (FContext) {
        return;
    }
    // An empty TContextMaker would throw std::bad_function_call if called; it counts as a maker
    // that gave no context and ends in the same error below.
    std::unique_ptr<QOpenGLContext> Context = FContextMaker ? FContextMaker() : nullptr;
    if (!Context || !Context->isValid()) {
        RaiseException("3D snapshot: no OpenGL context could be created, so the 3D picture cannot be drawn");
    }
    auto Surface = std::make_unique<QOffscreenSurface>();
    // The surface takes the format the context really got, which may differ from the one
    // requested, because the two must be compatible for makeCurrent.
    Surface->setFormat(Context->format());
    // Qt wants this call on the GUI thread, so the first snapshot has to be taken there.
    Surface->create();
    if (!Surface->isValid()) {
        RaiseException(
            "3D snapshot: no offscreen OpenGL surface could be created, so the 3D picture cannot be drawn");
    }
    auto Renderer = std::make_unique<T3DSceneRenderer>();
    int MaximumSide = 0;
    {
        // Current only within this block: Initialise and the queries need it, and the caller's
        // context is back before the members are set.
        TCurrentContext Current(*Context, *Surface);
        Renderer->Initialise();
        QOpenGLFunctions* Functions = Context->functions();
        GLint Texture = 0;
        GLint Renderbuffer = 0;
        GLint Viewport[2] = {0, 0};
        Functions->glGetIntegerv(GL_MAX_TEXTURE_SIZE, &Texture);
        Functions->glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &Renderbuffer);
        Functions->glGetIntegerv(GL_MAX_VIEWPORT_DIMS, Viewport);
        // A picture has to fit the textures, the renderbuffers and the viewport alike, so the
        // smallest limit counts: 16384, 8192 and 32768 x 32768 give 8192. A query that leaves its
        // zero makes the limit 0, and Snapshot then refuses every size.
        MaximumSide = std::min({Texture, Renderbuffer, Viewport[0], Viewport[1]});
    }
    // FContext is what marks the set as complete, so the members are filled only now that nothing
    // more can fail.
    FContext = std::move(Context);
    FSurface = std::move(Surface);
    FRenderer = std::move(Renderer);
    FMaximumSide = MaximumSide;
}

int T3DSnapshotRenderer::MaximumFramebufferSide() {
    MakeContext();
    return FMaximumSide;
}

QImage T3DSnapshotRenderer::Snapshot(const T3DScene& AScene, const T3DCamera& ACamera, const QSize& ASize,
                                     double ADpi, TSampling ASampling) {
    // Checked before OpenGL is touched, so a bad size raises the same error on a machine without
    // OpenGL.
    Check3DPictureSize(ASize);
    // This call also makes the context on first use; FContext, FSurface and FRenderer may be used
    // only after it.
    const int MaximumSide = MaximumFramebufferSide();
    if (ASize.width() > MaximumSide || ASize.height() > MaximumSide) {
        RaiseDeveloperError("3D snapshot: " + SizeText(ASize) + " pixels is larger than the " +
                            std::to_string(MaximumSide) + " x " + std::to_string(MaximumSide) +
                            " framebuffer the OpenGL context allows");
    }
    TCurrentContext Current(*FContext, *FSurface);
    int Samples = 0;
    if (ASampling == TSampling::Smoothed) {
        GLint Offered = 0;
        FContext->functions()->glGetIntegerv(GL_MAX_SAMPLES, &Offered);
        // At most 16 samples: an offer of 8 gives 8, one of 32 gives 16, and one of 0 draws the
        // same as Plain.
        Samples = std::clamp(static_cast<int>(Offered), 0, 16);
    }
    // A run of pictures of one size and sampling shares one framebuffer. Going from 800 x 600 to
    // 640 x 480, or from 0 to 8 samples, makes a new one.
    if (!FFramebuffer || FFramebuffer->size() != ASize || Samples != FSamples) {
        // The old framebuffer goes first, so the two never take up memory together. If the new one
        // fails, none is left and the next snapshot makes its own.
        FFramebuffer.reset();
        QOpenGLFramebufferObjectFormat Format;
        Format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
        Format.setSamples(Samples);
        auto Framebuffer = std::make_unique<QOpenGLFramebufferObject>(ASize, Format);
        if (!Framebuffer->isValid()) {
            RaiseException("3D snapshot: no OpenGL framebuffer of " + SizeText(ASize) +
                           " pixels could be made");
        }
        FFramebuffer = std::move(Framebuffer);
        FSamples = Samples;
    }
    if (!FFramebuffer->bind()) {
        RaiseException("3D snapshot: the OpenGL framebuffer could not be bound");
    }
    try {
        FRenderer->Render(AScene, ACamera, ASize.width(), ASize.height(), ADpi);
    } catch (...) {
        // The framebuffer outlives this call, so it is unbound on the error path too and does not
        // stay the target of later drawing in this context.
        FFramebuffer->release();
        throw;
    }
    // OpenGL keeps the bottom row first; true flips the picture so that its first row is the top
    // one. It must be read while the context is still current.
    QImage Picture = FFramebuffer->toImage(true);
    FFramebuffer->release();
    // A failed read gives a null image, whose size is 0 x 0, so it is caught here as well.
    if (Picture.size() != ASize) {
        RaiseException("3D snapshot: the OpenGL framebuffer gave a picture of " + SizeText(Picture.size()) +
                       " pixels instead of " + SizeText(ASize));
    }
    // RGB32 has no alpha, so whatever the drawing left in that channel cannot make the picture
    // see-through.
    return Picture.convertToFormat(QImage::Format_RGB32);
}

QImage T3DSnapshotRenderer::ReportPicture(T3DEngine& AEngine, TShower* ADesign, const QSize& ASize) {
    Check3DPictureSize(ASize);
    AEngine.UpdateShower(ADesign);
    AEngine.FitToWindow(ASize.width(), ASize.height());
    return Snapshot(AEngine.Scene(), AEngine.Camera(), ASize, cReportPictureDpi);
}

} // namespace vardell
