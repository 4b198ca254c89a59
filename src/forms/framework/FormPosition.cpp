/*
 * Reads and writes a form's window state and bounds as integers under HKEY_CURRENT_USER. Both
 * directions build the key from the form's class name, so forms of one class share one placement
 * and the last one saved wins. Loading applies each value as soon as it is read and takes its
 * fallbacks from the form itself.
 */
#include "forms/framework/FormPosition.h"

#include "core/Registry.h"
#include "forms/framework/ufrmCustom.h"

namespace vardell {

namespace {
constexpr std::int32_t cWindowStateNormal = 0;
constexpr std::int32_t cWindowStateMaximized = 2;
} // namespace

std::string GetFormPositionKey(const TfrmCustom& AForm) {
    return GetFormPositionKey(AForm.ClassName());
}

void SaveFormPosition(const TfrmCustom& AForm) {
    const std::string key = GetFormPositionKey(AForm);
    if (AForm.isMaximized()) {
        RegWriteInteger(HKEY_CURRENT_USER, key, "WindowState", cWindowStateMaximized);
        return;
    }
    RegWriteInteger(HKEY_CURRENT_USER, key, "WindowState", cWindowStateNormal);
    RegWriteInteger(HKEY_CURRENT_USER, key, "Top", AForm.y());
    RegWriteInteger(HKEY_CURRENT_USER, key, "Left", AForm.x());
    RegWriteInteger(HKEY_CURRENT_USER, key, "Width", AForm.width());
    RegWriteInteger(HKEY_CURRENT_USER, key, "Height", AForm.height());
}

void LoadFormPosition(TfrmCustom& AForm) {
    const std::string key = GetFormPositionKey(AForm);
    if (!RegValueExists(HKEY_CURRENT_USER, key, "WindowState")) {
        AForm.setWindowState(AForm.windowState() | Qt::WindowMaximized);
        return;
    }
    const std::int32_t current = AForm.isMaximized() ? cWindowStateMaximized : cWindowStateNormal;
    if (RegReadInteger(HKEY_CURRENT_USER, key, "WindowState", current) == cWindowStateMaximized) {
        AForm.setWindowState(AForm.windowState() | Qt::WindowMaximized);
        return;
    }
    // Drops the maximised, minimised and full-screen bits before the bounds are applied, so that
    // move and resize act on a normal window; other state bits stay.
    AForm.setWindowState(AForm.windowState() &
                         ~(Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
    const int top = RegReadInteger(HKEY_CURRENT_USER, key, "Top", AForm.y());
    // One coordinate at a time, the other as the form has it now: a missing value leaves that side
    // alone.
    AForm.move(AForm.x(), top);
    const int left = RegReadInteger(HKEY_CURRENT_USER, key, "Left", AForm.x());
    AForm.move(left, AForm.y());
    const int width = RegReadInteger(HKEY_CURRENT_USER, key, "Width", AForm.width());
    AForm.resize(width, AForm.height());
    const int height = RegReadInteger(HKEY_CURRENT_USER, key, "Height", AForm.height());
    AForm.resize(AForm.width(), height);
}

} // namespace vardell
