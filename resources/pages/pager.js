// Window of loaded items for the paged book view. The program calls
// Vesk.run(token, fn) through the engine; calls run one after another and
// their results go back through the "pager" channel object, which also
// supplies the item HTML. Item n is the element with id "para" + n inside
// "mainElement"; the placeholders stand in for the items around the window.
'use strict';
window.Vesk = (function () {
    var pager = null;
    var channelReady = null;
    var ready = new Promise(function (resolve) { channelReady = resolve; });
    var queue = Promise.resolve();
    var lastTop = 0;
    var count = 0;
    var before = null, main = null, after = null, sheet = null;
    var sc = null;
    var hadSelection = false;

    new QWebChannel(qt.webChannelTransport, function (channel) {
        pager = channel.objects.pager;
        var host = channel.objects.external;
        // Scripts see only the footnote call-back of the host object.
        window.external = Object.freeze({
            OnFootnote: function (kind, id, x, y) { host.OnFootnote(kind | 0, id | 0, x | 0, y | 0); }
        });
        channelReady();
    });

    function run(token, fn) {
        var result = queue.then(function () { return ready; }).then(fn);
        queue = result.catch(function () {});
        result.then(function (value) {
            pager.Reply(token, JSON.stringify({ v: value === undefined ? null : value }));
        }, function (error) {
            console.error('Vesk: ' + (error && error.stack ? error.stack : error));
            pager.Reply(token, JSON.stringify({ error: String(error) }));
        });
    }

    // The HTML of items first .. first + k - 1, in one call to the program.
    function fetchItems(first, k) {
        return new Promise(function (resolve) { pager.GetItems(first, k, resolve); });
    }

    // Items loaded in one step while filling the screen: as many as the gap
    // is estimated to hold, at most MAX_STEP, so that a scroll by a line
    // costs one item and a whole screen one call.
    var MAX_STEP = 16;

    function clientHeight() { return sc.clientHeight; }
    function docTop(el) { return el.getBoundingClientRect().top + sc.scrollTop; }
    function docBottom(el) { return el.getBoundingClientRect().bottom + sc.scrollTop; }
    function setHeight(el, px) { el.style.height = Math.max(0, px) + 'px'; }

    function para(el) {
        var value = el.getAttribute('para');
        return value === null ? NaN : parseInt(value, 10);
    }

    function clampItem(n) {
        if (isNaN(n))
            return -1;
        if (n > count - 1)
            n = count - 1;
        return n < 0 ? (count > 0 ? 0 : -1) : n;
    }

    function firstLoaded() { return clampItem(para(before) + 1); }
    function lastLoaded() { return clampItem(para(after) - 1); }

    // The item at the top of the window: a point inside a placeholder stands
    // for its nearest loaded item.
    function topItem() {
        if (before.getBoundingClientRect().bottom > 0)
            return firstLoaded();
        var items = main.children, lo = 0, hi = items.length;
        while (lo < hi) {
            var mid = (lo + hi) >> 1;
            if (items[mid].getBoundingClientRect().bottom > 0)
                hi = mid;
            else
                lo = mid + 1;
        }
        if (lo >= items.length)
            return lastLoaded();
        for (var el = items[lo]; el && el !== document.body; el = el.parentElement) {
            var id = String(el.id || '').trim().toLowerCase();
            if (id.indexOf('para') === 0) {
                var n = parseInt(id.substring(4), 10);
                if (!isNaN(n))
                    return n;
            }
        }
        return -1;
    }

    function report() {
        return { lastScrollTop: lastTop, scrollTop: sc.scrollTop, first: firstLoaded(),
                 last: lastLoaded(), top: topItem() };
    }

    // Loads up to k items next to the window on one side; false when there
    // is none.
    async function loadAdjacent(up, H, k) {
        var holder = up ? before : after;
        var p = para(holder);
        if (isNaN(p) || p < 0 || p >= count)
            return false;
        k = Math.max(1, Math.min(k, up ? p + 1 : count - p));
        var html = await fetchItems(up ? p - k + 1 : p, k);
        shown = twoFrames();
        var anchor = main.firstElementChild || after;
        var anchorTop = anchor.getBoundingClientRect().top;
        holder.setAttribute('para', up ? p - k : p + k);
        main.insertAdjacentHTML(up ? 'afterbegin' : 'beforeend', html);
        setHeight(holder, H * (up ? p - k + 1 : count - p - k));
        if (up) {
            // The content above the viewport grew: keep the visible text in place.
            var growth = anchor.getBoundingClientRect().top - anchorTop;
            sc.scrollTop += growth;
            lastTop += growth;
        }
        return true;
    }

    // Rebuilds the window with item n at the top. A rebuild for a scroll
    // position `seenTop` is dropped when the reader has scrolled on while the
    // item was fetched (a scroll bar drag goes on meanwhile): placing the
    // stale item would pull the thumb back from where the reader let go.
    // The items the screen is estimated to hold come in one call, so that a
    // book opens with one fetch rather than a growing run of them.
    async function goTo(n, H, seenTop) {
        if (n >= count) n = count - 1;
        if (n < 0) n = 0;
        var k = n < count ? Math.min(count - n, stepFor(MAX_STEP, clientHeight(), H)) : 0;
        var html = k > 0 ? await fetchItems(n, k) : '';
        if (seenTop !== undefined && sc.scrollTop !== seenTop)
            return;
        place(n, k, html, H);
    }

    // Resolves to true once the second animation frame after the window last
    // changed has started: its items have then been painted.
    var shown = Promise.resolve(false);

    function twoFrames() {
        return new Promise(function (done) {
            requestAnimationFrame(function () { requestAnimationFrame(function () { done(true); }); });
        });
    }

    // Makes items n .. n + k - 1 (their HTML) the window, item n at the top.
    function place(n, k, html, H) {
        shown = twoFrames();
        main.textContent = '';
        before.setAttribute('para', n - 1);
        setHeight(before, n * H);
        main.insertAdjacentHTML('beforeend', html);
        var next = n + Math.max(k, 1);
        after.setAttribute('para', next);
        setHeight(after, (count - next) * H);
        var top = n * H + (n >= 1 ? before.offsetTop : 0);
        sc.scrollTop = top;
        lastTop = top;
    }

    // No more items in a step than the estimated height of `gap` pixels holds.
    function stepFor(k, gap, H) { return Math.max(1, Math.min(k, Math.ceil(gap / H))); }

    // The height of an item as the loaded ones measure, else the estimate H.
    function itemHeight(H) {
        var n = main.children.length;
        var measured = n > 0 ? (docTop(after) - docBottom(before)) / n : 0;
        return measured > 0 ? measured : H;
    }

    async function fillUp(H) {
        for (;;) {
            var top = sc.scrollTop, bottom = docBottom(before);
            if (top >= bottom)
                return;
            if (top !== lastTop && top + 4 * clientHeight() < bottom)
                return;
            if (!await loadAdjacent(true, H, stepFor(MAX_STEP, bottom - top, itemHeight(H))))
                return;
        }
    }

    async function fillDown(H) {
        for (;;) {
            var gap = sc.scrollTop + clientHeight() - docTop(after);
            if (gap <= 0)
                return;
            if (!await loadAdjacent(false, H, stepFor(MAX_STEP, gap, itemHeight(H))))
                return;
        }
    }

    // The item a scroll position inside a placeholder stands for, by the
    // placeholders' estimated heights; the bottom of the document is the
    // last item. -1 inside the loaded window.
    function jumpTarget(top, h, H) {
        if (top < docBottom(before))
            return Math.floor(top / H);
        var afterTop = docTop(after);
        if (top <= afterTop)
            return -1;
        if (top >= sc.scrollHeight - h)
            return count - 1;
        return para(after) + Math.floor((top - afterTop) / H);
    }

    // Follows the scroll position: a jump of more than one screen into a
    // placeholder rebuilds the window around the estimated item; otherwise
    // items are loaded next to the window until the screen is covered.
    // With `hold` (a mouse button is down, as on a dragged thumb) a jump is
    // left for the update after the button is let go.
    async function update(H, hold) {
        if (!(H > 0))
            return;
        for (var round = 0; round < 1000; ++round) {
            var top = sc.scrollTop, h = clientHeight();
            if (Math.abs(lastTop - top) > h) {
                var target = jumpTarget(top, h, H);
                if (target >= 0) {
                    if (hold)
                        return;
                    await goTo(target, H, top);
                    continue;
                }
            }
            lastTop = top;
            await fillUp(H);
            if (sc.scrollTop !== lastTop)
                continue;
            await fillDown(H);
            if (sc.scrollTop === lastTop)
                return;
        }
    }

    function requestUpdate() {
        if (pager)
            pager.RequestUpdate();
    }

    function init() {
        return new Promise(function (resolve) {
            var started = Date.now();
            (function poll() {
                if (document.body)
                    return resolve(attach());
                if (Date.now() - started > 500)
                    return resolve('nobody');
                window.setTimeout(poll, 10);
            })();
        });
    }

    function attach() {
        if (sheet)
            return 'ok';
        before = document.getElementById('beforeElement');
        main = document.getElementById('mainElement');
        after = document.getElementById('afterElement');
        sc = document.scrollingElement;
        if (!before || !main || !after || !sc)
            return 'noelements';
        sheet = document.createElement('style');
        document.head.appendChild(sheet);
        window.addEventListener('scroll', requestUpdate, { passive: true });
        window.addEventListener('resize', requestUpdate);
        document.addEventListener('selectionchange', function () {
            var now = hasSelection();
            if (now !== hadSelection && pager) {
                hadSelection = now;
                pager.SelectionChanged(now);
            }
        });
        return 'ok';
    }

    // The first screen the shell page was served with goes in before the
    // first frame, and the view starts from it without fetching it.
    var primed = false;
    document.addEventListener('DOMContentLoaded', function () {
        var block = document.getElementById('firstScreen');
        if (!block || attach() !== 'ok')
            return;
        var screen = JSON.parse(block.textContent);
        count = screen.count;
        sheet.textContent = screen.style;
        if (screen.background)
            document.body.style.backgroundColor = screen.background;
        if (screen.rtl)
            main.dir = 'rtl';
        if (screen.zoom !== 1)
            setZoom(screen.zoom);
        place(screen.first, screen.k, screen.items, screen.height);
        primed = true;
    });

    function hasSelection() {
        var selection = document.getSelection();
        return !!selection && selection.type === 'Range';
    }

    // The item holding a node of the selection; -1 outside the items.
    function itemOf(node) {
        for (var el = node; el && el !== document.body; el = el.parentNode) {
            if (el.nodeType === Node.ELEMENT_NODE && /^para\d+$/.test(el.id || ''))
                return parseInt(el.id.substring(4), 10);
        }
        return -1;
    }

    // The item a selection range ends in: a range that ends before any text
    // of an item (a triple click ends at the start of the next one) ends in
    // the item before.
    function lastItemOf(range) {
        var n = itemOf(range.endContainer);
        var el = n > 0 ? document.getElementById('para' + n) : null;
        if (!el)
            return n;
        var before = document.createRange();
        before.setStart(el, 0);
        before.setEnd(range.endContainer, range.endOffset);
        return before.toString().trim() === '' ? Math.max(n - 1, itemOf(range.startContainer)) : n;
    }

    // The selection as it leaves the program: its markup, its text as shown,
    // whether it reads right to left and its first and last item; null
    // without a selection.
    function selectionContent() {
        var selection = document.getSelection();
        if (!hasSelection() || selection.rangeCount === 0)
            return null;
        var holder = document.createElement('div');
        for (var i = 0; i < selection.rangeCount; ++i)
            holder.appendChild(selection.getRangeAt(i).cloneContents());
        // The blocks that only hold an item, or a section without a style of
        // its own, would become sections of a word processor's document.
        holder.querySelectorAll('div').forEach(function (div) {
            var bare = !div.className && !div.getAttribute('style');
            if (bare && (!div.id || /^para\d+$/.test(div.id)))
                div.replaceWith.apply(div, Array.prototype.slice.call(div.childNodes));
        });
        var node = selection.getRangeAt(0).commonAncestorContainer;
        var element = node.nodeType === Node.ELEMENT_NODE ? node : node.parentElement;
        var direction = window.getComputedStyle(element || main).direction;
        var first = selection.getRangeAt(0), last = selection.getRangeAt(selection.rangeCount - 1);
        return { html: holder.innerHTML, text: selection.toString(), rtl: direction === 'rtl',
                 first: itemOf(first.startContainer), last: lastItemOf(last) };
    }

    // The text of an item as find sees it: its text nodes in order, with a
    // line break between blocks. Page markers, headings and footnote blocks
    // separate words like blocks; the label of a footnote or endnote
    // reference and a page bar's running head are no text of the item.
    // `nodes` maps text offsets back to the DOM.
    var BLOCKS = /^(P|DIV|BR|TD|TH|TR|LI|TABLE|H[1-9]|BLOCKQUOTE|PRE|HR)$/;
    var BLOCK_CLASSES = /(^|\s)vesk-(page|h\d+|footnote|mnote)(\s|$)/;
    var REFERENCE_CLASSES = /(^|\s)vesk-(lfootnote|lendnote|pagebar)(\s|$)/;
    function textMap(root) {
        var text = '', nodes = [];
        function separate() {
            if (text.length > 0 && text[text.length - 1] !== '\n')
                text += '\n';
        }
        (function walk(node) {
            for (var child = node.firstChild; child; child = child.nextSibling) {
                if (child.nodeType === Node.TEXT_NODE) {
                    nodes.push({ node: child, start: text.length });
                    text += child.data;
                } else if (child.nodeType === Node.ELEMENT_NODE) {
                    if (child.tagName === 'SCRIPT' || child.tagName === 'STYLE')
                        continue;
                    var className = child.getAttribute('class') || '';
                    if (REFERENCE_CLASSES.test(className)) {
                        separate();
                        continue;
                    }
                    var block = BLOCKS.test(child.tagName) || BLOCK_CLASSES.test(className);
                    if (block)
                        separate();
                    walk(child);
                    if (block)
                        separate();
                }
            }
        })(root);
        return { text: text, nodes: nodes };
    }

    function locate(map, pos, isEnd) {
        var nodes = map.nodes;
        for (var i = 0; i < nodes.length; ++i) {
            var seg = nodes[i], len = seg.node.data.length;
            if (pos < seg.start)
                return { node: seg.node, offset: 0 };
            if (pos < seg.start + len || (isEnd && pos === seg.start + len))
                return { node: seg.node, offset: pos - seg.start };
        }
        var last = nodes[nodes.length - 1];
        return last ? { node: last.node, offset: last.node.data.length } : null;
    }

    function itemElement(n) { return document.getElementById('para' + n); }

    function itemText(n) {
        var el = itemElement(n);
        return el ? textMap(el).text : null;
    }

    function select(n, start, length) {
        var el = itemElement(n);
        if (!el)
            return false;
        var map = textMap(el);
        var a = locate(map, start, false), b = locate(map, start + length, true);
        if (!a || !b)
            return false;
        var range = document.createRange();
        range.setStart(a.node, a.offset);
        range.setEnd(b.node, b.offset);
        var selection = document.getSelection();
        selection.removeAllRanges();
        selection.addRange(range);
        // The match is shown with lines of context above it: one at the top
        // edge or outside the window moves to a third of its height.
        var rect = range.getBoundingClientRect();
        if (rect.top < 2 * rect.height || rect.bottom > clientHeight())
            sc.scrollTop += rect.top - Math.floor(clientHeight() / 3);
        return true;
    }

    function withCount(n, fn) {
        return async function () {
            count = Math.max(0, n | 0);
            await fn();
            return report();
        };
    }

    return {
        run: run,
        init: init,
        report: report,
        goTo: function (n, H, itemCount) {
            return withCount(itemCount, async function () { await goTo(n, H); await update(H); })();
        },
        // Opens at item n: the first screen served with the page is already
        // there; without one, as goTo.
        start: function (n, H, itemCount) {
            return withCount(itemCount, async function () {
                if (!primed)
                    await goTo(n, H);
                primed = false;
                await update(H);
            })();
        },
        update: function (H, itemCount, hold) {
            return withCount(itemCount, function () { return update(H, hold); })();
        },
        zoom: function (factor, H, itemCount) {
            return withCount(itemCount, async function () {
                setZoom(factor);
                if (H > 0) {
                    await fillUp(H);
                    await fillDown(H);
                }
            })();
        },
        whenShown: function () { return shown; },
        setStyle: function (css) { sheet.textContent = css; return true; },
        setBackground: function (color) { document.body.style.backgroundColor = color; return true; },
        setDirection: function (rightToLeft) { main.dir = rightToLeft ? 'rtl' : 'ltr'; return true; },
        itemText: itemText,
        select: select,
        hasSelection: hasSelection,
        selection: selectionContent
    };
})();
