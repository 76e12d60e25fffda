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

// The names of the items that start with `prefix` (the records of one table), or null when
// storage cannot be read.
wl.storageNames = function (prefix) {
    if (!wl.storage) {
        return null;
    }
    try {
        var names = [];
        for (var i = 0; i < wl.storage.length; ++i) {
            var name = wl.storage.key(i);
            if (name !== null && name.startsWith(prefix)) {
                names.push(name);
            }
        }
        return names;
    } catch (e) {
        return null;
    }
};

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

// Where the browser has no locks (a page served over plain http to another machine, as a
// phone on the same network gets it): a lease in local storage, renewed while the tab lives
// and given up when it closes. A second tab waits for the lease to lapse or be given up, or
// takes it when the player chooses; the tab it was taken from finds out at its next store
// (wl.storeOwned is then looked up in the lease, so even a tab the browser kept asleep
// stores nothing once another holds the game) and stores nothing more.
var WL_LEASE_KEY = 'wordloop-tab';  // outside the game's own 'wordloop.' keys
var WL_LEASE_MS = 4000;
var WL_RENEW_MS = 1000;

wl.leaseTab = function (hold, lost) {
    var me = Date.now().toString(36) + '-' + Math.random().toString(36).slice(2);
    var owner = false;
    var gone = false;
    function read() {
        try {
            var lease = JSON.parse(wl.storage.getItem(WL_LEASE_KEY));
            return lease && typeof lease.id === 'string' && typeof lease.until === 'number'
                ? lease
                : null;
        } catch (e) {
            return null;
        }
    }
    function heldElsewhere() {
        var lease = read();
        return lease !== null && lease.id !== me && lease.until >= Date.now();
    }
    function write() {
        try {
            wl.storage.setItem(WL_LEASE_KEY, JSON.stringify({id: me, until: Date.now() + WL_LEASE_MS}));
        } catch (e) {
            // A full quota: nothing can be stored anyway, so nothing can be set back either.
        }
    }
    function lose() {
        if (!gone) {
            gone = true;
            owner = false;
            lost();
        }
    }
    function renew() {
        if (owner && !gone) {
            if (heldElsewhere()) {
                lose();
            } else {
                write();
            }
        }
        return owner && !gone;
    }
    function own() {
        if (owner || gone) {
            return;
        }
        owner = true;
        write();
        setInterval(renew, WL_RENEW_MS);
        hold();
    }
    // Looked up before every store: the renewals of a tab in the background may be far apart.
    Object.defineProperty(wl, 'storeOwned', {
        get: function () {
            if (owner && !gone && heldElsewhere()) {
                lose();
            }
            return !gone;
        },
        configurable: true,
    });
    window.addEventListener('pagehide', function () {
        var lease = read();
        if (owner && !gone && lease && lease.id === me) {
            try {
                wl.storage.removeItem(WL_LEASE_KEY);
            } catch (e) {
                // the lease lapses by itself
            }
        }
    });
    window.addEventListener('pageshow', function (event) {
        if (event.persisted) {
            renew();  // back from the browser's page cache: the lease was given up on leaving
        }
    });
    // Another tab's lease changed: taken from this one, or given up by the one this waits for.
    var waiting = null;
    window.addEventListener('storage', function (event) {
        if (event.key !== WL_LEASE_KEY && event.key !== null) {
            return;
        }
        if (owner) {
            renew();
        } else if (waiting !== null && !heldElsewhere()) {
            clearInterval(waiting);
            own();
        }
    });
    if (!heldElsewhere()) {
        own();
        return;
    }
    waiting = setInterval(function () {
        if (!heldElsewhere()) {
            clearInterval(waiting);
            own();
        }
    }, WL_RENEW_MS / 4);
    wl.showOtherTab(function () {
        clearInterval(waiting);
        own();
    });
};

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
    var hasLocks = navigator.locks && typeof navigator.locks.request === 'function';
    if (!hasLocks && !wl.storage) {
        return;  // neither locks nor storage: nothing to share between tabs, one is assumed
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
        if (hasLocks) {
            wl.storeOwned = false;  // another tab took the game over (the lease says so itself)
        }
        // A resting game would not show why it stores nothing more until the next input.
        if (wl.running) {
            Module._wl_wake();
        }
    }
    if (!hasLocks) {
        wl.leaseTab(hold, lost);
        return;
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
