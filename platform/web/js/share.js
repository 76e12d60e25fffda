// Sharing a result: the system share sheet where the browser has one, else the clipboard. Both
// may refuse (the player closes the sheet, the page lacks permission); that is only logged.

wl.shareLog = [];  // what each share did, for tests: 'share', 'clipboard' or 'none'

wl.share = function (text) {
    var done = function (how) {
        wl.shareLog.push(how);
    };
    var refused = function (how) {
        return function (e) {
            console.log('Wordloop: ' + how + ' refused: ' + e);
        };
    };
    if (navigator.share) {
        done('share');
        navigator.share({text: text}).catch(refused('share'));
    } else if (navigator.clipboard && navigator.clipboard.writeText) {
        done('clipboard');
        navigator.clipboard.writeText(text).catch(refused('clipboard'));
    } else {
        done('none');
    }
};

// The date set on the page's address (?today=YYYY-MM-DD), checked by the game; '' when none.
wl.todayParameter = function () {
    try {
        return new URLSearchParams(window.location.search).get('today') || '';
    } catch (e) {
        return '';
    }
};

// A question for the game's tools (see wordloop_web_main.cpp): the answer as text.
window.wordloop.ask = function (question) {
    question = String(question);
    var len = lengthBytesUTF8(question) + 1;
    var stack = stackSave();
    var ptr = stackAlloc(len);
    stringToUTF8(question, ptr, len);
    var answer = UTF8ToString(Module._wl_ask(ptr));
    stackRestore(stack);
    return answer;
};
