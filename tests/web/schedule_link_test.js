'use strict';
// The schedule's link (web/schedule_link.js), in node without a browser,
// run as the page runs it: every text comes back as it was, whatever it
// holds; a link is compact; and any fragment at all reads as texts.
// Usage: node schedule_link_test.js SCHEDULE_LINK_JS
const assert = require('node:assert/strict');
const fs = require('node:fs');
const vm = require('node:vm');
const { test } = require('node:test');

const context = vm.createContext({ btoa, atob, TextEncoder, TextDecoder });
vm.runInContext(fs.readFileSync(process.argv[2], 'utf8'), context);
const { ScheduleLink, ScheduleFromLink, kScheduleLinkPrefix } =
    vm.runInContext('({ ScheduleLink, ScheduleFromLink, kScheduleLinkPrefix })', context);
const kEntryCount = 12;
const kSettingCount = 2;
const Read = (fragment, maxLength = Infinity) =>
    JSON.parse(JSON.stringify(ScheduleFromLink(fragment, kSettingCount, kEntryCount, maxLength)));
const Row = cells => Array.from({ length: kEntryCount }, (_, i) => cells[i] ?? '');

test('texts of every kind come back as they were', () => {
    const texts = ['', 'A1', '*', '**', '??>', '\u00ff\u00fe', '圆形', '1,5', '1.5e-3', '-5', '_', '~', '(', ')', '()', '(5ZyG)', '%41', '%', ' a b ',
        '\t', '\r\n', '\0', '😀', '\ud800', 'a_b~c(d)e', '<img src=x onerror=alert(1)>', '=HYPERLINK("x")', '#', '&=?'];
    const rows = texts.map((t, i) => Row([t, texts[(i + 1) % texts.length], '', t]));
    const settings = ['3', '(10)'];
    const fragment = ScheduleLink(settings, rows);
    assert.match(fragment, /^#schedule=[A-Za-z0-9._~()-]*$/);  // nothing a browser or a mail program escapes
    // A lone surrogate is no UTF-8: it comes back as U+FFFD, as a browser's encoder gives it.
    const expected = rows.map(r => r.map(t => t.replace(/[\ud800-\udfff]/g, c => (/\ud83d/.test(c) ? c : '\ufffd'))
        .replace(/\ud83d\ufffd/g, '😀')));
    assert.deepEqual(Read(fragment), { settings, rows: expected });
});

test('a hundred rows of a usual schedule stay under 4,000 characters', () => {
    const rows = Array.from({ length: 100 }, (_, i) =>
        Row([`A${i + 1}`, i ? `A${Math.floor((i - 1) / 2) + 1}` : '', i % 3 ? '圆形' : '矩形', i % 3 ? '500' : '',
            i % 3 ? '' : '630', i % 3 ? '' : '400', String(20000 - i * 150), '12.5', '1.5', '', '', i % 10 ? '' : '支管']));
    const fragment = ScheduleLink(['', ''], rows);
    console.log(`a link of 100 rows: ${fragment.length} characters`);
    assert.ok(fragment.length < 4000, `${fragment.length} characters`);
    assert.deepEqual(Read(fragment).rows, rows);
});

test('any fragment reads as texts: a broken escape stands for itself, extra cells are dropped, no link is null', () => {
    for (const [fragment, rows] of [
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
    ])
        assert.deepEqual(Read(kScheduleLinkPrefix + fragment).rows, rows, fragment);
    assert.equal(ScheduleFromLink('#Edit_InG=5000', kSettingCount, kEntryCount, Infinity), null);
    assert.equal(ScheduleFromLink('#schedule', kSettingCount, kEntryCount, Infinity), null);
});

test('a cell longer than an input holds is cut as typing it gives, a character never cut in two', () => {
    const maxLength = 5;
    const fragment = ScheduleLink(['风'.repeat(8), '12345'], [Row(['abcd😀x', '风'.repeat(6), 'abc']), Row(['abcd😀x', '风'.repeat(6)])]);
    assert.deepEqual(Read(fragment, maxLength), {
        settings: ['风'.repeat(5), '12345'],
        rows: [Row(['abcd', '风'.repeat(5), 'abc']), Row(['abcd', '风'.repeat(5)])],  // '*' is the cell above, cut
    });
});
