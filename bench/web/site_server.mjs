// The site served as `make serve-web` serves it (web/serve-site), on a free port of 127.0.0.1, for the
// measurements of a first visit: resolves once it listens, with the process, its host and its port.
import { spawn } from "node:child_process";
import path from "node:path";

const here = path.dirname(new URL(import.meta.url).pathname);

export function startServer(site) {
  return new Promise((resolve, reject) => {
    const server = spawn(path.join(here, "..", "..", "web", "serve-site"), [site, "--port", "0"],
                         { stdio: ["ignore", "pipe", "ignore"] });
    server.stdout.on("data", (text) => {
      const m = /http:\/\/([\d.]+):(\d+)\//.exec(String(text));
      if (m) resolve({ server, host: m[1], port: Number(m[2]) });
    });
    server.on("exit", (code) => reject(new Error("serve-site stopped: " + code)));
  });
}
