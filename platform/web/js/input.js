// Pointer input: the primary pointer only (a second finger is ignored), in screen pixels with y
// up, as the engine wants it. Captured so that a drag leaving the canvas still ends.

wl.pointerId = null;

function wlPointerAt(e) {
    var rect = wl.canvas.getBoundingClientRect();
    var sx = rect.width > 0 ? wl.canvas.width / rect.width : 1;
    var sy = rect.height > 0 ? wl.canvas.height / rect.height : 1;
    return [(e.clientX - rect.left) * sx, wl.canvas.height - (e.clientY - rect.top) * sy];
}

function wlSend(action, e) {
    if (!wl.running) {
        return;
    }
    var p = wlPointerAt(e);
    Module._wl_pointer(action, p[0], p[1]);
}

wl.canvas.addEventListener('pointerdown', function (e) {
    wl.unlockAudio();
    if (!e.isPrimary || wl.pointerId !== null) {
        return;
    }
    e.preventDefault();
    wl.pointerId = e.pointerId;
    try {
        wl.canvas.setPointerCapture(e.pointerId);
    } catch (err) {
        // capture is a convenience; the drag still works inside the canvas
    }
    wlSend(0, e);
});
wl.canvas.addEventListener('pointermove', function (e) {
    if (!e.isPrimary || (wl.pointerId !== null && e.pointerId !== wl.pointerId)) {
        return;
    }
    wlSend(1, e);
});
function wlPointerEnd(e) {
    if (e.pointerId !== wl.pointerId) {
        return;
    }
    wl.pointerId = null;
    wlSend(2, e);
}
wl.canvas.addEventListener('pointerup', function (e) {
    wl.unlockAudio();
    wlPointerEnd(e);
});
wl.canvas.addEventListener('pointercancel', wlPointerEnd);
window.addEventListener('keydown', wl.unlockAudio);

// Keys: the game's own ones go to the engine (numbered as wl_key in BrowserApp.cpp takes them),
// and the page does nothing else with them; every other key keeps its usual meaning. Cmd counts
// as Ctrl. A held key repeats only for the plain arrows, as on the desktop: the cursor runs
// along, while a held Shift+arrow, undo or Enter acts once.
var WL_KEYS = {ArrowLeft: 0, ArrowRight: 1, ArrowUp: 2, ArrowDown: 3, Enter: 4, ' ': 5, Escape: 6, Tab: 10};
var WL_LETTER_KEYS = {z: 7, y: 8, h: 9};
// The letters the game takes without Ctrl: H for a hint.
var WL_PLAIN_LETTERS = {h: true};

// The key's number, or -1 when the game does not take this press.
function wlKeyOf(e, ctrl) {
    if (e.altKey) {
        return -1;
    }
    if (e.key === 'Tab' && ctrl) {
        return -1; // the browser's own: the next tab
    }
    if (Object.prototype.hasOwnProperty.call(WL_KEYS, e.key)) {
        return WL_KEYS[e.key];
    }
    // The letter as the layout names it; on a layout without Latin letters, the key's place.
    var letter = e.key.length === 1 && /[a-z]/i.test(e.key) ? e.key.toLowerCase() : '';
    if (!letter && /^Key[ZYH]$/.test(e.code)) {
        letter = e.code.charAt(3).toLowerCase();
    }
    var taken = ctrl ? !WL_PLAIN_LETTERS[letter] : WL_PLAIN_LETTERS[letter] === true;
    return taken && Object.prototype.hasOwnProperty.call(WL_LETTER_KEYS, letter)
        ? WL_LETTER_KEYS[letter]
        : -1;
}

window.addEventListener('keydown', function (e) {
    if (!wl.running || e.isComposing) {
        return;
    }
    var ctrl = e.ctrlKey || e.metaKey;
    var key = wlKeyOf(e, ctrl);
    if (key < 0) {
        return;
    }
    e.preventDefault();
    var plainArrow = key <= 3 && !e.shiftKey && !ctrl;
    if (e.repeat && !plainArrow) {
        return;
    }
    Module._wl_key(key, e.shiftKey ? 1 : 0, ctrl ? 1 : 0);
});

// The hand cursor over a button a click would press; the game says when that changes.
wl.showHand = function (hand) {
    wl.canvas.style.cursor = hand ? 'pointer' : '';
};
window.addEventListener('touchend', wl.unlockAudio);
// No page gestures but zoom: no scrolling, double-tap zoom, long-press menu or selection. Two
// fingers pinch the page larger or smaller, as the player's browser allows; one finger plays.
['touchstart', 'touchmove', 'dblclick', 'contextmenu', 'selectstart'].forEach(function (type) {
    document.addEventListener(
        type,
        function (e) {
            var pinch = e.touches !== undefined && e.touches.length > 1;
            if (!pinch && (e.target === wl.canvas || type !== 'touchstart')) {
                e.preventDefault();
            }
        },
        {passive: false}
    );
});
