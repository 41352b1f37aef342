'use strict';
// An editable drop-down combo box, as the WAI-ARIA combobox pattern has it:
// any text may be typed; Down, Alt+Down or F4 opens the list, Up and Down
// move through it, Enter picks, Esc closes it; a click on the arrow opens
// or closes it, a click on an item picks it. A tap on the arrow leaves the
// focus on the arrow, not the text: a phone would raise its keyboard. `name` is the id of its text
// field, `items` its list, `text` its initial text, and `labelledBy` the id
// of what names it.
function ComboBox(name, items, text, labelledBy) {
    const listId = name + '_list';
    const input = Element('input', {id: name, type: 'text', role: 'combobox', autocomplete: 'off',
        spellcheck: 'false', inputmode: 'decimal', 'aria-autocomplete': 'none', 'aria-expanded': 'false', 'aria-controls': listId,
        'aria-labelledby': labelledBy});
    input.value = text;
    const drop = Element('button', {type: 'button', class: 'drop', tabindex: '-1', 'aria-labelledby': labelledBy,
        'aria-controls': listId, 'aria-expanded': 'false'});
    // The arrow in the button's text colour, which forced colours keep.
    const arrow = SvgElement('svg', {viewBox: '0 0 8 4', 'aria-hidden': 'true'});
    arrow.append(SvgElement('polygon', {points: '0,0 8,0 4,4', fill: 'currentColor'}));
    drop.append(arrow);
    // Not a Tab stop, though it scrolls: Tab from the text goes on to the next control.
    const list = Element('ul', {id: listId, role: 'listbox', 'aria-labelledby': labelledBy, tabindex: '-1'});
    list.hidden = true;
    const options = items.map((item, i) =>
        Element('li', {id: `${name}_item${i}`, role: 'option', 'aria-selected': 'false', text: item}));
    list.append(...options);
    let active = -1;

    const highlight = index => {
        if (active >= 0)
            options[active].setAttribute('aria-selected', 'false');
        active = index;
        if (active < 0) {
            input.removeAttribute('aria-activedescendant');
            return;
        }
        options[active].setAttribute('aria-selected', 'true');
        input.setAttribute('aria-activedescendant', options[active].id);
        options[active].scrollIntoView({block: 'nearest'});
    };
    const isOpen = () => !list.hidden;
    const open = () => {
        list.hidden = false;
        input.setAttribute('aria-expanded', 'true');
        drop.setAttribute('aria-expanded', 'true');
        highlight(items.indexOf(input.value));
    };
    const close = () => {
        highlight(-1);
        list.hidden = true;
        input.setAttribute('aria-expanded', 'false');
        drop.setAttribute('aria-expanded', 'false');
    };
    const pick = index => {
        input.value = items[index];
        close();
        input.dispatchEvent(new Event('change', {bubbles: true}));  // as a list's pick is told
    };

    const combo = Element('div', {class: 'combo placed'}, input, drop, list);
    combo.addEventListener('keydown', event => {
        const key = event.key;
        if (!isOpen()) {
            if (key === 'ArrowDown' || key === 'F4') {
                open();
                event.preventDefault();
            }
            return;
        }
        if (key === 'ArrowDown' || key === 'ArrowUp') {
            const step = key === 'ArrowDown' ? 1 : -1;
            if (event.altKey)
                close();
            else
                highlight(Math.min(Math.max(active + step, 0), options.length - 1));
        } else if (key === 'Enter' && active >= 0) {
            pick(active);
        } else if (key === 'Escape' || key === 'F4' || (key === 'Enter' && active < 0)) {
            close();
        } else {
            return;
        }
        event.preventDefault();
    });
    // The list closes when the focus leaves the text and its arrow.
    combo.addEventListener('focusout', event => {
        if (!combo.contains(event.relatedTarget))
            close();
    });
    // Clicks on the arrow and the items leave the focus in the text.
    drop.addEventListener('mousedown', event => event.preventDefault());
    list.addEventListener('mousedown', event => event.preventDefault());
    drop.addEventListener('click', event => {
        (event.pointerType === 'touch' ? drop : input).focus();
        if (isOpen())
            close();
        else
            open();
    });
    list.addEventListener('click', event => {
        const index = options.indexOf(event.target);
        if (index >= 0)
            pick(index);
    });
    return combo;
}
