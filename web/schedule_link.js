'use strict';
// The schedule in a link: its settings and every row's entries in the
// address's fragment, which is never sent to a server, compact enough that
// a hundred rows stay within a few thousand characters in any script.
// Plain functions, which node tests without a browser.
//
// A link is kScheduleLinkPrefix, kLinkPacked, then its text packed: in
// the zlib form (RFC 1950, what CompressionStream('deflate') writes), as
// base64url. The zlib form ends with the text's Adler-32, so that a link
// cut short (by a mail program, a chat's preview) or changed fails to
// unpack, and opens nothing. The text, lines split by '~', the first the
// settings, then one for each row; a line's cells split by '_', a row's
// empty cells at its end left out. A cell's letters, digits, '.' and '-'
// stand as they are; every run of other characters is '(' + the
// base64url of its UTF-8 + ')', so that '_', '~' and any character at all
// are data. A cell that is the same as the one above it, and longer than
// one character, is '*':
//   settings "", "10"; rows [A, "", 圆形, 500, "", "", 5000], [B, A, 圆形, 500]
//   -> text "_10~A__(5ZyG5b2i)_500___5000~B_A_*_*"
// The page's first links carried that text as it is, after the prefix:
// "#schedule=_10~A__(5ZyG5b2i)_500___5000~B_A_*_*"; they still open.
// A link read back gives the same texts. Any other text is read leniently,
// as if typed: a character outside the grammar stands for itself, and so
// does a '(' without its ')' or with what is no base64url of UTF-8 after it;
// a '*' alone on the first row is an empty cell.
//
// A link is refused, not cut: one longer than kMaxLinkLength, one of more
// than kMaxLinkRows rows, one whose text unpacks to more than
// kMaxLinkText characters.

const kScheduleView = '#schedule';  // the view's own address
const kScheduleLinkPrefix = kScheduleView + '=';
// Marks a packed link; the first links' text never begins with it, as it
// writes a '!' escaped.
const kLinkPacked = '!';
// The longest address a browser opens: Firefox's limit, below Chromium's
// 2 MiB. A longer link is neither made nor opened.
const kMaxLinkLength = 1 << 20;
// The most rows a link carries: the page keeps every row in its document
// (a row is 24 elements), and 10,000 rows is what it lays out and
// recomputes in seconds, where a link of millions of tiny rows would hold
// the tab for minutes and gigabytes.
const kMaxLinkRows = 10000;
// The longest text a link unpacks to, in characters: 16 MiB, some forty
// times a 10,000-row schedule's, so that a small link cannot make the page
// hold and read hundreds of megabytes (DEFLATE packs up to 1,032 to 1).
const kMaxLinkText = 16 << 20;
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

// The text of a link for `settings` (texts) and `rows` (each its entries' texts).
function LinkText(settings, rows) {
    return [LinkLine(settings, null), ...rows.map((row, r) => LinkLine(row, rows[r - 1]))].join(kLinkRowBreak);
}

// Bytes through a browser's compression stream, `Stream` (CompressionStream
// or DecompressionStream) of the zlib form; what comes out beyond `most`
// bytes is not read, and gives null. The bytes go in as a stream of the
// bytes in hand (a Blob's would go through the browser's storage).
async function ThroughStream(Stream, bytes, most) {
    const input = new ReadableStream({ start(stream) { stream.enqueue(bytes); stream.close(); } });
    const reader = input.pipeThrough(new Stream('deflate')).getReader();
    const parts = [];
    let size = 0;
    for (let part; !(part = await reader.read()).done;) {
        size += part.value.length;
        if (size > most) {
            reader.cancel().catch(() => {});
            return null;
        }
        parts.push(part.value);
    }
    const out = new Uint8Array(size);
    parts.reduce((at, part) => (out.set(part, at), at + part.length), 0);
    return out;
}

// The link's fragment for `settings` (texts) and `rows` (each its entries'
// texts), packed; null where the schedule is more than a link carries
// (more than kMaxLinkRows rows, or a text over kMaxLinkText), which
// opening it would refuse.
async function ScheduleLink(settings, rows) {
    const text = LinkText(settings, rows);
    if (rows.length > kMaxLinkRows || text.length > kMaxLinkText)
        return null;
    const packed = await ThroughStream(CompressionStream, new TextEncoder().encode(text), Infinity);
    return kScheduleLinkPrefix + kLinkPacked + Base64Url(packed);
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

// Whether a link's text has more than `most` rows, counted without
// splitting it, which for millions of rows would itself take the memory.
function MoreRowsThan(text, most) {
    let rows = 0;
    for (let at = text.indexOf(kLinkRowBreak); at >= 0 && rows <= most; at = text.indexOf(kLinkRowBreak, at + 1))
        ++rows;
    return rows > most;
}

// The schedule a link's text gives: {settings, rows} with `settingCount`
// settings and `entryCount` entries a row (cells beyond dropped, missing
// ones empty), each cell at most `maxLength` UTF-16 units long, as typing
// it into the view's inputs gives (WithinLength).
function ScheduleFromText(text, settingCount, entryCount, maxLength) {
    const Cut = cell => (cell === null ? cell : WithinLength(cell, maxLength));
    const Sized = (cells, n) => Array.from({length: n}, (_, i) => (i < cells.length ? Cut(cells[i]) : ''));
    const [settings, ...lines] = text.split(kLinkRowBreak).map(LinkLineCells);
    const rows = [];
    for (const cells of lines) {
        const above = rows[rows.length - 1];
        rows.push(Sized(cells, entryCount).map((cell, i) => cell ?? (above ? above[i] : '')));
    }
    return {settings: Sized(settings, settingCount), rows};
}

// What a fragment gives, once unpacked: {settings, rows} (ScheduleFromText,
// each cell at most `maxLength` long);
// {refused: 'incomplete'} where a packed link does not unpack (cut short,
// or changed); {refused: 'too-large'} where it is over a link's limits;
// or null where it is no schedule link. Percent escapes a browser or a
// mail program put in are decoded first, where they are valid.
async function ScheduleFromLink(fragment, settingCount, entryCount, maxLength) {
    if (!fragment.startsWith(kScheduleLinkPrefix))
        return null;
    if (fragment.length > kMaxLinkLength)
        return {refused: 'too-large'};
    let body = fragment.slice(kScheduleLinkPrefix.length);
    try {
        body = decodeURIComponent(body);
    } catch {
        // not valid escapes: the text as it stands
    }
    let text = body;
    if (body.startsWith(kLinkPacked)) {
        const packed = body.slice(kLinkPacked.length);
        if (!/^[A-Za-z0-9_-]*$/.test(packed) || packed.length % 4 === 1)
            return {refused: 'incomplete'};
        const bytes = Uint8Array.from(atob(packed.replace(/-/g, '+').replace(/_/g, '/')), c => c.charCodeAt(0));
        // kMaxLinkText counted in bytes: the writer's text is ASCII, a byte a character.
        const unpacked = await ThroughStream(DecompressionStream, bytes, kMaxLinkText).catch(() => undefined);
        if (unpacked === undefined)
            return {refused: 'incomplete'};
        if (unpacked === null)
            return {refused: 'too-large'};
        text = new TextDecoder().decode(unpacked);
    }
    if (MoreRowsThan(text, kMaxLinkRows))
        return {refused: 'too-large'};
    return ScheduleFromText(text, settingCount, entryCount, maxLength);
}
