'use strict';
// The windows' layout at the desktop size, on phones and touch screens, and
// on narrower screens, checked as the desktop's layout test checks its
// windows: nothing crosses a frame, nothing overlaps, no caption is
// clipped; on a phone or touch screen also no sideways scrolling, nothing
// smaller than on the desktop, every control finger-high.
// Screenshots of each state go into the build folder.
const assert = require('node:assert/strict');
const path = require('node:path');
const { test, before, after } = require('node:test');
const fs = require('node:fs');
const os = require('node:os');
const { Launch, Open, WaitReady, Example, Pixels, ExpectForcedColoursShowListAndArrow, design, kMain, kDesktopViewport, kPhoneViewport, pageUrl, artifacts } =
    require('./page.js');
const { LaunchChromiumWithPreferences } = require('../../testing/web/chromium.js');
const { DesignPixel } = require('../../web/window_markup.js');

let browser;
before(async () => { browser = await Launch(); });
after(() => browser.close());

const kDesignPixel = DesignPixel(design);  // CSS pixels, as the page shows a design pixel
const kFontPixels = design.fontPixels * kDesignPixel;
const kFontRounding = 1e-3;  // CSS pixels: a computed size is given to four places
const kFinger = 44;         // CSS pixels a finger hits reliably
const kPhoneFieldFont = 16;  // CSS pixels: a phone's browser zooms into a field with smaller text
const kRect200 = Example('rect_200x200_1000');  // the worked example the narrow screens show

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
const Inside = (box, frame, t = kTolerance) => box.left >= frame.left - t && box.top >= frame.top - t &&
    box.right <= frame.right + t && box.bottom <= frame.bottom + t;
// A caption's text within its box across; its glyphs may stand a pixel
// above or below the line.
const Across = (text, box) => text.left >= box.left - kTolerance && text.right <= box.right + kTolerance &&
    text.top >= box.top - 1 && text.bottom <= box.bottom + 1;
const Overlap = (a, b) => Math.min(a.right, b.right) - Math.max(a.left, b.left) > kTolerance &&
    Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top) > kTolerance;

// `scale`: the design pixel's growth, by which a caption's line, a little
// higher than its box as designed, stands out further.
function CheckLayout(m, what, { scale = 1 } = {}) {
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
                if (!Inside(caption.box, child.box, kTolerance * scale) && !Inside(child.box, caption.box))
                    assert.ok(!Overlap(caption.text, child.box), `${what}: the caption of ${caption.name} runs into ${child.name}`);
    }
}

// A full page's shot resizes the view for a moment, which takes the focus
// from the page and closes an open list, and drops a touch screen's coarse
// pointer: those are shot as the view shows them.
async function Shot(page, name, { fullPage = true } = {}) {
    await page.screenshot({ path: path.join(artifacts, `${name}.png`), fullPage });
}

test('at the desktop size: the designed size in CSS pixels, the design font, laid out as designed', async () => {
    const page = await Open(browser, { viewport: kDesktopViewport });
    const m = await Measure(page, '#Form_Duct');
    assert.ok(Math.abs(m.window.right - m.window.left - kMain.clientWidth * kDesignPixel) < kTolerance);
    assert.ok(Math.abs(m.window.bottom - m.window.top - kMain.clientHeight * kDesignPixel) < kTolerance);
    for (const control of m.controls)
        assert.ok(Math.abs(control.font - kFontPixels) < kFontRounding, `${control.name}: ${control.font} px text`);
    CheckLayout(m, 'desktop');
    await Shot(page, 'layout_desktop');
    await page.click('#Button_H_help');
    CheckLayout(await Measure(page, '#Form_help1'), 'desktop help');
    // The whole help text shows, as on the desktop, with no need to scroll,
    // whatever face the browser finds for the design's font: its own, or one
    // with a taller line.
    for (const face of ['', 'Droid Sans Fallback']) {
        const memo = await page.evaluate(family => {
            const e = document.getElementById('memo1');
            e.style.fontFamily = family;
            return [e.scrollHeight, e.clientHeight];
        }, face);
        assert.ok(memo[0] <= memo[1], `${face || 'the page\'s face'}: the help text needs ${memo[0]} px in ${memo[1]}`);
    }
    await page.evaluate(() => { document.getElementById('memo1').style.fontFamily = ''; });
    await Shot(page, 'layout_desktop_help');
    await page.click('#Button1');
    await page.click('#Button_H_cal');
    await Shot(page, 'layout_desktop_message');
});

