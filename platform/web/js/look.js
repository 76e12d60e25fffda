// The player's look and motion preferences as the browser reports them, and the page's chrome
// (theme-color, the background around the canvas) in the game's look. A change of preference
// wakes the game, which reads them before every frame.

wl.mediaQuery = function (query) {
    return typeof window.matchMedia === 'function' ? window.matchMedia(query) : null;
};

wl.darkQuery = wl.mediaQuery('(prefers-color-scheme: dark)');
wl.reducedMotionQuery = wl.mediaQuery('(prefers-reduced-motion: reduce)');

wl.prefersDark = function () {
    return wl.darkQuery !== null && wl.darkQuery.matches;
};

wl.prefersReducedMotion = function () {
    return wl.reducedMotionQuery !== null && wl.reducedMotionQuery.matches;
};

[wl.darkQuery, wl.reducedMotionQuery].forEach(function (query) {
    if (query !== null && typeof query.addEventListener === 'function') {
        query.addEventListener('change', function () {
            if (wl.running) {
                Module._wl_wake();
            }
        });
    }
});

wl.showChrome = function (r, g, b) {
    // Written as the manifest writes it, so the page and the manifest agree in the light look.
    var colour = '#' + [r, g, b].map(function (v) {
        return (v < 16 ? '0' : '') + v.toString(16);
    }).join('');
    var meta = document.querySelector('meta[name="theme-color"]');
    if (meta) {
        meta.setAttribute('content', colour);
    }
    document.documentElement.style.background = colour;
    document.body.style.background = colour;
};
