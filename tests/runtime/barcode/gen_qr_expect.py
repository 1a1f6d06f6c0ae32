#!/usr/bin/python3
"""Writes qr_expect.json: module matrices of QR Code symbols drawn by the segno package
(Debian python3-segno) with the mask forced, so the tests can compare our matrices with an
independent encoder without needing Python.

segno ends the bit stream with a whole zero byte where the standard goes straight from a
terminator that ends on a byte boundary to the pad codewords; the tests allow for that.

Run from this folder:  ./gen_qr_expect.py > qr_expect.json
"""
import json
import sys

import segno

BOM = b'\xef\xbb\xbf'
ALPHANUMERIC = '0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:'

# (name, text, encode option, text a reader gets back when it differs from the input)
CASES = [
    ('numeric', '0123456789', 0, None),
    ('alphanumeric', 'AC-42', 0, None),
    ('alphanumeric words', 'HELLO WORLD', 0, None),
    ('byte lower case', 'abc', 0, None),
    ('byte url', 'https://example.com/labels?id=42&lot=A7', 0, None),
    ('byte latin-1', 'Grüße aus Zürich', 0, None),
    ('automatic beyond latin-1', '€ 42,00', 0, '\ufeff€ 42,00'),
    ('utf-8 without mark', '€ 42,00', 5, None),
    ('utf-8 with mark', 'Ünïcödé ✓', 4, '\ufeffÜnïcödé ✓'),
    ('empty text', '', 0, '\ufeff'),
    ('numeric option drops letters', 'A1B2', 1, '12'),
    ('alphanumeric option drops lower case', 'abc123', 2, '123'),
    ('latin-1 option drops wide characters', 'naïve – ok', 3, 'naïve  ok'),
    ('utf-8 outside the basic plane', '\U0001F600 smile', 5, None),
    ('long byte', ''.join(chr(0x20 + (i * 7) % 95) for i in range(1000)), 0, None),
    ('longest alphanumeric', ''.join(ALPHANUMERIC[(i * 11) % 45] for i in range(4296)), 0,
     None),
    ('longest numeric', ''.join(str((i * 7) % 10) for i in range(7089)), 0, None),
    ('longest byte', ''.join(chr(0x61 + i % 26) for i in range(2953)), 0, None),
]


def filtered(text, option):
    if option == 1:
        return ''.join(c for c in text if c.isdigit())
    if option == 2:
        return ''.join(c for c in text if c in ALPHANUMERIC)
    if option == 3:
        return ''.join(c for c in text if ord(c) <= 0xFF)
    return text


def segno_content(text, option):
    """What segno must encode to draw the same single segment as our encoder."""
    if option == 0:
        if text and all(c.isdigit() for c in text):
            return text, 'numeric'
        if text and all(c in ALPHANUMERIC for c in text):
            return text, 'alphanumeric'
        option = 3 if text and all(ord(c) <= 0xFF for c in text) else 4
    if option == 1:
        return filtered(text, 1), 'numeric'
    if option == 2:
        return filtered(text, 2), 'alphanumeric'
    if option == 3:
        return filtered(text, 3).encode('latin-1'), 'byte'
    if option == 4:
        return BOM + text.encode('utf-8'), 'byte'
    return text.encode('utf-8'), 'byte'


def longest_digits(version):
    """The most digits segno fits into the version at level L."""
    low, high = 1, 7089
    while low < high:
        mid = (low + high + 1) // 2
        try:
            segno.make_qr('7' * mid, error='L', boost_error=False, version=version)
            low = mid
        except segno.DataOverflowError:
            high = mid - 1
    return low


def row_hex(row):
    """A row of modules as hexadecimal digits, four modules a digit, the first module as the
    most significant bit, the last digit filled up with light modules."""
    bits = ''.join('1' if m else '0' for m in row)
    bits += '0' * (-len(bits) % 4)
    return ''.join('%X' % int(bits[i:i + 4], 2) for i in range(0, len(bits), 4))


def symbol(name, text, option, decoded, mask):
    content, mode = segno_content(text, option)
    qr = segno.make_qr(content, error='L', boost_error=False, mode=mode, mask=mask)
    case = {'name': name, 'text': text, 'option': option, 'mask': mask,
            'version': qr.version}
    if decoded is not None:
        case['decoded'] = decoded
    case['rows'] = [row_hex(row) for row in qr.matrix]
    return case


def main():
    cases = []
    for i, (name, text, option, decoded) in enumerate(CASES):
        cases.append(symbol(name, text, option, decoded, i % 8))
    for version in range(1, 41):
        digits = ''.join(str((i * 3 + version) % 10) for i in range(longest_digits(version)))
        cases.append(symbol('fullest numeric version %d' % version, digits, 0, None,
                            version % 8))
    json.dump({'generator': 'segno %s' % segno.__version__, 'cases': cases}, sys.stdout,
              ensure_ascii=False, indent=0)
    sys.stdout.write('\n')


if __name__ == '__main__':
    main()
