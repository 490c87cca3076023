/*
 * Shows the model's targets in a popup window, with an edit control and a value for each target, a
 * wrapped answer and four picture buttons. Typing, keys and clicks go to the model first, and
 * changed_() then reports that something may have changed. The way back is update(), which
 * creates, fills, shows or hides the window as the model says. settingEntry_ must be set while the
 * code itself writes into an entry, or the resulting EN_CHANGE would be taken for typing.
 */
#include "target_window.h"

#include <algorithm>
#include <chrono>
#include <cwctype>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "control_ids.h"
#include "picture.h"
#include "planning/layout.h"
#include "planning/picture_names.h"
#include "planning/target_layout.h"
#include "planning/target_panel.h"
#include "text.h"

namespace {

// The steady clock does not jump when the system time is set, but its values have meaning only
// relative to each other.
planning::Time now() {
    return std::chrono::duration_cast<planning::Time>(
        std::chrono::steady_clock::now().time_since_epoch());
}

bool down(int key) {
    return (GetKeyState(key) & 0x8000) != 0;
}

COLORREF colorOf(const layout::Rgb& c) {
    return RGB(c.r, c.g, c.b);
}

// One character more than the length leaves room for the terminating null, and the count returned
// cuts it off again: for "12" the buffer holds 3 and the result 2.
std::wstring textOf(HWND control) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

// Equal text is left alone, so that refreshing from the model does not repaint controls that show
// the right thing already.
void setText(HWND control, const std::wstring& text) {
    if (textOf(control) != text) {
        SetWindowTextW(control, text.c_str());
        InvalidateRect(control, nullptr, FALSE);
    }
}

void place(HWND control, const RECT& r) {
    SetWindowPos(control, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// Made without size or position; scaleChanged() places it. For a child window the menu parameter
// carries the control's identifier.
HWND makeChild(HWND parent, const wchar_t* kind, DWORD style, int id) {
    return CreateWindowExW(0, kind, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, 0, 0, 0,
                           0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           GetModuleHandleW(nullptr), nullptr);
}

// The answer in lines no wider than `width`: at its own line ends, and
// else between any two characters but inside a run of digits or Latin
// letters (a number is never cut in two).
std::vector<std::wstring> wrapped(HDC dc, const CaptionFonts& fonts, const std::wstring& text,
                                  int width) {
    // The limit to ASCII keeps Chinese characters out, which iswalnum may count as letters. The
    // point belongs to a word so that 12.5 stays whole.
    const auto word = [](wchar_t c) { return c < 0x80 && (iswalnum(c) != 0 || c == L'.'); };
    std::vector<std::wstring> lines;
    std::wstring line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == L'\n') {
            lines.push_back(std::exchange(line, L""));
            continue;
        }
        line += c;
        // A single character is accepted even when it is too wide, since cutting before it would
        // leave an empty line.
        if (fonts.measure(dc, line).cx <= width || line.size() == 1) {
            continue;
        }
        // Too wide: break before this character, or before the word it ends.
        std::size_t cut = line.size() - 1;
        // Walks back to the start of the word: when "ab 12.5" gets too wide at the 5, cut goes
        // from 6 to 3, "ab " stays and "12.5" moves to the next line.
        while (cut > 0 && word(line[cut]) && word(line[cut - 1])) {
            --cut;
        }
        // The word fills the whole line, so it has to be split after all, before its last
        // character.
        if (cut == 0) {
            cut = line.size() - 1;
        }
        // Closing punctuation stays with what it closes.
        if (cut > 1 &&
            std::wstring_view(L"）)，。、：；！？").find(line[cut]) != std::wstring_view::npos) {
            // Moving the cut back by one takes the character before the mark along, so the next
            // line does not open with punctuation.
            --cut;
        }
        std::wstring rest = line.substr(cut);
        line.resize(cut);
        lines.push_back(std::move(line));
        // A space at the break is dropped, as it would indent the new line. The rest holds at
        // least the character that was too much, so rest[0] exists.
        line = rest[0] == L' ' ? rest.substr(1) : std::move(rest);
    }
    // The last line is added even when empty: an empty text gives one empty line, and a text
    // ending in a line end gives one after it.
    lines.push_back(std::move(line));
    return lines;
}

}  // namespace

