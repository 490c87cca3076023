#pragma once

#include <windows.h>

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "accessible_annotations.h"
#include "caption_fonts.h"
#include "caption_label.h"
#include "picture_button.h"
#include "sheet/host.h"
#include "sheet/planner.h"
#include "skinned_window.h"

// `主窗口`: the sheet's one window. Its labels hold the character's values
// (the rules read and write their captions through sheet::Host), its
// portrait box shows the class, and each picture button runs one rule; the
// notice opens from here, modal over it.
class MainWindow final : public SkinnedWindow, public sheet::Host {
public:
    // Keys held with a click.
    struct Modifiers {
        bool shift = false;
        bool control = false;
    };

    explicit MainWindow(PictureStore& pictures);

    // Creates the window, applies the start class and shows it; false when
    // Windows refused the window.
    bool open(int show);

    // Every press of a rule button, by mouse, Space or Enter, comes here.
    void press(sheet::Operation operation, Modifiers modifiers);

    std::string readCaption(sheet::Field field) const override;
    void writeCaption(sheet::Field field, std::string_view text) override;
    void showPortrait(sheet::CharacterClass c) override;
    void openNotice() override;

    void clicked(int id) override;

protected:
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;
    void createChildren() override;
    void scaleChanged() override;
    void drawItem(const DRAWITEMSTRUCT& item) override;
    void escape() override;

private:
    void close();
    void drawPortrait(const DRAWITEMSTRUCT& item) const;
    bool overWebAddress() const;

    // Destroyed with the window object, at program end: that releases the
    // attack bounds it keeps between clicks.
    sheet::Planner planner_;
    std::vector<CaptionLabel> labels_;
    std::array<CaptionLabel*, sheet::kFieldCount> fields_{};
    std::vector<std::unique_ptr<PictureButton>> buttons_;
    HWND portrait_ = nullptr;
    std::optional<sheet::CharacterClass> portraitClass_;
    std::unique_ptr<CaptionFonts> fonts_;
    AccessibleAnnotations annotations_;
};
