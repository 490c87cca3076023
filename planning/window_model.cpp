#include "planning/window_model.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "planning/messages.h"
#include "planning/pad.h"
#include "planning/preview.h"
#include "planning/restore.h"
#include "planning/summary.h"
#include "sheet/table_host.h"

namespace planning {

namespace {

std::optional<sheet::Operation> operationOf(ButtonIndex button) {
    return button < layout::kButtons.size() ? layout::kButtons[button].operation : std::nullopt;
}

// The label that shows the row each button steps, found once: none for the
// close button.
const std::array<std::optional<std::size_t>, layout::kButtons.size()>& rowLabels() {
    static const auto labels = [] {
        std::array<std::optional<std::size_t>, layout::kButtons.size()> found{};
        for (std::size_t button = 0; button < found.size(); ++button) {
            if (const auto op = layout::kButtons[button].operation) {
                for (const Row& row : kPadRows) {
                    if (row.field == fieldOf(*op)) {
                        found[button] = labelOf(row);
                    }
                }
            }
        }
        return found;
    }();
    return labels;
}

void earliest(std::optional<Time>& soonest, const std::optional<Time>& due) {
    if (due && (!soonest || *due < *soonest)) {
        soonest = due;
    }
}

}  // namespace

WindowModel::WindowModel(Clipboard& clipboard) : clipboard_(clipboard), session_(*this) {
    for (std::size_t i = 0; i < sheet::kFieldCount; ++i) {
        captions_[i] = sheet::TableHost::placeholderCaption(static_cast<sheet::Field>(i));
    }
    for (std::size_t label = 0; label < looks_.size(); ++label) {
        looks_[label] = lookOf(label);
    }
}

void WindowModel::start() {
    session_.start();
    // Every button's row is told afresh, the class's too, whose caption the
    // start may leave as it was.
    changes_.descriptions.set();
}

void WindowModel::startFromLink(std::string_view fragment, Time now) {
    start();
    if (fragment.starts_with('#')) {
        fragment.remove_prefix(1);
    }
    if (fragment.empty()) {
        return;
    }
    const std::variant<Build, CodeError> found = decode(fragment);
    if (const auto* error = std::get_if<CodeError>(&found)) {
        showMessage(messages::pasteFailed(*error), now, Announcement::Urgency::Assertive);
        return;
    }
    // Not a step: the link's build is where this window's planning begins.
    restore(std::get<Build>(found), session_.planner(), *this);
    session_.restartHistory();
}

std::string WindowModel::buildCode() const {
    const std::variant<Build, CodeError> build = buildOf(session_.planner(), host());
    return std::holds_alternative<Build>(build) ? encode(std::get<Build>(build)) : std::string();
}

const std::string& WindowModel::caption(sheet::Field field) const {
    return captions_[sheet::index(field)];
}

std::string_view WindowModel::labelCaption(std::size_t label) const {
    if (label >= layout::kLabels.size()) {
        return {};
    }
    const layout::LabelSpec& spec = layout::kLabels[label];
    return spec.field ? std::string_view(caption(*spec.field)) : spec.placeholder;
}

// ---- The comparison.

Standing WindowModel::standing(std::size_t label) const {
    if (!baseline_ || label >= layout::kLabels.size() || !layout::kLabels[label].field) {
        return Standing::Equal;
    }
    const std::size_t f = sheet::index(*layout::kLabels[label].field);
    return standingOf(captions_[f], baseline_->captions[f]);
}

layout::Rgb WindowModel::labelColour(std::size_t label) const {
    if (label >= layout::kLabels.size()) {
        return layout::kWhite;
    }
    return standingColour(standing(label), layout::kLabels[label].color);
}

std::string WindowModel::shownCaption(std::size_t label) const {
    if (differencesShown_ && standing(label) != Standing::Equal) {
        const std::size_t f = sheet::index(*layout::kLabels[label].field);
        if (auto difference = signedDifference(captions_[f], baseline_->captions[f])) {
            return std::move(*difference);
        }
    }
    return std::string(labelCaption(label));
}

std::string WindowModel::description(std::size_t label) const {
    if (label >= layout::kLabels.size()) {
        return {};
    }
    if (standing(label) == Standing::Equal) {
        return std::string(layout::kLabels[label].painted);
    }
    const std::size_t f = sheet::index(*layout::kLabels[label].field);
    return comparisonDescription(captions_[f], baseline_->captions[f]);
}

std::string WindowModel::buttonDescription(ButtonIndex button) const {
    const auto op = operationOf(button);
    if (!op) {
        return {};
    }
    const sheet::Field field = fieldOf(*op);
    std::string text = std::string(paintedName(field)) + ' ' + caption(field);
    if (standing(*rowLabels()[button]) != Standing::Equal) {
        const std::size_t f = sheet::index(field);
        text += "，" + comparisonDescription(captions_[f], baseline_->captions[f]);
    }
    return text;
}

WindowModel::Look WindowModel::lookOf(std::size_t label) const {
    return {standing(label), shownCaption(label), description(label)};
}

ContextMenu WindowModel::menu() const {
    const bool pinned = baseline_.has_value();
    const auto entry = [](Command command, std::string text, std::string shortcut, bool enabled) {
        return MenuEntry{MenuEntry::Kind::Command, command, std::move(text), std::move(shortcut),
                         enabled};
    };
    ContextMenu menu = session_.menu();
    // Pinned, Ctrl+B unpins: the entry that pins afresh shows no key.
    menu.insertAfter(Command::Paste,
                     entry(Command::Pin, "设为对比基准",
                           pinned ? "" : std::string(shortcutText(Command::Pin)), true));
    menu.insertAfter(Command::Pin, entry(Command::Unpin, "取消对比",
                                         std::string(shortcutText(Command::Unpin)), pinned));
    menu.insertAfter(Command::Unpin, entry(Command::Swap, "交换当前与基准",
                                           std::string(shortcutText(Command::Swap)), pinned));
    menu.insertAfter(Command::Swap,
                     entry(Command::ToggleDifferences, differencesShown_ ? "显示数值" : "显示差值",
                           std::string(shortcutText(Command::ToggleDifferences)), pinned));
    menu.insertAfter(Command::Paste, MenuEntry{});
    // The planner in a group of its own, below the comparison.
    menu.insertAfter(
        Command::ToggleDifferences,
        entry(Command::Targets, "配点目标…", std::string(shortcutText(Command::Targets)), true));
    menu.insertAfter(Command::ToggleDifferences, MenuEntry{});
    return menu;
}

WindowModel::Changes WindowModel::takeChanges() {
    // What the comparison shows follows from a label's caption, the pin and
    // the difference view, so it is looked at once here, whichever way they
    // changed: every label where the pin or the view changed, otherwise only
    // those whose caption did (an event that changed neither costs nothing).
    for (std::size_t label = 0; label < looks_.size(); ++label) {
        const auto& field = layout::kLabels[label].field;
        const bool captionChanged = field && changes_.captions.test(sheet::index(*field));
        if (!captionChanged && !comparisonChanged_) {
            continue;
        }
        Look look = lookOf(label);
        if (look != looks_[label] || captionChanged) {
            changes_.labels.set(label);
            looks_[label] = std::move(look);
        }
    }
    comparisonChanged_ = false;
    // A button's description follows its row's label.
    if (changes_.labels.any()) {
        const auto& labels = rowLabels();
        for (std::size_t button = 0; button < labels.size(); ++button) {
            if (labels[button] && changes_.labels.test(*labels[button])) {
                changes_.descriptions.set(button);
            }
        }
    }
    // The planner's answer is worked out here, once for all that changed,
    // and only while it is open.
    if (targets_.open()) {
        if (const std::uint64_t revision = targets_.revision(); revision != targetsShown_) {
            targetsShown_ = revision;
            changes_.targets = true;
        }
    }
    return std::exchange(changes_, Changes{});
}

// ---- The rules' host.

std::string WindowModel::readCaption(sheet::Field field) const {
    return captions_[sheet::index(field)];
}

void WindowModel::writeCaption(sheet::Field field, std::string_view text) {
    std::string& shown = captions_[sheet::index(field)];
    if (shown != text) {
        shown.assign(text);
        changes_.captions.set(sheet::index(field));
        targets_.sheetChanged();
    }
}

void WindowModel::showPortrait(sheet::CharacterClass c) {
    if (portrait_ != c) {
        portrait_ = c;
        changes_.portrait = true;
    }
}

void WindowModel::openNotice() {
    // Modal: everything the pointer or a timer was about to do is off.
    stopHold();
    previewDue_.reset();
    hideBalloon();
    pressed_.reset();
    noticeOpen_ = true;
    changes_.notice = true;
}

void WindowModel::noticeClosed() {
    if (noticeOpen_) {
        noticeOpen_ = false;
        changes_.notice = true;
    }
}

// ---- Pointer and buttons.

void WindowModel::hover(std::optional<ButtonIndex> button, Modifiers held, Time now) {
    held_ = held;
    if (button && *button >= layout::kButtons.size()) {
        button.reset();
    }
    if (button == hovered_) {
        return;
    }
    if (hovered_ && hovered_ == pressed_) {
        // Off the button, a hold stops.
        stopHold();
    }
    hovered_ = button;
    changes_.lit = true;
    if (noticeOpen_) {
        return;
    }
    if (button && operationOf(*button)) {
        previewGoneAt_.reset();
        if (balloon_.kind == Balloon::Kind::Preview) {
            showPreview(*button);  // follows from button to button at once
        } else {
            previewDue_ = now + kPreviewDelay;
        }
    } else {
        previewDue_.reset();
        if (balloon_.kind == Balloon::Kind::Preview) {
            previewGoneAt_ = now + kPreviewGrace;
        }
    }
}

void WindowModel::modifiersChanged(Modifiers held, Time) {
    if (held == held_) {
        return;
    }
    held_ = held;
    // A batch's preview is another.
    refreshPreview();
}

void WindowModel::press(ButtonIndex button, Modifiers held, Time now) {
    if (noticeOpen_ || button >= layout::kButtons.size()) {
        return;
    }
    held_ = held;
    stopHold();
    // Out of the way of the click and of what it opens.
    previewDue_.reset();
    hideBalloon();
    pressed_ = button;
    if (const auto op = operationOf(button)) {
        beginOutcome(*op);
        session_.press(*op, batchOf(held));
        if (session_.holding()) {
            holdSince_ = now;
            repeatDue_ = now + repeat_schedule::dueAt(1);
        }
    }
}

void WindowModel::touchPress(ButtonIndex button, Modifiers held, Time now) {
    press(button, held, now);
    if (!noticeOpen_ && hovered_ == button) {
        showPreview(button);
    }
}

void WindowModel::release(ButtonIndex, Time now) {
    // Repeats that fell due while the button was down count, though the
    // timer that was to run them had not fired yet (a busy machine): a
    // hold makes as many clicks as it was long.
    if (repeatDue_ && now >= *repeatDue_) {
        session_.repeat(now - holdSince_);
    }
    stopHold();
    // The click that may follow belongs to the same gesture; with none,
    // what the hold did is said at the next tick.
    if (gesture_) {
        gestureEnds_ = now;
    }
}

void WindowModel::click(ButtonIndex button, Modifiers held, Time now) {
    if (noticeOpen_ || button >= layout::kButtons.size()) {
        return;
    }
    held_ = held;
    // The click a hold ends with belongs to the hold's step; a click the
    // keyboard made without a press is a step of its own.
    const Session::Step step = pressed_ == button ? Session::Step::Continue : Session::Step::New;
    pressed_.reset();
    stopHold();
    const auto op = operationOf(button);
    if (!op) {
        closeRequested_ = true;
        changes_.close = true;
        return;
    }
    hideBalloon();
    ruleClick(*op, batchOf(held), step, now);
    endOutcome();
    // Still resting on the button: the preview of the next click follows.
    if (hovered_ == button && !noticeOpen_) {
        previewDue_ = now + kPreviewDelay;
    }
}

void WindowModel::ruleClick(sheet::Operation op, Modifier modifier, Session::Step step, Time) {
    if (gesture_ && gesture_->op != op) {
        endOutcome();
    }
    beginOutcome(op);
    session_.click(op, modifier, step);
    refreshPreview();
}

const Row* WindowModel::rowAt(Point at) {
    // The pad's rows but the class, which the wheel does not turn.
    const std::optional<std::size_t> row = padRowAt(at);
    return row ? planning::rowOf(kPadRows[*row].field) : nullptr;
}

bool WindowModel::wheel(Point at, int delta, Modifiers held, Time now) {
    if (noticeOpen_) {
        return false;
    }
    const Row* row = rowAt(at);
    if (row == nullptr) {
        wheelTurn_ = 0;
        return false;
    }
    wheelTurn_ += delta;
    const int notches = wheelTurn_ / kWheelNotch;
    wheelTurn_ %= kWheelNotch;
    // Each notch is a click, and a step of its own.
    for (int i = 0; i < std::abs(notches); ++i) {
        ruleClick(notches > 0 ? row->raise : row->lower, batchOf(held), Session::Step::New, now);
    }
    endOutcome();
    return true;
}

// ---- Keys and commands.

bool WindowModel::key(KeyChord chord, std::optional<ButtonIndex> focused, bool autoRepeat,
                      Time now) {
    if (noticeOpen_) {
        return false;
    }
    // Esc takes back what is open first: a balloon goes, and only a second
    // Esc closes the window.
    if (chord.key == Key::Escape && !chord.ctrl && balloon_.shown()) {
        previewDue_.reset();
        hideBalloon();
        return true;
    }
    if (const auto command = commandFor(chord)) {
        run(*command, now);
        return true;
    }
    const auto op = focused ? operationOf(*focused) : std::nullopt;
    const Row* row = op ? planning::rowOf(*op) : nullptr;
    if (row == nullptr) {
        return false;
    }
    const auto rowOp = rowKeyOperation(chord, *row);
    if (!rowOp) {
        return false;
    }
    // A key held down repeats by itself: its repeats join its step.
    ruleClick(*rowOp, Modifier::None, autoRepeat ? Session::Step::Continue : Session::Step::New,
              now);
    endOutcome();
    return true;
}

void WindowModel::run(Command command, Time now) {
    if (noticeOpen_) {
        return;
    }
    stopHold();
    switch (command) {
        case Command::Undo: undo(); break;
        case Command::Redo: redo(); break;
        case Command::Copy: copy(now); break;
        case Command::Paste: paste(now); break;
        case Command::Close:
            closeRequested_ = true;
            changes_.close = true;
            break;
        case Command::Pin: pin(now); break;
        case Command::Unpin: unpin(now); break;
        case Command::TogglePin: baseline_ ? unpin(now) : pin(now); break;
        case Command::Swap: swap(now); break;
        case Command::ToggleDifferences:
            if (baseline_) {
                differencesShown_ = !differencesShown_;
                comparisonChanged_ = true;
                announce(messages::differencesShown(differencesShown_));
            }
            break;
        case Command::Targets: openTargets(); break;
    }
}

void WindowModel::undo() {
    const std::uint64_t undone = session_.history().stateId();
    const Captions before = captions_;
    if (!session_.undo()) {
        announce(messages::nothingToUndo());
    } else {
        announce(messages::undone(outcomeSentence(before, captions_, std::nullopt)));
        for (const Swap& s : swaps_) {
            if (s.step == undone) {
                baseline_ = s.pinBefore;
                comparisonChanged_ = true;
            }
        }
    }
    refreshPreview();
}

void WindowModel::redo() {
    const Captions before = captions_;
    if (!session_.redo()) {
        announce(messages::nothingToRedo());
    } else {
        announce(messages::redone(outcomeSentence(before, captions_, std::nullopt)));
        const std::uint64_t redone = session_.history().stateId();
        for (const Swap& s : swaps_) {
            if (s.step == redone) {
                baseline_ = s.pinAfter;
                comparisonChanged_ = true;
            }
        }
    }
    refreshPreview();
}

void WindowModel::pin(Time now) {
    baseline_ = Snapshot::take(session_.planner(), host());
    comparisonChanged_ = true;
    refreshPreview();
    showMessage(messages::pinned(caption(sheet::Field::职业框), caption(sheet::Field::等级框)),
                now);
}

void WindowModel::unpin(Time now) {
    if (!baseline_) {
        return;
    }
    baseline_.reset();
    // A pin made later starts from the values.
    differencesShown_ = false;
    comparisonChanged_ = true;
    refreshPreview();
    showMessage(messages::unpinned(), now);
}

void WindowModel::swap(Time now) {
    if (!baseline_) {
        return;
    }
    const Snapshot current = Snapshot::take(session_.planner(), host());
    const Snapshot pinned = *baseline_;
    // Builds that look alike trade nothing; a replay would still leave a
    // step behind, as the attack bounds the rules keep out of sight can
    // come out of it otherwise than they went in.
    if (current.captions == pinned.captions) {
        showMessage(messages::swapped(), now);
        return;
    }
    const std::uint64_t before = session_.history().stateId();
    // As a paste: the clicks a player would make, where a code can carry
    // the build; a sheet none can (a level past kMaxLevel) is put back as
    // it was kept. One step either way.
    if (const auto build = buildOf(pinned); const Build* b = std::get_if<Build>(&build)) {
        restore(*b, session_, *this);
    } else {
        session_.record([&] { pinned.restore(session_.planner(), *this); });
    }
    baseline_ = current;
    comparisonChanged_ = true;
    if (session_.history().stateId() != before) {
        // What undo and redo can no longer reach goes, so that the swaps
        // kept never outnumber the steps the history keeps.
        std::erase_if(swaps_, [this](const Swap& s) { return !session_.history().keeps(s.step); });
        swaps_.push_back({session_.history().stateId(), pinned, current});
    }
    refreshPreview();
    showMessage(messages::swapped(), now);
}

ContextMenu WindowModel::openMenu(Time) {
    stopHold();
    previewDue_.reset();
    hideBalloon();
    return menu();
}

void WindowModel::copy(Time now) {
    const std::string text = baseline_
                                 ? comparisonSummaryText(session_.planner(), host(), *baseline_)
                                 : summaryText(session_.planner(), host());
    if (!clipboard_.writeText(text)) {
        showMessage(messages::copyFailed(), now, Announcement::Urgency::Assertive);
        return;
    }
    const bool hasCode = std::holds_alternative<Build>(buildOf(session_.planner(), host()));
    showMessage(hasCode ? messages::copied() : messages::copiedWithoutCode(), now);
}

void WindowModel::paste(Time now) {
    std::variant<std::string, CodeError> pasted = clipboard_.readText();
    std::variant<Build, CodeError> found = CodeError::Empty;
    if (const auto* error = std::get_if<CodeError>(&pasted)) {
        found = *error;
    } else if (const std::string& text = std::get<std::string>(pasted); text.empty()) {
        found = CodeError::Empty;
    } else if (text.size() > kMaxPasteBytes) {
        found = CodeError::TooLong;
    } else {
        found = findBuild(text);
    }
    if (const auto* error = std::get_if<CodeError>(&found)) {
        showMessage(messages::pasteFailed(*error), now, Announcement::Urgency::Assertive);
        return;
    }
    const Build& build = std::get<Build>(found);
    // One step of the history, however many clicks the build takes.
    restore(build, session_, *this);
    refreshPreview();
    showMessage(messages::pasted(build), now);
}

// ---- The target planner.

void WindowModel::openTargets() {
    if (!targets_.open()) {
        targets_.setOpen(true);
        targetsShown_.reset();
        changes_.targets = true;
    }
}

void WindowModel::closeTargets() {
    if (targets_.open()) {
        targets_.setOpen(false);
        changes_.targets = true;
        answerDue_.reset();
    }
}

bool WindowModel::setTargetEntry(std::size_t target, std::string_view text, Time now) {
    if (!targets_.setEntry(target, text)) {
        return false;
    }
    answerDue_ = now + kAnswerSettle;
    return true;
}

void WindowModel::setTargetsFromScratch(bool on, Time now) {
    if (on != targets_.fromScratch()) {
        targets_.setFromScratch(on);
        answerDue_ = now + kAnswerSettle;
    }
}

bool WindowModel::applyTargets(Time) {
    const TargetPlan* plan = targets_.plan();
    if (noticeOpen_ || plan == nullptr) {
        return false;
    }
    stopHold();
    // The plan was made for the sheet as it stands now (the panel keeps it
    // current), so applyPlan does not refuse it here.
    const TargetPlan made = *plan;
    const Captions before = captions_;
    const bool applied = applyPlan(made, session_, *this);
    refreshPreview();
    if (applied) {
        announce(messages::targetsApplied(outcomeSentence(before, captions_, std::nullopt)));
    }
    return applied;
}

bool WindowModel::copyTargets(Time now) {
    const TargetPlan* plan = targets_.plan();
    if (noticeOpen_ || plan == nullptr) {
        return false;
    }
    if (!clipboard_.writeText(planSummary(*plan))) {
        showMessage(messages::copyFailed(), now, Announcement::Urgency::Assertive);
        return true;
    }
    const bool hasCode = std::holds_alternative<Build>(planBuild(*plan));
    showMessage(hasCode ? messages::copied() : messages::copiedWithoutCode(), now);
    return true;
}

bool WindowModel::targetsKey(KeyChord chord, Time now) {
    if (chord.ctrl || !targets_.open()) {
        return false;
    }
    switch (chord.key) {
        case Key::Escape: closeTargets(); return true;
        case Key::Enter: applyTargets(now); return true;
        default: return false;
    }
}

// ---- The touch pad.

void WindowModel::selectRow(std::size_t row) {
    if (row < kPadRows.size() && row != selectedRow_) {
        selectedRow_ = row;
        changes_.pad = true;
    }
}

bool WindowModel::tapWindow(Point at) {
    const std::optional<std::size_t> row = padRowAt(at);
    if (row) {
        selectRow(*row);
    }
    return row.has_value();
}

void WindowModel::togglePadBatch(Modifier batch) {
    padBatch_ = padBatch_ == batch ? Modifier::None : batch;
    changes_.pad = true;
}

ButtonIndex WindowModel::padButton(bool raise) const {
    const Row& row = kPadRows[selectedRow_];
    return *buttonOf(raise ? row.raise : row.lower);
}

void WindowModel::padPress(bool raise, Time now) {
    press(padButton(raise), heldFor(padBatch_), now);
}

void WindowModel::padClick(bool raise, Time now) {
    click(padButton(raise), heldFor(padBatch_), now);
}

Preview WindowModel::padPreview(bool raise) const {
    const Row& row = kPadRows[selectedRow_];
    const sheet::Operation op = raise ? row.raise : row.lower;
    return preview(session_.planner(), host(), op, clickLimit(op, padBatch_));
}

void WindowModel::linkCopied(Time now) {
    showMessage(messages::linkCopied(), now);
}

// ---- Time.

void WindowModel::tick(Time now) {
    if (gestureEnds_ && now >= *gestureEnds_) {
        endOutcome();
    }
    if (answerDue_ && now >= *answerDue_) {
        answerDue_.reset();
        // Said when it differs from what was said last: typing that came
        // back to the same answer has nothing new to tell.
        if (targets_.open() && targets_.text() != answerSaid_) {
            answerSaid_ = targets_.text();
            announce(answerSaid_);
        }
    }
    if (repeatDue_ && now >= *repeatDue_) {
        const auto next = session_.repeat(now - holdSince_);
        repeatDue_ = next ? std::optional<Time>(holdSince_ + *next) : std::nullopt;
        refreshPreview();  // a finger's preview follows its hold
    }
    if (previewDue_ && now >= *previewDue_) {
        previewDue_.reset();
        if (hovered_ && operationOf(*hovered_) && !pressed_ && !noticeOpen_) {
            showPreview(*hovered_);
        }
    }
    if (previewGoneAt_ && now >= *previewGoneAt_) {
        previewGoneAt_.reset();
        if (balloon_.kind == Balloon::Kind::Preview) {
            hideBalloon();
        }
    }
    if (messageGoneAt_ && now >= *messageGoneAt_) {
        messageGoneAt_.reset();
        if (balloon_.kind == Balloon::Kind::Message) {
            hideBalloon();
        }
    }
}

std::optional<Time> WindowModel::nextTick() const {
    std::optional<Time> soonest;
    earliest(soonest, repeatDue_);
    earliest(soonest, previewDue_);
    earliest(soonest, previewGoneAt_);
    earliest(soonest, messageGoneAt_);
    earliest(soonest, gestureEnds_);
    earliest(soonest, answerDue_);
    return soonest;
}

void WindowModel::deactivated(Time) {
    endOutcome();
    previewDue_.reset();
    if (balloon_.kind == Balloon::Kind::Preview) {
        hideBalloon();
    }
}

// ---- The balloon.

void WindowModel::refreshPreview() {
    if (balloon_.kind != Balloon::Kind::Preview) {
        return;
    }
    // The pointer has left the button (the balloon waits out its grace
    // period): nothing to tell afresh.
    if (hovered_ != balloon_.button || !balloon_.button) {
        hideBalloon();
        return;
    }
    showPreview(*balloon_.button);
}

void WindowModel::showPreview(ButtonIndex button) {
    const auto op = operationOf(button);
    if (!op) {
        return;
    }
    const int times = clickLimit(*op, batchOf(held_));
    const Preview p = preview(session_.planner(), host(), *op, times);
    std::string text = previewText(p);
    // A class's profile changes nearly every field: the balloon names the
    // class and no more.
    if (baseline_ && !p.nextClass) {
        if (const std::string lines = differenceLines(p, *baseline_); !lines.empty()) {
            text += '\n' + lines;
        }
    }
    setBalloon({Balloon::Kind::Preview, std::move(text), button});
}

void WindowModel::showMessage(std::string text, Time now, Announcement::Urgency urgency) {
    previewDue_.reset();
    previewGoneAt_.reset();
    announce(text, urgency);
    setBalloon({Balloon::Kind::Message, std::move(text), std::nullopt});
    messageGoneAt_ = now + messages::kMessageTime;
}

void WindowModel::beginOutcome(sheet::Operation op) {
    if (!gesture_) {
        gesture_ = Gesture{captions_, op};
    }
}

void WindowModel::endOutcome() {
    gestureEnds_.reset();
    if (!gesture_) {
        return;
    }
    const Gesture gesture = std::move(*gesture_);
    gesture_.reset();
    std::string text = outcomeSentence(gesture.before, captions_, fieldOf(gesture.op));
    if (text.empty()) {
        // Nothing changed: the rules refused the click, or a hold ended
        // before its first repeat (nothing to tell), or the notice opened
        // (which says itself).
        if (noticeOpen_) {
            return;
        }
        text = refusalLine(preview(session_.planner(), host(), gesture.op));
        if (text.empty()) {
            return;
        }
    }
    announce(std::move(text));
}

void WindowModel::announce(std::string text, Announcement::Urgency urgency) {
    announcement_.text = std::move(text);
    announcement_.urgency = urgency;
    ++announcement_.serial;
    changes_.announcement = true;
}

void WindowModel::hideBalloon() {
    previewGoneAt_.reset();
    messageGoneAt_.reset();
    setBalloon({});
}

void WindowModel::setBalloon(Balloon balloon) {
    if (balloon != balloon_) {
        balloon_ = std::move(balloon);
        changes_.balloon = true;
    }
}

void WindowModel::stopHold() {
    repeatDue_.reset();
    session_.release();
}

}  // namespace planning
