// The page side of the browser front end: drawing on the 2D canvas, Web Audio, local storage,
// pointer input, the closing screen and the test hook. The C++ side (WebFrontEnd, WebMixer,
// LocalStoragePrefs, BrowserApp) calls into Module.wl; input calls back into the exported
// wl_* functions. Loaded before the compiled code (--pre-js), so it may only set things up.

var wl = (Module.wl = {});

wl.canvas = document.getElementById('game');
wl.ctx = wl.canvas.getContext('2d', {alpha: false});
wl.canvasReset = true;  // the backing store was (re)sized, so its pixels are gone
wl.fontFamily = 'WordloopFont, sans-serif';

// ---------------------------------------------------------------------------------------------
// The canvas fills the viewport in device pixels; the engine letterboxes its portrait canvas
// inside and tells us the fit with every frame.

wl.resize = function () {
    var dpr = Math.min(window.devicePixelRatio || 1, 3);
    var rect = wl.canvas.getBoundingClientRect();
    var w = Math.max(1, Math.round(rect.width * dpr));
    var h = Math.max(1, Math.round(rect.height * dpr));
    if (wl.canvas.width !== w || wl.canvas.height !== h) {
        wl.canvas.width = w;
        wl.canvas.height = h;
        wl.canvasReset = true;
        // A resting game asks for no frames: the emptied canvas needs one.
        if (wl.running) {
            Module._wl_wake();
        }
    }
};
window.addEventListener('resize', wl.resize);
window.addEventListener('orientationchange', wl.resize);
wl.resize();

wl.takeCanvasReset = function () {
    var reset = wl.canvasReset;
    wl.canvasReset = false;
    return reset;
};

function wlRgba(r, g, b, a) {
    return (
        'rgba(' + Math.round(r * 255) + ',' + Math.round(g * 255) + ',' + Math.round(b * 255) +
        ',' + Math.max(0, Math.min(1, a)) + ')'
    );
}

// A colour of a sprite (8-bit components) under the command's tint (0..1 floats).
function wlTinted(c, t) {
    return wlRgba((c[0] / 255) * t[0], (c[1] / 255) * t[1], (c[2] / 255) * t[2], (c[3] / 255) * t[3]);
}

wl.fit = {scale: 1, offsetX: 0, offsetY: 0};

wl.beginFrame = function (clear, scale, offsetX, offsetY) {
    var ctx = wl.ctx;
    wl.fit = {scale: scale, offsetX: offsetX, offsetY: offsetY};
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.fillStyle = wlRgba(clear[0], clear[1], clear[2], 1);
    ctx.fillRect(0, 0, wl.canvas.width, wl.canvas.height);
    // Canvas units from here on, y down. As on the desktop nothing is clipped to the canvas:
    // the background that fills it is drawn over the whole screen (see WebFrontEnd::Present).
    ctx.setTransform(scale, 0, 0, scale, offsetX, offsetY);
};

wl.endFrame = function () {
    wl.ctx.setTransform(1, 0, 0, 1, 0, 0);
};

// Sprites are shape descriptions, defined once and drawn by id.
wl.sprites = [];
var WL_SHAPES = ['rect', 'rounded', 'circle', 'pill', 'star', 'check'];

wl.defineSprite = function (id, f) {
    function color(i) {
        return [f[i], f[i + 1], f[i + 2], f[i + 3]];
    }
    wl.sprites[id] = {
        shape: WL_SHAPES[f[0]] || 'rect',
        cornerRadius: f[1],
        top: color(2),
        bottom: color(6),
        border: color(10),
        borderWidth: f[14],
        innerBorder: color(15),
        innerBorderWidth: f[19],
        innerInset: f[20],
        shadow: color(21),
        shadowOffset: f[25],
        inset: f[26],
    };
};

wl.forgetSprites = function () {
    wl.sprites = [];
};

function wlRoundedRect(ctx, x, y, w, h, r) {
    r = Math.max(0, Math.min(r, w / 2, h / 2));
    ctx.moveTo(x + r, y);
    ctx.arcTo(x + w, y, x + w, y + h, r);
    ctx.arcTo(x + w, y + h, x, y + h, r);
    ctx.arcTo(x, y + h, x, y, r);
    ctx.arcTo(x, y, x + w, y, r);
    ctx.closePath();
}

