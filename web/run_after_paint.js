'use strict';
// The page's one running script at load. The page's own script is held
// compressed, as base64 (PageScript), so that the browser paints the windows' markup as it
// paints static HTML, without first compiling and running a script of a
// hundred kilobytes. It runs just after that first paint, or at the first
// input before it, ahead of that input's own handlers. The policy allows it
// by its hash, as it allows this one. The browser inflates both it and the
// core (CoreBinary) at once, behind the paint, and compiles the core on its
// own threads.

// The bytes an element holds as base64: the browser's own decoder where
// it has one, else a plain loop, the quickest way every browser has.
function Base64Bytes(id) {
    const base64 = document.getElementById(id).textContent;
    if (Uint8Array.fromBase64)
        return Uint8Array.fromBase64(base64);
    const text = atob(base64);
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i)
        bytes[i] = text.charCodeAt(i);
    return bytes;
}

// Raw DEFLATE data (RFC 1951) inflated at once into `size` bytes: for the
// page's script where it must run in the current task (an input, or a page
// coming back, before the browser's stream has given it), which no stream
// of the browser's can; and where the browser has no DecompressionStream
// (nor then WebAssembly), for the page's script to say so.
function Inflate(data, size) {
    let next = 0, buffer = 0, count = 0;  // the byte read next, and the bits read ahead of it
    const Bits = n => {
        for (; count < n; count += 8)
            buffer |= data[next++] << count;
        const value = buffer & ((1 << n) - 1);
        buffer >>>= n;
        count -= n;
        return value;
    };
    // A canonical Huffman code from its codes' lengths, by symbol: a table
    // by the code's next `longest` bits as read (first bit lowest) of the
    // symbol and its code's length, so that a symbol takes one look.
    const Code = lengths => {
        const longest = Math.max(...lengths), table = new Uint16Array(1 << longest);
        for (let length = 1, code = 0; length <= longest; ++length, code <<= 1) {
            lengths.forEach((own, symbol) => {
                if (own !== length)
                    return;
                let reversed = 0;
                for (let i = 0; i < length; ++i)
                    reversed |= (code >> i & 1) << (length - 1 - i);
                for (let at = reversed; at < table.length; at += 1 << length)
                    table[at] = symbol << 4 | length;
                ++code;
            });
        }
        return { table, longest };
    };
    const Decode = ({ table, longest }) => {
        for (; count < longest; count += 8)
            buffer |= data[next++] << count;
        const entry = table[buffer & ((1 << longest) - 1)];
        if (!entry)
            throw new Error('the page\'s script is damaged');
        buffer >>>= entry & 15;
        count -= entry & 15;
        return entry >> 4;
    };
    // The lengths' and distances' bases and extra bits, by code.
    const lengthBase = [], lengthExtra = [], distanceBase = [], distanceExtra = [];
    for (let i = 0, base = 3; i < 28; base += 1 << lengthExtra[i++])
        [lengthBase[i], lengthExtra[i]] = [base, i < 8 ? 0 : (i >> 2) - 1];
    lengthBase.push(258);
    lengthExtra.push(0);
    for (let i = 0, base = 1; i < 30; base += 1 << distanceExtra[i++])
        [distanceBase[i], distanceExtra[i]] = [base, i < 4 ? 0 : (i >> 1) - 1];
    const kLengthOrder = [16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15];
    const out = new Uint8Array(size);
    let at = 0, last = 0;
    while (!last) {
        last = Bits(1);
        const type = Bits(2);
        if (type === 0) {  // stored: from the next byte, its length and the length's complement first
            Bits(count & 7);
            const length = Bits(16);
            Bits(16);
            for (let i = 0; i < length; ++i)
                out[at++] = Bits(8);
            continue;
        }
        let literals, distances;
        if (type === 1) {
            literals = Code(Array.from({ length: 288 }, (_, i) => (i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8)));
            distances = Code(new Array(30).fill(5));
        } else {
            const literalCount = Bits(5) + 257, distanceCount = Bits(5) + 1, lengthCount = Bits(4) + 4;
            const codeLengths = new Array(19).fill(0);
            for (let i = 0; i < lengthCount; ++i)
                codeLengths[kLengthOrder[i]] = Bits(3);
            const lengthCode = Code(codeLengths);
            const lengths = [];
            while (lengths.length < literalCount + distanceCount) {
                const symbol = Decode(lengthCode);
                if (symbol < 16)
                    lengths.push(symbol);
                else if (symbol === 16)
                    lengths.push(...new Array(3 + Bits(2)).fill(lengths[lengths.length - 1]));
                else
                    lengths.push(...new Array(symbol === 17 ? 3 + Bits(3) : 11 + Bits(7)).fill(0));
            }
            literals = Code(lengths.slice(0, literalCount));
            distances = Code(lengths.slice(literalCount));
        }
        for (let symbol; (symbol = Decode(literals)) !== 256;) {
            if (symbol < 256) {
                out[at++] = symbol;
                continue;
            }
            const length = lengthBase[symbol - 257] + Bits(lengthExtra[symbol - 257]);
            const distanceCode = Decode(distances);
            const distance = distanceBase[distanceCode] + Bits(distanceExtra[distanceCode]);
            for (let i = 0; i < length; ++i, ++at)
                out[at] = out[at - distance];
        }
    }
    return out;
}

// What an element holds as base64, inflated by the browser (`format`, as
// DecompressionStream names it), behind the paint: from a stream of the
// bytes in hand, which a Blob's would read through the browser's storage,
// later.
function Inflated(id, format) {
    const bytes = new ReadableStream({ start(stream) { stream.enqueue(Base64Bytes(id)); stream.close(); } });
    return new Response(bytes.pipeThrough(new DecompressionStream(format)));
}

// The core's compiled module (its binary gzipped by the build), for the
// page's script (start.js); none where the browser has no WebAssembly,
// which the page's script then says.
const kCoreModule = typeof WebAssembly === 'object'
    ? Inflated('CoreBinary', 'gzip').arrayBuffer().then(binary => WebAssembly.compile(binary)) : null;

(() => {
    const kInputs = ['pointerdown', 'keydown', 'focusin', 'input', 'click'];
    const held = document.getElementById('PageScript');
    let text = null, ran = false;  // the page's script as the browser's stream gives it, once it has
    function Run() {
        if (ran)
            return;
        ran = true;
        for (const type of kInputs)
            removeEventListener(type, Run, true);
        const script = document.createElement('script');
        script.textContent = text ?? new TextDecoder().decode(Inflate(Base64Bytes('PageScript'), Number(held.dataset.size)));
        document.body.append(script);
    }
    // A page that comes back with what was typed (Back, Forward: its history
    // entry; a reload, which may find it in its tab's storage) or opens a
    // link shows those entries in its first paint, not the initial ones for
    // a frame. The navigation's type, not the storage, whose first use
    // costs the paint several milliseconds.
    const [navigation] = performance.getEntriesByType('navigation');
    if (history.state !== null || location.hash !== '' || (navigation && navigation.type === 'reload')) {
        Run();
        return;
    }
    const inflated = typeof DecompressionStream === 'function'
        ? Inflated('PageScript', 'deflate-raw').text().then(t => { text = t; }) : Promise.resolve();
    for (const type of kInputs)
        addEventListener(type, Run, true);
    // A frame's callbacks run just before its paint, and a task they queue just after it.
    requestAnimationFrame(() => setTimeout(() => inflated.finally(Run)));
})();