TargetWindow::TargetWindow(PictureStore& pictures, planning::WindowModel& model,
                           std::function<void()> changed)
    : SkinnedWindow(pictures, {win32ids::kTargetsClass,
                               widen(pictures::kTargetsBackground),
                               {layout::kTargetsWidth, layout::kTargetsHeight}}),
      model_(model),
      changed_(std::move(changed)),
      switch_(*this, win32ids::kTargetSwitch, layout::kTargetsSwitch, widen(pictures::kSwitchOff),
              widen(pictures::kSwitchOn), widen(layout::kTargetsFromScratchText)),
      apply_(*this, win32ids::kTargetApply, layout::kTargetsApply.rect, widen(pictures::kApplyIdle),
             widen(pictures::kApplyLit), widen(layout::kTargetsApply.accessibleName)),
      copy_(*this, win32ids::kTargetCopy, layout::kTargetsCopy.rect, widen(pictures::kCopyPlanIdle),
            widen(pictures::kCopyPlanLit), widen(layout::kTargetsCopy.accessibleName)),
      cross_(*this, win32ids::kTargetCross, layout::kTargetsCross,
             widen(pictures::faces(layout::Face::Cross).idle),
             widen(pictures::faces(layout::Face::Cross).lit), widen(layout::kTargetsCrossName)) {
    // Tab goes through this class's own moveFocus(), but the base needs the list too: to place the
    // buttons at a new scale and to find the one that wears the ring.
    setTabOrder({&switch_, &apply_, &copy_, &cross_});
}

// The window has to go here and not in the base destructor: its messages still call this class's
// handle() and use its members. The annotations are cleared first, while the controls they belong
// to exist.
TargetWindow::~TargetWindow() {
    annotations_.clear();
    destroyWindow();
}

