'use strict';
// The page against the native core: seeded random entries, each field's
// in the control the description gives it (requestEntries), answered by the
// native reference program (tests/web/reference.cpp), which reads the
// request the page gives its core, and by the page through its controls.
// What the page shows after each must be what the description's rule
// (shown.h), run natively, says for the native outcome: every text, box,
// caption and message.
// CROSSCHECK_SEED and CROSSCHECK_REQUESTS change the run.
const assert = require('node:assert/strict');
const { test, before, after } = require('node:test');
const { Launch, Open, ExpectNoPageErrors, design, MainControl, kResultEdits, Random, NativeReference } = require('./page.js');

const kSeed = Number(process.env.CROSSCHECK_SEED || 18);
const kRequests = Number(process.env.CROSSCHECK_REQUESTS || 3000);
const kBatch = 250;  // requests a page.evaluate carries
const kTitle = 'Ductcalc';  // the page's, from its name DuctCalc.html
// What the rule may change: the result edits and the mark's label.
const kShownControls = [...kResultEdits, design.markLabel];
const kArithmeticMessages = {
    EZeroDivide: 'Floating point division by zero',
    EInvalidOp: 'Invalid floating point operation',
    EOverflow: 'Floating point overflow',
};
const kRoundDiameters = ['100', '120', '160', '200', '250', '320', '400', '500', '630', '800', '1000', '1250', '2000'];
const kOddTexts = ['', ' ', '  ', 'abc', '1,5', '1.5', '--1', '+', '-', '.', ',', '-.', '5e', '5E+', '1e500', '1e400',
    '1e-400', '1e308', '4.9e-324', '\t5', '0', '-0', '00', '1e5000', '１２', '0x10', 'inf', 'NaN', '1_000', '1 000',
    '1e3.5', '.5.', 'e5', '1e-5000', '9'.repeat(400), '0.' + '0'.repeat(330) + '1', '<b>1</b>', '风量'];

let browser;
before(async () => { browser = await Launch(); });
after(() => browser.close());

// A number text around `magnitude`: mostly well-formed, written in the ways
// the grammar allows, sometimes one it rejects.
function NumberText(random, separator, magnitude, picks) {
    const pick = list => list[Math.floor(random() * list.length)];
    const roll = random();
    let text;
    if (roll < 0.25 && picks) {
        text = pick(picks);
    } else if (roll < 0.85) {
        const value = magnitude * 10 ** (random() * 4 - 2);
        const forms = [
            () => value.toFixed(Math.floor(random() * 4)),
            () => value.toPrecision(1 + Math.floor(random() * 17)),
            () => value.toExponential(Math.floor(random() * 6)),
            () => String(Math.round(value)),
            () => (random() < 0.5 ? '+' : '-') + value.toFixed(2),
        ];
        text = pick(forms)().replace('.', separator);
        if (random() < 0.1)
            text = ' '.repeat(1 + Math.floor(random() * 3)) + text + ' '.repeat(Math.floor(random() * 3));
    } else {
        text = pick(kOddTexts);
    }
    return text;
}

// The control that holds each field of the request, by the description.
const kControlOf = Object.fromEntries(design.requestEntries.map(({ control, field }) => [field, control]));

// Entries by control name, as the page gives its core.
function Requests(random, separator, count) {
    const requests = [];
    for (let i = 0; i < count; ++i) {
        const sides = kRoundDiameters.slice(1);
        const fields = {
            round: random() < 0.5,
            diameter: NumberText(random, separator, 500, kRoundDiameters),
            sideLength: NumberText(random, separator, 400, sides),
            sideWidth: NumberText(random, separator, 300, sides),
            flow: random() < 0.05 ? '' : NumberText(random, separator, random() < 0.1 ? 0.01 : 3000),
            segmentOn: random() < 0.5,
            segment: random() < 0.1 ? '' : NumberText(random, separator, 50),
        };
        requests.push(Object.fromEntries(Object.entries(fields).map(([field, value]) => [kControlOf[field], value])));
    }
    return requests;
}

function NativeOutcomes(requests, separator) {
    return NativeReference([], requests.map(entries => ({ entries, decimalSeparator: separator, title: kTitle })));
}

