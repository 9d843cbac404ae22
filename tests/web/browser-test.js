'use strict';
// Plays the web build in Debian's headless Chromium as a phone player would: boot to the title,
// tap 「はじめる」, see the opening, reload and find it marked as seen, then play the chapter-1
// walkthrough in the page. Each step has a time limit; a failure names the step and shows the
// last console lines.
//
//   node browser-test.js [SITE_FOLDER] [--screenshot PNG]
//
// CHROMIUM names the browser (default /usr/bin/chromium). WEB_TEST_SLOW multiplies every limit.

const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { serve } = require('./server.js');

const repo = path.resolve(__dirname, '..', '..');
const argv = process.argv.slice(2);
let site = path.join(repo, 'build', 'web', 'site');
let screenshot = null;
for (let i = 0; i < argv.length; i++) {
  if (argv[i] === '--screenshot') screenshot = argv[++i];
  else site = argv[i];
}
const slow = Number(process.env.WEB_TEST_SLOW || 1);
// The title's start button, in the game's canvas coordinates (origin at the centre, y up).
const kStartButton = { x: 0, y: -432 };
const kPhone = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

const lines = [];  // every console line of the page, in order
let currentStep = 'start';

class StepFailure extends Error {}

function fail(message) {
  throw new StepFailure(message);
}

// Resolves with the first console line from index `from` on that matches; fails on a line that
// matches `failOn`, or after `seconds`.
function waitForLine(re, seconds, { from = 0, failOn = null } = {}) {
  const deadline = Date.now() + seconds * slow * 1000;
  return new Promise((resolve, reject) => {
    const poll = () => {
      for (let i = from; i < lines.length; i++) {
        if (failOn && failOn.test(lines[i])) return reject(new StepFailure(`the page said: ${lines[i]}`));
        if (re.test(lines[i])) return resolve({ line: lines[i], index: i });
      }
      if (Date.now() > deadline) return reject(new StepFailure(`no console line matching ${re} within ${seconds * slow} s`));
      setTimeout(poll, 50);
    };
    poll();
  });
}

function withTimeout(promise, seconds, what) {
  let timer;
  return Promise.race([
    promise.finally(() => clearTimeout(timer)),
    new Promise((_, reject) => {
      timer = setTimeout(() => reject(new StepFailure(`${what}: no answer within ${seconds * slow} s`)), seconds * slow * 1000);
    }),
  ]);
}

