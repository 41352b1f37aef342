'use strict';
// See schedule_bench.sh.
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const { LaunchChromium } = require('../../testing/web/chromium.js');

const kRows = 1000;

// Edits per run, each in a flow cell a row further down each time: typed
// by the page's script into a cell without the focus, and as keys into
// the focused cell.
const [page, runs, kEdits, kKeyEdits] = [path.resolve(process.argv[2]), Number(process.argv[3]),
    Number(process.argv[4] || 50), Number(process.argv[5] || 5)];
const sorted = values => [...values].sort((a, b) => a - b);
const Quantile = (values, q) => sorted(values)[Math.min(values.length - 1, Math.floor(q * values.length))];

// A tree of kRows segments, round and rectangular, every one computed.
function Tsv(n, columns) {
    const col = key => columns.indexOf(key);
    return Array.from({ length: n }, (_, i) => {
        const row = columns.map(() => '');
        row[col('id')] = `A${i + 1}`;
        row[col('joins')] = i ? `A${Math.floor((i - 1) / 2) + 1}` : '';
        row[col('shape')] = i % 3 ? '圆形' : '矩形';
        row[col('flow')] = String(1000 + (i * 37) % 9000);
        row[col('length')] = String(5 + (i % 7) * 1.5);
        row[col('local_coefficient')] = String((i % 4) * 0.5);
        if (i % 3)
            row[col('diameter')] = String(400 + (i % 6) * 50);
        else
            [row[col('side_length')], row[col('side_width')]] = ['630', '400'];
        return row.join('\t');
    }).join('\r\n') + '\r\n';
}

// Key to shown, in the page: from the key's own time stamp (when the
// browser took it) to the end of the frame that shows its outcome, a task
// queued from that frame's animation callback, which runs once the frame
// has been laid out and painted. The handler's own share is the time to
// the input's last listener, on the window. A scripted edit counts from
// the input event it sends.
function Instrument() {
    window.benchTimes = [];
    let key = 0;
    document.addEventListener('keydown', event => { key = event.timeStamp; }, true);
    const Shown = (kind, start, handled) => requestAnimationFrame(() => setTimeout(() =>
        window.benchTimes.push({ kind, shown: performance.now() - start, handled: handled - start })));
    addEventListener('input', event => Shown(event.isTrusted ? 'key' : 'edit', event.isTrusted ? key : event.timeStamp,
        performance.now()));
    addEventListener('paste', () => Shown('paste', key, performance.now()));
}

const Step = text => process.env.BENCH_TRACE && console.error(text);
(async () => {
    const browser = await LaunchChromium();
    const times = { edit: [], key: [], paste: [] }, handled = { edit: [], key: [] };
    for (let run = 0; run < runs; ++run) {
        const context = await browser.newContext({ viewport: { width: 1280, height: 800 },
            permissions: ['clipboard-read', 'clipboard-write'] });
        const tab = await context.newPage();
        await tab.goto(pathToFileURL(page).href + '#schedule');
        await tab.waitForFunction(() => performance.getEntriesByName('ductcalc-ready').length > 0);
        await tab.evaluate(Instrument);
        const columns = await tab.evaluate(() => kDesign.schedule.columns.filter(c => c.input).map(c => c.key));
        const flow = columns.indexOf('flow');
        const Wait = count => tab.waitForFunction(n => window.benchTimes.length >= n, count, { timeout: 0 });
        await tab.evaluate(text => navigator.clipboard.writeText(text), Tsv(kRows, columns));
        await tab.focus('#ScheduleTable tbody tr:first-child input');
        Step('pasting');
        await tab.keyboard.press('Control+v');
        Step('pasted');
        await Wait(1);
        if (await tab.evaluate(() => document.querySelectorAll('#ScheduleTable tbody tr').length) !== kRows)
            throw new Error('the paste did not give every row');
        await tab.focus('#ScheduleTitle');
        for (let i = 0; i < kEdits; ++i) {
            await tab.evaluate(([row, col, digit]) => {
                const input = document.querySelector(`#ScheduleTable tbody tr:nth-child(${row}) input[data-col="${col}"]`);
                input.value += digit;
                input.dispatchEvent(new Event('input', { bubbles: true }));
            }, [1 + (i * 19) % kRows, flow, String(i % 10)]);
            await Wait(2 + i);
            Step(`edit ${i}`);
        }
        for (let i = 0; i < kKeyEdits; ++i) {
            await tab.focus(`#ScheduleTable tbody tr:nth-child(${1 + (i * 37) % kRows}) input[data-col="${flow}"]`);
            await tab.keyboard.press('End');
            await tab.keyboard.press(String(i % 10));
            await Wait(2 + kEdits + i);
            Step(`key ${i}`);
        }
        const measured = await tab.evaluate(() => window.benchTimes);
        for (const t of measured) {
            times[t.kind].push(t.shown);
            handled[t.kind]?.push(t.handled);
        }
        await context.close();
    }
    await browser.close();
    const figures = list => `median ${Quantile(list, 0.5).toFixed(1)} ms, p95 ${Quantile(list, 0.95).toFixed(1)} ms ` +
        `(min ${Math.min(...list).toFixed(1)}, max ${Math.max(...list).toFixed(1)})`;
    console.log(`${kRows} rows, one edit by script to its outcome shown: ${figures(times.edit)}, ${times.edit.length} edits`);
    console.log(`${kRows} rows, the same to the handler's end: ${figures(handled.edit)}`);
    console.log(`${kRows} rows, one key into the focused cell to shown: ${figures(times.key)}, ${times.key.length} keys`);
    console.log(`${kRows} rows, the same to the handler's end: ${figures(handled.key)}`);
    console.log(`${kRows} rows pasted, Ctrl+V to shown: ${figures(times.paste)}, ${times.paste.length} pastes`);
})();
