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

// The application title from the page's address, as the desktop forms it
// from the executable's name: the file name cut at the first ".", every
// character after the first in lower case ("/x/DuctCalc.html" ->
// "Ductcalc"). An address that names a folder, not a file, is taken for
// `pageFileName`, the name the page is built with.
function ApplicationTitle(path, pageFileName) {
    const file = decodeURIComponent(path.slice(path.lastIndexOf('/') + 1)) || pageFileName;
    const name = file.split('.')[0];
    return name.slice(0, 1) + name.slice(1).toLowerCase();
}

// A control's grid cell in a phone's stacked layout, as CSS grid-row and
// grid-column read it: column 0 spans the whole row.
function PhoneCell([row, column]) {
    return {row: String(row), column: column === 0 ? '1 / -1' : String(column)};
}

// What the page says once the program has ended and the browser does not
// let it close itself, with the window's caption.
function EndedText(caption) {
    return `${caption}已退出。`;
}
