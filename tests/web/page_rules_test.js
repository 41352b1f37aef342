'use strict';
// The page's own rules (web/page_rules.js), in node without a browser: the
// script is run as the page runs it, in a context of its own; and the rules
// of the markup its build writes (web/window_markup.js).
// Usage: node page_rules_test.js PAGE_RULES_JS WINDOW_MARKUP_JS
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const vm = require('node:vm');
const { test } = require('node:test');

const rules = vm.createContext({});
vm.runInContext(fs.readFileSync(process.argv[2], 'utf8'), rules);
const { PageFileName, DecimalSeparatorOf } = vm.runInContext('({ PageFileName, DecimalSeparatorOf })', rules);
const { PhoneCell } = require(path.resolve(process.argv[3]));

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
