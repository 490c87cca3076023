// The touch pad: on a screen whose pointer is a finger, big keys for the
// selected row, its chips and every command, where the core's layout puts
// them. What each key says, where it goes and what it does is the core's;
// this draws the pad and hands each tap to it.
'use strict';

// `core`: {call, apply, now} of the page's glue; `scene`: the core's scene.
// eslint-disable-next-line no-unused-vars
function katTouchPad(core, scene) {
    const {call, apply, now} = core;
    const p = scene.pad;
    const pad = document.createElement('section');
    pad.id = 'pad';
    pad.hidden = true;
    pad.setAttribute('aria-label', p.title);
    Object.assign(pad.style, {color: p.text});
    for (const [name, value] of [['--pad-chosen-face', p.chosenFace],
                                 ['--pad-chosen-text', p.chosenText],
                                 ['--pad-pressed-face', p.pressedFace],
                                 ['--pad-greyed', p.greyed]]) {
        pad.style.setProperty(name, value);
    }
    document.body.appendChild(pad);

    const info = document.createElement('div');
    info.className = 'pad-info';
    info.style.background = p.band;
    pad.appendChild(info);
    const named = document.createElement('div');
    named.className = 'pad-name';
    const rowName = document.createElement('span');
    rowName.style.fontSize = `${p.nameFont}px`;
    const rowValue = document.createElement('span');
    rowValue.className = 'pad-value';
    rowValue.style.fontSize = `${p.valueFont}px`;
    named.append(rowName, rowValue);
    const lowerText = document.createElement('div');
    const raiseText = document.createElement('div');
    const message = document.createElement('div');
    for (const e of [lowerText, raiseText, message]) {
        e.className = 'pad-preview';
        e.style.fontSize = `${p.previewFont}px`;
    }
    // Not a live region: the page says each message once (planner.js).
    message.className = 'pad-message';
    info.append(named, lowerText, raiseText, message);

    // The keys by what they are (the core names each: its role); the row
    // chips are the first p.rows, in the rows' order.
    const K = {};
    p.keys.forEach((spec, i) => {
        if (spec.role !== 'row') {
            K[spec.role] = i;
        }
    });
    const keys = p.keys.map((spec, i) => {
        const key = document.createElement('button');
        key.type = 'button';
        key.className = i < p.rows ? 'pad-key chip' : 'pad-key';
        key.textContent = spec.text;
        if (spec.name !== spec.text) {
            key.setAttribute('aria-label', spec.name);
        }
        Object.assign(key.style, {
            background: p.face,
            color: p.text,
            border: `${p.edgeWidth}px solid ${p.edge}`,
            borderRadius: `${p.radius}px`,
            fontSize: `${i === K.lower || i === K.raise ? p.stepFont : p.keyFont}px`,
        });
        pad.appendChild(key);
        return key;
    });
    // The browser moves a finger that comes down beside a key onto the
    // nearest one (touch adjustment), its press and the click of its tap
    // alike. The gaps between the keys are there to take such a finger: a
    // key acts on a press that lies on it, and on a click with no press
    // (the keyboard's, a screen reader's).
    // The key the browser gave the press to, where the press lies on it.
    const under = (e) => {
        const key = e.target.closest?.('.pad-key');
        if (!key) {
            return null;
        }
        const r = key.getBoundingClientRect();
        const on = e.clientX >= r.left && e.clientX < r.right && e.clientY >= r.top &&
            e.clientY < r.bottom;
        return on ? key : null;
    };
    let pressedOn;  // the key under the press whose click is to come
    pad.addEventListener('pointerdown', (e) => {
        pressedOn = under(e);
    }, true);
    pad.addEventListener('click', () => {
        pressedOn = undefined;
    });
    const onTap = (key, act) => key.addEventListener('click', (e) => {
        if (e.detail === 0 || pressedOn === undefined || pressedOn === key) {
            act();
        }
    });

    for (let i = 0; i < p.rows; ++i) {
        keys[i].setAttribute('aria-pressed', 'false');
        onTap(keys[i], () => apply(call('kat_select_row', ['number'], i)));
    }
    for (const [k, batch] of [[K.tens, 1], [K.all, 2]]) {
        keys[k].setAttribute('aria-pressed', 'false');
        onTap(keys[k], () => apply(call('kat_pad_batch', ['number'], batch)));
    }
    keys[K.differences].setAttribute('aria-pressed', 'false');
    p.keys.forEach((spec, i) => {
        if (spec.command >= 0) {
            onTap(keys[i], () => apply(call('kat_run', ['number', 'number'], spec.command, now())));
        }
    });
    onTap(keys[K.share], () => apply(call('kat_share_link', [])));

    // - and +: down presses the row's button with the batch held, a hold
    // repeats it, and coming up over the key clicks it. A finger that
    // leaves the key, a second finger anywhere, or the phone turned stops
    // the hold without a click.
    let stepping = null;  // {raise, pointer}
    function stopStepping() {
        if (stepping) {
            const {raise} = stepping;
            stepping = null;
            keys[raise ? K.raise : K.lower].classList.remove('pressed');
            apply(call('kat_pad_release', ['number', 'number'], raise ? 1 : 0, now()));
        }
    }
    for (const raise of [false, true]) {
        const key = keys[raise ? K.raise : K.lower];
        key.addEventListener('pointerdown', (e) => {
            if (e.button !== 0 || !e.isPrimary || stepping || key.disabled || under(e) !== key) {
                return;
            }
            // Without this a finger is held to the key it went down on,
            // and leaving it would not be seen.
            if (key.hasPointerCapture(e.pointerId)) {
                key.releasePointerCapture(e.pointerId);
            }
            stepping = {raise, pointer: e.pointerId};
            key.classList.add('pressed');
            apply(call('kat_pad_press', ['number', 'number'], raise ? 1 : 0, now()));
        });
        key.addEventListener('pointerup', (e) => {
            if (!stepping || stepping.pointer !== e.pointerId || stepping.raise !== raise) {
                return;
            }
            stepping = null;
            key.classList.remove('pressed');
            apply(call('kat_pad_click', ['number', 'number'], raise ? 1 : 0, now()));
        });
        key.addEventListener('pointerleave', (e) => {
            if (stepping && stepping.pointer === e.pointerId) {
                stopStepping();
            }
        });
        key.addEventListener('pointercancel', stopStepping);
        // The keyboard's Enter and Space (a click with no pointer).
        key.addEventListener('click', (e) => {
            if (e.detail === 0) {
                apply(call('kat_pad_press', ['number', 'number'], raise ? 1 : 0, now()));
                apply(call('kat_pad_click', ['number', 'number'], raise ? 1 : 0, now()));
            }
        });
    }
    document.addEventListener('pointerdown', (e) => {
        if (stepping && e.pointerId !== stepping.pointer) {
            stopStepping();
        }
    }, true);
    window.addEventListener('blur', stopStepping);

    const place = (e, [x, y, width, height]) => Object.assign(e.style, {
        left: `${x}px`, top: `${y}px`, width: `${width}px`, height: `${height}px`,
    });
    const within = (box, [x, y, width, height]) =>
        [x - box[0], y - box[1], width, height];

    // Each line cut short on its own where it is too long for the key.
    function showLines(box, text) {
        const lines = text.split('\n');
        while (box.children.length < lines.length) {
            const e = document.createElement('div');
            e.className = 'pad-line';
            box.appendChild(e);
        }
        while (box.children.length > lines.length) {
            box.lastElementChild.remove();
        }
        lines.forEach((line, i) => {
            box.children[i].textContent = line;
        });
    }

    let last = null;
    return {
        // The page was laid out again: the pad's keys where the core puts
        // them, or no pad.
        layOut(layout) {
            stopStepping();
            pad.hidden = !layout;
            if (!layout) {
                return;
            }
            place(pad, layout.box);
            place(info, within(layout.box, layout.info));
            place(named, within(layout.info, layout.name));
            place(lowerText, within(layout.info, layout.lower));
            place(raiseText, within(layout.info, layout.raise));
            place(message, within(layout.info, [layout.info[0], layout.info[1],
                                                layout.info[2], layout.info[3]]));
            layout.keys.forEach((rect, i) => place(keys[i], within(layout.box, rect)));
        },
        // Only what differs from the last frame is written: a tap's frame
        // changes the value and what the steps give, rarely more.
        show(state) {
            const was = last || {};
            last = state;
            const changed = (key) => state[key] !== was[key];
            if (changed('name')) {
                rowName.textContent = state.name;
            }
            if (changed('value')) {
                rowValue.textContent = state.value;
            }
            if (changed('colour')) {
                rowValue.style.color = state.colour;
            }
            if (changed('description')) {
                named.setAttribute('aria-description', state.description);
            }
            if (changed('lower')) {
                showLines(lowerText, state.lower);
            }
            if (changed('raise')) {
                showLines(raiseText, state.raise);
            }
            const labelled = [[K.lower, 'lowerName', 'aria-label'], [K.raise, 'raiseName', 'aria-label'],
                              [K.lower, 'lowerWhole', 'aria-description'],
                              [K.raise, 'raiseWhole', 'aria-description']];
            for (const [k, key, attribute] of labelled) {
                if (changed(key)) {
                    keys[k].setAttribute(attribute, state[key]);
                }
            }
            state.chips.forEach((text, i) => {
                if (text !== was.chips?.[i]) {
                    keys[i].setAttribute('aria-description', text);
                }
            });
            if (changed('message')) {
                message.textContent = state.message;
                info.classList.toggle('telling', state.message !== '');
            }
            if (changed('row') || changed('batch') || changed('differences')) {
                keys.forEach((key, i) => {
                    const chosen = i < p.rows ? i === state.row :
                        i === K.tens            ? state.batch === 1 :
                        i === K.all             ? state.batch === 2 :
                        i === K.differences     ? state.differences :
                                                  null;
                    if (chosen !== null && key.classList.contains('chosen') !== chosen) {
                        key.setAttribute('aria-pressed', String(chosen));
                        key.classList.toggle('chosen', chosen);
                    }
                });
            }
            if (changed('pin')) {
                keys[K.pin].textContent = state.pin;
            }
            const enabled = {
                [K.tens]: state.batches, [K.all]: state.batches, [K.undo]: state.undo,
                [K.redo]: state.redo, [K.swap]: state.pinned, [K.differences]: state.pinned,
            };
            for (const [k, on] of Object.entries(enabled)) {
                if (keys[k].disabled === on) {
                    keys[k].disabled = !on;
                }
            }
        },
        get state() {
            return last;
        },
        stop: stopStepping,
        targetsClosed() {
            if (!pad.hidden) {
                keys[K.targets].focus({preventScroll: true});
            }
        },
    };
}
