#pragma once

// The control identifiers of the native windows, so that a test driver
// finds each label and button the way the program made it (GetDlgItem).
// The n-th entry of the control table gets base + n.

namespace win32ids {

// 主窗口: labels in the order of layout::kLabels, buttons in the order of
// layout::kButtons, the portrait box, and the live region whose name is
// the last sentence said to a screen reader.
inline constexpr int kLabelBase = 1000;
inline constexpr int kButtonBase = 2000;
inline constexpr int kPortraitBox = 3000;
inline constexpr int kLiveRegion = 3001;
// 提示窗口's OK button.
inline constexpr int kNoticeOk = 4000;
// 配点目标: the entries and the values after the plan in kTargets order,
// then the switch, the result area and the buttons.
inline constexpr int kTargetEntryBase = 5000;
inline constexpr int kTargetAfterBase = 5100;
inline constexpr int kTargetSwitch = 5200;
inline constexpr int kTargetResult = 5201;
inline constexpr int kTargetApply = 5202;
inline constexpr int kTargetCopy = 5203;
inline constexpr int kTargetCross = 5204;

// Window classes, for FindWindow.
inline constexpr wchar_t kMainClass[] = L"KatPlannerMain";
inline constexpr wchar_t kNoticeClass[] = L"KatPlannerNotice";
inline constexpr wchar_t kTargetsClass[] = L"KatPlannerTargets";
// The balloon beside the main window (a preview, a short message); its
// window text is what it shows.
inline constexpr wchar_t kTipClass[] = L"KatPlannerTip";

}  // namespace win32ids
