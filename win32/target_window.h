#pragma once

#include <windows.h>

#include <array>
#include <functional>
#include <memory>

#include "accessible_annotations.h"
#include "caption_fonts.h"
#include "picture_button.h"
#include "planning/target.h"
#include "planning/window_model.h"
#include "skinned_window.h"

// 配点目标: the target planner's window, beside the main window and owned by
// it, painted from the window model's TargetPanel. Each keystroke in an
// entry goes to the model before it shows (a refused one never shows), and
// Esc and Enter anywhere in the window are the model's planner keys. After
// every event it calls `changed`, and the main window applies what the model
// says changed (to both windows).
class TargetWindow final : public SkinnedWindow {
public:
    TargetWindow(PictureStore& pictures, planning::WindowModel& model,
                 std::function<void()> changed);
    ~TargetWindow() override;

    // Shows the planner beside `owner`, at its scale, when the model has it
    // open, hides it when not, and brings what it shows up to date.
    void update(HWND owner, int scale);

    void clicked(int id) override;
    bool keyDown(WPARAM key, bool repeated) override;
    bool lit(int id, bool hot) const override;

protected:
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;
    void createChildren() override;
    void scaleChanged() override;
    void drawItem(const DRAWITEMSTRUCT& item) override;
    void escape() override { plannerKey(planning::Key::Escape); }
    void enter() override { plannerKey(planning::Key::Enter); }

private:
    static LRESULT CALLBACK entryProcedure(HWND edit, UINT message, WPARAM wParam, LPARAM lParam);
    void plannerKey(planning::Key key);
    void entryChanged(std::size_t target);
    void showModel();
    void moveFocus(bool forward);
    void drawResult(const DRAWITEMSTRUCT& item) const;

    planning::WindowModel& model_;
    std::function<void()> changed_;
    std::array<HWND, planning::kTargetCount> names_{};
    std::array<HWND, planning::kTargetCount> entries_{};
    std::array<HWND, planning::kTargetCount> afters_{};
    HWND result_ = nullptr;
    PictureButton switch_;
    PictureButton apply_;
    PictureButton copy_;
    PictureButton cross_;
    std::unique_ptr<CaptionFonts> fonts_;
    AccessibleAnnotations annotations_;
    // The selection of the entry being typed in, as it was before the
    // keystroke: a refused keystroke puts it back with the text.
    DWORD selectionStart_ = 0;
    DWORD selectionEnd_ = 0;
    // The window itself is setting an entry's text: no keystroke.
    bool settingEntry_ = false;
};