// Star geometry as the desktop draws it: one point up, inner radius half the outer, the star's
// own bounding box centred in the sprite's box, points softened by a little rounding.
var WL_STAR_ROUNDING = 0.06;

function wlStarPath(ctx, cx, cy, w, h, inset) {
    var r = Math.min((h * 2) / 1.809, (w * 2) / 1.902) / 2;
    var soft = r * WL_STAR_ROUNDING;
    var outer = Math.max(0, r - soft - inset);
    var inner = outer * 0.5;
    cy += (r * (1 - 0.809017)) / 2;
    for (var i = 0; i < 10; ++i) {
        var radius = i % 2 === 0 ? outer : inner;
        var a = -Math.PI / 2 + (i * Math.PI) / 5;
        var px = cx + radius * Math.cos(a);
        var py = cy + radius * Math.sin(a);
        if (i === 0) {
            ctx.moveTo(px, py);
        } else {
            ctx.lineTo(px, py);
        }
    }
    ctx.closePath();
    return soft;
}

// The tick's two strokes in the box's centred square: from the left arm down to the corner
// and up to the right.
function wlCheckPath(ctx, cx, cy, w, h) {
    var side = Math.min(w, h);
    function at(u, v) {
        return [cx + (u - 0.5) * side, cy + (v - 0.5) * side];
    }
    var a = at(0.17, 0.53);
    var b = at(0.41, 0.76);
    var c = at(0.84, 0.27);
    ctx.moveTo(a[0], a[1]);
    ctx.lineTo(b[0], b[1]);
    ctx.lineTo(c[0], c[1]);
    return side * 0.13;  // the stroke's width
}

// Builds the outline of a shape filling the box (x, y, w, h), shrunk by `inset` on every side.
// Returns how the outline is painted: {fill: true} for areas, {stroke: width} for the shapes
// made of thick rounded lines (the tick, and the soft edge of a star's points); null when
// nothing is left to draw.
function wlShapePath(ctx, s, x, y, w, h, inset) {
    ctx.beginPath();
    var cx = x + w / 2;
    var cy = y + h / 2;
    if (s.shape === 'star') {
        return {fill: true, stroke: 2 * wlStarPath(ctx, cx, cy, w, h, inset)};
    }
    if (s.shape === 'check') {
        return inset > 0 ? null : {fill: false, stroke: wlCheckPath(ctx, cx, cy, w, h)};
    }
    x += inset;
    y += inset;
    w -= 2 * inset;
    h -= 2 * inset;
    if (w <= 0 || h <= 0) {
        return null;
    }
    switch (s.shape) {
        case 'rounded':
            wlRoundedRect(ctx, x, y, w, h, s.cornerRadius - inset);
            break;
        case 'pill':
            wlRoundedRect(ctx, x, y, w, h, Math.min(w, h) / 2);
            break;
        case 'circle':
            ctx.arc(cx, cy, Math.min(w, h) / 2, 0, 2 * Math.PI);
            break;
        default:
            ctx.rect(x, y, w, h);
    }
    return {fill: true, stroke: 0};
}

// Paints the outline wlShapePath built, in one style. A shadow set on the context goes with
// the first operation only, so the star's soft edge does not shade its own inside.
function wlPaint(ctx, how, style) {
    if (how.fill) {
        ctx.fillStyle = style;
        ctx.fill();
        ctx.shadowColor = 'rgba(0,0,0,0)';
    }
    if (how.stroke > 0) {
        ctx.lineWidth = how.stroke;
        ctx.lineCap = 'round';
        ctx.lineJoin = 'round';
        ctx.strokeStyle = style;
        ctx.stroke();
    }
}

function wlFillStyle(ctx, s, y, h, tint) {
    if (s.top.join() === s.bottom.join()) {
        return wlTinted(s.top, tint);
    }
    var g = ctx.createLinearGradient(0, y, 0, y + h);
    g.addColorStop(0, wlTinted(s.top, tint));
    g.addColorStop(1, wlTinted(s.bottom, tint));
    return g;
}

// Strokes a band of `width` lying `inset` inside the shape's edge.
function wlBand(ctx, s, x, y, w, h, inset, width, color, tint) {
    if (width <= 0 || color[3] === 0 || s.shape === 'check') {
        return;
    }
    var how = wlShapePath(ctx, s, x, y, w, h, inset + width / 2);
    if (!how) {
        return;
    }
    ctx.lineWidth = width;
    ctx.lineJoin = 'round';
    ctx.strokeStyle = wlTinted(color, tint);
    ctx.stroke();
}