void TargetWindow::createChildren() {
    for (std::size_t i = 0; i < planning::kTargetCount; ++i) {
        const int n = static_cast<int>(i);
        // The target's name as a STATIC just before its entry: Windows
        // names an entry for screen readers by the label before it. The
        // name is painted on the picture; the label shows that part of it.
        names_[i] = makeChild(hwnd(), L"STATIC", SS_OWNERDRAW, 0);
        SetWindowTextW(names_[i], widen(planning::kTargets[i].label).c_str());
        // No ES_NUMBER: Windows would answer a letter with a balloon, where
        // the model refuses it silently.
        entries_[i] = makeChild(hwnd(), L"EDIT", WS_TABSTOP | ES_CENTER | ES_AUTOHSCROLL,
                                win32ids::kTargetEntryBase + n);
        // Named outright as well: the label is owner-drawn, and not every
        // reader takes an owner-drawn label's text for the entry's name.
        annotations_.setName(entries_[i], widen(planning::kTargets[i].label));
        // Stored before the procedure is replaced, because entryProcedure() reads this pointer
        // with every message.
        SetWindowLongPtrW(entries_[i], GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        const auto previous = SetWindowLongPtrW(entries_[i], GWLP_WNDPROC,
                                                reinterpret_cast<LONG_PTR>(&entryProcedure));
        // Every EDIT has the same class procedure.
        SetPropW(entries_[i], L"KatPlannerEditProc", reinterpret_cast<HANDLE>(previous));
        // SetWindowTextW sends EN_CHANGE before it returns, so the flag need only be set around
        // the call.
        settingEntry_ = true;
        SetWindowTextW(entries_[i], widen(model_.targets().entry(i)).c_str());
        settingEntry_ = false;
        afters_[i] = makeChild(hwnd(), L"STATIC", SS_OWNERDRAW, win32ids::kTargetAfterBase + n);
    }
    // Without SS_NOTIFY a STATIC lets the mouse through to its parent, so the window can be
    // dragged by the answer and the values too.
    result_ = makeChild(hwnd(), L"STATIC", SS_OWNERDRAW, win32ids::kTargetResult);
    for (PictureButton* button : {&switch_, &apply_, &copy_, &cross_}) {
        button->create();
    }
}

void TargetWindow::scaleChanged() {
    // The fonts belong to one scale, so they are made anew with it, before the entries are handed
    // theirs.
    fonts_ = std::make_unique<CaptionFonts>(scale());
    // These controls were made without a size, so they are placed at creation too, without asking
    // childrenPlaced().
    for (std::size_t i = 0; i < planning::kTargetCount; ++i) {
        const layout::TargetRow& row = layout::kTargetRows[i];
        // The digits a pixel in from the box's top, as the labels sit.
        RECT entry = scaled(row.entry);
        entry.top += scale();
        place(entries_[i], entry);
        // An EDIT draws its own text and has to be told the font; the owner-drawn controls take
        // theirs from fonts_ in drawItem().
        SendMessageW(entries_[i], WM_SETFONT, reinterpret_cast<WPARAM>(fonts_->latin()), FALSE);
        place(afters_[i], scaled(row.after));
        place(names_[i], scaled(row.label));
    }
    place(result_, scaled(layout::kTargetsResult));
}

void TargetWindow::update(HWND owner, int scale) {
    const bool open = model_.targets().open();
    if (!open) {
        if (hwnd() != nullptr && IsWindowVisible(hwnd())) {
            // Asked before hiding, because a hidden window is no longer the active one.
            const bool active = GetActiveWindow() == hwnd();
            ShowWindow(hwnd(), SW_HIDE);
            // The keyboard goes back to the sheet, not to some other program.
            if (active) {
                SetActiveWindow(owner);
            }
        }
        return;
    }
    // The window is made when the targets are first opened and only hidden afterwards. If it
    // cannot be made, the next update() tries again.
    if (hwnd() == nullptr &&
        !create(owner, widen(layout::kTargetsTitle), WS_POPUP, nullptr, nullptr)) {
        return;
    }
    // Filled before the test for visibility: an open window gets new values but stays where the
    // user has put it, while a hidden one shows the right values from its first frame.
    showModel();
    if (IsWindowVisible(hwnd())) {
        return;
    }
    RECT main{};
    GetWindowRect(owner, &main);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    // The size follows the caller's scale, and the place is worked out at each opening from where
    // the owner is then.
    const layout::Rect frame =
        layout::placeBeside({main.left, main.top, main.right - main.left, main.bottom - main.top},
                            {layout::kTargetsWidth * scale, layout::kTargetsHeight * scale},
                            {work.left, work.top, work.right - work.left, work.bottom - work.top});
    placeAt(frame, scale);
    ShowWindow(hwnd(), SW_SHOW);
    SetForegroundWindow(hwnd());
    SetFocus(entries_[0]);
}

// The answer, the values after the plan and the switch as the model has them.
void TargetWindow::showModel() {
    const planning::TargetPanel& panel = model_.targets();
    for (std::size_t i = 0; i < planning::kTargetCount; ++i) {
        setText(afters_[i], widen(panel.after(i)));
        const std::wstring entry = widen(panel.entry(i));
        // Setting a text resets the caret, so an entry being typed in is written only when the
        // model really differs.
        if (textOf(entries_[i]) != entry) {
            settingEntry_ = true;
            SetWindowTextW(entries_[i], entry.c_str());
            settingEntry_ = false;
        }
    }
    const std::wstring text = widen(panel.text());
    setText(result_, text);
    annotations_.setDescription(result_, text);
    // The switch has no text to compare; its face comes from lit(), which reads the model at each
    // paint.
    InvalidateRect(switch_.hwnd(), nullptr, FALSE);
}

// Sits in front of the EDIT's own procedure: it takes the window's keys away, notes the selection
// before an edit, and passes everything else on.
LRESULT CALLBACK TargetWindow::entryProcedure(HWND edit, UINT message, WPARAM wParam,
                                              LPARAM lParam) {
    const auto original = reinterpret_cast<WNDPROC>(GetPropW(edit, L"KatPlannerEditProc"));
    auto* window = reinterpret_cast<TargetWindow*>(GetWindowLongPtrW(edit, GWLP_USERDATA));
    if (window != nullptr) {
        switch (message) {
            // Esc, Enter and Tab are the window's before the entry sees them.
            case WM_KEYDOWN:
                if (wParam == VK_ESCAPE || wParam == VK_RETURN || wParam == VK_TAB) {
                    window->keyDown(wParam, (lParam & (1 << 30)) != 0);
                    return 0;
                }
                [[fallthrough]];
            case WM_CHAR:
                if (message == WM_CHAR &&
                    (wParam == VK_ESCAPE || wParam == VK_RETURN || wParam == VK_TAB)) {
                    return 0;  // taken at the key press; the entry would beep
                }
                [[fallthrough]];
            case WM_PASTE:
            case WM_CUT:
            case WM_CLEAR:
            case WM_UNDO:
            case EM_UNDO:
            case EM_REPLACESEL:
                // Reached by falling through, for the messages that can change the text. The
                // selection must be noted before the EDIT acts, for entryChanged() comes too late
                // to learn it: with the caret after "12", a refused letter puts it back to 2.
                SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&window->selectionStart_),
                             reinterpret_cast<LPARAM>(&window->selectionEnd_));
                break;
            // A press in an entry does not reach the window, so the focus ring is hidden from
            // here.
            case WM_LBUTTONDOWN: window->mousePressed(); break;
            case WM_NCDESTROY:
                // Puts the EDIT's own procedure back and removes the property before the control
                // is gone; the local copy still serves the call below.
                SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
                RemovePropW(edit, L"KatPlannerEditProc");
                break;
            default: break;
        }
    }
    return CallWindowProcW(original, edit, message, wParam, lParam);
}

