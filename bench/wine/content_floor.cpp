// The content floor of the Windows start-up measurement: the least Win32
// program that shows what the planner's first frame shows, in one window
// painted by one WM_PAINT with plain GDI. The background and the start
// portrait are decoded from the PNGs by WIC, the two fonts are added from
// memory, and the 29 start captions are drawn on their black boxes in the
// same fonts and colours; no rules, no session, no child windows, no
// outline and no accessibility.
#include <windows.h>

#include <objbase.h>
#include <wincodec.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "bench/start_captions.h"

namespace {

// The UTF-8 byte count is a safe first size, since no character needs more UTF-16 units than it
// has UTF-8 bytes: 等级 is 6 bytes and comes back as 2 units. The conversion runs before the outer
// resize, which then trims to the count returned; empty input gives 0 and so an empty string.
std::wstring widen(std::string_view utf8) {
    std::wstring out(utf8.size(), L'\0');
    out.resize(static_cast<std::size_t>(
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(),
                            static_cast<int>(out.size()))));
    return out;
}

// Stays null and 0 by 0 when the decoding chain fails, and copy() then draws nothing.
struct Bitmap {
    HBITMAP handle = nullptr;
    int width = 0;
    int height = 0;
};

// The pointer leads into the loaded module itself, so it stays valid while the program runs and
// nobody frees it. A name that is not found gives null and size 0.
std::pair<const void*, DWORD> resource(const wchar_t* name) {
    HRSRC info = FindResourceW(nullptr, name, RT_RCDATA);
    HGLOBAL loaded = info != nullptr ? LoadResource(nullptr, info) : nullptr;
    return {loaded != nullptr ? LockResource(loaded) : nullptr,
            info != nullptr ? SizeofResource(nullptr, info) : 0};
}

// Each step needs the object made by the one before, so the && chain stops at the first failure
// and the later pointers stay null.
Bitmap decode(IWICImagingFactory* factory, const wchar_t* name) {
    const auto [bytes, size] = resource(name);
    IWICStream* stream = nullptr;
    IWICBitmapDecoder* decoder = nullptr;
    IWICBitmapFrameDecode* frame = nullptr;
    IWICFormatConverter* converter = nullptr;
    Bitmap out;
    UINT width = 0;
    UINT height = 0;
    if (SUCCEEDED(factory->CreateStream(&stream)) &&
        SUCCEEDED(
            stream->InitializeFromMemory(static_cast<BYTE*>(const_cast<void*>(bytes)), size)) &&
        SUCCEEDED(factory->CreateDecoderFromStream(stream, nullptr, WICDecodeMetadataCacheOnDemand,
                                                   &decoder)) &&
        SUCCEEDED(decoder->GetFrame(0, &frame)) &&
        SUCCEEDED(factory->CreateFormatConverter(&converter)) &&
        SUCCEEDED(converter->Initialize(frame, GUID_WICPixelFormat32bppPBGRA,
                                        WICBitmapDitherTypeNone, nullptr, 0.0,
                                        WICBitmapPaletteTypeCustom)) &&
        SUCCEEDED(converter->GetSize(&width, &height))) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = static_cast<LONG>(width);
        // A negative height makes the rows run from the top down, the order in which CopyPixels
        // writes them.
        info.bmiHeader.biHeight = -static_cast<LONG>(height);
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        out.handle = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        // Four bytes a pixel also keep each row on the 4-byte boundary a DIB requires: a 10 by 5
        // picture has a stride of 40 and takes 200 bytes.
        converter->CopyPixels(nullptr, width * 4, width * 4 * height, static_cast<BYTE*>(bits));
        out.width = static_cast<int>(width);
        out.height = static_cast<int>(height);
    }
    // Runs after success and failure alike, users before what they read from; the DIB section
    // holds its own pixels and outlives them all.
    for (IUnknown* object : {static_cast<IUnknown*>(converter), static_cast<IUnknown*>(frame),
                             static_cast<IUnknown*>(decoder), static_cast<IUnknown*>(stream)}) {
        if (object != nullptr) {
            object->Release();
        }
    }
    return out;
}

