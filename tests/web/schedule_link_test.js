'use strict';
// The schedule's link (web/schedule_link.js), in node without a browser,
// run as the page runs it: every text comes back as it was, whatever it
// holds; a link is compact in any script; a link cut short, changed or over
// the limits opens nothing and says why; the first links, unpacked, still
// open; and any fragment at all reads as texts.
// Usage: node schedule_link_test.js SCHEDULE_LINK_JS
const assert = require('node:assert/strict');
const fs = require('node:fs');
const vm = require('node:vm');
const zlib = require('node:zlib');
const { test } = require('node:test');

const context = vm.createContext({ btoa, atob, TextEncoder, TextDecoder, ReadableStream, CompressionStream,
    DecompressionStream });
vm.runInContext(fs.readFileSync(process.argv[2], 'utf8'), context);
const { ScheduleLink, ScheduleFromLink, LinkText, kScheduleLinkPrefix, kLinkPacked, kMaxLinkLength, kMaxLinkRows,
    kMaxLinkText } = vm.runInContext(`({ ScheduleLink, ScheduleFromLink, LinkText, kScheduleLinkPrefix, kLinkPacked,
    kMaxLinkLength, kMaxLinkRows, kMaxLinkText })`, context);
const kEntryCount = 12;
const kSettingCount = 2;
const Read = async (fragment, maxLength = Infinity) =>
    JSON.parse(JSON.stringify(await ScheduleFromLink(fragment, kSettingCount, kEntryCount, maxLength)));
const Row = cells => Array.from({ length: kEntryCount }, (_, i) => cells[i] ?? '');
// A link of the first form, its text as it is; and one packed here, by
// node's own zlib, of any text at all.
const Plain = text => kScheduleLinkPrefix + text;
const Packed = text => kScheduleLinkPrefix + kLinkPacked + zlib.deflateSync(Buffer.from(text, 'utf8')).toString('base64url');

