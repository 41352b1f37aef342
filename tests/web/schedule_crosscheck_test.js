'use strict';
// The schedule view against the native core: seeded random schedules,
// round and rectangular rows, sizes left blank for sizing, texts that are no
// numbers, 编号 given twice, 接至 naming no row or going round in a loop,
// zero flows, huge values, wrong settings, under languages of both decimal
// separators. Each is entered as a user would, a spreadsheet's block pasted
// (with or without its header row, its columns in any order) or every cell
// typed into its input, then cells and settings typed over and an undo.
// After each step, what the view shows (every result cell, the row's marks,
// the line under the table, the settings' alert) must be what the native
// reference program (tests/web/reference.cpp, duct_reference --schedules)
// says for the same texts: the native core and the description's ShownRow
// and ShownSummary. A disagreement is named by its seed, schedule, step and
// row. CROSSCHECK_SEED and CROSSCHECK_SCHEDULES change the run.
const assert = require('node:assert/strict');
const { test, before, after } = require('node:test');
const { Launch, Open, ExpectNoPageErrors, design, Random, NativeReference } = require('./page.js');

const kSeed = Number(process.env.CROSSCHECK_SEED || 31);
const kSchedules = Number(process.env.CROSSCHECK_SCHEDULES || 8);  // for each language
const kEdits = 3;  // cells typed over after a schedule is entered

const kColumns = design.schedule.columns;
const kEntryColumns = kColumns.filter(c => c.input);
const kResultColumns = kColumns.filter(c => !c.input);
const kEntries = kEntryColumns.map(c => c.key);
const kSizeResult = kResultColumns.findIndex(c => c.key === 'size');
const kSettings = design.schedule.settings;
const kDiameters = ['100', '120', '160', '200', '250', '320', '400', '500', '630', '800', '1000', '1250', '2000'];
const kShapes = ['圆形', '矩形', '圆形', '矩形', '圆形', '矩形', '圆', '矩', 'round', 'RECT', 'Rectangular', '方'];
const kOddTexts = ['', ' ', 'abc', '1,5', '1.5', '--1', '+', '-', '.', ',', '5e', '1e500', '1e-400', '1e308', '\t5', '0',
    '-0', '00', '１２', '0x10', 'inf', 'NaN', '1 000', '9'.repeat(400), '<b>1</b>', '风量', '=1+1'];
// Notes as users write them; none a column's caption, which would make a first line a header.
const kNotes = ['', '', '', '备注文字', '<img src=x onerror=alert(1)>', '=SUM(A1:A2)', 'a "quoted" text', 'tab\there',
    '"', ' 前后空格 '];
const kSettingTexts = ['3', '2.5', '1', '10', '0', '0.5', '-1', 'abc', '1e400', ' 6 '];

let browser;
before(async () => { browser = await Launch(); });
after(() => browser.close());

// A number text around `magnitude`, in the ways users write one, sometimes
// one the grammar rejects.
function NumberText(random, separator, magnitude, picks) {
    const pick = list => list[Math.floor(random() * list.length)];
    const roll = random();
    if (roll < 0.3 && picks)
        return pick(picks);
    if (roll > 0.95)
        return pick(kOddTexts);
    const value = magnitude * 10 ** (random() * 2 - 1);
    const text = pick([
        () => value.toFixed(Math.floor(random() * 4)),
        () => value.toPrecision(1 + Math.floor(random() * 17)),
        () => value.toExponential(Math.floor(random() * 4)),
        () => String(Math.round(value)),
    ])().replace('.', separator);
    return random() < 0.05 ? ` ${text} ` : text;
}

// The items in a seeded order (Fisher and Yates).
function Shuffled(random, items) {
    for (let i = items.length - 1; i > 0; --i) {
        const j = Math.floor(random() * (i + 1));
        [items[i], items[j]] = [items[j], items[i]];
    }
    return items;
}

