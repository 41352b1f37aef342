'use strict';
// Elements built in node at the page's build, with the same calls as the
// page's own Element (window.js), that write themselves as HTML: every text
// and attribute value escaped, so that a text of the description is shown
// as it is and never read as markup.

const kVoidTags = new Set(['input', 'link', 'meta']);

function EscapeText(text) {
    return String(text).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
}

function EscapeAttribute(value) {
    return EscapeText(value).replace(/"/g, '&quot;');
}

class MarkupElement {
    constructor(tag, attributes) {
        this.tag = tag;
        this.attributes = attributes;
        this.children = [];
    }

    append(...children) {
        this.children.push(...children);
    }

    prepend(...children) {
        this.children.unshift(...children);
    }

    get html() {
        const attributes = Object.entries(this.attributes).map(([name, value]) => ` ${name}="${EscapeAttribute(value)}"`);
        const start = `<${this.tag}${attributes.join('')}>`;
        if (kVoidTags.has(this.tag))
            return start;
        let content = this.children.map(c => (typeof c === 'string' ? EscapeText(c) : c.html)).join('');
        // The parser drops a line end just after <textarea>: one more keeps the text's own.
        if (this.tag === 'textarea' && content.startsWith('\n'))
            content = '\n' + content;
        return `${start}${content}</${this.tag}>`;
    }
}

// An element: `properties` its attributes, but `text`, its text; then its children.
function Element(tag, properties = {}, ...children) {
    const { text, ...attributes } = properties;
    const e = new MarkupElement(tag, attributes);
    if (text !== undefined)
        e.append(String(text));
    e.append(...children);
    return e;
}

// An SVG element, in the HTML parser's SVG namespace by its place in an <svg>.
function SvgElement(tag, attributes) {
    return new MarkupElement(tag, attributes);
}

// An SVG element and its children from a drawing's [tag, attributes, children].
function SvgTree([tag, attributes, children]) {
    const e = SvgElement(tag, attributes);
    e.append(...children.map(SvgTree));
    return e;
}

module.exports = { Element, SvgElement, SvgTree, EscapeText };
