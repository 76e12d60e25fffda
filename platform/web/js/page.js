// The page side of the browser front end, in files by job, joined ahead of the compiled code
// (--pre-js) in this order: the page itself (this file), the canvas, audio, storage, input and
// the screen-reader mirror.
// The C++ side (WebFrontEnd, WebMixer, LocalStoragePrefs, BrowserApp) calls into Module.wl;
// input calls back into the exported wl_* functions. Loaded before the compiled code, so each
// file may only set things up.
//
// This file: the font, the loading and closing screens, and the hook tests read the game
// through.

var wl = (Module.wl = {});

wl.fontFamily = 'WordloopFont, sans-serif';
wl.running = false;

// The font comes with the page; the game starts once it is there (or has failed to load, when
// the browser's own sans-serif stands in).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
    if (typeof FontFace === 'undefined' || !document.fonts) {
        return;
    }
    addRunDependency('wordloop-font');
    new FontFace('WordloopFont', 'url(font.ttf)', {weight: 'bold'})
        .load()
        .then(function (face) {
            document.fonts.add(face);
            wl.capRatio = null;  // measure the real font's capitals
        })
        .catch(function (e) {
            console.warn('wordloop: font not loaded, using sans-serif: ' + e);
        })
        .finally(function () {
            removeRunDependency('wordloop-font');
        });
});

wl.started = function () {
    wl.running = true;
    var loading = document.getElementById('loading');
    if (loading) {
        loading.hidden = true;
    }
};

// The compiled code could not load or stopped for good (an old browser, a failed download).
Module.onAbort = function (what) {
    wl.running = false;
    var loading = document.getElementById('loading');
    if (loading) {
        loading.hidden = false;
        loading.textContent = 'Wordloop could not start: ' + what;
    }
};

// The closing screen after Quit.
wl.showClosing = function () {
    wl.running = false;
    wl.closeAudio();
    wl.mirror.clear();
    document.getElementById('closing').hidden = false;
};

window.wordloop = {
    ready: false,
    // The automation dump as an object; null before the game runs and after it closed.
    dump: function () {
        if (!wl.running) {
            return null;
        }
        var json = UTF8ToString(Module._wl_dump());
        return json ? JSON.parse(json) : null;
    },
    // The shown object's rectangle {x, y, w, h} in canvas units (y down from the top), or null.
    rect: function (name) {
        if (!wl.running) {
            return null;
        }
        name = String(name);
        var out = Module._wl_rect_buffer();
        var len = lengthBytesUTF8(name) + 1;
        var stack = stackSave();
        var ptr = stackAlloc(len);
        stringToUTF8(name, ptr, len);
        var found = Module._wl_rect(ptr);
        stackRestore(stack);
        if (!found) {
            return null;
        }
        var f = HEAPF32.subarray(out >> 2, (out >> 2) + 4);
        return {x: f[0], y: f[1], w: f[2], h: f[3]};
    },
    // Animation frames the game has taken so far; it takes none while nothing changes.
    animationFrames: function () {
        return wl.running ? Module._wl_animation_frames() : 0;
    },
    // The next frame is painted whole, as after a resize (tests compare it with the regions
    // painted before).
    repaintWhole: function () {
        if (wl.running) {
            wl.canvasReset = true;
            Module._wl_wake();
        }
    },
};

wl.firstFrameShown = function () {
    window.wordloop.firstFrameMs = performance.now();  // since the page's navigation began
    window.wordloop.ready = true;
};

document.getElementById('restart').addEventListener('click', function () {
    window.location.reload();
});
