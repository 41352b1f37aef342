'use strict';
// Screenshots of the page, for comparing two builds pixel for pixel: at a
// desktop's 1024 x 768 and a phone's 360 x 640, at the start and after a
// calculation (200 x 200 at 1000 m³/h), in headless Chromium as the page's
// tests start it. Usage: node shoot_page.js PAGE OUT_FOLDER
// (NODE_PATH: where playwright-core is installed)
const fs = require('node:fs');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const { LaunchChromium } = require(path.join(__dirname, '..', '..', 'testing', 'web', 'chromium.js'));

const [pagePath, folder] = process.argv.slice(2);
const kViewports = { desktop: { width: 1024, height: 768 }, phone: { width: 360, height: 640 } };

(async () => {
    fs.mkdirSync(folder, { recursive: true });
    const browser = await LaunchChromium();
    try {
        for (const [name, viewport] of Object.entries(kViewports)) {
            const context = await browser.newContext({ viewport, locale: 'en-US' });
            const page = await context.newPage();
            await page.goto(pathToFileURL(pagePath).href);
            await page.waitForFunction(() => performance.getEntriesByName('ductcalc-ready').length > 0);
            await page.screenshot({ path: path.join(folder, `page_${name}_start.png`), fullPage: true });
            await page.fill('#Edit_InG', '1000');
            await page.click('#Button_H_cal');
            await page.screenshot({ path: path.join(folder, `page_${name}_results.png`), fullPage: true });
            await context.close();
        }
    } finally {
        await browser.close();
    }
})().catch(error => {
    console.error(error);
    process.exit(1);
});
