// Turns the test suite that ships with the reference Sqids package into the
// table tests/testthat/fixtures/sqids.csv. Needs: npm install sqids@0.3.0
// (in a scratch folder; run with NODE_PATH pointing at its node_modules):
//   NODE_PATH=/tmp/x/node_modules node tools/vectors/sqids.js > tests/testthat/fixtures/sqids.csv
//
// The suite's own files (src/tests/*.test.ts of the package) run unchanged
// under a small stand-in for the test runner. Every expectation is checked,
// so the reference is held to its published examples before anything it
// computes is written down. Each construction, encoding and decoding it
// performs becomes one row:
//   op       "encode", "decode", "init" (a refused configuration) or
//            "unique" (a uniqueness test, summarised below)
//   numbers  space-separated; for "unique" the first list of the run
//   id       the text; for "unique" the MD5 of all texts, one per line
//   count    for "unique" the number of lists: list k is `numbers` + k
//   error    1 when the reference refused the configuration or the numbers
const fs = require('fs');
const path = require('path');
const crypto = require('crypto');
const Reference = require('sqids').default;
const { defaultOptions } = require('sqids');

const testDir = path.join(path.dirname(require.resolve('sqids/package.json')), 'src', 'tests');
const files = ['encoding', 'minlength', 'blocklist', 'alphabet', 'uniques'];

const rows = [];
const seen = new Set();
let currentTest = '';
let unique = null;

function addRow(row) {
  const key = JSON.stringify(row);
  if (!seen.has(key)) {
    seen.add(key);
    rows.push(row);
  }
}

function describeOptions(options) {
  const o = options || {};
  return {
    alphabet: o.alphabet !== undefined ? o.alphabet : defaultOptions.alphabet,
    min_length: o.minLength !== undefined ? o.minLength : 0,
    blocklist: o.blocklist !== undefined ? 'custom' : 'default',
    words: o.blocklist !== undefined ? [...o.blocklist].join(' ') : '',
  };
}

// Records what the suite asks of the reference.
class Recorder {
  constructor(options) {
    this.config = describeOptions(options);
    try {
      this.inner = new Reference(options);
    } catch (e) {
      addRow({ test: currentTest, op: 'init', ...this.config, numbers: '', id: '', count: 0, error: 1 });
      throw e;
    }
  }
  encode(numbers) {
    let id;
    try {
      id = this.inner.encode(numbers);
    } catch (e) {
      addRow({ test: currentTest, op: 'encode', ...this.config, numbers: numbers.join(' '), id: '', count: 0, error: 1 });
      throw e;
    }
    if (unique) {
      if (unique.count === 0) unique.first = numbers.join(' ');
      unique.count++;
      unique.hash.update(id + '\n');
    } else {
      addRow({ test: currentTest, op: 'encode', ...this.config, numbers: numbers.join(' '), id, count: 0, error: 0 });
    }
    return id;
  }
  decode(id) {
    const numbers = this.inner.decode(id);
    if (!unique) {
      addRow({ test: currentTest, op: 'decode', ...this.config, numbers: numbers.join(' '), id, count: 0, error: 0 });
    }
    return numbers;
  }
}

let failures = 0;
function expect(actual) {
  const check = (ok, what) => {
    if (!ok) {
      failures++;
      process.stderr.write(`reference fails its own test "${currentTest}": ${what}\n`);
    }
  };
  return {
    toBe: (want) => check(actual === want, `${actual} !== ${want}`),
    toEqual: (want) => check(JSON.stringify(actual) === JSON.stringify(want), `${JSON.stringify(actual)} != ${JSON.stringify(want)}`),
    toHaveLength: (n) => check(actual.length === n, `length ${actual.length} != ${n}`),
    toBeGreaterThanOrEqual: (n) => check(actual >= n, `${actual} < ${n}`),
    toThrow: (message) => {
      try {
        actual();
        check(false, 'did not throw');
      } catch (e) {
        check(e.message.includes(message), `threw "${e.message}"`);
      }
    },
  };
}

let suite = '';
function describe(name, body) {
  suite = name;
  body();
}
function it(name, body) {
  currentTest = `${suite}: ${name}`;
  unique = suite === 'uniques' ? { first: '', count: 0, hash: crypto.createHash('md5'), config: null } : null;
  const Wrapped = class extends Recorder {
    constructor(options) {
      super(options);
      if (unique) unique.config = this.config;
    }
  };
  body.call(null, Wrapped);
  if (unique) {
    addRow({ test: currentTest, op: 'unique', ...unique.config, numbers: unique.first,
             id: unique.hash.digest('hex'), count: unique.count, error: 0 });
  }
}

for (const file of files) {
  let source = fs.readFileSync(path.join(testDir, `${file}.test.ts`), 'utf8');
  // The only TypeScript in the suite: the import line and a type argument.
  source = source.replace(/^import .*$/m, '').replace(/new Set<string>\(/g, 'new Set(');
  // Each test body refers to `Sqids`; bind it per test to a recorder.
  let SqidsForTest = null;
  const run = new Function('Sqids', 'defaultOptions', 'describe', 'it', 'expect', source);
  const proxy = function (options) { return new SqidsForTest(options); };
  run(proxy, defaultOptions, describe, (name, body) => {
    it(name, (Wrapped) => {
      SqidsForTest = Wrapped;
      body();
    });
  }, expect);
}

if (failures > 0) {
  process.stderr.write(`${failures} failed expectations; no table written\n`);
  process.exit(1);
}

const columns = ['test', 'op', 'alphabet', 'min_length', 'blocklist', 'words', 'numbers', 'id', 'count', 'error'];
const quote = (v) => (typeof v === 'number' ? String(v) : `"${String(v).replace(/"/g, '""')}"`);
process.stdout.write(columns.join(',') + '\n');
for (const row of rows) process.stdout.write(columns.map((c) => quote(row[c])).join(',') + '\n');
