'use strict';
// An editable drop-down combo box, as the WAI-ARIA combobox pattern has it:
// any text may be typed; Down, Alt+Down or F4 opens the list, Up and Down
// move through it, Enter picks, Esc closes it; a click on the arrow opens
// or closes it, a click on an item picks it. A tap on the arrow leaves the
// focus on the arrow, not the text: a phone would raise its keyboard. The
// page's markup holds it (window_markup.js): this wires it, given its text
// field `input`.
function ComboBox(input) {
    const combo = input.parentElement;
    const drop = combo.querySelector('.drop');
    const list = document.getElementById(input.getAttribute('aria-controls'));
    const options = [...list.children];
    const items = options.map(option => option.textContent);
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
}
