#include "main_window.h"

#include <windowsx.h>

#include <algorithm>
#include <chrono>
#include <utility>

#include "control_ids.h"
#include "notice_window.h"
#include "picture.h"
#include "picture_store.h"
#include "planning/picture_names.h"
#include "skinned_menu.h"
#include "startup_trace.h"
#include "text.h"

namespace {

// The program file's icon at the sizes this screen shows icons at.
HICON programIcon(int metric) {
    const int size = GetSystemMetrics(metric);
    return static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), L"KAT_PLANNER", IMAGE_ICON, size, size, 0));
}

// The model's one timer: hold repeats, the preview's delay and grace, a
// message's time.
constexpr UINT_PTR kModelTimer = 1;

planning::Time now() {
    return std::chrono::duration_cast<planning::Time>(
        std::chrono::steady_clock::now().time_since_epoch());
}

bool down(int key) {
    return (GetKeyState(key) & 0x8000) != 0;
}

// Shift and Ctrl as the message being handled found them.
planning::Modifiers held() {
    return {down(VK_SHIFT), down(VK_CONTROL)};
}

planning::Key keyOf(WPARAM key) {
    switch (key) {
        case 'Z': return planning::Key::Z;
        case 'Y': return planning::Key::Y;
        case 'C': return planning::Key::C;
        case 'V': return planning::Key::V;
        case 'B': return planning::Key::B;
        case 'D': return planning::Key::D;
        case 'T': return planning::Key::T;
        case VK_ESCAPE: return planning::Key::Escape;
        case VK_ADD: return planning::Key::Plus;
        // The key that reads "=", and "+" with Shift.
        case VK_OEM_PLUS: return planning::Key::Equal;
        case VK_OEM_MINUS:
        case VK_SUBTRACT: return planning::Key::Minus;
        default: return planning::Key::Other;
    }
}

std::optional<planning::ButtonIndex> buttonOf(int id) {
    const int index = id - win32ids::kButtonBase;
    if (index < 0 || index >= static_cast<int>(layout::kButtons.size())) {
        return std::nullopt;
    }
    return static_cast<planning::ButtonIndex>(index);
}

// Device pixels to design pixels, rounded down or up whatever the sign.
int floorDiv(int a, int b) {
    return a / b - (a % b != 0 && a < 0 ? 1 : 0);
}

int ceilDiv(int a, int b) {
    return -floorDiv(-a, b);
}

}  // namespace

MainWindow::~MainWindow() {
    destroyWindow();
}

MainWindow::MainWindow(PictureStore& pictures)
    : SkinnedWindow(pictures, {win32ids::kMainClass,
                               widen(pictures::kMainBackground),
                               {layout::kMainWidth, layout::kMainHeight}}) {
    labels_.reserve(layout::kLabels.size());
    for (const layout::LabelSpec& spec : layout::kLabels) {
        labels_.emplace_back(spec);
    }
    std::vector<PictureButton*> tabOrder;
    for (std::size_t i = 0; i < layout::kButtons.size(); ++i) {
        const layout::ButtonSpec& spec = layout::kButtons[i];
        const pictures::Faces faces = pictures::faces(spec.face);
        buttons_.push_back(std::make_unique<PictureButton>(
            *this, win32ids::kButtonBase + static_cast<int>(i), spec.rect, widen(faces.idle),
            widen(faces.lit), widen(spec.accessibleName)));
        tabOrder.push_back(buttons_.back().get());
    }
    setTabOrder(std::move(tabOrder));
}

bool MainWindow::open(int show) {
    // The start captions before the labels are made: each label is made
    // with its caption rather than given it afterwards.
    model_.start();
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        labels_[i].setCaption(model_.labelCaption(i));
    }
    if (!create(nullptr, widen(layout::kMainTitle), WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX,
                programIcon(SM_CXICON), programIcon(SM_CXSMICON))) {
        return false;
    }
    clipboard_.setOwner(hwnd());
    apply();
    startupMark("applied");
    ShowWindow(hwnd(), show);
    startupMark("shown");
    UpdateWindow(hwnd());
    startupMark("painted");
    return true;
}

