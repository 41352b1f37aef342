'use strict';
// Makes the one self-contained page: the template with the core's glue, the
// core's WebAssembly (base64) and the window script in its one inline
// script, and a Content-Security-Policy that allows exactly that script and
// the style beside it, by their hashes, and WebAssembly.
// Usage: node assemble_page.js TEMPLATE GLUE_JS CORE_WASM WINDOW_JS PAGE_FILE_NAME OUTPUT
const crypto = require('crypto');
const fs = require('fs');

const [template, glue, wasm, windowScript, pageFileName, output] = process.argv.slice(2);
const read = file => fs.readFileSync(file, 'utf8');

const script = [
    `const kCoreWasmBase64 = '${fs.readFileSync(wasm).toString('base64')}';`,
    read(glue),
    read(windowScript).replace('@PAGE_FILE_NAME@', pageFileName),
].join('\n');
if (/<\/script|<!--/i.test(script))
    throw new Error('the script would end its element early');

let page = read(template).replace('@PAGE_SCRIPT@', () => script);
const hash = tag => {
    const match = page.match(new RegExp(`<${tag}>([\\s\\S]*?)</${tag}>`));
    return `'sha256-${crypto.createHash('sha256').update(match[1], 'utf8').digest('base64')}'`;
};
const policy = ["default-src 'none'", `script-src ${hash('script')} 'wasm-unsafe-eval'`,
    `style-src ${hash('style')}`, "base-uri 'none'", "form-action 'none'"].join('; ');
page = page.replace('@CONTENT_SECURITY_POLICY@', () => policy);
fs.writeFileSync(output, page);
