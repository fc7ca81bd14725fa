// A slow network link in front of a local server, for every request the browser makes: the page's
// and the service worker's (DevTools' network emulation slows only the page's own requests, so a
// worker that downloads the site beside the page does so at full speed there). Bytes towards the
// browser share one link of `bytesPerSecond`, connection by connection in turn as TCP shares a
// link, and each arrives `latency` ms after it was sent; requests go up at once.
import { connect, createServer } from 'node:net';

const TICK_MS = 5;
const PIECE = 1460;  // one TCP segment

// target: {host, port} of the server. Resolves to {url, close()}.
export function slowLink(target, { latency, bytesPerSecond }) {
  const queues = [];  // per connection: {client, pieces: [Buffer], ended, inFlight}
  let budget = 0;
  let last = Date.now();
  let turn = 0;

  function finish(q) {
    if (q.ended && !q.pieces.length && !q.inFlight && !q.client.destroyed) q.client.end();
  }
  const ticker = setInterval(() => {
    const now = Date.now();
    // An idle link saves up no more than a couple of ticks: it sends at its rate, not in bursts.
    budget = Math.min(budget + ((now - last) * bytesPerSecond) / 1000, Math.max(PIECE, (2 * TICK_MS * bytesPerSecond) / 1000));
    last = now;
    for (let idle = 0; budget > 0 && idle < queues.length;) {  // a piece may overdraw: the debt is paid next
      turn = (turn + 1) % queues.length;
      const q = queues[turn];
      if (!q.pieces.length) { idle++; continue; }
      idle = 0;
      const head = q.pieces[0];
      const piece = head.subarray(0, PIECE);
      if (piece.length === head.length) q.pieces.shift();
      else q.pieces[0] = head.subarray(PIECE);
      budget -= piece.length;
      q.inFlight++;
      setTimeout(() => {
        q.inFlight--;
        if (!q.client.destroyed) q.client.write(piece);
        finish(q);
      }, latency);
    }
  }, TICK_MS);

  const server = createServer((client) => {
    const upstream = connect(target.port, target.host);
    const q = { client, pieces: [], ended: false, inFlight: 0 };
    queues.push(q);
    client.on('data', (chunk) => upstream.write(chunk));
    upstream.on('data', (chunk) => q.pieces.push(chunk));
    upstream.on('end', () => { q.ended = true; finish(q); });
    const drop = () => {
      upstream.destroy();
      client.destroy();
      const at = queues.indexOf(q);
      if (at >= 0) queues.splice(at, 1);
    };
    client.on('error', drop);
    client.on('close', drop);
    upstream.on('error', drop);
  });
  return new Promise((ready) => server.listen(0, '127.0.0.1', () => ready({
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((done) => {
      clearInterval(ticker);
      for (const q of queues.splice(0)) q.client.destroy();
      server.close(done);
    }),
  })));
}
