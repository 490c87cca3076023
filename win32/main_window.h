#pragma once

#include <windows.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "accessible_annotations.h"
#include "caption_fonts.h"
#include "caption_label.h"
#include "live_region.h"
#include "picture_button.h"
#include "planning/window_model.h"
#include "skinned_window.h"
#include "target_window.h"
#include "tip_window.h"
#include "win32_clipboard.h"

class SkinnedMenu;

// The sheet's one window, painted from planning::WindowModel: Windows'
// mouse, wheel, keys, menu and timer go to the model as its neutral input,
// and after each event the window shows what the model says changed (its
// labels' captions, the portrait, the lit button, the balloon, the notice,
// closing). It decides nothing itself.
class MainWindow final : public SkinnedWindow {
public:
    explicit MainWindow(PictureStore& pictures);
    ~MainWindow() override;

    // Creates the window, applies the start class and shows it; false when
    // Windows refused the window.
    bool open(int show);

    void clicked(int id) override;
    bool keyDown(WPARAM key, bool repeated) override;
    void keyUp(WPARAM key) override;
    void hoverChanged(int id, bool hot) override;
    bool lit(int id, bool hot) const override;
    void buttonDown(int id) override;
    void buttonUp(int id) override;
    void captureLost(int id) override;

protected:
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;
    void createChildren() override;
    void scaleChanged() override;
    void drawItem(const DRAWITEMSTRUCT& item) override;
    std::vector<DrawnChild> childrenOfFirstPaint() const override;
    void escape() override;

private:
    // Paints what the model says changed, and re-arms its timer: after
    // every event the model was given.
    void apply();
    void showBalloon();
    void showNotice();
    void armTimer();
    void modifiersChanged();
    void showMenu(POINT screen);
    void drawPortrait(const DRAWITEMSTRUCT& item) const;
    bool overWebAddress() const;
    // The button the keyboard focus is on, by its place in the table.
    std::optional<planning::ButtonIndex> focusedButton() const;
    // Gives a screen reader the button's row as the model has it.
    void describe(planning::ButtonIndex button);

    Win32Clipboard clipboard_;
    // The window's state and its rules. Destroyed with the window object,
    // at program end: that releases the attack bounds kept between clicks.
    planning::WindowModel model_{clipboard_};
    // The target planner's window, made when first opened; after the model,
    // which it shows, so that it goes first.
    std::unique_ptr<TargetWindow> targets_;
    std::vector<CaptionLabel> labels_;
    std::vector<std::unique_ptr<PictureButton>> buttons_;
    HWND portrait_ = nullptr;
    std::unique_ptr<CaptionFonts> fonts_;
    AccessibleAnnotations annotations_;
    // Each label's description as last given to the screen reader.
    std::array<std::string, layout::kLabels.size()> descriptions_;
    LiveRegion live_{annotations_};
    TipWindow tip_;
    // The button whose lit face shows, and the one whose description the
    // shown preview is (in place of its row's).
    std::optional<planning::ButtonIndex> litShown_;
    HWND describedButton_ = nullptr;
    // The notice is running its modal loop: the events it lets through
    // paint, but do not open it again.
    bool inNotice_ = false;
    // The context menu while it is open: its items' sizes and faces are
    // asked of this window.
    SkinnedMenu* menu_ = nullptr;
};