// On the phone: every control at least as large as on the desktop, with
// text at least as large, and large enough for a finger.
// Narrower than the designed phone, a caption may wrap: narrower, but
// higher; on a screen lower than the desktop's help window, its text area
// is as high as the screen leaves.
function CheckPhoneSizes(desktop, phone, what, { wraps = false, low = false } = {}) {
    for (const control of phone.controls) {
        const before = desktop.controls.find(c => c.name === control.name);
        const width = control.box.right - control.box.left, height = control.box.bottom - control.box.top;
        assert.ok(control.font >= before.font, `${what}: ${control.name}: text smaller than on the desktop`);
        const high = (low && control.name === 'memo1') || height >= before.box.bottom - before.box.top;
        assert.ok(high && (wraps || width >= before.box.right - before.box.left),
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

// Phones and touch screens: by width, or by a touch screen's coarse
// pointer at any width (a phone on its side, a tablet).
const kPhones = [
    { name: 'phone', viewport: kPhoneViewport, hasTouch: false },
    { name: 'phone_320x568', viewport: { width: 320, height: 568 }, hasTouch: true, wraps: true },
    { name: 'touch_740x360', viewport: { width: 740, height: 360 }, hasTouch: true, low: true },
    { name: 'touch_844x390', viewport: { width: 844, height: 390 }, hasTouch: true, low: true },
    { name: 'touch_768x1024', viewport: { width: 768, height: 1024 }, hasTouch: true },
];

test('on phones and touch screens: stacked, no sideways scrolling, nothing smaller, finger-high, no zoom on focus', async () => {
    const desktop = await MeasureWithHelp(await Open(browser, { viewport: kDesktopViewport }));
    for (const { name, viewport, hasTouch, wraps, low } of kPhones) {
        const what = `${viewport.width} x ${viewport.height}${hasTouch ? ' touch' : ''}`;
        const page = await Open(browser, { viewport, hasTouch });
        await Shot(page, `layout_${name}`, { fullPage: !hasTouch });
        const phone = await MeasureWithHelp(page);
        await Shot(page, `layout_${name}_help`, { fullPage: !hasTouch });
        assert.ok(phone.main.scrollWidth <= viewport.width, `${what}: scrolls sideways: ${phone.main.scrollWidth}`);
        const [inputs, results] = await page.evaluate(() =>
            ['GroupBox3', 'GroupBox4'].map(id => document.getElementById(id).getBoundingClientRect().toJSON()));
        assert.ok(results.top >= inputs.bottom, `${what}: the groups stack`);
        for (const part of ['main', 'help']) {
            CheckLayout(phone[part], `${what} ${part}`);
            CheckPhoneSizes(desktop[part], phone[part], `${what} ${part}`, { wraps, low });
        }
        // A phone's browser zooms into a field whose text is smaller than 16 px.
        for (const control of phone.main.controls.filter(c => /^(Edit|ComboBox)_/.test(c.name)))
            assert.ok(control.font >= kPhoneFieldFont, `${what}: ${control.name}: ${control.font} px text zooms on focus`);
        assert.ok(phone.help.window.right <= viewport.width && phone.help.window.left >= 0, `${what}: the help window fits`);
        await page.context().close();
    }
});

test('after 计算 on a phone on its side, the results are in view, from the first', async () => {
    for (const { name, viewport, hasTouch } of kPhones.filter(phone => phone.low)) {
        const page = await Open(browser, { viewport, hasTouch });
        await page.fill('#Edit_InG', '1000');
        await page.tap('#Button_H_cal');
        const [group, first] = await page.evaluate(ids => ids.map(id => document.getElementById(id).getBoundingClientRect().toJSON()),
            ['GroupBox4', design.resultControls[0]]);
        assert.ok(group.top >= 0 && first.bottom <= viewport.height, `${name}: the results' group at ${group.top} px, ` +
            `${design.resultControls[0]} ending at ${first.bottom} px in ${viewport.height}`);
        await page.context().close();
    }
});

// Below the phone's designed width: a 320 px phone, 1280 px at 400 %, and
// 256 px. Each result is a right-aligned text of 22 characters; its digits
// must show, however little room there is, and stay in view after the
// field has had the focus; each size shows its whole text; a copy of a
// result is its whole text. The worked example is entered on the window's
// initial sides, which are its own, so that they show their texts too.
test('narrow screens: the results\' digits and the sizes always show; a copy is the whole text', async () => {
    for (const viewport of [{ width: 320, height: 568 }, { width: 320, height: 192 }, { width: 256, height: 512 }]) {
        const what = `${viewport.width} x ${viewport.height}`;
        const page = await Open(browser, { viewport, permissions: ['clipboard-read', 'clipboard-write'] });
        await page.fill('#Edit_InG', kRect200.entries.Edit_InG);
        await page.click('#Button_H_cal');
        await page.click('#Edit_G');
        await page.click('#Edit_InG');
        await page.evaluate(() => new Promise(requestAnimationFrame));  // what the next paint shows
        const fields = await page.evaluate(names => names.map(name => {
            const e = document.getElementById(name);
            return { name, end: e.scrollLeft + e.clientWidth, width: e.scrollWidth };
        }), [...design.resultControls, 'ComboBox_D', 'ComboBox_L', 'ComboBox_W']);
        for (const field of fields)
            assert.ok(field.end >= field.width - kTolerance, `${what}: ${field.name} shows ${field.end} of ${field.width} px`);
        await page.focus('#Edit_V');
        await page.keyboard.press('Control+A');
        await page.keyboard.press('Control+C');
        assert.equal(await page.evaluate(() => navigator.clipboard.readText()), kRect200.outcome.results[0], what);
        // A result of 19 digits and more: every one of them shows.
        await page.fill('#Edit_InG', '123456789012');
        await page.click('#Button_H_cal');
        const digits = await page.evaluate(names => names.map(name => {
            const e = document.getElementById(name);
            const text = e.value;
            e.value = text.trim();  // its digits alone, in the field as it is
            const seen = { name, text, needed: e.scrollWidth, room: e.clientWidth };
            e.value = text;
            return seen;
        }), design.resultControls);
        for (const field of digits)
            assert.ok(field.needed <= field.room, `${what}: ${field.name} '${field.text.trim()}' needs ${field.needed} px in ${field.room}`);
        await Shot(page, `layout_narrow_${viewport.width}x${viewport.height}`);
        await page.context().close();
    }
});

test('on a touch screen: a size list\'s items are finger-high, and a tap on ▼ raises no keyboard', async () => {
    for (const viewport of [kPhoneViewport, { width: 844, height: 390 }]) {
        const what = `${viewport.width} x ${viewport.height}`;
        const page = await Open(browser, { viewport, hasTouch: true });
        await page.tap('#ComboBox_W + .drop');
        assert.equal(await page.isVisible('#ComboBox_W_list'), true, what);
        // A text field with the focus is what raises a phone's keyboard.
        assert.notEqual(await page.evaluate(() => document.activeElement.type), 'text', what);
        const heights = await page.evaluate(() =>
            [...document.querySelectorAll('#ComboBox_W_list [role="option"]')].map(o => o.getBoundingClientRect().height));
        assert.ok(heights.every(h => h >= kFinger), `${what}: items ${Math.min(...heights)} px high`);
        await Shot(page, `layout_list_${viewport.width}x${viewport.height}`, { fullPage: false });
        await page.tap('#ComboBox_W_item2');
        assert.equal(await page.inputValue('#ComboBox_W'), '200', what);
        assert.equal(await page.isHidden('#ComboBox_W_list'), true, what);
        await page.tap('#ComboBox_W + .drop');
        await page.tap('#Form_Duct_caption');  // elsewhere: the list closes
        assert.equal(await page.isHidden('#ComboBox_W_list'), true, what);
        await page.context().close();
    }
});

// Under forced colours, in both schemes, a list's highlighted item shows its
// text and ▼ is an arrow.
test('under forced colours: the highlighted item\'s text shows, and ▼ is an arrow', async () => {
    for (const colorScheme of ['dark', 'light']) {
        const page = await Open(browser);
        await page.emulateMedia({ forcedColors: 'active', colorScheme });
        await ExpectForcedColoursShowListAndArrow(page, png => Pixels(browser, png), colorScheme);
        await Shot(page, `layout_forced_colours_${colorScheme}`);
        await page.context().close();
    }
});

// The user's text settings: a larger text size makes the text and the window
// grow together; a least text size above the design's font makes the window
// grow with the text it raises. Either way nothing is clipped or overlaps.
test('the browser\'s text size and least text size: the text grows, nothing is clipped', async () => {
    for (const [name, webprefs, font] of [['text_size_24', { default_font_size: 24 }, kFontPixels * 24 / 16],
        ['least_text_size_20', { minimum_font_size: 20 }, 20]]) {
        const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'ductcalc-profile-'));
        const context = await LaunchChromiumWithPreferences(folder, { webkit: { webprefs } }, { viewport: kDesktopViewport });
        try {
            const page = await context.newPage();
            await page.goto(pageUrl);
            await WaitReady(page);
            const m = await Measure(page, '#Form_Duct');
            for (const control of m.controls)
                assert.ok(Math.abs(control.font - font) < kTolerance, `${name}: ${control.name}: ${control.font} px text`);
            const scale = font / kFontPixels;
            CheckLayout(m, name, { scale });
            await Shot(page, `layout_${name}`);
            await page.click('#Button_H_help');
            CheckLayout(await Measure(page, '#Form_help1'), `${name} help`, { scale });
        } finally {
            await context.close();
            fs.rmSync(folder, { recursive: true });
        }
    }
});
