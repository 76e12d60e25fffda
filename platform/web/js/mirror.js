// The screen-reader mirror: the game in the page's accessibility tree. The compiled code hands
// over a description of the screen whenever it changes (ScreenDescription, as JSON); this keeps
// invisible elements laid over the canvas in step with it: the board as a grid of cells, the
// target words as a list, the controls as real buttons and sliders that press the game's own
// (the presses a finger would make), other text as paragraphs, and a polite live region for
// what just happened. Focus follows the keyboard's cursor over the board.

wl.mirror = (function () {
    var root = document.createElement('main');
    root.id = 'mirror';
    root.innerHTML =
        '<h1 class="mirror-hidden">Wordloop</h1>' +
        '<div class="mirror-hidden" id="mirror-texts"></div>' +
        '<div role="grid" id="mirror-board" aria-label="Board" hidden></div>' +
        '<ul class="mirror-hidden" id="mirror-words" aria-label="Words" hidden></ul>' +
        '<div id="mirror-controls"></div>' +
        '<div class="mirror-hidden" id="mirror-news" role="log" aria-live="polite" aria-label="What happened"></div>';
    document.body.appendChild(root);
    var texts = root.querySelector('#mirror-texts');
    var board = root.querySelector('#mirror-board');
    var words = root.querySelector('#mirror-words');
    var controls = root.querySelector('#mirror-controls');
    var news = root.querySelector('#mirror-news');
    var cells = [];  // row by row, as described
    var size = {columns: 0, rows: 0};
    var controlOf = new Map();  // object name -> element
    var last = null;
    var kNewsKept = 4;  // announcements kept in the region; older ones go

    // Canvas units (1080 x 1920, y down) to CSS pixels of the page, through the letterbox.
    function place(element, rect) {
        var box = wl.canvas.getBoundingClientRect();
        var scale = Math.min(box.width / 1080, box.height / 1920);
        var left = box.left + (box.width - 1080 * scale) / 2;
        var top = box.top + (box.height - 1920 * scale) / 2;
        element.style.left = left + rect[0] * scale + 'px';
        element.style.top = top + rect[1] * scale + 'px';
        element.style.width = rect[2] * scale + 'px';
        element.style.height = rect[3] * scale + 'px';
    }

    function setText(element, text) {
        if (element.textContent !== text) {
            element.textContent = text;
        }
    }

    function setAttr(element, name, value) {
        if (value === null) {
            element.removeAttribute(name);
        } else if (element.getAttribute(name) !== String(value)) {
            element.setAttribute(name, value);
        }
    }

    function mirrorHasFocus() {
        return root.contains(document.activeElement) && document.activeElement !== root;
    }

    function operate(name, value) {
        if (!wl.running) {
            return;
        }
        var len = lengthBytesUTF8(name) + 1;
        var stack = stackSave();
        var ptr = stackAlloc(len);
        stringToUTF8(name, ptr, len);
        Module._wl_operate(ptr, value);
        stackRestore(stack);
    }

    function buildBoard(columns, rows) {
        board.textContent = '';
        cells = [];
        size = {columns: columns, rows: rows};
        setAttr(board, 'aria-rowcount', rows);
        setAttr(board, 'aria-colcount', columns);
        for (var y = 0; y < rows; ++y) {
            var row = document.createElement('div');
            row.setAttribute('role', 'row');
            row.setAttribute('aria-rowindex', y + 1);
            for (var x = 0; x < columns; ++x) {
                var cell = document.createElement('div');
                cell.setAttribute('role', 'gridcell');
                cell.setAttribute('aria-colindex', x + 1);
                cell.className = 'mirror-cell';
                cell.tabIndex = -1;
                row.appendChild(cell);
                cells.push(cell);
            }
            board.appendChild(row);
        }
    }

    function updateBoard(d) {
        var shown = d.cells.length > 0 && d.cells.length === d.columns * d.rows;
        board.hidden = !shown;
        if (!shown) {
            return;
        }
        if (size.columns !== d.columns || size.rows !== d.rows) {
            buildBoard(d.columns, d.rows);
        }
        // Under an open panel the board cannot be worked: out of reach, as the panel's dim says.
        board.inert = d.panel !== '';
        // The cursor's cell is the board's one stop for Tab; before the cursor shows, the first.
        var cursor = d.cursor ? d.cursor.row * d.columns + d.cursor.column : 0;
        d.cells.forEach(function (c, i) {
            var cell = cells[i];
            setText(cell, c.letter);
            setAttr(
                cell,
                'aria-label',
                c.letter + ', row ' + (c.row + 1) + ', column ' + (c.column + 1) + (c.found ? ', found' : '')
            );
            setAttr(cell, 'aria-selected', d.cursor && i === cursor ? 'true' : 'false');
            cell.tabIndex = i === cursor ? 0 : -1;
            place(cell, c.rect);
        });
        var moved = d.cursor && (!last || !last.cursor || last.cursor.column !== d.cursor.column ||
                                 last.cursor.row !== d.cursor.row);
        if (moved) {
            cells[cursor].focus({preventScroll: true});
        }
    }

    function updateWords(d) {
        words.hidden = d.words.length === 0;
        var items = d.words.map(function (w) {
            return w.text + (w.found ? ', found' : ', not found');
        });
        var now = Array.prototype.map.call(words.children, function (li) {
            return li.textContent;
        });
        if (now.join('\n') !== items.join('\n')) {
            words.textContent = '';
            items.forEach(function (text) {
                var li = document.createElement('li');
                li.textContent = text;
                words.appendChild(li);
            });
        }
    }

    function updateTexts(d) {
        var now = Array.prototype.map.call(texts.children, function (p) {
            return p.textContent;
        });
        if (now.join('\n') !== d.texts.join('\n')) {
            texts.textContent = '';
            d.texts.forEach(function (text) {
                var p = document.createElement('p');
                p.textContent = text;
                texts.appendChild(p);
            });
        }
    }

    function makeControl(c) {
        var element;
        if (c.kind === 'slider') {
            element = document.createElement('input');
            element.type = 'range';
            element.min = '0';
            element.max = '100';
            element.step = '5';
            element.addEventListener('input', function () {
                operate(c.name, Number(element.value) / 100);
            });
        } else {
            element = document.createElement('button');
            element.type = 'button';
            element.addEventListener('click', function () {
                if (element.getAttribute('aria-disabled') !== 'true') {
                    operate(c.name, -1);
                }
            });
        }
        element.className = 'mirror-control';
        element.dataset.name = c.name;
        return element;
    }

    function updateControls(d) {
        var focusedName = mirrorHasFocus() ? document.activeElement.dataset.name : undefined;
        var seen = new Set();
        var order = [];
        d.controls.forEach(function (c) {
            if (seen.has(c.name)) {
                return;  // the topmost of a name is the one a press reaches
            }
            seen.add(c.name);
            var element = controlOf.get(c.name);
            if (!element || element.tagName !== (c.kind === 'slider' ? 'INPUT' : 'BUTTON')) {
                if (element) {
                    element.remove();
                }
                element = makeControl(c);
                controlOf.set(c.name, element);
            }
            if (c.kind === 'slider') {
                setAttr(element, 'aria-label', c.label);
                var percent = Math.round(c.value * 100);
                if (Number(element.value) !== percent && document.activeElement !== element) {
                    element.value = String(percent);
                }
                setAttr(element, 'aria-valuetext', percent + ' percent');
            } else {
                setText(element, c.label);
            }
            setAttr(element, 'aria-disabled', c.enabled ? null : 'true');
            place(element, c.rect);
            order.push(element);
        });
        controlOf.forEach(function (element, name) {
            if (!seen.has(name)) {
                element.remove();
                controlOf.delete(name);
            }
        });
        // Only when the order differs: moving a node takes its focus away.
        var same = order.length === controls.children.length &&
            order.every(function (element, i) {
                return controls.children[i] === element;
            });
        if (!same) {
            order.forEach(function (element) {
                controls.appendChild(element);
            });
        }
        return focusedName;
    }

    // A panel that opens takes the focus to its first control; one that closes gives it back to
    // the board (or the first control) when the focus was in the mirror and has gone.
    function moveFocus(d, focusedName) {
        var panelOpened = d.panel && (!last || last.panel !== d.panel);
        var lost = focusedName !== undefined && !mirrorHasFocus();
        if (!panelOpened && !lost) {
            return;
        }
        var first = controls.firstElementChild;
        if (panelOpened && first) {
            first.focus({preventScroll: true});
        } else if (!board.hidden) {
            var cell = board.querySelector('[tabindex="0"]');
            if (cell) {
                cell.focus({preventScroll: true});
            }
        } else if (first) {
            first.focus({preventScroll: true});
        }
    }

    function announce(lines) {
        lines.forEach(function (line) {
            var p = document.createElement('p');
            p.textContent = line;
            news.appendChild(p);
        });
        while (news.children.length > kNewsKept) {
            news.removeChild(news.firstElementChild);
        }
    }

    // A control's own keys stay with it: Enter and Space press a focused button, the arrows,
    // Home, End and the page keys move a focused slider. Everything else reaches the game.
    // While the game's own focus ring shows (Tab moves it, and the page's focus with it), the
    // keys are the game's: it presses and moves what its ring stands on.
    root.addEventListener('keydown', function (e) {
        var t = e.target;
        var own = t.tagName === 'BUTTON'
            ? e.key === 'Enter' || e.key === ' '
            : t.tagName === 'INPUT' && /^(Arrow|Home$|End$|Page)/.test(e.key);
        var ringShows = last !== null && Boolean(last.focus);
        if (own && !ringShows && !e.ctrlKey && !e.metaKey && !e.altKey) {
            e.stopPropagation();
        }
    });
    // A button's Space presses it when the key comes up: not while the game has the keys.
    root.addEventListener('keyup', function (e) {
        if (e.key === ' ' && last !== null && last.focus && e.target.tagName === 'BUTTON') {
            e.preventDefault();
        }
    });

    // The page's focus follows the game's ring, so a screen reader says what the ring is on.
    function followRing(d) {
        if (!d.focus || (last && last.focus === d.focus)) {
            return;
        }
        var element = controlOf.get(d.focus);
        if (element && document.activeElement !== element) {
            element.focus({preventScroll: true});
        }
    }

    function update(json) {
        var d = JSON.parse(json);
        updateTexts(d);
        updateBoard(d);
        updateWords(d);
        var focusedName = updateControls(d);
        moveFocus(d, focusedName);
        followRing(d);
        announce(d.announcements);
        last = d;
    }

    // The page's size or the safe area changed: the cells and controls move with the canvas.
    function replace() {
        if (last) {
            updateBoard(last);
            updateControls(last);
        }
    }
    window.addEventListener('resize', replace);

    function clear() {
        last = null;
        root.hidden = true;
    }

    return {update: update, clear: clear};
})();
