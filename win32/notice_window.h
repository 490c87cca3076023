#pragma once

#include <windows.h>

#include "accessible_annotations.h"
#include "picture_button.h"
#include "skinned_window.h"

// `提示窗口`: tells the player that a class is not available yet. Modal
// over the main window: it takes no input until OK, Enter or Esc closes
// the notice.
class NoticeWindow final : public SkinnedWindow {
public:
    explicit NoticeWindow(PictureStore& pictures);

    // Shows the notice over `owner` and returns once it has been closed.
    void runModal(HWND owner);

    void clicked(int id) override;

protected:
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;
    void createChildren() override;
    void scaleChanged() override {}
    void drawItem(const DRAWITEMSTRUCT& item) override;
    void escape() override { done_ = true; }
    // OK is the default button: Enter confirms wherever the focus is.
    void enter() override { done_ = true; }

private:
    PictureButton ok_;
    AccessibleAnnotations annotations_;
    bool done_ = false;
};
