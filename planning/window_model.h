#pragma once

// The main window as data, whatever toolkit shows it: the captions of its
// 29 labels, the portrait, the lit button, the balloon, the notice; and the
// input that changes them, named the same by every front end. A front end
// maps its native events onto the calls below, then asks takeChanges()
// what to paint; it decides nothing itself. However many rule clicks one
// gesture makes, the captions it changed are painted once, after it.
//
// A build may be pinned as the baseline: planning goes on, and every value
// label that differs from the baseline is painted in the colour of how it
// stands (higher, lower, or just different), can show its difference in
// place of its value, and says both in its description. The pin is not a
// step of the history; a swap of the two builds is.

#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "planning/balloon.h"
#include "planning/clipboard.h"
#include "planning/commands.h"
#include "planning/comparison.h"
#include "planning/context_menu.h"
#include "planning/input.h"
#include "planning/layout.h"
#include "planning/preview.h"
#include "planning/session.h"
#include "planning/snapshot.h"
#include "planning/speech.h"
#include "planning/target_panel.h"
#include "sheet/host.h"

namespace planning {

class WindowModel final : private sheet::Host {
public:
    // How long the pointer rests on a button before its preview shows, and
    // how long a shown preview waits, once the pointer has left its button,
    // for it to reach the next one (the balloon then follows at once).
    static constexpr Time kPreviewDelay{500};
    static constexpr Time kPreviewGrace{150};
    // How long typing in the target planner rests before its answer is
    // said: once it settles, not at every keystroke.
    static constexpr Time kAnswerSettle{800};

    // What changed since the last takeChanges(): what to paint again.
    struct Changes {
        std::bitset<sheet::kFieldCount> captions;
        bool portrait = false;
        bool lit = false;
        bool balloon = false;
        bool notice = false;
        bool close = false;
        // Labels to paint again: a caption, the colour, the text shown or
        // the description changed (by layout::kLabels index).
        std::bitset<layout::kLabels.size()> labels;
        // The target planner opened or closed, or its answer or a value
        // after the plan changed.
        bool targets = false;
        // The touch pad's row or batch changed.
        bool pad = false;
        // Something is to be said: announcement().
        bool announcement = false;
        // Buttons whose buttonDescription() changed.
        std::bitset<layout::kButtons.size()> descriptions;

        bool any() const {
            return captions.any() || portrait || lit || balloon || notice || close ||
                   labels.any() || targets || pad || announcement || descriptions.any();
        }
    };

    explicit WindowModel(Clipboard& clipboard);
    WindowModel(const WindowModel&) = delete;
    WindowModel& operator=(const WindowModel&) = delete;

    // The window is created: the start class.
    void start();
    // The window is created for a link that names a build (the part of a
    // page address after its '#', with or without the '#'): that build, as
    // the history's first state and with no notice, even for a class still
    // to come. No code starts as start() does; a broken one too, and says
    // why as a bad paste does.
    void startFromLink(std::string_view fragment, Time now);
    // The code of the build the sheet shows, for a link; empty where no
    // code carries it (a level past kMaxLevel).
    std::string buildCode() const;

    // ---- What the window shows.

    // The caption of a sheet field, and of any of the 29 labels (the static
    // ones keep their designed caption).
    const std::string& caption(sheet::Field field) const;
    std::string_view labelCaption(std::size_t label) const;
    std::optional<sheet::CharacterClass> portrait() const { return portrait_; }
    // The button whose lit face shows: the one under the pointer.
    std::optional<ButtonIndex> litButton() const { return hovered_; }
    const Balloon& balloon() const { return balloon_; }
    // The notice is open: the window takes no input until noticeClosed().
    bool noticeOpen() const { return noticeOpen_; }
    // The player asked to close the window (its cross, Esc, the menu).
    bool closeRequested() const { return closeRequested_; }

    // ---- The comparison with a pinned baseline.

    bool pinned() const { return baseline_.has_value(); }
    // The baseline's captions and variables, kept as a snapshot so that
    // any sheet can be pinned, one no build code carries too.
    const std::optional<Snapshot>& baseline() const { return baseline_; }
    // How many swaps undo and redo may still need to put the pin back for.
    std::size_t swapsKept() const { return swaps_.size(); }
    // Differing labels show their difference to the baseline.
    bool differencesShown() const { return differencesShown_; }
    // How a label's caption stands against the baseline's: Equal when
    // unpinned, and for the static labels.
    Standing standing(std::size_t label) const;
    // The colour to paint a label's text in.
    layout::Rgb labelColour(std::size_t label) const;
    // The text a label shows: its caption, or in the difference view its
    // signed difference to the baseline ("+4", "+2 ~ +3") where it differs
    // and a number can say by how much. caption() stays the value.
    std::string shownCaption(std::size_t label) const;
    // A label's accessible description: the name the artwork paints beside
    // it, or where it differs from the baseline "对比基准 26，差 +4".
    std::string description(std::size_t label) const;

