// Runs as the page is parsed, before its first paint: places the window
// written into index.html at build time (the rule is the core's own, in
// the small module fit.cpp makes), gives its pictures the set the scale
// asks for, and notes the clicks a player makes before planner.js has
// taken the window over, for it to make them then.
'use strict';

const katPage = (() => {
    const root = document.documentElement;
    const bytes = Uint8Array.from(atob('@FIT_WASM@'), (c) => c.charCodeAt(0));
    const fit = new WebAssembly.Instance(new WebAssembly.Module(bytes)).exports;
    // The build names the pictures it made lossless WebP (web/CMakeLists.txt).
    const webp = new Set(root.dataset.webp.split(' '));
    // 0 until the window is first placed: the page the build writes has
    // no picture files chosen yet.
    let pictureSet = 0;

    const pictureFile = (name) => {
        const type = webp.has(name) ? 'webp' : 'png';
        return pictureSet >= 2 ? `${name}@2x.${type}` : `${name}.${type}`;
    };

    function show(img, name) {
        img.dataset.picture = name;
        if (pictureSet) {
            img.src = pictureFile(name);
        }
    }

    // Whole device pixels per picture pixel; answers what the page's script
    // places beside the window.
    function layOut() {
        const ratio = window.devicePixelRatio || 1;
        const width = Math.round(root.clientWidth * ratio);
        const height = Math.round(root.clientHeight * ratio);
        fit.place(width, height);
        const unit = fit.scale() / ratio;
        root.style.setProperty('--unit', `${unit}px`);
        const win = document.getElementById('window');
        win.style.left = `${fit.x() / ratio}px`;
        win.style.top = `${fit.y() / ratio}px`;
        document.body.style.height = `${(fit.y() + fit.height() * fit.scale()) / ratio}px`;
        const changed = fit.pictures() !== pictureSet;
        if (changed) {
            pictureSet = fit.pictures();
            for (const img of document.querySelectorAll('img[data-picture]')) {
                img.src = pictureFile(img.dataset.picture);
            }
        }
        return {ratio, width, height, unit, changed};
    }

    // Shift and Ctrl as the core counts them; on a Mac the Command key does
    // what Ctrl does elsewhere.
    const held = (e) => (e.shiftKey ? 1 : 0) | (e.ctrlKey || e.metaKey ? 2 : 0);

    const early = [];
    function noteEarly(e) {
        const button = e.target.closest?.('#window button');
        if (button) {
            early.push({button, modifiers: held(e)});
        }
    }

    // The build runs this page with data-prerender to write the window; it
    // is then laid out by no viewport and shows no picture file yet.
    if (!('prerender' in root.dataset)) {
        layOut();
        document.addEventListener('click', noteEarly, true);
        // A linked build shows once the core has read its code, not the
        // start window first.
        if (location.hash.length > 1) {
            root.dataset.linked = '';
        }
    }

    return {
        pictureFile,
        show,
        layOut,
        held,
        // The clicks made so far, once: planner.js handles every later one.
        takeEarlyClicks() {
            document.removeEventListener('click', noteEarly, true);
            return early.splice(0);
        },
    };
})();