// One schedule: a tree of segments joining those before them, with the
// faults a user makes. Rows are each entry's text in kEntries' order.
function RandomSchedule(random, separator, index) {
    const pick = list => list[Math.floor(random() * list.length)];
    const count = 10 + Math.floor(random() * 41);
    const prefix = pick(['A', 'B', 'S-', '支管']);
    const ids = Array.from({ length: count }, (_, i) => `${prefix}${i + 1}`);
    const rows = ids.map((id, i) => {
        const row = Object.fromEntries(kEntries.map(k => [k, '']));
        if (random() < 0.04)
            return kEntries.map(() => (random() < 0.5 ? '' : ' '));  // a blank line
        const roll = random();
        row.id = roll < 0.05 ? pick(ids.slice(0, i + 1)) : roll < 0.08 ? '' : roll < 0.1 ? ` ${id} ` : id;
        const joins = random();
        row.joins = i === 0 || joins < 0.08 ? '' : joins < 0.1 ? 'X99' : joins < 0.12 ? pick(ids.slice(i))
            : pick(ids.slice(Math.max(0, i - 6), i));
        row.shape = pick(kShapes);
        const sizing = random() < 0.25;
        if (!sizing) {
            row.diameter = NumberText(random, separator, 500, kDiameters);
            row.side_length = NumberText(random, separator, 400, kDiameters.slice(1));
            row.side_width = random() < 0.1 ? '' : NumberText(random, separator, 300, kDiameters.slice(1));
        } else if (random() < 0.3) {
            row.side_length = NumberText(random, separator, 400, kDiameters.slice(1));  // one side given
        }
        const flow = random();
        row.flow = flow < 0.05 ? '0' : flow < 0.08 ? '' : flow < 0.11 ? pick(['1e300', '1e12', '123456789012'])
            : NumberText(random, separator, random() < 0.1 ? 0.5 : 3000);
        row.length = random() < 0.15 ? '' : random() < 0.03 ? '1e300' : NumberText(random, separator, 15);
        row.local_coefficient = random() < 0.4 ? '' : NumberText(random, separator, 1.5);
        if (sizing || random() < 0.1) {
            if (random() < 0.7)
                row.target_velocity = NumberText(random, separator, 6, ['0', '0.1']);
            if (random() < 0.5)
                row.target_friction = NumberText(random, separator, 1, ['0']);
        }
        row.note = pick(kNotes);
        return kEntries.map(k => row[k]);
    });
    const settings = kSettings.map(() => (random() < 0.9 ? '' : pick(kSettingTexts).replace('.', separator)));
    return { label: `schedule ${index + 1}`, settings, rows, pasted: random() < 0.6, header: random() < 0.5,
        order: Shuffled(random, kEntries.map((_, c) => c)) };
}

