'use strict';
// The windows' layout at the desktop size and on a 360 x 640 phone, checked
// as the desktop's layout test checks its windows: nothing crosses a frame,
// nothing overlaps, no caption is clipped; on the phone also no sideways
// scrolling, nothing smaller than on the desktop, every control finger-high.
// Screenshots of each state go into the build folder.
const assert = require('node:assert/strict');
const path = require('node:path');
const { test, before, after } = require('node:test');
const { Launch, Open, design, kDesktopViewport, kPhoneViewport, artifacts } = require('./page.js');

let browser;
before(async () => { browser = await Launch(); });
after(() => browser.close());

const kDesignPixel = 96 / design.designDpi;  // CSS pixels: design pixels shown as 96 dpi
const kFontPixels = design.fontPixels * kDesignPixel;
const kFinger = 44;         // CSS pixels a finger hits reliably

// Every frame of the window and the elements inside it, as boxes; every
// caption with the box of its text and of the element that shows it.
function Measure(page, windowSelector) {
    return page.evaluate(selector => {
        const rect = e => { const r = e.getBoundingClientRect(); return { left: r.left, top: r.top, right: r.right, bottom: r.bottom }; };
        const name = e => e.id || e.querySelector('[id]')?.id || e.className;
        const root = document.querySelector(selector);
        const frames = [root.querySelector('.client'), ...root.querySelectorAll('.group, .panel')].map(frame => {
            const title = frame.querySelector(':scope > .title');
            return {
                name: name(frame),
                inner: (() => {
                    const r = rect(frame), style = getComputedStyle(frame);
                    const border = parseFloat(style.borderTopWidth) || 0;
                    // A group's frame line runs through the middle of its title.
                    const top = title ? (rect(title).top + rect(title).bottom) / 2 : r.top;
                    return { left: r.left + border, top: top + border,
                        right: r.right - border, bottom: r.bottom - border };
                })(),
                children: [...frame.children].filter(c => c.classList.contains('placed')).map(c => ({ name: name(c), box: rect(c) })),
            };
        });
        const captions = [...root.querySelectorAll('.title, .label, .choice > span, button.push, h1, h2')].map(e => {
            const range = document.createRange();
            range.selectNodeContents(e);
            const trailing = e.querySelector('.trailing');  // blanks that paint nothing
            if (trailing)
                range.setEndBefore(trailing);
            return { name: name(e.closest('[id]')), text: rect(range), box: rect(e), clipped: e.scrollWidth > e.clientWidth + 0.5 };
        });
        const controls = [...root.querySelectorAll('input, button.push, textarea')].map(e => ({
            name: e.id || e.textContent, box: rect(e.closest('.placed') || e), font: parseFloat(getComputedStyle(e).fontSize),
        }));
        return { frames, captions, controls, scrollWidth: document.documentElement.scrollWidth,
            window: rect(root.querySelector('.client')) };
    }, windowSelector);
}

const kTolerance = 0.5;  // CSS pixels of rounding
const Inside = (box, frame) => box.left >= frame.left - kTolerance && box.top >= frame.top - kTolerance &&
    box.right <= frame.right + kTolerance && box.bottom <= frame.bottom + kTolerance;
// A caption's text within its box across; its glyphs may stand a pixel
// above or below the line.
const Across = (text, box) => text.left >= box.left - kTolerance && text.right <= box.right + kTolerance &&
    text.top >= box.top - 1 && text.bottom <= box.bottom + 1;
const Overlap = (a, b) => Math.min(a.right, b.right) - Math.max(a.left, b.left) > kTolerance &&
    Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top) > kTolerance;

function CheckLayout(m, what) {
    for (const frame of m.frames) {
        for (const child of frame.children)
            assert.ok(Inside(child.box, frame.inner), `${what}: ${child.name} crosses the frame of ${frame.name}`);
        frame.children.forEach((a, i) => frame.children.slice(i + 1).forEach(b =>
            assert.ok(!Overlap(a.box, b.box), `${what}: ${a.name} overlaps ${b.name} in ${frame.name}`)));
    }
    for (const caption of m.captions) {
        assert.ok(!caption.clipped && Across(caption.text, caption.box), `${what}: the caption of ${caption.name} is clipped`);
        for (const frame of m.frames)
            for (const child of frame.children)
                if (!Inside(caption.box, child.box) && !Inside(child.box, caption.box))
                    assert.ok(!Overlap(caption.text, child.box), `${what}: the caption of ${caption.name} runs into ${child.name}`);
    }
}

async function Shot(page, name) {
    await page.screenshot({ path: path.join(artifacts, `${name}.png`), fullPage: true });
}

test('at the desktop size: the designed size in CSS pixels, the design font, laid out as designed', async () => {
    const page = await Open(browser, { viewport: kDesktopViewport });
    const m = await Measure(page, '#Form_Duct');
    assert.equal(m.window.right - m.window.left, design.main.clientWidth * kDesignPixel);
    assert.ok(Math.abs(m.window.bottom - m.window.top - design.main.clientHeight * kDesignPixel) < kTolerance);
    for (const control of m.controls)
        assert.equal(control.font, kFontPixels, control.name);
    CheckLayout(m, 'desktop');
    await Shot(page, 'layout_desktop');
    await page.click('#Button_H_help');
    CheckLayout(await Measure(page, '#Form_help1'), 'desktop help');
    await Shot(page, 'layout_desktop_help');
    await page.click('#Button1');
    await page.click('#Button_H_cal');
    await Shot(page, 'layout_desktop_message');
});

// On the phone: every control at least as large as on the desktop, with
// text at least as large, and large enough for a finger.
function CheckPhoneSizes(desktop, phone, what) {
    for (const control of phone.controls) {
        const before = desktop.controls.find(c => c.name === control.name);
        const width = control.box.right - control.box.left, height = control.box.bottom - control.box.top;
        assert.ok(control.font >= before.font, `${what}: ${control.name}: text smaller than on the desktop`);
        assert.ok(height >= before.box.bottom - before.box.top && width >= before.box.right - before.box.left,
            `${what}: ${control.name}: ${width} x ${height}, smaller than on the desktop`);
        assert.ok(height >= kFinger && width >= kFinger, `${what}: ${control.name}: ${width} x ${height}, not finger-sized`);
    }
}

async function MeasureWithHelp(page) {
    const main = await Measure(page, '#Form_Duct');
    await page.click('#Button_H_help');
    const help = await Measure(page, '#Form_help1');
    return { main, help };
}

test('on a 360 x 640 phone: stacked, no sideways scrolling, nothing smaller, finger-high', async () => {
    const desktop = await MeasureWithHelp(await Open(browser, { viewport: kDesktopViewport }));
    const page = await Open(browser, { viewport: kPhoneViewport });
    await Shot(page, 'layout_phone');
    const phone = await MeasureWithHelp(page);
    await Shot(page, 'layout_phone_help');
    assert.ok(phone.main.scrollWidth <= kPhoneViewport.width, `scrolls sideways: ${phone.main.scrollWidth}`);
    const [inputs, results] = await page.evaluate(() =>
        ['GroupBox3', 'GroupBox4'].map(id => document.getElementById(id).getBoundingClientRect().toJSON()));
    assert.ok(results.top >= inputs.bottom, 'the groups stack');
    for (const part of ['main', 'help']) {
        CheckLayout(phone[part], `phone ${part}`);
        CheckPhoneSizes(desktop[part], phone[part], `phone ${part}`);
    }
    assert.ok(phone.help.window.right <= kPhoneViewport.width && phone.help.window.left >= 0, 'the help window fits');
});
