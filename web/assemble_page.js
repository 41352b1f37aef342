'use strict';
// Makes the one self-contained page: the template with the core's glue, the
// core's WebAssembly (base64), the description (kDesign) and the page's
// scripts in its one inline script, and a Content-Security-Policy that
// allows exactly that script and the style beside it, by their hashes, and
// WebAssembly. In the template, @DESIGN:a.b@ stands for the description's
// a.b, and @DESIGN_PIXEL@ for a design pixel in CSS pixels.
// Usage: node assemble_page.js TEMPLATE GLUE_JS CORE_WASM DESIGN_JSON PAGE_FILE_NAME OUTPUT SCRIPT...
const crypto = require('crypto');
const fs = require('fs');

const [template, glue, wasm, designJson, pageFileName, output, ...scripts] = process.argv.slice(2);
const read = file => fs.readFileSync(file, 'utf8');
const design = JSON.parse(read(designJson));
const kCssPixelsPerInch = 96;

// What the page's script reads of the description: all but the icon, which
// it draws itself (window.js) and its tests hold to the description's.
function PageDesign({ icon, iconGrid, ...page }) {
    return page;
}

const script = [
    `const kCoreWasmBase64 = '${fs.readFileSync(wasm).toString('base64')}';`,
    read(glue),
    `const kDesign = ${JSON.stringify(PageDesign(design))};`,
    `const kPageFileName = ${JSON.stringify(pageFileName)};  // the name the page is built with`,
    ...scripts.map(read),
].join('\n');
if (/<\/script|<!--/i.test(script))
    throw new Error('the script would end its element early');

const Fact = path => {
    const value = path.split('.').reduce((object, key) => object[key], design);
    if (typeof value !== 'string' && typeof value !== 'number')
        throw new Error(`the description has no ${path}`);
    return String(value);
};
let page = read(template)
    .replace(/@DESIGN_PIXEL@/g, () => String(kCssPixelsPerInch / design.designDpi))
    .replace(/@DESIGN:([\w.]+)@/g, (_, path) => Fact(path))
    .replace('@PAGE_SCRIPT@', () => script);
const hash = tag => {
    const match = page.match(new RegExp(`<${tag}>([\\s\\S]*?)</${tag}>`));
    return `'sha256-${crypto.createHash('sha256').update(match[1], 'utf8').digest('base64')}'`;
};
const policy = ["default-src 'none'", `script-src ${hash('script')} 'wasm-unsafe-eval'`,
    `style-src ${hash('style')}`, "base-uri 'none'", "form-action 'none'"].join('; ');
page = page.replace('@CONTENT_SECURITY_POLICY@', () => policy);
fs.writeFileSync(output, page);