test('texts of every kind come back as they were, in a packed link and in one of the first form', async () => {
    const texts = ['', 'A1', '*', '**', '??>', '\u00ff\u00fe', '圆形', '1,5', '1.5e-3', '-5', '_', '~', '(', ')', '()', '(5ZyG)', '%41', '%', ' a b ',
        '\t', '\r\n', '\0', '😀', '\ud800', 'a_b~c(d)e', '<img src=x onerror=alert(1)>', '=HYPERLINK("x")', '#', '&=?', '!', '!eJw'];
    const rows = texts.map((t, i) => Row([t, texts[(i + 1) % texts.length], '', t]));
    const settings = ['3', '(10)'];
    const fragment = await ScheduleLink(settings, rows);
    assert.match(fragment, /^#schedule=![A-Za-z0-9_-]*$/);  // nothing a browser or a mail program escapes
    // A lone surrogate is no UTF-8: it comes back as U+FFFD, as a browser's encoder gives it.
    const expected = rows.map(r => r.map(t => t.replace(/[\ud800-\udfff]/g, c => (/\ud83d/.test(c) ? c : '\ufffd'))
        .replace(/\ud83d\ufffd/g, '😀')));
    assert.deepEqual(await Read(fragment), { settings, rows: expected });
    const plain = Plain(LinkText(settings, rows));
    assert.match(plain, /^#schedule=[A-Za-z0-9._~()*-]*$/);
    assert.deepEqual(await Read(plain), { settings, rows: expected });
});

// A supply tree of `n` segments as a drawing numbers it, each joining one
// before it: mixed shapes, 60 % of sizes given, the rest chosen by a
// velocity; `Id` names the segment of each index.
function Tree(n, Id, note) {
    let seed = 7;
    const Next = () => (seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648;
    const Pick = list => list[Math.floor(Next() * list.length)];
    return Array.from({ length: n }, (_, i) => {
        const joins = i ? Id(Math.floor(Next() * i)) : '';
        const round = Next() < 0.5, given = Next() < 0.6;
        return Row([Id(i), joins, round ? '圆形' : '矩形', round && given ? Pick(['200', '250', '320', '400', '500', '630']) : '',
            !round && given ? Pick(['250', '320', '400', '500', '630']) : '', !round && given ? Pick(['160', '200', '250', '320']) : '',
            String(Math.round(200 + Next() * 9800)), (1 + Next() * 30).toFixed(1), Next() < 0.5 ? (Next() * 2).toFixed(2) : '',
            given ? '' : '8', '', note(i)]);
    });
}

test('a hundred rows stay under 4,000 characters with Latin ids and with Chinese ones', async () => {
    for (const [what, rows] of [
        ['Latin ids', Tree(100, i => (i % 10 ? `B${i}` : `干${i / 10 + 1}`), i => (i % 7 ? '' : '送风支管'))],
        ['Chinese ids', Tree(100, i => `送风${i + 1}`, () => '支管')],
    ]) {
        const fragment = await ScheduleLink(['', '10'], rows);
        console.log(`a link of 100 rows, ${what}: ${fragment.length} characters (first form: ${Plain(LinkText(['', '10'], rows)).length})`);
        assert.ok(fragment.length < 4000, `${what}: ${fragment.length} characters`);
        assert.deepEqual(await Read(fragment), { settings: ['', '10'], rows }, what);
    }
});

test('a packed link cut short anywhere, or changed, opens nothing and says it is incomplete', async () => {
    const fragment = await ScheduleLink(['', '10'], Tree(20, i => `送风${i + 1}`, () => '支管'));
    const start = kScheduleLinkPrefix.length + kLinkPacked.length;
    for (let length = start; length < fragment.length; ++length)
        assert.deepEqual(await Read(fragment.slice(0, length)), { refused: 'incomplete' }, `cut at ${length}`);
    for (let at = start; at < fragment.length - 2; at += 7) {
        const changed = fragment.slice(0, at) + (fragment[at] === 'A' ? 'B' : 'A') + fragment.slice(at + 1);
        assert.deepEqual(await Read(changed), { refused: 'incomplete' }, `changed at ${at}`);
    }
    for (const fragment of [`${kScheduleLinkPrefix}!`, `${kScheduleLinkPrefix}!eJ*w`, `${kScheduleLinkPrefix}!(5ZyG)`])
        assert.deepEqual(await Read(fragment), { refused: 'incomplete' }, fragment);
});

test('a link over the limits is refused, not cut: too long, too many rows, unpacking to too much', async () => {
    const rows = n => '~A'.repeat(n);
    assert.equal((await Read(Plain(rows(kMaxLinkRows)))).rows.length, kMaxLinkRows);
    assert.equal((await Read(Packed(rows(kMaxLinkRows)))).rows.length, kMaxLinkRows);
    for (const [what, fragment] of [
        ['a row over, packed', Packed(rows(kMaxLinkRows + 1))],
        ['a row over, first form', Plain(rows(kMaxLinkRows + 1))],
        ['200,000 rows in 400 KB', Plain(rows(200000))],
        ['over the longest address', Plain('~' + 'x'.repeat(kMaxLinkLength))],
        ['unpacking beyond the longest text', Packed('x'.repeat(kMaxLinkText + 1))],
    ])
        assert.deepEqual(await Read(fragment), { refused: 'too-large' }, what);
    // What opening refuses, the copy does not make.
    assert.equal(await ScheduleLink(['', ''], Array.from({ length: kMaxLinkRows + 1 }, () => Row(['A']))), null);
    assert.equal(await ScheduleLink(['x'.repeat(kMaxLinkText + 1), ''], []), null);
});

test('any fragment reads as texts: a broken escape stands for itself, extra cells are dropped, no link is null', async () => {
    for (const [text, rows] of [
        ['~a(b', [Row(['a(b'])]],
        ['~(!!!)', [Row(['(!!!)'])]],
        ['~(5ZyG', [Row(['(5ZyG'])]],
        ['~(_w)', [Row(['(', 'w)'])]],         // no base64url: '(' itself, then a cell break
        ['~(wyg)', [Row(['(wyg)'])]],          // base64url, but of no UTF-8
        ['~(5ZyG5)', [Row(['(5ZyG5)'])]],      // not the one way to write it
        ['~<b>x</b>', [Row(['<b>x</b>'])]],
        ['~' + 'x_'.repeat(20), [Row(Array(12).fill('x'))]],
        ['', []],
        ['~', [Row([])]],
        ['~*_a~*_*~(Kg)', [Row(['', 'a']), Row(['', 'a']), Row(['*'])]],  // the cell above; '*' itself escaped
        ['~风_\u00ff\ufffd', [Row(['风', '\u00ff\ufffd'])]],  // what no writer wrote, as typed
    ]) {
        assert.deepEqual((await Read(Plain(text))).rows, rows, text);
        assert.deepEqual((await Read(Packed(text))).rows, rows, `packed ${text}`);
    }
    assert.equal(await ScheduleFromLink('#Edit_InG=5000', kSettingCount, kEntryCount, Infinity), null);
    assert.equal(await ScheduleFromLink('#schedule', kSettingCount, kEntryCount, Infinity), null);
});

test('a cell longer than an input holds is cut as typing it gives, a character never cut in two', async () => {
    const maxLength = 5;
    const fragment = await ScheduleLink(['风'.repeat(8), '12345'], [Row(['abcd😀x', '风'.repeat(6), 'abc']), Row(['abcd😀x', '风'.repeat(6)])]);
    assert.deepEqual(await Read(fragment, maxLength), {
        settings: ['风'.repeat(5), '12345'],
        rows: [Row(['abcd', '风'.repeat(5), 'abc']), Row(['abcd', '风'.repeat(5)])],  // '*' is the cell above, cut
    });
});