wl.drawSprite = function (id, cx, cy, w, h, angle, tint) {
    var ctx = wl.ctx;
    var s = id >= 0 ? wl.sprites[id] : null;
    ctx.save();
    ctx.translate(cx, cy);
    var radians = (-angle * Math.PI) / 180;  // counter-clockwise on screen, canvas y is down
    if (angle !== 0) {
        ctx.rotate(radians);
    }
    var x = -w / 2;
    var y = -h / 2;
    if (!s) {
        ctx.fillStyle = wlRgba(tint[0], tint[1], tint[2], tint[3]);
        ctx.fillRect(x, y, w, h);
        ctx.restore();
        return;
    }
    if (s.inset > 0) {
        // The shape sits inside its box (tiles laid edge to edge keep a gap); never less than
        // a pixel.
        var pixel = 1 / wl.fit.scale;
        var iw = Math.max(pixel, w - 2 * s.inset);
        var ih = Math.max(pixel, h - 2 * s.inset);
        x += (w - iw) / 2;
        y += (h - ih) / 2;
        w = iw;
        h = ih;
    }
    var how = wlShapePath(ctx, s, x, y, w, h, 0);
    if (!how) {
        ctx.restore();
        return;
    }
    if (s.shadowOffset > 0 && s.shadow[3] > 0) {
        // A soft shadow below the shape, turning with it. Shadow offsets and blur are in
        // device pixels, outside the canvas transform.
        var scale = wl.fit.scale;
        var offset = s.shadowOffset * scale;
        ctx.shadowColor = wlTinted(s.shadow, tint);
        ctx.shadowOffsetX = -offset * Math.sin(radians);
        ctx.shadowOffsetY = offset * Math.cos(radians);
        ctx.shadowBlur = 0.5 * Math.max(1.5, offset * 1.1);
    }
    wlPaint(ctx, how, wlFillStyle(ctx, s, y, h, tint));
    ctx.shadowColor = 'rgba(0,0,0,0)';
    // Outlines lie inside the shape's edge, so a bordered sprite keeps its size.
    wlBand(ctx, s, x, y, w, h, 0, s.borderWidth, s.border, tint);
    wlBand(ctx, s, x, y, w, h, s.innerInset, s.innerBorderWidth, s.innerBorder, tint);
    ctx.restore();
};

// The height of a capital letter per unit of font size, measured once the font is in.
wl.capRatio = null;

function wlCapRatio(ctx) {
    if (wl.capRatio === null) {
        ctx.save();
        ctx.font = 'bold 100px ' + wl.fontFamily;
        var m = ctx.measureText('H');
        ctx.restore();
        var ascent = m.actualBoundingBoxAscent;
        wl.capRatio = ascent > 0 ? ascent / 100 : 0.7;
    }
    return wl.capRatio;
}

// Text as the desktop sets it: one line, capitals centred on the box's middle, shrunk until the
// letters keep `margin` free inside both edges of the box, with an outline of `outline` canvas
// units in `outlineTint` around the letters (0: none), which stays inside the box too.
wl.drawText = function (text, cx, cy, w, h, angle, tint, fontSize, bold, align, margin, outlineTint, outline) {
    if (text === '' || !(fontSize > 0)) {
        return;
    }
    var ctx = wl.ctx;
    ctx.save();
    ctx.translate(cx, cy);
    if (angle !== 0) {
        ctx.rotate((-angle * Math.PI) / 180);
    }
    var outlined = outline > 0 && outlineTint[3] > 0;
    var inset = Math.max(0, margin || 0, outlined ? outline : 0);
    var room = Math.max(1, w - 2 * inset);
    var weight = bold ? 'bold ' : '';
    ctx.font = weight + fontSize + 'px ' + wl.fontFamily;
    // Widths scale with the size nearly, not exactly: shrink again while still too wide.
    for (var tries = 0; w > 0 && tries < 4; ++tries) {
        var width = ctx.measureText(text).width;
        if (width <= room) {
            break;
        }
        fontSize = (fontSize * room) / width;
        ctx.font = weight + fontSize + 'px ' + wl.fontFamily;
    }
    ctx.textBaseline = 'alphabetic';
    var x = 0;
    if (align === 0) {
        ctx.textAlign = 'left';
        x = -w / 2 + inset;
    } else if (align === 2) {
        ctx.textAlign = 'right';
        x = w / 2 - inset;
    } else {
        ctx.textAlign = 'center';
    }
    var y = (fontSize * wlCapRatio(ctx)) / 2;
    if (outlined) {
        // A stroke lies half outside the letters' edge: twice the width leaves `outline` out.
        ctx.lineWidth = 2 * outline;
        ctx.lineJoin = 'round';
        ctx.strokeStyle = wlRgba(outlineTint[0], outlineTint[1], outlineTint[2], outlineTint[3]);
        ctx.strokeText(text, x, y);
    }
    ctx.fillStyle = wlRgba(tint[0], tint[1], tint[2], tint[3]);
    ctx.fillText(text, x, y);
    ctx.restore();
};

