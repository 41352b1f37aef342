'use strict';
// See page_bench.sh.
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const { LaunchChromium } = require('../../tests/web/chromium.js');

const kCalculations = 2000;  // timed together, for one calculation's share

const [page, runs] = [path.resolve(process.argv[2]), Number(process.argv[3])];
const median = values => {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = sorted.length >> 1;
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

(async () => {
    const browser = await LaunchChromium();
    const context = await browser.newContext();
    // The floor on this machine: a page that is ready as soon as its script runs.
    const bare = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'bare-page-')), 'bare.html');
    fs.writeFileSync(bare, "<!DOCTYPE html><meta charset=utf-8><script>performance.mark('ductcalc-ready')</script>");
    const startups = { page: [], bare: [] };
    for (let run = 0; run < runs; ++run) {
        // Alternate the two, so that both see the same machine.
        for (const [name, file] of [['bare', bare], ['page', page]]) {
            const tab = await context.newPage();
            await tab.goto(pathToFileURL(file).href);
            // The mark's time counts from the navigation's start.
            startups[name].push(await tab.evaluate(() => new Promise(resolve => {
                const ready = () => performance.getEntriesByName('ductcalc-ready');
                const poll = () => (ready().length ? resolve(ready()[0].startTime) : setTimeout(poll, 1));
                poll();
            })));
            await tab.close();
        }
    }
    fs.rmSync(path.dirname(bare), { recursive: true });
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
    const wasm = html.match(/kCoreWasmBase64 = '([^']*)'/)[1].length * 3 / 4;
    console.log(`DuctCalc.html    size ${fs.statSync(page).size} bytes (the WebAssembly ${Math.round(wasm)} bytes of it, as base64 ${Math.round(wasm * 4 / 3)})`);
    const figures = list => `median ${median(list).toFixed(1)} ms (min ${Math.min(...list).toFixed(1)}, max ${Math.max(...list).toFixed(1)})`;
    console.log(`DuctCalc.html    start-up ${figures(startups.page)}: navigation to ready for input, ${runs} loads from file://`);
    console.log(`bare page        start-up ${figures(startups.bare)}: the same for a page with one line of script`);
    console.log(`DuctCalc.html    one calculation through the controls ${(perCalculation * 1000).toFixed(1)} µs (mean of ${kCalculations})`);
})();
