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

// Set text as pictures in device pixels, made once and drawn by drawImage: setting glyphs every
// frame costs the page far more than copying their pixels. Least recently used ones go first.
wl.textPictures = new Map();
wl.textPictureBytes = 0;
var WL_TEXT_PICTURE_BUDGET = 16 << 20;
var wlTextScratch = document.createElement('canvas').getContext('2d');

wl.forgetTextPictures = function () {
    wl.textPictures.clear();
    wl.textPictureBytes = 0;
};

function wlTextPicture(text, font, tint, outlinePx, outlineTint) {
    var key = font + '|' + tint + '|' + outlinePx + '|' + outlineTint + '|' + text;
    var hit = wl.textPictures.get(key);
    if (hit) {
        wl.textPictures.delete(key);
        wl.textPictures.set(key, hit);
        return hit;
    }
    wlTextScratch.font = font;
    var m = wlTextScratch.measureText(text);
    var pad = Math.ceil(outlinePx) + 2;
    var left = Math.ceil(m.actualBoundingBoxLeft) + pad;
    var top = Math.ceil(m.actualBoundingBoxAscent) + pad;
    var image = document.createElement('canvas');
    image.width = Math.max(1, left + Math.ceil(m.actualBoundingBoxRight) + pad);
    image.height = Math.max(1, top + Math.ceil(m.actualBoundingBoxDescent) + pad);
    var c = image.getContext('2d');
    c.font = font;
    c.textAlign = 'left';
    c.textBaseline = 'alphabetic';
    if (outlinePx > 0) {
        // A stroke lies half outside the letters' edge: twice the width leaves the outline out.
        c.lineWidth = 2 * outlinePx;
        c.lineJoin = 'round';
        c.strokeStyle = outlineTint;
        c.strokeText(text, left, top);
    }
    c.fillStyle = tint;
    c.fillText(text, left, top);
    var picture = {text: text, image: image, left: left, top: top, width: m.width, outlinePx: outlinePx, bytes: image.width * image.height * 4};
    wl.textPictures.set(key, picture);
    wl.textPictureBytes += picture.bytes;
    for (var oldest of wl.textPictures.keys()) {
        if (wl.textPictureBytes <= WL_TEXT_PICTURE_BUDGET || oldest === key) {
            break;
        }
        wl.textPictureBytes -= wl.textPictures.get(oldest).bytes;
        wl.textPictures.delete(oldest);
    }
    return picture;
}

// Text as the desktop sets it: one line, capitals centred on the box's middle, shrunk until the
// letters keep `margin` free inside both edges of the box, with an outline of `outline` canvas
// units in `outlineTint` around the letters (0: none), which stays inside the box too. Set in
// device pixels, so it is as sharp as the screen.
wl.drawText = function (text, cx, cy, w, h, angle, tint, fontSize, bold, align, margin, outlineTint, outline) {
    if (text === '' || !(fontSize > 0)) {
        return;
    }
    var ctx = wl.ctx;
    var s = wl.fit.scale;
    var outlined = outline > 0 && outlineTint[3] > 0;
    var inset = Math.max(0, margin || 0, outlined ? outline : 0) * s;
    var boxW = w * s;
    var room = Math.max(1, boxW - 2 * inset);
    var weight = bold ? 'bold ' : '';
    var px = fontSize * s;
    wlTextScratch.font = weight + px + 'px ' + wl.fontFamily;
    // Widths scale with the size nearly, not exactly: shrink again while still too wide.
    for (var tries = 0; w > 0 && tries < 4; ++tries) {
        var width = wlTextScratch.measureText(text).width;
        if (width <= room) {
            break;
        }
        // Aim a hair under the room, so the last try lands inside it.
        px = (px * room * 0.999) / width;
        wlTextScratch.font = weight + px + 'px ' + wl.fontFamily;
    }
    var font = weight + px + 'px ' + wl.fontFamily;
    // Faded text is the same picture drawn fainter; an outline keeps its share of the letters'.
    var alpha = Math.max(0, Math.min(1, tint[3]));
    var outlineShare = alpha > 0 ? outlineTint[3] / alpha : 0;
    var picture = wlTextPicture(
        text,
        font,
        wlRgba(tint[0], tint[1], tint[2], 1),
        outlined ? outline * s : 0,
        outlined ? wlRgba(outlineTint[0], outlineTint[1], outlineTint[2], outlineShare) : ''
    );
    // The letters' left end and baseline, from the box's centre.
    var x = -picture.width / 2;
    if (align === 0) {
        x = -boxW / 2 + inset;
    } else if (align === 2) {
        x = boxW / 2 - inset - picture.width;
    }
    var y = (px * wlCapRatio(ctx)) / 2;
    var dx = wl.fit.offsetX + cx * s;
    var dy = wl.fit.offsetY + cy * s;
    ctx.globalAlpha = alpha;
    if (angle !== 0) {
        var r = (-angle * Math.PI) / 180;  // canvas y is down
        var c = Math.cos(r);
        var sn = Math.sin(r);
        ctx.setTransform(c, sn, -sn, c, dx, dy);
        ctx.drawImage(picture.image, x - picture.left, y - picture.top);
    } else {
        // On whole pixels, so the letters stay as crisp as they were set.
        ctx.setTransform(1, 0, 0, 1, 0, 0);
        ctx.drawImage(picture.image, Math.round(dx + x - picture.left), Math.round(dy + y - picture.top));
    }
    ctx.globalAlpha = 1;
    wlFitTransform(ctx);
};
