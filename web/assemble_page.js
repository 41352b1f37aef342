'use strict';
// Makes the one self-contained page: the template with the windows' markup
// (window_markup.js), their places in its style and the tab's icon; the
// core's WebAssembly (gzipped, as base64, in an element of its own); the core's glue,
// the description (kDesign) and the page's scripts in its one script, held
// compressed (raw DEFLATE, as base64, with its size), which
// run_after_paint.js inflates and runs once the windows have been
// painted; and a
// Content-Security-Policy that allows exactly those two scripts and the
// style, by their hashes, WebAssembly, and images the page holds itself
// (the tab's icon). In the template, @DESIGN:a.b@ stands for the description's
// a.b, @DESIGN_PIXEL@ for a design pixel in CSS pixels, @PHONE_MEDIA@ for
// the phone layout's media query, and @TAB_ICON@, @PLACES@ and
// @WINDOWS@ for the markup.
// With --host, the page is the one for a host's folder (assemble_site.js):
// its head links the web app manifest MANIFEST, its script knows its
// worker WORKER (kWorkerFile, which host.js registers), and its policy
// allows both, and the manifest's icons, from the page's own host.
// The scripts go in minified (terser, pinned in this folder's package-lock.json, found
// through NODE_PATH), so that the page's bytes, all read before its first
// paint, are fewer; the policy's hashes are of what ships.
// Usage: node assemble_page.js [--host MANIFEST WORKER] TEMPLATE GLUE_JS CORE_WASM DESIGN_JSON PAGE_FILE_NAME OUTPUT SCRIPT...
const crypto = require('crypto');
const fs = require('fs');
const zlib = require('zlib');
const { join } = require('path');
const { EscapeText } = require('./markup.js');
const { WindowMarkup, DesignPixel } = require('./window_markup.js');
const { minify } = require('terser');

const args = process.argv.slice(2);
const host = args[0] === '--host' ? { manifest: args[1], worker: args[2] } : null;
const [template, glue, wasm, designJson, pageFileName, output, ...scripts] = args.slice(host ? 3 : 0);
const read = file => fs.readFileSync(file, 'utf8');
const design = JSON.parse(read(designJson));
// Where the page takes its phone layout: narrower than the desktop's window
// with its margins, or a touch screen of any width. The style and the
// script both read it (@PHONE_MEDIA@, kPhoneMedia).
const kPhoneMedia = '(max-width: 640px), (pointer: coarse)';

// What the page's script reads of the description: the main window, the
// names of the others, which fields show results and which entries the
// calculation's request takes, and the schedule's columns. The markup holds the rest (window_markup.js).
// Of the main window's controls, what the script reads of each: the
// markup holds their places, items and Tab order.
function PageDesign({ windows: [main, ...dialogs], resultControls, requestEntries, schedule }) {
    const controls = main.controls.map(({ name, kind, caption, checked, text, buddy, announced, phone }) =>
        ({ name, kind, caption, checked, text, buddy, announced, phone }));
    return { windows: [{ name: main.name, caption: main.caption, controls }, ...dialogs.map(({ name }) => ({ name }))],
        resultControls, requestEntries, schedule };
}

const pageScript = [
    read(glue),
    `const kDesign = ${JSON.stringify(PageDesign(design))};`,
    `const kPageFileName = ${JSON.stringify(pageFileName)};  // the name the page is built with`,
    `const kPhoneMedia = ${JSON.stringify(kPhoneMedia)};  // where the page takes its phone layout`,
    // On a host the page is its folder's index, at more than one address: its title is formed from this name.
    `const kHostedName = ${host ? JSON.stringify(pageFileName) : 'null'};`,
    ...(host ? [`const kWorkerFile = ${JSON.stringify(host.worker)};  // what keeps the page for use offline`] : []),
    ...scripts.map(read),
].join('\n');
// Top-level names stay as they are: the scripts share them, as the
// glue's DuctCore; a script's own are shortened.
const Minified = async text => (await minify(text, { ecma: 2022, compress: { passes: 2 }, mangle: true })).code;

// The style without its comments and the blanks nothing needs: a blank
// before a colon and within a value stays, as it may mean something
// (".a :focus", "calc(2 * 3px)").
const MinifiedStyle = style => style.replace(/\/\*[\s\S]*?\*\//g, '').replace(/\s+/g, ' ')
    .replace(/ ?([{};,>]) ?/g, '$1').replace(/: /g, ':').replace(/;}/g, '}').trim();

(async () => {
    const script = await Minified(pageScript);
    const start = await Minified(read(join(__dirname, 'run_after_paint.js')));
    for (const text of [script, start])
        if (/<\/script|<!--/i.test(text))
            throw new Error('a script would end its element early');

    const Fact = path => {
        const value = path.split('.').reduce((object, key) => object[key], design);
        if (typeof value !== 'string' && typeof value !== 'number')
            throw new Error(`the description has no ${path}`);
        return EscapeText(value);  // a caption is text in the markup
    };
    let page = read(template)
        .replace(/@DESIGN_PIXEL@/g, () => String(DesignPixel(design)))
        .replace(/@PHONE_MEDIA@/g, () => kPhoneMedia)
        .replace(/@DESIGN:([\w.]+)@/g, (_, path) => Fact(path));
    const markup = WindowMarkup(design);
    page = page.replace('@TAB_ICON@', () => markup.head)
        .replace('@PLACES@', () => markup.style)
        .replace('@WINDOWS@', () => markup.body)
        .replace('@CORE_BINARY@', () => zlib.gzipSync(fs.readFileSync(wasm), { level: 9 }).toString('base64'))
        .replace('@PAGE_SCRIPT_SIZE@', () => String(Buffer.byteLength(script, 'utf8')))
        .replace('@PAGE_SCRIPT@', () => zlib.deflateRawSync(Buffer.from(script, 'utf8'), { level: 9 }).toString('base64'))
        .replace('@PAGE_START@', () => start);
    page = page.replace(/<style>([\s\S]*?)<\/style>/, (_, style) => `<style>${MinifiedStyle(style)}</style>`);
    if (host)
        page = page.replace('</head>', () => `<link rel="manifest" href="${host.manifest}">\n</head>`);
    // The hash of the text between the page's first `open` and the `close` after it.
    const hash = (open, close) => {
        const match = page.match(new RegExp(`${open}([\\s\\S]*?)${close}`));
        return `'sha256-${crypto.createHash('sha256').update(match[1], 'utf8').digest('base64')}'`;
    };
    // The page's script, which the one after its element runs once inflated, and that one.
    const scriptHashes = [`'sha256-${crypto.createHash('sha256').update(script, 'utf8').digest('base64')}'`,
        hash('</script>\n<script>', '</script>')];
    // On a host, also the manifest, its icons and the worker, from the page's own host.
    const policy = ["default-src 'none'", `script-src ${scriptHashes.join(' ')} 'wasm-unsafe-eval'`,
        `style-src ${hash('<style>', '</style>')}`, ...(host ? ["img-src data: 'self'", "manifest-src 'self'", "worker-src 'self'"]
            : ['img-src data:']), "base-uri 'none'", "form-action 'none'"].join('; ');
    page = page.replace('@CONTENT_SECURITY_POLICY@', () => policy);
    fs.writeFileSync(output, page);
})().catch(error => {
    console.error(error);
    process.exit(1);
});