void MainWindow::createChildren() {
    // Windows puts each new child below those made before it. A later
    // button lies on top where two overlap, and every button on top of the
    // labels: so the buttons are made first, last one first, then the
    // labels and the portrait, and nothing need be restacked.
    for (auto button = buttons_.rbegin(); button != buttons_.rend(); ++button) {
        (*button)->create();
    }
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        CaptionLabel& label = labels_[i];
        label.create(hwnd(), win32ids::kLabelBase + static_cast<int>(i), scale());
        if (label.spec().field) {
            // The caption is the value; the description says which value,
            // as the artwork paints it beside the box.
            annotations_.setDescription(label.hwnd(), widen(label.spec().painted));
            descriptions_[i] = label.spec().painted;
        }
    }
    const RECT box = scaled(layout::kPortraitBox);
    portrait_ =
        CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SS_OWNERDRAW,
                        box.left, box.top, box.right - box.left, box.bottom - box.top, hwnd(),
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(win32ids::kPortraitBox)),
                        GetModuleHandleW(nullptr), nullptr);
    live_.create(hwnd(), win32ids::kLiveRegion);
}

void MainWindow::scaleChanged() {
    fonts_ = std::make_unique<CaptionFonts>(scale());
    if (!childrenPlaced()) {
        for (const CaptionLabel& label : labels_) {
            label.place(scale());
        }
        const RECT box = scaled(layout::kPortraitBox);
        SetWindowPos(portrait_, nullptr, box.left, box.top, box.right - box.left,
                     box.bottom - box.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // A balloon keeps to its button at the new scale.
    if (model_.balloon().shown()) {
        showBalloon();
    }
}

LRESULT MainWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SETCURSOR:
            // The web address looks like a link (a click on it does
            // nothing); labels let the mouse through, so the window answers
            // for it.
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
            POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            ScreenToClient(hwnd(), &at);
            const WORD keys = GET_KEYSTATE_WPARAM(wParam);
            model_.wheel({floorDiv(at.x, scale()), floorDiv(at.y, scale())},
                         GET_WHEEL_DELTA_WPARAM(wParam),
                         {(keys & MK_SHIFT) != 0, (keys & MK_CONTROL) != 0}, now());
            apply();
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
            if (wParam == kModelTimer) {
                model_.tick(now());
                apply();
                return 0;
            }
            break;
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE) {
                model_.deactivated(now());
                apply();
            }
            break;
        case WM_CLOSE:
            model_.run(planning::Command::Close, now());
            apply();
            return 0;
        case WM_DESTROY:
            KillTimer(hwnd(), kModelTimer);
            tip_.hide();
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
        if (label.spec().placeholder == layout::kWebAddress) {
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
    if (const auto button = buttonOf(id)) {
        buttons_[*button]->draw(item);
        return;
    }
    if (id >= win32ids::kLabelBase &&
        id < win32ids::kLabelBase + static_cast<int>(labels_.size()) && fonts_) {
        labels_[static_cast<std::size_t>(id - win32ids::kLabelBase)].draw(item, *fonts_);
    }
}

std::vector<SkinnedWindow::DrawnChild> MainWindow::childrenOfFirstPaint() const {
    // Every child, bottom of the stack first, as createChildren() stacked
    // them.
    std::vector<DrawnChild> children{{portrait_, ODT_STATIC}};
    for (auto label = labels_.rbegin(); label != labels_.rend(); ++label) {
        children.push_back({label->hwnd(), ODT_STATIC});
    }
    for (const auto& button : buttons_) {
        children.push_back({button->hwnd(), ODT_BUTTON});
    }
    return children;
}

void MainWindow::drawPortrait(const DRAWITEMSTRUCT& item) const {
    const auto shown = model_.portrait();
    const Picture* picture =
        shown ? pictures().get(widen(pictures::portrait(*shown)), scale()) : nullptr;
    if (picture == nullptr) {
        FillRect(item.hDC, &item.rcItem, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        return;
    }
    picture->copyTo(item.hDC, 0, 0);
}

// ---- Input to the model.

void MainWindow::clicked(int id) {
    if (const auto button = buttonOf(id)) {
        model_.click(*button, held(), now());
        apply();
    }
}

bool MainWindow::keyDown(WPARAM key, bool repeated) {
    if (key == VK_SHIFT || key == VK_CONTROL) {
        modifiersChanged();
        return true;
    }
    const planning::KeyChord chord{keyOf(key), down(VK_CONTROL), down(VK_SHIFT)};
    if (model_.key(chord, focusedButton(), repeated, now())) {
        // + and - act on the focused button's row: the keyboard is in use.
        if (chord.key == planning::Key::Plus || chord.key == planning::Key::Equal ||
            chord.key == planning::Key::Minus) {
            showFocusCues(true);
        }
        apply();
        return true;
    }
    return SkinnedWindow::keyDown(key, repeated);
}

void MainWindow::keyUp(WPARAM key) {
    if (key == VK_SHIFT || key == VK_CONTROL) {
        modifiersChanged();
    }
}

void MainWindow::modifiersChanged() {
    model_.modifiersChanged(held(), now());
    apply();
}

void MainWindow::escape() {
    model_.key({planning::Key::Escape, false, false}, focusedButton(), false, now());
    apply();
}

std::optional<planning::ButtonIndex> MainWindow::focusedButton() const {
    const HWND focus = GetFocus();
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        if (buttons_[i]->hwnd() == focus) {
            return i;
        }
    }
    return std::nullopt;
}

void MainWindow::hoverChanged(int id, bool hot) {
    const auto button = buttonOf(id);
    if (!button) {
        return;
    }
    if (hot) {
        model_.hover(*button, held(), now());
    } else if (model_.litButton() == button) {
        // Onto another button, its own report came first.
        model_.hover(std::nullopt, held(), now());
    }
    apply();
}

bool MainWindow::lit(int id, bool /*hot*/) const {
    const auto button = buttonOf(id);
    return button && model_.litButton() == button;
}

void MainWindow::buttonDown(int id) {
    if (const auto button = buttonOf(id)) {
        model_.press(*button, held(), now());
        apply();
    }
}

void MainWindow::buttonUp(int id) {
    if (const auto button = buttonOf(id)) {
        model_.release(*button, now());
        apply();
    }
}

void MainWindow::captureLost(int id) {
    // Without the mouse, nothing is held any more.
    buttonUp(id);
}

void MainWindow::showMenu(POINT screen) {
    SkinnedMenu menu(model_.openMenu(now()), scale());
    apply();
    menu_ = &menu;
    const auto command = menu.run(hwnd(), screen);
    menu_ = nullptr;
    if (command) {
        model_.run(*command, now());
        apply();
    }
}

// ---- What the model says, painted.

void MainWindow::apply() {
    if (hwnd() == nullptr) {
        return;
    }
    const planning::WindowModel::Changes changes = model_.takeChanges();
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        CaptionLabel& label = labels_[i];
        const auto& field = label.spec().field;
        if (changes.labels.test(i) || (field && changes.captions.test(sheet::index(*field)))) {
            // The caption (or in the difference view the difference), its
            // colour against a pinned build, and what a screen reader says.
            label.setCaption(model_.shownCaption(i));
            label.setColour(model_.labelColour(i));
            // A description changes only with the pin; most clicks leave it.
            if (std::string description = model_.description(i);
                field && description != descriptions_[i]) {
                annotations_.setDescription(label.hwnd(), widen(description));
                descriptions_[i] = std::move(description);
            }
        }
    }
    if (changes.announcement) {
        live_.say(model_.announcement());
    }
    if (changes.portrait) {
        InvalidateRect(portrait_, nullptr, FALSE);
    }
    if (changes.lit) {
        const auto lit = model_.litButton();
        for (const auto button : {std::exchange(litShown_, lit), lit}) {
            if (button && *button < buttons_.size()) {
                InvalidateRect(buttons_[*button]->hwnd(), nullptr, FALSE);
            }
        }
    }
    if (changes.balloon) {
        showBalloon();
    }
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        // The preview's text stays until the balloon goes.
        const HWND button = buttons_[i]->hwnd();
        if (changes.descriptions.test(i) && button != describedButton_) {
            describe(i);
            // Readers take a description afresh when the focus comes; the
            // focused button's changed under the reader.
            if (button == GetFocus()) {
                NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, button, OBJID_CLIENT, CHILDID_SELF);
            }
        }
    }
    if (changes.targets && (targets_ || model_.targets().open())) {
        if (!targets_) {
            targets_ = std::make_unique<TargetWindow>(pictures(), model_, [this] { apply(); });
        }
        targets_->update(hwnd(), scale());
    }
    if (changes.close && model_.closeRequested()) {
        DestroyWindow(hwnd());
        return;
    }
    if (changes.notice && model_.noticeOpen() && !inNotice_) {
        showNotice();
        return;
    }
    armTimer();
}

