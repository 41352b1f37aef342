'use strict';
// axe-core (pinned in package-lock.json), the accessibility checker, put
// into a page the tests have opened, in Chromium (playwright-core) or
// Firefox (puppeteer-core): the WCAG 2.2 A and AA rules' violations of the
// page as it stands. The page's policy does not stop it: the driver runs
// it, as it runs every evaluate.
const fs = require('node:fs');

const kAxeSource = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
// The rules of WCAG 2.0, 2.1 and 2.2, levels A and AA, by axe's tags.
const kWcagTags = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa'];

// The violations of those rules but `disabled` (rule id -> why), each as
// "rule (impact): target: what fails", for an assertion's message.
async function AxeViolations(page, disabled = {}) {
    await page.evaluate(kAxeSource);
    return page.evaluate(async ({ tags, off }) => {
        const { violations } = await window.axe.run(document, { runOnly: { type: 'tag', values: tags },
            rules: Object.fromEntries(off.map(id => [id, { enabled: false }])) });
        return violations.flatMap(v => v.nodes.map(n => `${v.id} (${v.impact}): ${n.target.join(' ')}: ${n.failureSummary}`));
    }, { tags: kWcagTags, off: Object.keys(disabled) });
}

module.exports = { AxeViolations };