// ---------------------------------------------------------------------------------------------
// Audio: one gain node per engine source; one-shots and the looping main voice go through it.
// Browsers let sound start only after a user gesture, so the audio context is made at the
// player's first touch (or click or key). Until then clips wait as samples, and a looping voice
// (the music) waits to start; one-shots asked for before then are not heard.

wl.audio = {ctx: null, closed: false, clips: [], pending: [], sources: new Map()};

function wlBuffer(clip) {
    var a = wl.audio;
    var frames = Math.floor(clip.samples.length / clip.channels);
    var buffer = a.ctx.createBuffer(clip.channels, frames, clip.rate);
    for (var c = 0; c < clip.channels; ++c) {
        var data = buffer.getChannelData(c);
        for (var i = 0; i < frames; ++i) {
            data[i] = clip.samples[i * clip.channels + c];
        }
    }
    return buffer;
}

wl.defineClip = function (id, samples, channels, rate) {
    var a = wl.audio;
    if (channels < 1 || samples.length < channels) {
        return;
    }
    var clip = {samples: samples.slice(), channels: channels, rate: rate};
    if (!a.ctx) {
        a.pending[id] = clip;
        return;
    }
    try {
        a.clips[id] = wlBuffer(clip);
    } catch (e) {
        console.warn('wordloop: clip ' + id + ' not usable: ' + e);
    }
};

function wlSource(id) {
    var a = wl.audio;
    var s = a.sources.get(id);
    if (!s) {
        s = {volume: 1, gain: null, main: null, wanted: null, voices: new Set()};
        a.sources.set(id, s);
    }
    if (a.ctx && !s.gain) {
        s.gain = a.ctx.createGain();
        s.gain.gain.value = wlLoudness(s.volume);
        s.gain.connect(a.ctx.destination);
    }
    return s;
}

// Loudness as the desktop mixer has it: the slider's value squared, so its travel sounds even,
// under a master gain; every change glides over a few milliseconds so nothing clicks.
var WL_MASTER_GAIN = 0.55;
var WL_RAMP_SECONDS = 0.008;

function wlLoudness(volume) {
    var v = isFinite(volume) ? Math.max(0, Math.min(1, volume)) : 0;
    return WL_MASTER_GAIN * v * v;
}

function wlStartVoice(s, clipId, loop) {
    var a = wl.audio;
    var buffer = a.clips[clipId];
    if (!a.ctx || !buffer) {
        return null;
    }
    var now = a.ctx.currentTime;
    var node = a.ctx.createBufferSource();
    var fade = a.ctx.createGain();
    node.buffer = buffer;
    node.loop = loop;
    fade.gain.setValueAtTime(0, now);
    fade.gain.linearRampToValueAtTime(1, now + WL_RAMP_SECONDS);
    node.connect(fade);
    fade.connect(s.gain);
    node.fade = fade;
    s.voices.add(node);
    node.onended = function () {
        s.voices.delete(node);
        if (s.main === node) {
            s.main = null;
        }
        node.disconnect();
        fade.disconnect();
    };
    node.start(now);
    return node;
}

function wlStopVoice(node) {
    var ctx = wl.audio.ctx;
    try {
        var now = ctx.currentTime;
        node.fade.gain.cancelScheduledValues(now);
        node.fade.gain.setValueAtTime(node.fade.gain.value, now);
        node.fade.gain.linearRampToValueAtTime(0, now + WL_RAMP_SECONDS);
        node.stop(now + WL_RAMP_SECONDS * 1.5);
    } catch (e) {
        // already stopped
    }
}

