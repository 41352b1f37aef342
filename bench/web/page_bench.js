'use strict';
// See page_bench.sh.
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const { LaunchChromium } = require('../../testing/web/chromium.js');

const kCalculations = 2000;  // timed together, for one calculation's share

const [page, runs] = [path.resolve(process.argv[2]), Number(process.argv[3])];
const median = values => {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = sorted.length >> 1;
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

// The window as static HTML: the page's own markup as it stands once its
// script is ready, its style and its Chinese text, with no script, no
// WebAssembly, no dialogs and no policy (which would refuse the timing
// script). What any page showing this window must pay: fonts, layout and
// paint.
async function StaticWindow(context, output) {
    const tab = await context.newPage();
    await tab.goto(pathToFileURL(page).href);
    await tab.waitForFunction(() => performance.getEntriesByName('ductcalc-ready').length > 0);
    const html = await tab.evaluate(() => {
        const copy = document.documentElement.cloneNode(true);
        copy.querySelectorAll('script, meta[http-equiv], link[rel~="icon"], dialog').forEach(e => e.remove());
        return '<!DOCTYPE html>\n' + copy.outerHTML;
    });
    await tab.close();
    fs.writeFileSync(output, html.replace('</body>', "<script>performance.mark('ductcalc-ready')</script></body>"));
}

(async () => {
    const browser = await LaunchChromium();
    const context = await browser.newContext();
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'page-floors-'));
    // Floors on this machine: a page of one line of text, ready as soon as
    // its script runs; and the window as static HTML.
    const bare = path.join(folder, 'bare.html');
    fs.writeFileSync(bare, "<!DOCTYPE html><meta charset=utf-8><p>通风管道阻力计算</p><script>performance.mark('ductcalc-ready')</script>");
    const staticWindow = path.join(folder, 'static.html');
    await StaticWindow(context, staticWindow);
    const pages = { bare, static: staticWindow, page };
    const startups = Object.fromEntries(Object.keys(pages).map(name => [name, []]));
    const paints = Object.fromEntries(Object.keys(pages).map(name => [name, []]));
    for (let run = 0; run < runs; ++run) {
        // Alternate them, so that all see the same machine, in an order of
        // their own each round, so that none always follows another.
        for (const [name, file] of Object.entries(pages).sort(() => Math.random() - 0.5)) {
            const tab = await context.newPage();
            await tab.goto(pathToFileURL(file).href);
            // Times count from the navigation's start.
            const [ready, paint] = await tab.evaluate(() => new Promise(resolve => {
                const entry = name => performance.getEntriesByName(name);
                const poll = () => (entry('ductcalc-ready').length && entry('first-contentful-paint').length
                    ? resolve([entry('ductcalc-ready')[0].startTime, entry('first-contentful-paint')[0].startTime])
                    : setTimeout(poll, 1));
                poll();
            }));
            startups[name].push(ready);
            paints[name].push(paint);
            await tab.close();
        }
    }
    fs.rmSync(folder, { recursive: true });
    const tab = await context.newPage();
    await tab.goto(pathToFileURL(page).href);
    await tab.waitForFunction(() => performance.getEntriesByName('ductcalc-ready').length > 0);
    const perCalculation = await tab.evaluate(count => {
        const control = id => document.getElementById(id);
        control('RadioButton_yuan').click();
        control('CheckBox_L').click();
        control('Edit_InL').value = '20';
        const start = performance.now();
        for (let i = 0; i < count; ++i) {
            control('Edit_InG').value = String(1000 + i);
            control('Button_H_cal').click();
        }
        return (performance.now() - start) / count;
    }, kCalculations);
    await browser.close();

    const html = fs.readFileSync(page, 'utf8');
    const wasm = html.match(/<script type="application\/octet-stream" id="CoreBinary">([^<]*)</)[1].length * 3 / 4;
    console.log(`DuctCalc.html    size ${fs.statSync(page).size} bytes (the WebAssembly gzipped ${Math.round(wasm)} bytes of it, as base64 ${Math.round(wasm * 4 / 3)})`);
    const figures = list => `median ${median(list).toFixed(1)} ms (min ${Math.min(...list).toFixed(1)}, max ${Math.max(...list).toFixed(1)})`;
    console.log(`DuctCalc.html    start-up ${figures(startups.page)}: navigation to ready for input, ${runs} loads from file://`);
    console.log(`bare page        start-up ${figures(startups.bare)}: the same for a page of one line of text and script`);
    for (const [name, label] of [['page', 'DuctCalc.html   '], ['static', 'static window   '], ['bare', 'bare page       ']])
        console.log(`${label} first contentful paint ${figures(paints[name])}`);
    const ratio = (a, b) => (median(a) / median(b)).toFixed(2);
    // Each load's against the same round's static window: on a loaded
    // machine, steadier than the medians' ratio.
    const paired = (a, b) => median(a.map((value, run) => value / b[run])).toFixed(2);
    console.log(`against the static window: first contentful paint ${ratio(paints.page, paints.static)}x, ` +
        `ready for input ${ratio(startups.page, paints.static)}x its first paint ` +
        `(by round: ${paired(paints.page, paints.static)}x, ${paired(startups.page, paints.static)}x)`);
    console.log(`DuctCalc.html    one calculation through the controls ${(perCalculation * 1000).toFixed(1)} µs (mean of ${kCalculations})`);
})();
