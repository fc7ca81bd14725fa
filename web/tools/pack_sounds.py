#!/usr/bin/env python3
"""Writes the browser build's copy of the game's sounds: each content/sounds/*.wav (16-bit PCM) as
IMA ADPCM WAV, a quarter of the bytes. SDL reads both kinds with the same call, so the game's code
and content names stay as they are; the page downloads 0.1 MB of sound instead of 0.5 MB.

usage: pack_sounds.py SOURCE_DIR DEST_DIR
"""
import os
import struct
import sys
import warnings
import wave

with warnings.catch_warnings():
    warnings.simplefilter("ignore", DeprecationWarning)
    import audioop  # Python 3.11 (Debian 12); its IMA coder is the one WAV files use

DEFAULT_SAMPLES_PER_BLOCK = 1017  # 512-byte blocks


def block_size(count):
    """Samples per block: SDL drops a last block that is not whole, so a length that some block size
    (about 250 to 1000 bytes; SDL wants the coded part in whole 4-byte words) divides keeps every
    sample (a looping track loops without a gap); other sounds are padded with silence to whole
    blocks."""
    for samples in range(2041, 505, -8):
        if count % samples == 0:
            return samples, count
    whole = -(-count // DEFAULT_SAMPLES_PER_BLOCK) * DEFAULT_SAMPLES_PER_BLOCK
    return DEFAULT_SAMPLES_PER_BLOCK, whole


def swap_nibbles(data):
    # audioop puts the first sample of a byte in the high nibble; WAV puts it in the low one.
    return bytes(((b & 0x0F) << 4) | (b >> 4) for b in data)


def encode(samples_bytes, samples_per_block):
    count = len(samples_bytes) // 2
    out = bytearray()
    index = 0
    at = 0
    while at < count:
        n = min(samples_per_block, count - at)
        first = struct.unpack_from("<h", samples_bytes, at * 2)[0]
        out += struct.pack("<hBB", first, index, 0)
        rest = samples_bytes[(at + 1) * 2:(at + n) * 2]
        coded, (_, index) = audioop.lin2adpcm(rest, 2, (first, index))
        out += swap_nibbles(coded)
        at += n
    return bytes(out), count


def pack(source, dest):
    with wave.open(source, "rb") as w:
        if w.getsampwidth() != 2 or w.getnchannels() != 1:
            sys.exit("pack_sounds: %s: expected 16-bit mono PCM" % source)
        rate = w.getframerate()
        pcm = w.readframes(w.getnframes())
    samples_per_block, count = block_size(len(pcm) // 2)
    pcm += b"\0\0" * (count - len(pcm) // 2)
    data, count = encode(pcm, samples_per_block)
    block = 4 + (samples_per_block - 1) // 2
    fmt = struct.pack("<HHIIHHHH", 0x11, 1, rate, rate * block // samples_per_block, block, 4, 2, samples_per_block)
    chunks = b"fmt " + struct.pack("<I", len(fmt)) + fmt
    chunks += b"fact" + struct.pack("<II", 4, count)
    chunks += b"data" + struct.pack("<I", len(data)) + data + (b"\0" if len(data) % 2 else b"")
    with open(dest, "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", 4 + len(chunks)) + b"WAVE" + chunks)


def main():
    source_dir, dest_dir = sys.argv[1], sys.argv[2]
    os.makedirs(dest_dir, exist_ok=True)
    for name in sorted(os.listdir(source_dir)):
        if name.endswith(".wav"):
            pack(os.path.join(source_dir, name), os.path.join(dest_dir, name))


if __name__ == "__main__":
    main()