    // What a button's row holds, said with the button's name when the
    // keyboard reaches it: "等级 1", and where it differs from the baseline
    // "力量 30，对比基准 26，差 +4". Empty for the close button.
    std::string buttonDescription(ButtonIndex button) const;

    // The last thing to say to a screen reader (speech.h): a gesture's
    // outcome once it ends, a message, the planner's settled answer.
    const Announcement& announcement() const { return announcement_; }

    // The context menu as it would open now.
    ContextMenu menu() const;

    Changes takeChanges();

    // ---- Input.

    // The pointer is over this button now (none: over no button, or gone).
    void hover(std::optional<ButtonIndex> button, Modifiers held, Time now);
    // Shift or Ctrl went down or up.
    void modifiersChanged(Modifiers held, Time now);
    // A button went down (mouse or Space) and came up again; click() when
    // it came up over the button, or was pressed by the keyboard (Enter).
    void press(ButtonIndex button, Modifiers held, Time now);
    void release(ButtonIndex button, Time now);
    void click(ButtonIndex button, Modifiers held, Time now);
    // A finger went down on a button (after hover()): a press, and at once
    // the preview of its click, since a touch screen has no hover to rest
    // on. It stays while the finger rests, telling of the sheet as a hold
    // leaves it, and goes as a hover's does when the finger leaves.
    void touchPress(ButtonIndex button, Modifiers held, Time now);
    // The wheel turned by `delta` eighths of a degree with the pointer at
    // `at`; false when no row lies there (the event is not the window's).
    bool wheel(Point at, int delta, Modifiers held, Time now);
    // A key went down; `focused` is the button with the keyboard focus.
    // False when the window has nothing to do with it.
    bool key(KeyChord chord, std::optional<ButtonIndex> focused, bool autoRepeat, Time now);
    // A command from a key or the context menu.
    void run(Command command, Time now);
    // The context menu opens: what it lists.
    ContextMenu openMenu(Time now);
    // The window's timer fired; nextTick() says when it is wanted next.
    void tick(Time now);
    std::optional<Time> nextTick() const;
    // The window lost the keyboard to another one.
    void deactivated(Time now);
    // The notice was dismissed (its OK, Enter or Esc).
    void noticeClosed();

    // ---- The target planner's window (its table: target_layout.h).

    const TargetPanel& targets() const { return targets_; }
    // Its cross, or Esc in it, closes it; Ctrl+T and the menu open it.
    void openTargets();
    void closeTargets();
    // A keystroke changed an entry's text to `text`: false when refused
    // (not digits, too long), and the entry keeps the text it had.
    // The answer is said once typing has rested for kAnswerSettle.
    bool setTargetEntry(std::size_t target, std::string_view text, Time now);
    void setTargetsFromScratch(bool on, Time now);
    // 应用: the plan carried out as one undo step. False when there is no
    // plan, or the notice is open.
    bool applyTargets(Time now);
    // 复制配点码: the summary of the sheet after the plan, with its build
    // code, to the clipboard, and the copy message. False when there is
    // no plan.
    bool copyTargets(Time now);
    // A key went down while the planner has the keyboard: Esc closes it
    // (only it), Enter applies. False for any other key, which the focused
    // control keeps (Ctrl+Z undoes typing in an entry, not the sheet).
    bool targetsKey(KeyChord chord, Time now);

    // ---- The touch pad (its rows: pad.h; its keys: pad_layout.h).

    // The row the pad's steps act on (kPadRows' order): the level at first.
    std::size_t selectedRow() const { return selectedRow_; }
    // The batch the pad's steps make: one click, Shift's ten, Ctrl's all.
    Modifier padBatch() const { return padBatch_; }
    // A chip picks its row.
    void selectRow(std::size_t row);
    // A tap on the window picks the row under the finger; false where
    // none lies (between rows, on the artwork), and nothing changes.
    bool tapWindow(Point at);
    // ×10 or 全部: on, or off again when it was on; one at a time.
    void togglePadBatch(Modifier batch);
    // A finger went down on the pad's - or +: the selected row's button is
    // pressed with the pad's batch held, and a hold repeats it as a held
    // mouse button does. release() when it comes up or leaves; padClick()
    // when it came up over the key.
    void padPress(bool raise, Time now);
    void padClick(bool raise, Time now);
    // The selected row's button for - or +.
    ButtonIndex padButton(bool raise) const;
    // What the pad's next - or + would do (padPreviewText and previewText
    // say it, short and whole).
    Preview padPreview(bool raise) const;
    // The link to the build was copied for the player to share: says so.
    void linkCopied(Time now);

