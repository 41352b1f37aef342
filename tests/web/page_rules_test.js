'use strict';
// The page's own rules (web/page_rules.js), in node without a browser: the
// script is run as the page runs it, in a context of its own; and the rules
// of the markup its build writes from the description (web/window_markup.js,
// DESIGN_JSON as web/page_design.cpp writes it).
// Usage: node page_rules_test.js PAGE_RULES_JS WINDOW_MARKUP_JS DESIGN_JSON
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const vm = require('node:vm');
const zlib = require('node:zlib');
const { test } = require('node:test');

const rules = vm.createContext({});
vm.runInContext(fs.readFileSync(process.argv[2], 'utf8'), rules);
const { PageFileName, DecimalSeparatorOf, InSeparatorForm } =
    vm.runInContext('({ PageFileName, DecimalSeparatorOf, InSeparatorForm })', rules);
const { PhoneCell, WindowMarkup } = require(path.resolve(process.argv[3]));
// The page's start script (run_after_paint.js, beside page_rules.js), run
// as at a first visit with no WebAssembly, for its inflater.
const start = vm.createContext({ document: { getElementById: () => ({ textContent: '' }) }, history: { state: null },
    location: { hash: '' }, performance: { getEntriesByType: () => [] }, addEventListener() {}, requestAnimationFrame() {},
    WebAssembly: undefined });
vm.runInContext(fs.readFileSync(path.join(path.dirname(process.argv[2]), 'run_after_paint.js'), 'utf8'), start);
const Inflate = vm.runInContext('Inflate', start);
const design = JSON.parse(fs.readFileSync(process.argv[4], 'utf8'));

test('the title\'s file name from the page\'s address: the last part, decoded', () => {
    for (const [path, name] of [
        ['/x/DuctCalc.html', 'DuctCalc.html'],
        ['/x/', 'DuctCalc.html'],                    // a folder: the page's own name
        ['/', 'DuctCalc.html'],
        ['/a/My%20Duct.Calc.html', 'My Duct.Calc.html'],
        ['/%E9%A3%8E%E7%AE%A1.html', '风管.html'],
        ['/a/.hidden', '.hidden'],
        ['/100%.html', '100%.html'],                 // no valid escaped text: as it stands
        ['/%ZZ.html', '%ZZ.html'],
        ['/a%20b%.html', 'a%20b%.html'],
    ])
        assert.equal(PageFileName(path, 'DuctCalc.html'), name, path);
});

test('the decimal separator: the language\'s where the number texts can use it, else a full stop', () => {
    const usable = code => code === 0x2c || code === 0x2e;  // as the core answers for ',' and '.'
    for (const [decimal, separator] of [[',', ','], ['.', '.'], ['\u066b', '.'], ['', '.'], [undefined, '.'],
        [',,', '.'], [';', '.']])
        assert.equal(DecimalSeparatorOf(decimal, usable), separator, JSON.stringify(decimal));
});

test('a phone cell: column 0 spans the row', () => {
    assert.deepEqual({ ...PhoneCell([1, 0]) }, { row: '1', column: '1 / -1' });
    assert.deepEqual({ ...PhoneCell([3, 2]) }, { row: '3', column: '2' });
});

// The element of that id in the markup, its start tag and what it holds up
// to the next element of an id (enough for a control's own markup).
function Markup(html, id) {
    const start = html.indexOf(` id="${id}"`);
    assert.ok(start >= 0, `no element ${id}`);
    const from = html.lastIndexOf('<', start);
    return html.slice(from, html.indexOf(' id="', start + 1));
}

