#include "main_window.h"

#include <windowsx.h>

#include <algorithm>
#include <utility>

#include "clipboard.h"
#include "control_ids.h"
#include "notice_window.h"
#include "picture.h"
#include "picture_store.h"
#include "planning/build_code.h"
#include "planning/preview.h"
#include "planning/repeat_schedule.h"
#include "planning/restore.h"
#include "planning/summary.h"
#include "skinned_menu.h"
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

// Timers of the main window.
constexpr UINT_PTR kPreviewTimer = 1;
constexpr UINT_PTR kMessageTimer = 2;
// How long the pointer rests on a button before its preview shows, and how
// long a message stays.
constexpr UINT kPreviewDelay = 500;
constexpr UINT kMessageTime = 4000;

bool controlHeld() {
    return (GetKeyState(VK_CONTROL) & 0x8000) != 0;
}

// Windows' text has CR LF line ends.
std::wstring withCrLf(std::string_view utf8) {
    std::wstring out;
    for (const wchar_t c : widen(utf8)) {
        if (c == L'\n') {
            out += L'\r';
        }
        out += c;
    }
    return out;
}

constexpr UINT_PTR kRepeatTimer = 3;

// What is held with a click; Ctrl wins over Shift.
planning::Modifier heldModifier() {
    if (controlHeld()) {
        return planning::Modifier::Ctrl;
    }
    return (GetKeyState(VK_SHIFT) & 0x8000) != 0 ? planning::Modifier::Shift
                                                 : planning::Modifier::None;
}

planning::Key keyOf(WPARAM key) {
    switch (key) {
        case 'Z': return planning::Key::Z;
        case 'Y': return planning::Key::Y;
        case 'C': return planning::Key::C;
        case 'V': return planning::Key::V;
        case VK_ESCAPE: return planning::Key::Escape;
        case VK_ADD: return planning::Key::Plus;
        // The key that reads "=", and "+" with Shift.
        case VK_OEM_PLUS: return planning::Key::Equal;
        case VK_OEM_MINUS:
        case VK_SUBTRACT: return planning::Key::Minus;
        default: return planning::Key::Other;
    }
}

std::optional<sheet::Operation> operationOf(int id) {
    const int index = id - win32ids::kButtonBase;
    if (index < 0 || index >= static_cast<int>(layout::kButtons.size())) {
        return std::nullopt;
    }
    return layout::kButtons[static_cast<std::size_t>(index)].operation;
}

}  // namespace

MainWindow::~MainWindow() {
    destroyWindow();
}

MainWindow::MainWindow(PictureStore& pictures)
    : SkinnedWindow(
          pictures,
          {win32ids::kMainClass, L"main_background", {layout::kMainWidth, layout::kMainHeight}}),
      session_(*this) {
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
    session_.start();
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
        case WM_MEASUREITEM: {
            auto& item = *reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            if (item.CtlType == ODT_MENU) {
                if (menu_ != nullptr) {
                    menu_->measureItem(item);
                }
                return TRUE;
            }
            break;
        }
        case WM_MOUSEWHEEL: {
            const WORD keys = GET_KEYSTATE_WPARAM(wParam);
            const planning::Modifier modifier = (keys & MK_CONTROL) != 0 ? planning::Modifier::Ctrl
                                                : (keys & MK_SHIFT) != 0 ? planning::Modifier::Shift
                                                                         : planning::Modifier::None;
            wheel(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, GET_WHEEL_DELTA_WPARAM(wParam),
                  modifier);
            return 0;
        }
        // A right click on the window itself (its whole face is its title
        // bar) opens the menu, not the system's.
        case WM_NCRBUTTONDOWN:
            if (wParam == HTCAPTION) {
                return 0;
            }
            break;
        case WM_NCRBUTTONUP:
            if (wParam == HTCAPTION) {
                showMenu(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
                return 0;
            }
            break;
        case WM_CONTEXTMENU: {
            POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            if (at.x == -1 && at.y == -1) {
                // From the keyboard: at the window's top left corner.
                RECT window{};
                GetWindowRect(hwnd(), &window);
                at = POINT{window.left + 16 * scale(), window.top + 24 * scale()};
            }
            showMenu(at);
            return 0;
        }
        case WM_TIMER:
            if (wParam == kRepeatTimer) {
                repeatHeld();
                return 0;
            }
            if (wParam == kPreviewTimer) {
                KillTimer(hwnd(), kPreviewTimer);
                showPreview();
                return 0;
            }
            if (wParam == kMessageTimer) {
                if (tipShows_ == Tip::Message) {
                    hideTip();
                }
                KillTimer(hwnd(), kMessageTimer);
                return 0;
            }
            break;
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE) {
                hideTip();
            }
            break;
        case WM_CLOSE: close(); return 0;
        case WM_DESTROY:
            hideTip();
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
    if (item.CtlType == ODT_MENU) {
        if (menu_ != nullptr) {
            menu_->drawItem(item);
        }
        return;
    }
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
        // The click a hold ends with belongs to the hold's step.
        const auto step = std::exchange(holdEnded_, false) ? planning::Session::Step::Continue
                                                           : planning::Session::Step::New;
        click(*operation, heldModifier(), step);
    } else {
        close();
    }
}

