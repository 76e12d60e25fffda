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
