// Writes tests/testthat/fixtures/encodings.csv (columns form, hex, text):
// byte strings encoded by reference implementations of the published
// encodings, each oracle first checked against its format's own examples.
//
//   base58                          base-x with the Bitcoin alphabet
//   base32rfc, base32hex, base64url rfc4648 (no padding)
//   base32pad                       rfc4648 (padded)
//   words                           niceware (words joined by one space)
//
// Needs, in a scratch folder outside the repository:
//   npm install base-x@5.0.1 rfc4648@1.5.4 niceware@4.0.0
// then: NODE_PATH=<folder>/node_modules node tools/vectors/encodings.mjs
import { createRequire } from 'node:module'
import { writeFileSync } from 'node:fs'
import assert from 'node:assert/strict'
import path from 'node:path'

const require = createRequire(path.join(process.env.NODE_PATH ?? '.', 'x.js'))
const basex = require('base-x')
const { base32, base32hex, base64url, base64 } = require('rfc4648')
const niceware = require('niceware')

const base58 = (basex.default ?? basex)('123456789ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz')
const ascii = (s) => new Uint8Array(Buffer.from(s, 'latin1'))
const hex = (b) => Buffer.from(b).toString('hex')

// The oracles against the examples published with each format.
assert.equal(base58.encode(ascii('Hello World!')), '2NEpo7TZRRrLZSi2U')
assert.equal(base58.encode(ascii('The quick brown fox jumps over the lazy dog.')),
  'USm3fpXnKG5EUBx2ndxBDMPVciP5hGey2Jh4NDv6gmeo1LkMeiKrLJUUBk6Z')
assert.equal(base58.encode(Uint8Array.from([0, 0, 0x28, 0x7f, 0xb4, 0xcd])), '11233QC4')
const rfc = [['', '', '', ''], ['f', 'MY======', 'CO======', 'Zg=='], ['fo', 'MZXQ====', 'CPNG====', 'Zm8='],
  ['foo', 'MZXW6===', 'CPNMU===', 'Zm9v'], ['foob', 'MZXW6YQ=', 'CPNMUOG=', 'Zm9vYg=='],
  ['fooba', 'MZXW6YTB', 'CPNMUOJ1', 'Zm9vYmE='], ['foobar', 'MZXW6YTBOI======', 'CPNMUOJ1E8======', 'Zm9vYmFy']]
for (const [plain, b32, b32hex, b64] of rfc) {
  assert.equal(base32.stringify(ascii(plain)), b32)
  assert.equal(base32hex.stringify(ascii(plain)), b32hex)
  assert.equal(base64.stringify(ascii(plain)), b64)
}
assert.equal(niceware.bytesToPassphrase(Buffer.from([0, 0, 17, 212, 12, 140, 90, 247, 46, 83,
  254, 60, 54, 169, 255, 255])).join(' '), 'a billet baiting glum crawl writhing deplane zyzzyva')

// A fixed generator, so that the fixture only changes with the oracles.
let state = 0x2545f491
const next = () => {
  state ^= state << 13; state >>>= 0
  state ^= state >>> 17
  state ^= state << 5; state >>>= 0
  return state
}
const randomBytes = (n, zeros) => {
  const b = new Uint8Array(n)
  for (let i = 0; i < n; i++) b[i] = i < zeros ? 0 : next() & 0xff
  return b
}

const unpadded = (codec) => (b) => codec.stringify(b, { pad: false })
const forms = {
  base58: (b) => base58.encode(b),
  base32rfc: unpadded(base32),
  base32hex: unpadded(base32hex),
  base64url: unpadded(base64url),
  words: (b) => niceware.bytesToPassphrase(Buffer.from(b)).join(' '),
  base32pad: (b) => base32.stringify(b),
}

const rows = ['form,hex,text']
for (const [form, encode] of Object.entries(forms)) {
  const step = form === 'words' ? 2 : 1
  for (let n = step; n <= 40; n += step) rows.push([form, n, 0])
  for (let n = step * 2; n <= 12; n += step) rows.push([form, n, n % 4]) // leading zero bytes
  rows.push([form, 16, 0], [form, 20, 1], [form, 64, 2], [form, 300, 3])
}
const lines = [rows[0]]
for (const [form, n, zeros] of rows.slice(1)) {
  const bytes = randomBytes(n, zeros)
  lines.push(`${form},${hex(bytes)},${forms[form](bytes)}`)
}
const out = path.join(path.dirname(new URL(import.meta.url).pathname), '../../tests/testthat/fixtures/encodings.csv')
writeFileSync(out, lines.join('\n') + '\n')
console.log(`wrote ${lines.length - 1} vectors to ${out}`)
