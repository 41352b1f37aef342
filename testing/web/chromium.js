'use strict';
// Debian's Chromium as the page's tests and benchmarks start it: headless,
// as root (no sandbox), off the network of its own accord (no background
// networking, component updates or sync); Playwright gives each launch a
// fresh profile folder.
const fs = require('node:fs');
const path = require('node:path');
const { chromium } = require('playwright-core');

const kSwitches = ['--no-sandbox', '--disable-gpu', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--no-first-run'];

const kExecutable = process.env.DUCT_CHROMIUM || '/usr/bin/chromium';

function LaunchChromium() {
    return chromium.launch({ executablePath: kExecutable, args: kSwitches });
}

// Chromium with a profile of its own in `folder` whose preferences are
// `preferences` (as its Preferences file holds them: the user's text
// sizes are webkit.webprefs.default_font_size and minimum_font_size): a
// persistent context, which the caller closes.
function LaunchChromiumWithPreferences(folder, preferences, options = {}) {
    fs.mkdirSync(path.join(folder, 'Default'), { recursive: true });
    fs.writeFileSync(path.join(folder, 'Default', 'Preferences'), JSON.stringify(preferences));
    return chromium.launchPersistentContext(folder, { executablePath: kExecutable, args: kSwitches, ...options });
}

module.exports = { LaunchChromium, LaunchChromiumWithPreferences };
