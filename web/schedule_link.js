'use strict';
// The schedule in a link: its settings and every row's entries in the
// address's fragment, which is never sent to a server, compact enough that
// a hundred rows stay within a few thousand characters. Plain functions,
// which node tests without a browser.
//
// After kScheduleLinkPrefix, lines split by '~', the first the settings,
// then one for each row; a line's cells split by '_', a row's empty cells
// at its end left out. A cell's letters, digits, '.' and '-' stand as they
// are; every run of other characters is '(' + the base64url of its UTF-8 +
// ')', so that '_', '~' and any character at all are data. A cell that is
// the same as the one above it, and longer than one character, is '*':
//   settings "", "10"; rows [A, "", 圆形, 500, "", "", 5000], [B, A, 圆形, 500]
//   -> "#schedule=_10~A__(5ZyG5b2i)_500___5000~B_A_*_*"
// A link read back gives the same texts. Any other text is read leniently,
// as if typed: a character outside the grammar stands for itself, and so
// does a '(' without its ')' or with what is no base64url of UTF-8 after it;
// a '*' alone on the first row is an empty cell.

const kScheduleView = '#schedule';  // the view's own address
const kScheduleLinkPrefix = kScheduleView + '=';
const kLinkRowBreak = '~';
const kLinkCellBreak = '_';
const kLinkPlain = /[A-Za-z0-9.-]+/y;

function Base64Url(bytes) {
    let binary = '';
    for (const byte of bytes)
        binary += String.fromCharCode(byte);
    return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

// The texts of base64url text, or null where it is none, or no UTF-8.
function FromBase64Url(text) {
    if (!/^[A-Za-z0-9_-]*$/.test(text) || text.length % 4 === 1)
        return null;
    try {
        const binary = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
        const bytes = Uint8Array.from(binary, c => c.charCodeAt(0));
        const decoded = new TextDecoder('utf-8', {fatal: true}).decode(bytes);
        return Base64Url(new TextEncoder().encode(decoded)) === text ? decoded : null;
    } catch {
        return null;
    }
}

function LinkCell(text) {
    let out = '';
    for (let at = 0; at < text.length;) {
        kLinkPlain.lastIndex = at;
        const plain = kLinkPlain.exec(text);
        if (plain) {
            out += plain[0];
            at += plain[0].length;
            continue;
        }
        let end = at;
        while (end < text.length && !/[A-Za-z0-9.-]/.test(text[end]))
            ++end;
        out += '(' + Base64Url(new TextEncoder().encode(text.slice(at, end))) + ')';
        at = end;
    }
    return out;
}

const kLinkSameAsAbove = '*';

function LinkLine(cells, above) {
    let last = cells.length;
    while (last > 0 && cells[last - 1] === '')
        --last;
    return cells.slice(0, last).map((text, i) => {
        const cell = LinkCell(text);
        return above && above[i] === text && cell.length > kLinkSameAsAbove.length ? kLinkSameAsAbove : cell;
    }).join(kLinkCellBreak);
}

// The link's fragment for `settings` (texts) and `rows` (each its entries' texts).
function ScheduleLink(settings, rows) {
    return kScheduleLinkPrefix + [LinkLine(settings, null), ...rows.map((row, r) => LinkLine(row, rows[r - 1]))]
        .join(kLinkRowBreak);
}

// The cells of one line of a link, read leniently; kLinkSameAsAbove's
// cells as null. An escape is read before a cell break, since base64url
// holds '_'.
function LinkLineCells(line) {
    const cells = [], raw = [];
    let text = '', source = '';
    for (let at = 0; at < line.length;) {
        const c = line[at];
        if (c === '(') {
            const close = line.indexOf(')', at + 1);
            const decoded = close < 0 ? null : FromBase64Url(line.slice(at + 1, close));
            if (decoded !== null) {
                text += decoded;
                source += line.slice(at, close + 1);
                at = close + 1;
                continue;
            }
        }
        ++at;
        if (c === kLinkCellBreak) {
            cells.push(text);
            raw.push(source);
            text = source = '';
            continue;
        }
        text += c;
        source += c;
    }
    cells.push(text);
    raw.push(source);
    return cells.map((cell, i) => (raw[i] === kLinkSameAsAbove ? null : cell));
}

// A text cut to at most `maxLength` UTF-16 units, as an input with that
// maxlength takes it, a character not cut in two.
function WithinLength(text, maxLength) {
    if (text.length <= maxLength)
        return text;
    const last = text.charCodeAt(maxLength - 1);
    return text.slice(0, last >= 0xd800 && last <= 0xdbff ? maxLength - 1 : maxLength);
}

// What a fragment gives: {settings, rows} with `settingCount` settings and
// `entryCount` entries a row (cells beyond dropped, missing ones empty),
// each cell at most `maxLength` UTF-16 units long, as typing it into the
// view's inputs gives (WithinLength); or null where it is no schedule
// link. Percent escapes a browser or a mail program put in are decoded
// first, where they are valid.
function ScheduleFromLink(fragment, settingCount, entryCount, maxLength) {
    if (!fragment.startsWith(kScheduleLinkPrefix))
        return null;
    let body = fragment.slice(kScheduleLinkPrefix.length);
    try {
        body = decodeURIComponent(body);
    } catch {
        // not valid escapes: the text as it stands
    }
    const Cut = cell => (cell === null ? cell : WithinLength(cell, maxLength));
    const Sized = (cells, n) => Array.from({length: n}, (_, i) => (i < cells.length ? Cut(cells[i]) : ''));
    const [settings, ...lines] = body.split(kLinkRowBreak).map(LinkLineCells);
    const rows = [];
    for (const cells of lines) {
        const above = rows[rows.length - 1];
        rows.push(Sized(cells, entryCount).map((cell, i) => cell ?? (above ? above[i] : '')));
    }
    return {settings: Sized(settings, settingCount), rows};
}
