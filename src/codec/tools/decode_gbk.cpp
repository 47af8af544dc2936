// Writes the C++ source of gbkDecoded() (see codec/gbk_decoded.h): one
// decode of all two-byte GBK codes by Qt's converter.
//
//   decode_gbk OUTPUT.cpp
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringDecoder>
#include <cstdio>

#include "codec/gbk_decoded.h"

// Exits with 2 on wrong usage and 1 when Qt lacks a GBK converter or the output cannot be written.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: decode_gbk OUTPUT.cpp\n", stderr);
        return 2;
    }
    QByteArray codes;
    // Lists every code of GBK's shape in the same lead-then-trail order readGbkCodes walks, each
    // followed by a line feed, so DecodedCodes can cut the decode back into one piece per code.
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
        for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
            if (!nalvic::isGbkTrail(trail)) continue;
            codes.append(static_cast<char>(lead)).append(static_cast<char>(trail)).append('\n');
        }
    }
    QStringDecoder decoder("GBK");
    if (!decoder.isValid()) {
        std::fputs("decode_gbk: Qt has no GBK converter\n", stderr);
        return 1;
    }
    const QString decoded = decoder.decode(codes);

    QByteArray source =
        "// Made by decode_gbk at build time from Qt's GBK converter.\n"
        "#include \"codec/gbk_decoded.h\"\n\n"
        "namespace nalvic {\nnamespace {\n\nconstexpr char16_t kDecoded[] = {";
    // Writes every UTF-16 unit of the decode, line feeds included, twelve to a line in hex; a code
    // decoded to two units or a replacement stays as it is, for take() to judge.
    for (qsizetype i = 0; i < decoded.size(); ++i) {
        source.append(i % 12 == 0 ? "\n    " : " ");
        source.append("0x").append(QByteArray::number(decoded.at(i).unicode(), 16)).append(',');
    }
    source.append(
        "\n};\n\n}  // namespace\n\n"
        "std::u16string_view gbkDecoded() { return {kDecoded, std::size(kDecoded)}; }\n\n"
        "}  // namespace nalvic\n");

    QFile out(QString::fromLocal8Bit(argv[1]));
    // A short write or a failed flush counts as failure too.
    if (!out.open(QIODevice::WriteOnly) || out.write(source) != source.size() || !out.flush()) {
        std::fprintf(stderr, "decode_gbk: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
