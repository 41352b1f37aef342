'use strict';
// The page's own rules, where a page differs from the desktop program:
// plain functions of their arguments, which node tests without a browser.

// The decimal separator of the browser's language, by the desktop's rule:
// `decimal` is the language's separator as Intl writes it, and `usable`
// says whether the number texts can use a character code; else a full stop.
// ',' -> ','; '٫' (U+066B) -> '.'.
function DecimalSeparatorOf(decimal, usable) {
    const code = decimal && decimal.length === 1 ? decimal.charCodeAt(0) : 0;
    return code <= 0xff && usable(code) ? decimal : '.';
}

// A number's text in another decimal separator's form, as a link carries
// it: the separator `from` and `to` swapped, so that every text comes back
// as it was. ("1.000,5", ',', '.') -> "1,000.5"; ("1.5", '.', '.') -> "1.5".
function InSeparatorForm(text, from, to) {
    return from === to ? text : text.replace(/./gsu, c => (c === from ? to : c === to ? from : c));
}

// A file name from an address: its escapes decoded, or, where it is no
// valid escaped text ("100%.html", "%ZZ.html"), the name as it stands.
function DecodedName(name) {
    try {
        return decodeURIComponent(name);
    } catch (error) {
        if (error instanceof URIError)
            return name;
        throw error;
    }
}

// The file name the application title is formed from (the core's rule),
// as the desktop takes its executable's: the page's own, from its address.
// An address that names a folder, not a file, is taken for `pageFileName`,
// the name the page is built with. "/x/DuctCalc.html" -> "DuctCalc.html".
function PageFileName(path, pageFileName) {
    return DecodedName(path.slice(path.lastIndexOf('/') + 1)) || pageFileName;
}

// What the page says once the program has ended and the browser does not
// let it close itself, with the window's caption.
function EndedText(caption) {
    return `${caption}已退出。`;
}

// What the page says where the browser cannot run WebAssembly, and where
// the program failed to start.
function NoWebAssemblyText(caption) {
    return `${caption}无法在此浏览器中运行：浏览器未启用 WebAssembly。请在启用 WebAssembly 的浏览器中打开本页。`;
}
function StartFailedText(caption) {
    return `${caption}无法启动。`;
}
