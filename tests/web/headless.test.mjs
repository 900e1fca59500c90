// The headless build under node plays the same match as the desktop program:
// the same summary for the same flags, to the last digit.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';

import { webDir } from './browser.mjs';

const nativeProgram = process.env.ARENA_BINARY || join(import.meta.dirname, '../../build/release/arena');
const wasmProgram = join(webDir, 'arena-headless.js');
const why = !existsSync(wasmProgram) ? `no ${wasmProgram} (./dev web builds it)` : !existsSync(nativeProgram) ? `no ${nativeProgram}` : null;
if (why) console.log(`headless web build tests skipped: ${why}`);

function run(command, args, flags) {
  const data = mkdtempSync(join(tmpdir(), 'arena-data-'));
  try {
    return JSON.parse(execFileSync(command, [...args, '--headless', ...flags, '--data-dir', data, '--log-level', 'error'],
                                   { encoding: 'utf8', maxBuffer: 16 << 20 }));
  } finally {
    rmSync(data, { recursive: true, force: true });
  }
}

// The two builds share every instruction of the game, Bullet and Detour, but
// not the C library's maths (Emscripten's musl against glibc). A last-bit
// difference there, most likely, grows through the physics once a match meets
// one: the matches part 20 to 40 seconds in. So each map's
// match is short enough to end before that.
const matches = [
  ['--map', 'BigCity', '--side', 'Human', '--seed', '3', '--seconds', '20'],
  ['--map', 'Labyrinth', '--side', 'Nextbot', '--seed', '1', '--seconds', '20'],
  ['--map', 'Backrooms', '--side', 'Human', '--seed', '5', '--seconds', '20'],
  ['--map', 'DeDust2', '--side', 'Nextbot', '--seed', '2', '--seconds', '15'],
  ['--map', 'Lloydminster', '--side', 'Nextbot', '--seed', '4', '--seconds', '20'],
];

for (const flags of matches) {
  test(`wasm under node and the desktop program agree: ${flags.join(' ')}`, { skip: why ?? false }, () => {
    const desktop = run(nativeProgram, [], flags);
    const wasm = run('node', ['--no-experimental-fetch', wasmProgram], flags);
    assert.ok(desktop.humans.length + desktop.nextbots.length > 0, 'the desktop program played nobody');
    assert.deepEqual(wasm, desktop);
  });
}