void MainWindow::click(sheet::Operation operation, planning::Modifier modifier,
                       planning::Session::Step step) {
    hideTip();
    session_.click(operation, modifier, step);
    // Still resting on the button: the preview of the next click follows.
    if (hoveredId_ != 0 && IsWindow(hwnd())) {
        SetTimer(hwnd(), kPreviewTimer, kPreviewDelay, nullptr);
    }
}

bool MainWindow::keyDown(WPARAM key, bool repeated) {
    if (tipShows_ == Tip::Message) {
        hideTip();
    }
    const planning::KeyChord chord{keyOf(key), controlHeld(),
                                   (GetKeyState(VK_SHIFT) & 0x8000) != 0};
    if (const auto found = planning::commandFor(chord)) {
        command(*found);
        return true;
    }
    // + and - on a focused button's row act like the row's buttons.
    const HWND focus = GetFocus();
    for (const auto& button : buttons_) {
        if (button->hwnd() != focus) {
            continue;
        }
        const auto operation = operationOf(button->id());
        const planning::Row* row = operation ? planning::rowOf(*operation) : nullptr;
        if (row != nullptr) {
            if (const auto rowOperation = planning::rowKeyOperation(chord, *row)) {
                showFocusCues(true);
                // A key held down repeats by itself: its repeats join its step.
                click(*rowOperation, planning::Modifier::None,
                      repeated ? planning::Session::Step::Continue : planning::Session::Step::New);
                return true;
            }
        }
    }
    return SkinnedWindow::keyDown(key, repeated);
}

void MainWindow::command(planning::Command command) {
    hideTip();
    switch (command) {
        case planning::Command::Undo: session_.undo(); break;
        case planning::Command::Redo: session_.redo(); break;
        case planning::Command::Copy: copyBuild(); break;
        case planning::Command::Paste: pasteBuild(); break;
        case planning::Command::Close: close(); break;
    }
}

void MainWindow::buttonDown(int id) {
    stopHolding();
    const auto operation = operationOf(id);
    if (!operation) {
        return;
    }
    session_.press(*operation, heldModifier());
    if (session_.holding()) {
        heldId_ = id;
        heldSince_ = std::chrono::steady_clock::now();
        SetTimer(hwnd(), kRepeatTimer,
                 static_cast<UINT>(planning::repeat_schedule::kFirstDelay.count()), nullptr);
    }
}

void MainWindow::buttonUp(int id) {
    holdEnded_ = heldId_ == id;
    stopHolding();
}

void MainWindow::captureLost(int id) {
    // Without the mouse, nothing is held any more.
    if (heldId_ == id) {
        stopHolding();
    }
}

void MainWindow::stopHolding() {
    if (heldId_ == 0) {
        return;
    }
    heldId_ = 0;
    KillTimer(hwnd(), kRepeatTimer);
    session_.release();
}

void MainWindow::repeatHeld() {
    using std::chrono::duration_cast;
    using std::chrono::milliseconds;
    KillTimer(hwnd(), kRepeatTimer);
    if (heldId_ == 0) {
        return;
    }
    hideTip();
    const auto since = duration_cast<milliseconds>(std::chrono::steady_clock::now() - heldSince_);
    const auto next = session_.repeat(since);
    if (!next) {
        // Refused: the run is over, and so is the click that would end it.
        heldId_ = 0;
        return;
    }
    const auto wait = duration_cast<milliseconds>(
        *next - duration_cast<milliseconds>(std::chrono::steady_clock::now() - heldSince_));
    SetTimer(hwnd(), kRepeatTimer, static_cast<UINT>(std::max<long long>(1, wait.count())),
             nullptr);
}

void MainWindow::wheel(POINT screen, int delta, planning::Modifier modifier) {
    // The row under the pointer: its value label or one of its buttons.
    const planning::Row* row = nullptr;
    for (const CaptionLabel& label : labels_) {
        RECT r{};
        GetWindowRect(label.hwnd(), &r);
        if (label.spec().field && PtInRect(&r, screen)) {
            row = planning::rowOf(*label.spec().field);
        }
    }
    for (const auto& button : buttons_) {
        RECT r{};
        GetWindowRect(button->hwnd(), &r);
        const auto operation = operationOf(button->id());
        if (operation && PtInRect(&r, screen)) {
            row = planning::rowOf(*operation);
        }
    }
    if (row == nullptr) {
        wheelDelta_ = 0;
        return;
    }
    wheelDelta_ += delta;
    while (wheelDelta_ >= WHEEL_DELTA) {
        wheelDelta_ -= WHEEL_DELTA;
        click(row->raise, modifier);
    }
    while (wheelDelta_ <= -WHEEL_DELTA) {
        wheelDelta_ += WHEEL_DELTA;
        click(row->lower, modifier);
    }
}

