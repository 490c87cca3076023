#include "main_window.h"

#include <windowsx.h>

#include "control_ids.h"
#include "notice_window.h"
#include "picture.h"
#include "picture_store.h"
#include "text.h"

namespace {

const wchar_t* portraitPicture(sheet::CharacterClass c) {
    switch (c) {
        case sheet::CharacterClass::狂战士: return L"portrait_berserker";
        case sheet::CharacterClass::魔法师: return L"portrait_mage";
        case sheet::CharacterClass::龙骑士: return L"portrait_dragon_knight";
        case sheet::CharacterClass::圣射手: return L"portrait_holy_archer";
    }
    return L"";
}

const wchar_t* facePicture(layout::Face face) {
    switch (face) {
        case layout::Face::Plus: return L"plus";
        case layout::Face::Minus: return L"minus";
        case layout::Face::Cross: return L"close";
    }
    return L"";
}

// The program file's icon at the sizes this screen shows icons at.
HICON programIcon(int metric) {
    const int size = GetSystemMetrics(metric);
    return static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), L"KAT_PLANNER", IMAGE_ICON, size, size, 0));
}

MainWindow::Modifiers heldModifiers() {
    return {(GetKeyState(VK_SHIFT) & 0x8000) != 0, (GetKeyState(VK_CONTROL) & 0x8000) != 0};
}

}  // namespace

MainWindow::MainWindow(PictureStore& pictures)
    : SkinnedWindow(
          pictures,
          {win32ids::kMainClass, L"main_background", {layout::kMainWidth, layout::kMainHeight}}) {
    labels_.reserve(layout::kLabels.size());
    for (const layout::LabelSpec& spec : layout::kLabels) {
        labels_.emplace_back(spec);
        if (spec.field) {
            fields_[sheet::index(*spec.field)] = &labels_.back();
        }
    }
    std::vector<PictureButton*> tabOrder;
    for (std::size_t i = 0; i < layout::kButtons.size(); ++i) {
        const layout::ButtonSpec& spec = layout::kButtons[i];
        const std::wstring face = facePicture(spec.face);
        buttons_.push_back(std::make_unique<PictureButton>(
            *this, win32ids::kButtonBase + static_cast<int>(i), spec.rect, face + L"_idle",
            face + L"_hot", widen(spec.accessibleName)));
        tabOrder.push_back(buttons_.back().get());
    }
    setTabOrder(std::move(tabOrder));
}

bool MainWindow::open(int show) {
    if (!create(nullptr, widen(layout::kMainTitle), WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX,
                programIcon(SM_CXICON), programIcon(SM_CXSMICON))) {
        return false;
    }
    planner_.startClass(*this);
    ShowWindow(hwnd(), show);
    UpdateWindow(hwnd());
    return true;
}

void MainWindow::createChildren() {
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        CaptionLabel& label = labels_[i];
        label.create(hwnd(), win32ids::kLabelBase + static_cast<int>(i));
        if (label.spec().field) {
            // The caption is the value; the description says which value,
            // as the artwork paints it beside the box.
            annotations_.setDescription(label.hwnd(), widen(label.spec().painted));
        }
    }
    portrait_ = CreateWindowExW(
        0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SS_OWNERDRAW, 0, 0, 0, 0,
        hwnd(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(win32ids::kPortraitBox)),
        GetModuleHandleW(nullptr), nullptr);
    for (const auto& button : buttons_) {
        button->create();
    }
    // A later button lies on top where two overlap (超级按钮19 over 18,
    // 17 over 16), and on top of the labels: each goes to the top in turn.
    for (const auto& button : buttons_) {
        SetWindowPos(button->hwnd(), HWND_TOP, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

void MainWindow::scaleChanged() {
    fonts_ = std::make_unique<CaptionFonts>(scale());
    for (const CaptionLabel& label : labels_) {
        label.place(scale());
    }
    const RECT box = scaled(layout::kPortraitBox);
    SetWindowPos(portrait_, nullptr, box.left, box.top, box.right - box.left, box.bottom - box.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT MainWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SETCURSOR:
            // 标签2 looks like a link (a click on it does nothing); labels
            // let the mouse through, so the window answers for it.
            if (reinterpret_cast<HWND>(wParam) == hwnd() && LOWORD(lParam) == HTCAPTION &&
                overWebAddress()) {
                SetCursor(LoadCursorW(nullptr, IDC_HAND));
                return TRUE;
            }
            break;
        case WM_CLOSE: close(); return 0;
        case WM_DESTROY:
            annotations_.clear();
            PostQuitMessage(0);
            return 0;
        default: break;
    }
    return SkinnedWindow::handle(message, wParam, lParam);
}

bool MainWindow::overWebAddress() const {
    POINT pointer{};
    GetCursorPos(&pointer);
    for (const CaptionLabel& label : labels_) {
        if (label.spec().name == "标签2") {
            RECT r{};
            GetWindowRect(label.hwnd(), &r);
            return PtInRect(&r, pointer) != FALSE;
        }
    }
    return false;
}

void MainWindow::drawItem(const DRAWITEMSTRUCT& item) {
    if (item.CtlID == static_cast<UINT>(win32ids::kPortraitBox)) {
        drawPortrait(item);
        return;
    }
    const int id = static_cast<int>(item.CtlID);
    if (id >= win32ids::kButtonBase &&
        id < win32ids::kButtonBase + static_cast<int>(buttons_.size())) {
        buttons_[static_cast<std::size_t>(id - win32ids::kButtonBase)]->draw(item);
        return;
    }
    if (id >= win32ids::kLabelBase &&
        id < win32ids::kLabelBase + static_cast<int>(labels_.size()) && fonts_) {
        labels_[static_cast<std::size_t>(id - win32ids::kLabelBase)].draw(item, *fonts_);
    }
}

void MainWindow::drawPortrait(const DRAWITEMSTRUCT& item) const {
    const Picture* picture =
        portraitClass_ ? pictures().get(portraitPicture(*portraitClass_), scale()) : nullptr;
    if (picture == nullptr) {
        FillRect(item.hDC, &item.rcItem, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        return;
    }
    picture->copyTo(item.hDC, 0, 0);
}

void MainWindow::clicked(int id) {
    const int index = id - win32ids::kButtonBase;
    if (index < 0 || index >= static_cast<int>(layout::kButtons.size())) {
        return;
    }
    if (const auto operation = layout::kButtons[static_cast<std::size_t>(index)].operation) {
        press(*operation, heldModifiers());
    } else {
        close();
    }
}

void MainWindow::press(sheet::Operation operation, Modifiers /*modifiers*/) {
    planner_.run(operation, *this);
}

void MainWindow::escape() {
    close();
}

void MainWindow::close() {
    DestroyWindow(hwnd());
}

std::string MainWindow::readCaption(sheet::Field field) const {
    return fields_[sheet::index(field)]->caption();
}

void MainWindow::writeCaption(sheet::Field field, std::string_view text) {
    fields_[sheet::index(field)]->setCaption(text);
}

void MainWindow::showPortrait(sheet::CharacterClass c) {
    portraitClass_ = c;
    InvalidateRect(portrait_, nullptr, FALSE);
}

void MainWindow::openNotice() {
    // A new notice each time, gone when it closes.
    NoticeWindow notice(pictures());
    notice.runModal(hwnd());
}