function wlSetSourceVolume(s, volume) {
    s.volume = volume;
    if (s.gain) {
        var now = wl.audio.ctx.currentTime;
        s.gain.gain.cancelScheduledValues(now);
        s.gain.gain.setTargetAtTime(wlLoudness(volume), now, WL_RAMP_SECONDS / 3);
    }
}

// Called from every gesture until sound runs: browsers differ in which events count (a touch
// counts when it ends in Chromium, a mouse press when it starts).
wl.unlockAudio = function () {
    var a = wl.audio;
    if (a.closed) {
        return;
    }
    if (!a.ctx) {
        try {
            var Context = window.AudioContext || window.webkitAudioContext;
            if (!Context) {
                a.closed = true;
                return;
            }
            a.ctx = new Context();
        } catch (e) {
            console.warn('wordloop: no audio: ' + e);
            a.closed = true;
            return;
        }
        a.pending.forEach(function (clip, id) {
            try {
                a.clips[id] = wlBuffer(clip);
            } catch (e) {
                console.warn('wordloop: clip ' + id + ' not usable: ' + e);
            }
        });
        a.pending = [];
        a.sources.forEach(function (s, id) {
            wlSource(id);
            if (s.wanted && s.wanted.loop) {
                s.main = wlStartVoice(s, s.wanted.clip, true);
            }
        });
    }
    if (a.ctx.state !== 'running' && !document.hidden) {
        a.ctx.resume().catch(function (e) {
            console.warn('wordloop: audio could not start: ' + e);
        });
    }
};

document.addEventListener('visibilitychange', function () {
    var a = wl.audio;
    if (!a.ctx || a.closed) {
        return;
    }
    // No music from a tab nobody looks at.
    (document.hidden ? a.ctx.suspend() : a.ctx.resume()).catch(function () {});
});

wl.setVolume = function (id, volume) {
    wlSetSourceVolume(wlSource(id), volume);
};

wl.playOnce = function (id, clipId, volume) {
    var s = wlSource(id);
    wlSetSourceVolume(s, volume);
    wlStartVoice(s, clipId, false);
};

wl.play = function (id, clipId, volume, loop) {
    var s = wlSource(id);
    wlSetSourceVolume(s, volume);
    if (s.main) {
        wlStopVoice(s.main);
    }
    s.wanted = {clip: clipId, loop: loop};
    s.main = wlStartVoice(s, clipId, loop);
};

wl.stop = function (id) {
    var s = wl.audio.sources.get(id);
    if (!s) {
        return;
    }
    s.wanted = null;
    if (s.main) {
        wlStopVoice(s.main);
        s.main = null;
    }
};

wl.release = function (id) {
    var s = wl.audio.sources.get(id);
    if (!s) {
        return;
    }
    s.voices.forEach(wlStopVoice);
    s.voices.clear();
    s.main = null;
    s.wanted = null;
    if (s.gain) {
        var gain = s.gain;
        setTimeout(function () {
            gain.disconnect();  // after the voices' fade-out
        }, 50);
    }
    wl.audio.sources.delete(id);
};

wl.closeAudio = function () {
    var a = wl.audio;
    a.sources.forEach(function (s, id) {
        wl.release(id);
    });
    if (a.ctx && !a.closed) {
        a.ctx.close().catch(function () {});
    }
    a.closed = true;
};

// The canvas fills the safe area only (see index.html), which changes without a window resize
// when a notch's insets do: follow the canvas's own size too.
if (typeof ResizeObserver === 'function') {
    new ResizeObserver(wl.resize).observe(wl.canvas);
}

// Vibration: a tick for each shift (its slide sound) and a short pattern for a completed level
// (its win sound), where the phone has a vibrator; none at all when the sound volume is 0.
var WL_FEEL = {slide: 12, win: [40, 60, 40, 60, 90]};

wl.feel = function (name, volume) {
    var pattern = WL_FEEL[name];
    if (pattern === undefined || !(volume > 0) || typeof navigator.vibrate !== 'function') {
        return;
    }
    try {
        navigator.vibrate(pattern);
    } catch (e) {
        // a refused vibration changes nothing in the game
    }
};

