'use strict';
// Debian's Chromium as the page's tests and benchmarks start it: headless,
// as root (no sandbox), off the network of its own accord (no background
// networking, component updates or sync); Playwright gives each launch a
// fresh profile folder.
const { chromium } = require('playwright-core');

const kSwitches = ['--no-sandbox', '--disable-gpu', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--no-first-run'];

function LaunchChromium() {
    return chromium.launch({ executablePath: process.env.DUCT_CHROMIUM || '/usr/bin/chromium', args: kSwitches });
}

module.exports = { LaunchChromium };