void TargetWindow::entryChanged(std::size_t target) {
    const HWND edit = entries_[target];
    const std::string typed = narrow(textOf(edit));
    // Text equal to the model's is no news, so neither the model nor changed_() is called.
    if (typed == model_.targets().entry(target)) {
        return;
    }
    if (!model_.setTargetEntry(target, typed, now())) {
        // Refused as typed: the text and caret as they were.
        settingEntry_ = true;
        SetWindowTextW(edit, widen(model_.targets().entry(target)).c_str());
        // Has to follow the text, since setting that moves the caret.
        SendMessageW(edit, EM_SETSEL, selectionStart_, selectionEnd_);
        settingEntry_ = false;
    }
    changed_();
}

LRESULT TargetWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            // The identifier gives the target: kTargetEntryBase + 2 is target 2. Other commands,
            // such as button clicks, go on to the base class.
            if (HIWORD(wParam) == EN_CHANGE && !settingEntry_ && id >= win32ids::kTargetEntryBase &&
                id < win32ids::kTargetEntryBase + static_cast<int>(planning::kTargetCount)) {
                entryChanged(static_cast<std::size_t>(id - win32ids::kTargetEntryBase));
                return 0;
            }
            break;
        }
        case WM_CTLCOLOREDIT: {
            // White digits on the box's black.
            const HDC dc = reinterpret_cast<HDC>(wParam);
            SetTextColor(dc, colorOf(layout::kWhite));
            SetBkColor(dc, RGB(0, 0, 0));
            // This brush fills the part of the box without text; being a stock object, it is never
            // deleted.
            return reinterpret_cast<LRESULT>(GetStockObject(BLACK_BRUSH));
        }
        case WM_CLOSE:
            // Closing only changes the model. Returning 0 keeps DefWindowProcW from destroying the
            // window, which update() hides and can show again.
            model_.closeTargets();
            changed_();
            return 0;
        default: break;
    }
    return SkinnedWindow::handle(message, wParam, lParam);
}

void TargetWindow::clicked(int id) {
    switch (id) {
        case win32ids::kTargetSwitch:
            model_.setTargetsFromScratch(!model_.targets().fromScratch(), now());
            break;
        case win32ids::kTargetApply: model_.applyTargets(now()); break;
        case win32ids::kTargetCopy: model_.copyTargets(now()); break;
        case win32ids::kTargetCross: model_.closeTargets(); break;
        // An unknown identifier leaves before changed_(), as nothing was done.
        default: return;
    }
    changed_();
}

bool TargetWindow::lit(int id, bool hot) const {
    // The switch shows its state, not the pointer.
    return id == win32ids::kTargetSwitch ? model_.targets().fromScratch() : hot;
}

