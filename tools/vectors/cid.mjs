// Writes tests/testthat/fixtures/cid.csv: content identifiers made by the
// multiformats reference library, each written in every multibase it offers.
//
// Needs, in a scratch folder outside the repository:
//   npm install multiformats@14.0.5 multicodec@3.2.1
// then copy this script into that folder (ES modules ignore NODE_PATH) and run
//   node cid.mjs > <repository>/tests/testthat/fixtures/cid.csv
//
// The library was first checked against published examples: "yes mani !" in
// each multibase of the multibase test vectors (base32 "bpfsxgidnmfxgsibb",
// base58btc "z7paNL19xttacUY", base36 "k2lcpzo5yikidynfl", base64
// "meWVzIG1hbmkgIQ", ...), and the version-1 form of
// QmY7Yh4UquoXHLPFo2XbhXkhBvFoPwmQUSa92pxnxjQuPU worked out independently.
//
// Columns: text, level, version, codec, hash, digest, bytes, canonical.
// codec and hash are the multicodec name, or 0x... for codes without one;
// digest and bytes are lower-case hexadecimal; NA marks absent values.
import { createHash } from 'node:crypto'
import { CID } from 'multiformats/cid'
import * as Digest from 'multiformats/hashes/digest'
import { bases } from 'multiformats/basics'
import multicodec from 'multicodec'

// The seventeen multibases kavo reads; the reference's other bases (base2,
// base8, base10, base32z, base58flickr, base256emoji) are refused by kavo.
const READ = ['base32', 'base32upper', 'base32pad', 'base32padupper', 'base32hex',
  'base32hexupper', 'base32hexpad', 'base32hexpadupper', 'base16', 'base16upper', 'base64',
  'base64pad', 'base64url', 'base64urlpad', 'base36', 'base36upper', 'base58btc']
const REFUSED = ['base2', 'base8', 'base10', 'base32z', 'base58flickr', 'base256emoji']

// Deterministic digest bytes of any length.
function digestBytes(seed, length) {
  const out = new Uint8Array(length)
  let block = createHash('sha512').update(seed).digest()
  for (let i = 0; i < length; i++) {
    if (i > 0 && i % block.length === 0) block = createHash('sha512').update(block).digest()
    out[i] = block[i % block.length]
  }
  return out
}

// version, content codec, hash code, digest length, and kavo's level: 1 where
// the digest length contradicts what the hash function requires.
const CASES = [
  [0, 0x70, 0x12, 32, 2],
  [0, 0x70, 0x12, 32, 2],
  [1, 0x55, 0x12, 32, 2],
  [1, 0x70, 0x12, 32, 2],
  [1, 0x71, 0x13, 64, 2],
  [1, 0x129, 0xb220, 32, 2],
  [1, 0x200, 0x16, 32, 2],
  [1, 0x72, 0x00, 36, 2],
  [1, 0x55, 0x00, 0, 2],
  [1, 0x55, 0x00, 1, 2],
  [1, 0x55, 0x00, 2, 2],
  [1, 0x55, 0x00, 3, 2],
  [1, 0x55, 0x00, 4, 2],
  [1, 0x55, 0x1e, 32, 2],
  [1, 0x71, 0x1e, 5, 2],
  [1, 0x71, 0x1e, 0, 1],
  [1, 0x55, 0x12, 20, 1],
  [1, 0x70, 0xd5, 32, 1],
  [1, 0x1234, 0x42, 5, 2],
  [1, 0x78, 0x11, 20, 2],
  [1, 0x202, 0xd5, 16, 2],
  [1, 0x201, 0x1012, 32, 2],
  [1, 0x85, 0x1b, 32, 2],
  [1, 0x51, 0x17, 28, 2],
  [1, 0x51, 0x15, 48, 2],
  [1, 0x71, 0x14, 64, 2],
  [1, 0x71, 0x20, 48, 2],
  [1, 0x55, 0xb260, 32, 2],
  [1, 0x300000000, 0x4242, 7, 2],
]

const hex = (bytes) => Buffer.from(bytes).toString('hex')
// The multicodec package's last release predates two entries of the published
// table that kavo names.
const LATER = { 0x20: 'sha2-384', 0x202: 'car' }
const label = (code) =>
  LATER[code] ?? multicodec.getNameFromCode(code) ?? '0x' + code.toString(16)
const quote = (text) => '"' + text.replaceAll('"', '""') + '"'

const rows = [['text', 'level', 'version', 'codec', 'hash', 'digest', 'bytes', 'canonical']]
CASES.forEach(([version, codec, hash, length, level], i) => {
  const digest = Digest.create(hash, digestBytes(`kavo cid ${i}`, length))
  const cid = CID.create(version, codec, digest)
  const back = CID.decode(cid.bytes)
  const fields = [level, back.version, label(back.code), label(back.multihash.code),
    hex(back.multihash.digest), hex(back.bytes), back.toString()]
  if (version === 0) {
    rows.push([cid.toString(), ...fields])
    return
  }
  for (const name of READ) {
    const text = cid.toString(bases[name].encoder)
    const parsed = CID.parse(text, bases[name].decoder)
    if (!parsed.equals(cid)) throw new Error(`${name} does not read back`)
    rows.push([text, ...fields])
  }
  for (const name of REFUSED) {
    rows.push([cid.toString(bases[name].encoder), 0, 'NA', 'NA', 'NA', 'NA', 'NA', 'NA'])
  }
})
process.stdout.write(rows.map((row) => row.map((v) => quote(String(v))).join(',')).join('\n') + '\n')