void MainWindow::mousePressed() {
    SkinnedWindow::mousePressed();
    // No preview pops up while the button is held; the click re-arms it.
    KillTimer(hwnd(), kPreviewTimer);
    hideTip();
}

void MainWindow::hoverChanged(int id, bool hot) {
    if (!hot && heldId_ == id) {
        // Off the button, the hold stops.
        stopHolding();
    }
    if (hot) {
        hoveredId_ = id;
        // Moving from button to button, the balloon follows at once.
        if (tipShows_ == Tip::Preview) {
            showPreview();
        } else {
            SetTimer(hwnd(), kPreviewTimer, kPreviewDelay, nullptr);
        }
    } else if (hoveredId_ == id) {
        hoveredId_ = 0;
        KillTimer(hwnd(), kPreviewTimer);
        if (tipShows_ == Tip::Preview) {
            hideTip();
        }
    }
}

void MainWindow::showPreview() {
    const int index = hoveredId_ - win32ids::kButtonBase;
    if (index < 0 || index >= static_cast<int>(buttons_.size())) {
        return;
    }
    const auto operation = layout::kButtons[static_cast<std::size_t>(index)].operation;
    const PictureButton& button = *buttons_[static_cast<std::size_t>(index)];
    if (!operation || IsWindowEnabled(hwnd()) == FALSE) {
        hideTip();
        return;
    }
    const std::wstring text =
        widen(planning::previewText(planning::preview(session_.planner(), *this, *operation)));
    RECT anchor{};
    GetWindowRect(button.hwnd(), &anchor);
    hideTip();
    tip_.show(hwnd(), anchor, text, scale());
    tipShows_ = Tip::Preview;
    // Read out with the button while it shows.
    annotations_.setDescription(button.hwnd(), text);
    describedButton_ = button.hwnd();
}

void MainWindow::showMessage(std::string_view text) {
    hideTip();
    RECT window{};
    GetWindowRect(hwnd(), &window);
    // Over the attack panel, below the level and the class.
    const POINT centre{(window.left + window.right) / 2, window.top + 110 * scale()};
    tip_.showCentred(hwnd(), centre, widen(text), scale());
    tipShows_ = Tip::Message;
    SetTimer(hwnd(), kMessageTimer, kMessageTime, nullptr);
}

void MainWindow::hideTip() {
    if (tipShows_ == Tip::None) {
        return;
    }
    tip_.hide();
    tipShows_ = Tip::None;
    if (describedButton_ != nullptr) {
        annotations_.clearDescription(describedButton_);
        describedButton_ = nullptr;
    }
}

void MainWindow::copyBuild() {
    hideTip();
    if (!copyText(hwnd(), withCrLf(planning::summaryText(session_.planner(), *this)))) {
        showMessage("无法复制：剪贴板不可用");
        return;
    }
    const bool hasCode =
        std::holds_alternative<planning::Build>(planning::buildOf(session_.planner(), *this));
    showMessage(hasCode ? "已复制配点摘要和配点码" : "已复制配点摘要（等级超过 999，没有配点码）");
}

void MainWindow::pasteBuild() {
    hideTip();
    const auto pasted = pastedText(hwnd());
    const auto found = std::holds_alternative<planning::CodeError>(pasted)
                           ? std::variant<planning::Build, planning::CodeError>(
                                 std::get<planning::CodeError>(pasted))
                           : planning::findBuild(narrow(std::get<std::wstring>(pasted)));
    if (const auto* error = std::get_if<planning::CodeError>(&found)) {
        showMessage("无法粘贴：" + std::string(planning::reasonText(*error)));
        return;
    }
    // One undo step, however many clicks the restore makes.
    const planning::Build& build = std::get<planning::Build>(found);
    session_.record([&] { planning::restore(build, session_.planner(), *this); });
    showMessage("已粘贴配点：" + std::string(sheet::className(build.shown)) + " " +
                std::to_string(build.level) + " 级");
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

void MainWindow::showMenu(POINT screen) {
    hideTip();
    stopHolding();
    SkinnedMenu menu(session_.menu(), scale());
    menu_ = &menu;
    const auto command = menu.run(hwnd(), screen);
    menu_ = nullptr;
    if (command) {
        this->command(*command);
    }
}
