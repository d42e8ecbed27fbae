// The browser both browser tests play in: Debian's Chromium as a phone held upright (390 x 844, touch,
// twice the pixels), sound allowed to start, WebGL drawn in software on machines without a GPU.
import { createRequire } from "node:module";
import process from "node:process";

const require = createRequire(import.meta.url);
const { chromium } = require("playwright-core");

export const VIEW = { width: 390, height: 844 };

export function launchBrowser() {
  const root = typeof process.getuid === "function" && process.getuid() === 0;
  return chromium.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    // Chromium's sandbox cannot start as root.
    args: [...(root ? ["--no-sandbox"] : []), "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
           "--autoplay-policy=no-user-gesture-required"],
  });
}

/// A new phone profile in `browser`, with downloads kept and these permissions granted.
export async function phoneContext(browser, permissions) {
  const context = await browser.newContext({ viewport: VIEW, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
                                             acceptDownloads: true });
  await context.grantPermissions(permissions);
  return context;
}