// ---------------------------------------------------------------------------------------------
// Local storage. Reads and writes report failures instead of throwing (storage can be switched
// off, full, or refused to pages opened from files). Nothing is written to find out whether it
// works: with a full quota such a test write fails although every stored value can be read.

wl.storage = null;
try {
    wl.storage = window.localStorage;  // itself throws where storage is switched off
} catch (e) {
    wl.storage = null;
    wl.storageError = String(e);
}

// One game per browser: the running tab holds a lock named for the game. A second tab says so
// and waits until the first closes, or until the player chooses to play there; the first tab
// then stores nothing more (wl.storeOwned), so neither tab can set progress back.
wl.storeOwned = true;
var WL_GAME_LOCK = 'wordloop.game';

wl.showOtherTab = function (playHere) {
    var loading = document.getElementById('loading');
    if (!loading) {
        return;
    }
    loading.hidden = false;
    loading.textContent = 'Wordloop is open in another tab';
    var button = document.createElement('button');
    button.id = 'play-here';
    button.type = 'button';
    button.textContent = 'Play here instead';
    button.style.display = 'block';
    button.style.margin = '1.5rem auto 0';
    button.addEventListener('click', function () {
        button.disabled = true;
        playHere();
    });
    loading.appendChild(button);
};

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
    if (!navigator.locks || typeof navigator.locks.request !== 'function') {
        return;  // no locks in this browser (or not a secure page): one tab is assumed
    }
    addRunDependency('wordloop-tab');
    var started = false;
    function hold() {
        if (!started) {
            started = true;
            var loading = document.getElementById('loading');
            if (loading) {
                loading.textContent = 'Loading\u2026';
            }
            removeRunDependency('wordloop-tab');
        }
        return new Promise(function () {});  // held while the page lives
    }
    function lost() {
        wl.storeOwned = false;  // another tab took the game over
        // A resting game would not show why it stores nothing more until the next input.
        if (wl.running) {
            Module._wl_wake();
        }
    }
    navigator.locks
        .request(WL_GAME_LOCK, {ifAvailable: true}, function (lock) {
            if (lock) {
                return hold();
            }
            wl.showOtherTab(function () {
                navigator.locks.request(WL_GAME_LOCK, {steal: true}, hold).catch(lost);
            });
            navigator.locks.request(WL_GAME_LOCK, hold).catch(lost);
            return null;
        })
        .catch(lost);
});

// ---------------------------------------------------------------------------------------------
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
var WL_KEYS = {ArrowLeft: 0, ArrowRight: 1, ArrowUp: 2, ArrowDown: 3, Enter: 4, ' ': 5, Escape: 6};
var WL_LETTER_KEYS = {z: 7, y: 8};

// The key's number, or -1 when the game does not take this press.
function wlKeyOf(e, ctrl) {
    if (e.altKey) {
        return -1;
    }
    if (Object.prototype.hasOwnProperty.call(WL_KEYS, e.key)) {
        return WL_KEYS[e.key];
    }
    // The letter as the layout names it; on a layout without Latin letters, the key's place.
    var letter = e.key.length === 1 && /[a-z]/i.test(e.key) ? e.key.toLowerCase() : '';
    if (!letter && (e.code === 'KeyZ' || e.code === 'KeyY')) {
        letter = e.code === 'KeyZ' ? 'z' : 'y';
    }
    return ctrl && Object.prototype.hasOwnProperty.call(WL_LETTER_KEYS, letter)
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
// No page gestures: no scrolling, pinching, double-tap zoom, long-press menu or selection.
['touchstart', 'touchmove', 'gesturestart', 'dblclick', 'contextmenu', 'selectstart'].forEach(
    function (type) {
        document.addEventListener(
            type,
            function (e) {
                if (e.target === wl.canvas || type !== 'touchstart') {
                    e.preventDefault();
                }
            },
            {passive: false}
        );
    }
);

// ---------------------------------------------------------------------------------------------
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

// ---------------------------------------------------------------------------------------------
// The closing screen after Quit, and the hook that tests read the game through.

wl.running = false;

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

wl.showClosing = function () {
    wl.running = false;
    wl.closeAudio();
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
};

wl.firstFrameShown = function () {
    window.wordloop.firstFrameMs = performance.now();  // since the page's navigation began
    window.wordloop.ready = true;
};

document.getElementById('restart').addEventListener('click', function () {
    window.location.reload();
});