HFONT font(const wchar_t* family, DWORD quality) {
    // A negative height asks for the size of the characters; a positive one would mean the cell,
    // with its internal leading.
    return CreateFontW(-layout::kLabelPixelSize, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE,
                       DEFAULT_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, quality, DEFAULT_PITCH,
                       family);
}

Bitmap background;
Bitmap portrait;
HFONT latin = nullptr;
HFONT chinese = nullptr;

void copy(HDC dc, HDC memory, const Bitmap& picture, int x, int y) {
    SelectObject(memory, picture.handle);
    BitBlt(dc, x, y, picture.width, picture.height, memory, 0, 0, SRCCOPY);
}

// BeginPaint also validates the window's dirty region; without it WM_PAINT would keep coming. The
// order matters, as each layer covers the one below: background, portrait, black boxes, text.
void paint(HWND window) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    HDC memory = CreateCompatibleDC(dc);
    copy(dc, memory, background, 0, 0);
    copy(dc, memory, portrait, layout::kPortraitBox.x, layout::kPortraitBox.y);
    DeleteDC(memory);
    SetBkMode(dc, TRANSPARENT);
    // Captions and labels are paired by index, so kStartCaptions must keep the order of
    // layout::kLabels.
    for (std::size_t i = 0; i < layout::kLabels.size(); ++i) {
        const layout::LabelSpec& spec = layout::kLabels[i];
        RECT box{spec.rect.x, spec.rect.y, spec.rect.x + spec.rect.width,
                 spec.rect.y + spec.rect.height};
        FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        const std::wstring text = widen(kStartCaptions[i]);
        // One character from U+2E80 up puts the whole caption in the Chinese font: 力 is U+529B and
        // does so, while digits, such as 1 at U+0031, stay in the Latin one.
        const bool han =
            std::any_of(text.begin(), text.end(), [](wchar_t c) { return c >= 0x2E80; });
        SelectObject(dc, han ? chinese : latin);
        SetTextColor(dc, RGB(spec.color.r, spec.color.g, spec.color.b));
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    EndPaint(window, &ps);
}

LRESULT CALLBACK floorProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: paint(window); return 0;
        case WM_DESTROY: PostQuitMessage(0); return 0;
        default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // The fonts must be added before font() asks for them by family name, or GDI would substitute
    // another. They are private to this process and go when it ends.
    for (const wchar_t* name : {L"TAHOMA_BOLD", L"KAT_CJK_BOLD"}) {
        const auto [bytes, size] = resource(name);
        DWORD count = 0;
        AddFontMemResourceEx(const_cast<void*>(bytes), size, nullptr, &count);
    }
    latin = font(L"Tahoma", NONANTIALIASED_QUALITY);
    chinese = font(L"KAT Planner CJK", ANTIALIASED_QUALITY);
    IWICImagingFactory* factory = nullptr;
    CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                     reinterpret_cast<void**>(&factory));
    // Both pictures are decoded before the window exists, so the first WM_PAINT finds them ready.
    // Without a factory the captions are still drawn.
    if (factory != nullptr) {
        background = decode(factory, L"MAIN_BACKGROUND");
        portrait = decode(factory, L"PORTRAIT_BERSERKER");
        factory->Release();
    }

    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = floorProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = L"KatPlannerContentFloor";
    RegisterClassW(&windowClass);
    const int width = layout::kMainWidth;
    const int height = layout::kMainHeight;
    // A popup without a border has a client area as large as the window, so layout coordinates
    // serve unchanged as client coordinates.
    HWND window = CreateWindowExW(WS_EX_APPWINDOW, L"KatPlannerContentFloor", L"content floor",
                                  WS_POPUP, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                                  (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height,
                                  nullptr, nullptr, instance, nullptr);
    ShowWindow(window, show);
    // Sends WM_PAINT straight to floorProc, so the first frame is drawn before the message loop
    // starts.
    UpdateWindow(window);
    MSG message;
    // Ends on 0, from the WM_QUIT that WM_DESTROY posts, and also on -1, which reports an error.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    CoUninitialize();
    return 0;
}
