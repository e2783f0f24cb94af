// Writes tests/testthat/fixtures/scru128.csv: SCRU128 identifiers made by
// the reference generator from given times and random values. Needs:
// npm install scru128@3.0.6 (in a scratch folder), then
//   NODE_PATH=/tmp/x/node_modules node tools/vectors/scru128.js > tests/testthat/fixtures/scru128.csv
//
// Before any vector is written the reference is held to the format itself:
// its texts must equal the 128-bit value in base 36 (computed here with
// BigInt), and the smallest and largest identifiers must read back.
//
// Each case is one reproducible call (a fresh generator) over its rows in
// order. The reference draws 32-bit random numbers lazily: a fresh
// counter_lo when the timestamp moves on, a fresh counter_hi when it renews
// counter_hi, and the entropy of every identifier, in that order. This
// script hands it the row's bytes for each draw:
//   random bytes r0..r3 -> entropy, r4..r6 -> counter_lo, r7..r9 -> counter_hi
// Columns: case, allowance_ms, reset (1: restart on a large rollback),
// time_ms, random (20 hex digits), text ("stop" where the reference aborts;
// the call then stops at that row), timestamp, counter_hi, counter_lo,
// entropy (the fields of the reference's identifier).
const assert = require('assert');
const { Scru128Id, Scru128Generator } = require('scru128');

const MAX24 = 0xffffff;

// The reference against the definition of the text form.
function base36(fields) {
  const [ts, hi, lo, entropy] = fields.map(BigInt);
  return ((ts << 80n) | (hi << 56n) | (lo << 32n) | entropy).toString(36).padStart(25, '0');
}
assert.strictEqual(Scru128Id.fromFields(0, 0, 0, 0).toString(), '0'.repeat(25));
assert.strictEqual(Scru128Id.fromFields(2 ** 48 - 1, MAX24, MAX24, 2 ** 32 - 1).toString(),
                   (2n ** 128n - 1n).toString(36));
assert.strictEqual(Scru128Id.fromString('F5LXX1ZZ5PNORYNQGLHZMSP33').counterLo, MAX24);
for (const fields of [[1, 2, 3, 4], [0x17f22e279b0, 0x123456, 0x789abc, 0xdeadbeef]]) {
  assert.strictEqual(Scru128Id.fromFields(...fields).toString(), base36(fields));
}

// A deterministic stream of bytes (xorshift32), so the vectors can be remade.
let seed = 0x2545f491;
function nextByte() {
  seed ^= seed << 13; seed >>>= 0;
  seed ^= seed >>> 17;
  seed ^= seed << 5; seed >>>= 0;
  return seed & 0xff;
}
const randomBytes = () => Array.from({ length: 10 }, nextByte);
const be = (bytes) => bytes.reduce((v, b) => v * 256 + b, 0);

function runCase(name, allowance, reset, rows) {
  let queue = [];
  const rng = { nextUint32: () => { assert(queue.length > 0, 'unexpected draw'); return queue.shift(); } };
  const g = new Scru128Generator(rng);
  const out = [];
  for (const [time, bytes] of rows) {
    // Which draws this identifier makes, from the generator's state before it.
    const within = time + allowance >= g.timestamp;
    const restart = !(time > g.timestamp) && !within;
    if (restart && !reset) {
      out.push([name, allowance, reset ? 1 : 0, time, hex(bytes), 'stop', '', '', '', '']);
      break;
    }
    let ts = g.timestamp, renewed = g.tsCounterHi, drawLo;
    if (time > g.timestamp || restart) {
      ts = time; drawLo = true;
      if (restart) renewed = 0;
    } else {
      drawLo = g.counterLo === MAX24 && g.counterHi === MAX24;
      if (drawLo) ts += 1;
    }
    const drawHi = ts - renewed >= 1000 || renewed < 1;
    // Bits above the 24 a counter keeps must be masked off by the reference.
    queue = [];
    if (drawLo) queue.push((0xab000000 + be(bytes.slice(4, 7))) >>> 0);
    if (drawHi) queue.push((0xcd000000 + be(bytes.slice(7, 10))) >>> 0);
    queue.push(be(bytes.slice(0, 4)));
    const id = reset ? g.generateOrResetCore(time, allowance) : g.generateOrAbortCore(time, allowance);
    assert.strictEqual(queue.length, 0, 'draws left over');
    out.push([name, allowance, reset ? 1 : 0, time, hex(bytes), id.toString(), id.timestamp,
              id.counterHi, id.counterLo, id.entropy]);
  }
  return out;
}
const hex = (bytes) => Buffer.from(bytes).toString('hex');

const T = 1765000000000;
const cases = [];
const withBytes = (times, edit) => times.map((t, i) => {
  const bytes = randomBytes();
  if (edit) edit(bytes, i);
  return [t, bytes];
});
// Times that move on, repeat and stand still.
cases.push(runCase('steps', 0, false, withBytes([T, T + 1, T + 1, T + 1, T + 7, T + 7])));
// counter_lo near its end carries into counter_hi.
cases.push(runCase('lo_carry', 0, false, withBytes([T, T, T, T], (b, i) => {
  if (i === 0) { b[4] = 0xff; b[5] = 0xff; b[6] = 0xfe; }
})));
// Both counters full: the timestamp moves on and counter_lo starts afresh.
cases.push(runCase('both_carry', 10000, false, withBytes([T, T, T, T, T], (b, i) => {
  if (i === 0) { b[4] = 0xff; b[5] = 0xff; b[6] = 0xfe; b[7] = 0xff; b[8] = 0xff; b[9] = 0xff; }
})));
// counter_hi is renewed once a second has passed since its last renewal.
cases.push(runCase('renewal', 0, false,
                   withBytes([T, T + 999, T + 1000, T + 1001, T + 2001, T + 2002, T + 5000])));
// A rollback within the allowance keeps counting on the last timestamp.
cases.push(runCase('rollback_within', 1000, false, withBytes([T, T - 1000, T - 1, T + 3])));
// Beyond it: a restart from the earlier time, or a stop.
cases.push(runCase('rollback_reset', 1000, true, withBytes([T, T + 10, T - 2000, T - 1999])));
cases.push(runCase('rollback_stop', 1000, false, withBytes([T, T + 10, T - 2000, T - 1999])));
// A long walk with jitter backwards, counters and renewals in between.
const walk = [];
let t = T;
for (let i = 0; i < 300; i++) {
  t += [0, 0, 0, 1, 3, -2, 250, 0, -40, 1200][nextByte() % 10];
  walk.push(t);
}
cases.push(runCase('walk', 10000, true, withBytes(walk)));

console.log('case,allowance_ms,reset,time_ms,random,text,timestamp,counter_hi,counter_lo,entropy');
for (const rows of cases) for (const row of rows) console.log(row.join(','));
