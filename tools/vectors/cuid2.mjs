// Writes tests/testthat/fixtures/cuid2.csv: CUID2s made by the format's
// reference generator with every input fixed, and the inputs themselves,
// so that kavo's deterministic path can be held to the same texts.
//
// Needs, in a scratch folder outside the repository:
//   npm install @paralleldrive/cuid2@3.3.0
// Run:  node tools/vectors/cuid2.mjs <scratch> > tests/testthat/fixtures/cuid2.csv
//
// How the inputs are fixed. The generator takes its random source, counter,
// length and fingerprint through init(); the clock is Date.now(), replaced
// here by a function returning the chosen millisecond. For each identifier
// the script first chooses a letter and a salt of `length` base-36 symbols,
// then feeds the random source the values that select them: (k + 0.5) / 26
// for the k-th letter, then (d + 0.5) / 36 for each salt digit d. The
// source refuses to run dry, every value queued must be taken, and each
// identifier must begin with its chosen letter, so any other order or
// number of draws stops the script. The counter is a function returning the
// chosen start and then one more per identifier.
//
// Checks of the oracle first: the SHA3-512 it uses gives the FIPS 202
// example for "abc" and agrees with node's own SHA3-512 on random messages;
// every identifier has the asked length and passes the reference's isCuid.
// The format publishes no examples with fixed inputs.
//
// Columns: group (identifiers of one init() call, made in order), length,
// letter, time_ms, salt, counter, fingerprint_hex (UTF-8 bytes), id.
import { createHash } from 'node:crypto'
import { join } from 'node:path'
import { pathToFileURL } from 'node:url'

const scratch = process.argv[2]
if (!scratch) throw new Error('usage: node tools/vectors/cuid2.mjs <scratch folder>')
const load = (path) => import(pathToFileURL(join(scratch, 'node_modules', path)).href)
const { init, isCuid } = await load('@paralleldrive/cuid2/index.js')
const { sha3_512 } = await load('@noble/hashes/sha3.js')

const hex = (bytes) => Buffer.from(bytes).toString('hex')
const FIPS202_ABC =
  'b751850b1a57168a5693cd924b6b096e08f621827444f70d884f5d0240d2712e' +
  '10e116e9192af3c91a7ec57647e3934057340b4cf408d5a56592f8274eec53f0'
if (hex(sha3_512(new TextEncoder().encode('abc'))) !== FIPS202_ABC) throw new Error('SHA3-512 of abc')

// A small seeded generator (mulberry32) for choosing inputs.
let seed = 0x6b61766f
const next = () => {
  seed = (seed + 0x6d2b79f5) >>> 0
  let t = seed
  t = Math.imul(t ^ (t >>> 15), t | 1)
  t ^= t + Math.imul(t ^ (t >>> 7), t | 61)
  return ((t ^ (t >>> 14)) >>> 0) / 4294967296
}
for (let i = 0; i < 50; i++) {
  const message = Buffer.from(Array.from({ length: Math.floor(next() * 300) }, () => Math.floor(next() * 256)))
  if (hex(sha3_512(message)) !== createHash('sha3-512').update(message).digest('hex')) {
    throw new Error('SHA3-512 disagrees with node')
  }
}

const LETTERS = 'abcdefghijklmnopqrstuvwxyz'
const BASE36 = '0123456789abcdefghijklmnopqrstuvwxyz'
const pick = (symbols) => symbols[Math.floor(next() * symbols.length)]
const word = (length) => Array.from({ length }, () => pick(BASE36)).join('')

const fingerprints = [
  word(32),
  '',
  'my-server',
  'h\u00f4te-\u6771\u4eac',
  'The fingerprint of a host may be any text. '.repeat(5),
]
const cases = [
  // length, fingerprint, counter start, times of the identifiers
  [24, 0, 0, [1700000000000, 1700000000000, 1700000000001]],
  [24, 0, 476782366, [1719835200123]],
  [24, 1, 35, [0, 35, 36]],
  [24, 2, 123456789, [4102444800000, 4102444800000]],
  [24, 3, 1, [1234567890123]],
  [24, 4, 999, [1600000000000]],
  [2, 0, 7, [1700000000000, 1700000000000]],
  [3, 2, 8, [1700000000000]],
  [10, 0, 2 ** 31, [1700000000000, 1700000000999]],
  [31, 1, 2 ** 32 + 5, [1700000000000]],
  [32, 0, 9007199254740991 - 3, [1700000000000, 1700000000000, 1700000000000]],
  [32, 3, 42, [1]],
  [16, 0, 100, [-86400000]],
]

const rows = [['group', 'length', 'letter', 'time_ms', 'salt', 'counter', 'fingerprint_hex', 'id']]
const realNow = Date.now
cases.forEach(([length, fp, start, times], group) => {
  const fingerprint = fingerprints[fp]
  const queue = []
  const chosen = times.map((time) => {
    const letter = pick(LETTERS)
    const salt = word(length)
    queue.push((LETTERS.indexOf(letter) + 0.5) / 26)
    for (const d of salt) queue.push((BASE36.indexOf(d) + 0.5) / 36)
    return { letter, salt, time }
  })
  const random = () => {
    if (queue.length === 0) throw new Error('the random source ran dry')
    return queue.shift()
  }
  let count = start
  const counter = () => count++
  const make = init({ random, counter, length, fingerprint })
  chosen.forEach(({ letter, salt, time }, i) => {
    Date.now = () => time
    const id = make()
    Date.now = realNow
    if (id[0] !== letter || id.length !== length || !isCuid(id)) throw new Error(`unexpected ${id}`)
    rows.push([group + 1, length, letter, time, salt, start + i, hex(new TextEncoder().encode(fingerprint)), id])
  })
  if (queue.length !== 0) throw new Error('random values left over')
})
process.stdout.write(rows.map((row) => row.join(',')).join('\n') + '\n')