test('any window of the description is built by the one rule: a third costs no markup code', () => {
    const [main, help] = design.windows;
    // A window the description does not have: a copy of the help window, its names its own.
    const Renamed = name => name && name.replace(/^(Form_help|memo|Button)1$/, '$13');
    const third = {...help, name: 'Form_help3', caption: '第三',
        controls: help.controls.map(c => ({...c, name: Renamed(c.name), parent: Renamed(c.parent)}))};
    const two = WindowMarkup(design);
    const three = WindowMarkup({...design, windows: [...design.windows, third]});
    // What the two windows make is unchanged, and the third follows it, as
    // the help window is made: a modal dialog named by its caption, its
    // controls, their places and its client's size.
    assert.ok(three.body.startsWith(two.body + '\n'));
    assert.ok(three.style.startsWith(two.style + '\n'));
    assert.equal(three.body.slice(two.body.length + 1),
        two.body.slice(two.body.indexOf('<dialog id="Form_help1"')).replace(/(Form_help|memo|Button)1(?!\d)/g, '$13')
            .replace('>帮助<', '>第三<'));
    assert.equal(three.style.slice(two.style.length + 1),
        two.style.split('\n').slice(-(help.controls.length + 1)).join('\n').replace(/(Form_help|memo|Button)1(?!\d)/g, '$13'));
    // Each window's controls are in it, each with its place.
    for (const window of [main, help])
        for (const c of window.controls) {
            assert.match(two.style, new RegExp(`^\\[data-place="${c.name}"\\] \\{ --x: ${c.place[0]}; --y: ${c.place[1]};`, 'm'), c.name);
            assert.match(Markup(two.body, c.name), c.kind === 'memo' ? /^<textarea/ : /./, c.name);
        }
    for (const window of [main, help])
        assert.match(two.style, new RegExp(`^\\[data-place="${window.name}"\\] \\{ --client-w: ${window.clientWidth}; --client-h: ${window.clientHeight}; \\}$`, 'm'));
});

test('a window\'s layout on a phone: cells where its controls have them, else one column; a row of buttons in even columns', () => {
    const [main, help] = design.windows;
    const body = WindowMarkup(design).body;
    assert.match(body, new RegExp(`<main id="${main.name}"[^]*?<div class="client phone-cells" data-place="${main.name}">`));
    assert.match(body, new RegExp(`<dialog id="${help.name}"[^]*?<div class="client phone-column" data-place="${help.name}">`));
    // Only the container of the three buttons stands its controls in more than a caption's and a field's columns.
    const containers = main.controls.filter(c => ['group', 'panel'].includes(c.kind));
    const even = containers.filter(c => / class="[^"]*\bcolumns\b/.test(Markup(body, c.name))).map(c => c.name);
    assert.deepEqual(even, containers.filter(c => main.controls.some(child => child.parent === c.name && child.phone && child.phone[1] > 2))
        .map(c => c.name));
    assert.deepEqual(even, ['GroupBox1']);
    assert.match(WindowMarkup(design).style, /^\[data-place="GroupBox1"\] \{[^}]* --columns: 3; \}$/m);
});

test('the radio buttons of one parent are one group; a field nothing names is refused', () => {
    const [main] = design.windows;
    const body = WindowMarkup(design).body;
    for (const radio of main.controls.filter(c => c.kind === 'radio'))
        assert.match(Markup(body, radio.name), new RegExp(`type="radio" name="${radio.parent}"`), radio.name);
    const unnamed = {...main, controls: [...main.controls, {name: 'Edit_X', kind: 'edit', parent: main.name, place: [0, 0, 1, 1]}]};
    assert.throws(() => WindowMarkup({...design, windows: [unnamed]}), /a field that nothing names: Edit_X/);
});

test('a link\'s number texts: the separators swapped, and back to the text as typed', () => {
    for (const [typed, separator, linked] of [
        ['1500,5', ',', '1500.5'],
        ['1.000,5', ',', '1,000.5'],   // a group separator too: swapped, so that it comes back
        ['1500.5', '.', '1500.5'],     // one form already
        ['abc', ',', 'abc'],
        ['', ',', ''],
        ['１,５\u202e', ',', '１.５\u202e'],  // other characters as they are
    ]) {
        assert.equal(InSeparatorForm(typed, separator, '.'), linked, typed);
        assert.equal(InSeparatorForm(linked, '.', separator), typed, typed);
    }
});

test('the page\'s inflater gives back what zlib deflates, in every kind of block', () => {
    const script = fs.readFileSync(process.argv[2]);
    const kCases = [
        ['a script, best compression: dynamic codes', script, { level: 9 }],
        ['fixed codes', script, { strategy: zlib.constants.Z_FIXED }],
        ['stored', script, { level: 0 }],
        ['runs of one byte: long matches at distance 1', Buffer.alloc(100000, 0x30), { level: 9 }],
        ['one byte', Buffer.from('x'), {}],
        ['nothing', Buffer.alloc(0), {}],
    ];
    for (const [what, data, options] of kCases)
        assert.deepEqual(Buffer.from(Inflate(zlib.deflateRawSync(data, options), data.length)), data, what);
    assert.throws(() => Inflate(Uint8Array.of(0xff, 0xff, 0xff, 0xff), 100));  // a damaged script is said, not run
});
