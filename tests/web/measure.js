'use strict';
// The web build's figures: time from navigation to the game's "first frame presented" line in
// headless Chromium on loopback (median of RUNS fresh profiles), the bytes sent over the wire
// (compressed) until then, and the program's size.
//
//   node measure.js [SITE_FOLDER] [RUNS]

const fs = require('fs');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { serve } = require('./server.js');

const site = process.argv[2] || path.resolve(__dirname, '..', '..', 'build', 'web', 'site');
const runs = Number(process.argv[3] || 5);

async function once(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  let bytes = 0;
  let frozen = null;
  cdp.on('Network.loadingFinished', (e) => { bytes += e.encodedDataLength; });
  const firstFrame = new Promise((resolve) => {
    page.on('console', (msg) => {
      if (frozen === null && /first frame presented/.test(msg.text())) {
        frozen = bytes;
        resolve(performance.now());
      }
    });
  });
  const t0 = performance.now();
  await page.goto(`${url}index.html?arg=--log`, { waitUntil: 'domcontentloaded' });
  const limit = new Promise((_, reject) => setTimeout(() => reject(new Error('no "first frame presented" within 60 s')), 60000));
  const t1 = await Promise.race([firstFrame, limit]);
  await context.close();
  return { seconds: (t1 - t0) / 1000, bytes: frozen };
}

async function main() {
  const { server, url } = await serve(site);
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio', '--autoplay-policy=no-user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args });
  const results = [];
  try {
    for (let i = 0; i < runs; i++) results.push(await once(browser, url));
  } finally {
    await browser.close();
    server.close();
  }
  const sorted = results.map((r) => r.seconds).sort((a, b) => a - b);
  const median = sorted[Math.floor(sorted.length / 2)];
  const wasm = fs.statSync(path.join(site, 'soramine.wasm')).size;
  const wasmGz = fs.existsSync(path.join(site, 'soramine.wasm.gz')) ? fs.statSync(path.join(site, 'soramine.wasm.gz')).size : NaN;
  const mb = (n) => (n / 1e6).toFixed(2);
  console.log(`first frame: median ${median.toFixed(2)} s of ${runs} (${sorted.map((s) => s.toFixed(2)).join(', ')})`);
  console.log(`first download: ${mb(results[0].bytes)} MB compressed (bytes received until the first frame)`);
  console.log(`wasm: ${mb(wasm)} MB, ${mb(wasmGz)} MB compressed`);
}

main().catch((e) => {
  console.error(`measure: ${e.message}`);
  process.exit(1);
});
