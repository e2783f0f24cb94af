// Writes the conformance fixtures of the ULID, TypeID, KSUID, SCRU128, XID and
// ObjectID codecs, made by each format's reference library from the same
// deterministic byte strings (all zeros, all ones, then pseudo-random ones).
//
// Needs, in a scratch folder outside the repository:
//   npm install ulid@3.0.2 typeid-js@1.2.0 ksuid@3.0.0 scru128@3.0.6 bson@7.3.4 xid-ts@1.3.0
// Run:  NODE_PATH=<scratch>/node_modules node tools/vectors/codecs.mjs tests/testthat/fixtures
// (or copy this script into the scratch folder and run it there with the
// fixture folder as argument).
//
// Each library was first checked against its format's published examples:
// ULID 01ARYZ6S41... = 1469918176385 ms; TypeID prefix_01h455vb4pex5vsknk084sn02q =
// 01890a5d-ac96-774b-bcce-b302099a8057; KSUID 0ujtsYcgvSTl8PAuAdqWYSMnLOv =
// 0669f7ef b5a1cd34b5f99d1154fb6853345c9735; XID 9m4e2mr0ui3e8a215n4g =
// 4d88e15b60f486e428412dc9; ObjectID 507f1f77bcf86cd799439011 at
// 2012-10-17T21:13:27Z; SCRU128 of all-one fields = f5lxx1zz5pnorynqglhzmsp33.
//
// Files (all hexadecimal lower case):
//   ulid_text.csv      text, bytes, time_ms
//   typeid_text.csv    text, prefix, uuid
//   ksuid_text.csv     text, bytes, time_s, payload
//   scru128_text.csv   text, time_ms, counter_hi, counter_lo, entropy
//   xid_text.csv       text, bytes, time_s, machine, process, counter
//   objectid_text.csv  text, bytes, time_s
import { createHash } from 'node:crypto'
import { writeFileSync } from 'node:fs'
import { createRequire } from 'node:module'
import { join } from 'node:path'
import { decodeTime, isValid, ulidToUUID, uuidToULID } from 'ulid'
import { Scru128Id } from 'scru128'
import { Xid } from 'xid-ts'

const require = createRequire(import.meta.url)
const KSUID = require('ksuid')
const { TypeID } = require('typeid-js')
const { ObjectId } = require('bson')

const dir = process.argv[2] ?? '.'
const RANDOM_ROWS = 40

const hex = (bytes) => Buffer.from(bytes).toString('hex')
const uuidText = (h) =>
  `${h.slice(0, 8)}-${h.slice(8, 12)}-${h.slice(12, 16)}-${h.slice(16, 20)}-${h.slice(20)}`

// Byte strings of one width: zeros, ones, then sha256-derived ones.
function samples(width, tag) {
  const out = [Buffer.alloc(width, 0), Buffer.alloc(width, 0xff)]
  for (let i = 0; i < RANDOM_ROWS; i++) {
    let block = Buffer.alloc(0)
    for (let k = 0; block.length < width; k++) {
      block = Buffer.concat([block, createHash('sha256').update(`${tag}/${i}/${k}`).digest()])
    }
    out.push(block.subarray(0, width))
  }
  return out
}

function write(name, header, rows) {
  const lines = [header.join(','), ...rows.map((r) => r.join(','))]
  writeFileSync(join(dir, name), lines.join('\n') + '\n')
}

// ULID: the library converts between ULID and UUID text, which gives the
// ULID of any 16 bytes.
write('ulid_text.csv', ['text', 'bytes', 'time_ms'], samples(16, 'ulid').map((b) => {
  const text = uuidToULID(uuidText(hex(b)))
  if (!isValid(text) || ulidToUUID(text).toLowerCase() !== uuidText(hex(b))) throw new Error(text)
  return [text, hex(b), decodeTime(text)]
}))

// TypeID: prefixes of one letter, 63 letters, inner underscores, and none.
const PREFIXES = ['', 'user', 'a', 'x'.repeat(63), 'my_type', 'a_b_c', 'order__item', 'prefix']
write('typeid_text.csv', ['text', 'prefix', 'uuid'], samples(16, 'typeid').map((b, i) => {
  const prefix = PREFIXES[i % PREFIXES.length]
  const text = TypeID.fromUUIDBytes(prefix, new Uint8Array(b)).toString()
  const back = TypeID.fromString(text)
  if (back.getType() !== prefix || hex(back.toUUIDBytes()) !== hex(b)) throw new Error(text)
  return [text, prefix, uuidText(hex(b))]
}))

write('ksuid_text.csv', ['text', 'bytes', 'time_s', 'payload'], samples(20, 'ksuid').map((b) => {
  const k = new KSUID(Buffer.from(b))
  const back = KSUID.parse(k.string)
  return [k.string, hex(back.raw), back.timestamp + 1400000000, hex(back.payload)]
}))

write('scru128_text.csv', ['text', 'time_ms', 'counter_hi', 'counter_lo', 'entropy'],
  samples(16, 'scru128').map((b) => {
    const text = Scru128Id.ofInner(new Uint8Array(b)).toString()
    const id = Scru128Id.fromString(text.toUpperCase())
    return [text, id.timestamp, id.counterHi, id.counterLo, id.entropy]
  }))

write('xid_text.csv', ['text', 'bytes', 'time_s', 'machine', 'process', 'counter'],
  samples(12, 'xid').map((b) => {
    const text = Xid.fromValue(new Uint8Array(b)).toString()
    const id = Xid.parse(text)
    return [text, hex(id.toBytes()), id.timestamp(), hex(id.machine()), id.pid(), id.counter()]
  }))

write('objectid_text.csv', ['text', 'bytes', 'time_s'], samples(12, 'objectid').map((b) => {
  const text = new ObjectId(Buffer.from(b)).toHexString()
  const id = new ObjectId(text)
  return [text, hex(id.id), id.getTimestamp().getTime() / 1000]
}))
