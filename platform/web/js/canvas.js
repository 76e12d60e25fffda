// Drawing on the page's 2D canvas. Sprites come as pictures the compiled code rasterised at the
// size they are shown (the same rasteriser as the desktop's), defined once and drawn by id;
// text is set here with the page's font.

wl.canvas = document.getElementById('game');
// Desynchronized: the page draws straight into what is shown, so a frame that repaints a band
// is not followed by a copy of the whole canvas (at 3x density, 12 MB a frame) on its way to
// the screen.
wl.ctx = wl.canvas.getContext('2d', {alpha: false, desynchronized: true});
wl.canvasReset = true;  // the backing store was (re)sized, so its pixels are gone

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
// The canvas fills the safe area only (see index.html), which changes without a window resize
// when a notch's insets do: follow the canvas's own size too.
if (typeof ResizeObserver === 'function') {
    new ResizeObserver(wl.resize).observe(wl.canvas);
}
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

wl.fit = {scale: 1, offsetX: 0, offsetY: 0};

// Canvas units, y down: what text is placed in.
function wlFitTransform(ctx) {
    ctx.setTransform(wl.fit.scale, 0, 0, wl.fit.scale, wl.fit.offsetX, wl.fit.offsetY);
}

// A frame is painted region by region: each is cleared to the background and drawn again with
// what lies over it, clipped to it, so pixels outside every region keep the last frame's.
wl.beginRegion = function (x, y, w, h, clear, scale, offsetX, offsetY) {
    var ctx = wl.ctx;
    wl.fit = {scale: scale, offsetX: offsetX, offsetY: offsetY};
    ctx.save();
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.beginPath();
    ctx.rect(x, y, w, h);
    ctx.clip();
    ctx.fillStyle = wlRgba(clear[0], clear[1], clear[2], 1);
    ctx.fillRect(x, y, w, h);
    // As on the desktop nothing is clipped to the canvas: the background that fills it is drawn
    // over the whole screen (see WebFrontEnd::Present).
    wlFitTransform(ctx);
};

wl.endRegion = function () {
    wl.ctx.restore();
    wl.ctx.globalAlpha = 1;
};

// Sprite pictures by id: each a small canvas holding the pixels the compiled code made.
wl.images = new Map();

wl.defineImage = function (id, pixels, width, height) {
    var image = document.createElement('canvas');
    image.width = width;
    image.height = height;
    image.getContext('2d').putImageData(new ImageData(pixels, width, height), 0, 0);
    wl.images.set(id, image);
};

wl.forgetImage = function (id) {
    wl.images.delete(id);
};

// Draws a picture at (x, y), w x h device pixels, turned by `angle` degrees counter-clockwise
// on screen about the device pixel (px, py), at opacity `alpha`.
wl.drawImage = function (id, x, y, w, h, angle, px, py, alpha) {
    var image = wl.images.get(id);
    if (!image) {
        return;
    }
    var ctx = wl.ctx;
    ctx.globalAlpha = alpha;
    if (angle === 0) {
        ctx.setTransform(1, 0, 0, 1, 0, 0);
        ctx.drawImage(image, x, y, w, h);
    } else {
        var r = (-angle * Math.PI) / 180;  // canvas y is down
        var c = Math.cos(r);
        var s = Math.sin(r);
        ctx.setTransform(c, s, -s, c, px, py);
        ctx.drawImage(image, x - px, y - py, w, h);
    }
    ctx.globalAlpha = 1;
    wlFitTransform(ctx);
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
