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

// Vibration: a tick for each shift (its slide sound), a short buzz for a found word (its chime)
// and a short pattern for a completed level (its win sound), where the phone has a vibrator;
// none at all when the sound volume is 0.
var WL_FEEL = {slide: 12, found: 30, win: [40, 60, 40, 60, 90]};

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
