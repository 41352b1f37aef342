'use strict';
// Makes the rest of the folder to put on a host, beside its page (index.html,
// which assemble_page.js --host writes there): the window's icon
// (window_icon.js, from the description) drawn by rsvg-convert at the sizes
// phones ask for, as it is (purpose "any") and inside the safe zone of a
// mask on a background that fills it ("maskable"); the web app manifest,
// which names the program in Chinese, and in English for English
// browsers, and gives those icons; and the worker that keeps all of them
// for use offline, its cache named for this build by what the files hold.
// Usage: node assemble_site.js DESIGN_JSON WINDOW_ICON_JS WORKER_TEMPLATE RSVG_CONVERT SITE_DIR
//            PAGE MANIFEST WORKER NAME SHORT_NAME ENGLISH_NAME ENGLISH_SHORT_NAME ICON...
// PAGE, MANIFEST and WORKER are file names in SITE_DIR; each ICON is
// PURPOSE:PIXELS:FILE_NAME.
const { execFileSync } = require('child_process');
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');

const [designJson, windowIconJs, workerTemplate, rsvgConvert, site, pageName, manifestName, workerName,
    name, shortName, englishName, englishShortName, ...icons] = process.argv.slice(2);
const design = JSON.parse(fs.readFileSync(designJson, 'utf8'));
const { WindowIconDrawing } = require(path.resolve(windowIconJs));
const { SvgTree } = require('./markup.js');

// A maskable icon is cut to any shape that holds the circle of 40 % of its
// size round its centre: the drawing, whose rim reaches half the grid from
// its centre, is scaled into that circle on a background of the palette's
// white.
const kSafeZoneRadius = 0.4;  // of the icon's size
const kMaskBackground = '#ffffff';
function IconSvg(purpose) {
    const [, svgAttributes, drawn] = WindowIconDrawing(design.icon, design.iconGrid);  // drawn: the pen's group of the shapes
    const grid = design.iconGrid;
    const middle = grid / 2;
    const centre = (grid - 1) / 2;  // the drawing's, on the desktop's pixel grid
    const body = purpose === 'maskable'
        ? [['rect', { width: grid, height: grid, fill: kMaskBackground }, []],
            ['g', { transform: `translate(${middle} ${middle}) scale(${kSafeZoneRadius * grid / middle}) ` +
                `translate(${-centre} ${-centre})` }, drawn]]
        : drawn;
    return SvgTree(['svg', { xmlns: 'http://www.w3.org/2000/svg', ...svgAttributes }, body]).html;
}

const written = [pageName];
function Write(file, content) {
    fs.writeFileSync(path.join(site, file), content);
    written.push(file);
}

const manifestIcons = icons.map(icon => {
    const [purpose, pixels, file] = icon.split(':');
    const png = execFileSync(rsvgConvert, ['--width', pixels, '--height', pixels, '--format', 'png'],
        { input: IconSvg(purpose) });
    Write(file, png);
    return { src: file, sizes: `${pixels}x${pixels}`, type: 'image/png', purpose };
});

const manifest = {
    name, short_name: shortName, lang: design.language, dir: 'ltr',
    start_url: './', scope: './', display: 'standalone',
    icons: manifestIcons,
    translations: { en: { name: englishName, short_name: englishShortName } },
};
Write(manifestName, JSON.stringify(manifest, null, 2) + '\n');

// The worker asks for the page by its folder's address, as the page is
// opened and started from the home screen.
const build = crypto.createHash('sha256');
for (const file of written)
    build.update(file).update('\0').update(fs.readFileSync(path.join(site, file)));
const kPageAddress = './';
const kept = written.map(file => (file === pageName ? kPageAddress : file));
Write(workerName, fs.readFileSync(workerTemplate, 'utf8')
    .replace('@BUILD@', () => build.digest('hex').slice(0, 16))
    .replace('@FILES@', () => JSON.stringify(kept))
    .replace('@PAGE@', () => JSON.stringify(kPageAddress)));