// A spreadsheet's cell in its text: quoted where it holds a quote, a tab or a line break.
const TsvCell = text => (/["\t\r\n]/.test(text) ? `"${text.replace(/"/g, '""')}"` : text);
// The block a spreadsheet puts on the clipboard: CRLF lines, with its header
// row of captions where it has one, the columns in `order` then.
function Block({ rows, header, order }) {
    const columns = header ? order : kEntries.map((_, c) => c);
    const lines = rows.map(r => columns.map(c => r[c]));
    if (header)
        lines.unshift(columns.map(c => kEntryColumns[c].caption));
    return lines.map(l => l.map(TsvCell).join('\t')).join('\r\n') + '\r\n';
}

// In the page: the schedule started anew, its settings and rows entered,
// a block pasted into the first cell or each cell typed; what it then shows.
function Enter(page, schedule, block) {
    return page.evaluate(({ schedule, block }) => {
        document.getElementById('ScheduleNew').click();
        const Type = (input, text) => {
            input.focus();
            input.value = text;
            input.dispatchEvent(new Event('input', { bubbles: true }));
        };
        schedule.settings.forEach((text, i) => Type(document.querySelectorAll('.schedule-settings input')[i], text));
        const body = document.querySelector('#ScheduleTable tbody');
        if (block) {
            const first = body.querySelector('input');
            first.focus();
            const data = new DataTransfer();
            data.setData('text/plain', block);
            first.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
        } else {
            for (let r = 1; r < schedule.rows.length; ++r)
                document.getElementById('ScheduleInsert').click();
            schedule.rows.forEach((row, r) => row.forEach((text, c) => {
                if (text !== '')
                    Type(body.rows[r].querySelectorAll('input')[c], text);
            }));
        }
    }, { schedule, block });
}
// A cell or a setting typed over, or the last change undone, by its button.
function Change(page, change) {
    return page.evaluate(({ row, column, setting, text, undo }) => {
        if (undo) {
            document.getElementById('ScheduleUndo').click();
            return;
        }
        const input = setting !== undefined ? document.querySelectorAll('.schedule-settings input')[setting]
            : document.querySelectorAll('#ScheduleTable tbody tr')[row].querySelectorAll('input')[column];
        document.activeElement.blur();  // the cell left first: typing on in the same cell is one change
        input.focus();
        input.value = text;
        input.dispatchEvent(new Event('input', { bubbles: true }));
    }, change);
}
function Shown(page) {
    return page.evaluate(sizeResult => ({
        settings: [...document.querySelectorAll('.schedule-settings input')].map(i => i.value),
        rows: [...document.querySelectorAll('#ScheduleTable tbody tr')].map(tr => {
            const results = [...tr.querySelectorAll('td.result')];
            return { entries: [...tr.querySelectorAll('input')].map(i => i.value),
                shown: { cells: results.map(td => td.textContent), failed: tr.classList.contains('failed'),
                    chosen: results[sizeResult].classList.contains('chosen'),
                    critical: tr.classList.contains('critical'), flagged: tr.classList.contains('flagged') } };
        }),
        summary: document.getElementById('ScheduleSummary').textContent,
        alert: document.getElementById('ScheduleAlert').textContent,
    }), kSizeResult);
}

// The native core's answer for each schedule's texts.
function NativeAnswers(states, separator) {
    return NativeReference(['--schedules'],
        states.map(({ settings, rows }) => ({ settings, rows, decimalSeparator: separator })));
}

// What the view shows for the native answer: each row as ShownRow has it,
// the summary and no alert; or, where a setting is wrong, its message and
// no row's results.
function Expected(answer, count) {
    const none = { cells: kResultColumns.map(() => ''), failed: false, chosen: false, critical: false, flagged: false };
    if (answer.error)
        return { rows: Array.from({ length: count }, () => none), summary: '', alert: answer.error };
    return { rows: answer.rows, summary: answer.summary, alert: '' };
}

// What differs between the page's row and the core's, named by column.
function RowDifferences(seen, expected) {
    const differences = [];
    kResultColumns.forEach((c, i) => {
        if (seen.cells[i] !== expected.cells[i])
            differences.push(`${c.caption}: page ${JSON.stringify(seen.cells[i])}, core ${JSON.stringify(expected.cells[i])}`);
    });
    for (const mark of ['failed', 'chosen', 'critical', 'flagged'])
        if (seen[mark] !== expected[mark])
            differences.push(`${mark}: page ${seen[mark]}, core ${expected[mark]}`);
    return differences;
}

for (const [locale, separator] of [['en-US', '.'], ['de-DE', ','], ['zh-CN', '.']]) {
    test(`${locale}: the schedule view agrees with the native core on seeded random schedules`, async () => {
        const random = Random(kSeed + locale.charCodeAt(0) * 256 + locale.charCodeAt(3));
        const page = await Open(browser, { locale });
        await page.click('#ScheduleLink');
        const states = [];  // each step's texts, with what the page showed then
        for (let k = 0; k < kSchedules; ++k) {
            const schedule = RandomSchedule(random, separator, k);
            const name = `seed ${kSeed}, ${locale}, ${schedule.label} (${schedule.pasted ? (schedule.header
                ? 'pasted with its header' : 'pasted') : 'typed'}, ${schedule.rows.length} rows)`;
            await Enter(page, schedule, schedule.pasted && Block(schedule));
            let texts = { settings: [...schedule.settings], rows: schedule.rows.map(r => [...r]) };
            states.push({ name: `${name}, as entered`, ...texts, seen: await Shown(page) });
            const history = [];
            for (let e = 0; e <= kEdits; ++e) {
                history.push(texts);
                texts = { settings: [...texts.settings], rows: texts.rows.map(r => [...r]) };
                let change;
                if (e === kEdits) {
                    change = { undo: true };
                    history.pop();
                    texts = history.pop();
                } else if (random() < 0.15) {
                    change = { setting: Math.floor(random() * kSettings.length),
                        text: random() < 0.5 ? '' : kSettingTexts[Math.floor(random() * kSettingTexts.length)]
                            .replace('.', separator) };
                    texts.settings[change.setting] = change.text;
                } else {
                    const row = Math.floor(random() * texts.rows.length);
                    const column = Math.floor(random() * kEntries.length);
                    const key = kEntries[column];
                    const text = key === 'id' || key === 'joins' ? texts.rows[Math.floor(random() * texts.rows.length)][0]
                        : key === 'shape' ? kShapes[Math.floor(random() * kShapes.length)]
                        : key === 'note' ? kNotes[Math.floor(random() * kNotes.length)]
                        : NumberText(random, separator, key === 'flow' ? 3000 : key === 'length' ? 15 : 400);
                    change = { row, column, text };
                    texts.rows[row][column] = text;
                }
                await Change(page, change);
                const what = change.undo ? 'undone' : change.setting !== undefined
                    ? `${kSettings[change.setting].caption} typed as ${JSON.stringify(change.text)}`
                    : `row ${change.row + 1} ${kEntryColumns[change.column].caption} typed as ${JSON.stringify(change.text)}`;
                states.push({ name: `${name}, change ${e + 1}: ${what}`, ...texts, seen: await Shown(page) });
            }
        }
        const answers = NativeAnswers(states, separator);
        assert.equal(answers.length, states.length);
        const disagreements = [];
        const tally = { rows: 0, failed: 0, chosen: 0, critical: 0, flagged: 0, messages: 0, 'settings refused': 0 };
        states.forEach(({ name, settings, rows, seen }, s) => {
            const expected = Expected(answers[s], rows.length);
            tally['settings refused'] += answers[s].error ? 1 : 0;
            // The page holds the texts as they were entered, every one whole.
            if (JSON.stringify(seen.settings) !== JSON.stringify(settings) || seen.rows.length !== rows.length)
                disagreements.push(`${name}: the page holds ${seen.rows.length} rows, settings ${JSON.stringify(seen.settings)}`);
            rows.forEach((entries, r) => {
                const page = seen.rows[r];
                if (!page)
                    return;
                kEntries.forEach((key, c) => {
                    if (page.entries[c] !== entries[c])
                        disagreements.push(`${name}, row ${r + 1}: ${kEntryColumns[c].caption} holds ` +
                            `${JSON.stringify(page.entries[c])}, entered ${JSON.stringify(entries[c])}`);
                });
                const differences = RowDifferences(page.shown, expected.rows[r]);
                if (differences.length)
                    disagreements.push(`${name}, row ${r + 1}: ${differences.join('; ')}`);
                ++tally.rows;
                for (const mark of ['failed', 'chosen', 'critical', 'flagged'])
                    tally[mark] += expected.rows[r][mark] ? 1 : 0;
                tally.messages += expected.rows[r].cells.at(-1) ? 1 : 0;
            });
            for (const part of ['summary', 'alert'])
                if (seen[part] !== expected[part])
                    disagreements.push(`${name}: the ${part}: page ${JSON.stringify(seen[part])}, core ${JSON.stringify(expected[part])}`);
        });
        console.log(`${locale}: ${states.length} steps of ${kSchedules} schedules (seed ${kSeed}), ` +
            Object.entries(tally).map(([k, n]) => `${k} ${n}`).join(', ') + `; ${disagreements.length} disagreements`);
        assert.deepEqual(disagreements.slice(0, 10), []);
        // Every kind of row was met.
        for (const [kind, n] of Object.entries(tally))
            assert.ok(n > 0 || kind === 'settings refused', `no row ${kind}`);
        await ExpectNoPageErrors(page);
    });
}
