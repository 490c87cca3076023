// Runs first, inside index.html's head (the build puts it there, so the
// parser waits for no file), before the page's stylesheets and body are
// read: places the window written into index.html at build time (the rule
// is the core's own, in the small module fit.cpp makes), starts the
// pictures the window shows at its start in the set the scale asks for,
// gives the window's <img>s their files as the parser meets them, and
// notes the clicks a player makes before planner.js has taken the window
// over, for it to make them then. What the page needs after that first
// frame (the whole faces, the core and planner.js) is asked for once the
// frame is painted whole: read beside the pictures, or compiled, it would
// hold the frame back; the service worker that keeps the page for use
// offline, once the page is ready.
'use strict';

const katPage = (() => {
    const root = document.documentElement;
    const bytes = Uint8Array.from(atob('@FIT_WASM@'), (c) => c.charCodeAt(0));
    const fit = new WebAssembly.Instance(new WebAssembly.Module(bytes)).exports;
    // The build names the picture files it made lossless WebP, each as its
    // name with @2x for the larger set (web/CMakeLists.txt).
    const webp = new Set(root.dataset.webp.split(' '));
    // 0 until the window is first placed: the page the build writes has
    // no picture files chosen yet.
    let pictureSet = 0;

    const pictureFile = (name) => {
        const stem = pictureSet >= 2 ? `${name}@2x` : name;
        return `${stem}.${webp.has(stem) ? 'webp' : 'png'}`;
    };

    // A picture shown again keeps its file: setting the same src again would
    // load and decode it again.
    function show(img, name) {
        img.dataset.picture = name;
        if (pictureSet && img.getAttribute('src') !== pictureFile(name)) {
            img.src = pictureFile(name);
        }
    }

    // Set again to the same value, a property on the root would still have
    // every element's style worked out again.
    function setProperty(name, value) {
        if (root.style.getPropertyValue(name) !== value) {
            root.style.setProperty(name, value);
        }
    }

    // A finger for a pointer: the page holds a touch pad beside the window.
    const coarse = window.matchMedia('(pointer: coarse)');

    // Whole device pixels per picture pixel; answers what the page's script
    // places beside the window. planner.css reads the numbers.
    function layOut() {
        const ratio = window.devicePixelRatio || 1;
        const cssWidth = root.clientWidth;
        const cssHeight = root.clientHeight;
        fit.place(cssWidth, cssHeight, ratio, coarse.matches ? 1 : 0);
        const unit = fit.scale() / ratio;
        setProperty('--unit', `${unit}px`);
        setProperty('--window-x', `${fit.x() / ratio}px`);
        setProperty('--window-y', `${fit.y() / ratio}px`);
        setProperty('--page-height', `${(fit.y() + fit.height() * fit.scale()) / ratio}px`);
        root.toggleAttribute('data-touch', coarse.matches);
        const changed = fit.pictures() !== pictureSet;
        if (changed) {
            pictureSet = fit.pictures();
            // A picture with no file yet waits to be first wanted
            // (planner.js), and gets one in the set of that time.
            for (const img of document.querySelectorAll('img[data-picture][src]')) {
                img.src = pictureFile(img.dataset.picture);
            }
        }
        return {ratio, width: cssWidth, height: cssHeight, unit, changed, coarse: coarse.matches};
    }

    // Shift and Ctrl as the core counts them; on a Mac the Command key does
    // what Ctrl does elsewhere.
    const held = (e) => (e.shiftKey ? 1 : 0) | (e.ctrlKey || e.metaKey ? 2 : 0);

    // The clicks made on the window's buttons before planner.js has taken
    // the window over, and a press on one still held then, which planner.js
    // goes on with (its release makes the click).
    const early = [];
    let pressing = null;
    const noted = ['pointerdown', 'pointerup', 'pointercancel', 'click'];
    function noteEarly(e) {
        const button = e.target.closest?.('#window button');
        if (e.type === 'click') {
            if (button) {
                early.push({button, modifiers: held(e)});
            }
        } else if (e.type === 'pointerdown' && e.button === 0 && e.isPrimary && button) {
            pressing = {button, modifiers: held(e), touch: e.pointerType === 'touch'};
        } else if (e.isPrimary) {
            pressing = null;
        }
    }

    // What the page loads after the first frame, as index.html names it
    // (data-later): the whole faces' stylesheet, then the core and
    // planner.js, run in that order.
    const later = root.dataset.later.split(' ');
    function loadStyles() {
        for (const href of later.filter((file) => file.endsWith('.css'))) {
            const sheet = document.createElement('link');
            sheet.rel = 'stylesheet';
            sheet.href = href;
            document.head.appendChild(sheet);
        }
    }
    function runScripts() {
        for (const src of later.filter((file) => file.endsWith('.js'))) {
            const script = document.createElement('script');
            script.src = src;
            script.async = false;
            document.head.appendChild(script);
        }
    }

    // The pictures the window shows at its start, named by the build, are
    // read and decoded from here, while the stylesheets and the body are
    // parsed: the window's own <img>s, given the same files, find them
    // decoded. Kept until the first frame, so they are not let go before.
    let decoding = [];
    function startPictures() {
        decoding = (root.dataset.startPictures || '').split(' ').filter(Boolean).map((name) => {
            const img = new Image();
            img.src = pictureFile(name);
            img.decode().catch(() => {});
            return img;
        });
    }

    // Each of the window's pictures as the parser adds it; the others (the
    // notice's, the target planner's) load once planner.js has started.
    function pictureAdded(records) {
        for (const record of records) {
            for (const node of record.addedNodes) {
                if (node.dataset?.picture && node.closest('#window')) {
                    node.src = pictureFile(node.dataset.picture);
                }
            }
        }
    }
    const parsed = new MutationObserver(pictureAdded);

    const loaded = (link) =>
        link.sheet ? null : new Promise((done) => {
            link.addEventListener('load', done, {once: true});
            link.addEventListener('error', done, {once: true});
        });

    // Once the window can be painted whole: every stylesheet asked for so
    // far loaded, the fonts its text uses and its pictures that show
    // decoded; with `everything`, every face the page has and every picture
    // of the window with a file, hidden ones (a button's lit face) too.
    async function ready(everything) {
        await Promise.all(Array.from(document.querySelectorAll('link[rel="stylesheet"]'), loaded));
        if (everything) {
            await Promise.all(Array.from(document.fonts, (face) => face.load().catch(() => {})));
        }
        const win = document.getElementById('window');
        win.getBoundingClientRect();  // lays out the text, so its fonts load
        await document.fonts.ready;
        const shown = Array.from(win.querySelectorAll('img[src]'))
                          .filter((img) => everything ||
                                           img.checkVisibility({visibilityProperty: true}));
        await Promise.all(shown.map((img) => img.decode().catch(() => {})));
    }

    async function afterFirstFrame() {
        pictureAdded(parsed.takeRecords());
        parsed.disconnect();
        await ready(false);
        decoding = [];
        requestAnimationFrame(() => setTimeout(() => {
            loadStyles();
            runScripts();
        }));
    }

    // Over http(s), the manifest a browser installs the page with, linked
    // from here: from disk a browser may not read it, and says so in its
    // console on every load. Once the page is ready, the service worker
    // (sw.js) is asked to keep the folder's files, so the page opens next
    // time with no network; not before, so the first frame and the core
    // wait for nothing. From disk the page needs no worker and may have none.
    function installable() {
        if (!/^https?:$/.test(location.protocol)) {
            return;
        }
        const manifest = document.createElement('link');
        manifest.rel = 'manifest';
        manifest.href = 'manifest.webmanifest';
        document.head.appendChild(manifest);
        if (!('serviceWorker' in navigator)) {
            return;
        }
        const ready = new MutationObserver(() => {
            if (root.dataset.ready === '1') {
                ready.disconnect();
                navigator.serviceWorker.register('sw.js').catch(() => {});
            }
        });
        ready.observe(root, {attributes: true, attributeFilter: ['data-ready']});
    }

    // The build runs this page with data-prerender to write the window; it
    // is then laid out by no viewport and shows no picture file yet.
    if ('prerender' in root.dataset) {
        document.addEventListener('DOMContentLoaded', runScripts, {once: true});
    } else {
        layOut();
        startPictures();
        parsed.observe(document, {childList: true, subtree: true});
        for (const type of noted) {
            document.addEventListener(type, noteEarly, true);
        }
        // A linked build shows once the core has read its code, not the
        // start window first.
        if (location.hash.length > 1) {
            root.dataset.linked = '';
        }
        document.addEventListener('DOMContentLoaded', afterFirstFrame, {once: true});
        installable();
    }

    return {
        ready,
        pictureFile,
        show,
        layOut,
        held,
        // The clicks made so far and the press still held, once: planner.js
        // handles every later one.
        takeEarlyInput() {
            for (const type of noted) {
                document.removeEventListener(type, noteEarly, true);
            }
            return {clicks: early.splice(0), pressing};
        },
    };
})();