// Enters each request's entries through the window's controls (a choice
// unchecked by checking its partner), presses 计算, and reads what the
// window then shows; closes a dialog by its OK.
function ThroughTheWindow(page, requests) {
    return page.evaluate(({ requests, shownControls }) => {
        const control = id => document.getElementById(id);
        return requests.map(entries => {
            for (const [id, value] of Object.entries(entries)) {
                const e = control(id);
                if (typeof value !== 'boolean') {
                    e.value = value;
                    e.dispatchEvent(new Event('input', { bubbles: true }));
                } else if (e.type === 'radio') {
                    (value ? e : document.querySelector(`input[name="${e.name}"]:not(#${id})`)).click();
                } else if (e.checked !== value) {
                    e.click();
                }
            }
            control('Button_H_cal').click();
            const dialog = document.querySelector('dialog[open]');
            const shown = {
                texts: Object.fromEntries(shownControls.map(id =>
                    [id, control(id).tagName === 'LABEL' ? control(id).textContent : control(id).value])),
                dialog: dialog && { caption: control('StopMessageBox_caption').textContent,
                    text: control('StopMessageBox_text').textContent,
                    captionLanguage: control('StopMessageBox_caption').lang,
                    textLanguage: control('StopMessageBox_text').lang, modal: dialog.matches(':modal') },
            };
            if (dialog)
                control('StopMessageBox_OK').click();
            return shown;
        });
    }, { requests, shownControls: kShownControls });
}

// What the window shows after the rule's `shown`, given what it showed
// before: the new texts over the old, or a modal box over them.
function Expected(shown, before) {
    if (shown.message)
        return { texts: before.texts, dialog: { ...shown.message, modal: true } };
    return { texts: { ...before.texts, ...Object.fromEntries(shown.texts) }, dialog: null };
}

// The native outcome's own consistency: each error kind with its message.
function CheckKind(outcome) {
    if (!outcome.error)
        return;
    if (outcome.error === 'EConvertError')
        assert.match(outcome.message, /^'.*' is not a valid floating point value$/s);
    else
        assert.equal(outcome.message, kArithmeticMessages[outcome.error]);
}

const Kind = outcome => (outcome.results ? 'Results' : outcome.stop || outcome.error);

for (const [locale, separator, share] of [['en-US', '.', 2 / 3], ['de-DE', ',', 1 / 3]]) {
    test(`${locale}: the page agrees with the native core on seeded random requests`, async () => {
        const count = Math.round(kRequests * share);
        const requests = Requests(Random(kSeed + separator.charCodeAt(0)), separator, count);
        const native = NativeOutcomes(requests, separator);
        assert.equal(native.length, count);
        const page = await Open(browser, { locale });
        // As the window starts: no results, the mark's label with its caption.
        let before = { texts: Object.fromEntries(kShownControls.map(id =>
            [id, id === design.markLabel ? MainControl(id).caption : ''])) };
        const kinds = {};
        const disagreements = [];
        for (let start = 0; start < count; start += kBatch) {
            const shown = await ThroughTheWindow(page, requests.slice(start, start + kBatch));
            shown.forEach((seen, i) => {
                const { outcome, shown: rule } = native[start + i];
                CheckKind(outcome);
                const expected = Expected(rule, before);
                kinds[Kind(outcome)] = (kinds[Kind(outcome)] || 0) + 1;
                try {
                    assert.deepEqual(seen, expected);
                } catch (error) {
                    disagreements.push({ request: requests[start + i], native: outcome, page: seen });
                }
                before = seen;
            });
        }
        console.log(`${locale}: ${count} requests (seed ${kSeed}), ${count - disagreements.length} agreed; ` +
            Object.entries(kinds).map(([k, n]) => `${k} ${n}`).join(', '));
        assert.deepEqual(disagreements.slice(0, 3), []);
        // Every kind of outcome was met.
        assert.deepEqual(Object.keys(kinds).sort(), ['EConvertError', 'EInvalidOp', 'EOverflow', 'EZeroDivide',
            'MissingFlow', 'MissingSegmentLength', 'NoConvergence', 'Results'].filter(k => kinds[k]).sort());
        await ExpectNoPageErrors(page);
    });
}
