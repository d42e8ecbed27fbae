// A slow network link of our own: a TCP proxy on 127.0.0.1 that forwards to a server and lets bytes through
// at a given rate (one link shared by every connection, as a phone's radio is), each way delayed by half the
// round trip. It counts the bytes that cross it.
import net from "node:net";

class Direction {
  constructor(bitsPerSecond, delayMs) {
    this.bytesPerMs = bitsPerSecond / 8 / 1000;
    this.delayMs = delayMs;
    this.freeAt = 0;  // when the link has sent everything queued so far
    this.bytes = 0;
  }

  // Sends `chunk` to `socket` when the link would have delivered it.
  send(socket, chunk) {
    const now = performance.now();
    // Pieces of at most 16 kB, so connections share the link rather than one holding it for a whole file.
    for (let at = 0; at < chunk.length; at += 16384) {
      const piece = chunk.subarray(at, Math.min(chunk.length, at + 16384));
      this.freeAt = Math.max(this.freeAt, now) + piece.length / this.bytesPerMs;
      this.bytes += piece.length;
      const due = this.freeAt + this.delayMs - now;
      socket.queued = (socket.queued || 0) + 1;
      setTimeout(() => {
        if (!socket.destroyed) socket.write(piece);
        if (--socket.queued === 0 && socket.endWhenSent) socket.end();
      }, due);
    }
  }
}

export class ThrottledLink {
  constructor({ target, downKbit = 9000, upKbit = 1500, rttMs = 60 }) {
    this.target = target;  // {host, port}
    this.down = new Direction(downKbit * 1000, rttMs / 2);
    this.up = new Direction(upKbit * 1000, rttMs / 2);
    this.lastTraffic = performance.now();
    this.server = net.createServer((client) => this.connect(client));
  }

  connect(client) {
    const server = net.connect(this.target.port, this.target.host);
    const relay = (from, to, direction) => {
      from.on("data", (chunk) => {
        this.lastTraffic = performance.now();
        direction.send(to, chunk);
      });
      from.on("end", () => {
        if (to.queued) to.endWhenSent = true;
        else to.end();
      });
      from.on("error", () => to.destroy());
    };
    relay(client, server, this.up);
    relay(server, client, this.down);
  }

  listen() {
    return new Promise((resolve) => this.server.listen(0, "127.0.0.1", () => resolve(this.server.address().port)));
  }

  close() { this.server.close(); }

  get bytesDown() { return this.down.bytes; }
  get bytesUp() { return this.up.bytes; }
}