// Serves the window, its buttons and, through entryProcedure(), the entries. Enter goes to the
// model even when a button has the focus, so here it does not press that button as in the base
// class; Space still does.
bool TargetWindow::keyDown(WPARAM key, bool repeated) {
    switch (key) {
        case VK_ESCAPE: plannerKey(planning::Key::Escape); return true;
        case VK_RETURN: plannerKey(planning::Key::Enter); return true;
        case VK_TAB:
            showFocusCues(true);
            moveFocus(!down(VK_SHIFT));
            return true;
        default: return SkinnedWindow::keyDown(key, repeated);
    }
}

void TargetWindow::plannerKey(planning::Key key) {
    model_.targetsKey({key, down(VK_CONTROL), down(VK_SHIFT)}, now());
    changed_();
}

// Through the entries in the table's order, then the buttons.
void TargetWindow::moveFocus(bool forward) {
    std::vector<HWND> order(entries_.begin(), entries_.end());
    for (const PictureButton* button : {&switch_, &apply_, &copy_, &cross_}) {
        order.push_back(button->hwnd());
    }
    const auto count = static_cast<std::ptrdiff_t>(order.size());
    const auto found = std::find(order.begin(), order.end(), GetFocus());
    // With the focus on none of them, Tab starts at the first entry and Shift+Tab at the last
    // button.
    std::ptrdiff_t next = forward ? 0 : count - 1;
    if (found != order.end()) {
        next = (found - order.begin() + (forward ? 1 : count - 1)) % count;
    }
    const HWND to = order[static_cast<std::size_t>(next)];
    SetFocus(to);
    // createChildren() stored this object in the user data of the entries, which tells them from
    // the buttons.
    if (GetWindowLongPtrW(to, GWLP_USERDATA) == reinterpret_cast<LONG_PTR>(this)) {
        SendMessageW(to, EM_SETSEL, 0, -1);  // an entry: typing replaces it
    }
}

// Buttons and the answer are known by identifier, but the names all have identifier 0 and are
// found by handle. What remains at the end is a value after the plan.
void TargetWindow::drawItem(const DRAWITEMSTRUCT& item) {
    const int id = static_cast<int>(item.CtlID);
    for (PictureButton* button : {&switch_, &apply_, &copy_, &cross_}) {
        if (button->id() == id) {
            button->draw(item);
            return;
        }
    }
    if (std::find(names_.begin(), names_.end(), item.hwndItem) != names_.end()) {
        // The picture under it, name and all.
        if (background() != nullptr) {
            POINT origin{0, 0};
            MapWindowPoints(item.hwndItem, hwnd(), &origin, 1);
            // The picture is shifted by the label's position: in a label at (30, 50) it is drawn
            // from (-30, -50), so the label shows just the part it covers.
            background()->copyTo(item.hDC, -origin.x, -origin.y);
        }
        return;
    }
    // The fonts first exist after scaleChanged(); until then there is nothing to write with.
    if (!fonts_) {
        return;
    }
    if (id == win32ids::kTargetResult) {
        drawResult(item);
        return;
    }
    FillRect(item.hDC, &item.rcItem, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    fonts_->draw(item.hDC, item.rcItem, textOf(item.hwndItem), colorOf(layout::kCream));
}

void TargetWindow::drawResult(const DRAWITEMSTRUCT& item) const {
    FillRect(item.hDC, &item.rcItem, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    const int s = scale();
    // At scale 2 the padding is 8 device pixels, so an area 200 wide leaves 184 for the text.
    const int padding = 4 * s;
    const int lineHeight = layout::kTargetsResultLineHeight * s;
    RECT box{item.rcItem.left + padding, item.rcItem.top + padding, item.rcItem.right - padding, 0};
    const std::wstring text = textOf(item.hwndItem);
    // The lines are broken anew at each drawing, so they follow the present text, font and width;
    // the box moves down one line height each time.
    for (const std::wstring& line : wrapped(item.hDC, *fonts_, text, box.right - box.left)) {
        box.bottom = box.top + lineHeight;
        fonts_->drawLeft(item.hDC, box, line, colorOf(layout::kCream));
        box.top = box.bottom;
    }
}
