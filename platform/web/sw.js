// The offline copy of one build of the page. The build writes the name and the file list in
// (see offline.mjs): the name changes with every build's contents, so a new build installs
// beside the old one, takes over, and deletes the old copy. Only these files are ever cached;
// every other request goes to the network untouched.
'use strict';

const BUILD = '@BUILD@';
const CACHE = `wordloop-${BUILD}`;
const FILES = @FILES@;

// The page's folder: the worker serves its files under the scope it was registered for.
const scope = new URL('./', self.location).href;
const ours = new Set(FILES.map((f) => new URL(f, scope).href));
ours.add(scope);  // the folder itself is its index.html

function cacheKey(url) {
    return url === scope ? new URL('index.html', scope).href : url;
}

self.addEventListener('install', (event) => {
    event.waitUntil(
        caches
            .open(CACHE)
            .then((cache) =>
                Promise.all(
                    FILES.map((f) =>
                        // Straight from the server, past every cache on the way (the browser's,
                        // a host's): any of them could hand back an older build's file.
                        fetch(`${f}?build=${BUILD}`, {cache: 'no-store'}).then((response) => {
                            if (!response.ok) {
                                throw new Error(`${f}: ${response.status}`);
                            }
                            return cache.put(new URL(f, scope).href, response);
                        })
                    )
                )
            )
            .then(() => self.skipWaiting())
    );
});

self.addEventListener('activate', (event) => {
    event.waitUntil(
        caches
            .keys()
            .then((names) =>
                Promise.all(
                    names.filter((n) => n.startsWith('wordloop-') && n !== CACHE).map((n) => caches.delete(n))
                )
            )
            .then(() => self.clients.claim())
    );
});

self.addEventListener('fetch', (event) => {
    const request = event.request;
    if (request.method !== 'GET') {
        return;
    }
    const url = new URL(request.url);
    url.search = '';
    url.hash = '';
    if (!ours.has(url.href)) {
        return;
    }
    const key = cacheKey(url.href);
    event.respondWith(
        caches
            .open(CACHE)
            .then((cache) => cache.match(key))
            .then((hit) => hit || fetch(request))
    );
});