void MainWindow::armTimer() {
    if (hwnd() == nullptr) {
        return;
    }
    if (const auto due = model_.nextTick()) {
        const long long wait = std::max<long long>(USER_TIMER_MINIMUM, (*due - now()).count());
        SetTimer(hwnd(), kModelTimer, static_cast<UINT>(wait), nullptr);
    } else {
        KillTimer(hwnd(), kModelTimer);
    }
}

void MainWindow::showNotice() {
    inNotice_ = true;
    armTimer();
    {
        // A new notice each time, gone when it closes.
        NoticeWindow notice(pictures());
        notice.runModal(hwnd());
    }
    inNotice_ = false;
    model_.noticeClosed();
    apply();
}

void MainWindow::describe(planning::ButtonIndex button) {
    const HWND window = buttons_[button]->hwnd();
    if (const std::string row = model_.buttonDescription(button); !row.empty()) {
        annotations_.setDescription(window, widen(row));
    } else {
        annotations_.clearDescription(window);
    }
}

void MainWindow::showBalloon() {
    if (describedButton_ != nullptr) {
        // The row's description back, as it stands now.
        if (const auto button = buttonOf(GetDlgCtrlID(describedButton_))) {
            describe(*button);
        }
        describedButton_ = nullptr;
    }
    const planning::Balloon& balloon = model_.balloon();
    if (!balloon.shown()) {
        tip_.hide();
        return;
    }
    const std::wstring text = widen(balloon.text);
    const int s = scale();
    const SIZE measured = tip_.measureText(hwnd(), text, s);
    const layout::Size size =
        planning::balloonSize({ceilDiv(measured.cx, s), ceilDiv(measured.cy, s)});
    // The screen's work area in design pixels from the window's corner,
    // rounded inwards.
    POINT origin{0, 0};
    ClientToScreen(hwnd(), &origin);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(hwnd(), MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    const int left = ceilDiv(work.left - origin.x, s);
    const int top = ceilDiv(work.top - origin.y, s);
    const layout::Rect room{left, top, floorDiv(work.right - origin.x, s) - left,
                            floorDiv(work.bottom - origin.y, s) - top};
    const layout::Rect at = planning::placeBalloon(balloon, size, room);
    const RECT screen{origin.x + at.x * s, origin.y + at.y * s, origin.x + (at.x + at.width) * s,
                      origin.y + (at.y + at.height) * s};
    tip_.show(hwnd(), screen, text, s);
    if (balloon.kind == planning::Balloon::Kind::Preview && balloon.button &&
        *balloon.button < buttons_.size()) {
        // Read out with the button while it shows.
        describedButton_ = buttons_[*balloon.button]->hwnd();
        annotations_.setDescription(describedButton_, text);
    }
}
