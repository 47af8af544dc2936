#!/usr/bin/env python3
"""Write the three large texts that the peer editors are measured on.

Each text is one line repeated, each copy followed by its 7-digit zero-padded
number and "\\n", as many lines as fit in the byte budget (budget divided by
the UTF-8 size of one line), the same rule as bench/gui/large_text_bench.cpp:

  keywords.txt  "关键词 kw " lines, about 10,000,000 bytes
  lines10.txt   sixty-character lines, about 10,000,000 bytes
  lines100.txt  sixty-character lines, about 100,000,000 bytes

  make_texts.py [folder]      (default /tmp/peers_texts; existing files are kept)
"""
import os
import sys

KEYWORD = "关键词 kw "
SIXTY = "文本处理 Nalvic 替换、插入和打乱 text 😀 一二三四五六七八九十 abcdefghij "
TEXTS = {"keywords": (KEYWORD, 10_000_000),
         "lines10": (SIXTY, 10_000_000),
         "lines100": (SIXTY, 100_000_000)}


def write(path, line, budget):
    head = line.encode("utf-8")
    count = budget // (len(head) + 8)
    tmp = path + ".part"
    with open(tmp, "wb") as out:
        for start in range(0, count, 100_000):
            out.write(b"".join(head + b"%07d\n" % (i % 10_000_000)
                               for i in range(start, min(count, start + 100_000))))
    os.replace(tmp, path)
    return count


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "/tmp/peers_texts"
    os.makedirs(folder, exist_ok=True)
    for name, (line, budget) in TEXTS.items():
        path = os.path.join(folder, name + ".txt")
        if os.path.exists(path):
            continue
        count = write(path, line, budget)
        print(f"{path}: {count} lines, {os.path.getsize(path)} bytes")


if __name__ == "__main__":
    main()
