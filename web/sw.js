// The page's service worker: once a page over http(s) has installed it, the
// page opens with no network, a link with a build code included. The build
// writes into it the list of the folder's files with the SHA-256 of each,
// and the version made from that list (service_worker.cmake), so a rebuild
// that changes any file makes a new worker.
//
// Each version keeps its files in a cache of its own, filled whole when its
// worker installs, every file checked against its hash: a folder caught
// half replaced on the server installs nothing, and the browser tries again
// at a later load. A new worker waits while a page of the version before
// is open, so a page is served wholly from the version it opened with; once
// it takes over, the older caches go.
'use strict';

const VERSION = '@VERSION@';
const FILES = @FILES@;
const PREFIX = 'kat-planner-';
const CACHE = PREFIX + VERSION;

const hex = (digest) => Array.from(new Uint8Array(digest), (b) => b.toString(16).padStart(2, '0')).join('');

// One listed file as this version has it. Asked for as the HTTP cache would
// revalidate it, and past every cache if that gives other bytes.
async function fetchListed(name) {
    for (const mode of ['no-cache', 'reload']) {
        const response = await fetch(name, {cache: mode});
        if (!response.ok) {
            throw new Error(`${name}: HTTP ${response.status}`);
        }
        const bytes = await response.arrayBuffer();
        if (hex(await crypto.subtle.digest('SHA-256', bytes)) === FILES[name]) {
            // Only the type: the bytes are already decoded, and a response
            // that was redirected may not answer a navigation.
            const type = response.headers.get('Content-Type');
            return new Response(bytes, {headers: type ? {'Content-Type': type} : {}});
        }
    }
    throw new Error(`${name} on the server is not the file version ${VERSION} lists`);
}

self.addEventListener('install', (event) => {
    event.waitUntil((async () => {
        const names = Object.keys(FILES);
        const responses = await Promise.all(names.map(fetchListed));
        try {
            const cache = await caches.open(CACHE);
            await Promise.all(names.map((name, i) => cache.put(name, responses[i])));
        } catch (error) {
            await caches.delete(CACHE);
            throw error;
        }
    })());
});

self.addEventListener('activate', (event) => {
    event.waitUntil((async () => {
        const old = (await caches.keys()).filter((name) => name.startsWith(PREFIX) && name !== CACHE);
        await Promise.all(old.map((name) => caches.delete(name)));
    })());
});

// The listed file a request asks for, or null. The folder's own address is
// index.html; a query changes nothing in a static folder, so the page
// opened with one (a link's tracking, say) is still the page.
function listedFile(request) {
    if (request.method !== 'GET') {
        return null;
    }
    const url = new URL(request.url);
    const scope = new URL(self.registration.scope);
    if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) {
        return null;
    }
    let name;
    try {
        name = decodeURIComponent(url.pathname.slice(scope.pathname.length)) || 'index.html';
    } catch {
        return null;
    }
    return Object.hasOwn(FILES, name) ? name : null;
}

self.addEventListener('fetch', (event) => {
    const name = listedFile(event.request);
    if (name) {
        event.respondWith((async () => {
            const cache = await caches.open(CACHE);
            return (await cache.match(name)) || fetch(event.request);
        })());
    }
});