    // ---- For the front ends' own needs and for tests.

    // The row of the sheet at `at`: a value label of the level, an
    // attribute or a skill, or one of its buttons.
    static const Row* rowAt(Point at);
    const Session& session() const { return session_; }
    const sheet::Host& host() const { return *this; }

private:
    // sheet::Host: the rules write here.
    std::string readCaption(sheet::Field field) const override;
    void writeCaption(sheet::Field field, std::string_view text) override;
    void showPortrait(sheet::CharacterClass c) override;
    void openNotice() override;

    void ruleClick(sheet::Operation op, Modifier modifier, Session::Step step, Time now);
    // After the sheet changed: a preview showing tells of it as it now is.
    void refreshPreview();
    void showPreview(ButtonIndex button);
    void showMessage(std::string text, Time now,
                     Announcement::Urgency urgency = Announcement::Urgency::Polite);
    // A gesture on the sheet begins (a press, or a click with none) and
    // ends (its click, or its release with no click to follow): what it did
    // is said once, at its end.
    void beginOutcome(sheet::Operation op);
    void endOutcome();
    void announce(std::string text, Announcement::Urgency urgency = Announcement::Urgency::Polite);
    void hideBalloon();
    void setBalloon(Balloon balloon);
    void stopHold();
    void copy(Time now);
    void paste(Time now);
    void pin(Time now);
    void unpin(Time now);
    void swap(Time now);
    void undo();
    void redo();

    // How a label looks beyond its caption, as last reported.
    struct Look {
        Standing standing = Standing::Equal;
        std::string shown;
        std::string description;

        bool operator==(const Look&) const = default;
    };
    Look lookOf(std::size_t label) const;

    // A swap is a step of the history, and its undo and redo put back the
    // baseline it replaced or made: kept by the step's state id.
    struct Swap {
        std::uint64_t step;
        Snapshot pinBefore;
        Snapshot pinAfter;
    };

    Clipboard& clipboard_;
    std::array<std::string, sheet::kFieldCount> captions_;
    std::optional<sheet::CharacterClass> portrait_;
    Changes changes_;
    std::array<Look, layout::kLabels.size()> looks_;
    // The pin or the difference view changed since the looks were taken:
    // every label is looked at afresh, not only those whose caption changed.
    bool comparisonChanged_ = false;
    // Destroyed with the model, at program end: that releases the attack
    // bounds the rules keep between clicks.
    Session session_;

    Modifiers held_;
    std::optional<ButtonIndex> hovered_;
    std::optional<ButtonIndex> pressed_;
    Balloon balloon_;
    std::optional<Time> previewDue_;
    std::optional<Time> previewGoneAt_;
    std::optional<Time> messageGoneAt_;
    // A held button: when it went down and when its next repeat is due.
    Time holdSince_{};
    std::optional<Time> repeatDue_;
    // Wheel turns smaller than a notch (touchpads), until they make one.
    int wheelTurn_ = 0;
    bool noticeOpen_ = false;
    bool closeRequested_ = false;

    std::optional<Snapshot> baseline_;
    bool differencesShown_ = false;
    // One for each swap whose step the history keeps (those it dropped go
    // at the next swap), about 2 KiB each.
    std::vector<Swap> swaps_;

    Announcement announcement_;
    // The gesture under way: the sheet as it began, and its step.
    struct Gesture {
        Captions before;
        sheet::Operation op;
    };
    std::optional<Gesture> gesture_;
    // A hold released with no click to follow (the pointer had left): it
    // ends at the next tick, after any click the release brings.
    std::optional<Time> gestureEnds_;
    // When the planner's answer is to be said, and what was said last.
    std::optional<Time> answerDue_;
    std::string answerSaid_;

    TargetPanel targets_{session_, *this};
    std::size_t selectedRow_ = 0;
    Modifier padBatch_ = Modifier::None;
    // The planner's revision when last reported, so that takeChanges()
    // tells only of real changes; none since it was opened.
    std::optional<std::uint64_t> targetsShown_;
};

}  // namespace planning
