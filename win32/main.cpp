// The planner program for Windows: one skinned window over the rules; it
// ends with status 0 when the window is closed.

#include <windows.h>

#include <objbase.h>

#include "embedded_fonts.h"
#include "main_window.h"
#include "picture_store.h"
#include "startup_trace.h"

namespace {

// COM for the picture decoder and the accessibility annotations, on this
// one thread for the program's life.
class ComApartment {
public:
    ComApartment() : ready_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~ComApartment() {
        if (ready_) {
            CoUninitialize();
        }
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

private:
    bool ready_;
};

int fail(const wchar_t* reason) {
    MessageBoxW(nullptr, reason, L"kat-planner", MB_OK | MB_ICONERROR);
    return 1;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show) {
    startupMark("main");
    const ComApartment com;
    startupMark("com");
    const EmbeddedFonts fonts;
    startupMark("fonts");
    PictureStore pictures;
    MainWindow window(pictures);
    startupMark("model");
    if (!window.open(show)) {
        return fail(L"The window could not be created.");
    }
    MSG message;
    BOOL got = 0;
    while ((got = GetMessageW(&message, nullptr, 0, 0)) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return got == 0 ? static_cast<int>(message.wParam) : 1;
}
