#pragma once

#include <windows.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "accessible_annotations.h"
#include "caption_fonts.h"
#include "caption_label.h"
#include "picture_button.h"
#include "planning/batch.h"
#include "planning/commands.h"
#include "planning/session.h"
#include "sheet/host.h"
#include "skinned_window.h"
#include "tip_window.h"

class SkinnedMenu;

// `主窗口`: the sheet's one window. Its labels hold the character's values
// (the rules read and write their captions through sheet::Host), its
// portrait box shows the class, and each picture button runs one rule; the
// notice opens from here, modal over it.
class MainWindow final : public SkinnedWindow, public sheet::Host {
public:
    explicit MainWindow(PictureStore& pictures);
    ~MainWindow() override;

    // Creates the window, applies the start class and shows it; false when
    // Windows refused the window.
    bool open(int show);

    // Every click of a rule button, by mouse, Space, Enter, a + or - key
    // or the wheel, comes here; the planning session decides how many rule
    // clicks it makes (Shift, Ctrl) and what one undo step is.
    void click(sheet::Operation operation, planning::Modifier modifier,
               planning::Session::Step step = planning::Session::Step::New);

    std::string readCaption(sheet::Field field) const override;
    void writeCaption(sheet::Field field, std::string_view text) override;
    void showPortrait(sheet::CharacterClass c) override;
    void openNotice() override;

    void clicked(int id) override;
    bool keyDown(WPARAM key, bool repeated) override;
    void mousePressed() override;
    void hoverChanged(int id, bool hot) override;
    void buttonDown(int id) override;
    void buttonUp(int id) override;
    void captureLost(int id) override;

protected:
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;
    void createChildren() override;
    void scaleChanged() override;
    void drawItem(const DRAWITEMSTRUCT& item) override;
    void escape() override;

private:
    // What the balloon beside the window says, if anything.
    enum class Tip : std::uint8_t { None, Preview, Message };

    void close();
    // The preview of the hovered button's click, in the balloon.
    void showPreview();
    // A short word from the window (a paste that gives no build), for a
    // few seconds.
    void showMessage(std::string_view text);
    void hideTip();
    // Ctrl+C and Ctrl+V: the build as text on the clipboard, and back.
    void copyBuild();
    void pasteBuild();
    // Holding a rule button: its clicks repeat on the session's schedule.
    void repeatHeld();
    void stopHolding();
    // A wheel notch over a row's value or buttons clicks its + or -.
    void wheel(POINT screen, int delta, planning::Modifier modifier);
    void command(planning::Command command);
    void showMenu(POINT screen);
    void drawPortrait(const DRAWITEMSTRUCT& item) const;
    bool overWebAddress() const;

    // The rules, their history and the gestures, over this window's
    // labels. Destroyed with the window object, at program end: that
    // releases the attack bounds it keeps between clicks.
    planning::Session session_;
    std::vector<CaptionLabel> labels_;
    std::array<CaptionLabel*, sheet::kFieldCount> fields_{};
    std::vector<std::unique_ptr<PictureButton>> buttons_;
    HWND portrait_ = nullptr;
    std::optional<sheet::CharacterClass> portraitClass_;
    std::unique_ptr<CaptionFonts> fonts_;
    AccessibleAnnotations annotations_;
    TipWindow tip_;
    Tip tipShows_ = Tip::None;
    int hoveredId_ = 0;               // the button under the pointer, 0 for none
    HWND describedButton_ = nullptr;  // the button whose description the preview is
    int heldId_ = 0;                  // the rule button held down, 0 for none
    std::chrono::steady_clock::time_point heldSince_;
    int wheelDelta_ = 0;      // what is left of a notch turned in parts
    bool holdEnded_ = false;  // the next click is the one a hold ends with
    // The context menu while it is open: its items' sizes and faces are
    // asked of this window.
    SkinnedMenu* menu_ = nullptr;
};
