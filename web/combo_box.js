'use strict';
// An editable drop-down combo box, as the WAI-ARIA combobox pattern has it:
// any text may be typed; Down, Alt+Down or F4 opens the list, Up and Down
// move through it, Enter picks, Esc closes it; a click on the arrow opens
// or closes it, a click on an item picks it. `name` is the id of its text
// field, `items` its list, `text` its initial text, and `labelledBy` the id
// of what names it.
function ComboBox(name, items, text, labelledBy) {
    const listId = name + '_list';
    const input = Element('input', {id: name, type: 'text', role: 'combobox', autocomplete: 'off',
        spellcheck: 'false', 'aria-autocomplete': 'none', 'aria-expanded': 'false', 'aria-controls': listId,
        'aria-labelledby': labelledBy});
    input.value = text;
    const drop = Element('button', {type: 'button', class: 'drop', tabindex: '-1', 'aria-labelledby': labelledBy,
        'aria-controls': listId, 'aria-expanded': 'false'});
    const list = Element('ul', {id: listId, role: 'listbox', 'aria-labelledby': labelledBy});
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
    };

    input.addEventListener('keydown', event => {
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
    input.addEventListener('blur', close);
    // Clicks on the arrow and the items leave the focus in the text.
    drop.addEventListener('mousedown', event => event.preventDefault());
    list.addEventListener('mousedown', event => event.preventDefault());
    drop.addEventListener('click', () => {
        input.focus();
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
    return Element('div', {class: 'combo placed'}, input, drop, list);
}
