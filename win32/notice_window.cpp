#include "notice_window.h"

#include <string>

#include "control_ids.h"
#include "planning/picture_names.h"
#include "text.h"

namespace {

// "确 定" is spaced for the eye; its name is the word.
std::wstring withoutSpaces(std::string_view utf8) {
    std::wstring text = widen(utf8);
    std::erase(text, L' ');
    return text;
}

}  // namespace

NoticeWindow::NoticeWindow(PictureStore& pictures)
    : SkinnedWindow(pictures, {win32ids::kNoticeClass,
                               widen(pictures::kNoticeBackground),
                               {layout::kNoticeWidth, layout::kNoticeHeight}}),
      ok_(*this, win32ids::kNoticeOk, layout::kOkButton, widen(pictures::kOkIdle),
          widen(pictures::kOkLit), withoutSpaces(layout::kOkText)) {
    setTabOrder({&ok_});
}

void NoticeWindow::createChildren() {
    ok_.create();
    // No title of its own (the task bar shows it empty); the message is
    // painted, so screen readers are told it here.
    annotations_.setName(hwnd(), withoutSpaces(layout::kNoticeTitle));
    annotations_.setDescription(hwnd(), widen(layout::kNoticeMessage));
}

void NoticeWindow::runModal(HWND owner) {
    if (!create(owner, L"", WS_POPUP, nullptr, nullptr)) {
        return;
    }
    EnableWindow(owner, FALSE);
    ShowWindow(hwnd(), SW_SHOW);
    UpdateWindow(hwnd());
    MSG message;
    while (!done_ && hwnd() != nullptr) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got <= 0) {
            // The program is ending: the main loop must see that too.
            PostQuitMessage(got == 0 ? static_cast<int>(message.wParam) : 1);
            break;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // Enabled again before the notice goes, so Windows hands activation
    // back to the main window rather than to some other program.
    EnableWindow(owner, TRUE);
    annotations_.clear();
    if (hwnd() != nullptr) {
        DestroyWindow(hwnd());
    }
}

void NoticeWindow::clicked(int id) {
    if (id == win32ids::kNoticeOk) {
        done_ = true;
    }
}

LRESULT NoticeWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        done_ = true;
        return 0;
    }
    return SkinnedWindow::handle(message, wParam, lParam);
}

void NoticeWindow::drawItem(const DRAWITEMSTRUCT& item) {
    if (item.hwndItem == ok_.hwnd()) {
        ok_.draw(item);
    }
}