const timings = [];
async function step(name, body) {
  currentStep = name;
  const t0 = Date.now();
  const result = await body();
  const seconds = (Date.now() - t0) / 1000;
  timings.push([name, seconds]);
  console.log(`web test: ${name} (${seconds.toFixed(1)} s)`);
  return result;
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Taps a point of the game's canvas with a real touch, through the page's own mapping.
async function tapDesign(page, point) {
  const p = await page.evaluate((x, y) => window.soramine.designToPage(x, y), point.x, point.y);
  await page.touchscreen.tap(p.x, p.y);
}

// Taps the start button until the game leaves the title (it shows after a delay, under the
// start-up cover at first); resolves with the scene line that followed.
async function tapStart(page, from, seconds) {
  const deadline = Date.now() + seconds * slow * 1000;
  for (;;) {
    await tapDesign(page, kStartButton);
    const found = lines.slice(from).find((l) => /scene loaded: (?!Title)/.test(l));
    if (found) return found;
    if (Date.now() > deadline) fail(`the title did not give way to another scene within ${seconds * slow} s of tapping 「はじめる」`);
    await sleep(500);
  }
}

async function status(page) {
  return page.evaluate(() => (window.soramine ? window.soramine.status : 'no window.soramine'));
}

async function main() {
  if (!fs.existsSync(path.join(site, 'index.html'))) fail(`no site at ${site} (run make web)`);
  const { server, url } = await serve(site);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'soramine-chromium-'));
  const args = [
    '--use-angle=swiftshader',
    '--enable-unsafe-swiftshader',
    '--autoplay-policy=no-user-gesture-required',
    '--mute-audio',
    '--no-first-run',
    '--no-default-browser-check',
  ];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args,
  });
  let page;
  try {
    page = await browser.newPage();
    await page.setViewport(kPhone);
    page.on('console', (msg) => lines.push(msg.text()));
    // Nothing leaves the machine: the game's own servers are refused as if offline.
    await page.setRequestInterception(true);
    page.on('request', (r) => {
      if (new URL(r.url()).hostname === '127.0.0.1' || r.url().startsWith('data:') || r.url().startsWith('blob:')) r.continue();
      else r.abort('internetdisconnected');
    });
    page.on('pageerror', (e) => lines.push(`pageerror: ${e.message}`));
    page.on('requestfailed', (r) => lines.push(`requestfailed: ${r.url()} ${r.failure() && r.failure().errorText}`));
    const broken = /^pageerror:|^soramine: |Aborted\(|RuntimeError/;

    let title = 0;  // the console index of the title's scene line
    await step('boot to the title', async () => {
      await page.goto(`${url}index.html?arg=--log`, { waitUntil: 'load', timeout: 60000 * slow });
      ({ index: title } = await waitForLine(/scene loaded: Title/, 60, { failOn: broken }));
    });

    if (screenshot) {
      await step('phone screenshot of the title', async () => {
        // The start-up cover goes once the ad server has been given up (about 4 s), then the
        // start button shows.
        await sleep(6500);
        fs.mkdirSync(path.dirname(screenshot), { recursive: true });
        await page.screenshot({ path: screenshot });
      });
    }

    let mark;
    await step('tap 「はじめる」: the opening', async () => {
      const next = await tapStart(page, title, 30);
      if (!/scene loaded: Opening/.test(next)) fail(`a first play should open the opening; got "${next}"`);
      // The opening's first line of text is read from its sheet and typed out.
      await waitForLine(/^str === /, 20, { from: title, failOn: broken });
    });

    await step('the save reaches IndexedDB', async () => {
      await withTimeout(page.evaluate(() => window.soramine.saved()), 20, 'window.soramine.saved()');
    });

    await step('reload: the opening is marked as seen', async () => {
      mark = lines.length;
      await page.reload({ waitUntil: 'load', timeout: 60000 * slow });
      ({ index: title } = await waitForLine(/scene loaded: Title/, 60, { from: mark, failOn: broken }));
      const next = await tapStart(page, title, 30);
      if (!/scene loaded: StageSelect/.test(next)) fail(`after the opening was seen, start should lead to the stage select; got "${next}"`);
    });

    await step('chapter 1 walkthrough in the page', async () => {
      mark = lines.length;
      await page.goto(`${url}index.html?arg=--walkthrough&arg=walkthroughs/chapter1.txt`, {
        waitUntil: 'load',
        timeout: 60000 * slow,
      });
      const { line } = await waitForLine(/walkthrough .*: all \d+ steps passed/, 600, {
        from: mark,
        failOn: /walkthrough failed|^pageerror:|Aborted\(/,
      });
      console.log(`web test: ${line}`);
      const st = await status(page);
      if (st === 'error') fail(`the page's status is "${st}" after the walkthrough`);
    });
  } catch (e) {
    let st = 'unknown';
    if (page) st = await status(page).catch(() => 'unreadable');
    e.message = `${e.message} (page status: ${st})`;
    throw e;
  } finally {
    await browser.close().catch(() => {});
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  const total = timings.reduce((s, [, t]) => s + t, 0);
  console.log(`web test: all ${timings.length} steps passed in ${total.toFixed(1)} s`);
}

main().catch((e) => {
  console.error(`web test: FAILED in step "${currentStep}": ${e.message}`);
  console.error('web test: the last console lines of the page:');
  for (const l of lines.slice(-30)) console.error(`  | ${l}`);
  if (!(e instanceof StepFailure)) console.error(e.stack);
  process.exit(1);
});
