// The page's glue: builds the window's elements from the core's scene,
// hands every browser event to the core and paints what it answers.
// Every rule, text, colour, size and position comes from the core.
// The build runs it once to write the start window into index.html
// (data-prerender); in the page it then takes those elements over, in the
// order it would have made them, where it would otherwise make them.
'use strict';

(async () => {
    // The start is cut into tasks of a few milliseconds each, with the
    // browser given a turn between them for input and painting: at a
    // phone's speed the whole would hold the page for a fifth of a second.
    const pause = globalThis.scheduler?.yield ? () => scheduler.yield() : () => new Promise((go) => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => go();
        channel.port2.postMessage(null);
    });
    // Until the window is taken over, input on the page reaches none of the
    // handlers made here: place.js, which heard it first, notes the clicks
    // and a held press for the take-over to make. A key or a hover then is
    // lost, as before the script had loaded.
    const heldBack = ['pointerdown', 'pointerup', 'pointercancel', 'pointerover', 'pointerout',
                      'pointerenter', 'pointerleave', 'click', 'dblclick', 'contextmenu', 'wheel',
                      'keydown', 'keyup', 'copy', 'paste', 'input'];
    const holdBack = (e) => e.stopImmediatePropagation();
    for (const type of heldBack) {
        document.addEventListener(type, holdBack, true);
    }
    // And the window's own blur (an element's passes the window on its way).
    const holdBackBlur = (e) => e.target === window && e.stopImmediatePropagation();
    window.addEventListener('blur', holdBackBlur, true);

    const core = await createPlannerCore();
    await pause();
    const call = (name, types, ...args) => JSON.parse(core.ccall(name, 'string', types, args));
    const now = () => performance.now();
    const scene = call('kat_scene', []);
    await pause();
    const root = document.documentElement;
    const win = document.getElementById('window');
    const prerendering = 'prerender' in root.dataset;

    // ---- Building the window, or taking over the one index.html holds.

    let claiming = !prerendering && win.firstElementChild !== null;
    // How many of each parent's children are taken over so far.
    const claimed = new Map();
    const u = (n) => `calc(${n} * var(--unit))`;

    function claim(tag, parent, id) {
        const byId = id ? document.getElementById(id) : null;
        const at = byId ? Array.prototype.indexOf.call(parent.children, byId)
                        : claimed.get(parent) || 0;
        const e = parent.children[at];
        if (!e || e.localName !== tag || (id && e !== byId)) {
            throw new Error(`page: index.html has no <${tag}> ${id || at} in ${
                parent.id || parent.localName}; it was written by another planner.js`);
        }
        claimed.set(parent, at + 1);
        return e;
    }

    function element(tag, parent, attributes = {}) {
        let e;
        if (claiming) {
            e = claim(tag, parent, attributes.id);
        } else {
            e = document.createElement(tag);
            parent.appendChild(e);
        }
        for (const [k, v] of Object.entries(attributes)) {
            e.setAttribute(k, v);
        }
        return e;
    }

    function placeAt(e, [x, y, width, height]) {
        e.style.left = u(x);
        e.style.top = u(y);
        e.style.width = u(width);
        e.style.height = u(height);
    }

    // What the first frame does not show, the notice and the target
    // planner, has its pictures named at once but their files asked for
    // when it is first shown, or once the page is ready: fetched during the
    // start they would share the network and the decoders with it.
    let allPictures = false;
    function show(img, name) {
        if (allPictures || !img.closest('#notice, #targets')) {
            katPage.show(img, name);
        } else {
            img.dataset.picture = name;
        }
    }
    function wake(container) {
        for (const img of container.querySelectorAll('img[data-picture]')) {
            katPage.show(img, img.dataset.picture);
        }
    }

    function picture(name, parent, rect, className) {
        const img = element('img', parent, {alt: '', draggable: 'false'});
        if (className) {
            img.className = className;
        }
        show(img, name);
        if (rect) {
            placeAt(img, rect);
        }
        return img;
    }

    // The corners cut as the desktop cuts its windows.
    function clipTo(img, outline, width, height) {
        img.style.clipPath = `polygon(${
            outline.map(([x, y]) => `${(100 * x) / width}% ${(100 * y) / height}%`).join(', ')})`;
    }

    function skin(parent, bg) {
        const img = picture(bg.picture, parent, [0, 0, bg.width, bg.height], 'skin');
        clipTo(img, bg.outline, bg.width, bg.height);
    }

    root.style.setProperty('--focus', scene.focusRing);
    win.setAttribute('aria-label', scene.title);
    document.title = scene.title;
    // The title as the page's heading: the skin paints it.
    const heading = element('h1', win);
    heading.className = 'title';
    heading.textContent = scene.title;
    win.style.width = u(scene.width);
    win.style.height = u(scene.height);
    skin(win, scene.background);

    // A value on its black box, read out as a note.
    function valueBox(parent, className, attributes, colour, rect) {
        const box = element('div', parent, {role: 'note', ...attributes});
        box.className = className;
        box.style.color = colour;
        placeAt(box, rect);
        return box;
    }

    const labels = scene.labels.map(
        (spec) => valueBox(win, 'label', {'data-name': spec.name}, spec.colour, spec.rect));
    const portrait = element('img', win, {alt: '', draggable: 'false'});
    placeAt(portrait, scene.portraitBox);

    const buttons = [];
    for (const spec of scene.buttons) {
        if (!spec.button) {
            picture(spec.idle, win, spec.rect);
            continue;
        }
        const button = element('button', win, {
            type: 'button',
            'aria-label': spec.label,
            'data-name': spec.name,
        });
        placeAt(button, spec.rect);
        picture(spec.idle, button);
        picture(spec.lit, button, null, 'lit');
        buttons[spec.index] = button;
    }

    const balloon = element('div', win, {id: 'balloon', role: 'tooltip', hidden: ''});
    const b = scene.balloon;
    Object.assign(balloon.style, {
        background: b.fill,
        color: b.text,
        border: `${u(1)} solid ${b.edgeLight}`,
        boxShadow: `inset 0 0 0 ${u(b.edge - 1)} ${b.edgeDark}`,
        padding: u(b.edge - 1 + b.padding),
        lineHeight: u(b.lineHeight),
    });
    const balloonText = element('span', balloon);

    await pause();

    // The notice: its picture paints the title, the message and OK's caption;
    // the text is there for screen readers too.
    const notice = document.getElementById('notice');
    const n = scene.notice;
    notice.setAttribute('aria-label', n.title.replaceAll(' ', ''));
    notice.style.width = u(n.width);
    notice.style.height = u(n.height);
    skin(notice, {picture: n.picture, width: n.width, height: n.height, outline: n.outline});
    const noticeText = element('p', notice, {id: 'notice-message'});
    noticeText.textContent = n.message;
    Object.assign(
        noticeText.style, {position: 'absolute', opacity: 0, margin: 0, pointerEvents: 'none'});
    notice.setAttribute('aria-describedby', 'notice-message');
    const ok = element('button', notice, {type: 'button', 'aria-label': n.ok.name, autofocus: ''});
    placeAt(ok, n.ok.hot);
    picture(
        n.ok.idle, ok,
        [n.ok.rect[0] - n.ok.hot[0], n.ok.rect[1] - n.ok.hot[1], n.ok.rect[2], n.ok.rect[3]]);
    picture(n.ok.lit, ok, [0, 0, n.ok.hot[2], n.ok.hot[3]], 'lit');
    ok.addEventListener('pointerenter', () => ok.classList.add('lit'));
    ok.addEventListener('pointerleave', () => ok.classList.remove('lit'));
    // The model hears of the notice's closing at once: the dialog's close
    // event comes in a later task, after input the browser may deliver
    // first, which the model would still refuse behind the notice.
    let noticeShown = false;
    function noticeGone() {
        if (noticeShown) {
            noticeShown = false;
            apply(call('kat_notice_closed', []));
        }
    }
    function closeNotice() {
        notice.close();
        noticeGone();
    }
    ok.addEventListener('click', closeNotice);
    // Enter closes it wherever its focus is, as the desktop notice's default
    // button does: a click on the page behind it leaves the focus on the
    // dialog itself, where Enter would otherwise do nothing.
    notice.addEventListener('keydown', (e) => {
        if (e.key === 'Enter') {
            e.preventDefault();
            closeNotice();
        }
    });
    notice.addEventListener('cancel', (e) => {
        e.preventDefault();
        closeNotice();
    });
    notice.addEventListener('close', noticeGone);

    // ---- Where the window goes: whole device pixels per picture pixel.

    let unit = 1;
    let touchPad = false;
    let started = false;
    // The touch pad, made when a layout first has one.
    let pad = null;
    let selected = -1;
    // The pictures the page may come to show, fetched once it is ready.
    let preloaded = [];
    function preload() {
        preloaded = scene.pictures.map((name) => {
            const img = new Image();
            img.src = katPage.pictureFile(name);
            return img;
        });
    }
    let targetsBox = [0, 0, 0, 0];
    // The window itself is placed by place.js, which placed it first; the
    // target planner goes beside it.
    function layOut() {
        const placed = katPage.layOut();
        unit = placed.unit;
        const p = call(
            'kat_place', ['number', 'number', 'number', 'number'], placed.width, placed.height,
            placed.ratio, placed.coarse ? 1 : 0);
        targetsBox = p.targets.map((v) => v / placed.ratio);
        placeTargets();
        // On a touch screen the window is one target, a tap on it picks a
        // row, and the pad's keys act on it: its own buttons are too small
        // and too close together for a finger.
        touchPad = Boolean(p.pad);
        for (const button of buttons) {
            button.inert = touchPad;
        }
        if (touchPad && !pad) {
            pad = katTouchPad({call, apply, now}, scene);
        }
        pad?.layOut(p.pad || null);
        // The pad is told what to show with the next frame.
        if (touchPad && started) {
            apply(call('kat_tick', ['number'], now()));
        }
        if (placed.changed && allPictures) {
            preload();
        }
        if (!balloon.hidden) {
            placeBalloon();
        }
    }

    // ---- Painting what the core answers.

    let timer = 0;
    let code = null;
    let copyEvent = null;
    let lit = -1;

    function placeBalloon() {
        const box = balloonText.getBoundingClientRect();
        const at = win.getBoundingClientRect();
        const room = [
            -at.left / unit, -at.top / unit, root.clientWidth / unit, root.clientHeight / unit
        ].map(Math.round);
        const rect = call(
            'kat_place_balloon', Array(6).fill('number'), Math.ceil(box.width / unit),
            Math.ceil(box.height / unit), ...room);
        placeAt(balloon, rect);
    }

    // ---- What is said: the core's sentence for each gesture, message and
    // settled answer, in a live region a screen reader speaks from (polite
    // for outcomes, assertive for failures). Each sentence comes as a node
    // of its own, so the same words said again are spoken again.

    const polite =
        element('div', document.body, {id: 'said', role: 'status', 'aria-live': 'polite'});
    const assertive =
        element('div', document.body, {id: 'alert', role: 'alert', 'aria-live': 'assertive'});
    for (const region of [polite, assertive]) {
        region.className = 'spoken';
    }
    let serial = 0;

    function say({text, assertive: urgent, serial: next}) {
        if (next === serial) {
            return;
        }
        serial = next;
        const [into, other] = urgent ? [assertive, polite] : [polite, assertive];
        other.replaceChildren();
        const sentence = document.createElement('p');
        sentence.textContent = text;
        into.replaceChildren(sentence);
    }

    function apply(frame) {
        for (const [i, text] of Object.entries(frame.descriptions || {})) {
            buttons[i]?.setAttribute('aria-description', text);
        }
        if (frame.say) {
            say(frame.say);
        }
        for (const l of frame.labels || []) {
            const label = labels[l.index];
            label.textContent = l.text;
            label.setAttribute('aria-label', l.text);
            label.setAttribute('aria-description', l.description);
            label.style.color = l.colour;
        }
        if (frame.code !== undefined && frame.code !== code) {
            code = frame.code;
            const here = location.pathname + location.search;
            history.replaceState(null, '', code ? `#${code}` : here);
        }
        if (frame.portrait) {
            katPage.show(portrait, frame.portrait);
        }
        if (frame.lit !== undefined) {
            buttons[lit]?.classList.remove('lit');
            lit = frame.lit;
            buttons[lit]?.classList.add('lit');
        }
        if (frame.balloon !== undefined) {
            if (frame.balloon) {
                balloonText.textContent = frame.balloon.text;
                balloon.hidden = false;
                balloon.style.width = 'auto';
                balloon.style.height = 'auto';
                placeBalloon();
            } else {
                balloon.hidden = true;
            }
        }
        if (frame.notice !== undefined) {
            if (frame.notice && !notice.open) {
                closeMenu();
                wake(notice);
                notice.showModal();
                noticeShown = true;
                ok.focus();
            } else if (!frame.notice && notice.open) {
                noticeShown = false;
                notice.close();
            }
        }
        if (frame.targets) {
            showTargets(frame.targets);
        }
        if (frame.pad && pad) {
            pad.show(frame.pad);
            if (frame.pad.label !== selected) {
                labels[selected]?.classList.remove('selected');
                selected = frame.pad.label;
                labels[selected].classList.add('selected');
            }
        } else if (!touchPad && selected >= 0) {
            labels[selected].classList.remove('selected');
            selected = -1;
        }
        if (frame.share) {
            shareLink(frame.share);
        }
        if (frame.copy !== undefined) {
            writeClipboard(frame.copy);
        }
        if (frame.paste) {
            readClipboard();
        }
        clearTimeout(timer);
        if (frame.tick >= 0) {
            timer = setTimeout(
                () => apply(call('kat_tick', ['number'], now())), Math.max(0, frame.tick - now()));
        }
        return frame.taken;
    }

    await pause();

    // ---- The clipboard: the copy and paste events where the keys make
    // them, the asynchronous clipboard from the menu, and a text field where
    // the browser allows neither.

    const clip = document.getElementById('clip');
    const clipNote = element('p', clip);
    const clipText = element('textarea', clip, {rows: '8', cols: '48'});
    const clipOk = element('button', clip, {type: 'button'});
    clipOk.textContent = n.ok.name;
    let clipPaste = false;
    clipOk.addEventListener('click', () => {
        clip.close();
        if (clipPaste) {
            apply(call('kat_paste', ['string', 'number'], clipText.value, now()));
        }
    });
    Object.assign(
        clip.style, {background: b.fill, color: b.text, border: `2px solid ${b.edgeLight}`});

    function byHand(note, text, paste) {
        clipPaste = paste;
        clipNote.textContent = note;
        clipText.value = text;
        clipText.readOnly = !paste;
        clip.showModal();
        clipText.focus();
        clipText.select();
    }

    function writeClipboard(text) {
        if (copyEvent) {
            copyEvent.clipboardData.setData('text/plain', text);
            copyEvent.preventDefault();
            return;
        }
        const asked = navigator.clipboard?.writeText(text);
        if (!asked) {
            byHand(scene.texts.copyByHand, text, false);
            return;
        }
        asked.catch(() => byHand(scene.texts.copyByHand, text, false));
    }

    function readClipboard() {
        const asked = navigator.clipboard?.readText?.();
        if (!asked) {
            byHand(scene.texts.pasteByHand, '', true);
            return;
        }
        asked.then(
            (text) => apply(call('kat_paste', ['string', 'number'], text, now())),
            () => byHand(scene.texts.pasteByHand, '', true));
    }

    // 复制链接: the page's address with the build's code, through the
    // browser's share sheet where it has one, else onto the clipboard.
    function shareLink({title, code: shared}) {
        const url = location.href.split('#')[0] + (shared ? `#${shared}` : '');
        if (navigator.share) {
            navigator.share({title, url}).catch(() => {});
            return;
        }
        const asked = navigator.clipboard?.writeText(url);
        if (!asked) {
            byHand(scene.texts.copyByHand, url, false);
            return;
        }
        asked.then(
            () => apply(call('kat_link_copied', ['number'], now())),
            () => byHand(scene.texts.copyByHand, url, false));
    }

    const editable = (target) =>
        target instanceof HTMLInputElement || target instanceof HTMLTextAreaElement;
    document.addEventListener('copy', (e) => {
        if (editable(e.target) || !document.getSelection().isCollapsed || notice.open) {
            return;
        }
        copyEvent = e;
        try {
            apply(call('kat_copy', ['number'], now()));
        } finally {
            copyEvent = null;
        }
    });
    document.addEventListener('paste', (e) => {
        if (editable(e.target) || notice.open) {
            return;
        }
        e.preventDefault();
        apply(
            call('kat_paste', ['string', 'number'], e.clipboardData.getData('text/plain'), now()));
    });

    // ---- The context menu, at the window's scale.

    const m = scene.menu;
    const menu = element('div', document.body, {id: 'menu', role: 'menu', hidden: ''});
    Object.assign(menu.style, {
        background: m.face,
        color: m.text,
        border: `${u(m.edgeWidth)} solid ${m.edge}`,
        fontSize: u(scene.fontSize),
        padding: `${u((m.separatorHeight - 1) >> 1)} 0`,
    });
    let menuItems = [];

    function closeMenu() {
        if (!menu.hidden) {
            menu.hidden = true;
            menu.replaceChildren();
            menuItems = [];
        }
    }

    function choose(item) {
        closeMenu();
        apply(call('kat_run', ['number', 'number'], Number(item.dataset.command), now()));
    }

    function openMenu(x, y) {
        const answer = call('kat_open_menu', ['number'], now());
        apply(JSON.parse(answer.frame));
        menu.replaceChildren();
        menuItems = [];
        for (const entry of answer.entries) {
            if (entry.kind === 'separator') {
                const line = element('div', menu, {role: 'separator'});
                Object.assign(line.style, {
                    height: u(1),
                    margin: `${u((m.separatorHeight - 1) >> 1)} ${u(6)}`,
                    background: m.separator
                });
                continue;
            }
            const item = element('div', menu, {role: 'menuitem', tabindex: '-1'});
            Object.assign(item.style, {
                height: u(m.itemHeight),
                padding: `0 ${u(m.paddingRight)} 0 ${u(m.paddingLeft)}`,
                gap: u(m.columnGap),
                color: entry.kind === 'note' ? m.note :
                    entry.enabled            ? m.text :
                                               m.greyed,
            });
            element('span', item).textContent = entry.text;
            element('span', item).textContent = entry.shortcut;
            if (entry.kind === 'command' && entry.enabled) {
                item.dataset.command = entry.command;
                item.addEventListener('click', () => choose(item));
                item.addEventListener('pointerenter', () => item.focus());
                item.addEventListener(
                    'focus',
                    () => Object.assign(
                        item.style, {background: m.selectedFace, color: m.selectedText}));
                item.addEventListener(
                    'blur', () => Object.assign(item.style, {background: '', color: m.text}));
                menuItems.push(item);
            } else {
                item.setAttribute('aria-disabled', 'true');
            }
        }
        menu.hidden = false;
        const box = menu.getBoundingClientRect();
        menu.style.left = `${Math.max(0, Math.min(x, root.clientWidth - box.width))}px`;
        menu.style.top = `${Math.max(0, Math.min(y, root.clientHeight - box.height))}px`;
        (menuItems[0] || menu).focus();
    }

    function menuKey(e) {
        const at = menuItems.indexOf(document.activeElement);
        if (e.key === 'Escape') {
            closeMenu();
        } else if (e.key === 'ArrowDown' || e.key === 'ArrowUp') {
            const step = e.key === 'ArrowDown' ? 1 : -1;
            menuItems[(at + step + menuItems.length) % menuItems.length]?.focus();
        } else if ((e.key === 'Enter' || e.key === ' ') && at >= 0) {
            choose(menuItems[at]);
        } else {
            return;
        }
        e.preventDefault();
    }

    document.addEventListener('pointerdown', (e) => {
        if (!menu.hidden && !menu.contains(e.target)) {
            closeMenu();
        }
    }, true);

    await pause();

    // ---- Pointer, wheel and keys on the window.

    const held = katPage.held;
    const isModifier = (key) => key === 'Shift' || key === 'Control' || key === 'Meta';
    let pressed = -1;
    const touches = new Set();

    // A press on button i, from the pointer (`touch`: a finger) or held on
    // from before the core started.
    function press(i, modifiers, touch) {
        pressed = i;
        apply(call(
            'kat_press', ['number', 'number', 'number', 'number'], i, modifiers, touch ? 1 : 0,
            now()));
    }

    function releasePressed() {
        if (pressed >= 0) {
            const was = pressed;
            pressed = -1;
            apply(call('kat_release', ['number', 'number'], was, now()));
        }
    }

    buttons.forEach((button, i) => {
        button.addEventListener(
            'pointerenter',
            (e) => apply(call('kat_hover', ['number', 'number', 'number'], i, held(e), now())));
        button.addEventListener('pointerleave', () => {
            if (pressed === i) {
                releasePressed();
            }
            if (lit === i) {
                apply(call('kat_hover', ['number', 'number', 'number'], -1, 0, now()));
            }
        });
        button.addEventListener('pointerdown', (e) => {
            if (e.button !== 0 || touches.size > 1) {
                return;
            }
            press(i, held(e), e.pointerType === 'touch');
        });
        button.addEventListener('pointerup', (e) => {
            if (pressed !== i) {
                return;
            }
            pressed = -1;
            apply(call('kat_release', ['number', 'number'], i, now()));
            apply(call('kat_click', ['number', 'number', 'number'], i, held(e), now()));
        });
        button.addEventListener('pointercancel', releasePressed);
        // A click from the keyboard (Enter, or Space coming up); the pointer's
        // own were made above.
        button.addEventListener('click', (e) => {
            if (e.detail === 0) {
                apply(call('kat_click', ['number', 'number', 'number'], i, held(e), now()));
            }
        });
        button.addEventListener('keydown', (e) => {
            if (e.key === ' ' && !e.repeat) {
                apply(call(
                    'kat_press', ['number', 'number', 'number', 'number'], i, held(e), 0, now()));
            }
        });
        button.addEventListener('keyup', (e) => {
            if (e.key === ' ') {
                apply(call('kat_release', ['number', 'number'], i, now()));
            }
        });
    });

    // Touch: a long press anywhere but a button (where it repeats) opens the
    // menu, as the browser's own long press does on a phone; so does a second
    // finger put down beside the first.
    win.addEventListener('pointerdown', (e) => {
        if (e.pointerType !== 'touch') {
            return;
        }
        touches.add(e.pointerId);
        if (touches.size === 2) {
            releasePressed();
            openMenu(e.clientX, e.clientY);
        }
    });
    for (const type of ['pointerup', 'pointercancel']) {
        window.addEventListener(type, (e) => touches.delete(e.pointerId));
    }
    // On a touch screen a tap on the window picks the row under it.
    win.addEventListener('click', (e) => {
        if (!touchPad) {
            return;
        }
        const at = win.getBoundingClientRect();
        apply(call(
            'kat_tap_window', ['number', 'number'], Math.floor((e.clientX - at.left) / unit),
            Math.floor((e.clientY - at.top) / unit)));
    });
    win.addEventListener('contextmenu', (e) => {
        e.preventDefault();
        if (pressed >= 0 || notice.open) {
            return;
        }
        openMenu(e.clientX, e.clientY);
    });

    win.addEventListener('wheel', (e) => {
        const at = win.getBoundingClientRect();
        // Eighths of a degree, 120 to a notch, as the desktop counts them.
        const delta = e.wheelDeltaY ||
            Math.round(
                -e.deltaY *
                (e.deltaMode === 1     ? 40 :
                     e.deltaMode === 2 ? 800 :
                                         1.2));
        const x = Math.floor((e.clientX - at.left) / unit);
        const y = Math.floor((e.clientY - at.top) / unit);
        if (apply(call(
                'kat_wheel', Array(5).fill('number').concat('number'), x, y, delta, held(e),
                now()))) {
            e.preventDefault();
        }
    }, {passive: false});

    document.addEventListener('keydown', (e) => {
        if (notice.open || clip.open) {
            return;
        }
        if (!menu.hidden) {
            menuKey(e);
            return;
        }
        if (isModifier(e.key)) {
            apply(call('kat_modifiers', ['number', 'number'], held(e), now()));
            return;
        }
        if (targets.contains(document.activeElement)) {
            if (apply(call(
                    'kat_targets_key', ['string', 'number', 'number'], e.key, held(e), now()))) {
                e.preventDefault();
            }
            return;
        }
        const focused = buttons.indexOf(document.activeElement);
        if (apply(call(
                'kat_key', ['string', 'number', 'number', 'number', 'number'], e.key, held(e),
                focused, e.repeat ? 1 : 0, now()))) {
            e.preventDefault();
        }
    });
    document.addEventListener('keyup', (e) => {
        if (isModifier(e.key)) {
            apply(call('kat_modifiers', ['number', 'number'], held(e), now()));
        }
    });
    window.addEventListener('blur', () => {
        releasePressed();
        apply(call('kat_deactivated', ['number'], now()));
    });

    await pause();

    // ---- The target planner.

    const t = scene.targets;
    const targets =
        element('section', document.body, {id: 'targets', 'aria-label': t.title, hidden: ''});
    const f = scene.pad.form;
    for (const [name, value] of [['--form-row', f.row], ['--form-gap', f.gap],
                                 ['--form-margin', f.margin], ['--form-font', f.font],
                                 ['--form-answer', f.answerFont], ['--form-width', f.maxWidth]]) {
        targets.style.setProperty(name, `${value}px`);
    }
    for (const [name, value] of [['--form-face', scene.pad.face], ['--form-text', scene.pad.text],
                                 ['--form-edge', scene.pad.edge],
                                 ['--form-chosen', scene.pad.chosenFace]]) {
        targets.style.setProperty(name, value);
    }
    placeAt(targets, [0, 0, t.width, t.height]);
    skin(targets, {picture: t.picture, width: t.width, height: t.height, outline: t.outline});

    function textButton(spec, parent) {
        const button = element('button', parent, {type: 'button', 'aria-label': spec.name});
        placeAt(button, spec.hot);
        picture(
            spec.idle, button,
            [spec.rect[0] - spec.hot[0], spec.rect[1] - spec.hot[1], spec.rect[2], spec.rect[3]]);
        picture(spec.lit, button, [0, 0, spec.hot[2], spec.hot[3]], 'lit');
        button.addEventListener('pointerenter', () => button.classList.add('lit'));
        button.addEventListener('pointerleave', () => button.classList.remove('lit'));
        return button;
    }

    // On a touch screen the planner is a form over the page, a row a
    // target (planner.css, html[data-touch]): its names are then written
    // out, where the picture paints them on the desktop.
    const formRow = (e, i) => {
        e.style.gridRow = String(i + 3);
    };
    const entries = t.rows.map((row, i) => {
        const name = element('span', targets, {'aria-hidden': 'true'});
        name.className = 'form-name';
        name.textContent = row.label;
        formRow(name, i);
        const input = element('input', targets, {
            type: 'text',
            inputmode: 'numeric',
            'aria-label': row.label,
            autocomplete: 'off',
            maxlength: String(t.maxDigits)
        });
        placeAt(input, row.entry);
        formRow(input, i);
        input.style.color = t.valueColour;
        input.dataset.kept = '';
        input.addEventListener('input', () => {
            if (apply(call('kat_target_entry', ['number', 'string', 'number'], i, input.value, now()))) {
                input.dataset.kept = input.value;
            } else {
                input.value = input.dataset.kept;
            }
        });
        return input;
    });
    const afters = t.rows.map((row, i) => {
        const after = valueBox(
            targets, 'after', {'aria-description': row.afterName}, t.afterColour, row.after);
        formRow(after, i);
        return after;
    });
    const scratch = element(
        'button', targets,
        { type: 'button', 'aria-label': t.switch.name, 'aria-pressed': 'false' });
    placeAt(scratch, t.switch.rect);
    const scratchFace = picture(t.switch.off, scratch);
    scratch.addEventListener(
        'click',
        () => apply(call(
            'kat_targets_from_scratch', ['number', 'number'],
            scratch.getAttribute('aria-pressed') === 'true' ? 0 : 1, now())));
    const result = element('div', targets, {role: 'note'});
    result.className = 'result';
    Object.assign(result.style, {color: t.afterColour, lineHeight: u(t.lineHeight)});
    placeAt(result, t.result);
    const applying = textButton(t.apply, targets);
    applying.addEventListener('click', () => apply(call('kat_apply_targets', ['number'], now())));
    const copying = textButton(t.copy, targets);
    copying.addEventListener('click', () => apply(call('kat_copy_targets', ['number'], now())));
    const cross = element('button', targets, {type: 'button', 'aria-label': t.cross.name});
    // Their places in the form: the cross beside the title, the answer and
    // the two buttons under the rows.
    const lastRow = t.rows.length + 3;
    Object.assign(cross.style, {gridRow: '1', gridColumn: '3'});
    Object.assign(result.style, {gridRow: String(lastRow)});
    Object.assign(applying.style, {gridRow: String(lastRow + 1), gridColumn: '1'});
    Object.assign(copying.style, {gridRow: String(lastRow + 1), gridColumn: '2 / 4'});
    placeAt(cross, t.cross.rect);
    picture(t.cross.idle, cross);
    picture(t.cross.lit, cross, null, 'lit');
    cross.addEventListener('pointerenter', () => cross.classList.add('lit'));
    cross.addEventListener('pointerleave', () => cross.classList.remove('lit'));
    cross.addEventListener('click', () => apply(call('kat_close_targets', [])));

    function placeTargets() {
        targets.style.left = `${targetsBox[0]}px`;
        targets.style.top = `${targetsBox[1]}px`;
    }

    function showTargets(state) {
        const opening = state.open && targets.hidden;
        targets.hidden = !state.open;
        state.entries.forEach((text, i) => {
            if (entries[i].value !== text) {
                entries[i].value = text;
            }
            entries[i].dataset.kept = text;
        });
        state.after.forEach((text, i) => {
            afters[i].textContent = text;
            afters[i].setAttribute('aria-label', text);
        });
        scratch.setAttribute('aria-pressed', String(state.fromScratch));
        show(scratchFace, state.fromScratch ? t.switch.on : t.switch.off);
        if (opening) {
            wake(targets);
        }
        result.textContent = state.text;
        result.setAttribute('aria-description', state.text);
        if (opening) {
            entries[0].focus();
        } else if (!state.open && targets.contains(document.activeElement)) {
            document.activeElement.blur();
            // Closed on a touch screen: back to the pad's key that opened it.
            pad?.targetsClosed();
        }
    }

    // ---- Going.

    // The fragment as typed or pasted; a stray '%' leaves it as it is, for
    // the core to refuse.
    const fragment = () => {
        try {
            return decodeURIComponent(location.hash);
        } catch {
            return location.hash;
        }
    };

    claiming = false;
    if (prerendering) {
        apply(call('kat_start', ['string', 'number'], '', now()));
        clearTimeout(timer);
        // The window's pictures that show at the start (not a button's lit
        // face), for place.js to load and decode from the head, before the
        // parser has reached them.
        const shown = win.querySelectorAll('img[data-picture]:not(.lit)');
        root.dataset.startPictures =
            Array.from(new Set(Array.from(shown, (img) => img.dataset.picture))).join(' ');
        root.dataset.prerendered = '';
        return;
    }
    await pause();
    window.addEventListener('resize', layOut);
    layOut();
    await pause();
    window.addEventListener('hashchange', () => {
        const linked = fragment().slice(1);
        if (linked && linked !== code) {
            apply(call('kat_paste', ['string', 'number'], linked, now()));
        }
    });
    apply(call('kat_start', ['string', 'number'], fragment(), now()));
    started = true;
    delete root.dataset.linked;
    // A click made while the core loaded is made now, in the order made; a
    // press begun then and still held is pressed from now, and its release
    // makes its click.
    const {clicks, pressing} = katPage.takeEarlyInput();
    for (const type of heldBack) {
        document.removeEventListener(type, holdBack, true);
    }
    window.removeEventListener('blur', holdBackBlur, true);
    for (const {button, modifiers} of clicks) {
        const i = buttons.indexOf(button);
        if (i >= 0) {
            apply(call('kat_click', ['number', 'number', 'number'], i, modifiers, now()));
        }
    }
    const heldDown = pressing ? buttons.indexOf(pressing.button) : -1;
    if (heldDown >= 0) {
        press(heldDown, pressing.modifiers, pressing.touch);
    }
    // The whole faces, before the window leaves the ones cut to its start.
    // The frame is the main window's: the notice's and the planner's
    // pictures load behind it, from then.
    await katPage.ready(true);
    requestAnimationFrame(() => {
        root.dataset.ready = '1';
        allPictures = true;
        wake(notice);
        wake(targets);
        preload();
    });
})();
